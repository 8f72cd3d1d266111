// The LaTeX guide's last four section files: the example settings file with its block layout,
// the user's matrices and shortcuts, the example command files, the how-to and download
// links with the closing footnote, a section file that cannot be opened, and the link hosts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../app_fixture.h"
#include "base/Text.h"
#include "src/create_LTX.h"
#include "src/create_LTX/frame.h"
#include "src/create_LTX/sections.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "tests/support/size_cap.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace {

using MATRIX_LIST_MODULE::NB_USER_MAT;
using MATRIX_LIST_MODULE::TRANSF_MAT;
using MATRIX_LIST_MODULE::USER_MAT_TEXT;
using USER_MODULE::NB_SHORTCUTS;
using USER_MODULE::SHORTCUT_DETAILS;
using USER_MODULE::SHORTCUT_KW;

// The records of a written file; a file that does not end its last record is flagged by a
// last element "<no line end>".
std::vector<std::string> records(const std::string& file) {
    // Splits at each "\n" and keeps empty records, so an index into the result is the zero-based
    // line number in the file. An empty file gives no records and no flag.
    const std::string text = test_support::read_file(file);
    std::vector<std::string> out;
    std::size_t at = 0;
    // The loop's own condition sets end before the body reads it. When no further line end is
    // found, at stays on the first character after the last one, and the check below compares it
    // with the text's size.
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(text.substr(at, end - at));
    if (at != text.size()) out.push_back("<no line end>");
    return out;
}

// Counts lines, not occurrences: a line that holds the text twice adds one, because the comparison
// yields 0 or 1.
int count_holding(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

const std::string kServer(LTX_GUIDE::DISTRIBUTION_SERVER);

// The section writers read global tables and counts, and tests in one process share these. SetUp
// therefore puts the state that changes the output back to a known start, and each test then sets
// only what it needs.
class LtxSectionsTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        DEF_TRANSFORMATION_MATRIX();
        NB_USER_MAT = 0;
        NB_SHORTCUTS = 0;
        // The first test leaves this flag true at its end. It is cleared here and not in TearDown,
        // so a test outside this fixture could still meet the changed value.
        PATTERN_PROFILE_MODULE::PDP_SIMU.normalize = false;
        // A recorded failure makes later writers write nothing, so one left by an earlier test
        // would leave this test without its files.
        LTX_GUIDE::reset_failure();
    }
    void TearDown() override {
        NB_USER_MAT = 0;
        NB_SHORTCUTS = 0;
        AppTest::TearDown();
    }
    // Writes the chapter anew from the current globals and reads it back, so a test can change a
    // count or a matrix and call this again. The file name is relative to the current folder.
    static std::vector<std::string> settings_chapter() {
        MRV_MANUAL_INI();
        return records("MRV_manual_ini.tex");
    }
    // Fills one table slot, counted from 1, and leaves NB_SHORTCUTS alone. The caller sets the
    // count, which lets a test ask for more or fewer shortcuts than it has filled. The command
    // line is padded to 64 characters, the word is stored as given.
    static void set_shortcut(int i, const std::string& word, const std::string& line) {
        SHORTCUT_KW(i) = word;
        SHORTCUT_DETAILS(i) = base::pad(line, 64);
    }
};

