// The XYZ and SHAPE files of the current atoms, the output-name rule they share with the PDB
// file, and the element symbols written in both formats.
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/mirvante_dist.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/files.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/ElementData_Tables.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int XYZ_UNIT = 3;
constexpr int SHAPE_UNIT = 4;
constexpr const char* SHAPE_FILE = "mirvante_shape.dat";

// The trimmed type must be exactly "H": "D", "H1" or a lower-case "h" does not count as hydrogen
// here.
bool is_hydrogen(int i) { return base::trim_view(ATOM_TYP(i)) == "H"; }

// The element symbol of the table spelt by the species (any case), or empty.
std::string element_symbol(const std::string& species) {
    // Length and letters are checked before the table is touched, so "C1" or a three-letter
    // species gives an empty text without a search.
    if (species.empty() || species.size() > 2) return {};
    for (char c : species)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
    using ElementData_Tables::CHEM_INFO;
    // The table is filled on first need; without this the loop below would find no row to match.
    if (!CHEM_INFO.allocated()) ElementData_Tables::Fill_ChemInfo_Table();
    const std::string key = base::to_upper(species);
    for (const auto& row : CHEM_INFO) {
        if (base::trim_view(row.SYMBOL) != key) continue;
        std::string s = key;
        // The match is made in capitals, then the second letter is lowered: "fe" is searched as
        // "FE" and returned as "Fe".
        if (s.size() == 2) s[1] = base::lower(s[1]);
        return s;
    }
    return {};
}

// Gives three F12.6 fields side by side with no separator; the XYZ and SHAPE lines both end with
// this text.
std::string xyz_coords(const CellMetrics_Tools::Vec3& c) {
    std::string s;
    for (float v : c) base::append_F(s, v, 12, 6);
    return s;
}

}  // namespace

namespace WRITE_MOD {

// The tag precedes the suffix: "_cif" and "_A.XYZ" are passed on as the single ending
// "_cif_A.XYZ".
std::string name_from_input(std::string_view input, std::string_view tag, std::string_view suffix) {
    return base::output_name(input, base::NameCut::last_dot, std::string(tag) + std::string(suffix));
}

// The rows are tried in order and the first flag that is on decides, so CIF wins over INS when
// both are set. The names are references to the globals, read at the time of the call.
std::string structure_output_name(std::string_view suffix) {
    const struct {
        bool on;
        const std::string& name;
        const char* tag;
    } kinds[] = {{KEYWORD_READ_CIF, FILENAME_IN.CIF, "_cif"},
                 {KEYWORD_READ_INS, FILENAME_IN.INS, "_ins"},
                 {KEYWORD_READ_PCR, FILENAME_IN.PCR, "_pcr"},
                 {KEYWORD_READ_CEL, FILENAME_IN.CEL, "_cel"},
                 {KEYWORD_READ_ACE, FILENAME_IN.ACE, "_ace"}};
    for (const auto& k : kinds)
        if (k.on) return name_from_input(k.name, k.tag, suffix);
    // With no structure file read there is no input name to build on, so a fixed stem is used.
    return "mirvante_XYZ" + std::string(suffix);
}

// Hands out the name given by the user once. It is copied before the global is cleared, so the
// next output falls back to the derived name; a given name is used as it is, without the suffix.
std::string take_output_name(const std::string& suffix) {
    std::string given = base::trim(GIVEN_OUTPUT_NAME);
    GIVEN_OUTPUT_NAME.clear();
    return given.empty() ? structure_output_name(suffix) : given;
}

// Gives exactly w characters: with w = 4, "O" becomes "O" and three blanks, and a longer text is
// cut. A negative w would turn into a huge length in the cast.
std::string aw(std::string_view text, int w) {
    const auto n = static_cast<std::size_t>(w);
    return base::pad(base::cut(text, n), n);
}

char frame_letter() {
    // The emptiness test must come first, as it guards the access to the first character. An empty
    // code, like any code not starting with C or c, gives 'A'.
    return !CARTESIAN_FRAME.code.empty() && base::upper(CARTESIAN_FRAME.code[0]) == 'C' ? 'C' : 'A';
}

// A species missing from the element table is not refused: the first four characters of the type
// itself are written instead.
std::string xyz_species(std::string_view type) {
    const std::string symbol = element_symbol(GET_SPECIE_FROM_TYPE(type));
    return base::pad(symbol.empty() ? base::cut(type, 4) : symbol, 4);
}

std::string pdb_element(std::string_view type) {
    // Padding comes before the right adjustment, which needs the blank to move: "C" becomes " C",
    // while "Fe" becomes "FE". The element table is not consulted.
    return base::adjustr(base::pad(base::to_upper(base::cut(GET_SPECIE_FROM_TYPE(type), 2)), 2));
}

// Each refusal clears the given output name, because take_output_name(), which normally uses it
// up, is then not reached and the name would pass to a later file.
bool atoms_and_cell_given(std::string_view keyword) {
    if (NO_STRUCTURE_READ(keyword)) {
        GIVEN_OUTPUT_NAME.clear();
        return false;
    }
    // Atoms are looked at before the cell, so with both absent the message names the atoms. The
    // species check on the next line runs only when neither is missing.
    const char* missing = NB_ATOM == 0 ? "atoms" : !KEYWORD_CELL ? "CELL" : nullptr;
    if (missing == nullptr && !ATOM_WITHOUT_SPECIES(keyword)) return true;
    GIVEN_OUTPUT_NAME.clear();
    if (missing != nullptr) {
        IO_MODULE::REFUSE_FRAMED(std::string("    !! No input ") + missing + " !!");
    }
    return false;
}

bool write_file_lines(int unit, const std::string& name, const std::vector<std::string>& lines) {
    // The shape file's name is fixed: it is not written over a file read in this run either.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return false;
    int status = base::open_unit(unit, name, base::OpenMode::Whole);
    // The first write error ends the loop, and its status goes to close_or_discard(), which
    // decides whether the file is kept.
    for (std::size_t k = 0; status == 0 && k < lines.size(); ++k) status = base::write_line(unit, lines[k]);
    // Only a complete file takes the name; any failure leaves the earlier file as it was.
    status = base::close_or_discard(unit, status);
    if (status == 0) return true;
    IO_MODULE::REFUSE_FRAMED("  !! Unable to write " + name + " (" + base::status_text(status) + ") !!");
    return false;
}

}  // namespace WRITE_MOD

