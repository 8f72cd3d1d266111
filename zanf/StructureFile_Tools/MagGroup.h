// StructureFile_Tools: magnetic space groups built from the magnetic database.
//
// Code: zanf/StructureFile_Tools/MagGroup.cpp.
//
// Magnetic space groups from the magnetic database (number or symbol, setting change), from PCR/CFL
// group lines, and the symmetry constraints on magnetic moments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace StructureFile_Tools {

// The magnetic space group group_text (its sequential number 1..1651, or its BNS, OG or
// unified symbol compared with its case and leading blanks, trailing blanks ignored) from
// KESTRANE/Databases/magnetic_data.txt, read in full at every call. A setting text other than
// blank or "a,b,c;0,0,0" goes through Setting_Change_MagGroup (setting_flag handed on), whose
// failures stay in the SpaceGroup_Tools error state. parent_text: "symbol [number] [from
// parent]". The database is freed at return unless keep_database is given (whatever its
// value), and kept after a read failure. Clears this module's error state first; on failure
// the group keeps its default value and the state holds one of
//   " => Error reading the magnetic database: " + the database's message,
//   " => The number of the Shubnikov group: " + I4 + " is illegal!",
//   " => The BNS symbol: " + text + " is illegal! ".
// The operator arrays hold the listed positions times the centring vectors, which is the
// Multiplicity.
void Set_Mag_Group_From_Database(std::string_view group_text, std::string_view setting_text,
                                 SpaceGroup_Tools::Mag_Group_Record& group,
                                 std::optional<std::string_view> parent_text = std::nullopt,
                                 std::optional<bool> mxyz_notation = std::nullopt,
                                 std::optional<bool> keep_database = std::nullopt,
                                 std::optional<bool> setting_flag = std::nullopt);

}  // namespace StructureFile_Tools

namespace StructureFile_Tools {

// A magnetic space group from the lines first..last (1-based, inclusive) of a PCR phase block
// or a CFL file; group is rebuilt on every call. mode "pcr", "cfl" or "database" (first eight
// characters after the leading blanks, any case); a block holding both "transform to
// standard:" and "<--nonmagnetic" (any case) is read by the database road whatever the mode.
//   pcr:      the group written out in full: group line, header lines, counts after "N_Clat",
//             centring and anti-centring vectors, one operator line per operator; the list
//             is completed by inversion, centrings and anti-centrings.
//   database: group, setting, parent and transformation lines handed to
//             Set_Mag_Group_From_Database.
//   cfl:      the first line from line 1 holding "shubnikov" (any case): group text between
//             the keyword and "setting:", setting up to "!" (without "!": the standard).
// The group and setting texts are left-adjusted before the database is asked, so a symbol
// or the standard setting written after a blank is recognised as such.
// notation: on the CFL road "mx" in it asks for mx,my,mz moment texts; on the PCR road its
// presence asks for u,v,w texts. Never clears the error state; failures set it and return.
void Read_MagGroup_Lines(std::span<const std::string> lines, int first, int last,
                         SpaceGroup_Tools::Mag_Group_Record& group, std::string_view mode,
                         std::optional<std::string_view> notation = std::nullopt);

}  // namespace StructureFile_Tools

namespace StructureFile_Tools {

// ---- Symmetry constraints on magnetic moments (code: MomentConstraints.cpp) ---------------
// Refinement codes: 10 p + |m|, negated for a negative multiplier m; a code of multiplier
// part 0 fixes its component, one with p < 1 and a multiplier part asks for a new parameter.
// counter is the running parameter number across atoms: it never goes down. The site
// stabiliser (order, operator numbers from 1, lattice shifts) is used when all three are
// given, cut to the arrays given; else it is computed, with room for the whole group. unit,
// when given, receives the listing. None of these touches the error state.

// A trial moment (17, 7, 5), divided by the cell edges when given, averaged over the
// stabiliser (zero for a grey group) and classified by its rounded components: zero, equal,
// opposite or an integer ratio. constraint receives a text such as "(a,a,-a)".
void Constrain_Moment_Trial(const SpaceGroup_Tools::Vec3& position, SpaceGroup_Tools::Vec3& moment,
                            const SpaceGroup_Tools::Mag_Group_Record& group, int& counter,
                            SpaceGroup_Tools::Vec3& codes, const SpaceGroup_Tools::Vec3* cell_edges = nullptr,
                            std::optional<int> order = std::nullopt, std::span<const int> operators = {},
                            std::span<const SpaceGroup_Tools::Vec3> shifts = {}, std::optional<int> unit = std::nullopt,
                            std::string* constraint = nullptr);

// The moment matrices of the stabiliser averaged into a projector whose eigenvectors of
// eigenvalue 1 are the free directions of the moment; the moment becomes its projection.
// A grey group or a site whose projector vanishes gets a zero moment and zero codes.
void Constrain_Moment_Eigen(const SpaceGroup_Tools::Vec3& position, SpaceGroup_Tools::Vec3& moment,
                            const SpaceGroup_Tools::Mag_Group_Record& group, int& counter,
                            SpaceGroup_Tools::Vec3& codes, const SpaceGroup_Tools::Vec3& cell_edges,
                            std::optional<int> order = std::nullopt, std::span<const int> operators = {},
                            std::span<const SpaceGroup_Tools::Vec3> shifts = {}, std::optional<int> unit = std::nullopt);

// The free parameters of the n-vector v under the projector matrix (n x n by columns,
// overwritten): free count f, one letter (or "0") per component with its multiplier, and
// the values. f = 1: the letter "a" on every component along the free direction; f >= 2:
// the reduced echelon form of the free directions gives a, b, ... to its pivot components
// and a pivot's letter and coefficient to a component that depends on that pivot alone.
// Writes at most the arrays' lengths; letters beyond "z" are "*".
void Free_Parameters_Eigen(int n, std::span<const float> v, std::span<double> matrix, int& free_count,
                           std::span<float> multipliers, std::span<std::string> texts, std::span<float> values);

}  // namespace StructureFile_Tools
