// GridExport_Tools: writers of three-dimensional grids of values (density, energy or
// valence maps) for external viewers.
//
// The binary grid writer is not built yet: Save_Density_Grid has its final name and
// signature, writes nothing and sets the module's error state with
// "Save_Density_Grid is not available yet.".
//
// Module state (single-threaded program): the error state Module_Error_State.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/CellMetrics_Tools.h"

namespace GridExport_Tools {

inline constexpr std::size_t Error_Message_Length = 150;

// The module's error flag and 150-character message (blank-padded).
struct Error_State {
    bool Flag = false;
    std::string Message = std::string(Error_Message_Length, ' ');
};
inline Error_State Module_Error_State;

// Flag false, message blank.
void Clear_Error();
// Flag true with the message, cut or blank-padded to 150 characters.
void set_error(std::string_view message);

// A grid of nx x ny x nz single reals; point (i, j, k), each 1-based, is
// values[(i-1) + nx ((j-1) + ny (k-1))], so i varies fastest.
struct Density_Grid {
    int nx = 0, ny = 0, nz = 0;
    std::vector<float> values;
    float& at(int i, int j, int k) {
        return values[static_cast<std::size_t>(i - 1) +
                      static_cast<std::size_t>(nx) * (static_cast<std::size_t>(j - 1) +
                                                      static_cast<std::size_t>(ny) * static_cast<std::size_t>(k - 1))];
    }
    float at(int i, int j, int k) const { return const_cast<Density_Grid&>(*this).at(i, j, k); }
};

// The grid with its dimensions, in the binary grid layout, to name + ".pgrid" when code
// contains "P" or "p", otherwise name + ".ggrid". Not available yet: writes nothing and sets
// the error state (see above).
void Save_Density_Grid(const Density_Grid& values, const CellMetrics_Tools::Cell_Type& cell, std::string_view title,
                       std::string_view name, std::string_view code);

}  // namespace GridExport_Tools
