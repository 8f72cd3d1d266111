// GridExport_Tools: writers of three-dimensional grids of values (density, energy or
// valence maps) and of atom lists for external viewers: the binary .pgrid/.ggrid grid files,
// the VTK XML structured grid (.vts) and the Protein Data Bank file (.pdb).
//
// Module state (single-threaded program): the error state Module_Error_State, shared by all
// writers. A writer sets it only on failure and never clears it; callers read and reset it.
// Every file is written whole: into a new file beside it, renamed over it once complete, so
// that a failure leaves an earlier file as it was and no partial file behind.
// Messages: "Error opening the file: " + file name + " (cause)"; "Error writing the file: " +
// file name + " (cause)", the cause in the system's words; "Error: grid too large for the
// file: " + file name (nothing written). File names carry their extension; messages are cut
// or blank-filled to 132.
//
// Writers for viewers: .pgrid/.ggrid grids from strided views, VTK structured grids (.vts), the
// library's Protein Data Bank file, and the module error state they share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace GridExport_Tools {

inline constexpr std::size_t Error_Message_Length = 132;

// The module's error flag and 132-character message (blank-padded).
struct Error_State {
    bool Flag = false;
    std::string Message = std::string(Error_Message_Length, ' ');
};
inline Error_State Module_Error_State;

// Flag false, message blank.
void Clear_Error();
// Flag true with the message, cut or blank-padded to 132 characters.
void set_error(std::string_view message);

// A read-only three-dimensional view: element (i, j, k), each 0-based, is
// data[i*s1 + j*s2 + k*s3]; strides in elements, any sign, zero allowed. A negative extent
// counts as 0.
template <class T>
struct Grid_View {
    const T* data = nullptr;
    int n1 = 0, n2 = 0, n3 = 0;
    std::ptrdiff_t s1 = 1, s2 = 0, s3 = 0;
    T operator()(int i, int j, int k) const { return data[i * s1 + j * s2 + k * s3]; }
};

// The view of a contiguous array with the first index fastest.
template <class T>
Grid_View<T> Contiguous_View(const T* data, int n1, int n2, int n3) {
    return {data, n1, n2, n3, 1, static_cast<std::ptrdiff_t>(n1 < 0 ? 0 : n1),
            static_cast<std::ptrdiff_t>(n1 < 0 ? 0 : n1) * (n2 < 0 ? 0 : n2)};
}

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
    Grid_View<float> view() const { return Contiguous_View(values.data(), nx, ny, nz); }
};

// The grid in the binary grid layout (header of 152 bytes, then the values with the first
// index fastest) to name + ".pgrid" (kind 1) when code, trailing blanks not counting, is "P"
// or "p", otherwise to name + ".ggrid" (kind 0). The _dp form writes 64-bit values.
void Save_Density_Grid(const Density_Grid& values, const CellMetrics_Tools::Cell_Type& cell, std::string_view title,
                       std::string_view name, std::string_view code);
void Save_Density_Grid(const Grid_View<float>& grid, const CellMetrics_Tools::Cell_Type& cell, std::string_view title,
                       std::string_view name, std::string_view code);
void Save_Density_Grid_dp(const Grid_View<double>& grid, const CellMetrics_Tools::Cell_Type& cell,
                          std::string_view title, std::string_view name, std::string_view code);

// The grid as a VTK XML structured grid (raw appended data) in name + ".vts": point (i, j, k)
// at Cr_Orth_cel . (xmin + i (xmax - xmin) / n1, ...), 0-based, value scalar "density".
void Write_Grid_VTK(const Grid_View<float>& grid, const CellMetrics_Tools::Cell_Type& cell, float xmin, float xmax,
                    float ymin, float ymax, float zmin, float zmax, std::string_view name);

// The atoms expanded by the group into the cell as name + ".pdb": TITLE, CRYST1, ORIGX1-3,
// SCALE1-3 and one ATOM record per distinct image. A group with fewer than one operator is
// taken as the identity.
void Write_PDB_File(const CellMetrics_Tools::Cell_Type& cell, const SpaceGroup_Tools::SpaceGroup_Record& group,
                    const Atom_Tools::Atom_Set& atoms, std::string_view name);

}  // namespace GridExport_Tools
