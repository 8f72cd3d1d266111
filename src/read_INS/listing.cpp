// The SHELXL listing: its sections printed on request, the species table turned into SFAC and
// UNIT lines, the hydrogen-bond blocks of the result file, and the split-atom file.
#include "src/read_INS/listing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/editor.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "zanf/StructureFile_Tools.h"

namespace LISTING_FILE {

namespace {
// Both the cut made by split_lines and the blank extension assumed by contains use this length, so
// the two agree on where a record ends.
constexpr std::size_t kRecordLength = 256;

// Only A to Z are changed, whatever the locale; digits, signs and bytes above 127 come back as
// they are.
char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// The text is moved into the record first and the views are cut from held.content, not from the
// argument. A copy of the record would carry views into the text of its source, so pass it by
// reference.
void split_lines(Lines& held, std::string text) {
    held.content = std::move(text);
    held.line.clear();
    const std::string_view all(held.content);
    std::size_t start = 0;
    // A final line end adds no empty line: "a\nb\n" gives two lines, "a\n\nb" gives three with an
    // empty one in the middle, and an empty text gives none.
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        // The start of the next line is worked out while end still tells a found line end from a
        // missing one; the statement below overwrites that sign.
        const std::size_t next = end == std::string_view::npos ? all.size() : end + 1;
        if (end == std::string_view::npos) end = all.size();
        std::string_view l = all.substr(start, end - start);
        // The CR goes before the cut, so a line of exactly 256 characters plus CR keeps all its
        // characters.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        held.line.push_back(l.substr(0, std::min(l.size(), kRecordLength)));
        start = next;
    }
}

// The search respects case. A text without trailing blanks is a plain find; one with them is
// matched by its core first, and then the places after the core are checked for blanks.
bool contains(std::string_view line, std::string_view text) {
    if (text.empty()) return true;
    const std::size_t core_len = static_cast<std::size_t>(base::len_trim(text));
    if (core_len == text.size()) return line.find(text) != std::string_view::npos;
    // A text with trailing blanks: the blanks may lie beyond the end of the line.
    const std::string_view core = text.substr(0, core_len);
    // With the text "PART " the line "PART" matches, since the fifth place lies past its end and
    // counts as blank; "PARTS" does not, because an S stands there, and the search moves on to the
    // next core.
    for (std::size_t p = line.find(core); p != std::string_view::npos; p = line.find(core, p + 1)) {
        const std::size_t after = p + core_len;
        // Later matches start further right still, so once the text would pass the record length
        // there is nothing more to try. A text of 5 characters can start at index 251 at the
        // latest.
        if (p + text.size() > kRecordLength) break;
        bool blanks = true;
        for (std::size_t i = after; i < p + text.size() && i < line.size(); ++i) {
            if (line[i] != ' ') {
                blanks = false;
                break;
            }
        }
        if (blanks) return true;
    }
    return false;
}

// Only the line is folded here: a capital in lower_text could never match, so the caller must pass
// it already in lower case.
bool contains_lower(std::string_view line, std::string_view lower_text) {
    if (lower_text.empty()) return true;
    if (line.size() < lower_text.size()) return false;
    const char first = lower_text.front();
    // The bound p + size <= line size keeps line[p + i] below inside the line.
    for (std::size_t p = 0; p + lower_text.size() <= line.size(); ++p) {
        if (lower_ascii(line[p]) != first) continue;
        std::size_t i = 1;
        while (i < lower_text.size() && lower_ascii(line[p + i]) == lower_text[i]) ++i;
        if (i == lower_text.size()) return true;
    }
    return false;
}

}  // namespace LISTING_FILE

