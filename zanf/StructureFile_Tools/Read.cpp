// The CIF crystal reader and the readers that pick a format by the kind of file.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Cfl.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools {

namespace {

// Turns the text of a crystal structure file into a cell, a space group and an atom list. The two
// file readers clear the shared error state, take their lines from a caller's image or from the
// file, and pass them to the reader that the kind selects. The CIF reader picks one block, reads
// cell, atoms and symmetry in that order, and completes the atoms last, because that step needs
// the finished cell and group. Failures are reported through Err_StructureFile, not a return
// value.
constexpr int Max_Cif_Phases = 250;
// The operator strings made ready for Scan_Cif_Symops; the count it gives must stay within them,
// since a span of that many is built from them.
constexpr std::size_t Max_Cif_Ops = 192;

// The lines of a file, or of the given image when it already holds lines (then the file is
// not read); an empty image receives the file's lines. False when the file has none.
bool work_lines(std::string_view file_name, File_Lines* image, File_Lines& work) {
    if (image && image->nlines > 0 && !image->line.empty()) {
        // When count and list disagree the smaller wins: nlines 120 over 100 strings works on 100.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(image->nlines), image->line.size());
        work.line.assign(image->line.begin(), image->line.begin() + static_cast<std::ptrdiff_t>(n));
        work.nlines = static_cast<int>(n);
        return true;
    }
    Load_File_Lines(file_name, work);
    if (work.nlines == 0) return false;
    if (image) *image = work;
    return true;
}

std::string kind_of(std::optional<std::string_view> kind) {
    // Three lower-case letters decide, so "CIF" and "cifx" both give "cif"; no kind gives "",
    // which the readers below take as CFL.
    return kind ? base::to_lower(base::cut(*kind, 3)) : std::string();
}

}  // namespace