TEST_F(LtxSectionsTest, SettingsChapterWithoutUserBlocks) {
    const std::vector<std::string> lines = settings_chapter();
    // 222 lines is the base length with no user blocks, and the counts in the later tests build on
    // it. M matrices add M + 4 lines and N shortcuts add N + 4, while a count of zero adds none.
    ASSERT_EQ(lines.size(), 222u);
    EXPECT_EQ(lines[0], "\\SousTitre{\\file{mirvante.ini} setting file}");
    EXPECT_EQ(lines[2], "\\noindent A setting file can be used by \\mrv, containing ");
    EXPECT_EQ(lines[5], "diffractometer, author, structure solution and refinement programs  ... ");
    EXPECT_EQ(lines[9], "\\noindent Example of setting file:\\\\");
    EXPECT_TRUE(test_support::in_order(
        test_support::read_file("MRV_manual_ini.tex"),
        {"\\noindent \\keyword{[WEB ADDRESS]}", "mirvante   = " + base::trim(MIRVANTE_MODULE::MIRVANTE.web),
         "update_parameters    = 1         ! update parameters after transformation",
         std::string(34, ' ') + "! (cell parameters, atomic coordinates) ", "\\noindent \\keyword{[ARCHIVE\\_AND\\_REPORT]}",
         "S_profile_U           = 0.000271   ! U value of the Cagliotti formula :  FWHM2 = U*TAN**2(theta) + V*TAN(theta) + W",
         "S_profile_TCH_U       = 0.000271  ! Profile parameters for Voigt (TCH) function",
         "N_profile_TCH_U        =  0.0097    ! Profile parameters for Voigt (TCH) function",
         "pdp_norma              = 0.         ! Normalization of powder diffraction pattern"}));
    // The pattern block's end, its empty line and the one that stands for the absent user
    // blocks end the file.
    EXPECT_EQ(lines[219], "\\end{verbatim}");
    EXPECT_EQ(lines[220], "");
    EXPECT_EQ(lines[221], "");
    EXPECT_EQ(count_holding(lines, "[USER TRANSFORMATION MATRICES]") + count_holding(lines, "[USER SHORTCUTS]"), 0);
    EXPECT_EQ(console(), "");

    // Normalising changes the value on the last line of the pattern block and not the number of
    // lines. "0." and "10000." are both filled up to 11 characters, so the "!" keeps its column.
    PATTERN_PROFILE_MODULE::PDP_SIMU.normalize = true;
    const std::vector<std::string> normalised = settings_chapter();
    ASSERT_EQ(normalised.size(), 222u);
    EXPECT_EQ(normalised[218], "pdp_norma              = 10000.     ! Normalization of powder diffraction pattern");
}

// Each example block: its heading, the column of "=" (key field K) and of the comment (value
// field V after "= "), the key lines it holds and the indents of its continuation lines.
struct BlockLayout {
    // Written as it stands in the LaTeX source, so an underscore in it appears as "\_".
    const char* heading;
    // The zero-based column of "=". In [WEB ADDRESS], "mirvante" has 8 characters and 3 blanks
    // follow, which gives 11.
    int key_width;
    int value_width;  // 0: no comments, the value follows "= "
    // Continuation lines are not included in this number.
    int keys;
    // A block with an empty list may hold no line that begins with a blank, since no indent would
    // match.
    std::vector<int> indents;
};

// The fixture already derives from the GoogleTest base class through AppTest. Only the parameter
// interface is added here, because TestWithParam would bring in a second copy of that base.
class SettingsBlockLayout : public LtxSectionsTest, public ::testing::WithParamInterface<BlockLayout> {};

