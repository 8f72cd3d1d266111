// The reflection keywords compute only from data that are held and fit: a KESTRANE file's
// reflections have the d-spacings of the same reflections in an HKLF 4 file, so FILE, SORT,
// SHELL and RINT give the same numbers for both; a column of the sort step that no reflection
// gives a value is said, not printed as asterisks; after a reflection file the reader refused
// no reflection is held, and every reflection keyword answers as without any file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/reflection_layouts.h"

namespace {

using test_support::holds;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// thpp.ins's cell and the wavelength of its data.
constexpr std::array<double, 6> kThppCell = {6.9196, 14.5749, 9.7248, 90, 90.637, 90};
constexpr double kWave = 0.71073;
const std::string kCellLine = "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n";

std::string thpp_path() { return std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"; }

// thpp's reflections as a KESTRANE file, with the thetas of its cell and wavelength. The
// reader only counts the columns of the fourth line, so the first reflection stands there
// and again on the fifth: the file holds all 14,205 reflections of the HKLF 4 file.
std::string thpp_kestrane() {
    std::vector<test_support::HklfReflection> refs = test_support::read_hklf4(thpp_path());
    refs.insert(refs.begin(), refs.front());
    return test_support::joined_lines(
        test_support::layout_lines(test_support::ReflectionLayout::kestrane, refs, kThppCell, kWave));
}

// The console lines from the first one holding `from` to the end.
std::vector<std::string> from_on(const std::string& out, const std::string& from) {
    const std::vector<std::string> lines = lines_of(out);
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return holds(l, from); });
    return {at, lines.end()};
}

// The keywords run on each file: the d sort and shell over the range the data cover (the
// prompt's default), then the merging.
const std::string kSteps = "SORT D\n0 0\nSHELL D\n0 0\nRINT\nxx\n";

// The output from the FILE report's count of reflections on, the KESTRANE file's name taken
// for the HKLF 4 file's: what the reading itself says before (its format, its progress marks)
// is the layout's own.
std::string from_the_count(std::string out) {
    for (std::size_t at; (at = out.find("thpp_ks")) != std::string::npos;) out.replace(at, 7, "thpp");
    const std::size_t at = out.find(">> Total number of reflections");
    return at == std::string::npos ? std::string() : out.substr(at);
}

// No number of the run is asterisks or NaN (the banner before it is a frame of asterisks).
bool all_numbers(const std::string& out) {
    const std::size_t at = out.find("Input command: FILE");
    const std::string run = at == std::string::npos ? out : out.substr(at);
    return !holds(run, "NaN") && !holds(run, "****");
}

}  // namespace

// The same reflections in a KESTRANE file, with the cell typed and with the cell of the
// file's CELL: line alone, against the HKLF 4 file with the same keywords: the report of the
// read, the d sort and shell with their tables and files, and the merging with its
// completeness are the same.
TEST(ReflectionDataHeld, KestraneFileHasTheSpacingsOfItsHklf4File) {
    Folder dir;
    dir.write("thpp.hkl", test_support::read_file(thpp_path()));
    dir.write("thpp_ks.hkl", thpp_kestrane());
    const struct {
        const char* name;
        std::string model_hklf4, model_kestrane;
    } runs[] = {
        {"cell typed", kCellLine + "SPGR P 21/n\n", kCellLine + "SPGR P 21/n\n"},
        {"cell of the file", "WAVE 0.71073\nCELL 6.9196 14.5749 9.7248 90 90.637 90\nSPGR P 21/n\n",
         "WAVE 0.71073\nSPGR P 21/n\n"},
    };
    for (const auto& run : runs) {
        const RunResult hklf4 = dir.run({}, run.model_hklf4 + "FILE thpp.hkl\n" + kSteps);
        EXPECT_EQ(hklf4.status, 0) << run.name;
        // The HKLF 4 run itself: the spacings of thpp, every reflection in the sorted files,
        // the merging as cctbx's (2975 unique reflections, R_int 5.44 %, 294 absences; the
        // thpp test of rint_test).
        EXPECT_TRUE(test_support::in_order(
            hklf4.out, {"                             . d_min, d_max (A)           :   0.700  14.575",
                        "    Experimental d_hkl(A) shell:             0.69989  14.57490",
                        "      . Number of valid independent reflections                      :     2975",
                        "      . Number of rejected (absences) reflections                    :      294",
                        "      . R_int (%)                      =     5.44",
                        "      . Number of expected independent reflections         :     2975",
                        "      . Completeness (*)  =   100.00"}))
            << run.name << "\n" << hklf4.out;
        const std::string sorted = dir.text("thpp_sort_d.hkl"), shell = dir.text("thpp_shell_d.hkl");
        EXPECT_EQ(lines_of(sorted).size(), 14205u) << run.name;
        EXPECT_EQ(lines_of(shell).size(), 14205u) << run.name;

        const RunResult ks = dir.run({}, run.model_kestrane + "FILE thpp_ks.hkl KS\n" + kSteps);
        EXPECT_EQ(ks.status, 0) << run.name;
        EXPECT_TRUE(all_numbers(ks.out)) << run.name << "\n" << ks.out;
        EXPECT_FALSE(holds(ks.out, "Min_value > Max_value")) << run.name << "\n" << ks.out;
        EXPECT_EQ(from_the_count(ks.out), from_the_count(hklf4.out)) << run.name;
        EXPECT_EQ(dir.text("thpp_ks_sort_d.hkl"), sorted) << run.name;
        EXPECT_EQ(dir.text("thpp_ks_shell_d.hkl"), shell) << run.name;
    }
}

