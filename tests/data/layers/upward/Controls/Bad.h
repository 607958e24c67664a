#pragma once
// A control that reaches up into the windows: the layer check must refuse it.
#include "Controls/Good.h"
#include "forms/Window.h"
#include "ui/Base.h"