TEST_P(SettingsBlockLayout, KeysValuesAndContinuationsInTheirColumns) {
    const BlockLayout& b = GetParam();
    const std::vector<std::string> lines = settings_chapter();
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != std::string("\\noindent \\keyword{") + b.heading + "}") ++at;
    // A heading that is not found leaves at equal to the number of lines. The test must stop here,
    // before the next statement steps forward and reads lines[at].
    ASSERT_LT(at + 1, lines.size()) << b.heading;
    ASSERT_EQ(lines[++at], "\\begin{verbatim}");
    const bool pattern = std::string(b.heading).starts_with("[PATTERN");
    int keys = 0;
    for (++at; at < lines.size() && lines[at] != "\\end{verbatim}"; ++at) {
        const std::string& line = lines[at];
        SCOPED_TRACE(line);
        if (line.starts_with(" ")) {
            // A line of blanks alone gives npos, which becomes -1 after the cast and matches no
            // listed indent, so it fails too.
            const std::size_t indent = line.find_first_not_of(' ');
            EXPECT_NE(std::find(b.indents.begin(), b.indents.end(), static_cast<int>(indent)), b.indents.end());
            continue;
        }
        ++keys;
        // The synchrotron keys stand one column further left, and S_profile_TCH_U's comment
        // one more.
        const std::string key = line.substr(0, line.find(' '));
        // For S_profile_TCH_U the field widths become 22 and 10, so its "!" is expected in column
        // 22 + 2 + 10 = 34. For S_profile_U they are 22 and 11, giving 35, and for the other
        // pattern keys 23 and 11, giving 36.
        const int k = pattern && key.starts_with("S_") ? b.key_width - 1 : b.key_width;
        const int v = key == "S_profile_TCH_U" ? b.value_width - 1 : b.value_width;
        // Must stop the test when the line is too short, because the substr calls below rely on
        // it. An empty line inside a block also ends here, as it counts as a key line with an
        // empty key.
        ASSERT_GE(line.size(), static_cast<std::size_t>(k + 2));
        EXPECT_EQ(line.substr(0, k), base::pad(key, k));
        EXPECT_EQ(line.substr(k, 2), "= ");
        if (v == 0) continue;
        ASSERT_GE(line.size(), static_cast<std::size_t>(k + 2 + v));
        // A key line may have no comment, but its value field must still be filled with blanks to
        // the full width. The size is compared first, so the index is not read when the line ends
        // exactly there.
        EXPECT_TRUE(line.size() == static_cast<std::size_t>(k + 2 + v) || line[k + 2 + v] == '!');
        // Catches a "!" one column early, which the check above would accept on a line that ends
        // with it.
        EXPECT_NE(line[k + 2 + v - 1], '!');
    }
    EXPECT_EQ(keys, b.keys);
    // Also fails when the block is never closed, since at then equals the number of lines.
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(lines[at + 1], "");
}

// Where a block has continuation lines, their first indent is key width + 2 + value width, so they
// begin under the comment, or under the value if there are no comments. [PATTERN SIMULATION] gives
// 23 + 2 + 11 = 36 and [PROGRAMS] gives 32 + 2 + 0 = 34. [OPTIONS] also allows one column more
// than its 33.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SettingsBlockLayout,
    ::testing::Values(BlockLayout{"[EXTERNAL APPLICATIONS]", 8, 0, 2, {}}, BlockLayout{"[WEB ADDRESS]", 11, 0, 4, {}},
                      BlockLayout{"[DEVICE]", 19, 0, 8, {}}, BlockLayout{"[USER]", 16, 0, 9, {18}},
                      BlockLayout{"[ARRAYS DIMENSIONS]", 16, 8, 2, {}}, BlockLayout{"[CREATE INS]", 14, 11, 3, {}},
                      BlockLayout{"[PARAMETERS]", 12, 11, 3, {}}, BlockLayout{"[COMMAND LINE ARGUMENTS]", 17, 7, 11, {}},
                      BlockLayout{"[PROGRAMS]", 32, 0, 9, {34}}, BlockLayout{"[OPTIONS]", 21, 10, 15, {33, 34}},
                      BlockLayout{"[ARCHIVE\\_AND\\_REPORT]", 26, 9, 18, {37}},
                      BlockLayout{"[PATTERN SIMULATION (Pseudo-Voigt profile)]", 23, 11, 65, {36}}));

