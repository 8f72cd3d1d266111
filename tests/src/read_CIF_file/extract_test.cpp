// The files embedded in a refinement CIF written out per structure: names, numbering, the
// items recognised, the hand-over of Olex2 and Jana CIFs, the job copies and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileSys.h"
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

// Runs EXTRACT_FROM_CIF on small CIFs and checks two results against each other: the report on the
// console and the files left in the working directory. State passes through globals: ARCHIVE_CIF
// names the input and comes back with its extension added, while LAB_USER and EXPERT_MODE together
// switch on the copies under a job name. A test therefore sets the globals and puts the CIF in
// place first, then runs, then reads the console and the files. Inputs come either from the b7
// sample or from the text pieces built below, whose short fixed contents make the expected output
// easy to derive.
const std::string kB7 = std::string(MIRVANTE_TEST_DATA) + "/cif/b7.cif";

// One SHELXL structure: a block line, the .res field and its checksum.
std::string structure(const std::string& block, const std::string& title) {
    // An empty block leaves the text starting with a line break, so the item name then stands on
    // the second line. With title "a" the .res file expected from this field is "TITL a", "END"
    // and nothing more: neither the semicolons nor the checksum belong to it.
    return block + "\n_shelx_res_file\n;\nTITL " + title + "\nEND\n;\n_shelx_res_checksum 1\n";
}

// The row of zeros counts as a reflection, so a report on this field reads "[2 reflections]".
const char* kHkl = "_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n   0   0   0    0.00    0.00\n;\n"
                   "_shelx_hkl_checksum 2\n";

// Writing the input and running on it are separate steps, so a test can copy the sample or pass a
// name that differs from the file on disk.
class ExtractTest : public test_support::AppTest {
protected:
    std::string run(const std::string& name, const std::string& content) {
        test_support::write_file(name, content);
        return run_on(name);
    }
    std::string run_on(const std::string& name) {
        ARCHIVE_CIF = name;
        // Reading the console also empties it; without this call the text returned below could
        // include output from an earlier run.
        console();
        EXTRACT_FROM_CIF();
        // Checked only when the extraction returns. Tests that expect a ProgramStop call
        // EXTRACT_FROM_CIF themselves, because the exception would leave this helper before it
        // could hand back the console text.
        EXPECT_FALSE(base::unit_is_open(41));
        return console();
    }
    // Both flags have to be set before the run, since the copies are made during the extraction.
    void lab_user_in_expert_mode() {
        LAB_USER = true;
        EXPERT_MODE = true;
    }
};

TEST_F(ExtractTest, EveryEmbeddedFileOfAStructureIsWrittenAndNamed) {
    std::filesystem::copy_file(kB7, "b7.cif");
    const std::string out = run_on("b7");
    EXPECT_EQ(ARCHIVE_CIF, "b7.cif");
    // The whole report is compared, so an extra or reordered message fails here. The .HKL line is
    // spelled out with the leading blanks and line end that info() supplies for the others.
    EXPECT_EQ(out, info("") + info("  . Structure #1 : ID = b7") + info("    >> Extract .RES file : b7_1_b7.res") +
                       "      >> Extract .HKL file : b7_1_b7.hkl  [3 reflections]\n" +
                       info("    >> Extract .FAB file : b7_1_b7.fab") + info(""));
    // The empty string stands for a blank line inside the instruction text: it is kept and does
    // not end the field.
    EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.res")),
              (std::vector<std::string>{"TITL b7 in P2(1)/c", "CELL 0.71073 5.5 6.6 14.2 90 97.25 90", "", "END"}));
    EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.hkl")),
              (std::vector<std::string>{"   1   0   0  123.45    1.23", "   0   2   0   45.60    0.98",
                                        "   0   0   0    0.00    0.00"}));
    EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.fab")),
              (std::vector<std::string>{"   1   0   0    1.00    0.50"}));
    // Not a laboratory user in expert mode: no job files.
    EXPECT_FALSE(base::file_exists("job.ins") || base::file_exists("sqz.ins"));
}

