// ADD_HKL: the reflection field of a SHELXL CIF embedded at the archive's comment line, the
// names of the files, the refusals and the missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::info;
using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

// The marker comment stands between two data items, so a test can see that the block goes in at
// that place and that the lines on both sides survive.
const std::string kArchive =
    "data_s42\n"
    "_cell_length_a                          5.4321(3)\n"
    "# .HKL SHELXL file:   \n"
    "_diffrn_radiation_type                  'Mo K\\a'\n";

// A semicolon text field whose last row is the all-zero reflection. It ends without a checksum
// item, so each test adds one or leaves it out to reach the refusal.
const std::string kHklField = "_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n   0   1   1   -0.50    0.20\n"
                              "   0   0   0    0.00    0.00\n;\n";

// The two lines ahead of the field belong to the job alone and must not turn up in the output.
const std::string kJob = "data_job\n_cell_length_a 5.4321(3)\n" + kHklField + "_shelx_hkl_checksum   6789\n";

// The lead-in is 35 characters, followed by 43 dots and the two characters " #", which makes 80.
const std::string kClosing = "# ............... End of .HKL file " + std::string(43, '.') + " #";

class AddHklTest : public test_support::AppTest {
protected:
    // The action's console; it never returns but by a stop.
    std::string run(const std::string& archive, const std::string& hkl) {
        // The action takes its two file names from these globals and writes the completed names
        // back, so they are set afresh for every run.
        ARCHIVE_CIF = archive;
        HKL_CIF_FILE = hkl;
        // The text returned here is dropped, so that what the function returns belongs to this run
        // and not to the set-up or an earlier pass of a loop.
        console();
        EXPECT_THROW(ADD_HKL_INTO_CIF(), base::ProgramStop);
        return console();
    }
    // Directory iteration has no fixed order, so the names are sorted to make two snapshots
    // comparable. Only names are listed: a file whose content changed still gives the same
    // snapshot.
    static std::vector<std::string> folder() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator("."))
            names.push_back(e.path().lexically_relative(".").string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AddHklTest, TheReflectionFieldReplacesTheCommentLine) {
    write_file("archive.cif", kArchive);
    write_file("job.cif", kJob);
    // Both names are given without extension; the globals checked below must come back with .cif
    // added.
    const std::string out = run("archive", "job");
    EXPECT_EQ(out, info("") + info(" . archive CIF file                   : archive.cif") +
                       info(" . CIF file with hkl's                : job.cif") +
                       info(" . final archive CIF file with hkl's  : archive_hkl.cif") + info("") +
                       info("  >> hkl data have been embedded into the archive_hkl.cif file.") + info(""));
    EXPECT_EQ(ARCHIVE_CIF, "archive.cif");
    EXPECT_EQ(HKL_CIF_FILE, "job.cif");
    EXPECT_EQ(ARCHIVE_HKL_CIF, "archive_hkl.cif");
    // The copy runs from the reflection item through its checksum line. The marker gives way to
    // the "extracted from" line, and the archive goes on after the closing line.
    EXPECT_EQ(lines_of(read_file("archive_hkl.cif")),
              (std::vector<std::string>{"data_s42", "_cell_length_a                          5.4321(3)",
                                        "# hkl data extracted from: job.cif", "", "_shelx_hkl_file", ";",
                                        "   1   0   0   12.00    1.00", "   0   1   1   -0.50    0.20",
                                        "   0   0   0    0.00    0.00", ";", "_shelx_hkl_checksum   6789", "",
                                        kClosing, "_diffrn_radiation_type                  'Mo K\\a'"}));
    EXPECT_EQ(kClosing.size(), 80u);
    EXPECT_TRUE(IsValidCif("archive_hkl.cif"));
    READ_WITH_INDEPENDENT_READER(written, "archive_hkl.cif");
    READ_WITH_INDEPENDENT_READER(source, "job.cif");
    // Comparing parsed values shows that the field still reads as the same text value within its
    // new surroundings, beyond the match line by line.
    EXPECT_EQ(written.values.at("_shelx_hkl_file"), source.values.at("_shelx_hkl_file"));
    EXPECT_EQ(written.values.at("_cell_length_a"), source.values.at("_cell_length_a"));
}

