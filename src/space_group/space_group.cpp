// The space-group report, the reduced operator set and the SHELXL inversion card.
#include "src/space_group.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/cif_writing.h"
#include "src/keyword_args.h"
#include "src/kept_model.h"
#include "src/macros/strings.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using SpaceGroup_Tools::SpaceGroup_Record;

constexpr std::size_t SYMBOL_LENGTH = 20;
constexpr std::size_t CAR_SYMOP_LENGTH = 60;
constexpr std::size_t COMPONENT_LENGTH = 12;
constexpr std::size_t INPUT_LINE_LENGTH = 40;
constexpr std::size_t ECHO_LINE_LENGTH = 256;
constexpr int MAX_SUBGROUPS = 48;
// The unit that receives the library's printouts before they are echoed. It is an anonymous
// file in memory, so no file of the user's folder is created, replaced or deleted.
constexpr int REPORT_UNIT = 93;

void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text).empty() ? std::string_view() : text); }
// The same line as a refusal: said, and the step not done.
void refuse_say(std::string_view text) { IO_MODULE::REFUSE(base::trim_view(text).empty() ? std::string_view() : text); }

// Writes the composed line with its trailing blanks cut.
void write_message(const std::string& text) {
    MESSAGE_TEXT = text;
    IO_MODULE::WRITE_INFO(std::string_view(MESSAGE_TEXT).substr(0, static_cast<std::size_t>(base::len_trim(MESSAGE_TEXT))));
}

// The words of the symbol, kept whole, each with one blank in front, in the 20-character
// field. A "/" is protected as "_" while the words are taken, as the word reader would stop
// at it, and given back afterwards.
std::string normalised_symbol(std::string_view symbol) {
    std::string text = STRINGS_MODULE::REPLACE_CAR(symbol, "/", "_");
    std::string joined;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at >= text.size()) break;
        const std::size_t end = text.find(' ', at);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        joined += ' ';
        joined += text.substr(at, stop - at);
        at = stop;
    }
    joined = base::cut(joined, SYMBOL_LENGTH);
    for (char& c : joined)
        if (c == '_') c = '/';
    return joined;
}

// The symbol in the older cubic notation without the bar ("F m 3 m") of the group the table
// names with it ("F m -3 m"): the model then names the group as the table does, in every
// listing and file.
bool is_older_cubic_spelling(std::string_view symbol, std::string_view table_symbol) {
    const std::string unbarred = SpaceGroup_Tools::Unbarred_Cubic_Symbol(base::to_upper(base::strip(table_symbol)));
    return !unbarred.empty() && base::to_upper(base::strip(normalised_symbol(symbol))) == unbarred;
}

// A group that the report can describe: a numbered group whose operators were built.
bool built(const SpaceGroup_Record& group) { return group.SG_NUMBER != 0 && group.GENERAL_MULTIPLICITY > 0; }

// Writes the text held by the report unit, line by line, trailing blanks cut, when the
// details are shown; then closes the unit.
void echo_report_unit() {
    if (ON_SCREEN && DETAILS_ON_SCREEN) {
        base::rewind_unit(REPORT_UNIT);
        std::string line;
        while (base::read_line(REPORT_UNIT, line) == 0) {
            const std::string kept = base::cut(line, ECHO_LINE_LENGTH);
            say(std::string_view(kept).substr(0, static_cast<std::size_t>(base::len_trim(kept))));
        }
    }
    base::close_unit(REPORT_UNIT);
}

// The library's report of the group, with its special positions when asked.
void library_report() {
    base::open_memory_unit(REPORT_UNIT);
    if (SHOW_SG_ALL) {
        SpaceGroup_Tools::Write_SpaceGroup_Info(SPG, REPORT_UNIT, true);
    } else {
        SpaceGroup_Tools::Write_SpaceGroup_Info(SPG, REPORT_UNIT);
        if (SHOW_SG_WYCKOFF)
            SpaceGroup_Tools::Write_Wyckoff_Sites(SPG.WYCKOFF_SET, base::pad(SPG.HM_SYMBOL, SYMBOL_LENGTH), REPORT_UNIT);
    }
    echo_report_unit();
    if (ON_SCREEN && DETAILS_ON_SCREEN) WRITE_SYMM_OP_REDUCED_SET();
}

