// The 3-D viewer file of the current structure model: header, cell and display box, one line
// per atom with its radius and colour, the bond rows of the elements present and the
// polyhedron line; reported, then optionally shown by the viewer.
#include "src/create_CFL/fst.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/create_CFL.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/macros/strings.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/write_debug.h"

namespace CREATE_FST {

namespace {

constexpr int kFstUnit = 3;
// The viewer's command word, found on PATH.
constexpr const char* kViewer = "KS_studio";

void blank_line() { IO_MODULE::WRITE_INFO(""); }

void framed(const std::string& text) {
    blank_line();
    IO_MODULE::WRITE_INFO(text);
    blank_line();
}

// The text holds its lines each ended; the last end is the unit's own. 0, or the cause of the
// failed writing.
int replace_file(const std::string& name, std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return CREATE_CFL_MODULE::replace_whole_file(name, text, kFstUnit);
}

std::string cell_line() {
    std::string s = "CELL  ";
    CREATE_CFL_MODULE::append_cell_fields(s, GLOBAL_VARIABLES::UNIT_CELL.PARAM);
    return s + "   DISPLAY MULTIPLE";
}

// The box of the atoms themselves: the extremes times 0.99 and 1.01, in single precision.
std::string computed_box_line() {
    using namespace GLOBAL_VARIABLES;
    std::array<float, 3> lo{}, hi{};
    for (int n = 1; n <= NB_ATOM; ++n) {
        const std::array<float, 3>& x = ATOM_COORD(n);
        for (std::size_t k = 0; k < 3; ++k) {
            lo[k] = n == 1 ? x[k] : std::min(lo[k], x[k]);
            hi[k] = n == 1 ? x[k] : std::max(hi[k], x[k]);
        }
    }
    std::string s = "BOX  ";
    for (std::size_t k = 0; k < 3; ++k) {
        s += base::fmt_F(lo[k] * 0.99f, 6, 2) + "  ";
        s += base::fmt_F(hi[k] * 1.01f, 6, 2) + "  ";
    }
    return s;
}

std::string polyhedron_line(bool poly) {
    using namespace GLOBAL_VARIABLES;
    if (!poly) return "!POLY Ni1 COLOR 1 1 0 0.5 EDGES RADIUS 1. EDGECOL 1 1 0";
    const std::string tail = " COLOR 1 1 0 0.5 EDGES RADIUS 2. EDGECOL 1 1 0";
    // The species the connectivity calculation found for its central atom ("?" before any).
    if (ATOM_CONN_SPECIES.empty() || ATOM_CONN_SPECIES.front() == '?') return "POLY ???" + tail;
    return "POLY " + base::trim(STRINGS_MODULE::U_CASE(CONN_ATOM_LABEL)) + tail;
}

}  // namespace

void SET_RADIUS_TEXTS(bool poly) {
    RADIUS_BOND = "RADIUS 1.0";
    RADIUS_BOND_H = "RADIUS 0.5";
    RADIUS_ATOM = "RADIUS 1.0";
    RADIUS_H = "RADIUS 0.3";
    RADIUS_C = RADIUS_N = RADIUS_O = "RADIUS 0.8";
    if (poly) RADIUS_BOND = RADIUS_ATOM = "RADIUS 0.0";
}

void FileLines::add(std::string_view line) {
    const std::string_view kept = base::trim_view(line);
    text.append(kept);
    text += '\n';
    if (echo) IO_MODULE::WRITE_INFO(kept);
}

std::string fst_species(std::string_view atom_type) {
    return base::trim(STRINGS_MODULE::U_CASE(GET_SPECIE_FROM_TYPE(atom_type, 4)));
}

ElementSlots::ElementSlots() {
    for (int i = ATOME_MODULE::ATOM_SLOTS; i >= 1; --i)
        slots_[base::trim(STRINGS_MODULE::U_CASE(ATOME_MODULE::ATOM(i).SYMBOL))] = i;
}

int ElementSlots::slot(std::string_view upper_species) const {
    const auto it = slots_.find(std::string(upper_species));
    return it == slots_.end() ? 0 : it->second;
}

std::string atom_line(std::string_view label, std::string_view species, const std::array<float, 3>& x, int slot,
                      bool no_h) {
    const std::string name = STRINGS_MODULE::U_CASE(base::pad(base::cut(label, 6), 6));
    if (name.front() == 'Q') return {};
    const std::string sp = STRINGS_MODULE::U_CASE(base::pad(base::cut(species, 4), 4));
    const std::string_view kind = base::trim_view(sp);
    const std::string* radius = &RADIUS_ATOM;
    if (kind == "H") {
        if (no_h) return {};
        radius = &RADIUS_H;
    } else if (kind == "C") {
        radius = &RADIUS_C;
    } else if (kind == "N") {
        radius = &RADIUS_N;
    } else if (kind == "O") {
        radius = &RADIUS_O;
    }
    // A species that matches no element slot takes the colour of an unlisted colour name.
    std::array<float, 3> rgb{0.09765625f, 0.09765625f, 0.09765625f};
    if (slot >= 1 && slot <= ATOME_MODULE::ATOM_SLOTS) rgb = ATOME_MODULE::ATOM(slot).RGB_FRAC;
    std::string s;
    s.reserve(84);
    s += "ATOM ";
    s += name;
    s += sp;
    for (const float v : x) {
        s += ' ';
        base::append_F(s, v, 8, 5);
    }
    s += "  ";
    s += base::trim_view(*radius);
    s += " COLOR ";
    for (const float c : rgb) base::append_F(s, c, 6, 3);
    s += " 0.8";
    return s;
}

std::string fst_file_name(std::string_view file_in, std::string_view file_type) {
    const std::string whole = base::trim(file_in);
    if (base::file_part(whole).find('.') == std::string::npos) {
        const std::string folder = base::folder_part(whole);
        return folder.empty() ? "mirvante.FST" : base::join_path(folder, "mirvante.FST");
    }
    return CREATE_CFL_MODULE::output_name_from_input(whole, file_type, ".FST");
}

std::string lower_case_file_part(std::string_view name) {
    const std::string whole(name);
    const std::string folder = base::folder_part(whole);
    const std::string file = base::to_lower(base::file_part(whole));
    return folder.empty() ? file : base::join_path(folder, file);
}

}  // namespace CREATE_FST

