#pragma once

#include "core/BrakeInputs.h"

// The four conditions of the next calculation, all 0 (not chosen) at start-up.
// Each Data dialog writes its own member from its OK handler; the main window
// reads them when Calculate is pressed. Nothing else touches them.
extern dorvane::BrakeInputs Conditions;
