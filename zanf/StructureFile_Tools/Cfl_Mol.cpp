// StructureFile_Tools: the molecule blocks of one phase of a CFL file.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Cfl.h"

namespace StructureFile_Tools {

namespace {

// A MOLE (or MOLEX) header line: its first four characters, leading blanks removed and
// upper-cased; a title that merely mentions a molecule is none.
bool is_mole_line(Lines lines, int k) { return detail::upper_head(lines, k, 4) == "MOLE"; }

// Takes commas as blanks, then needs nine words that strtof consumes to their last character:
// "1,0,0 0 1 0 0 0 0" passes, while "1.0x" or an eighth word with no ninth gives false. Text after
// the ninth number is ignored. On false, v may be partly overwritten, so use it only on true.
bool nine_reals(std::string_view text, std::array<float, 9>& v) {
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', ' ');
    std::size_t pos = 0;
    for (float& x : v) {
        const std::size_t a = t.find_first_not_of(' ', pos);
        if (a == std::string::npos) return false;
        std::size_t b = t.find(' ', a);
        if (b == std::string::npos) b = t.size();
        const std::string word = t.substr(a, b - a);
        char* end = nullptr;
        x = std::strtof(word.c_str(), &end);
        if (end != word.c_str() + word.size()) return false;
        pos = b;
    }
    return true;
}

// The nine numbers are three points in fractional coordinates: p1, p2 and, last, the origin, which
// becomes the molecule's centre. ORIENT has to be filled before the ZYZ angles are derived from
// it, and ANGLE_KIND must already hold the record's convention.
void set_frame(const std::array<float, 9>& p, const CellMetrics_Tools::Cell_Type& cell,
               Molecule_Tools::Molecule_Record& mol) {
    const Vector3D_Tools::Vec3 p1{p[0], p[1], p[2]}, p2{p[3], p[4], p[5]}, o{p[6], p[7], p[8]};
    float phi = 0.0f, theta = 0.0f, chi = 0.0f;
    Geometry_Tools::get_euler_from_fract(p1, p2, o, cell.Cr_Orth_cel, phi, theta, chi, nullptr, "D");
    mol.CENTRE = o;
    mol.ORIENT = {phi, theta, chi};
    Molecule_Tools::Rotation_ZYZ_Angles(mol.ANGLE_KIND, mol.ORIENT, mol.EULER);
    mol.IN_CRYSTAL = true;
    mol.EULER_SET = true;
}

}  // namespace

void Read_Cfl_Molecules(Lines lines, int n_lines, Molecule_Tools::Mol_Crystal_Record& crystal,
                        std::optional<int> phase) {
    // Line numbers are 1-based here, and n never exceeds the lines really held, so lines[k - 1]
    // stays in range.
    const int n = std::clamp(n_lines, 0, static_cast<int>(lines.size()));
    int f = 1, l = n;
    Cfl_Phase_Range(lines, n, phase.value_or(1), f, l);
    if (l < f) return;
    int count = 0;
    for (int k = f; k <= l; ++k) count += is_mole_line(lines, k) ? 1 : 0;
    // Without a header the crystal record is left untouched, including molecules it already holds.
    if (count == 0) return;

    // A failure already standing (the structure read on the same lines) is not wiped out by
    // a good block.
    detail::First_Failure failure;
    failure.note();
    crystal.MOLECULES.assign(static_cast<std::size_t>(count), Molecule_Tools::Molecule_Record{});
    crystal.MOL_COUNT = count;
    // Line cursor carried from one block to the next; it is not reset per molecule.
    int c = f;
    for (int k = 1; k <= count; ++k) {
        Molecule_Tools::Molecule_Record& mol = crystal.MOLECULES[static_cast<std::size_t>(k - 1)];
        bool block = false;
        for (int j = c; j <= l && !block; ++j) block = is_mole_line(lines, j);
        if (block) {
            Molecule_Tools::Scan_Molecule_Block(lines.first(static_cast<std::size_t>(n)), c, l, mol);
            if (Molecule_Tools::Err_Molec) {
                Set_StructureFile_Error(Molecule_Tools::Err_Molec_Mess);
                failure.note();
                // Only the blocks before the bad one count: a failure in the third leaves
                // MOL_COUNT at 2, although the vector keeps its full size.
                crystal.MOL_COUNT = k - 1;
                failure.restore();
                return;
            }
            Clear_StructureFile_Error();
        }
        // Looks for a frame line between this block and the next header.
        for (; c <= l; ++c) {
            const std::string head = detail::upper_head(lines, c, 180);
            if (base::starts_with(head, "XYZ_FRAME")) {
                std::array<float, 9> p{};
                const std::string_view line = lines[static_cast<std::size_t>(c - 1)];
                const std::string left = base::cut(base::adjustl(line), 180);
                // XYZ_FRAME has nine characters, so the numbers start at the tenth. If they do not
                // parse, the line is passed over without an error and the molecule keeps the
                // placement it had.
                if (nine_reals(base::substr_from(left, 10), p)) set_frame(p, crystal.CELL_INFO, mol);
                ++c;
                break;
            }
            // Stops without advancing, so that the next round still finds this header.
            if (base::starts_with(head, "MOLE")) break;
        }
    }
    failure.restore();
}

}  // namespace StructureFile_Tools
