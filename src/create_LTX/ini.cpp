// The guide's settings-file chapter: an example settings file in which only the program's web
// address, the normalisation line and the user's own matrices and shortcuts show the running
// program's state.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/create_LTX.h"
#include "src/create_LTX/frame.h"
#include "src/create_LTX/sections.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"

namespace {

using namespace LTX_GUIDE;

constexpr std::string_view kFile = "MRV_manual_ini.tex";
constexpr std::string_view kTitle = "\\SousTitre{\\file{mirvante.ini} setting file}";
constexpr std::string_view kIntro[] = {
    "\\noindent A setting file can be used by \\mrv, containing ",
    "the definition of different parameters such as external applications that can be",
    "launched from \\mrv~(browser, editor ...) or defaut values about",
    "diffractometer, author, structure solution and refinement programs  ... ",
    "This setting file, called \\file{mirvante.ini} has to be located",
    "in the \\mrv~folder defined through the \\file{MIRVANTE} environment variable.\\\\",
};
constexpr std::string_view kExampleLead = "\\noindent Example of setting file:\\\\";
constexpr std::string_view kUserMatricesHeading = "\\noindent \\keyword{[USER TRANSFORMATION MATRICES]}";
constexpr std::string_view kShortcutsHeading = "\\noindent \\keyword{[USER SHORTCUTS]}          ! only in expert mode";
constexpr std::string_view kMatrixEquals = "                 = ";
constexpr std::string_view kMatrixComment = "   !  ";
constexpr std::string_view kShortcutEquals = " = ";
constexpr std::string_view kNormaOn = "10000.", kNormaOff = "0.";

constexpr std::string_view kBeginVerbatim = "\\begin{verbatim}";
constexpr std::string_view kEndVerbatim = "\\end{verbatim}";

// The slots and texts hold nine user matrices and ten shortcuts; a count beyond them (or
// below zero) from elsewhere must not read past the tables.
constexpr int kMaxUserMatrices = MATRIX_LIST_MODULE::N_USER_SLOTS;
// Upper bound for the shortcut count in MRV_MANUAL_INI, whose loop runs from 1 up to and including
// it.
constexpr int kMaxShortcuts = USER_MODULE::MAX_SHORTCUTS;

// Lays out key, "= ", value and comment in fixed columns. For nb_scans the block's widths are 16
// and 8, so the value starts after 18 characters and the comment after 26.
std::string settings_line(const SettingsBlock& block, const SettingsRow& row) {
    std::string value = row.value;
    // Read while the chapter is being written, because the table behind the row is built once and
    // would keep an old address.
    if (row.kind == SettingsRow::Value::program_url) value = base::trim(MIRVANTE_MODULE::MIRVANTE.web);
    if (row.kind == SettingsRow::Value::normalisation)
        value = std::string(PATTERN_PROFILE_MODULE::PDP_SIMU.normalize ? kNormaOn : kNormaOff);
    // Zero means "use the block's width": the S_ rows of the pattern block set 22 where the block
    // has 23. A row therefore cannot ask for a width of zero itself.
    const int key_width = row.key_width != 0 ? row.key_width : block.key_width;
    const int value_width = row.value_width != 0 ? row.value_width : block.value_width;
    std::string line = base::pad(row.key, key_width) + "= ";
    // With no value width there is no comment column: the line ends with the value and row.comment
    // is not shown.
    if (value_width == 0) return line + value;
    return line + base::pad(value, value_width) + row.comment;
}

// "MAT_i", the nine elements column after column (the first index varying fastest), each
// as a whole number in four characters, and the matrix's description.
std::string matrix_line(int i) {
    return "MAT_" + std::to_string(i) + std::string(kMatrixEquals) + MATRIX_LIST_MODULE::user_matrix_columns(i) +
           std::string(kMatrixComment) + base::trim(MATRIX_LIST_MODULE::USER_MAT_TEXT(i));
}

// The keyword is padded to 20 characters and " = " adds three, so the details of a keyword that
// fits start in column 24.
std::string shortcut_line(int i) {
    return base::pad(USER_MODULE::SHORTCUT_KW(i), 20) + std::string(kShortcutEquals) +
           base::trim(USER_MODULE::SHORTCUT_DETAILS(i));
}

}  // namespace

void MRV_MANUAL_INI() {
    // Nothing is written after a refusal; the failure is already noted, and write_guide_files
    // stops on it.
    if (!open_section(kFile)) return;
    section_line(kTitle);
    section_line("");
    for (std::string_view line : kIntro) section_line(line);
    section_line("");
    section_line(kExampleLead);
    section_line("");
    for (const SettingsBlock& block : settings_blocks()) {
        // The heading is LaTeX markup, so it has to stand before the verbatim block opens.
        section_line(block.heading);
        section_line(kBeginVerbatim);
        for (const SettingsRow& row : block.rows) {
            verbatim_line(settings_line(block, row));
            // Continuation texts become lines of their own, shifted by the row's indent to stand
            // under the value or the comment above.
            for (const std::string& more : row.more) verbatim_line(base::blanks(row.indent) + more);
        }
        section_line(kEndVerbatim);
        section_line("");
    }

    // A count of -1 becomes 0 and one of 12 becomes 9. At 0 the heading is left out with its
    // block, so no empty verbatim block appears.
    const int matrices = std::clamp(MATRIX_LIST_MODULE::NB_USER_MAT, 0, kMaxUserMatrices);
    if (matrices != 0) {
        section_line(kUserMatricesHeading);
        section_line(kBeginVerbatim);
        for (int i = 1; i <= matrices; ++i) verbatim_line(matrix_line(i));
        section_line("");
        section_line(kEndVerbatim);
    }
    section_line("");

    const int shortcuts = std::clamp(USER_MODULE::NB_SHORTCUTS, 0, kMaxShortcuts);
    if (shortcuts != 0) {
        section_line(kShortcutsHeading);
        section_line(kBeginVerbatim);
        for (int i = 1; i <= shortcuts; ++i) verbatim_line(shortcut_line(i));
        section_line("");
        section_line(kEndVerbatim);
    }
    // The result can be dropped here: a failed close notes the file's name, which
    // write_guide_files checks after each section.
    close_section(kFile);
}
