// READ_LST: the sections of a SHELXL listing chosen by the keyword's words, each under its
// header, the probes that tell where sections end, and the messages for what is absent.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/listing.h"
#include "src/read_INS/services.h"

namespace {

using LISTING_FILE::contains;
using LISTING_FILE::contains_lower;
using LISTING_FILE::Lines;

// The structure title of the last listing that had a TITL line.
std::string STRUCTURE_TITLE;

// Each call scans the listing from its first line and stops at the first match, so the probes do
// not depend on the order of sections. A listing with no lines gives false.
bool any_line(const Lines& lst, std::string_view text) {
    for (const std::string_view l : lst.line)
        if (contains(l, text)) return true;
    return false;
}

// Callers pass the text already in lower case, for titles whose capitals may vary.
bool any_line_lower(const Lines& lst, std::string_view lower_text) {
    for (const std::string_view l : lst.line)
        if (contains_lower(l, lower_text)) return true;
    return false;
}

// What probe learns about the listing as a whole, handed to the section writer as small integers.
// A value can concern a section other than the one it is named after: the call table gives DIST
// the TORSION flag, HTAB the MPLA flag and TORSION the H_BONDS flag.
struct Options {
    int CONN = 0, HKL = 0, HKL_STAT = 0, FLACK = 0, LS = 0, MPLA = 0, H_BONDS = 0, TORSION = 0;
    // CENTRIC starts true and is cleared only by the Friedel pairs line. It does not steer the
    // extraction, only the wording used when the Flack parameter is absent.
    bool CENTRIC = true, HAS_H_BONDS = false;
};

Options probe(const Lines& lst) {
    Options o;
    // Connectivity: whether the table uses "$" codes and whether an operator list follows.
    bool CONN_WITH_EQUIV = false, LIST_EQUIV = false, in_table = false;
    for (const std::string_view l : lst.line) {
        if (!in_table) {
            in_table = contains(l, "Covalent radii and connectivity table");
            continue;
        }
        // This test comes before the one that closes the table, so a "$" on the operator heading
        // line itself still counts. The line that opens the table is skipped by the continue
        // above.
        if (contains(l, "$")) CONN_WITH_EQUIV = true;
        if (contains(l, "Operators for generating equivalent atoms:")) {
            LIST_EQUIV = true;
            in_table = false;
        }
    }
    // With a list but no "$" code the value stays 3. With a "$" code but no list it stays 0. When
    // both or neither are present it is 0 here, and the next loop may replace it.
    if (!CONN_WITH_EQUIV) o.CONN = 3;
    if (!LIST_EQUIV) o.CONN = 0;
    for (const std::string_view l : lst.line) {
        const bool floating = contains(l, "Floating origin restraints generated");
        if (!floating && !contains(l, "h   k   l        Fo^2      Sigma    Why rejected")) continue;
        // Only the first line holding either text decides, because the loop breaks whether or not
        // CONN is changed. With both "$" codes and an operator list, a floating origin line met
        // first gives 2, a rejected reflections heading met first gives 1, and neither leaves 0.
        if (CONN_WITH_EQUIV == LIST_EQUIV) o.CONN = floating ? 2 : 1;
        break;
    }
    if (any_line(lst, "h   k   l        Fo^2      Sigma    Why rejected ")) o.HKL = 1;
    if (any_line(lst, "Unique Friedel pairs possible")) {
        o.CENTRIC = false;
        o.HKL_STAT = 1;
    }
    if (any_line(lst, "R.m.s. bond length")) o.FLACK = 1;
    if (any_line(lst, "Idealized hydrogen atom generation")) o.LS = 1;
    if (any_line_lower(lst, "least-squares planes")) o.MPLA = 1;
    if (any_line_lower(lst, "hydrogen bonds")) {
        o.H_BONDS = 1;
        o.HAS_H_BONDS = true;
    }
    if (any_line(lst, "Selected torsion angles")) o.TORSION = 1;
    return o;
}

// The words of the option list, their flags and their lines, in the order they are listed.
struct OptionLine {
    // A reference to the global flag, so the value tested is the one held when the list is
    // printed.
    bool& flag;
    std::string_view text;
};

void print_between_blanks(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

void READ_LST_FILE() {
    using namespace GLOBAL_VARIABLES;
    const OptionLine option_lines[] = {
        {LST_ADP, "     . ADP:      principal mean square atomic displacements U"},
        {LST_AFIX, "     . AFIX:     default effective X-H distances"},
        {LST_ATOMS, "     . ATOMS:    final atomic coordinates and ADP's"},
        {LST_CONN, "     . CONN:     Covalent radii and connectivity table"},
        {LST_DIST, "     . DIST:     interatomic distances and angles"},
        {LST_FLACK, "     . FLACK:    Flack parameter"},
        {LST_H, "     . H:        Idealized hydrogen atom generation"},
        {LST_HKL, "     . HKL:      rejected reflections, number of total reflections, Rint ..."},
        {LST_HKL_STAT, "     . HKL_STAT: extract reflection statistics"},
        {LST_HTAB, "     . HTAB:     Hydrogen bonds"},
        {LST_LS, "     . LS:       least-squares features"},
        {LST_MDR, "     . MDR:      Most Disagreeable Reflections"},
        {LST_MPLA, "     . MPLA:     least-squares planes"},
        {LST_RHO, "     . RHO:      difference Fourier peaks"},
        {LST_SPLIT, "     . SPLIT:    atoms to split"},
        {LST_TORSION, "     . TORSION:  torsion angles"},
        {LST_UNIT, "     . UNIT:     unit-cell contents from UNIT instruction and atom list"},
        {LST_VAR, "     . VAR:      analyse of variance for reflections used in refinement"},
    };
    IO_MODULE::WRITE_INFO("");
    // With no keyword counted the whole list is left out, and only the blank line above is
    // written.
    if (LST_NB_ITEMS != 0) {
        IO_MODULE::WRITE_INFO(LST_NB_ITEMS == 1 ? "  >> Extract keyword:" : "  >> Extract keywords:");
        for (const OptionLine& o : option_lines)
            if (o.flag) IO_MODULE::WRITE_INFO(o.text);
        IO_MODULE::WRITE_INFO("");
    }

    // The listing is read once; every probe and section runs over the held lines.
    Lines lst;
    {
        std::string text;
        base::read_unit_content(LST_INPUT_UNIT, text);
        // The text is handed over by move and must not be read afterwards; the enclosing block
        // ends its scope here.
        LISTING_FILE::split_lines(lst, std::move(text));
    }
    for (const std::string_view l : lst.line) {
        if (l.find("TITL") == std::string_view::npos) continue;
        // Padding to 37 characters gives a short line all the columns that are taken, 6 to 37.
        // Only trailing blanks are cut later, so " TITL ABC" gives " ABC", with its leading blank.
        STRUCTURE_TITLE = base::substr(base::pad(l, 37), 6, 37);
        break;
    }
    const Options opt = probe(lst);
    const std::string title = STRUCTURE_TITLE.substr(0, static_cast<std::size_t>(base::len_trim(STRUCTURE_TITLE)));

    // One selected or unselected section and its result. The found member starts false, is filled
    // during the extraction loop, and is read by both the pause test and the messages for absent
    // sections.
    struct SectionCall {
        bool selected;
        std::string_view word;
        std::string_view header;
        int option;
        bool with_title;
        bool found = false;
    };
    // Array order is output order, and it differs from the option list above: MPLA comes before
    // MDR. SPLIT has no row because it is written separately at the end.
    SectionCall calls[] = {
        {LST_ADP, "ADP", " [ADP] Extract principal mean square atomic displacements U", 0, false},
        {LST_AFIX, "AFIX", " [AFIX] Extract default effective X-H distances", 0, false},
        {LST_ATOMS, "ATOMS", " [ATOMS] Extract Final atomic coordinates and ADP's", 0, true},
        {LST_CONN, "CONN", " [CONN] Extract covalent radii and connectivity table", opt.CONN, false},
        {LST_DIST, "DIST", " [DIST] Extract interatomic distances and angles", opt.TORSION, false},
        {LST_FLACK, "FLACK", " [FLACK] Extract Flack parameter", opt.FLACK, false},
        {LST_H, "H", " [H] Extract idealized hydrogen atom generation", 0, true},
        {LST_HKL, "HKL", " [HKL] Extract rejected reflections, number of total reflections, Rint ...", opt.HKL, false},
        {LST_HKL_STAT, "HKL_STAT", " [HKL_stat] Extract reflections statistics", opt.HKL_STAT, false},
        {LST_HTAB, "HTAB", " [HTAB] Extract Hydrogen bonds", opt.MPLA, false},
        {LST_LS, "LS", " [LS] Extract least-squares features", opt.LS, false},
        {LST_MPLA, "MPLA", " [MPLA] Extract least-squares planes", 0, false},
        {LST_MDR, "MDR", " [MDR] Extract Most Disagreeable Reflections", 0, false},
        {LST_RHO, "RHO", " [RHO] Extract difference Fourier peaks", 0, false},
        {LST_TORSION, "TORSION", " [TORSION] Extract torsion angles", opt.H_BONDS, false},
        {LST_UNIT, "UNIT", " [UNIT] Extract unit-cell contents from UNIT instruction and atom list", 0, false},
        {LST_VAR, "VAR", " [VAR] Extract analyse of variance for reflections used in refinement", 0, false},
    };
    int N_E = 0;
    for (const SectionCall& c : calls) N_E += c.selected ? 1 : 0;
    int N_I = 0;
    // The rows are taken by reference so that found stays in the array for the missing test below.
    for (SectionCall& c : calls) {
        if (!c.selected) continue;
        IO_MODULE::WRITE_INFO(c.header);
        // The underline is as long as the header, and its first dash becomes a blank because each
        // header starts with one.
        std::string rule(c.header.size(), '-');
        rule.front() = ' ';
        IO_MODULE::WRITE_INFO(rule);
        IO_MODULE::WRITE_INFO("");
        WRITE_LST_EXTRACT_LINES(lst, c.word, c.found, c.option, c.with_title ? std::string_view(title) : "");
        ++N_I;
        // The pause comes only between sections that produced something. With ADP, CONN and DIST
        // selected and CONN absent, it pauses after ADP, not after CONN, and not after DIST, where
        // N_I and N_E are both 3.
        if (LST_NB_ITEMS > 1 && c.found && N_I != N_E) PAUSE_ROUTINE();
    }

    // This holds only for a section that was asked for and not found, so it must be called after
    // the extraction loop. The whole word is compared, which keeps HKL apart from HKL_STAT, and a
    // word with no row gives false.
    auto missing = [&calls](std::string_view word) {
        for (const SectionCall& c : calls)
            if (c.word == word) return c.selected && !c.found;
        return false;
    };
    const std::string lst_name = base::trim(FILENAME_IN.LST);
    // ATOMS, CONN, HKL_STAT, LS, RHO and VAR have no message here, so their absence shows only as
    // a header with nothing reported.
    if (missing("AFIX")) IO_MODULE::REMARK_FRAMED("  >> No default effective X-H distances !!");
    if (missing("HKL")) IO_MODULE::REMARK_FRAMED("  >> No absent reflections !!");
    if (missing("FLACK"))
        IO_MODULE::REMARK_FRAMED(opt.CENTRIC ? "  >> Centric space group : no calculated Flack parameter !!"
                                         : "  >> No calculated Flack parameter !!");
    if (missing("ADP"))
        IO_MODULE::REMARK_FRAMED("  >> No list of Principal mean square atomic displacements U in the " + lst_name +
                             " file !!");
    if (missing("DIST")) IO_MODULE::REMARK_FRAMED("  >> No interatomic distances and angles in the " + lst_name + " file !!");
    if (missing("H")) IO_MODULE::REMARK_FRAMED("  >> No Hydrogen atoms in the atom list !!");
    // Here absence is good news: a missing section is reported as agreement between the two cell
    // contents.
    if (missing("UNIT")) IO_MODULE::REMARK_FRAMED("  >> Cell contents from UNIT instruction and atom list do agree !!");
    if (missing("MDR")) IO_MODULE::REMARK_FRAMED("  >> \"Most desagreable reflections line\" absent !!");
    if (missing("TORSION")) print_between_blanks("  >> No torsion angles !");
    // Unlike the other messages, this one relies on the probe for "hydrogen bonds" anywhere in the
    // listing, not on the found result of the HTAB row.
    if (LST_HTAB && !opt.HAS_H_BONDS) print_between_blanks("  >> No Hydrogen bonds !");
    if (missing("MPLA")) print_between_blanks("  >> No calculated least-squares planes !");

    // This runs after the messages, without a header from the table, and is not counted in N_E, so
    // it has no effect on the pauses.
    if (LST_SPLIT) WRITE_LST_SPLITTED_ATOMS(lst);
}
