// The first command-line word: what each word records, the order in which the recorded
// actions run, the start-menu answers and the keyword list and archive-CIF check.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/first_argument.h"
#include "src/keys_cif_check.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "src/start_menu.h"
#include "src/text_mod.h"
#include "tests/base/console_capture.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::in_order;
using test_support::lines_of;

// The requests live in globals, so each case has to start from a known state. A test records its
// words with recognise() and then, where it needs them, runs the actions with actions(). The two
// phases meet only in those globals, which lets a test set a flag by hand before or between them.
class FirstArgumentTest : public test_support::InTempFolderTest {
protected:
    void SetUp() override { reset(); }
    // The start-up state again, for the next case of a table.
    void reset() {
        // Units are closed before the state is set again, because a file left open by one table
        // row would still count as open in the next. The archive.cif rows open mirvante.cif, and
        // the rows after them expect it not to be open.
        base::close_all_units();
        MIRVANTE_INIT();
        // words() fills only the first NB_ARG entries, so a short command line after a longer one
        // would keep the old words behind it unless all of them are emptied here.
        for (std::string& w : CMD_ARG) w.clear();
        CMD_LINE.clear();
        INPUT_ARG.clear();
        INPUT_FILENAME.clear();
        NB_ARG = 0;
        LEN_CMD_LINE = 0;
        // A true value left over from a help word would keep the next first word from being taken
        // as an input file name.
        ARG_KEYWORD = false;
        MANUAL_OUTPUT = false;
        KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = false;
    }
    void TearDown() override {
        base::close_all_units();
        // The console holds a pointer to input_, which dies with the fixture, so it is detached
        // here before the stream is gone.
        base::console::set_input(nullptr);
        MANUAL_OUTPUT = false;
    }
    // The command line as the start-up leaves it.
    void words(const std::vector<std::string>& w) {
        NB_ARG = static_cast<int>(w.size());
        CMD_LINE.clear();
        // CMD_ARG counts from 1 and the vector from 0. A blank goes before each word, the first
        // included, so {"help", "Cell"} gives " help Cell", ten characters long.
        for (int i = 1; i <= NB_ARG; ++i) {
            CMD_ARG(i) = w[static_cast<std::size_t>(i - 1)];
            CMD_LINE += " " + CMD_ARG(i);
        }
        LEN_CMD_LINE = base::len_trim(CMD_LINE);
    }
    void feed(const std::string& text) {
        input_.str(text);
        base::console::set_input(&input_);
    }
    // Does not call reset(), so that values set between reset() and this call, such as
    // create_PAT_PRF or a given P4P name, act as input to the recognition. Only the text printed
    // during recognition is returned.
    std::string recognise(const std::vector<std::string>& w) {
        words(w);
        test_support::ConsoleCapture capture;
        FIRST_ARGUMENT::recognise_first_argument();
        return capture.text();
    }
    // The action phase; true when it ended the run.
    bool actions(std::string& out) {
        // The text goes to out whether the run ended or went on, so a test can check both the
        // result and which action spoke.
        return test_support::ends_program([] { FIRST_ARGUMENT::run_recorded_actions(); }, out);
    }

    std::istringstream input_;
};

TEST_F(FirstArgumentTest, HelpWordsAndTheirKeywordNames) {
    for (const char* w : {"help", "h", "?", "m", "man", "MAN"}) {
        reset();
        recognise({w});
        EXPECT_TRUE(KEYWORD_HELP) << w;
        EXPECT_TRUE(MANUAL_OUTPUT) << w;
        EXPECT_TRUE(ARG_KEYWORD) << w;
        // With no word after it, help selects the whole list. KeywordListBySelection counts the
        // same 172 entries, so a change in the number of keywords touches both tests.
        EXPECT_EQ(NB_HELP_ARG, 172) << w;
    }
    reset();
    recognise({"help", "Cell", "wave"});
    EXPECT_EQ(NB_HELP_ARG, 2);
    // Words after the help word are stored upper-cased from index 1, and their number replaces the
    // full count: "Cell" and "wave" give 2, CELL and WAVE.
    EXPECT_EQ(base::trim(HELP_ARG(1)), "CELL");
    EXPECT_EQ(base::trim(HELP_ARG(2)), "WAVE");

    // HELP2 is no help word: an input file with ".cfl" appended.
    reset();
    const std::string out = recognise({"HELP2"});
    EXPECT_FALSE(KEYWORD_HELP);
    // INPUT_CFL tells which kind of name was tried, not that the file is there: it is true here
    // while INPUT_FILENAME stays empty.
    EXPECT_TRUE(INPUT_CFL);
    EXPECT_TRUE(INPUT_FILENAME.empty());
    EXPECT_TRUE(in_order(out, {"      >>> HELP2.cfl does not exist !"}));
}