void short_summary() {
    say("");
    if (SYMBOL_NAMES_THE_SETTING()) {
        write_message("          > HM symbol : " + SPG.HM_SYMBOL);
    } else {
        // The symbol names the group on other axes: the operators alone give it here.
        say("          > HM symbol : ?");
        say("              setting : the operators, in a setting no table row holds");
    }
    write_message("                 IT # : " + base::fmt_I(SPG.SG_NUMBER, 3));
    if (SPG.CENTRE_CODE == 2) {
        say("              centric : yes (-1 at origin)");
    } else if (SPG.CENTRE_CODE == 0) {
        say("              centric : yes (-1 not at origin)");
    } else if (SPG.CENTRE_CODE == 1) {
        say("              centric : no");
        bool chiral = false;
        TEST_CHIRAL(SPG.SG_NUMBER, chiral);
        say(chiral ? "               chiral : yes" : "               chiral : no");
    }
    write_message("       crystal system : " + SPG.CRYS_SYSTEM);
    write_message("          point group : " + SPG.POINT_GROUP);
    write_message(" general multiplicity : " + base::fmt_I(SPG.GENERAL_MULTIPLICITY, 3));
    say("");
    say("    Enter SG_INFO [ALL] keyword for more details about selected space group.");
    say("");
}

void reflection_conditions() {
    TEST_HKL_EQUIV_CONDITION(SPG.SG_NUMBER);
    base::open_memory_unit(REPORT_UNIT);
    Hkl_Tools::Write_Refl_Conditions(SPG, REPORT_UNIT);
    echo_report_unit();
}

// The three components of each operator text of the group, 12 characters each.
void store_operator_components() {
    const int n = SPG.GENERAL_MULTIPLICITY;
    for (int i = 1; i <= n && i <= SYMM_OP_STRING.size(); ++i) {
        std::string line = base::cut(base::trim(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)]), INPUT_LINE_LENGTH);
        for (char& c : line)
            if (c == ',') c = ' ';
        line = base::pad(line, INPUT_LINE_LENGTH);
        const int i1 = base::index(line, " ");
        const int i2 = base::index(std::string_view(line).substr(0, static_cast<std::size_t>(base::len_trim(line))), " ",
                                   true);
        SYMM_OP_STRING(i)(1) = base::trim(base::cut(base::substr(line, 1, i1 - 1), COMPONENT_LENGTH));
        SYMM_OP_STRING(i)(2) = base::trim(base::cut(base::substr(line, i1 + 1, i2 - 1), COMPONENT_LENGTH));
        SYMM_OP_STRING(i)(3) = base::trim(base::cut(base::substr(line, i2 + 1, static_cast<int>(INPUT_LINE_LENGTH)),
                                                    COMPONENT_LENGTH));
    }
    SYMM_OP_AS_TEXT = true;
    SYMM_OP_AS_MATRIX = false;
}

void cif_blocks() {
    cif_block("UNIT_CELL_INFO");
    cif_block("SPACE_GROUP");
    cif_block("");
    if (!KEYWORD_CELL) return;
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("out");
    cif_block("CIF_THMIN,CIF_THMAX");
    if (NB_ATOM == 0 || !ON_SCREEN || ATOM_LIST_WRITER == nullptr) return;
    // The group's report lists the atoms plainly, whatever an earlier listing line asked for
    // (WRITE_ADP's tensors, the selections of LST_ATOMS): a listing leaves the next one alone.
    STRUCTURE_READ::KeptValues asked(KEYWORD_WRITE_ADP, WRITE_ADP_DETAILS, ATOM_LIST_ISO, ATOM_LIST_CART,
                                     ATOM_LIST_IN_A, ATOM_LIST_NO_H, ATOM_LIST_ONLY);
    KEYWORD_WRITE_ADP = WRITE_ADP_DETAILS = ATOM_LIST_ISO = false;
    ATOM_LIST_CART = ATOM_LIST_IN_A = ATOM_LIST_NO_H = ATOM_LIST_ONLY = false;
    ATOM_LIST_WRITER();
    asked.put_back();
}

