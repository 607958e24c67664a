#pragma once
// A model class that reaches up into the agent: the layer check must refuse it.
#include "Common/StringUtil.h"
#include "agent/BusinessAgent.h"
#include "session/Login.h"