// The job name depends on what was extracted: sqz when the structure has a .fab file, job when it
// has none. Copies are made only when the CIF holds a single structure.
TEST_F(ExtractTest, ASingleStructureIsCopiedUnderTheJobName) {
    lab_user_in_expert_mode();
    std::filesystem::copy_file(kB7, "b7.cif");
    std::string out = run_on("b7.cif");
    EXPECT_TRUE(test_support::in_order(out, {"     . b7_1_b7.res file has been copied to sqz.ins",
                                             "     . b7_1_b7.hkl file has been copied to sqz.hkl",
                                             "     . b7_1_b7.fab file has been copied to sqz.fab"}));
    EXPECT_EQ(test_support::read_file("sqz.hkl"), test_support::read_file("b7_1_b7.hkl"));
    // The sample yields no .fcf file, so there is nothing to copy under that extension.
    EXPECT_FALSE(base::file_exists("sqz.fcf"));

    // Without a .fab file the job name is "job"; a copy that fails says so.
    std::filesystem::create_directory("job.hkl");
    // substr(1) drops the line break that an empty block leaves at the front, so the item follows
    // data_s directly. A directory already holds the name job.hkl, which makes that one copy fail
    // while job.ins is still written.
    out = run("s.cif", "data_s\n" + structure("", "s").substr(1) + kHkl);
    EXPECT_TRUE(test_support::in_order(out, {"     . s_1_s.res file has been copied to job.ins",
                                             "    !! s_1_s.hkl could not be copied to job.hkl !!"}));
    EXPECT_FALSE(holds(out, "file has been copied to job.hkl"));
    EXPECT_EQ(test_support::read_file("job.ins"), "TITL s\nEND\n");

    // Two structures: no job files.
    std::filesystem::remove("job.ins");
    out = run("two.cif", structure("data_a", "a") + structure("data_b", "b"));
    EXPECT_FALSE(holds(out, "copied"));
    // Meaningful only because the job.ins of the previous run was removed first.
    EXPECT_FALSE(base::file_exists("job.ins"));
}

// The number is padded to two characters in the report, "#9 :" against "#10:", so the IDs line up.
// File names take it unpadded, as in many_9_s9.res.
TEST_F(ExtractTest, StructuresAreNumberedAndTheirIdStartsInOneColumn) {
    std::string cif;
    for (int i = 1; i <= 12; ++i) cif += structure("data_s" + std::to_string(i), "s");
    const std::string out = run("many.cif", cif);
    EXPECT_TRUE(test_support::in_order(out, {"    . Structure #9 : ID = s9", "    . Structure #10: ID = s10"}));
    for (int i = 1; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_TRUE(base::file_exists("many_" + n + "_s" + n + ".res")) << n;
    }
    EXPECT_TRUE(test_support::in_order(out, {"    . No .HKL file present in the input CIF file !"}));
    EXPECT_FALSE(holds(out, "No .RES file"));
}

