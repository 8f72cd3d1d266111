// A reflection file refused after a structure and a reflection file changes nothing of the model:
// the cell, wavelength, group and content stand as before it, whatever the file's own header
// gave, and a file that gives no reflection, of any kind, leaves the reflections held as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "import_reflection_cif.h"
#include "session_compare.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::PlacedFiles;
using test_support::SessionOutcome;

const std::vector<std::string> kStructure = {"READ_INS thpp.ins", "FILE thpp.hkl"};
// What shows the model and hangs on it: the written instruction file holds the cell and the
// wavelength of its CELL card, the group's cards and the content.
const std::vector<std::string> kModel = {"WRITE_CELL", "WRITE_WAVE", "WRITE_CHEM", "CREATE_INS"};
// And what hangs on the reflections held too.
const std::vector<std::string> kReflections = {"SG_INFO", "RINT"};

std::string import_cif(const std::string& rows) { return test_support::import_reflection_cif(rows); }

// Seven rows in the fixed layout, the sixth with no number for F2.
const char* const kSixthRowBad =
    "   1    0    0   123.45     1.25    1\n"
    "   0    1    0    50.25     2.25    1\n"
    "   0    0    1   987.65    10.25    1\n"
    "   1    1    0   100.00     2.00    1\n"
    "   1    0    1   200.00     3.00    1\n"
    "   0    1    1    xx.xx     3.00    1\n"
    "   1    1    1   300.00     4.00    1\n";
// Rows none of which gives a number for F2.
const char* const kNoRowReads =
    "   1    0    0    xx.xx     1.25    1\n"
    "   0    1    0        ?     2.25    1\n"
    "   0    0    1    yy.yy    10.25    1\n";

PlacedFiles thpp_with(const std::string& name, const std::string& text) {
    PlacedFiles files = test_support::real_test_files({"shelx/thpp.ins", "shelx/thpp.hkl"});
    files[name] = text;
    return files;
}

std::vector<std::string> with(std::vector<std::string> lines, const std::string& extra) {
    lines.push_back(extra);
    return lines;
}

struct RefusedCase {
    const char* name;
    std::string file;
    std::string text;
    std::string line;                 // the FILE line
    std::vector<std::string> said;    // what the refusal says
    bool reflections_kept;            // the file gives none: refused before the list held gives way
};

class RefusedReflectionFile : public ::testing::TestWithParam<RefusedCase> {};

// The model after the refused file is the model without it, keyword by keyword and file by file;
// the instruction file it writes holds thpp's cell as cctbx reads both. A file that gives no
// reflection leaves the group's count and RINT on the reflections held as without it.
TEST_P(RefusedReflectionFile, LeavesTheModelOfTheStructure) {
    const RefusedCase& c = GetParam();
    std::vector<std::string> tail = kModel;
    if (c.reflections_kept) tail.insert(tail.end(), kReflections.begin(), kReflections.end());
    // The output CIF too is the session's without the line when the list held stays (its
    // reflection items follow the list held).
    std::vector<std::string> before = kStructure;
    if (c.reflections_kept) before.insert(before.begin(), "ACTA");
    const PlacedFiles files = thpp_with(c.file, c.text);
    const SessionOutcome got = test_support::run_session(files, with(before, c.line), tail);
    const SessionOutcome want = test_support::run_session(files, before, tail);
    for (const std::string& s : c.said) EXPECT_NE(got.out.find(s), std::string::npos) << s << "\n" << got.out;
    EXPECT_EQ(got.out.find(c.file + " file has been created"), std::string::npos) << got.out;
    EXPECT_EQ(test_support::session_differences(got, want), "");
    if (!c.reflections_kept)
        EXPECT_NE(got.out.find("!! " + c.file + " could not be read whole: the 14205 reflections held before it are "
                               "dropped"),
                  std::string::npos)
            << got.out;

    test_support::RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : files) dir.write(name, text);
    std::string script;
    for (const std::string& l : with(kStructure, c.line)) script += l + "\n";
    script += "CREATE_INS\nEND\n";
    ASSERT_EQ(dir.run({}, script).status, 0);
    const structure_reader::Reading written = structure_reader::read("ins_cell", dir.file("mirvante.ins"));
    const structure_reader::Reading source = structure_reader::read("ins_cell", dir.file("thpp.ins"));
    if (written.status == 77) GTEST_SKIP() << "cctbx is not installed";
    ASSERT_EQ(written.status, 0);
    ASSERT_FALSE(written.lines.empty());
    EXPECT_EQ(written.lines.front(), source.lines.front());
    EXPECT_EQ(written.lines.front(), "cell 6.9196 14.5749 9.7248 90.0000 90.6370 90.0000");
    EXPECT_EQ(written.lines.size(), 2u);
    EXPECT_NE(written.lines.back(), "wavelength 0.56087");
}

