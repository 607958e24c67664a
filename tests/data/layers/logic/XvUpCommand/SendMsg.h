#pragma once
// A command writes into the agent: one layer with it.
#include "agent/BusinessAgent.h"