// Checks the input, prints the cell matrix, then gathers the lines of both files in memory before
// anything is written. The optional SHAPE file and the viewer come after a successful XYZ file.
void WRITE_ATOM_LIST_XYZ() {
    using namespace WRITE_MOD;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_atoms_list_XYZ");
    if (!atoms_and_cell_given("CREATE_XYZ")) return;
    // The matrix printed below and the conversion of each atom read LIBRARY_CELL, so the cell
    // object is built first.
    CREATE_CELL_OBJECT();
    IO_MODULE::WRITE_INFO("");
    for (std::size_t r = 0; r < 3; ++r) {
        std::string line = " " + (r == 0 ? std::string("crystal_cell%Orth_Cr_cel  = ") : base::blanks(28));
        for (float v : LIBRARY_CELL.Orth_Cr_cel[r]) base::append_F(line, v, 10, 6);
        IO_MODULE::WRITE_INFO(line);
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" Cartesian frame type : " + base::trim(CARTESIAN_FRAME.description));
    IO_MODULE::WRITE_INFO("");

    int written = 0;
    // This must use the same test as the atom loop further down, since the count is written ahead
    // of the atoms it announces.
    for (int i = 1; i <= NB_ATOM; ++i) written += !(ATOM_LIST_NO_H && is_hydrogen(i));

    const bool shape = CONN_SHAPE;
    std::vector<std::string> shape_lines;
    // The central atom is not one of its ligands, hence written - 1: seven atoms kept give "6
    // 1", six ligands around atom 1.
    if (shape) {
        const std::string title = base::trim(MAIN_TITLE);
        shape_lines = {"! Input file for SHAPE, created by MIRVANTE (VQ/TOLVA-ORVE Valdun)",
                       "$ " + title,
                       "! Ligands    central atom (line 1 in the atoms list)",
                       base::pad(base::adjustl(" " + base::fmt_I(written - 1, 3) + " " + base::fmt_I(1, 3)), 48),
                       "! Polyedron will be compared to any kind of polyedra",
                       "1 2 3 4 5 6 7 8 9 10 11 12 13",
                       "! Label for the structure",
                       title.size() > 15 ? title.substr(0, 15) : title,
                       "! List of cartesian atomic coordinates"};
    }

    const std::string suffix = std::string("_") + frame_letter() + ".XYZ";
    const std::string name = take_output_name(suffix);
    // Checked before FILENAME_OUT.XYZ is set, so a refused name is not recorded. The given name
    // has already been used up by then.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    FILENAME_OUT.XYZ = name;

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(written) + 2);
    // An XYZ file starts with its atom count and a title line, which explains the two extra lines
    // reserved above.
    lines.push_back(base::pad(base::adjustl(base::fmt_I(written, 6)), 6));
    if (ECHO_CREATED_FILE) {
        IO_MODULE::WRITE_INFO(".........");
        IO_MODULE::WRITE_INFO(base::trim(lines.back()));
    }
    const std::string& sample = CIF_PARAMETER.sample_ID;
    // A sample name starting with "?", the CIF mark for an unknown value, is replaced by the main
    // title.
    if (base::starts_with(base::adjustl(sample), "?")) {
        // A structure without a title is named "XYZ" in this file only.
        lines.push_back(base::is_blank(MAIN_TITLE) ? std::string("XYZ") : base::trim(MAIN_TITLE));
    } else {
        lines.push_back(base::trim(sample));
    }
    if (ECHO_CREATED_FILE) IO_MODULE::WRITE_INFO(lines.back());

    for (int i = 1; i <= NB_ATOM; ++i) {
        if (ATOM_LIST_NO_H && is_hydrogen(i)) continue;
        const auto& x = ATOM_COORD(i);
        // The stored coordinates are fractions of the cell axes; "D" asks for the direct-space
        // conversion to Cartesian ones.
        const std::string coords = xyz_coords(CellMetrics_Tools::Vector_To_Cartesian("D", {x[0], x[1], x[2]}, LIBRARY_CELL));
        // The echo shows the position i in the full atom list, so numbers are skipped when
        // hydrogens are left out: 1, 3 if atom 2 is one.
        if (ECHO_CREATED_FILE)
            IO_MODULE::WRITE_INFO(base::trim("   " + base::fmt_I(i, 3) + "   " + aw(ATOM_LABEL(i), 4) + "     " +
                                             aw(ATOM_TYP(i), 4) + "  " + coords));
        lines.push_back(xyz_species(ATOM_TYP(i)) + coords);
        if (shape) shape_lines.push_back(aw(ATOM_LABEL(i), 4) + "  " + coords);
    }
    if (ECHO_CREATED_FILE) IO_MODULE::WRITE_INFO(".........");

    // A failed XYZ file ends the command here, before the SHAPE file and the viewer. A failed
    // SHAPE file does not keep the viewer from starting.
    if (!write_file_lines(XYZ_UNIT, name, lines)) return;
    IO_MODULE::WRITE_INFO_FRAMED("   > " + name + " file has been created.");
    if (shape && write_file_lines(SHAPE_UNIT, SHAPE_FILE, shape_lines))
        IO_MODULE::WRITE_INFO_FRAMED("   > mirvante_shape.dat file for SHAPE has been created.");

    if (!CREATE_XYZ_VIEW) return;
    if (!MIRVANTE_MODULE::MY_XYZ_VIEWER.EXIST) {
        IO_MODULE::WRITE_INFO_FRAMED("   > XYZviewer not defined in the mirvante.ini setting file !");
        return;
    }
    // The file name is one argument of the viewer: no shell ever sees it.
    std::vector<std::string> argv = base::split_words(base::trim(MIRVANTE_MODULE::MY_XYZ_VIEWER.COMMAND));
    // A blank command must stay an empty list; otherwise the file name would itself be taken as
    // the program to run.
    if (!argv.empty()) argv.push_back(name);
    if (argv.empty() || base::run_program(argv) < 0) IO_MODULE::WRITE_INFO_FRAMED("   > XYZ viewer could not be started.");
}