// Does not clear the error state itself, yet stops on Err_StructureFile after the cell and after
// the atoms: a caller clears it first, or an old failure can end the read.
void Read_Cif_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame, int phase) {
    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    spg = SpaceGroup_Tools::SpaceGroup_Record{};
    const int n = std::clamp(n_lines, 0, static_cast<int>(lines.size()));
    if (n == 0) return;
    const Lines range_lines = lines.first(static_cast<std::size_t>(n));

    // Block k runs from start[k] to start[k + 1], both included; the table in one pass.
    std::vector<int> start(Max_Cif_Phases + 2, n);
    start[1] = 1;
    int count = 1;
    int k0 = 0;
    // The first block is the first that is not a global one, or a global one that holds a
    // structure (Cif_Scan::holds_structure: a mineral database writes its structures so).
    std::unique_ptr<detail::Range_Scan> own;
    int offset = 1;
    // The reference may point into what own holds, so own has to live as long as scan.
    const Text_Tools::Cif_Scan& scan = detail::scan_of(range_lines, 1, n, own, offset);
    for (int k = 1; k <= n && k0 == 0; ++k) {
        std::string_view block;
        const std::string_view line = range_lines[static_cast<std::size_t>(k - 1)];
        if (!Text_Tools::Cif_Line_Opens_Block(line, &block)) continue;
        if (!base::starts_with(base::to_lower(block), "global")) k0 = k;
        else if (const std::size_t b = scan.block_of_line(static_cast<std::size_t>(k - offset));
                 b != Text_Tools::Cif_Scan::none && scan.blocks()[b].line == static_cast<std::size_t>(k - offset) &&
                 scan.holds_structure(b))
            k0 = k;
    }
    if (k0 > 0) {
        count = 0;
        for (int k = k0; k <= n; ++k) {
            if (!Text_Tools::Cif_Line_Opens_Block(range_lines[static_cast<std::size_t>(k - 1)])) continue;
            ++count;
            // The 250th heading refuses the file whichever phase was asked for, so at most 249
            // starts are stored.
            if (count >= Max_Cif_Phases) {
                Set_StructureFile_Error(" => Too many phases in this file ");
                return;
            }
            start[static_cast<std::size_t>(count)] = k;
        }
    }
    // A phase outside the blocks found reads the last line only.
    int first = n, last = n;
    if (phase >= 1 && phase <= count) {
        // With blocks at 1, 40 and 75 of 100 lines, phase 2 reads 40 to 75 and phase 3 reads 75 to
        // 100, as start[4] still holds n.
        first = start[static_cast<std::size_t>(phase)];
        last = start[static_cast<std::size_t>(phase + 1)];
    }

    std::array<float, 6> values{}, esd{};
    int f = first;
    Scan_Cif_Cell(range_lines, f, last, values, &esd);
    if (Err_StructureFile) return;
    // Nothing is computed from a cell no crystal can have.
    if (const CellMetrics_Tools::Cell_Fault fault = CellMetrics_Tools::Impossible_Cell(values); fault.parameter >= 0) {
        Set_StructureFile_Error(" => " + Cif_Cell_Record(fault.parameter) + ", " + fault.reason);
        return;
    }
    const CellMetrics_Tools::Vec3 abc{values[0], values[1], values[2]}, ang{values[3], values[4], values[5]};
    const CellMetrics_Tools::Vec3 abc_e{esd[0], esd[1], esd[2]}, ang_e{esd[3], esd[4], esd[5]};
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, ang, cell, frame ? *frame : std::string_view("A"), &abc_e, &ang_e);

    // CIF items may stand in any order and the scans take f by reference, so each search begins
    // again at the first line of the block.
    f = first;
    int n_atoms = 0;
    Scan_Cif_Atoms(range_lines, f, last, n_atoms, atoms);
    if (Err_StructureFile) return;

    std::string symbol;
    f = first;
    Scan_Cif_HM_Symbol(range_lines, f, last, symbol);
    symbol = base::cut(symbol, 20);
    bool hall = false;
    // The Hall symbol is tried only when the Hermann-Mauguin one is blank, and the operators only
    // when both are.
    if (base::is_blank(symbol)) {
        f = first;
        Scan_Cif_Hall(range_lines, f, last, symbol);
        symbol = base::cut(symbol, 20);
        hall = true;
    }
    if (!base::is_blank(symbol)) {
        if (hall) SpaceGroup_Tools::Set_SpaceGroup_From_Hall_Item(symbol, spg);
        else SpaceGroup_Tools::Set_SpaceGroup(symbol, spg);
    } else {
        std::vector<std::string> ops(Max_Cif_Ops);
        int n_ops = 0;
        f = first;
        std::string fault;
        Scan_Cif_Symops(range_lines, f, last, n_ops, ops, &fault);
        if (!fault.empty()) {
            // No group, so no atoms either: the block gives no structure.
            Set_StructureFile_Error(" => " + fault);
            Atom_Tools::Free_Atom_Set(atoms);
            atoms.N_ATOMS = 0;
            return;
        }
        if (n_ops <= 0) {
            Set_StructureFile_Error(" => No Space Group/No Symmetry information in this file ");
            return;
        }
        for (std::string& op : ops) op = base::cut(op, 60);
        SpaceGroup_Tools::Set_SpaceGroup("  ", spg, std::span<const std::string>(ops.data(), static_cast<std::size_t>(n_ops)),
                                         n_ops, "GEN");
    }

    // At least 1, so that a group without a multiplicity does not divide by zero.
    const float general = static_cast<float>(std::max(spg.GENERAL_MULTIPLICITY, 1));
    for (Atom_Tools::Atom_Record& a : atoms.ATOM) {
        a.MULT = SpaceGroup_Tools::Position_Multiplicity(a.X, spg);
        // The occupancy becomes a share of the general position: MULT 4 of 8 with OCC 0.5 gives
        // 0.25, and with OCC 0 the full 0.5.
        const float occ = static_cast<float>(a.MULT) * a.OCC / general;
        // An atom read with occupancy 0 is taken as fully occupied.
        a.OCC = occ < 1.0e-5f ? static_cast<float>(a.MULT) / general : occ;
        if (a.ADP_KIND == "isotr") {
            a.BISO = a.UEQ * B_Over_U;
        } else if (a.ADP_KIND == "aniso") {
            // These conversions need the cell set above; a tensor of another kind keeps its
            // numbers and is only relabelled.
            if (a.U_KIND == "u_ij") a.U = CellMetrics_Tools::U_To_Beta(a.U, cell);
            else if (a.U_KIND == "b_ij") a.U = CellMetrics_Tools::B_To_Beta(a.U, cell);
            a.U_KIND = "beta";
        } else {
            a.BISO = B_Over_U * a.UEQ;
            a.ADP_KIND = "isotr";
        }
    }
}

