// StructureFile_Tools: one phase of a CFL file into cell, space group and atoms.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools/Op_Text_Fault.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Cfl.h"

namespace StructureFile_Tools {

namespace {

constexpr std::size_t kMaxOperators = 192;

// Operator texts of the lines beginning (left-adjusted, any case) with key: the text from
// character skip + 1 on, leading blanks removed, cut to 40 characters. The line of each text in
// at.
std::vector<std::string> operator_lines(Lines lines, int first, int last, std::string_view key, int skip,
                                        std::vector<int>& at) {
    std::vector<std::string> ops;
    at.clear();
    const int end = std::min(last, static_cast<int>(lines.size()));
    for (int k = std::max(first, 1); k <= end && ops.size() < kMaxOperators; ++k) {
        const std::string line = base::adjustl(lines[static_cast<std::size_t>(k - 1)]);
        if (!base::starts_with(base::to_lower(line), key)) continue;
        ops.push_back(base::cut(base::strip(base::substr_from(line, skip + 1)), 40));
        at.push_back(k);
    }
    return ops;
}

}  // namespace

void Read_Cfl_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& group, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame, std::optional<int> phase, Job_Record* job) {
    group = SpaceGroup_Tools::SpaceGroup_Record{};
    int first = 1, last = 0;
    if (!detail::begin_cfl_phase(lines, n_lines, cell, atoms, frame, phase, job, first, last)) return;

    Clear_StructureFile_Error();
    std::string symbol;
    for (const std::string_view key : {"spgr", "spaceg", "shub"}) {
        detail::find_card(lines, first, last, key, Card_Rule::First_Word, symbol);
        symbol = base::cut(symbol, 20);
        if (!base::is_blank(symbol)) break;
    }
    if (!base::is_blank(symbol)) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, group);
    } else {
        Set_StructureFile_Error(" Problems reading the Space Group symbol/number");
        std::vector<int> at;
        std::vector<std::string> ops = operator_lines(lines, first, last, "gen", 4, at);
        std::string_view mode = "GEN";
        if (ops.empty()) {
            ops = operator_lines(lines, first, last, "symm", 5, at);
            mode = "FIX";
        }
        if (ops.empty()) return;
        // A line the operator reader would read as some other operator would build another
        // group: the phase gives none.
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (const std::string why = SpaceGroup_Tools::SymOp_Text_Fault(ops[i]); !why.empty()) {
                Set_StructureFile_Error(" The " + std::string(mode == "GEN" ? "GEN" : "SYMM") + " line " +
                                        std::to_string(at[i]) + ": " + ops[i] + " is no symmetry operator (" + why + ")");
                return;
            }
        SpaceGroup_Tools::Set_SpaceGroup(" ", group, std::span<const std::string>(ops), static_cast<int>(ops.size()), mode);
        Clear_StructureFile_Error();
    }

    int count = 0;
    for (int k = first; k <= last; ++k) count += detail::is_atom_line(lines, k) ? 1 : 0;
    if (count == 0) return;
    Atom_Tools::Allocate_Atom_List(count, atoms);
    Read_Cfl_Atoms(lines, first, last, atoms);
    if (Err_StructureFile) return;

    const int general = std::max(group.GENERAL_MULTIPLICITY, 1);
    for (int i = 0; i < atoms.N_ATOMS; ++i) {
        Atom_Tools::Atom_Record& atom = atoms.ATOM[static_cast<std::size_t>(i)];
        atom.MULT = SpaceGroup_Tools::Position_Multiplicity(atom.X, group);
        // A group that was not built has no operators: the occupancy stays finite.
        if (atom.OCC < 1e-5f) atom.OCC = static_cast<float>(atom.MULT) / static_cast<float>(general);
        detail::adp_to_beta(atom, cell);
    }
}

}  // namespace StructureFile_Tools
