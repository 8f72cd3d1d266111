// The SUPERFLIP, EDMA and combined SUPERFLIP/EDMA inputs: one writer over the three line
// tables, and the cell, wavelength, symmetry, centring and composition lines they share.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CFL/solve_inputs.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The blank-separated items of the text, each cut to width and right-aligned in it; a missing
// item is a blank field.
std::string right_aligned_items(std::string_view text, std::size_t width) {
    // Splits on runs of blanks and stops after three items, so a fourth is dropped without a
    // message.
    std::vector<std::string> items;
    std::size_t i = 0;
    while (i < text.size() && items.size() < 3) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Text that ends in blanks leaves the item start at the end of the text; without this test
        // an empty item would be stored and take one of the three places.
        if (i > start) items.emplace_back(text.substr(start, i - start));
    }
    // Fixes the count at three, so the line is 3 * width characters long even for an empty text.
    items.resize(3);
    std::string line;
    // With width 6, "1/2" is padded to "1/2   " and then shifted to "   1/2".
    for (const std::string& item : items) line += base::adjustr(base::pad(item, width));
    return line;
}

// Turns a comma list into the blank-separated form that right_aligned_items splits. That function
// skips runs of blanks, so the number given here does not move the final columns, but it must be
// at least 1 or neighbouring items would merge.
std::string commas_to_blanks(std::string_view text, std::size_t blanks) {
    std::string s;
    for (const char c : text) s += c == ',' ? std::string(blanks, ' ') : std::string(1, c);
    return s;
}

// Decides whether a table row goes into the file, from the SOLVE_SPF_* settings and from whether a
// title stem exists.
bool wanted(CREATE_CFL_MODULE::SpfWhen when, bool titled) {
    using CREATE_CFL_MODULE::SpfWhen;
    switch (when) {
        case SpfWhen::Always: return true;
        case SpfWhen::Protein: return SOLVE_SPF_PROT;
        case SpfWhen::NotProtein: return !SOLVE_SPF_PROT;
        case SpfWhen::Jana: return SOLVE_SPF_JANA;
        case SpfWhen::NotJana: return !SOLVE_SPF_JANA;
        case SpfWhen::Titled: return titled;
        case SpfWhen::Untitled: return !titled;
    }
    // Reached by a value that no case above handles; its row is left out.
    return false;
}

// What distinguishes one input file from another. The three CREATE_ functions fill it by position,
// so a change in the order of the fields must be repeated in each of them. It holds a view and
// bare pointers and owns nothing.
struct SpfFile {
    std::span<const CREATE_CFL_MODULE::SpfLineRow> rows;
    const char* suffix;
    // The complete file name used when there is no title stem; the suffix is not added to it.
    const char* fallback;
    // The name handed to solve_inputs_allowed. It can differ from made_for: the combined file asks
    // as "SUPERFLIP" and reports "SUPERFLIP/EDMA".
    const char* program;
    const char* made_for;   // the program named in the end message
    bool titled_xplor;      // the xplor density file takes the title's name
    bool protein_message;   // the end message names the protein options
};

// Writes the file of the table; the name written, or empty when it was refused or failed.
std::string write_spf_file(const SpfFile& f) {
    using CREATE_CFL_MODULE::SpfRow;
    // Asked before anything is built, so a refusal leaves no file and returns the empty name.
    if (!CREATE_CFL_MODULE::solve_inputs_allowed(f.program)) return {};
    const std::string stem = CREATE_CFL_MODULE::solve_file_stem();
    const bool titled = !stem.empty();
    const std::string name = titled ? stem + f.suffix : std::string(f.fallback);
    std::string density;
    // The Jana setting takes precedence over titled_xplor. With the stem "abc" the density is
    // "abc.M81" for Jana; otherwise it is "abc_spf.xplor" when titled_xplor is set and
    // "superflip.xplor" when it is not.
    if (SOLVE_SPF_JANA) density = titled ? stem + ".M81" : "superflip.M81";
    else density = titled && f.titled_xplor ? stem + "_spf.xplor" : "superflip.xplor";

    std::vector<std::string> lines;
    auto add_block = [&lines](const std::vector<std::string>& block) { lines.insert(lines.end(), block.begin(), block.end()); };
    for (const auto& row : f.rows) {
        // Rows are filtered before their kind is looked at, so a condition can drop a whole
        // symmetry or centring block as well as a single line.
        if (!wanted(row.when, titled)) continue;
        const std::string text = row.text;
        switch (row.kind) {
            case SpfRow::Text: lines.push_back(text); break;
            case SpfRow::Title: lines.push_back(base::trim(text + CREATE_CFL_MODULE::solve_title_without_blanks())); break;
            case SpfRow::Density: lines.push_back(text + density); break;
            case SpfRow::Cell: lines.push_back(CREATE_CFL_MODULE::spf_cell_line()); break;
            case SpfRow::Wave: lines.push_back(CREATE_CFL_MODULE::spf_wave_line()); break;
            case SpfRow::SpaceGroup: lines.push_back(text + base::trim(SPG.HM_SYMBOL)); break;
            case SpfRow::Symmetry: add_block(CREATE_CFL_MODULE::spf_symmetry_block(SPG)); break;
            case SpfRow::CentringZero: add_block(CREATE_CFL_MODULE::spf_centring_block(SPG, true)); break;
            case SpfRow::CentringAll: add_block(CREATE_CFL_MODULE::spf_centring_block(SPG, false)); break;
            case SpfRow::Composition: lines.push_back(CREATE_CFL_MODULE::spf_composition_line()); break;
            case SpfRow::Export: lines.push_back(text + stem + "_edma.ins"); break;
            case SpfRow::Fbegin: lines.push_back(base::trim(text + HKL_FILE_SHELX)); break;
        }
    }
    // The creation message comes after this test, so it is not shown for a file that could not be
    // written.
    if (!CREATE_CFL_MODULE::write_solution_file(name, lines)) return {};
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >> " + name + " input file for " + f.made_for + " has been created" +
                          (SOLVE_SPF_PROT && f.protein_message ? " (protein options)." : "."));
    IO_MODULE::WRITE_INFO("");
    return name;
}

}  // namespace