TEST_F(AddHklTest, OnlyTheFirstCommentLineTakesTheBlockAndEveryGroupIsCopied) {
    // At 302 characters, this line shows that archive lines are copied at full length.
    const std::string long_line = "# " + std::string(300, 'x');
    write_file("archive.cif", "data_a\n# .HKL SHELXL file: one\n" + long_line + "\n# .HKL SHELXL file: two   \n");
    // Lines before the first item never reach the output; a second item with its checksum is
    // a group of its own; a last item without checksum runs to the end of the file.
    write_file("job.cif", "data_j\n_before 1\n" + kHklField + "_shelx_hkl_checksum 1\n_other 2\n" +
                              "_iucr_refine_reflections_details\n;\nr\n;\n_iucr_refine_reflections_checksum 2\n" +
                              "_between 3\n  _shelx_hkl_file_more\nlast line\n");
    // Three groups come out under a single "extracted from" line. _other and _between lie between
    // groups and are dropped. The third starts at an indented name that merely begins with
    // _shelx_hkl_file, and since no checksum ends it, no closing line follows it.
    run("archive.cif", "job.cif");
    EXPECT_EQ(lines_of(read_file("archive_hkl.cif")),
              (std::vector<std::string>{"data_a", "# hkl data extracted from: job.cif", "", "_shelx_hkl_file", ";",
                                        "   1   0   0   12.00    1.00", "   0   1   1   -0.50    0.20",
                                        "   0   0   0    0.00    0.00", ";", "_shelx_hkl_checksum 1", "", kClosing,
                                        "", "_iucr_refine_reflections_details", ";", "r", ";",
                                        "_iucr_refine_reflections_checksum 2", "", kClosing, "",
                                        "  _shelx_hkl_file_more", "last line", long_line,
                                        "# .HKL SHELXL file: two"}));
}

TEST_F(AddHklTest, TheOutputStaysInTheArchiveFolder) {
    // A dot in a folder name does not cut the name there.
    std::filesystem::create_directories("v1.2");
    std::filesystem::create_directories("run.3");
    write_file("v1.2/archive.final.cif", kArchive);
    write_file("run.3/job.cif", kJob);
    // Cutting the whole path at its first dot would turn v1.2/archive.final.cif into v1_hkl.cif.
    // This file stands at that name to show it is not overwritten.
    write_file("v1_hkl.cif", "mine\n");
    run("v1.2/archive.final.cif", "run.3/job");
    // The file name itself is cut at its first dot, so ".final" goes as well: archive.final.cif
    // gives archive_hkl.cif.
    EXPECT_EQ(ARCHIVE_HKL_CIF, "v1.2/archive_hkl.cif");
    // The dot in run.3 does not count as an extension, so .cif is still added.
    EXPECT_EQ(HKL_CIF_FILE, "run.3/job.cif");
    EXPECT_EQ(read_file("v1_hkl.cif"), "mine\n");
    EXPECT_TRUE(holds(read_file("v1.2/archive_hkl.cif"), "# hkl data extracted from: run.3/job.cif\n"));
}

TEST_F(AddHklTest, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        std::string archive;
        std::string job;
        std::string message;
    };
    // In the job, a checksum that comes before the item is reported as a missing item, although
    // the item follows. In the archive, either item alone is enough for a refusal, under the
    // _shelx or the _iucr name and also when indented.
    const std::vector<Case> cases = {
        {"no reflection item", kArchive, "data_j\n_shelx_hkl_checksum 1\n",
         "  _shelx_hkl_file not found in the job.cif file. Program will be stopped !"},
        {"checksum before the item", kArchive, "data_j\n_shelx_hkl_checksum 1\n" + kHklField,
         "  _shelx_hkl_file not found in the job.cif file. Program will be stopped !"},
        {"no checksum", kArchive, "data_j\n" + kHklField,
         "  _shelx_hkl_checksum not found in the job.cif file. Program will be stopped !"},
        {"archive with both items", kArchive + kHklField + "_shelx_hkl_checksum 1\n", kJob,
         "  hkl file is already included in the archive ! Program will be stopped !"},
        {"archive with the item only", kArchive + "  " + kHklField, kJob,
         "  hkl file is already included in the archive ! Program will be stopped !"},
        {"archive with the checksum only", kArchive + "_iucr_refine_reflections_checksum 1\n", kJob,
         "  hkl file is already included in the archive ! Program will be stopped !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("archive.cif", c.archive);
        write_file("job.cif", c.job);
        // An output from an earlier run is put in place, so that opening it for writing before the
        // checks are done would show as lost content.
        write_file("archive_hkl.cif", "earlier\n");
        const std::vector<std::string> before = folder();
        const std::string out = run("archive.cif", "job.cif");
        EXPECT_TRUE(holds(out, info("") + info(c.message) + info(""))) << out;
        EXPECT_FALSE(holds(out, "have been embedded"));
        EXPECT_EQ(folder(), before);
        // The snapshot compares names only, so the content needs its own check.
        EXPECT_EQ(read_file("archive_hkl.cif"), "earlier\n");
    }
}

TEST_F(AddHklTest, AMissingFileEndsTheProgram) {
    write_file("archive.cif", kArchive);
    // In the first pass neither file exists, and the message must name the archive; in the second
    // only the job is missing. The names are reported with .cif added.
    for (const auto& [archive, hkl, missing] : std::vector<std::array<std::string, 3>>{
             {"nothere", "job", "nothere.cif"}, {"archive", "job", "job.cif"}}) {
        const std::string out = run(archive, hkl);
        EXPECT_TRUE(holds(out, info("") + info("    >>> " + missing + " does not exist !") + info(""))) << out;
        // The list of file names is printed only once both files have been found.
        EXPECT_FALSE(holds(out, " . archive CIF file"));
    }
    EXPECT_FALSE(std::filesystem::exists("archive_hkl.cif"));
}

}  // namespace
