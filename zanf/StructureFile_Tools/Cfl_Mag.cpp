// StructureFile_Tools: CFL files with magnetic phases, and the magnetic structure-file reader
// that hands a CIF on to the magnetic CIF reader.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Cfl.h"
#include "zanf/StructureFile_Tools/MagGroup.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {

// Splits at the first brace of the trimmed text: "Abc {xyz}" gives group "Abc" and setting "xyz".
// Without a brace the whole text is the group and the setting is emptied, so no earlier value
// lingers. The length test keeps the unsigned subtraction from wrapping on a text that ends at the
// brace.
void Split_Mag_Group_Text(std::string_view text, std::string& group, std::string& setting) {
    const std::string t = base::trim(text);
    const std::size_t brace = t.find('{');
    if (brace == std::string::npos) {
        group = t;
        setting.clear();
        return;
    }
    group = base::trim(t.substr(0, brace));
    // Between the brace and the last character (the closing brace), both left out.
    setting = t.size() > brace + 2 ? base::strip(t.substr(brace + 1, t.size() - brace - 2)) : std::string();
}

void Read_Cfl_Mag_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                            SpaceGroup_Tools::Mag_Group_Record& group, Atom_Tools::Atom_Set& atoms,
                            std::optional<std::string_view> frame, std::optional<int> phase, Job_Record* job) {
    group = SpaceGroup_Tools::Mag_Group_Record{};
    int first = 1, last = 0;
    // On a false return the group has already been reset, so the caller never sees the one of an
    // earlier phase.
    if (!detail::begin_cfl_phase(lines, n_lines, cell, atoms, frame, phase, job, first, last)) return;

    Clear_StructureFile_Error();
    detail::First_Failure failure;
    std::string text;
    // The first keyword with a non-blank text wins, in this order: a phase holding both spgr and
    // shub cards takes the spgr text.
    for (const std::string_view key : {"spgr", "spaceg", "shub"}) {
        detail::find_card(lines, first, last, key, Card_Rule::First_Word, text);
        text = base::cut(text, 50);
        if (!base::is_blank(text)) break;
    }
    if (base::is_blank(text)) Set_StructureFile_Error(" Problems reading the Space Group symbol/number");
    failure.note();
    std::string symbol, setting;
    Split_Mag_Group_Text(text, symbol, setting);
    Set_Mag_Group_From_Database(symbol, setting, group);
    // The atoms are read even without a group; its failure is kept for the end.
    failure.note();

    // Counting pass: the atom list must be allocated to its full size before the lines are parsed.
    int count = 0;
    for (int k = first; k <= last; ++k) count += detail::is_atom_line(lines, k) ? 1 : 0;
    if (count == 0) {
        failure.restore();
        return;
    }
    Atom_Tools::Allocate_Atom_List(count, atoms);
    Read_Cfl_Atoms(lines, first, last, atoms);
    // Leaves before any multiplicity, occupancy or beta is worked out from a list that failed to
    // read.
    if (Err_StructureFile) return;

    // At least 1, because a group that was not found may have multiplicity 0 and this value is a
    // divisor.
    const int general = std::max(group.Multiplicity, 1);
    for (int i = 0; i < atoms.N_ATOMS; ++i) {
        Atom_Tools::Atom_Record& atom = atoms.ATOM[static_cast<std::size_t>(i)];
        atom.MULT = SpaceGroup_Tools::Position_Multiplicity_Mag(atom.X, group);
        // An occupancy below 1e-5 counts as not given and becomes the site's share of the general
        // position: multiplicity 4 in a group of 8 gives 0.5.
        if (atom.OCC < 1e-5f) atom.OCC = static_cast<float>(atom.MULT) / static_cast<float>(general);
        detail::adp_to_beta(atom, cell);
    }
    failure.restore();
}

void Read_Mag_Structure_File(std::string_view file_name, CellMetrics_Tools::Cell_Type& cell,
                             SpaceGroup_Tools::Mag_Group_Record& group, Atom_Tools::Atom_Set& atoms,
                             std::optional<std::string_view> mode, std::optional<int> phase, Job_Record* job,
                             File_Lines* file_lines, std::optional<std::string_view> frame) {
    if (job) *job = Job_Record{};
    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    group = SpaceGroup_Tools::Mag_Group_Record{};
    Clear_StructureFile_Error();

    File_Lines local;
    // Lines handed in by the caller take the place of reading the file. The count is limited to
    // the lines really held: nlines 500 with 300 strings copies 300.
    if (file_lines && file_lines->nlines > 0 && !file_lines->line.empty()) {
        local.line.assign(file_lines->line.begin(),
                          file_lines->line.begin() + std::min<std::ptrdiff_t>(file_lines->nlines,
                                                                              static_cast<std::ptrdiff_t>(file_lines->line.size())));
        local.nlines = static_cast<int>(local.line.size());
    } else {
        Load_File_Lines(file_name, local);
        if (local.nlines == 0) return;
        // Hands the loaded lines back, so that a second call with the same buffer, for another
        // phase say, does not read the file again.
        if (file_lines) *file_lines = local;
    }
    // Only the first three characters count, in any case. This branch works from the file name and
    // uses neither frame nor phase; job keeps its reset values.
    if (mode && base::to_lower(base::cut(base::adjustl(*mode), 3)) == "cif") {
        Read_MCIF_Structure(base::trim(file_name), cell, group, atoms);
        return;
    }
    Read_Cfl_Mag_Structure(local.line, local.nlines, cell, group, atoms, frame, phase, job);
}

}  // namespace StructureFile_Tools