namespace {

using LISTING_FILE::contains;
using LISTING_FILE::Lines;

// One section of the listing: where it starts and ends, whether its end line is printed,
// and the handling it needs beyond a plain copy.
struct Section {
    // An empty start marks a word that names no section; the printer returns on it.
    std::string_view start;
    // A view, not a copy: the end text of H is the caller's TITLE and must outlive the Section.
    std::string_view end;
    bool print_end = false;
    bool mdr = false, unit = false, htab = false;
};

// This header ends the CONN section and starts the HKL section, each under option 1, so a change
// here moves both.
constexpr std::string_view kRejectedHeader = "h   k   l        Fo^2      Sigma    Why rejected";
constexpr std::string_view kFmapGrid = "FMAP and GRID set by program";

// The word must match exactly, in capitals. The option picks the end text, and for HKL the start
// text, according to what follows the section in the listing; an option not named for a word takes
// its last alternative.
Section section_of(std::string_view word, int option, std::string_view title) {
    if (word == "ADP")
        return {"Principal mean square atomic displacements U",
                "Analysis of variance for reflections employed in refinement"};
    if (word == "AFIX")
        return {"Default effective X-H and X-D distances", "variation with temperature is caused by libration.", true};
    if (word == "ATOMS") return {"ATOM           x        y        z         sof", "Final Structure Factor Calculation"};
    if (word == "CONN") {
        const std::string_view end = option == 3   ? "Operators for generating equivalent atoms:"
                                     : option == 2 ? "Floating origin restraints generated"
                                     : option == 1 ? kRejectedHeader
                                                   : "Reflections read, of which";
        return {"Covalent radii and connectivity table", end};
    }
    if (word == "DIST") return {"Bond lengths and angles", option == 1 ? "Selected torsion angles" : kFmapGrid};
    if (word == "FLACK")
        return {"Flack x =", option == 1 ? "R.m.s. bond length" : "Occupancy sum of asymmetric unit"};
    // If the title is empty or blank, the end text is found at once on the next line, and only the
    // start line is printed.
    if (word == "H") return {"Idealized hydrogen atom generation before cycle", title};
    if (word == "HKL")
        return {option == 1 ? kRejectedHeader : "Reflections read, of which", "Friedel opposites", true};
    if (word == "HKL_STAT")
        return {"Reflection statistics for",
                option == 1 ? "Unique Friedel pairs possible" : "Unique reflections possible (Laue group)", true};
    if (word == "HTAB") {
        // The first letter is left out because contains respects case: this matches both "Hydrogen
        // bonds" and "hydrogen bonds". TORSION ends on the same text under option 1.
        Section s{"ydrogen bonds", option == 1 ? "Least-squares planes" : kFmapGrid};
        s.htab = true;
        return s;
    }
    if (word == "LS")
        return {"Least-squares cycle",
                option == 1 ? "Idealized hydrogen atom generation before cycle" : "correlation matrix elements larger"};
    if (word == "MDR") {
        Section s{"h   k   l          Fo^2          Fc^2    Error/esd  Fc/Fc(max)  Resolution(A)",
                  "Bond lengths and angles"};
        s.mdr = true;
        return s;
    }
    if (word == "MPLA") return {"Least-squares planes (x,y,z in crystal coordinates)", kFmapGrid};
    if (word == "RHO") return {"Electron density synthesis with coefficients Fo-Fc", "Time profile in seconds"};
    if (word == "TORSION") return {"Selected torsion angles", option == 1 ? "ydrogen bonds" : kFmapGrid};
    if (word == "UNIT") {
        Section s{"** Cell contents from UNIT instruction and atom list do not agree **", "Least-squares cycle"};
        s.unit = true;
        return s;
    }
    if (word == "VAR")
        return {"Analysis of variance for reflections employed in refinement", "Most Disagreeable Reflections"};
    return {};
}

std::string_view without_trailing_blanks(std::string_view s) {
    return s.substr(0, static_cast<std::size_t>(base::len_trim(s)));
}

// Only leading blanks are skipped, and three capitals are enough, so "  REMARK" counts as well. A
// blank line is no REM.
bool is_rem(std::string_view line) {
    const std::size_t p = line.find_first_not_of(' ');
    return p != std::string_view::npos && line.substr(p, 3) == "REM";
}

// The species table of the UNIT section: it lives from call to call, only its first UNIT_N
// entries are ever shown; it grows with the listing.
struct SpeciesEntry {
    std::string species, cont1, cont2;
};
std::vector<SpeciesEntry> UNIT_TABLE;

// The hydrogen-bond blocks of the result file beside the listing.
void print_htab_blocks() {
    using GLOBAL_VARIABLES::FILENAME_IN;
    const std::string lst = base::trim(FILENAME_IN.LST);
    if (base::file_part(lst).find('.') == std::string::npos) return;
    const std::string res = REFLECTION_OUTPUT_NAME(lst, ".res");
    Lines held;
    {
        constexpr int kResUnit = INS_UNIT;
        if (base::open_unit(kResUnit, res, base::OpenMode::Old) != 0) return;
        std::string text;
        const int status = base::read_unit_content(kResUnit, text);
        // Closed before the status is looked at, so the unit is released when the read fails too.
        base::close_unit(kResUnit);
        if (status != 0) return;
        LISTING_FILE::split_lines(held, std::move(text));
    }
    int N = 0;
    for (std::size_t i = 0; i < held.line.size(); ++i) {
        if (!contains(held.line[i], "REM Instructions for potential hydrogen bonds")) continue;
        // The title naming the file is printed once, before the first block, and not at all if
        // there is none.
        if (++N == 1) {
            IO_MODULE::WRITE_INFO("Following lines are extracted from " + res + " file:");
            IO_MODULE::WRITE_INFO("");
        }
        IO_MODULE::WRITE_INFO(without_trailing_blanks(held.line[i]));
        // This loop moves the same index as the outer one, so the lines of a block are not
        // searched again. The blank line that closes the block is printed as well; without one the
        // block runs to the end of the file.
        while (++i < held.line.size()) {
            IO_MODULE::WRITE_INFO(without_trailing_blanks(held.line[i]));
            if (base::is_blank(held.line[i])) break;
        }
    }
}

}  // namespace

