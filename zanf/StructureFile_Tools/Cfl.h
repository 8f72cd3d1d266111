// Internal to StructureFile_Tools: the line search and small readers shared by the CFL files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Search.h"

namespace StructureFile_Tools::detail {

// Line k (1-based) with its leading blanks removed, upper-cased, cut to n characters (n 0:
// whole); "" beyond the lines.
std::string upper_head(Lines lines, int k, std::size_t n = 0);

// True when line k, leading blanks removed, begins with ATOM in any case.
bool is_atom_line(Lines lines, int k);

// An anisotropic atom's U_ij or B_ij turned into beta in the cell; kind "beta" after.
inline void adp_to_beta(Atom_Tools::Atom_Record& atom, const CellMetrics_Tools::Cell_Type& cell) {
    if (atom.ADP_KIND != "aniso") return;
    if (atom.U_KIND == "u_ij") atom.U = CellMetrics_Tools::U_To_Beta(atom.U, cell);
    if (atom.U_KIND == "b_ij") atom.U = CellMetrics_Tools::B_To_Beta(atom.U, cell);
    atom.U_KIND = "beta";
}

// The start shared by the CFL structure readers: the atom set emptied, the job cleared and
// read from the whole file (PHASE_ lines both delimit and name the phases), the line range
// first..last of the phase found and its cell read. False, with the error set, when the cell
// cannot be read.
bool begin_cfl_phase(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell, Atom_Tools::Atom_Set& atoms,
                     std::optional<std::string_view> frame, std::optional<int> phase, Job_Record* job, int& first,
                     int& last);

// Keeps the first failure of a sequence of steps: note() after each step, restore() at the
// end sets the first failure's message again, whether a later step cleared the state or left
// a failure of its own.
class First_Failure {
public:
    void note();
    void restore() const;
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
    std::string message_;
};

}  // namespace StructureFile_Tools::detail
