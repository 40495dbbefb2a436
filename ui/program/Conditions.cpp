/*
 * Defines the one program-wide object that the header declares extern.
 */
#include "ui/program/Conditions.h"

dorvane::BrakeInputs Conditions;