// MAT_1 is taken from slot 40 of the matrix table. The three printed groups collect the first,
// second and third elements of the inner braces: the first elements 0, 0, 1 make the first group.
TEST_F(LtxSectionsTest, UserMatrixColumnsAndElementFields) {
    NB_USER_MAT = 1;
    TRANSF_MAT(40) = MATH_MODULE::Mat3{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
    USER_MAT_TEXT(1) = base::pad("b c a", 256);
    std::vector<std::string> lines = settings_chapter();
    // The block's six lines begin at index 221 and take the place of the single empty line there:
    // 222 - 1 + 6 = 227.
    ASSERT_EQ(lines.size(), 227u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 221, lines.end()),
              (std::vector<std::string>{"\\noindent \\keyword{[USER TRANSFORMATION MATRICES]}", "\\begin{verbatim}",
                                        "MAT_1                 =     0.  0.  1.    1.  0.  0.    0.  1.  0.   !  b c a", "",
                                        "\\end{verbatim}", ""}));

    // Whole numbers in four characters, asterisks when that is too narrow; a blank text leaves
    // the line ending after the "!".
    TRANSF_MAT(40) = MATH_MODULE::Mat3{{{0.33f, 0, 0}, {-99.5f, 0, 0}, {999.5f, 0, 0}}};
    USER_MAT_TEXT(1) = std::string(256, ' ');
    lines = settings_chapter();
    ASSERT_EQ(lines.size(), 227u);
    // 0.33 rounds to "0." and fits. -99.5 rounds to "-100." and 999.5 to "1000.", five characters
    // each in a field of four, so both become "****" and stand together as eight asterisks.
    EXPECT_EQ(lines[223], "MAT_1                 =     0.********    0.  0.  0.    0.  0.  0.   !  ");
}

TEST_F(LtxSectionsTest, ShortcutLinesCutAndAlignTheWord) {
    NB_SHORTCUTS = 10;
    set_shortcut(1, "WC", "WRITE_CELL");
    set_shortcut(2, "ABCDEFGHIJKLMNOPQRSTUVWXY", "CELL 5 5 5");
    for (int i = 3; i <= 10; ++i) set_shortcut(i, std::to_string(i) + "S", "");
    const std::vector<std::string> lines = settings_chapter();
    // Ten shortcuts add a heading, the opening line, ten entries, an empty line and the closing
    // line: 222 + 14 = 236. No empty line follows this block.
    ASSERT_EQ(lines.size(), 236u);
    // Without user matrices, two empty lines stand between the pattern block and the
    // shortcuts.
    EXPECT_EQ(lines[219], "\\end{verbatim}");
    EXPECT_EQ(lines[220], "");
    EXPECT_EQ(lines[221], "");
    EXPECT_EQ(lines[222], "\\noindent \\keyword{[USER SHORTCUTS]}          ! only in expert mode");
    EXPECT_EQ(lines[223], "\\begin{verbatim}");
    EXPECT_EQ(lines[224], "WC                   = WRITE_CELL");
    // The word has 25 letters and is cut to the 20 of its field, ending at T, so " = " keeps its
    // column.
    EXPECT_EQ(lines[225], "ABCDEFGHIJKLMNOPQRST = CELL 5 5 5");
    EXPECT_EQ(lines[226], "3S                   = ");
    EXPECT_EQ(lines[234], "");
    EXPECT_EQ(lines[235], "\\end{verbatim}");
}

TEST_F(LtxSectionsTest, CountsBeyondTheTablesAreClamped) {
    // Fills all ten shortcut slots, so a count of 15 can only give more lines if the writer goes
    // past the table.
    for (int i = 1; i <= 10; ++i) set_shortcut(i, std::to_string(i) + "K", "LINE");
    const struct {
        int matrices, shortcuts;
        std::size_t lines;
    } cases[] = {{9, 10, 249}, {12, 15, 249}, {-3, -1, 222}, {1000, 0, 235}};
    // The counts are limited to 0..9 matrices and 0..10 shortcuts. Full tables give 222 + 13 + 14
    // = 249 lines, negative counts give the base 222, and 1000 matrices without shortcuts give 222
    // + 13 = 235.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.matrices) + " matrices, " + std::to_string(c.shortcuts) + " shortcuts");
        NB_USER_MAT = c.matrices;
        NB_SHORTCUTS = c.shortcuts;
        const std::vector<std::string> lines = settings_chapter();
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(count_holding(lines, "MAT_"), std::clamp(c.matrices, 0, 9));
        if (c.matrices >= 9) {
            EXPECT_EQ(count_holding(lines, "MAT_9"), 1);
        }
    }
}

