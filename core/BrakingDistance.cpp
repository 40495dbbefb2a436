#include "core/BrakingDistance.h"

#include "core/Errors.h"
#include "core/FiTable.h"
#include "core/NumberText.h"

#include <cmath>
#include <stdexcept>

namespace dorvane {

namespace {

// Ke * Speed^2 / (254 * phi). The products are kept at extended precision
// where long double offers it, so only the quotient is rounded to a double;
// the three floating-point conditions are tested explicitly around the
// division.
double BrakingDistance(double speed, double ke, double phi)
{
    const long double numerator = static_cast<long double>(speed) * speed * ke;
    const long double denominator = 254.0L * phi;
    if (denominator == 0.0L) {
        throw FloatError(numerator == 0.0L || std::isnan(numerator) ? FloatError::Kind::Invalid
                                                                   : FloatError::Kind::DivisionByZero);
    }
    const long double quotient = numerator / denominator;
    if (std::isnan(quotient))
        throw FloatError(FloatError::Kind::Invalid);
    const auto distance = static_cast<double>(quotient);
    if (std::isinf(distance))
        throw FloatError(FloatError::Kind::Overflow);
    return distance;
}

}  // namespace

std::optional<std::string> CalculateDistance(const BrakeInputs& inputs, std::string_view speedText)
{
    if (inputs.Ke == 0.0 || inputs.RoadCategory == 0 || inputs.Going == 0 || inputs.GearsStatus == 0)
        return std::nullopt;
    // Codes the dialogs never write would pick a coefficient of another
    // condition (or none); refuse them rather than compute a wrong distance.
    if (inputs.RoadCategory > 3 || inputs.Going > 4 || inputs.GearsStatus > 3)
        throw std::out_of_range("condition code out of range");

    LoadFiTable();
    const double Speed = ParseNumber(speedText);
    const int FiColumn = 3 * inputs.Going - (3 - inputs.GearsStatus);
    const double phi = FiTable.at(inputs.RoadCategory, FiColumn);
    const double Distance = BrakingDistance(Speed, inputs.Ke, phi);
    return FormatDistance(Distance);
}

}  // namespace dorvane
