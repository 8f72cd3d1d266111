// The ATOM group of the data-keyword interpreter.
//
// A line is checked whole before it touches the model: the atom is read into a working
// record and appended (NB_ATOM raised) only when its label, type and coordinates could be
// read, so that a refused line leaves no half-filled atom behind. The arrays hold 2000 atoms;
// a line beyond that is refused with a message.
//
// Coordinates may be written as fractions. A word that is one of the listed fractions takes
// its tabulated single-precision value (1/3 is 0.3333333); any other p/q with q not zero is
// evaluated (1/5 is 0.2); the comparison is made on the whole word, so 1/23 is 1/23 and not
// 1/2. A word that is neither a fraction nor a number is the error of its axis.
//
// With the multiplicity-weighted occupancy convention (ATOM_OCC_TYPE 1) the chemical
// occupancies are scaled to the fullest site typed, which needs the multiplicities of a space
// group and a reference that is not zero. Without them the occupancy is kept as typed (1.0
// when none is typed) and a warning says so.
//
// An occupancy that no site can have (below 0 or above 1) is said on the line that gives it; the
// atom is kept as typed. A displacement or an occupancy beyond what every file's atom line holds
// (the ranges of src/keyword_args.h) is refused by name with its bounds, and the model stays as
// it was, as for a coordinate. A type whose element the program cannot identify (neither an element
// nor an ion of one, as the cell content identifies its species) is named and the line refused
// whole: the model stays as it was, for the content, the structure factors and the writers
// would have no species for the atom.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools/Basics.h"

namespace READ_CFL {
namespace {

constexpr int MAX_ATOM = 2000;
constexpr std::size_t LABEL_LENGTH = 32;
constexpr std::size_t TYPE_LENGTH = 8;
// The isotropic value of a line that gives none, in the unit of the current setting.
constexpr float DEFAULT_ADP = 0.2f;
// U = B / (8 pi^2).
constexpr float B_OVER_U = 78.95684f;
constexpr float PI_SQUARED = 9.869605f;

// One atom as the line gives it, before it is appended.
struct AtomLine {
    std::string label, type;
    std::array<float, 3> coord{};
    float biso = DEFAULT_ADP, uiso = DEFAULT_ADP / B_OVER_U, ueq = 0.0f, occ = 1.0f, occ_perc = 1.0f;
};

// A free-format text item of the argument (a blank, a comma or a slash ends it, quotes are
// removed), cut to the field.
bool read_text_item(std::string_view arg, std::size_t length, std::string& text) {
    std::string item;
    base::FreeReader reader(arg);
    reader.read(item);
    GLOBAL_VARIABLES::IER = reader.status();
    if (reader.status() != 0) return false;
    text = base::trim(base::cut(item, length));
    return true;
}

const char* const AXIS_ERRORS[3] = {"... Wrong x atomic coordinate ...", "... Wrong y atomic coordinate ...",
                                    "... Wrong z atomic coordinate ..."};

// The chemical occupancy of atom n under the multiplicity-weighted convention; m is its site
// multiplicity. The reference is the fullest site of the atoms typed so far, whatever their
// order: a structure whose first site is shared keeps its own occupancies, and none comes out
// above 1. When a later atom stands on a fuller site, the atoms before it are scaled to it, and
// true is returned.
bool weighted_occupancy(int n, int m, AtomLine& atom) {
    using namespace GLOBAL_VARIABLES;
    const int M = SPG.GENERAL_MULTIPLICITY;
    if (n == 1) {
        OCC_REF_FACTOR = 0.0f;
        OCC_REF_ATOMS = 0;
    }
    // Only a run of atoms typed under the convention from the first one shares the reference.
    const bool chain = OCC_REF_ATOMS == n - 1;
    if (SPG.SG_NUMBER == 0 || M == 0 || m == 0) {
        atom.occ_perc = atom.occ;
        if (chain) {
            OCC_REF_FACTOR = 0.0f;  // no reference for the atoms that follow
            OCC_REF_ATOMS = 0;
        }
        IO_MODULE::WRITE_INFO_FRAMED("  Warning: no space group: the site occupancy is kept as typed !");
        return false;
    }
    const auto share = [M](float occ, int mult) { return occ * static_cast<float>(M) / static_cast<float>(mult); };
    const float own = share(atom.occ, m);
    const bool rescaled = chain && own > OCC_REF_FACTOR && n > 1;
    if (chain && own > OCC_REF_FACTOR) {
        for (int i = 1; i < n; ++i) {
            const int mi = SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(i), SPG);
            if (mi != 0) ATOM_OCC_PERC(i) = share(ATOM_OCC(i), mi) / own;
        }
        if (n > 1)
            IO_MODULE::WRITE_INFO("  > " + atom.label +
                                  " stands on the fullest site so far: the chemical occupancies of the atoms before it are scaled to it");
        OCC_REF_FACTOR = own;
    }
    if (chain) OCC_REF_ATOMS = n;
    if (OCC_REF_FACTOR <= 0.0f) {
        atom.occ_perc = atom.occ;
        IO_MODULE::WRITE_INFO_FRAMED("  Warning: the reference site occupancy is zero: the site occupancy is kept as typed !");
        return rescaled;
    }
    atom.occ_perc = own / OCC_REF_FACTOR;
    return rescaled;
}

// What no structure can hold, said on its line: an occupancy below 0 or above 1.
void say_impossible(const AtomLine& atom) {
    const float occ = atom.occ_perc;
    if (occ < 0.0f || occ > 1.0001f)
        IO_MODULE::WRITE_INFO_FRAMED("  Warning: the occupancy of " + atom.label + " (" + base::strip(base::fmt_F(occ, 10, 4)) +
                                     ") is " + (occ < 0.0f ? "below 0" : "above 1") + ": kept as typed !");
}

// A type the cell content can identify: an element, or an ion of one ("O2-" is oxygen's);
// otherwise it is named and the line refused.
bool species_identified(const AtomLine& atom) {
    if (TYPE_ELEMENT_SLOT(atom.type) != 0) return true;
    REPORT_INCORRECT_SYMBOL(atom.type);
    IO_MODULE::REFUSE(" ! ATOM " + atom.label + " refused: the model stays as it was !");
    IO_MODULE::WRITE_INFO("");
    return false;
}

void echo_atom(const AtomLine& atom, int m) {
    using namespace GLOBAL_VARIABLES;
    // A group left behind gives the atom no site of its own.
    const bool group = SPG.SG_NUMBER != 0 && !STRUCTURE_LEFT_BEHIND();
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO(std::string("           Label  Type         x         y         z       Ueq     occ%") +
                          (group ? "    site_mult" : ""));
    IO_MODULE::WRITE_INFO("");
    std::string text = "  > ATOM: " + base::fmt_A(atom.label, 6) + base::fmt_A(atom.type, 6);
    for (float x : atom.coord) text.append(1, ' ').append(base::fmt_F(x, 9, 6));
    text.append(1, ' ').append(base::fmt_F(atom.ueq, 9, 6));
    text.append(1, ' ').append(base::fmt_F(atom.occ_perc, 8, 4));
    if (group) text += std::string(10, ' ') + base::fmt_I(m, 3);
    IO_MODULE::WRITE_INFO(text);
}

}  // namespace