// Texts from the user's settings go inside verbatim blocks: one holding the block's closing
// line must not end the block early.
TEST_F(LtxSectionsTest, SettingsTextsCannotCloseTheirVerbatimBlock) {
    NB_USER_MAT = 1;
    USER_MAT_TEXT(1) = base::pad("odd \\end{verbatim} % & _ #", 256);
    NB_SHORTCUTS = 1;
    set_shortcut(1, "X\\end{verbatim}", "x \\end{verbatim} y");
    const std::vector<std::string> lines = settings_chapter();
    ASSERT_EQ(lines.size(), 232u);
    // LaTeX ends the block only at the exact closing text, so one blank after "\end" is enough to
    // disarm it. The other special characters stay as they are, because verbatim prints them
    // literally.
    EXPECT_TRUE(lines[223].ends_with("   !  odd \\end {verbatim} % & _ #"));
    // The word is filled to its 20 characters before the blank is put in, so the "=" of this line
    // stands one column further right than on other shortcut lines.
    EXPECT_EQ(lines[229], "X\\end {verbatim}      = x \\end {verbatim} y");
    for (const std::string& line : lines) {
        if (line != "\\end{verbatim}") {
            EXPECT_EQ(line.find("\\end{verbatim}"), std::string::npos) << line;
        }
    }
}

TEST_F(LtxSectionsTest, CflExamplesSection) {
    MRV_MANUAL_CFL_EXAMPLES();
    const std::vector<std::string> lines = records("MRV_manual_CFL_examples.tex");
    ASSERT_EQ(lines.size(), 89u);
    EXPECT_EQ(lines[0], "\\SousTitre{Examples of \\texttt{.CFL} input files}");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "\\begin{itemize}");
    EXPECT_EQ(lines[3], "\\item Calculation of internal R factor from hkl data included in a import.cif file  \\href{" + kServer +
                            "/zarud/mirvante/rint.cfl} {[.cfl]}");
    EXPECT_EQ(lines[4], "\\begin{verbatim}");
    EXPECT_EQ(lines[5], "  FILE import.cif");
    EXPECT_EQ(lines[9], "\\item Pnma space group information \\href{" + kServer + "/zarud/mirvante/mirvante_pnma.cfl} {[.cfl]}");
    EXPECT_EQ(lines[88], "\\end{itemize}");
    // Equal counts here and on the next check tie one command file link to each of the ten
    // examples.
    EXPECT_EQ(count_holding(lines, "\\item "), 10);
    EXPECT_EQ(count_holding(lines, "} {[.cfl]}"), 10);
    EXPECT_TRUE(test_support::in_order(test_support::read_file("MRV_manual_CFL_examples.tex"),
                                       {"  GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT   SIZE=100",
                                        "  CELL 4.913   4.913   5.404  90.00  90.00 120.00",
                                        "  ATOM Y2 Y+3   0.467 0.    1/4", "  CHEM C4 H9 N1 O6 ", "  SIZE 0.1 0.2 0.3   ", "  MU",
                                        "\\end{verbatim}", "\\end{itemize}"}));
}

TEST_F(LtxSectionsTest, HowToSection) {
    MRV_MANUAL_HOWTOS();
    const std::vector<std::string> lines = records("MRV_manual_howtos.tex");
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "\\SousTitre{How to's}");
    EXPECT_EQ(lines[3], "\\item \\href{" + kServer + "/zarud/mirvante/howto/MIRVANTE_whatis.pdf}{What is MIRVANTE?}");
    EXPECT_EQ(lines[10], "\\item \\href{" + kServer +
                             "/zarud/mirvante/howto/MIRVANTE_howto_calculate_pdp.pdf}{Calculate of a powder diffraction pattern "
                             "from a CIF/INS file?}");
    EXPECT_EQ(lines[15], "\\end{itemize}");
    // The twelve entries fill indices 3 to 14, between the opening of the list and its end at
    // index 15.
    EXPECT_EQ(count_holding(lines, "\\item \\href{" + kServer + "/zarud/mirvante/howto/MIRVANTE_"), 12);
    // The two arguments of \href follow each other directly here, while the command file examples
    // have a blank between them.
    EXPECT_EQ(count_holding(lines, "} {"), 0);
}

