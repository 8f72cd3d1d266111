// The report's pictures: crystal photograph and frame with the converter, ellipsoid drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../app_fixture.h"
#include "tests/base/fake_program.h"
#include "base/Text.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

// Fixture for the search functions themselves, called without a whole report. "?" in the three
// file names means that none was given on the command line, which leaves the picture list and the
// default names.
class ReportPictures : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The converter records its arguments, one per line, and writes the file named last.
        converter_ = tools_.file("convert");
        test_support::write_program(converter_, "for a in \"$@\"; do echo \"$a\" >> \"" + tools_.file("argv") +
                                                    "\"; last=\"$a\"; done\necho jpeg > \"$last\"\n");
        MIRVANTE_MODULE::MY_CONVERT.COMMAND = converter_;
        MIRVANTE_MODULE::MY_CONVERT.OPTIONS = " -bordercolor rgb(255,255,255) -border 1 ";
        GLOBAL_VARIABLES::REPORT_PICTURE_FILE = "?";
        GLOBAL_VARIABLES::REPORT_FRAME_FILE = "?";
        GLOBAL_VARIABLES::REPORT_ORTEP_FILE = "?";
        GLOBAL_VARIABLES::LATEX_REPORT = false;
    }
    // LATEX_REPORT is global and some tests switch it on, so it is put back for whatever test runs
    // next.
    void TearDown() override {
        GLOBAL_VARIABLES::LATEX_REPORT = false;
        AppTest::TearDown();
    }
    // Both outputs start with values that no search should give back, so a call that forgets to
    // set one is noticed. The name is trimmed because it may come back padded with blanks.
    std::pair<std::string, bool> picture(const std::string& job, const char* kind) {
        std::string file = "stale";
        bool found = true;
        GET_IMG_FILE_TO_INCLUDE(job, kind, file, found);
        return {base::trim(file), found};
    }
    // Returns the logged arguments and deletes the log, so each check sees the runs since the
    // previous one. An empty list means that the converter was not started.
    std::vector<std::string> converter_calls() {
        const auto argv = lines_of(read_file(tools_.file("argv")));
        std::filesystem::remove(tools_.file("argv"));
        return argv;
    }
    // The arguments after the program: its option words, then the two names.
    std::vector<std::string> with_options(std::initializer_list<std::string> names) {
        std::vector<std::string> argv{"-bordercolor", "rgb(255,255,255)", "-border", "1"};
        argv.insert(argv.end(), names);
        return argv;
    }
    test_support::TempFolder tools_;
    std::string converter_;
};

TEST_F(ReportPictures, DefaultNamesOfTheJob) {
    write_file("abc.png", "png");
    // The source abc.png is converted to abc.jpg, and HTML gets the JPEG. With LaTeX on, the same
    // conversion runs, but the PNG is returned, as the next check shows.
    EXPECT_EQ(picture("abc", "pict"), std::make_pair(std::string("abc.jpg"), true));
    EXPECT_EQ(converter_calls(), with_options({"abc.png", "abc.jpg"}));
    GLOBAL_VARIABLES::LATEX_REPORT = true;
    EXPECT_EQ(picture("abc", "pict"), std::make_pair(std::string("abc.png"), true));
    EXPECT_EQ(converter_calls(), with_options({"abc.png", "abc.jpg"}));

    GLOBAL_VARIABLES::LATEX_REPORT = false;
    write_file("abc_sfrm.png", "png");
    EXPECT_EQ(picture("abc", "sfrm"), std::make_pair(std::string("abc_sfrm.jpg"), true));
    EXPECT_EQ(converter_calls(), with_options({"abc_sfrm.png", "abc_sfrm.jpg"}));

    // No file of the job exists, so the name comes back as "?" along with false.
    EXPECT_EQ(picture("xyz", "sfrm"), std::make_pair(std::string("?"), false));
    // An existing JPEG without a PNG beside it is used directly for both forms, with no
    // conversion.
    write_file("only.jpg", "jpeg");
    for (const bool latex : {false, true}) {
        GLOBAL_VARIABLES::LATEX_REPORT = latex;
        EXPECT_EQ(picture("only", "pict"), std::make_pair(std::string("only.jpg"), true));
    }
    EXPECT_EQ(converter_calls(), std::vector<std::string>{});
    EXPECT_EQ(console(), "");
}

