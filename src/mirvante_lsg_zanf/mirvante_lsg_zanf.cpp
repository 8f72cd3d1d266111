/*
 * Prints the listing of space groups and the table of Laue classes, and classifies groups by
 * number, symbol or Laue text. LIST_SPACE_GROUPS prints a title and hands each selected crystal
 * system to WRITE_SPACE_GROUP as a range of numbers; that routine builds each group, passes it
 * through the filters and prints those that remain. The running number and class counters are
 * owned by LIST_SPACE_GROUPS and carried by reference from system to system, so the legend and the
 * summary line have to come after the last system. The filters are the shared LIST_SG_ switches,
 * which this code reads and does not set.
 */
#include "src/mirvante_lsg_zanf.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

// Writes the composed line with its trailing blanks cut.
void write_message(const std::string& text) {
    MESSAGE_TEXT = text;
    // The printed view points into the shared MESSAGE_TEXT, so the text must be stored there
    // first; each call overwrites the message before it.
    IO_MODULE::WRITE_INFO(std::string_view(MESSAGE_TEXT).substr(0, static_cast<std::size_t>(base::len_trim(MESSAGE_TEXT))));
}

// The first `length` characters of text, blank-padded when it is shorter.
std::string field(std::string_view text, std::size_t length) { return base::pad(base::cut(text, length), length); }

// [first, last] ranges of International Tables numbers.
struct Range {
    // Both ends belong to the range, so a single group is written with the same number twice.
    int first, last;
};

template <std::size_t N>
bool in_ranges(int number, const std::array<Range, N>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [number](const Range& r) { return number >= r.first && number <= r.last; });
}

// Neighbouring entries are the two hands of one pair, such as 76 and 78, or 91 and 95. The order
// serves the reader only, since in_ranges searches the whole table.
constexpr std::array<Range, 22> ENANTIOMORPHIC = {{
    {76, 76},   {78, 78},   {91, 91},   {95, 95},   {92, 92},   {96, 96},   {144, 144}, {145, 145},
    {151, 151}, {153, 153}, {152, 152}, {154, 154}, {169, 169}, {170, 170}, {171, 171}, {172, 172},
    {178, 178}, {179, 179}, {180, 180}, {181, 181}, {212, 212}, {213, 213},
}};

// The range lengths add up to the 65 Sohncke groups: 1 + 3 + 9 + 6 + 10 + 4 + 7 + 6 + 6 + 5 + 8.
constexpr std::array<Range, 11> CHIRAL = {{
    {1, 1}, {3, 5}, {16, 24}, {75, 80}, {89, 98}, {143, 146},
    {149, 155}, {168, 173}, {177, 182}, {195, 199}, {207, 214},
}};

constexpr std::array<Range, 5> POLAR_BY_NUMBER = {{{1, 1}, {3, 5}, {75, 80}, {143, 146}, {168, 173}}};

// Wider than POLAR_BY_NUMBER, as it also holds the mirror groups: number 25 (P m m 2) fails
// TEST_POLAR, but its point group "mm2" passes TEST_POLAR_2, the test used by the listing.
constexpr std::array<std::string_view, 14> POLAR_POINT_GROUPS = {
    "1", "2", "m", "mm2", "m2m", "2mm", "4", "4mm", "3", "3m1", "31m", "3m", "6", "6mm",
};

// The Laue symbols that each LIST_SG_LAUE index accepts (one or two).
struct LaueChoice {
    std::string_view first, second;
};
// The position is the LIST_SG_LAUE index less one, so entries must not be moved or merged: "-3"
// stands twice because indices 6 and 7 both accept it.
constexpr std::array<LaueChoice, 14> LAUE_CHOICES = {{
    {"-1", ""},
    {"2/m", ""},
    {"mmm", ""},
    {"4/m", ""},
    {"4/mmm", ""},
    {"-3", ""},
    {"-3", ""},
    {"-31m", "-3m1"},
    {"-31m", ""},
    {"-3m1", ""},
    {"6/m", ""},
    {"6/mmm", ""},
    {"m-3", ""},
    {"m-3m", ""},
}};

struct CrystalSystem {
    std::string_view title;
    int first, last;
};
// In the order of LIST_SG_SYSTEM. The ranges join without gap or overlap from 1 to 230, so no
// group is listed twice.
constexpr std::array<CrystalSystem, 7> CRYSTAL_SYSTEMS = {{
    {"  . triclinic:", 1, 2},
    {"  . monoclinic:", 3, 15},
    {"  . orthorhombic:", 16, 74},
    {"  . tetragonal:", 75, 142},
    {"  . trigonal:", 143, 167},
    {"  . hexagonal:", 168, 194},
    {"  . cubic:", 195, 230},
}};

}  // namespace

void TEST_BRAVAIS(std::string_view SPACE_GROUP, bool& OK) {
    OK = false;
    // The position of a letter is its LIST_SG_BRAVAIS index less one: "F d -3 m" passes only when
    // index 6 is on.
    static constexpr std::string_view LETTERS = "PABCIFR";
    // front() on an empty view is undefined, so an empty symbol leaves here with OK false.
    if (SPACE_GROUP.empty()) return;
    for (int i = 1; i <= 7; ++i)
        if (LIST_SG_BRAVAIS(i) && SPACE_GROUP.front() == LETTERS[static_cast<std::size_t>(i - 1)]) OK = true;
}

