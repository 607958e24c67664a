#pragma once
// A window may use every layer below it.
#include "Controls/Bad.h"
#include "ui/Base.h"