void WRITE_LST_EXTRACT_LINES(const Lines& lst, std::string_view WORD, bool& FOUND, int OPTION,
                             std::string_view TITLE) {
    using namespace GLOBAL_VARIABLES;
    const Section sec = section_of(WORD, OPTION, TITLE);
    // An unknown word prints nothing and leaves FOUND as it was.
    if (sec.start.empty()) return;
    const std::string_view start = without_trailing_blanks(sec.start);
    const std::string_view end = without_trailing_blanks(sec.end);
    // Counting starts from zero in each call, so entries an earlier call left in UNIT_TABLE are
    // overwritten and never shown.
    std::size_t UNIT_N = 0;
    const std::size_t n = lst.line.size();
    std::size_t i = 0;
    // The search for a start and the copy of a section share i: after a section the search resumes
    // behind its end line.
    while (i < n) {
        const std::string_view line = lst.line[i++];
        // A REM line that quotes the start text must not open a section. Only the start is tested
        // this way; REM lines inside a section are copied.
        if (is_rem(line) || !contains(line, start)) continue;
        FOUND = true;
        int MDR_N = 0;
        if (sec.mdr) {
            IO_MODULE::WRITE_INFO("  Most Disagreeable Reflections with Error/esd > " + base::fmt_F(LST_MDR_CRIT, 5, 1) +
                                  ": ");
            IO_MODULE::WRITE_INFO("");
        }
        if (!LST_MDR_OMIT) IO_MODULE::WRITE_INFO(without_trailing_blanks(line));
        for (; i < n; ++i) {
            const std::string_view body = lst.line[i];
            // Tested before the MDR and UNIT handling, so the end line is never taken for a
            // reflection or a species. If no end text follows, the section runs to the end of the
            // listing.
            if (contains(body, end)) {
                if (sec.print_end) {
                    IO_MODULE::WRITE_INFO(without_trailing_blanks(body));
                    IO_MODULE::WRITE_INFO("");
                }
                ++i;
                break;
            }
            if (sec.mdr) {
                if (base::is_blank(body)) continue;
                int h = 0, k = 0, l = 0;
                float c[5] = {0, 0, 0, 0, 0};
                base::FreeReader r(body, base::FreeReader::InPlace{});
                r.read(h);
                r.read(k);
                r.read(l);
                for (float& v : c) r.read(v);
                // A line that does not give its eight numbers is no reflection of the table.
                if (r.status() != 0) continue;
                // After h, k and l the columns are Fo^2, Fc^2 and Error/esd, so c[2] is the error
                // ratio. The comparison is strict: with a limit of 4.0 a row of 4.00 is left out
                // and one of 4.01 is printed.
                if (c[2] > LST_MDR_CRIT) {
                    if (LST_MDR_OMIT) {
                        IO_MODULE::WRITE_INFO("     OMIT     " + base::fmt_I(h, 4) + base::fmt_I(k, 4) + base::fmt_I(l, 4));
                    } else {
                        IO_MODULE::WRITE_INFO(without_trailing_blanks(body));
                    }
                    ++MDR_N;
                }
                // Rows of this section never reach the plain copy at the end of the loop.
                continue;
            }
            // Blank lines and the heading are not counted as species, but they are still printed
            // below.
            if (sec.unit && !base::is_blank(body) &&
                !contains(body, "Unit-cell contents from UNIT instruction and atom list")) {
                ++UNIT_N;
                if (UNIT_TABLE.size() < UNIT_N) UNIT_TABLE.resize(UNIT_N);
                // The reference is taken after the resize, which may move the entries.
                SpeciesEntry& e = UNIT_TABLE[UNIT_N - 1];
                base::FreeReader r(body, base::FreeReader::InPlace{});
                r.read(e.species, 8);
                r.read(e.cont1, 8);
                r.read(e.cont2, 8);
            }
            IO_MODULE::WRITE_INFO(without_trailing_blanks(body));
        }
        IO_MODULE::WRITE_INFO("");
        if (sec.unit) {
            IO_MODULE::WRITE_INFO(" Number of atom species : " + base::fmt_I(static_cast<long long>(UNIT_N), 3));
            IO_MODULE::WRITE_INFO("");
            // Both prefixes are 13 characters long and each entry is padded to 8, so every number
            // stands under its symbol: C above 40, H above 56. The UNIT numbers come from the
            // third field of the species line.
            std::string sfac = "  SFAC       ", unit = "  UNIT       ";
            for (std::size_t j = 0; j < UNIT_N; ++j) {
                sfac += base::pad(UNIT_TABLE[j].species, 8);
                unit += base::pad(UNIT_TABLE[j].cont2, 8);
            }
            IO_MODULE::WRITE_INFO(without_trailing_blanks(sfac));
            IO_MODULE::WRITE_INFO(without_trailing_blanks(unit));
            IO_MODULE::WRITE_INFO("");
        }
        // MDR_N starts anew with each section, so the remark concerns this table alone.
        if (sec.mdr && MDR_N == 0) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REMARK("  Zero Most Disagreeable Reflections with Error/esd > " +
                                  base::fmt_F(LST_MDR_CRIT, 5, 1) + " !! ");
            IO_MODULE::WRITE_INFO("");
        }
        // Called within the loop: the result file is read once for each hydrogen-bond section
        // found, and not at all without one.
        if (sec.htab) print_htab_blocks();
    }
}