void Read_Structure_File(std::string_view file_name, CellMetrics_Tools::Cell_Type& cell,
                         SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                         std::optional<std::string_view> kind, std::optional<int> phase, Job_Record* job,
                         File_Lines* file_lines, std::optional<std::string_view> frame) {
    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    spg = SpaceGroup_Tools::SpaceGroup_Record{};
    Clear_StructureFile_Error();

    File_Lines work;
    if (!work_lines(file_name, file_lines, work)) return;
    // Shortens the working copy only: an empty image has already received the full lines.
    for (std::string& line : work.line) line = base::cut(line, 180);
    const Lines lines(work.line);
    const std::string k = kind_of(kind);
    if (k == "cif")
        Read_Cif_Structure(lines, work.nlines, cell, spg, atoms, frame, phase.value_or(1));
    else if (k == "pcr")
        Read_Pcr_Structure(lines, work.nlines, cell, spg, atoms, frame, phase.value_or(1));
    else if (k == "shx")
        Read_Shx_Structure(lines, work.nlines, cell, spg, atoms, frame);
    else
        Read_Cfl_Structure(lines, work.nlines, cell, spg, atoms, frame, phase, job);
}

void Read_Mol_Crystal_File(std::string_view file_name, Molecule_Tools::Mol_Crystal_Record& crystal,
                           std::optional<std::string_view> kind, std::optional<int> phase, Job_Record* job,
                           File_Lines* file_lines, std::optional<std::string_view> frame) {
    // Reset before loading, so a file that gives no lines leaves a blank job and crystal, not
    // those of an earlier read.
    if (job) *job = Job_Record{};
    crystal = Molecule_Tools::Mol_Crystal_Record{};
    Clear_StructureFile_Error();

    File_Lines work;
    if (!work_lines(file_name, file_lines, work)) return;
    const Lines lines(work.line);
    Atom_Tools::Atom_Set atoms;
    const std::string k = kind_of(kind);
    if (k == "cif") {
        Read_Cif_Structure(lines, work.nlines, crystal.CELL_INFO, crystal.GROUP_INFO, atoms, frame, phase.value_or(1));
    } else if (k == "pcr") {
        Read_Pcr_Structure(lines, work.nlines, crystal.CELL_INFO, crystal.GROUP_INFO, atoms, frame, phase.value_or(1));
    } else if (k == "shx") {
        Read_Shx_Structure(lines, work.nlines, crystal.CELL_INFO, crystal.GROUP_INFO, atoms, frame);
    } else {
        // The molecules are read even when the structure failed; that failure stays the
        // result whatever the molecule blocks leave.
        detail::First_Failure failure;
        Read_Cfl_Structure(lines, work.nlines, crystal.CELL_INFO, crystal.GROUP_INFO, atoms, frame, phase, job);
        // Noted before the molecules are read, since that call can change the error state.
        failure.note();
        Read_Cfl_Molecules(lines, work.nlines, crystal, phase);
        failure.note();
        failure.restore();
    }
    // After a failure the crystal may hold a cell, group or molecules, but its free atoms are not
    // filled in.
    if (Err_StructureFile) return;

    crystal.FREE_COUNT = atoms.N_ATOMS;
    if (atoms.N_ATOMS > 0)
        crystal.FREE_ATOMS.assign(atoms.ATOM.begin(),
                           atoms.ATOM.begin() + std::min<std::ptrdiff_t>(atoms.N_ATOMS, static_cast<std::ptrdiff_t>(atoms.ATOM.size())));
    const CellMetrics_Tools::Vec3& abc = crystal.CELL_INFO.cell;
    // Molecules are marked as in a crystal only when all three cell lengths are positive; a cell
    // left at zero marks none.
    if (abc[0] > 0 && abc[1] > 0 && abc[2] > 0)
        for (Molecule_Tools::Molecule_Record& mol : crystal.MOLECULES) mol.IN_CRYSTAL = true;
}

}  // namespace StructureFile_Tools