TEST_F(ExtractTest, OutputNamesComeFromTheInputNameAndTheBlock) {
    std::filesystem::create_directory("v1.2");
    // input and file differ when the name is given without its extension; archive is what
    // ARCHIVE_CIF must hold after the run.
    struct Case {
        const char* what;
        std::string input;  // ARCHIVE_CIF
        std::string file;   // the CIF written
        std::string cif;
        std::string res;    // the .res expected
        std::string archive;
    };
    // The prefix ends at the first dot of the file name, not of the path: "run.2.cif" gives "run",
    // ".hid.cif" gives an empty prefix and so "_1_a.res", and "v1.2/run.cif" keeps its folder. In
    // the block name slashes become underscores, turning "../../x" into ".._.._x". A block without
    // a structure item takes no number, which is why DATA_X after data_first is still structure 1.
    const std::vector<Case> cases = {
        {"no extension", "archive", "archive.cif", structure("data_a", "a"), "archive_1_a.res", "archive.cif"},
        {"prefix up to the first dot", "run.2.cif", "run.2.cif", structure("data_a", "a"), "run_1_a.res", "run.2.cif"},
        {"a name that begins with a dot", ".hid.cif", ".hid.cif", structure("data_a", "a"), "_1_a.res", ".hid.cif"},
        {"a dotted folder stays in the prefix", "v1.2/run.cif", "v1.2/run.cif", structure("data_a", "a"),
         "v1.2/run_1_a.res", "v1.2/run.cif"},
        {"a dotted folder and a name without extension", "v1.2/archive", "v1.2/archive.cif",
         structure("data_a", "a"), "v1.2/archive_1_a.res", "v1.2/archive.cif"},
        {"a global block", "g.cif", "g.cif", structure("data_GLOBAL", "a"), "g_1_global.res", "g.cif"},
        {"a global set", "g.cif", "g.cif", structure("data_Global_set", "a"), "g_1_global.res", "g.cif"},
        {"DATA_ in capitals is a block line", "c.cif", "c.cif", "data_first\n" + structure("DATA_X", "a"),
         "c_1_X.res", "c.cif"},
        {"a block name that leads elsewhere", "p.cif", "p.cif", structure("data_../../x", "a"), "p_1_.._.._x.res",
         "p.cif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::write_file(c.file, c.cif);
        run_on(c.input);
        EXPECT_EQ(ARCHIVE_CIF, c.archive);
        EXPECT_EQ(test_support::read_file(c.res), "TITL a\nEND\n");
        // Both global cases expect g_1_global.res; a leftover from the first would let the second
        // pass without writing anything.
        std::filesystem::remove(c.res);
    }
    // A structure item before any data_ line is no CIF, by the test every CIF reader makes:
    // nothing is extracted from it.
    test_support::write_file("pre.cif", structure("", "a"));
    ARCHIVE_CIF = "pre.cif";
    console();
    EXPECT_THROW(EXTRACT_FROM_CIF(), base::ProgramStop);
    EXPECT_TRUE(holds(console(), "pre.cif is not a CIF file: no data_ line before its first data item (line 2)"));
    EXPECT_FALSE(base::file_exists("pre_1_?.res"));
}

TEST_F(ExtractTest, OnlyAnItemNameAloneOnItsLineIsExtracted) {
    // Three candidates: a name behind a comment sign, a name with a value on its line, and a name
    // alone. Had either of the first two been accepted, there would be a second structure or a
    // .res file reading "TITL no".
    const std::string out = run("gate.cif",
                                "data_g\n#_shelx_res_file\n;\nTITL no\n;\n_shelx_res_file  x\n;\nTITL no\n;\n" +
                                    structure("", "a"));
    EXPECT_TRUE(test_support::in_order(out, {"    . Structure #1 : ID = g"}));
    EXPECT_FALSE(holds(out, "Structure #2"));
    EXPECT_EQ(test_support::read_file("gate_1_g.res"), "TITL a\nEND\n");
}

TEST_F(ExtractTest, TheFoFcLoopOfAStructureBecomesItsFcfFile) {
    const std::string out =
        run("b7.cif", structure("data_b7", "b7") +
                          "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_calc\n"
                          "_refln_F_squared_meas\n_refln_F_squared_sigma\n_refln_observed_status\n"
                          "   1   0   0    12.10    12.00    1.00 o\n   0   2   1     3.20     3.50    0.40 o\n\n"
                          "_shelx_fcf_checksum 1\n");
    EXPECT_TRUE(test_support::in_order(out, {"      >> Extract .FCF file : b7_1_b7.fcf"}));
    const std::vector<std::string> fcf = lines_of(test_support::read_file("b7_1_b7.fcf"));
    // One data_ line, loop_, seven item names and two rows make 11, so the names occupy 2 to 8 and
    // the rows 9 and 10. The blank line and the checksum after the loop are left out. The block is
    // named after the output file, b7_1_b7, not after the input block.
    ASSERT_EQ(fcf.size(), 11u);
    EXPECT_EQ(fcf[0], "data_b7_1_b7");
    EXPECT_EQ(fcf[1], "loop_");
    EXPECT_EQ(fcf[8], "_refln_observed_status");
    EXPECT_EQ(fcf[10], "   0   2   1     3.20     3.50    0.40 o");
    EXPECT_TRUE(IsValidCif("b7_1_b7.fcf"));
    // An independent reader finds the loop under its dictionary names with the input's rows.
    READ_WITH_INDEPENDENT_READER(reading, "b7_1_b7.fcf");
    EXPECT_EQ(reading.values.at("_refln_index_h"), "[\"1\", \"0\"]");
    // The reader is asked for names in lower case, although the file spells this one with a
    // capital F.
    EXPECT_EQ(reading.values.at("_refln_f_squared_meas"), "[\"12.00\", \"3.50\"]");
    EXPECT_EQ(reading.values.at("_refln_observed_status"), "[\"o\", \"o\"]");
}

TEST_F(ExtractTest, AnItemBeforeTheFirstStructureIsPassedOver) {
    // The same reflection field appears twice: the first precedes any structure item and is
    // dropped with a message, the second follows the .res field and belongs to structure 1.
    const std::string out = run("early.cif", std::string("data_e\n") + kHkl + structure("", "e") + kHkl);
    EXPECT_TRUE(test_support::in_order(
        out, {"    !! _shelx_hkl_file met before any structure item: not extracted !!", "    . Structure #1 : ID = e",
              "      >> Extract .HKL file : early_1_e.hkl  [2 reflections]"}));
    // A file called just ".hkl" would mean the early field was written before an output name had
    // been formed.
    EXPECT_FALSE(base::file_exists(".hkl"));
    EXPECT_TRUE(base::file_exists("early_1_e.res"));
}

TEST_F(ExtractTest, TheCreatorLineHandsOlex2AndJanaCifsOver) {
    struct Case {
        const char* what;
        std::string audit;  // the audit line and what follows it
        const char* creator;  // "" for none
    };
    // The value may stand on the item's line or further down, past blank and comment lines, quoted
    // or between semicolons, in any case of letters: "OLEX2" is reported as Olex2. If another item
    // name comes next there is no value, and a longer item name is not a match.
    const std::vector<Case> cases = {
        {"value on the line", "_audit_creation_method 'Olex2 1.5'", "Olex2"},
        {"value between semicolons", "_audit_creation_method ;OLEX2 1.6;", "Olex2"},
        {"value on the lines that follow", "_audit_creation_method ;\n;\nJana2006 Version : 1\n;", "Jana"},
        {"value on the next line", "_audit_creation_method\n'Olex2 1.5'", "Olex2"},
        {"value after a blank and a comment line", "_audit_creation_method\n\n# by\n'Olex2 1.5'", "Olex2"},
        {"value as a text field after a blank line", "_audit_creation_method\n\n;\nOlex2 1.5\n;", "Olex2"},
        {"the name without a value", "_audit_creation_method\n_audit_update_record ?", ""},
        {"a longer name", "_audit_creation_method_x 'Olex2 1.5'", ""},
        {"another program", "_audit_creation_method 'SHELXL-2018/3'", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both routes accept this instruction item, so the output shows which one was taken: the
        // hand-over writes c_x.res without a number, the ordinary scan counts x as structure 2.
        const std::string out = run("c.cif", structure("data_first", "f") + "data_x\n" + c.audit + "\n" +
                                                  "_iucr_refine_instructions_details\n;\nTITL x\n;\n");
        // The structures before the hand-over are written either way.
        EXPECT_TRUE(test_support::in_order(out, {"    . Structure #1 : ID = first"}));
        if (*c.creator != '\0') {
            EXPECT_TRUE(test_support::in_order(
                out, {"    Input CIF file detected as created by " + std::string(c.creator) + ".",
                      "    . Structure ID: x", "      >> Extract .RES file                 : c_x.res"}));
            EXPECT_FALSE(holds(out, "Structure #2"));
            // The closing remark on absent .HKL files belongs to the ordinary scan and must not
            // follow a hand-over.
            EXPECT_FALSE(holds(out, "No .HKL file present"));
        } else {
            EXPECT_FALSE(holds(out, "detected as created"));
            EXPECT_TRUE(test_support::in_order(out, {"    . Structure #2 : ID = x"}));
        }
    }
}

// The limit is 99 structures. The hundredth stops the program before its file is created, but the
// files of the first 99 stay on disk, and no job copy is made even for a laboratory user in expert
// mode.
TEST_F(ExtractTest, AHundredthStructureStopsTheProgram) {
    lab_user_in_expert_mode();
    std::string cif;
    for (int i = 1; i <= 100; ++i) cif += structure("data_s" + std::to_string(i), "s");
    test_support::write_file("big.cif", cif);
    ARCHIVE_CIF = "big.cif";
    console();
    EXPECT_THROW(EXTRACT_FROM_CIF(), base::ProgramStop);
    const std::string out = console();
    EXPECT_TRUE(test_support::in_order(
        out, {"    . Structure #99: ID = s99", "   ",
              "      >> Number of structures to extract too large: Program will be stopped ! ", "   "}));
    EXPECT_TRUE(base::file_exists("big_99_s99.res"));
    EXPECT_FALSE(base::file_exists("big_100_s100.res"));
    EXPECT_FALSE(base::file_exists("job.ins"));
}

TEST_F(ExtractTest, MissingOrEmptyInput) {
    ARCHIVE_CIF = "x.cif";
    console();
    EXPECT_THROW(EXTRACT_FROM_CIF(), base::ProgramStop);
    EXPECT_TRUE(test_support::in_order(console(), {"   ", "      >>> x.cif does not exist !", "   "}));

    const std::string out = run("plain.cif", "data_p\n_cell_length_a 5.0\n");
    // Only absent .RES and .HKL files are remarked on; nothing is said about .FAB or .FCF.
    EXPECT_EQ(out, info("") + info("  . No .RES file present in the input CIF file !") + info("") +
                       info("  . No .HKL file present in the input CIF file !") + info(""));
    // Listing the directory shows that neither run left a stray file, including the first one,
    // whose input did not exist.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(".")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"plain.cif"}));
}

TEST_F(ExtractTest, AnOutputThatCannotBeCreatedIsReportedAndTheScanGoesOn) {
    // A directory with the output's name makes creating the file fail.
    std::filesystem::create_directory("b7_1_b7.res");
    std::filesystem::copy_file(kB7, "b7.cif");
    const std::string out = run_on("b7.cif");
    EXPECT_TRUE(test_support::in_order(out, {"    . Structure #1 : ID = b7", "    !! Unable to create b7_1_b7.res !!",
                                             "      >> Extract .HKL file : b7_1_b7.hkl  [3 reflections]"}));
    // The file not written is not announced.
    EXPECT_FALSE(test_support::holds(out, "Extract .RES file")) << out;
    // The .fab file is the last one reported for this sample, so its presence shows that the scan
    // went on to the end.
    EXPECT_TRUE(base::file_exists("b7_1_b7.fab"));
}

}  // namespace
