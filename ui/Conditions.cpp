/*
 * Defines the braking inputs that TForm1::Button1Click passes to CalculateDistance.
 */
#include "ui/Conditions.h"

dorvane::BrakeInputs Conditions;