TEST_F(FirstArgumentTest, GuideWordsAndTheBrowser) {
    // In these rows browse comes only together with html, and pdf comes with neither. HTMLX shows
    // that letters after HTML are accepted, whereas HELP2 above is refused as a help word.
    const struct {
        const char* word;
        bool html, browse, pdf;
    } cases[] = {{"html", true, false, false},      {"HTMLX", true, false, false},   {"html_browse", true, true, false},
                 {"htm_browse", true, true, false}, {"man_html", true, true, false}, {"help_html", true, true, false},
                 {"MAN_PDF", false, false, true},   {"pdf_help", false, false, true}};
    for (const auto& c : cases) {
        reset();
        recognise({c.word});
        EXPECT_EQ(KEYWORD_MAN_HTML, c.html) << c.word;
        EXPECT_EQ(BROWSE_HTML, c.browse) << c.word;
        EXPECT_EQ(KEYWORD_MAN_PDF, c.pdf) << c.word;
    }
}

TEST_F(FirstArgumentTest, MenuWordsChooseTheMenuAndLookForNoFile) {
    recognise({"MENU"});
    EXPECT_FALSE(SKIP_START_MENU);
    EXPECT_TRUE(base::is_blank(INPUT_ARG));
    EXPECT_FALSE(ARG_KEYWORD);
    reset();
    // Set by hand so that the true value expected below can only come from the word itself.
    SKIP_START_MENU = false;
    const std::string out = recognise({"skip_menu"});
    EXPECT_TRUE(SKIP_START_MENU);
    EXPECT_TRUE(base::is_blank(INPUT_ARG));
    // A name that is looked for and not found prints a "does not exist" line, as HELP2 does, so
    // empty output shows that no file was sought.
    EXPECT_EQ(out, "");
}

TEST_F(FirstArgumentTest, CollectionWords) {
    recognise({"P4P"});
    EXPECT_TRUE(P4P_INPUT);
    EXPECT_TRUE(FILENAME_IN.P4P.empty());
    reset();
    recognise({"Crystal.p4p"});
    EXPECT_TRUE(P4P_INPUT);
    // The extension is matched without regard to case, but the name is stored as typed.
    EXPECT_EQ(FILENAME_IN.P4P, "Crystal.p4p");
    // Without a ".", the first three characters count as the extension.
    reset();
    recognise({"P4Pdata"});
    EXPECT_TRUE(P4P_INPUT);
    // A name given by P4P= is kept.
    reset();
    FILENAME_IN.P4P = "given.P4P";
    recognise({"other.p4p"});
    EXPECT_EQ(FILENAME_IN.P4P, "given.P4P");
    reset();
    recognise({"frames.raw"});
    EXPECT_TRUE(RAW_INPUT);
    EXPECT_EQ(FILENAME_IN.RAW, "frames.raw");
}

