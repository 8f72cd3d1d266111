// The SHELX instruction template: title, cell, lattice, symmetry, empty species cards and a
// solution or refinement block.
#include <cerrno>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Units.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Writer_Lines.h"
#include "zanf/StructureFile_Tools/Writers.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {
namespace {

// Returns a view into the caller's text, so that text must outlive the result; blank or empty
// input gives an empty view.
std::string_view trim_right(std::string_view s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// Gives exactly width characters, cutting or padding on the right: with width 4, "C1" gains two
// blanks and "FE12A" loses its last letter.
std::string fixed(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, std::min(text.size(), width)));
    s.resize(width, ' ');
    return s;
}

// The number is the letter's place in the string plus one, so P gives 1, F gives 4 and C gives 7.
// The order of the letters therefore matters. An empty or unlisted letter falls back to 1, the
// same as P.
int lattice_number(std::string_view letter) {
    static constexpr std::string_view letters = "PIRFABC";
    if (letter.empty()) return 1;
    const auto at = letters.find(letter.front());
    return at == std::string_view::npos ? 1 : static_cast<int>(at) + 1;
}

}  // namespace

void Write_SHX_Template(std::string_view File_Name, int Job, std::string_view Title, float Wavelength,
                        int Formula_Units, const CellMetrics_Tools::Cell_Type& Cell,
                        const SpaceGroup_Tools::SpaceGroup_Record& Space_Group, const Atom_Tools::Atom_Set& Atoms) {
    const std::string name(trim_right(File_Name));
    const auto failure = [&name](int status) {
        Set_StructureFile_Error("Error writing the file: " + name + " (" + base::status_text(status) + ")");
    };
    // Written whole: an earlier file stays as it was until the complete file replaces it.
    int unit = 0;
    int status = writer_lines::open_writer_unit(name, base::OpenMode::Whole, unit);
    if (status != 0) {
        failure(status);
        return;
    }
    // After the first failure later calls write nothing, so status still holds that first code
    // when finish reports it.
    const auto line = [&](std::string_view text) {
        if (status == 0) status = base::write_line(unit, text);
    };
    // The file put in place; kept open, it is connected again for appending, as a caller that
    // adds to it expects.
    const auto finish = [&](bool keep_open) {
        status = base::close_or_discard(unit, status);
        if (status == 0 && keep_open) status = base::open_unit(unit, name, base::OpenMode::Append);
        if (status != 0) failure(status);
    };

    line("TITL " + std::string(trim_right(Title)));
    std::string text = "CELL ";
    base::append_F(text, Wavelength, 8, 5);
    for (int k = 0; k < 3; ++k) base::append_F(text, Cell.cell[k], 9, 4);
    for (int k = 0; k < 3; ++k) base::append_F(text, Cell.ang[k], 7, 3);
    line(text);
    text = "ZERR ";
    base::append_I(text, Formula_Units, 3);
    text += "     ";
    for (int k = 0; k < 3; ++k) base::append_F(text, Cell.cell_std[k], 8, 4);
    for (int k = 0; k < 3; ++k) base::append_F(text, Cell.ang_std[k], 7, 3);
    line(text);

    // An inversion centre off the origin has no positive lattice number: the file says so,
    // and so does the error state.
    if (Space_Group.CENTRE_CODE == 0) {
        line(" ERROR: Origin not at -1 ");
        finish(false);
        // Set only when finish succeeded, since a second call would overwrite the message of a
        // failed write.
        if (status == 0) Set_StructureFile_Error(" ERROR: Origin not at -1 ");
        return;
    }
    // SHELX reads a negative LATT number as a structure without an inversion centre: lattice C
    // gives -7 for code 1 and 7 for the other codes that get here.
    const int sign = Space_Group.CENTRE_CODE == 1 ? -1 : 1;
    text = "LATT ";
    base::append_I(text, sign * lattice_number(Space_Group.LATTICE_LETTER), 2);
    line(text);
    const int operators = std::min<int>(Space_Group.NUM_REDUCED_OPS, static_cast<int>(Space_Group.SYMOPSYMB.size()));
    // SHELX implies x,y,z, so the loop skips entry 0, which must hold the identity.
    for (int k = 1; k < operators; ++k) line("SYMM " + Text_Tools::To_Upper_Case(fixed(Space_Group.SYMOPSYMB[k], 50)));
    line("SFAC ");
    line("UNIT ");
    // A Job other than 0, 1 or 2 gets none of these blocks, only the closing cards.
    if (Job == 0) line("PATT ");
    if (Job == 1) line("TREF ");
    if (Job == 2) {
        line("L.S. 10");
        line("FVAR 1.0");
        line("WGHT 0.2");
        line("FMAP 2");
        // A negative count is raised to 0 before the cast, which would otherwise turn it into a
        // huge unsigned number.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(Atoms.N_ATOMS, 0)), Atoms.ATOM.size());
        for (std::size_t i = 0; i < n && status == 0; ++i) {
            const auto& atom = Atoms.ATOM[i];
            text = fixed(atom.LABEL, 4);
            base::append_I(text, 0, 3);
            for (int j = 0; j < 3; ++j) base::append_F(text, atom.X[j], 11, 5);
            // In SHELX, adding 10 holds a parameter fixed in refinement: an occupancy of 0.5 is
            // written as 10.5.
            base::append_F(text, atom.OCC + 10.0f, 11, 5);
            line(text);
        }
    }
    line("HKLF 4");
    line("END ");
    finish(true);
}

}  // namespace StructureFile_Tools