// One line per translationengleiche subgroup: symbols, index, reduced operators and
// centrosymmetry. A line is written whole, however many operators it lists.
void subgroups() {
    SpaceGroup_Record group;
    const SpaceGroup_Tools::Mat3 identity{{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    SpaceGroup_Tools::similar_SG(identity, SpaceGroup_Tools::Vec3{}, SPG, group);
    std::vector<SpaceGroup_Record> subgroup(MAX_SUBGROUPS);
    int nsg = 0;
    SpaceGroup_Tools::Find_Subgroups(group, subgroup, nsg);
    if (!DETAILS_ON_SCREEN) return;
    say("");
    say("   => LIST of Translationengleische Subgroups:");
    say("");
    for (int k = 0; k < nsg; ++k) {
        const SpaceGroup_Record& sub = subgroup[static_cast<std::size_t>(k)];
        std::string line = "   => " + base::pad(sub.HM_SYMBOL, SpaceGroup_Tools::HM_Symbol_Length) +
                           base::pad(sub.HALL_SYMBOL, SpaceGroup_Tools::Hall_Symbol_Length) + " Index: [";
        const int index = sub.GENERAL_MULTIPLICITY != 0 ? group.GENERAL_MULTIPLICITY / sub.GENERAL_MULTIPLICITY : 0;
        line += base::fmt_I(index, 2) + "]   ->  { ";
        const int nred = std::min<int>(sub.NUM_REDUCED_OPS, static_cast<int>(sub.SYMOPSYMB.size()));
        for (int m = 1; m <= nred - 1; ++m) line += base::trim(sub.SYMOPSYMB[static_cast<std::size_t>(m - 1)]) + " : ";
        if (nred >= 1) line += base::trim(sub.SYMOPSYMB[static_cast<std::size_t>(nred - 1)]);
        line += " }    " + base::trim(sub.CENTROSYMMETRY);
        write_message(line);
    }
}

void chirality_block() {
    bool enantio = false, chiral = false, polar = false;
    TEST_ENANTIO(SPG.SG_NUMBER, enantio);
    TEST_CHIRAL(SPG.SG_NUMBER, chiral);
    TEST_POLAR_2(SPG.POINT_GROUP, polar);
    say("");
    say(chiral ? " => Chiral (Sohncke) space group: yes" : " => Chiral (Sohncke) space group: no");
    say(polar ? " => Polar space group:            yes" : " => Polar space group:            no");
    if (enantio) {
        say(" => Enantiomorphic space group:   yes");
        say(" => Inverse structure in SHELXL: MOVE 1 1 1 -1 and invert translation parts of the s.o.");
    } else {
        std::string move;
        GET_MOVE_STRING(move);
        say(" => Enantiomorphic space group:   no");
        write_message(" => Inverse structure in SHELXL:  " + base::trim(move));
    }
}

// What follows from SPG once it is the model's group, on every road that takes one: its
// operators as the current operators (listings, expansions and writers read those), the cell's
// system and lattice, and the group known.
void take_parts_of_spg() {
    TAKE_OPERATORS_OF_SPG();
    UNIT_CELL.SYSTEM_NAME = SPG.CRYS_SYSTEM;
    UNIT_CELL.LATTICE = SPG.LATTICE_LETTER;
    KEYWORD_SPGR = true;
}

}  // namespace

void SPACE_GROUP_INFO() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "SPACE_GROUP_INFO");
    SPACE_GROUP_SYMBOL = normalised_symbol(SPACE_GROUP_SYMBOL);
    SET_SPG_FROM_MODEL_SYMBOL(SPACE_GROUP_SYMBOL);
    if (built(SPG) && is_older_cubic_spelling(SPACE_GROUP_SYMBOL, SPG.HM_SYMBOL))
        SPACE_GROUP_SYMBOL = normalised_symbol(SPG.HM_SYMBOL);

    NB_SYMM_OP = SPG.GENERAL_MULTIPLICITY;
    for (int i = 1; i <= SPG.GENERAL_MULTIPLICITY && i <= CAR_SYMOP.size(); ++i)
        CAR_SYMOP(i) = base::cut(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)], CAR_SYMOP_LENGTH);
    if (!built(SPG)) {
        say("");
        refuse_say(" >>> Erroneous space group !!!");
        say("");
        // No group is known now: the actions that need one say that it is missing, instead
        // of running on a group that was not built.
        KEYWORD_SPGR = false;
        return;
    }
    // A group refused leaves the system and lattice the cell had.
    take_parts_of_spg();

    if (SHOW_SG_INFO) {
        library_report();
    } else if (DETAILS_ON_SCREEN && !INPUT_INS && !INPUT_PCR) {
        short_summary();
    }
    if (SHOW_SG_EXTI) reflection_conditions();

    if (KEYWORD_ACTA) cif_blocks();
    if (SHOW_SG_SUBGROUPS) subgroups();
    if (SHOW_SG_INFO && SPG.CENTRE_CODE == 1 && ON_SCREEN && DETAILS_ON_SCREEN) chirality_block();
}