TEST_F(FirstArgumentTest, ReportKindsTablesPicturesAndArchive) {
    recognise({"report_txt_table3", "my.CIF"});
    EXPECT_TRUE(KEYWORD_REPORT);
    EXPECT_TRUE(REPORT_KIND_TXT);
    EXPECT_FALSE(REPORT_KIND_HTML);
    // All seven flags are compared, so a table switched on by mistake fails as surely as a missing
    // one.
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(REPORT_TABLE(n), n == 3) << n;
    EXPECT_EQ(ARCHIVE_CIF, "my.CIF");

    reset();
    // Several tables may be joined in one word, with or without an underscore before the number:
    // TABLE_2 and TABLE5 set entries 2 and 5.
    recognise({"REPORT_TXT_TABLE_2_TABLE5"});
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(REPORT_TABLE(n), n == 2 || n == 5) << n;

    reset();
    recognise({"report", "x", "ortep=Mol.png", "SFRM=frame.jpg", "picture=Xtal.jpg"});
    EXPECT_TRUE(REPORT_KIND_HTML);
    EXPECT_TRUE(LONG_REPORT);
    EXPECT_TRUE(REPORT_SYMM_FOOTNOTE);
    // The second word "x" is not taken as the archive name, as "my.CIF" was above, so the default
    // stays. The words with "=" match their key in either case and keep the value as typed.
    EXPECT_EQ(ARCHIVE_CIF, "archive.cif");
    EXPECT_EQ(REPORT_ORTEP_FILE, "Mol.png");
    EXPECT_EQ(REPORT_FRAME_FILE, "frame.jpg");
    EXPECT_EQ(REPORT_PICTURE_FILE, "Xtal.jpg");

    // A word beginning with REPORT is a report request, never an input file.
    reset();
    recognise({"report.cif"});
    EXPECT_TRUE(KEYWORD_REPORT);
    EXPECT_EQ(ARCHIVE_CIF, "archive.cif");

    const struct {
        const char* word;
        bool summ, vss, latex;
    } kinds[] = {{"REPORT_SUMM", true, false, false},
                 {"REPORT_VSS", false, true, false},
                 {"CREATE_REPORT_LATEX", false, false, true},
                 {"REPORT_PDF", false, false, true}};
    for (const auto& k : kinds) {
        reset();
        recognise({k.word});
        // HTML is the kind of a plain REPORT only; naming another kind switches it off. REPORT_PDF
        // has no flag of its own here and is recorded as the LaTeX kind.
        EXPECT_FALSE(REPORT_KIND_HTML) << k.word;
        EXPECT_EQ(REPORT_KIND_SUMM, k.summ) << k.word;
        EXPECT_EQ(REPORT_KIND_VSS, k.vss) << k.word;
        EXPECT_EQ(REPORT_KIND_LATEX, k.latex) << k.word;
    }
}

TEST_F(FirstArgumentTest, ExtractionAndDepositionWords) {
    recognise({"EXTRACT"});
    EXPECT_TRUE(ARG_EXTRACT);
    EXPECT_FALSE(ARG_EXTRACT_OLEX);
    EXPECT_EQ(ARCHIVE_CIF, "archive.cif");
    reset();
    recognise({"extract_olex", "Run1.cif"});
    // The Olex form sets the general extraction flag as well as its own, so code that tests
    // ARG_EXTRACT alone sees both forms.
    EXPECT_TRUE(ARG_EXTRACT && ARG_EXTRACT_OLEX);
    EXPECT_EQ(ARCHIVE_CIF, "Run1.cif");
    reset();
    // The two names are told apart by position alone: the first becomes ARCHIVE_CIF, the second
    // HKL_CIF_FILE.
    recognise({"ADD_HKL", "arch.cif", "refine.cif"});
    EXPECT_TRUE(ARG_ADD_HKL);
    EXPECT_EQ(ARCHIVE_CIF, "arch.cif");
    EXPECT_EQ(HKL_CIF_FILE, "refine.cif");
    reset();
    recognise({"CGC"});
    EXPECT_TRUE(ARG_GLOBAL_CIF);
    // CGC and CREATE_CIF_BUFFER set different flags but share CIF_BUFFER_FILE. This is its
    // default; a second word replaces it, as below.
    EXPECT_EQ(CIF_BUFFER_FILE, "CIF_files.buf");
    reset();
    recognise({"create_cif_buffer", "Mine.buf"});
    EXPECT_TRUE(ARG_CIF_BUFFER);
    EXPECT_EQ(CIF_BUFFER_FILE, "Mine.buf");
}