// A column that no reflection gives a value (theta without a wavelength) is said to have none;
// a run keyed on a column with values still asks and writes, and a run keyed on a column
// without values (d of reflections read before the cell was given) is refused without a
// question, the keywords after it running.
TEST(ReflectionDataHeld, SortStepSaysAColumnWithoutValues) {
    Folder dir;
    dir.write("data.hkl",
              "   1   1   1  100.00    2.00   1\n"
              "   2   0   0  250.50    5.00   1\n"
              "   2   2   0  987.65   10.00   2\n"
              "   0   0   0    0.00    0.00   0\n");
    const RunResult r = dir.run({}, "CELL 5.64 5.64 5.64 90 90 90\nFILE data.hkl\nSORT INT\n0 0\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(r.out, {"    Experimental d_hkl(A) shell:             1.99404   3.25626",
                                               "    Experimental theta(deg) shell:          none",
                                               "    Experimental Intensities shell:          100.00  987.65",
                                               "    >>> data_sort_i.hkl file has been created."}))
        << r.out;
    EXPECT_TRUE(all_numbers(r.out)) << r.out;
    EXPECT_EQ(lines_of(dir.text("data_sort_i.hkl")).size(), 3u);

    const RunResult late = dir.run({}, "FILE data.hkl\nCELL 5.64 5.64 5.64 90 90 90\nSHELL D\nSORT INT\n0 0\nxx\n");
    EXPECT_EQ(late.status, 0);
    EXPECT_TRUE(test_support::in_order(late.out, {"    !! No d_hkl value in the reflections held: nothing to sort or cut !!",
                                                  "    >>> data_shell_d.hkl file is not written.",
                                                  "      >> Input command: SORT INT",
                                                  "    >>> data_sort_i.hkl file has been created."}))
        << late.out;
    EXPECT_FALSE(holds(late.out, "Enter expected d_hkl")) << late.out;
    EXPECT_TRUE(all_numbers(late.out)) << late.out;
    EXPECT_FALSE(dir.has("data_shell_d.hkl"));
}

// A reflection file the reader refused, at its first line (a reflection CIF given as an .hkl
// file) or further on, holds no reflection: RINT, MERGE, SORT, SHELL and the searches answer
// as they do when no file was named, and nothing is written.
TEST(ReflectionDataHeld, KeywordsAfterARefusedFileAnswerAsWithoutAFile) {
    const std::string thpp = test_support::read_file(thpp_path());
    // thpp.hkl with a line whose l is no number after its first 100 reflections.
    std::string cut;
    const std::vector<std::string> lines = lines_of(thpp);
    for (std::size_t i = 0; i < lines.size(); ++i) cut += (i == 100 ? "   1   2   x    1.00    1.00   1\n" : "") + lines[i] + "\n";
    const struct {
        const char* name;
        std::string text, message;
    } files[] = {
        {"a reflection CIF",
         test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/cu3182Isup2.hkl"),
         "       Error reading line 1 ! Program will stop reading file."},
        {"thpp with a fault at line 101", cut, "Error reading line 101 ! Program will stop reading file."},
    };
    const std::string model = kCellLine + "SPGR P 21/n\n";
    const std::string keywords =
        "RINT\nMERGE\nSORT INT\nSHELL D\nFRIEDEL\nSEARCH_EXTI\nFIND_HKL 1 0 1\nHKL_NEG\nHKL_ABSENT\nSEARCH_SPGR\n"
        "SEARCH_MONO\nxx\n";
    Folder none;
    const RunResult without = none.run({}, model + keywords);
    const std::vector<std::string> answers = from_on(without.out, "Input command: RINT");
    EXPECT_TRUE(test_support::in_order(without.out,
                                       {"    !! FILE keyword mandatory for the Rint calculation procedure !!",
                                        "    !! FILE keyword mandatory for the Rint calculation procedure !!",
                                        "    >>> FILE is a mandatory keyword !"}))
        << without.out;
    for (const auto& f : files) {
        Folder dir;
        dir.write("data.hkl", f.text);
        const RunResult r = dir.run({}, model + "FILE data.hkl\n" + keywords);
        EXPECT_EQ(r.status, 0) << f.name;
        EXPECT_TRUE(holds(r.out, f.message)) << f.name << "\n" << r.out;
        EXPECT_EQ(from_on(r.out, "Input command: RINT"), answers) << f.name << "\n" << r.out;
        EXPECT_TRUE(all_numbers(r.out)) << f.name;
        EXPECT_FALSE(holds(r.out, "merged HKL file")) << f.name;
        for (const std::string& name : dir.left())
            EXPECT_TRUE(name == "data.hkl" || name == "mirvante.ini" || name.rfind("mirvante.", 0) == 0)
                << f.name << ": " << name;

        // A file read after it is taken as ever.
        dir.write("thpp.hkl", thpp);
        const RunResult again = dir.run({}, model + "FILE data.hkl\nFILE thpp.hkl\nRINT\nMERGE\nxx\n");
        EXPECT_TRUE(holds(again.out, "      . R_int (%)                      =     5.44")) << f.name << "\n" << again.out;
        EXPECT_TRUE(holds(again.out, "  >>> merged HKL file: thpp_merge.hkl")) << f.name << "\n" << again.out;
    }
}