TEST_F(LtxSectionsTest, DownloadsSectionEndsWithTheFootnote) {
    // The address is stored padded to 256 characters. The expected footnote shows it without that
    // padding, both in the mailto link and as the link text.
    MIRVANTE_MODULE::MIRVANTE.email = base::pad("someone@example.org", 256);
    MRV_MANUAL_DOWNLOADS();
    const std::vector<std::string> lines = records("MRV_manual_downloads.tex");
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "\\SousTitre{\\mrv~ download and links}");
    EXPECT_EQ(lines[3], "\\item \\href{" + kServer + "/zarud/mirvante/mirvante_setup.exe}{Automatic install of \\mrv~ (for Windows)}");
    EXPECT_EQ(lines[9], "\\item \\href{" + std::string(LTX_GUIDE::CODE_FORGE) + "/projects/zanflib}{ZANFLIB repository}");
    EXPECT_TRUE(lines[10].starts_with(
        "\\item \\href{" + std::string(LTX_GUIDE::NEWSLETTER_SITE) +
        "/resources/commissions/crystallographic-computing/newsletters/1/zanflib} {ZANF: "));
    EXPECT_EQ(count_holding(lines, "} {"), 1);
    EXPECT_EQ(lines[11], "\\end{itemize}");
    EXPECT_EQ(lines[12], "");
    // Two groups open at the start of this record, the footnote and its grey text. Records 14 and
    // 16 each close one brace more than they open, which balances them, so moving or dropping one
    // of these lines would leave the footnote open.
    EXPECT_TRUE(lines[13].starts_with("\\footnote{\\noindent \\textcolor{gris50}{This user's guide has been created by \\href{" +
                                      base::trim(MIRVANTE_MODULE::MIRVANTE.web) + "}"));
    EXPECT_TRUE(lines[13].ends_with(" (26.06)."));
    EXPECT_EQ(lines[14], "Please report any bugs and problems to: \\\\ \\href{mailto:someone@example.org?subject=MIRVANTE "
                         "manual}{someone@example.org}.\\\\}");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], "\\noindent \\textcolor{vert_trees}{Save trees and paper! Please do not print this document.}}");
    // The document must not be ended by this section.
    EXPECT_EQ(count_holding(lines, "\\end{document}"), 0);
}

TEST_F(LtxSectionsTest, SecondBuildGivesTheSameFiles) {
    NB_USER_MAT = 2;
    NB_SHORTCUTS = 1;
    set_shortcut(1, "WC", "WRITE_CELL");
    const std::vector<std::function<void()>> writers = {MRV_MANUAL_INI, MRV_MANUAL_CFL_EXAMPLES, MRV_MANUAL_HOWTOS,
                                                        MRV_MANUAL_DOWNLOADS};
    const std::vector<std::string> files = {"MRV_manual_ini.tex", "MRV_manual_CFL_examples.tex", "MRV_manual_howtos.tex",
                                            "MRV_manual_downloads.tex"};
    // All four files are written before any is read, and then all are written again. A writer that
    // appended to its file, or was affected by what another one left in the globals, would give a
    // different second text.
    for (const auto& write : writers) write();
    std::vector<std::string> first;
    for (const std::string& f : files) first.push_back(test_support::read_file(f));
    for (const auto& write : writers) write();
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(test_support::read_file(files[i]), first[i]) << files[i];
    EXPECT_EQ(console(), "");
}

// The section writers that write one file each, with their files.
struct SectionWriter {
    void (*write)();
    const char* file;
};
const SectionWriter kSectionWriters[] = {{MRV_MANUAL_INI, "MRV_manual_ini.tex"},
                                         {MRV_MANUAL_CFL_EXAMPLES, "MRV_manual_CFL_examples.tex"},
                                         {MRV_MANUAL_HOWTOS, "MRV_manual_howtos.tex"},
                                         {MRV_MANUAL_DOWNLOADS, "MRV_manual_downloads.tex"}};