TEST_F(FirstArgumentTest, CreateArchiveList) {
    recognise({"CREATE_ARCHIVE"});
    // ASSERT stops the test here if the count is wrong, before entries that were not filled are
    // read.
    ASSERT_EQ(NB_INPUT_CIF_FILE, 2);
    EXPECT_EQ(INPUT_CIF_FILE(1), "job.cif");
    EXPECT_EQ(INPUT_CIF_FILE(2), "import.cif");
    EXPECT_FALSE(ON_SCREEN);
    EXPECT_TRUE(ARCHIVE_ON_SCREEN);

    reset();
    recognise({"CREATE_ARCHIVE", "job"});
    ASSERT_EQ(NB_INPUT_CIF_FILE, 2);
    EXPECT_EQ(INPUT_CIF_FILE(1), "job.cif");
    EXPECT_EQ(INPUT_CIF_FILE(2), "import.cif");

    // Powder CIFs have no import CIF.
    reset();
    // Must follow reset(), which restores the start-up values, and precede recognise(), which
    // builds the list from this flag.
    CIF_SINGLE_CRYSTAL = false;
    recognise({"CREATE_ARCHIVE", "job.res"});
    ASSERT_EQ(NB_INPUT_CIF_FILE, 1);
    // The extension given is replaced, not added to: "job.res" becomes "job.cif".
    EXPECT_EQ(INPUT_CIF_FILE(1), "job.cif");

    reset();
    // Switched on first, so that the false expected below can only be the work of NO_HKL. That
    // word also takes the second place in the list of names.
    Include_HKL_file = true;
    recognise({"CREATE_ARCHIVE", "job", "NO_HKL", "RES"});
    ASSERT_EQ(NB_INPUT_CIF_FILE, 3);
    EXPECT_EQ(INPUT_CIF_FILE(2), "NO_HKL.cif");
    EXPECT_FALSE(Include_HKL_file);
    EXPECT_TRUE(Include_RES_file);

    // The list holds ten names: more are refused with a message, the list is not overrun.
    reset();
    std::vector<std::string> many = {"CREATE_ARCHIVE"};
    // Twelve names are offered: s1 to s10 fill the list, s11 and s12 are refused. With the list
    // full, import.cif is not in the tenth place either.
    for (int i = 1; i <= 12; ++i) many.push_back("s" + std::to_string(i));
    const std::string out = recognise(many);
    EXPECT_EQ(NB_INPUT_CIF_FILE, 10);
    EXPECT_EQ(INPUT_CIF_FILE(10), "s10.cif");
    EXPECT_NE(out.find("At most 10 CIF files can be given"), std::string::npos);
}

TEST_F(FirstArgumentTest, SolveToInsOptions) {
    recognise({"SOLVE_TO_INS", "ANIS_", "first"});
    EXPECT_TRUE(ARG_SOLVE_TO_INS && SOLVE_ANIS && SOLVE_FIRST);
    EXPECT_EQ(SOLVE_ANIS_TEXT, "ANIS");
    reset();
    recognise({"create_ins", "anisotropic"});
    EXPECT_TRUE(SOLVE_ANIS);
    EXPECT_FALSE(SOLVE_FIRST);
    // The text keeps the typed case and is cut to eight characters: the eleven of "anisotropic"
    // leave "anisotro".
    EXPECT_EQ(SOLVE_ANIS_TEXT, "anisotro");
}

TEST_F(FirstArgumentTest, ArchiveCifIsConfirmedFirst) {
    // The answer must be ready before recognise(), because the question is asked during
    // recognition and not in the action phase.
    feed("y\n");
    const std::string out = recognise({"ARCHIVE.CIF"});
    EXPECT_TRUE(ARG_ARCHIVE_CIF);
    EXPECT_EQ(ARCHIVE_CIF, "ARCHIVE.CIF");
    EXPECT_TRUE(in_order(out, {"     >>  Do you really want to modify and complete the current archive.CIF file ?"}));
    // A refusal, an empty line and the end of the input all count as no; the run is stopped by a
    // ProgramStop thrown out of the recognition itself.
    for (const char* answer : {"n\n", "\n", ""}) {
        reset();
        feed(answer);
        words({"archive.cif"});
        test_support::ConsoleCapture capture;
        EXPECT_THROW(FIRST_ARGUMENT::recognise_first_argument(), base::ProgramStop) << answer;
    }
    // With a pattern asked for, the word is a structure file.
    reset();
    create_PAT_PRF = true;
    test_support::write_file("ARCHIVE.CIF", "data_x\n");
    // The input still holds the empty text of the last refusal, so if the question were asked here
    // the run would stop and the test would fail.
    recognise({"ARCHIVE.CIF"});
    EXPECT_FALSE(ARG_ARCHIVE_CIF);
    EXPECT_EQ(INPUT_FILENAME, "ARCHIVE.CIF");
}