namespace CREATE_CFL_MODULE {

std::string spf_cell_line() {
    std::string line = "cell ";
    // Each value takes 10 columns with four decimals: 10.5 becomes "   10.5000".
    for (const float p : UNIT_CELL.PARAM) line += base::fmt_F(p, 10, 4);
    return line;
}

std::string spf_wave_line() { return "lambda " + base::fmt_F(WAVELENGTH, 10, 5); }

std::vector<std::string> spf_symmetry_block(const SpaceGroup_Tools::SpaceGroup_Record& spg) {
    std::vector<std::string> block = {"symmetry"};
    // A CENTRE_CODE other than 1 doubles the count, so 4 reduced operators give 8 lines. The limit
    // to the size of SYMOPSYMB keeps the loop inside the stored symbols.
    const int n = std::min(spg.CENTRE_CODE == 1 ? spg.NUM_REDUCED_OPS : 2 * spg.NUM_REDUCED_OPS,
                           static_cast<int>(spg.SYMOPSYMB.size()));
    for (int j = 0; j < n; ++j) {
        const std::string op = base::cut(base::trim(spg.SYMOPSYMB[static_cast<std::size_t>(j)]), 48);
        // "x,y,z" becomes three fields of 8 columns, each letter at the right end of its field,
        // and the 24 characters are then padded to 48.
        block.push_back(base::pad(right_aligned_items(commas_to_blanks(op, 4), 8), 48));
    }
    block.push_back("endsymmetry");
    return block;
}

std::vector<std::string> spf_centring_block(const SpaceGroup_Tools::SpaceGroup_Record& spg, bool zero_line) {
    std::vector<std::string> block = {"centers"};
    if (zero_line) block.push_back("   0.0   0.0   0.0");
    const int n = std::min(spg.NUM_CENTRING, static_cast<int>(spg.LATT_TRANS.size()));
    // Entry 0 is skipped when the literal zero line has been written, as it is taken to be that
    // same null translation; otherwise the loop starts with it.
    for (int j = zero_line ? 1 : 0; j < n; ++j) {
        // "(1/2,1/2,0)" without its parentheses.
        const std::string text = base::cut(Text_Tools::FRAC_TRANS_2DIG(spg.LATT_TRANS[static_cast<std::size_t>(j)]), 48);
        const int last = base::len_trim(text);
        // Positions count from 1: "(1/2,1/2,0)" has length 11, so characters 2 to 10 are kept. A
        // text shorter than two characters has no parentheses to remove and gives an empty item
        // list.
        const std::string inner = last >= 2 ? base::substr(text, 2, last - 1) : std::string();
        block.push_back(base::trim(right_aligned_items(commas_to_blanks(inner, 2), 6)));
    }
    block.push_back("endcenters");
    return block;
}

std::string spf_composition_line() {
    // "?" is the formula text before any formula is known.
    const std::string formula = base::strip(MOLECULE.FORMULA);
    // The leading "#" makes this line a comment for the program, so the sample formula in it is
    // not taken as the cell content.
    if (formula.empty() || formula == "?") return "#composition C62 H46 N14 (cell content !)";
    return "composition " + base::trim(MOLECULE.FORMULA);
}

}  // namespace CREATE_CFL_MODULE

void CREATE_SUPERFLIP_FILE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_SUPERFLIP_file");
    // The returned name is not needed here, since write_spf_file reports the created file itself.
    write_spf_file({CREATE_CFL_MODULE::SUPERFLIP_ROWS, "_SUPERFLIP.in", "mirvante_SUPERFLIP.in", "SUPERFLIP", "SUPERFLIP", false, true});
}

void CREATE_EDMA_FILE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_EDMA_file");
    // With titled_xplor false, as in CREATE_SUPERFLIP_FILE, both functions work out the same
    // density name under the same settings and title. The two flags have to change together.
    write_spf_file({CREATE_CFL_MODULE::EDMA_ROWS, "_EDMA.in", "mirvante_EDMA.in", "EDMA", "EDMA", false, false});
}

void CREATE_SUPERFLIP_EDMA_FILE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_SUPERFLIP_EDMA_file");
    // An empty name means the file was refused or not written, and the reminder about it is then
    // left out.
    if (write_spf_file({CREATE_CFL_MODULE::SUPERFLIP_EDMA_ROWS, "_SPF.in", "mirvante_SPF.in", "SUPERFLIP", "SUPERFLIP/EDMA", true, true})
            .empty())
        return;
    const auto& reminder = CREATE_CFL_MODULE::SPF_REMINDER;
    for (std::size_t i = 0; i < reminder.size(); ++i) {
        MESSAGE_TEXT = std::string(5, ' ') + reminder[i];
        // The first reminder line is completed with the current space group symbol; the others are
        // shown as stored.
        if (i == 0) MESSAGE_TEXT += base::trim(SPG.HM_SYMBOL) + " space group.";
        IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
    }
    IO_MODULE::WRITE_INFO("");
}