void CREATE_FST_FILE(std::string_view file_name, std::string_view extension) {
    using namespace GLOBAL_VARIABLES;
    using namespace CREATE_FST;
    const bool file_given = FST_FILE_GIVEN;
    FST_FILE_GIVEN = false;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_fst_file");
    if (NO_STRUCTURE_READ("CREATE_FST") || (!FST_MOLE && SYMBOL_ALONE_MISSES_THE_GROUP("CREATE_FST"))) return;
    SET_RADIUS_TEXTS(FST_POLY);
    if (!KEYWORD_SPGR) {
        blank_line();
        IO_MODULE::REFUSE(" Space group has be known. Please enter SPGR instruction !");
        blank_line();
        return;
    }
    if (NB_ATOM <= 0) {
        blank_line();
        IO_MODULE::REFUSE(" No atoms. Please enter ATOM instruction !");
        blank_line();
        return;
    }
    if (NOTHING_TO_WRITE("CREATE_FST", {.species = false})) return;
    const std::string given = base::trim(FILENAME_OUT.NAME);
    const std::string fst_name = file_given && !given.empty() ? given : fst_file_name(file_name, extension);
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(fst_name)) return;
    FST_FILE_NAME = fst_name;

    FileLines out;
    out.echo = ECHO_CREATED_FILE;
    out.text.reserve(static_cast<std::size_t>(NB_ATOM) * 84 + 4096);
    if (out.echo) IO_MODULE::WRITE_INFO(".........");
    out.add("!  File for KS_Studio (created by MIRVANTE)");
    out.add("TITLE   " + base::trim(MAIN_TITLE));
    if (FST_MOLE) {
        out.add("! next line is commented : only the asymetric unit cell is drawn");
        out.add("!SPACEG  " + base::trim(SPACE_GROUP_SYMBOL));
    } else {
        out.add("SPACEG  " + base::trim(SPACE_GROUP_SYMBOL));
    }
    out.add(cell_line());
    out.add(FST_MOLE ? computed_box_line() : "BOX  -0.15  1.15  -0.15 1.15  -0.15 1.15");

    PresenceSet present;
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    const ElementSlots slots;
    // SPACEG carries the symbol alone; with MOLE the file carries no group and the atoms are
    // drawn where they stand.
    const TableOriginAtoms atoms(!FST_MOLE);
    for (int n = 1; n <= NB_ATOM; ++n) {
        const std::string species = fst_species(ATOM_TYP(n));
        present.record(species);
        // The slot is looked up afresh for every atom: no atom inherits another's colour.
        const std::string line = atom_line(ATOM_LABEL(n), species, atoms.coord(n), slots.slot(species), FST_NO_H);
        if (!line.empty()) out.add(line);
    }
    append_bond_lines(out, present, FST_NO_H);
    out.add(polyhedron_line(FST_POLY));
    if (out.echo) IO_MODULE::WRITE_INFO(".........");

    // The cause is said: a file the run holds open is refused by name.
    if (const int status = replace_file(FST_FILE_NAME, out.text); status != 0) {
        blank_line();
        IO_MODULE::REFUSE("  !! Unable to write " + FST_FILE_NAME + " (" + base::status_text(status) + ") !!");
        blank_line();
        return;
    }
    MESSAGE_TEXT = "   >> " + FST_FILE_NAME + " (for KS_studio) file has been created.";
    atoms.report_created(MESSAGE_TEXT);
    if (!CREATE_FST_VIEW) return;
    IO_MODULE::WRITE_INFO("             ... KS_studio will be launched ...");
    blank_line();
    // The file name is one argument of the viewer: no shell sees it.
    if (base::run_program({kViewer, FST_FILE_NAME}) < 0) IO_MODULE::WRITE_INFO("   > KS_studio could not be started.");
}