TEST_F(FirstArgumentTest, InputFileNames) {
    test_support::write_file("mydata.cfl", "END\n");
    test_support::write_file("mydata.cif", "data_x\n");
    // Both files exist, so this shows that a bare name leads to the .cfl file; the .cif is reached
    // only by giving its extension, as in the next case.
    recognise({"mydata"});
    EXPECT_EQ(INPUT_FILENAME, "mydata.cfl");
    EXPECT_TRUE(INPUT_CFL);
    EXPECT_FALSE(ARG_KEYWORD);
    reset();
    recognise({"mydata.cif"});
    EXPECT_EQ(INPUT_FILENAME, "mydata.cif");
    EXPECT_FALSE(INPUT_CFL);
    // After a P4P= word the first word names no input file.
    reset();
    // Stands in for the P4P= word. The file is missing on purpose: the empty output shows that it
    // was not even looked for.
    ARG_KEYWORD = true;
    const std::string out = recognise({"missing.cif"});
    EXPECT_TRUE(INPUT_FILENAME.empty());
    EXPECT_EQ(out, "");
}

TEST_F(FirstArgumentTest, ActionsRunInTheirOwnOrder) {
    std::string out;
    // EXTRACT_CIF without its file: the message, then the end.
    recognise({"EXTRACT_CIF"});
    EXPECT_TRUE(actions(out));
    EXPECT_TRUE(in_order(out, {"      " + std::string(65, '*'), "   ",
                               "   A global multiple CIF file name has to be given as argument for this purpose !!"}));
    EXPECT_EQ(out.find("EXTRACT_CIFS_FROM_CIF"), std::string::npos);

    // An option word P4P= takes precedence over the report.
    reset();
    recognise({"REPORT"});
    // Set after REPORT has been recorded, yet it wins: the order is fixed by the action phase, not
    // by the order in which requests arrive. x.p4p is never written, so its action shows itself by
    // the "does not exist" message.
    P4P_INPUT = true;
    FILENAME_IN.P4P = "x.p4p";
    EXPECT_TRUE(actions(out));
    EXPECT_NE(out.find("x.p4p does not exist."), std::string::npos);
    EXPECT_EQ(out.find("CREATE_STRUCTURAL_REPORT"), std::string::npos);

    // SEQ= runs before the one-shot actions.
    reset();
    recognise({"EXTRACT"});
    SEQ_INPUT = true;
    EXPECT_TRUE(actions(out));
    EXPECT_TRUE(in_order(out, {"  " + std::string(25, ' ') + "Routine SEQ_tables"}));
    EXPECT_EQ(out.find("EXTRACT_FROM_CIF"), std::string::npos);

    // The guide in LaTeX is for laboratory users only; the list of arguments needs messages
    // on the screen: otherwise the run goes on to the keyword-file driver.
    reset();
    recognise({"MAN_PDF"});
    // False means that the action phase returned instead of ending the program, which is how a run
    // reaches the next stage.
    EXPECT_FALSE(actions(out));
    EXPECT_EQ(out.find("CREATE_MIRVANTE_PDF"), std::string::npos);
    reset();
    recognise({"CLA"});
    MESSAGES_ON_SCREEN = false;
    EXPECT_FALSE(actions(out));
    EXPECT_FALSE(base::file_exists("MIRVANTE_cla.txt"));
}

TEST_F(FirstArgumentTest, NewsAndArgumentHelpGoToTheirFiles) {
    std::string out;
    recognise({"NEWS"});
    EXPECT_TRUE(actions(out));
    EXPECT_TRUE(base::file_exists("MIRVANTE_news.txt"));
    // The history goes to the file only: the title's last rule, then the message.
    EXPECT_TRUE(in_order(out, {"      " + std::string(65, '*'), "   ",
                               "  MIRVANTE news are stored in the MIRVANTE_news.txt file."}));
    reset();
    recognise({"cla"});
    EXPECT_TRUE(actions(out));
    EXPECT_TRUE(base::file_exists("MIRVANTE_cla.txt"));
    EXPECT_TRUE(in_order(
        out, {"   >>> List of MIRVANTE commands line arguments :", "       -----------------------------------------",
              "     > MAN  :",
              "  MIRVANTE commands line arguments are stored in the MIRVANTE_cla.txt file."}));
}