void group_ATOM() {
    using namespace GLOBAL_VARIABLES;
    const KEYWORD_LINE_RECORD& line = KEYWORD_LINE;
    if (line.NB_ARG < 5) {
        KEYWORD_ARGS::CHECK_ARG_NB("5", "ATOM");
        return;
    }
    if (NB_ATOM >= MAX_ATOM) {
        IO_MODULE::REFUSE_FRAMED("  > Too many atoms for ATOM keyword (at most " + std::to_string(MAX_ATOM) + ") !");
        return;
    }
    // Atoms a matrix left in the old cell are no part of the model the typed atoms make: the
    // first atom typed after it starts the list again.
    const bool anew = ATOMS_IN_THE_OLD_CELL();
    const int n = anew ? 1 : NB_ATOM + 1;
    AtomLine atom;

    if (!read_text_item(line.ARG_STRING(1), LABEL_LENGTH, atom.label) ||
        !read_text_item(line.ARG_STRING(2), TYPE_LENGTH, atom.type)) {
        MACROS_MODULE::ERROR_MESSAGE("ATOM");
        return;
    }
    if (!species_identified(atom)) return;

    // Uncertainties in parentheses are dropped: 0.123(5) is read as 0.123.
    std::vector<std::string> args(static_cast<std::size_t>(line.NB_ARG) + 1);
    for (int i = 3; i <= line.NB_ARG; ++i) {
        std::string& arg = args[static_cast<std::size_t>(i)];
        arg = line.ARG_STRING(i);
        const std::size_t open = arg.find('(');
        if (open == std::string::npos || arg.find(')') == std::string::npos) continue;
        // The value is the field's text before the parenthesis, whole (a comma in it is a decimal
        // comma, refused with the value below).
        const std::string value = base::trim(arg.substr(0, open));
        if (value.empty()) {
            MACROS_MODULE::ERROR_MESSAGE("ATOM");
            return;
        }
        arg = value;
    }

    // Each coordinate is one field read whole: a number or a fraction. One that is neither (a
    // decimal comma, a word) is named and the line refused, the model as it was. A line that
    // writes fractions has its coordinates read as typed (an uncertainty there is no number).
    bool fractions = false;
    for (int i = 3; i <= line.NB_ARG; ++i) fractions = fractions || line.ARG_STRING(i).find('/') != std::string::npos;
    for (int k = 1; k <= 3; ++k) {
        const std::string& word = fractions ? line.ARG_STRING(k + 2) : args[static_cast<std::size_t>(k + 2)];
        if (ATOM_LINE::coordinate_word(word, atom.coord[static_cast<std::size_t>(k - 1)])) continue;
        IO_MODULE::REFUSE(AXIS_ERRORS[k - 1]);
        KEYWORD_ARGS::no_number_refused("ATOM", word, "the model stays as it was");
        return;
    }

    // A coordinate no structure has (a typing slip: 1e9 keeps no decimal) leaves the model as it
    // was.
    for (int k = 1; k <= 3; ++k)
        if (!KEYWORD_ARGS::quantity_or_refused("ATOM", line.ARG_STRING(k + 2), atom.coord[static_cast<std::size_t>(k - 1)],
                                               KEYWORD_ARGS::FRACTIONAL_COORDINATE_RANGE, "the model stays as it was"))
            return;

    // A displacement or an occupancy beyond what the atom lines of the files hold (a typing slip:
    // 1e9, 1000) leaves the model as it was, as a coordinate does.
    // One that is no number (a decimal comma, a word) is named and the line refused too.
    float v = DEFAULT_ADP;
    if (line.NB_ARG >= 6 && !ATOM_LINE::typed_number(args[6], v)) {
        IO_MODULE::REFUSE("... Wrong atomic ADP_iso ...");
        KEYWORD_ARGS::no_number_refused("ATOM", args[6], "the model stays as it was");
        return;
    } else if (line.NB_ARG >= 6 &&
               !KEYWORD_ARGS::quantity_or_refused("ATOM", line.ARG_STRING(6), v,
                                                  ATOM_ADP_MODE == 0 ? KEYWORD_ARGS::ISOTROPIC_B_RANGE
                                                                     : KEYWORD_ARGS::ISOTROPIC_U_RANGE,
                                                  "the model stays as it was")) {
        return;
    }
    if (ATOM_ADP_MODE == 0) {
        atom.biso = v;
        atom.uiso = atom.ueq = v / B_OVER_U;
    } else {
        atom.biso = v * 8.0f * PI_SQUARED;
        atom.uiso = atom.ueq = v;
    }

    if (line.NB_ARG >= 7) {
        float occupancy = 0.0f;
        if (!ATOM_LINE::typed_number(args[7], occupancy)) {
            IO_MODULE::REFUSE("... Wrong atomic site occupancy ...");
            KEYWORD_ARGS::no_number_refused("ATOM", args[7], "the model stays as it was");
            return;
        } else if (!KEYWORD_ARGS::quantity_or_refused("ATOM", line.ARG_STRING(7), occupancy, KEYWORD_ARGS::OCCUPANCY_RANGE,
                                                    "the model stays as it was"))
            return;
        else if (ATOM_OCC_TYPE == 0) atom.occ_perc = occupancy;
        else atom.occ = occupancy;
    }

    // What the atoms put in the cell before this one joins them (and before it rescales their
    // occupancies): the content then gains what this line adds.
    const SiteContent before = anew ? SiteContent{} : SITE_CONTENT();
    const int m = SpaceGroup_Tools::Position_Multiplicity(atom.coord, SPG);
    const bool rescaled = ATOM_OCC_TYPE == 1 && weighted_occupancy(n, m, atom);
    say_impossible(atom);

    if (anew) {
        IO_MODULE::REMARK_FRAMED("   !! The " + std::to_string(NB_ATOM) + " atoms left in the cell before " +
                                     base::trim(FAILED_STRUCTURE_FILE) +
                                     " are dropped: the atoms typed from here make the structure !!");
        NB_ATOM = 0;
        ATOMS_OF_THE_OLD_CELL = false;
    }
    typed_model();
    NB_ATOM = n;
    ATOM_LABEL(n) = atom.label;
    ATOM_TYP(n) = atom.type;
    ATOM_COORD(n) = atom.coord;
    ATOM_BISO(n) = atom.biso;
    ATOM_UISO(n) = atom.uiso;
    ATOM_UEQ(n) = atom.ueq;
    ATOM_OCC(n) = atom.occ;
    ATOM_OCC_PERC(n) = atom.occ_perc;

    if (DETAILS_ON_SCREEN) echo_atom(atom, m);
    if (KEYWORD_ACTA) {
        // Atoms whose occupancies were scaled to a new reference are written again, the whole
        // loop, which takes the place of the one before in the session's CIF.
        FIRST_ATOM_CIF = rescaled ? 1 : n;
        if (n == 1) WRITE_CIF_FILE("ATOMS_HEADER");
        if (n == 1 || rescaled) WRITE_CIF_FILE("ATOMS_HEADER_LOOP");
        WRITE_CIF_FILE("ATOM");
    }
    CELL_CONTENT::atom_typed(before, anew);
}

}  // namespace READ_CFL
