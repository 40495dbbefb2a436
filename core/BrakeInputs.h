#pragma once

#include <cstdint>

namespace dorvane {

// The four conditions of one calculation. In every member 0 means "not chosen".
//   RoadCategory: 1 first class road, 2 second class road, 3 third class road
//   GearsStatus:  1 perfect, 2 normal, 3 threadbare
//   Going:        1 dry, 2 wet, 3 snow, 4 ice
struct BrakeInputs {
    std::uint8_t RoadCategory = 0;
    std::uint8_t GearsStatus = 0;
    std::uint8_t Going = 0;
    double Ke = 0.0;
};

}  // namespace dorvane