TEST_F(FirstArgumentTest, TheLogIsOpenedAnewByTheRoad) {
    test_support::write_file("mirvante.log", "an earlier run\n");
    FIRST_ARGUMENT::open_log();
    EXPECT_TRUE(base::unit_is_open(2));
    base::close_unit(2);
    // Empty content proves that the old log was replaced and not appended to.
    EXPECT_EQ(test_support::read_file("mirvante.log"), "");
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    // The log made by the first half has to go, or the last check would find that file and not one
    // made by the second call.
    base::remove_file("mirvante.log");
    FIRST_ARGUMENT::open_log();
    EXPECT_FALSE(base::unit_is_open(2));
    EXPECT_FALSE(base::file_exists("mirvante.log"));
}

TEST_F(FirstArgumentTest, ExpertModeShowsTheWordsAndTheArchiveOptions) {
    std::string out;
    words({"CREATE_ARCHIVE", "job"});
    {
        test_support::ConsoleCapture capture;
        FIRST_ARGUMENT::show_arguments();
        out = capture.text();
    }
    // Outside expert mode nothing is shown, even though the words are already in place.
    EXPECT_EQ(out, "");
    EXPERT_MODE = true;
    // Only words() was called, so the flags that recognition would have set are given by hand. The
    // Y for squeeze in the expected text is not set here and comes from the start-up state.
    ARG_CREATE_ARCHIVE = true;
    Include_HKL_file = true;
    MIRVANTE_MODULE::MIRVANTE.ini_file = "mirvante.ini";
    {
        test_support::ConsoleCapture capture;
        FIRST_ARGUMENT::show_arguments();
        out = capture.text();
    }
    EXPECT_EQ(out,
              "   \n"
              "    . MIRVANTE setting file : mirvante.ini\n"
              "   \n"
              "    . MIRVANTE arguments : \n"
              "       . arg.  1: CREATE_ARCHIVE\n"
              "       . arg.  2: job\n"
              "   \n"
              "    . Create_archive options  : \n"
              "          - include res file   : N\n"
              "          - include hkl file   : Y\n"
              "          - include fcf file   : N\n"
              "          - include VRF syntax : N\n"
              "          - include squeeze    : Y\n");
}

TEST(StartMenuAnswer, FirstFourCharactersLeftAdjustedUpperCased) {
    // Blank input means choice "1". Leading blanks go, the case is raised and four characters are
    // kept, so "Exits" gives EXIT. The answer stays text and is not read as a number: "03" does
    // not become "3".
    const struct {
        const char* typed;
        const char* choice;
    } cases[] = {{"", "1"},    {"    ", "1"},    {" 3", "3"},       {"3", "3"},   {"03", "03"},   {"3.", "3."},
                 {"12", "12"}, {"exit", "EXIT"}, {"Exits", "EXIT"}, {"xx", "XX"}, {"  10", "10"}, {"quit", "QUIT"}};
    for (const auto& c : cases) EXPECT_EQ(START_MENU::menu_choice(c.typed), c.choice) << c.typed;
}

TEST_F(FirstArgumentTest, KeywordListBySelection) {
    std::string out;
    {
        test_support::ConsoleCapture capture;
        KEYS_ON_LINE();
        out = capture.text();
    }
    const std::vector<std::string> lines = lines_of(out);
    // Three heading lines come before the 172 keywords, which is why lines[3] holds
    // HELP_STRING(1). After start-up every keyword is selected.
    ASSERT_EQ(lines.size(), 3u + 172u);
    EXPECT_EQ(lines[1], "     > MIRVANTE keywords list:");
    EXPECT_EQ(lines[3], "       . " + base::trim(HELP_STRING(1)));
    for (bool& w : WRITE_KEYS) w = false;
    {
        test_support::ConsoleCapture capture;
        KEYS_ON_LINE();
        out = capture.text();
    }
    EXPECT_EQ(out, "   \n    ... unknown argument for keyword KEYS ...\n   \n");
}