INSTANTIATE_TEST_SUITE_P(
    AfterAStructure, RefusedReflectionFile,
    ::testing::Values(
        RefusedCase{"CifRefusedAtItsSixthRow", "badrefl.cif", import_cif(kSixthRowBad), "FILE badrefl.cif",
                    {"!! Problem reading h,k,l,F2,sig from .CIF file."}, false},
        RefusedCase{"CifReadFreeWithoutARowRead", "norow.cif", import_cif(kNoRowReads), "FILE norow.cif FREE",
                    {"skipped", "!! norow.cif gives no reflection: nothing is read from it !!"}, true},
        RefusedCase{"ScalepackOfTwoLinesOfText", "garbage.sca", "some text\nmore text\n", "FILE garbage.sca",
                    {"> Problem reading SCA file !", "!! garbage.sca gives no reflection: nothing is read from it !!"},
                    true},
        RefusedCase{"ScalepackOfBinaryBytes", "binary.sca", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x01\x02", 15),
                    "FILE binary.sca",
                    {"!! binary.sca gives no reflection: nothing is read from it !!"}, true},
        RefusedCase{"ScalepackWhoseCellIsMadeUp", "header.sca",
                    "    1\n -987\n    4.650    4.800    3.000   90.000   90.000   90.000 pmmm\n\n\n",
                    "FILE header.sca", {"!! header.sca gives no reflection: nothing is read from it !!"}, true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Without reflections held the file is read, and a read that gives none gives back what its
// header gave: the model is thpp's as without the line.
TEST(RefusedReflectionFile, WithoutReflectionsHeldTheReadGivesTheHeaderBack) {
    const struct {
        const char* file;
        std::string text;
        const char* line;
    } cases[] = {{"badrefl.cif", import_cif(kSixthRowBad), "FILE badrefl.cif"},
                 {"norow.cif", import_cif(kNoRowReads), "FILE norow.cif FREE"},
                 {"header.sca", "    1\n -987\n    4.650    4.800    3.000   90.000   90.000   90.000 pmmm\n\n",
                  "FILE header.sca"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const PlacedFiles files = thpp_with(c.file, c.text);
        const SessionOutcome got = test_support::run_session(files, {"READ_INS thpp.ins", c.line}, kModel);
        const SessionOutcome want = test_support::run_session(files, {"READ_INS thpp.ins"}, kModel);
        EXPECT_EQ(test_support::session_differences(got, want), "");
    }
}

// Every other kind FILE reads, named for a file of two lines of text, and a SHELX file whose data
// end before its first reflection: refused by name before the list held gives way, nothing
// written, RINT as without the line.
TEST(ReflectionFileOfNoReflection, KeepsTheListHeldWhateverItsKind) {
    const struct {
        const char* line;
        const char* name;
        const char* text;
    } cases[] = {{"FILE garbage.raw", "garbage.raw", "some text\nmore text\n"},
                 {"FILE garbage.mul", "garbage.mul", "some text\nmore text\n"},
                 {"FILE garbage.m91", "garbage.m91", "some text\nmore text\n"},
                 {"FILE garbage.m95", "garbage.m95", "some text\nmore text\n"},
                 {"FILE garbage.int", "garbage.int", "some text\nmore text\n"},
                 {"FILE garbage.col", "garbage.col", "some text\nmore text\n"},
                 {"FILE garbage.hkl KS", "garbage.hkl", "some text\nmore text\n"},
                 {"FILE ended.hkl", "ended.hkl", "   0   0   0    0.00    0.00   0\n   1   0   0  100.00    1.00   0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const PlacedFiles files = thpp_with(c.name, c.text);
        const SessionOutcome got = test_support::run_session(files, with(kStructure, c.line), {"RINT", "WRITE_CELL"});
        const SessionOutcome want = test_support::run_session(files, kStructure, {"RINT", "WRITE_CELL"});
        EXPECT_NE(got.out.find("!! " + std::string(c.name) + " gives no reflection: nothing is read from it !!"),
                  std::string::npos)
            << got.out;
        EXPECT_EQ(test_support::session_differences(got, want), "");
    }
}

// A file tried and found to give a reflection is read once for the user: the lines of the trial
// are not shown, and the file gives way to the next as before.
TEST(ReflectionFileOfNoReflection, AGoodFileIsAnnouncedOnce) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("data.col", "     1   1   0   0    100.00      2.00    0.00    0.00    0.00    0.00\n"
                          "     2   0   1   0     50.00      1.00    0.00    0.00    0.00    0.00\n");
    const test_support::RunResult r = dir.run({}, "\nFILE data.col\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::size_t shown = 0;
    for (std::size_t at = r.out.find("Reading format:"); at != std::string::npos; at = r.out.find("Reading format:", at + 1))
        ++shown;
    EXPECT_EQ(shown, 1u) << r.out;
    EXPECT_NE(r.out.find("data_col.hkl file has been created"), std::string::npos) << r.out;
}

}  // namespace