TEST_F(ReportPictures, NamesReachTheConverterAsSingleArguments) {
    // Blanks, semicolons and $( ) are legal in file names. If the command went through a shell, it
    // would break at the semicolon and touch would create the two files checked below; passed as
    // an argument list, the name stays in one piece.
    const std::string job = "x;touch pwned;$(touch pwned2)";
    write_file(job + ".png", "png");
    EXPECT_EQ(picture(job, "pict"), std::make_pair(job + ".jpg", true));
    EXPECT_EQ(converter_calls(), with_options({job + ".png", job + ".jpg"}));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST_F(ReportPictures, MissingConverterOutputGivesTheSourcePicture) {
    // Success is judged by the converted file. When it does not appear, the source picture is
    // returned and still counts as found.
    MIRVANTE_MODULE::MY_CONVERT.COMMAND = "/nonexistent/convert";
    write_file("abc.png", "png");
    EXPECT_EQ(picture("abc", "pict"), std::make_pair(std::string("abc.png"), true));
}

TEST_F(ReportPictures, PictureListLastLineWinsAndListWithoutTheKindLeavesTheDefaults) {
    // CRYSTAL and picture both name the photograph, in any case of letters, and the later line
    // wins. The converted name keeps the part before the first dot, so photo.small.png becomes
    // photo.jpg.
    write_file("report.img", "# pictures\nCRYSTAL=first.png\npicture=photo.small.png\nSTRUCTURE=s.png\n");
    write_file("photo.small.png", "png");
    EXPECT_EQ(picture("abc", "pict"), std::make_pair(std::string("photo.jpg"), true));
    EXPECT_EQ(converter_calls(), with_options({"photo.small.png", "photo.jpg"}));
    EXPECT_TRUE(test_support::in_order(console(), {"   ", "     > Crystal picture file photo.small.png extracted from report.img file."}));

    // The list is still there but names no frame, so the search falls back to the job's default
    // name and prints nothing about the list.
    write_file("abc_sfrm.png", "png");
    EXPECT_EQ(picture("abc", "sfrm"), std::make_pair(std::string("abc_sfrm.jpg"), true));
    EXPECT_EQ(console(), "");
}

TEST_F(ReportPictures, NamedOnTheCommandLine) {
    write_file("MY.PNG", "png");
    // A name from the command line replaces the default search. The file is used as it stands,
    // without conversion, and this search is reported on the console.
    GLOBAL_VARIABLES::REPORT_PICTURE_FILE = "MY.PNG";
    EXPECT_EQ(picture("abc", "pict"), std::make_pair(std::string("MY.PNG"), true));
    EXPECT_EQ(converter_calls(), std::vector<std::string>{});
    EXPECT_EQ(console(), "      . Search for MY.PNG                          : file founded (cristal picture).\n");

    // a named frame that is missing: its converted name has no ".png" to keep
    GLOBAL_VARIABLES::REPORT_FRAME_FILE = "FRAME.PNG";
    // The default frame exists, yet it must not step in for the missing named one.
    write_file("abc_sfrm.png", "png");
    EXPECT_EQ(picture("abc", "sfrm"), std::make_pair(std::string("?"), false));
    EXPECT_EQ(console(), "      . Search for FRAME.PNG                       : file not founded (diffraction frame).\n");
}

TEST_F(ReportPictures, EllipsoidDefaultNamesInOrder) {
    // The temperature becomes part of the first default name: 150(2) loses its uncertainty and
    // gives abc_150K_ortep.gif.
    GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_ambient_temperature = "150(2)";
    std::string file;
    bool found = true;
    GET_ORTEP_FILE_TO_INCLUDE("abc", file, found);
    // When nothing is found, the name holds the last candidate tried and not "?", so a caller has
    // to look at the flag before using it.
    EXPECT_EQ(file, "platon_Ite.gif");
    EXPECT_FALSE(found);
    // This is the order of the search. Each miss prints a line, so the console text proves both
    // the order and that no candidate was skipped.
    const char* names[] = {"abc_150K_ortep.gif", "abc.gif", "platon_ortep.gif", "ortep.gif",
                           "platon_jobte.gif", "platon_abcte.gif", "platon_Ite.gif"};
    std::string expected;
    for (const char* n : names) expected += "      . Search for " + base::pad(n, 32) + ": file not founded.\n";
    EXPECT_EQ(console(), expected);

    // abc.gif is the second candidate, and the search ends with it.
    write_file("abc.gif", "gif");
    GET_ORTEP_FILE_TO_INCLUDE("abc", file, found);
    EXPECT_EQ(file, "abc.gif");
    EXPECT_TRUE(found);
}

TEST_F(ReportPictures, EllipsoidFromCommandLineAndPictureList) {
    // The ORTEP entry supplies the drawing even though a STRUCTURE line follows it; s.png is never
    // created here.
    write_file("report.img", "ORTEP=o.png\nSTRUCTURE=s.png\n");
    write_file("o.png", "o");
    std::string file;
    bool found = false;
    GET_ORTEP_FILE_TO_INCLUDE("abc", file, found);
    EXPECT_EQ(file, "o.png");
    EXPECT_TRUE(found);
    EXPECT_EQ(console(), "     > Crystal structure file o.png extracted from report.img file.\n");

    write_file("cmd.png", "c");
    // The picture list is still in the folder, but the command line takes precedence, and the
    // message changes to that of a search.
    GLOBAL_VARIABLES::REPORT_ORTEP_FILE = "cmd.png";
    GET_ORTEP_FILE_TO_INCLUDE("abc", file, found);
    EXPECT_EQ(file, "cmd.png");
    EXPECT_EQ(console(), "      . Search for cmd.png                         : file founded.\n");
}

TEST_F(ReportPictures, EllipsoidOfTheSavedValidationPage) {
    std::string file = "kept";
    // Without a saved page the argument is left untouched. This differs from a page whose drawing
    // cannot be taken, where it is emptied (see the end of this test).
    GET_ORTEP_FILE_FROM_CHECKCIF_HTML(file);
    EXPECT_EQ(file, "kept");  // no page

    // A browser saves the page's pictures in a folder beside it, and the page refers to them with
    // %20 for each blank. The reference has to be decoded before it matches the folder on disk.
    std::filesystem::create_directories("checkCIF_PLATON page 2_fichiers");
    write_file("checkCIF_PLATON page 2_fichiers/platon_ortep.gif", "drawing");
    write_file("checkCIF_PLATON page 2.htm",
               "<html>\n<img src=\"checkCIF_PLATON%20page%202_fichiers/platon_first.gif\">\n"
               "<img src=\"checkCIF_PLATON%20page%202_fichiers/platon_ortep.gif\">\n</html>\n");
    // Of the two references, just platon_ortep.gif exists in the page folder. It is copied into
    // the current folder, and the plain name is returned.
    GET_ORTEP_FILE_FROM_CHECKCIF_HTML(file);
    EXPECT_EQ(file, "platon_ortep.gif");
    EXPECT_EQ(read_file("platon_ortep.gif"), "drawing");

    // a drawing missing from the page folder, and a name that leaves it
    for (const char* ref : {"platon_none.gif", "platon_../../x.gif"}) {
        // The page is rewritten for each reference, while file still holds the name found before,
        // so the empty result must come from the call itself.
        write_file("checkCIF_PLATON page 2.htm",
                   std::string("<img src=\"checkCIF_PLATON%20page%202_fichiers/") + ref + "\">\n");
        GET_ORTEP_FILE_FROM_CHECKCIF_HTML(file);
        EXPECT_EQ(file, "") << ref;
    }
    EXPECT_EQ(console(), "");
}

}  // namespace