TEST_F(FirstArgumentTest, ArchiveCifIsRecognisedByItsFileName) {
    // The whole last part of the path must match, in either case and after either kind of slash.
    // "myarchive.cif" ends with the name and "archive.cif.bak" begins with it, and neither counts.
    const struct {
        const char* name;
        bool archive;
    } cases[] = {{"archive.cif", true},       {"ARCHIVE.CIF", true},         {"C:\\data\\archive.cif", true},
                 {"data\\archive.cif", true}, {"/home/u/Archive.cif", true}, {"./archive.cif", true},
                 {"myarchive.cif", false},    {"archive.cif.bak", false},    {"archive", false}};
    for (const auto& c : cases) {
        reset();
        test_support::ConsoleCapture capture;
        CHECK_CIF_INPUT_FILE(c.name);
        EXPECT_EQ(KEYWORD_ACTA, c.archive) << c.name;
        EXPECT_EQ(base::file_is_open("mirvante.cif"), c.archive) << c.name;
    }
}

TEST_F(FirstArgumentTest, OutputCifIsOpenedOncePerRun) {
    create_CIF_PYMOL = true;
    DIFFRACTOMETER_D8V = true;
    DIFFRACTOMETER_D8V_CU = true;
    test_support::ConsoleCapture capture;
    CHECK_CIF_INPUT_FILE("C:\\data\\archive.cif");
    EXPECT_FALSE(create_CIF_PYMOL);
    EXPECT_TRUE(REF_D8V);
    EXPECT_FALSE(REF_D8V_CU);
    ASSERT_TRUE(base::file_is_open("mirvante.cif"));
    base::write_line(41, "results of the run");
    // A later CIF input of the same run keeps what the output CIF holds; the archive CIF is
    // left to its builder.
    CHECK_CIF_INPUT_FILE("other.cif");
    base::close_unit(41);
    // The unit is closed, so this call has to open the file a second time without emptying it or
    // writing its head again. The checks below look for the result line and for a single author
    // block.
    CHECK_CIF_INPUT_FILE("archive.cif");
    base::close_unit(41);
    // The head of the output CIF is the ten lines of the comment box that start-up filled,
    // then the author block, written once.
    const std::string cif = test_support::read_file("mirvante.cif");
    std::string box;
    for (const std::string& line : TEXT_MODULE::CIF_TITLE_LINE) box += base::trim(line) + "\n";
    EXPECT_EQ(box.substr(0, 60), std::string(59, '#') + "\n");
    // The 13 characters after the box are a line end, the eleven of data_global and another line
    // end.
    EXPECT_EQ(cif.substr(0, box.size() + 13), box + "\ndata_global\n") << cif;
    // First and last position agree only if the block name occurs once; that it occurs at all is
    // settled by the check before.
    EXPECT_EQ(cif.find("data_global"), cif.rfind("data_global"));
    EXPECT_EQ(cif.substr(cif.size() - 23), ";\n;\nresults of the run\n") << cif;
    EXPECT_FALSE(base::file_exists("archive_mirvante.cif"));
}

TEST_F(FirstArgumentTest, OutputCifBeginsWithTheTitleBoxLinesTrimmed) {
    const auto saved = TEXT_MODULE::CIF_TITLE_LINE;
    for (std::string& line : TEXT_MODULE::CIF_TITLE_LINE) line.clear();
    // The four lines cover trailing blanks, blanks inside, a line of blanks only and leading
    // blanks. Only trailing blanks are dropped, so the fourth stays "  #" and the third becomes an
    // empty line.
    TEXT_MODULE::CIF_TITLE_LINE(1) = "#####   ";
    TEXT_MODULE::CIF_TITLE_LINE(2) = "#   CIF file   #";
    TEXT_MODULE::CIF_TITLE_LINE(3) = "   ";
    TEXT_MODULE::CIF_TITLE_LINE(4) = "  #";
    {
        test_support::ConsoleCapture capture;
        CHECK_CIF_INPUT_FILE("archive.cif");
    }
    base::close_unit(41);
    // The title box is a global, so it is put back before the check, for the tests that run later.
    TEXT_MODULE::CIF_TITLE_LINE = saved;
    // The 46 characters are 6 + 17 + 1 + 4 for the four lines, 6 for the empty rest of the ten,
    // and 12 for a line end and data_global.
    EXPECT_EQ(test_support::read_file("mirvante.cif").substr(0, 46),
              "#####\n#   CIF file   #\n\n  #\n" + std::string(6, '\n') + "\ndata_global");
}

}  // namespace
