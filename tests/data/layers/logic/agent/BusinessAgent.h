#pragma once
// The agent builds the commands it sends: one layer with the messages.
#include "XvUpCommand/SendMsg.h"
#include "model/Bad.h"
