#pragma once

#include "core/BrakeInputs.h"

#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

// Computes Distance = Ke * Speed^2 / (254 * phi) in metres and returns it as
// FormatDistance writes it. phi comes from "Fi.dat", loaded afresh by every
// call, at row RoadCategory and column 3 * (Going - 1) + GearsStatus.
//
// Returns no value when Ke is 0 or a code is 0 ("inputs missing"); then no
// file is opened and the speed text is not looked at. Otherwise throws, in
// this order of steps: the errors of LoadFiTable, the ConvertError of
// ParseNumber, FloatError for phi = 0 (division by zero, or invalid operation
// when the speed is 0) and for a distance beyond the double range.
//   {RoadCategory 1, Going 1, GearsStatus 1, Ke 1.2}, "60", phi 0.7 -> "24,30"
std::optional<std::string> CalculateDistance(const BrakeInputs& inputs, std::string_view speedText);

}  // namespace dorvane