void TAKE_OPERATORS_OF_SPG() {
    NB_SYMM_OP = std::min(SPG.GENERAL_MULTIPLICITY, CAR_SYMOP.size());
    for (int i = 1; i <= NB_SYMM_OP; ++i)
        CAR_SYMOP(i) = base::cut(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)], CAR_SYMOP_LENGTH);
    store_operator_components();
    GET_OP_MAT();
}

void TAKE_SPACE_GROUP(SpaceGroup_Tools::SpaceGroup_Record&& group, std::string_view symbol) {
    SPG = std::move(group);
    SPACE_GROUP_SYMBOL = base::cut(base::trim_view(symbol), 20);
    take_parts_of_spg();
    // The atoms stay where they are: their sites are those of the new group.
    for (int i = 1; i <= NB_ATOM; ++i) GET_SITE_MULTIPLICITY(ATOM_COORD(i), ATOM_MULT(i));
}

// The argument services stand below this unit: their group of a system word is taken here.
[[maybe_unused]] const bool group_taken_here = (KEYWORD_ARGS::GROUP_TAKER = TAKE_SPACE_GROUP, true);

void SET_SPG_FROM_MODEL_SYMBOL(std::string_view symbol) {
    // A group read from a file's operators in a setting no table row holds is only named by its
    // symbol: built again from the symbol it would lose the file's origin.
    if (NAMED_GROUP_OF_FILE_OPERATORS(SPG) && base::strip(SPG.HM_SYMBOL) == base::strip(symbol)) {
        SpaceGroup_Tools::Clear_Sym_Error();
        return;
    }
    SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
}

bool SPACE_GROUP_SYMBOL_BUILDS(std::string_view symbol) {
    SpaceGroup_Record group;
    SpaceGroup_Tools::Set_SpaceGroup(normalised_symbol(symbol), group);
    return !SpaceGroup_Tools::Err_SpaceGroup && built(group);
}