// A section file that cannot be opened (here a folder stands in its place) is noted as the
// build's failed file and nothing is written; once a file has failed, later writers write
// nothing either.
TEST_F(LtxSectionsTest, SectionThatCannotBeOpenedWritesNothing) {
    for (const SectionWriter& w : kSectionWriters) {
        SCOPED_TRACE(w.file);
        // The previous round ends with its failure still recorded, which would stop this writer
        // before it tried its own file.
        LTX_GUIDE::reset_failure();
        std::filesystem::create_directory(w.file);
        w.write();
        EXPECT_EQ(LTX_GUIDE::failed_file(), w.file);
        EXPECT_TRUE(std::filesystem::is_directory(w.file));
        // With the folder gone the name is free again, so only the remembered failure can keep the
        // second call from creating the file.
        std::filesystem::remove(w.file);

        // The failure of an earlier file stops this one too.
        w.write();
        EXPECT_FALSE(std::filesystem::exists(w.file));
        EXPECT_EQ(LTX_GUIDE::failed_file(), w.file);
    }
    EXPECT_EQ(console(), "");
}

// The link hosts and the program's own addresses stand unescaped in \href arguments and as
// link text, so they must hold no character that LaTeX treats specially.
TEST(LtxLinkHosts, HoldOnlyCharactersSafeInLinks) {
    // Accepts ASCII letters and digits, "./:-" and the extra characters given. Characters such as
    // "_", "%", "#" and "~" are refused, and so is an empty text, which would otherwise pass
    // without being checked.
    const auto safe = [](std::string_view text, std::string_view extra) {
        for (const char c : text) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            std::string_view("./:-").find(c) != std::string_view::npos ||
                            extra.find(c) != std::string_view::npos;
            if (!ok) return false;
        }
        return !text.empty();
    };
    // A newly made record holds the program's default addresses, whatever another test has stored
    // in the shared MIRVANTE record.
    const MIRVANTE_MODULE::MIRVANTE_RECORD identity;
    EXPECT_TRUE(safe(LTX_GUIDE::DISTRIBUTION_SERVER, ""));
    EXPECT_TRUE(safe(LTX_GUIDE::CODE_FORGE, ""));
    EXPECT_TRUE(safe(LTX_GUIDE::NEWSLETTER_SITE, ""));
    EXPECT_TRUE(safe(base::trim(identity.web), ""));
    EXPECT_TRUE(safe(base::trim(identity.email), "@"));
}

}  // namespace

// A section whose writing fails part-way (files may not grow beyond 64 bytes, as a full disk
// would stop them) is noted as the failed file and the earlier file stays as it was, with no
// temporary left beside it.
TEST_F(LtxSectionsTest, SectionCutByAFailedWriteKeepsTheEarlierFile) {
    const std::string earlier = "an earlier section\n";
    for (const SectionWriter& w : kSectionWriters) {
        SCOPED_TRACE(w.file);
        LTX_GUIDE::reset_failure();
        // The earlier file is written before the limit is set. It has 19 bytes, so it would fit
        // under the limit anyway, while each section is longer than 64 bytes and must break off.
        test_support::write_file(w.file, earlier);
        test_support::FileSizeCap cap(64);
        ASSERT_TRUE(cap.set());
        w.write();
        // Lifted before the checks, so that whatever the test itself writes from here on is not
        // cut as well.
        cap.lift();
        EXPECT_EQ(LTX_GUIDE::failed_file(), w.file);
        EXPECT_EQ(test_support::read_file(w.file), earlier);
        // The directory iterator leaves out "." and "..", so a name that begins with a dot can
        // only be a file left behind in the folder.
        for (const auto& entry : std::filesystem::directory_iterator("."))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}