// Works in three passes: collect the proposals, find each atom's instruction line while writing
// its EADP line, then write the PART blocks. All EADP lines thus stand before the first block.
void WRITE_LST_SPLITTED_ATOMS(const Lines& lst) {
    using namespace GLOBAL_VARIABLES;
    struct SplitAtom {
        std::string label;
        float p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
        float occ = 11.0f;
        int type = 1;
    };
    std::vector<SplitAtom> atoms;
    for (const std::string_view line : lst.line) {
        const std::size_t at = line.find("may be split into");
        if (at == std::string_view::npos) continue;
        SplitAtom a;
        float u[3];
        base::FreeReader r(line, base::FreeReader::InPlace{});
        // Three numbers stand before the label; reading them brings the reader to it.
        for (float& v : u) r.read(v);
        r.read(a.label, 4);
        a.label = base::trim(a.label);
        // What follows a caret is dropped, so C1^a is looked up and written as C1.
        if (const std::size_t caret = a.label.find('^'); caret != std::string::npos) a.label.resize(caret);
        base::read_free_array(line.substr(at + std::string_view("may be split into").size()), a.p1, 3);
        if (const std::size_t and_at = line.find("and"); and_at != std::string_view::npos)
            base::read_free_array(line.substr(and_at + 3), a.p2, 3);
        atoms.push_back(std::move(a));
    }
    // Returns before any file is opened, so an existing split file stays untouched.
    if (atoms.empty()) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  >> No atom to split !");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    IO_MODULE::REMARK("  >> " + base::fmt_I(static_cast<long long>(atoms.size()), 2) + " atoms has to be splitted.");
    IO_MODULE::WRITE_INFO("");

    const std::string name = REFLECTION_OUTPUT_NAME(FILENAME_IN.LST, "_split.ins");
    constexpr int kSplitUnit = 63;
    // Written whole: a failed write keeps an earlier file as it was.
    if (const int status = base::open_unit(kSplitUnit, name, base::OpenMode::Whole); status != 0) {
        IO_MODULE::REFUSE("  !! Unable to create " + name + " file (" + base::status_text(status) + ") !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // Each atom's instruction line is looked for from where the previous one was found; an
    // atom not found leaves that position where it was, so later atoms are still found.
    std::size_t pos = 0;
    for (SplitAtom& a : atoms) {
        // Padding to four characters keeps short labels apart: "C1  " is not found in a line that
        // begins with "C11 ". Key and line are both in capitals, so case does not matter.
        const std::string key = base::pad(base::to_upper(a.label), std::max<std::size_t>(4, a.label.size()));
        bool found = false;
        for (std::size_t i = pos; i < lst.line.size(); ++i) {
            const std::string upper = base::to_upper(lst.line[i]);
            // These restraint and constraint cards name atoms too, but hold no SFAC number or
            // occupancy to read.
            if (upper.find("EADP") != std::string::npos || upper.find("SIMU") != std::string::npos ||
                upper.find("ISOR") != std::string::npos || upper.find("DELU") != std::string::npos)
                continue;
            if (upper.find(key) == std::string::npos) continue;
            std::string label;
            float xyz[3];
            base::FreeReader r(lst.line[i], base::FreeReader::InPlace{});
            r.read(label, 4);
            r.read(a.type);
            for (float& v : xyz) r.read(v);
            r.read(a.occ);
            // Under a PART card that gives its atoms a sof, that sof is the atom's occupancy,
            // as the refinement read it: the nearest PART card of the echo above the line.
            for (std::size_t j = i; j-- > 0;) {
                const std::string_view above = base::left_trim_view(lst.line[j]);
                // A card followed by a blank and a bare PART both count, while a word such as
                // PARTS does not.
                if (base::to_upper(base::cut(above, 5)) != "PART " && base::to_upper(above) != "PART") continue;
                if (const std::optional<float> sof = StructureFile_Tools::Shx_Part_Sof(above)) a.occ = *sof;
                // The nearest card decides even when it gives no sof; the atom then keeps its own,
                // and cards further up have no say.
                break;
            }
            pos = i + 1;
            found = true;
            break;
        }
        if (!found) {
            a.type = 1;
            a.occ = 11.0f;
            IO_MODULE::REMARK("  !! " + a.label + ": instruction line not found, SFAC number 1 and occupancy 11.0 used !!");
        }
        // C1 gives "EADP C1a C1b", which makes both halves share their displacement parameters.
        const std::string eadp = "EADP " + a.label + "a " + a.label + "b";
        base::write_line(kSplitUnit, eadp);
        IO_MODULE::WRITE_INFO(eadp);
    }
    for (SplitAtom& a : atoms) {
        base::write_line(kSplitUnit, "");
        // Each half takes half the share of the site, on the free variable the atom's code
        // names (21.0 gives 20.5, -31.0 -30.5, 11.0 10.5): halving the whole code would name
        // another free variable, or a fixed value.
        const StructureFile_Tools::Shx_Code code = StructureFile_Tools::Shx_Split_Code(a.occ);
        // For 21.0, m is 2 and p is 1, giving 20 + 0.5 = 20.5; for -31.0 they are -3 and -1,
        // giving -30 - 0.5 = -30.5.
        a.occ = static_cast<float>(10.0 * code.m + 0.5 * code.p);
        // Captures the atom by reference and runs after the occupancy was halved, so both halves
        // carry the same new value. The order is that of a SHELXL atom line: name, SFAC number, x,
        // y, z, sof, U.
        auto half = [&a](const float* p, char suffix) {
            std::string s = a.label + suffix + base::fmt_I(a.type, 4);
            for (int j = 0; j < 3; ++j) s += base::fmt_F(p[j], 10, 4);
            return s + base::fmt_F(a.occ, 10, 4) + "   0.05";
        };
        // PART 0 closes the block, so atoms that follow do not belong to the second half.
        const std::array<std::string, 5> block = {"PART 1", half(a.p1, 'a'), "PART 2", half(a.p2, 'b'), "PART 0"};
        for (const std::string& l : block) base::write_line(kSplitUnit, l);
        IO_MODULE::WRITE_INFO("");
        for (const std::string& l : block) IO_MODULE::WRITE_INFO(l);
    }
    // Closing can fail as well; then neither the success message nor the editor follows.
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(kSplitUnit, name)) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" >> " + name + " has been created.");
    IO_MODULE::WRITE_INFO("");
    // Comes after the close, so the editor opens the finished file.
    if (LST_SPLIT_EDIT) EDIT_A_FILE(name);
}