void WRITE_SYMM_OP_REDUCED_SET() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "WRITE_SYMM_OP_REDUCED_SET");
    if (ON_SCREEN && DETAILS_ON_SCREEN) {
        say("");
        say("  -> Reduced set of symmetry operators:");
        say("");
        say("  No.  IT   Symmetry symbol    Rotation part     Associated Translation");
    }
    // The reference rotations: 1-24 those of m-3m, 25-36 those of 6/mmm. The tables hold the
    // 48 operations of m-3m and then the 24 of 6/mmm, each with its improper half after the
    // proper one.
    const bool hexagonal = SPG.HEXAGONAL_AXES;
    const int first = hexagonal ? 25 : 1;
    const int last = hexagonal ? 36 : 24;
    const bool shown = hexagonal ? ON_SCREEN : ON_SCREEN && DETAILS_ON_SCREEN;
    const int nred = std::min<int>(SPG.NUM_REDUCED_OPS, static_cast<int>(SPG.SYMOP.size()));
    for (int i = 1; i <= nred; ++i) {
        const SpaceGroup_Tools::SymOp_Record& op = SPG.SYMOP[static_cast<std::size_t>(i - 1)];
        int n = 0;
        SpaceGroup_Tools::SEARCHOP(op.ROT_MATRIX, first, last, n);
        if (!shown) continue;
        int k = 0;
        std::string symbol, rotation;
        if (n != 0) {
            k = hexagonal ? std::abs(n) - 24 : std::abs(n);
            if (n < 0) k += hexagonal ? 12 : 24;
            const std::size_t row = static_cast<std::size_t>(hexagonal ? 48 + k - 1 : k - 1);
            symbol = std::string(SpaceGroup_Tools::Reference_Element_Symbols[row]);
            rotation = base::fmt_A(SpaceGroup_Tools::Reference_Jones_Texts[row], 14);
        } else {
            // A rotation of neither list: no number, no symbol, the operator's own rotation.
            symbol = "  ?";
            const std::string own = SpaceGroup_Tools::SymOp_To_Text(op.ROT_MATRIX, SpaceGroup_Tools::Vec3{});
            rotation = own.size() < 14 ? std::string(14 - own.size(), ' ') + own : own;
        }
        std::string line = base::fmt_I(i, 4) + ": (" + base::fmt_I(k, 2) + ") " + base::pad(symbol, 14) + " --> " +
                           rotation + " + {";
        for (int c = 0; c < 3; ++c) line += base::fmt_F(op.TRANS_VECTOR[static_cast<std::size_t>(c)], 8, 4);
        line += "}";
        write_message(line);
    }
    if (ON_SCREEN) say("");
}

void GET_MOVE_STRING(std::string& MOVE_STRING) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_MOVE_string");
    // Shifts that invert a structure without moving it out of the group's origin.
    struct MoveRow {
        int number;
        std::string_view x, y, z;
    };
    static constexpr std::array<MoveRow, 7> table = {{
        {43, "  0.25", "  0.25", "  1.00"},
        {80, "  1.00", "  0.50", "  1.00"},
        {98, "  1.00", "  0.50", "  0.25"},
        {109, "  1.00", "  0.50", "  1.00"},
        {110, "  1.00", "  0.50", "  1.00"},
        {122, "  1.00", "  0.50", "  0.25"},
        {210, "  0.25", "  0.25", "  0.25"},
    }};
    std::string_view x = "  1.00", y = "  1.00", z = "  1.00";
    for (const MoveRow& row : table) {
        if (row.number == SPG.SG_NUMBER) {
            x = row.x;
            y = row.y;
            z = row.z;
        }
    }
    const std::string setting = base::substr(base::pad(SPG.TABLE_SETTING, 3), 1, 3);
    std::string text = "MOVE   ";
    if (setting == "bca") {
        text += std::string(y) + std::string(z) + std::string(x);
    } else if (setting == "cab") {
        text += std::string(z) + std::string(x) + std::string(y);
    } else {
        text += std::string(x) + std::string(y) + std::string(z);
    }
    MOVE_STRING = base::pad(text + "  -1", 32);
}