void TEST_LAUE(std::string_view LAUE, bool& OK) {
    OK = false;
    const std::string_view text = LAUE.substr(0, static_cast<std::size_t>(base::len_trim(LAUE)));
    for (int i = 1; i <= 14; ++i) {
        if (!LIST_SG_LAUE(i)) continue;
        const LaueChoice& choice = LAUE_CHOICES[static_cast<std::size_t>(i - 1)];
        // An empty second choice is skipped, as a blank Laue text would otherwise equal it and
        // pass.
        if (base::equal_trim(text, choice.first) || (!choice.second.empty() && base::equal_trim(text, choice.second)))
            OK = true;
    }
}

void TEST_ENANTIO(int SG_NUM, bool& OK) { OK = in_ranges(SG_NUM, ENANTIOMORPHIC); }

void TEST_CHIRAL(int SG_NUM, bool& OK) { OK = in_ranges(SG_NUM, CHIRAL); }

void TEST_POLAR(int SG_NUM, bool& OK) { OK = in_ranges(SG_NUM, POLAR_BY_NUMBER); }

void TEST_POLAR_2(std::string_view GP, bool& OK) {
    OK = false;
    const std::string_view text = GP.substr(0, static_cast<std::size_t>(base::len_trim(GP)));
    for (std::string_view group : POLAR_POINT_GROUPS)
        if (base::equal_trim(text, group)) OK = true;
}

void TEST_HKL_EQUIV_CONDITION(int SG_NUM) {
    std::string message;
    // Groups 195 .. 206 belong to Laue class m-3, whose threefold axes allow cyclic exchange only;
    // 207 .. 230 belong to m-3m, where every order of h,k,l is equivalent.
    if (SG_NUM >= 195 && SG_NUM <= 206)
        message = "   > h,k,l cyclically permutable !!";
    else if (SG_NUM >= 207)
        message = "   > h,k,l permutable.";
    else
        return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(message);
    IO_MODULE::WRITE_INFO("");
}

void WRITE_SPACE_GROUP(int& RUNNING, const int& FIRST, const int& LAST, int& N_ENANTIO, int& N_CHIRAL, int& N_POLAR) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_space_group");
    // Lines of this range alone. RUNNING cannot tell whether the range was empty, because it
    // continues from the systems before.
    int written = 0;
    // Each listed group is built in a record of its own: the current group in SPG, which the
    // atom list, the PDB writer and the charges read without rebuilding, stays as it was.
    SpaceGroup_Tools::SpaceGroup_Record listed;
    for (int j = FIRST; j <= LAST; ++j) {
        SpaceGroup_Tools::Set_SpaceGroup(base::trim(base::fmt_I(j, 3)), listed);
        // Code 1 marks a group without inversion centre. Switch 1 drops these groups and switch 2
        // drops the others, so with both on nothing is listed.
        if (LIST_SG_CENTRIC(1) && listed.CENTRE_CODE == 1) continue;
        if (LIST_SG_CENTRIC(2) && listed.CENTRE_CODE != 1) continue;
        bool ok = false;
        TEST_BRAVAIS(field(listed.HM_SYMBOL, 20), ok);
        if (!ok) continue;
        TEST_LAUE(field(listed.LAUE_SYMBOL, 5), ok);
        if (!ok) continue;
        bool enantio = false, chiral = false, polar = false;
        TEST_ENANTIO(j, enantio);
        // Each class is counted before its own filter but after the earlier ones, so the order of
        // the three tests shapes the counts. With LIST_SG_ENANTIO on, group 75 leaves at the next
        // line and never reaches N_CHIRAL, although it is chiral.
        if (enantio) ++N_ENANTIO;
        if (!enantio && LIST_SG_ENANTIO) continue;
        TEST_CHIRAL(j, chiral);
        if (chiral) ++N_CHIRAL;
        if (!chiral && LIST_SG_CHIRAL) continue;
        TEST_POLAR_2(field(listed.POINT_GROUP, 5), polar);
        if (polar) ++N_POLAR;
        if (!polar && LIST_SG_POLAR) continue;

        const std::string_view enantio_mark = enantio && !LIST_SG_ENANTIO ? "*" : " ";
        const std::string_view chiral_mark = chiral && !LIST_SG_CHIRAL ? "+" : " ";
        // POLAR_MARK takes two bytes but one column on the screen. It is appended outside field(),
        // which counts bytes, so no cut can split it.
        const std::string_view polar_mark = polar && !LIST_SG_POLAR ? POLAR_MARK : " ";
        const std::string laue = field("(" + base::trim(listed.LAUE_SYMBOL) + ")", 12);
        const std::string point_group = field("[" + base::trim(listed.POINT_GROUP) + "]", 12);
        ++RUNNING;
        std::string line = "     " + base::fmt_I(RUNNING, 4) + "     IT# " + base::fmt_I(j, 3);
        line += chiral_mark;
        line += "     ";
        line += enantio_mark;
        line += polar_mark;
        // Fixed widths keep the columns in line: 12 for the symbol, 10 for the Laue class, 10
        // blanks, 8 for the point group. "(4/mmm)" has 7 characters and gets 3 blanks; a longer
        // symbol is cut.
        line += field(listed.HM_SYMBOL, 12) + laue.substr(0, 10) + std::string(10, ' ') + point_group.substr(0, 8);
        if (LIST_SG_MULT) line += "         mult.=" + base::fmt_I(listed.GENERAL_MULTIPLICITY, 3);
        write_message(line);
        ++written;
    }
    if (written == 0) {
        IO_MODULE::WRITE_INFO("  >> No space group founded with the required conditions.");
        IO_MODULE::WRITE_INFO("");
    }
}

void list_sg_legend(int N_ENANTIO, int N_CHIRAL, int N_POLAR) {
    // A listing restricted to one class prints no mark for it, so its legend line is left out too.
    if (N_ENANTIO != 0 && !LIST_SG_ENANTIO) {
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO("     [* enantiomorphic space group]");
    }
    if (N_CHIRAL != 0 && !LIST_SG_CHIRAL) IO_MODULE::WRITE_INFO("     [+ chiral (Sohncke) space group]");
    if (N_POLAR != 0 && !LIST_SG_POLAR) {
        IO_MODULE::WRITE_INFO("     [" + std::string(POLAR_MARK) + " polar space group]");
        IO_MODULE::WRITE_INFO(" ");
    }
    IO_MODULE::WRITE_INFO("     [:1 setting 1 with inversion center (-1) not at origin]");
    IO_MODULE::WRITE_INFO(" ");
}

void LIST_SPACE_GROUPS() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "list_space_groups");
    // The running number is not reset between systems: if both triclinic groups are listed, the
    // first monoclinic line is number 3.
    int N_ENANTIO = 0, N_CHIRAL = 0, N_POLAR = 0, running = 0;
    // A special title or summary needs exactly one of the three filters. With two on, the general
    // title is printed, yet WRITE_SPACE_GROUP still applies both and keeps only groups that belong
    // to both classes.
    const bool E = LIST_SG_ENANTIO, C = LIST_SG_CHIRAL, P = LIST_SG_POLAR;

    IO_MODULE::WRITE_INFO(" ");
    if (C && !E && !P) {
        IO_MODULE::WRITE_INFO(">> LIST OF CHIRAL SPACE GROUPS:");
        IO_MODULE::WRITE_INFO(" ------------------------------");
    } else if (E && !C && !P) {
        IO_MODULE::WRITE_INFO(">> LIST OF ENANTIOMORPHIC  SPACE GROUPS:");
        IO_MODULE::WRITE_INFO(" --------------------------------------");
    } else if (P && !E && !C) {
        IO_MODULE::WRITE_INFO(">> LIST OF POLAR  SPACE GROUPS:");
        IO_MODULE::WRITE_INFO(" -----------------------------");
    } else {
        IO_MODULE::WRITE_INFO("  >> LIST OF SPACE GROUPS:");
        IO_MODULE::WRITE_INFO(" -------------------------");
    }
    IO_MODULE::WRITE_INFO(" ");

    for (int s = 1; s <= 7; ++s) {
        if (!LIST_SG_SYSTEM(s)) continue;
        const CrystalSystem& system = CRYSTAL_SYSTEMS[static_cast<std::size_t>(s - 1)];
        IO_MODULE::WRITE_INFO(system.title);
        IO_MODULE::WRITE_INFO("");
        WRITE_SPACE_GROUP(running, system.first, system.last, N_ENANTIO, N_CHIRAL, N_POLAR);
        IO_MODULE::WRITE_INFO("");
    }

    list_sg_legend(N_ENANTIO, N_CHIRAL, N_POLAR);

    // The counts of these lines are those of the whole table, whatever systems were listed.
    if (P && !E && !C && N_POLAR != 0)
        IO_MODULE::WRITE_INFO(
            "     68 polar space groups are listed (non-centrosymmetric space groups containing mirror planes)");
    else if (C && !E && !P && N_CHIRAL != 0)
        IO_MODULE::WRITE_INFO(
            "     65 chiral space groups are listed (No inversion center / no mirror plane / no glide planes)");
    else if (E && !C && !P && N_ENANTIO != 0)
        IO_MODULE::WRITE_INFO(
            "     11 pairs of enantiomorphic space groups are listed (screw axes of opposite handedness)");
}

void LIST_LAUE_CLASS() {
    // Called before the loop below reads LAUE_CLASS.
    DEF_LAUE_CLASS();
    IO_MODULE::WRITE_INFO("          Crystal system           Laue class");
    IO_MODULE::WRITE_INFO("");
    for (int I = 1; I <= 14; ++I)
        write_message("   [" + base::fmt_I(I, 2) + "]   " + base::trim(LAUE_CLASS(I)));
}
