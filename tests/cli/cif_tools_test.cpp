// Whole-program runs of the CIF tools: ADD_HKL and EXTRACT_CIF from the command line, READ_CIF
// with CLEAR, and READ_NREPORT with and without the browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "../base/output_lines.h"
#include "../support/cif_reader.h"
#include "../support/cif_syntax.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kEnd = "     All MIRVANTE results are stored in mirvante.log file. ";

TEST(CifTools, AddHklEmbedsTheReflectionsIntoTheArchive) {
    Folder dir;
    dir.write("archive.cif", "data_s42\n_cell_length_a 5.4321(3)\n# .HKL SHELXL file: job.hkl\n"
                             "_diffrn_radiation_type 'Mo K\\a'\n");
    dir.write("job.cif", "data_job\n_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n   0   1   1   -0.50    0.20\n"
                         "   0   0   0    0.00    0.00\n;\n_shelx_hkl_checksum   6789\n");
    const RunResult r = dir.run({"ADD_HKL", "archive", "job"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"   ", "   . archive CIF file                   : archive.cif",
                                 "   . CIF file with hkl's                : job.cif",
                                 "   . final archive CIF file with hkl's  : archive_hkl.cif", "   ",
                                 "    >> hkl data have been embedded into the archive_hkl.cif file.", "   "}))
        << r.out;
    const std::vector<std::string> written = lines_of(dir.text("archive_hkl.cif"));
    ASSERT_EQ(written.size(), 14u);
    EXPECT_EQ(written[2], "# hkl data extracted from: job.cif");
    EXPECT_EQ(written[12], "# ............... End of .HKL file ........................................... #");
    EXPECT_TRUE(IsValidCif(dir.file("archive_hkl.cif")));
}

// Runs ADD_HKL of job.cif into archive.cif in the folder and checks what gemmi reads of the
// result: every block of the archive with its items as they were, and the field of job.cif, its
// checksum 60981, in block `block` alone.
void expect_the_field_in_block(const Folder& dir, const std::string& block) {
    const RunResult r = dir.run({"ADD_HKL", "archive", "job"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "    >> hkl data have been embedded into the archive_hkl.cif file.")) << r.out;
    READ_WITH_INDEPENDENT_READER(written, dir.file("archive_hkl.cif"));
    READ_WITH_INDEPENDENT_READER(archive, dir.file("archive.cif"));
    READ_WITH_INDEPENDENT_READER(source, dir.file("job.cif"));
    const auto out_blocks = cif_reader::blocks_of(written), in_blocks = cif_reader::blocks_of(archive);
    ASSERT_EQ(out_blocks.size(), in_blocks.size());
    for (std::size_t b = 0; b < in_blocks.size(); ++b) {
        SCOPED_TRACE(in_blocks[b].first);
        EXPECT_EQ(out_blocks[b].first, in_blocks[b].first);
        EXPECT_EQ(cif_reader::differences(in_blocks[b].second, out_blocks[b].second,
                                          {"_shelx_hkl_file", "_shelx_hkl_checksum"}),
                  "");
        const bool holder = in_blocks[b].first == block;
        EXPECT_EQ(out_blocks[b].second.count("_shelx_hkl_file"), holder ? 1u : 0u);
        if (holder) {
            EXPECT_EQ(out_blocks[b].second.at("_shelx_hkl_file"), source.values.at("_shelx_hkl_file"));
            EXPECT_EQ(out_blocks[b].second.at("_shelx_hkl_checksum"), "[\"60981\"]");
        }
    }
}

// The field goes into the structure's own block: in place of the archive's comment line when it
// has one, else at the end of that block, wherever the block stands. gemmi reads the field there
// as the .hkl it came from, and every other item of every block as the archive gave it.
TEST(CifTools, AddHklEmbedsTheFieldInTheStructureBlockOfAnyArchive) {
    const std::string hkl = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl");
    const std::string job =
        test_support::real_cif_text("thpp.cif") + "_shelx_hkl_file\n;\n" + hkl + ";\n_shelx_hkl_checksum   60981\n";
    const std::string cu = test_support::real_cif_text("cu3182sup1.cif");
    const std::size_t global = cu.find("data_global");
    ASSERT_NE(global, std::string::npos);
    // The program's own archive of thpp.cif: its structure's block, then the closing box.
    std::string own;
    {
        Folder made;
        made.write("job.cif", test_support::real_cif_text("thpp.cif"));
        ASSERT_EQ(made.run({"CREATE_ARCHIVE", "job"}, "y\n").status, 0);
        own = made.text("mirvante_archive.cif");
    }
    struct Case {
        const char* what;
        std::string archive;
        std::string block;
    };
    const std::vector<Case> cases = {
        {"the structure block before a publication block", cu, "I"},
        {"the structure block after a publication block", cu.substr(global) + cu.substr(0, global), "I"},
        {"one block", test_support::real_cif_text("NaCl.cif"), "4300180"},
        {"the program's own archive", own, "global"},
        {"the comment's words inside a text field",
         "data_t\n_cell_length_a 5.4321(3)\n_publ_section_comment\n;\n# .HKL SHELXL file: in the text\n;\n", "t"},
        {"the comment line", "data_s42\n_cell_length_a 5.4321(3)\n# .HKL SHELXL file: job.hkl\n_diffrn_radiation_type 'Mo K\\a'\n",
         "s42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        dir.write("archive.cif", c.archive);
        dir.write("job.cif", job);
        expect_the_field_in_block(dir, c.block);
        // The reflection lines of the field are those of the .hkl.
        const std::string text = dir.text("archive_hkl.cif");
        EXPECT_TRUE(holds(text, "\n_shelx_hkl_file\n;\n" + hkl + ";\n_shelx_hkl_checksum   60981\n"));
    }
}

// In an archive of two structures the field goes into the block of the structure it belongs to:
// the block of the source's block name, else the one whose cell is the source's (a block renamed
// for the paper), in either order; gemmi reads it there and every other item as the archive
// gave it. A source whose structure is none of the archive's is refused by name.
TEST(CifTools, AddHklEmbedsTheFieldInTheBlockOfItsOwnStructure) {
    const std::string hkl = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl");
    const std::string field_end = ";\n_shelx_hkl_checksum   60981\n";
    const std::string thpp = test_support::real_cif_text("thpp.cif");
    const std::string batio3 = test_support::real_cif_text("BaTiO3.cif");
    const std::string thpp_job = thpp + "_shelx_hkl_file\n;\n" + hkl + field_end;
    const std::string batio3_job = batio3 + "_shelx_hkl_file\n;\n   1   0   0  812.00   10.00\n   0   0   0    0.00    0.00\n" +
                                   field_end;
    const std::string renamed = test_support::replaced_once(thpp, "data_global", "data_thpp_paper");
    struct Case {
        const char* what;
        std::string archive, job;
        std::string block;  // the block that takes the field
    };
    const std::vector<Case> cases = {
        {"thpp after BaTiO3", batio3 + thpp, thpp_job, "global"},
        {"thpp before BaTiO3", thpp + batio3, thpp_job, "global"},
        {"BaTiO3 before thpp", batio3 + thpp, batio3_job, "1513252"},
        {"BaTiO3 after thpp", thpp + batio3, batio3_job, "1513252"},
        {"thpp renamed, by its cell", batio3 + renamed, thpp_job, "thpp_paper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        dir.write("archive.cif", c.archive);
        dir.write("job.cif", c.job);
        expect_the_field_in_block(dir, c.block);
    }
    // thpp's reflections in an archive of BaTiO3 and CaTiO3 belong to neither.
    Folder dir;
    dir.write("archive.cif", batio3 + test_support::real_cif_text("CaTiO3.cif"));
    dir.write("job.cif", thpp_job);
    const RunResult r = dir.run({"ADD_HKL", "archive", "job"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(holds(r.out, "    No structure of archive.cif is data_global of job.cif (by its block name or its cell): "
                             "the hkl data are not embedded. Program will be stopped !"))
        << r.out;
    EXPECT_FALSE(holds(r.out, "have been embedded"));
    EXPECT_FALSE(dir.has("archive_hkl.cif"));
}

// An archive with no data block has no block to take the field: refused by name, nothing written.
TEST(CifTools, AddHklRefusesAnArchiveWithoutADataBlock) {
    Folder dir;
    dir.write("archive.cif", "# an archive with nothing in it yet\n");
    dir.write("job.cif", "data_job\n_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n;\n_shelx_hkl_checksum   6789\n");
    const RunResult r = dir.run({"ADD_HKL", "archive", "job"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(holds(r.out, "    No data block in archive.cif to take the hkl data. Program will be stopped !")) << r.out;
    EXPECT_FALSE(holds(r.out, "have been embedded"));
    EXPECT_FALSE(dir.has("archive_hkl.cif"));
}

TEST(CifTools, AddHklAndExtractCifOnAMissingFileEndTheProgram) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"ADD_HKL", "archive", "job"}, std::vector<std::string>{"EXTRACT_CIF", "global"}}) {
        SCOPED_TRACE(words[0]);
        Folder dir;
        const RunResult r = dir.run(words, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(in_order(r.out, {"   ", "      >>> " + words[1] + ".cif does not exist !", "   ", kEnd})) << r.out;
        EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.ini", "mirvante.log"}));
    }
}

// A binary file in place of either CIF is refused by name; nothing is embedded.
TEST(CifTools, AddHklRefusesAFileThatIsNoCif) {
    const std::string binary("data_x\n\x01\0\x02\n", 11);
    const std::string archive = "data_s42\n# .HKL SHELXL file: job.hkl\n";
    const std::string job = "data_job\n_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n;\n_shelx_hkl_checksum   6789\n";
    for (const bool archive_bad : {true, false}) {
        SCOPED_TRACE(archive_bad);
        Folder dir;
        dir.write("archive.cif", archive_bad ? binary : archive);
        dir.write("job.cif", archive_bad ? job : binary);
        const RunResult r = dir.run({"ADD_HKL", "archive", "job"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(holds(r.out, "   !! " + std::string(archive_bad ? "archive" : "job") +
                                     ".cif is not a CIF file: it is not text (a NUL byte in line 2) !!"))
            << r.out;
        EXPECT_FALSE(dir.has("archive_hkl.cif"));
    }
}

TEST(CifTools, ExtractCifWithoutADataBlockSaysSo) {
    Folder dir;
    dir.write("global.cif", "# a note\nno block here\n");
    const RunResult r = dir.run({"EXTRACT_CIF", "global"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"   ", "   !! No data block found in global.cif: nothing is extracted !!", "   "})) << r.out;
    EXPECT_EQ(dir.left(), (std::set<std::string>{"global.cif", "mirvante.ini", "mirvante.log"}));
}

TEST(CifTools, ExtractCifWritesOneCifPerStructure) {
    Folder dir;
    std::string global = "data_global\n_publ_contact_author_name 'A. B.'\n";
    for (const std::string name : {"cu12", "zn7_long_block_name_x"}) {
        global += "data_" + name + "\n# Date of experiment: 15 mars 2024" + std::string(44, ' ') + "#\n" +
                  "_diffrn_measurement_device_type  'D8 VENTURE Bruker AXS'\n_diffrn_detector '(CMOS) PHOTON III'\n" +
                  "_diffrn_radiation_type MoK\\a\n#===END OF CIF FILE FOR COMPOUND " + name + "\n#\n#\n#\n#\n";
    }
    dir.write("global.cif", global);
    const RunResult r = dir.run({"EXTRACT_CIF", "global"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(
        r.out, {"        Compound #       Structure ID        Date of experiment       Diffractometer                "
                "Detector          Radiation       Extracted CIF file",
                "   ",
                "            1            cu12                15 mars 2024             D8 VENTURE Bruker AXS        "
                "                   (CMOS) PHOTON III               MoK\\a                           01_cu12.cif",
                "            2            zn7_long_block_n    15 mars 2024             D8 VENTURE Bruker AXS        "
                "                   (CMOS) PHOTON III               MoK\\a                           "
                "02_zn7_long_block_name_x.cif"}))
        << r.out;
    EXPECT_EQ(lines_of(dir.text("01_cu12.cif")).size(), 11u);
    EXPECT_TRUE(IsValidCif(dir.file("02_zn7_long_block_name_x.cif")));
}

// The blocks of a CIF text or file as gemmi reads them, each with its names' values.
using Blocks = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;
Blocks gemmi_blocks_of_file(const std::string& path) {
    const cif_reader::Reading reading = cif_reader::read(path);
    EXPECT_EQ(reading.status, 0) << path << "\n" << reading.out;
    return cif_reader::blocks_of(reading);
}
Blocks gemmi_blocks(const std::string& text) {
    Folder dir;
    dir.write("x.cif", text);
    return gemmi_blocks_of_file(dir.file("x.cif"));
}

// Joined CIFs as databases and journals join them: each structure block, global ones included,
// gets its own file, which gemmi reads as that block alone; a global block without a structure
// adds to the file of the structure it follows what that block lacks, as before.
TEST(CifTools, ExtractCifWritesEveryStructureBlockAlone) {
    const auto real = [](const std::string& name) {
        return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name);
    };
    const std::string batio3 = real("BaTiO3.cif"), thpp = real("thpp.cif"), nacl = real("NaCl.cif");
    const std::string journal = real("cu3182sup1.cif");
    const std::string block_i = journal.substr(0, journal.find("data_global"));
    const std::string publication = journal.substr(journal.find("data_global"));
    std::string nacl_global = nacl;
    nacl_global.replace(nacl_global.find("data_4300180"), 12, "data_GLOBAL");
    const std::string cells =
        "data_cells\n_cell_length_a 5.4321\n_cell_length_b 6.5432\n_cell_length_c 7.6543\n_cell_angle_alpha 90\n"
        "_cell_angle_beta 101.5\n_cell_angle_gamma 90\n";
    const std::string publ = "data_global\n_publ_contact_author_name 'A. B.'\n_journal_year 2021\n";
    const std::string small = "data_a\n_journal_year 2020\nloop_\n_atom_site_label\n_atom_site_fract_x\nNa1 0.5\n";
    // Each file: its name and the pieces whose block it holds, the first one's items winning.
    struct File {
        std::string name;
        std::vector<const std::string*> pieces;
    };
    const struct {
        std::string what;
        std::vector<const std::string*> joined;
        std::vector<File> files;
        // A row's texts, the structure's own items in any order (its detector, named
        // _diffrn_detector, absent beside _diffrn_detector_area_resol_mean).
        std::string row = {};
    } cases[] = {
        {"a database structure, then one in a global block", {&batio3, &thpp},
         {{"01_1513252.cif", {&batio3}}, {"02_global.cif", {&thpp}}},
         "Rigaku Saturn 724" + std::string(63, ' ') + "Synchrotron"},
        {"the structure in a global block first", {&thpp, &batio3},
         {{"01_global.cif", {&thpp}}, {"02_1513252.cif", {&batio3}}}},
        {"a block of a cell, then a structure in a global block", {&cells, &thpp},
         {{"01_cells.cif", {&cells}}, {"02_global.cif", {&thpp}}}},
        {"three structures, two in global blocks", {&thpp, &nacl_global, &batio3},
         {{"01_global.cif", {&thpp}}, {"02_GLOBAL.cif", {&nacl_global}}, {"03_1513252.cif", {&batio3}}}},
        {"a publication block before three structures", {&publ, &batio3, &nacl, &thpp},
         {{"01_1513252.cif", {&batio3}}, {"02_4300180.cif", {&nacl}}, {"03_global.cif", {&thpp}}}},
        {"a journal's structure and its publication block", {&block_i, &publication},
         {{"01_I.cif", {&block_i, &publication}}},
         "Bruker APEXII CCD" + std::string(63, ' ') + "MoK\\a"},
        {"a publication block repeating a structure's item", {&small, &publ}, {{"01_a.cif", {&small, &publ}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        std::string joined;
        for (const std::string* piece : c.joined) joined += *piece;
        dir.write("m.cif", joined);
        const RunResult r = dir.run({"EXTRACT_CIF", "m.cif"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(holds(r.out, c.row)) << r.out;
        std::set<std::string> expected = {"m.cif", "mirvante.ini", "mirvante.log"};
        for (const File& f : c.files) expected.insert(f.name);
        EXPECT_EQ(dir.left(), expected);
        for (const File& f : c.files) {
            SCOPED_TRACE(f.name);
            EXPECT_TRUE(holds(r.out, f.name + "\n")) << r.out;
            if (!dir.has(f.name)) continue;
            EXPECT_TRUE(IsValidCif(dir.file(f.name)));
            Blocks want = gemmi_blocks(*f.pieces.front());
            ASSERT_EQ(want.size(), 1u);
            for (std::size_t k = 1; k < f.pieces.size(); ++k) {
                const Blocks given = gemmi_blocks(*f.pieces[k]);
                ASSERT_EQ(given.size(), 1u);
                for (const auto& [name, values] : given.front().second) want.front().second.emplace(name, values);
            }
            EXPECT_EQ(gemmi_blocks_of_file(dir.file(f.name)), want);
        }
    }
}

TEST(CifTools, ReadCifClearReadsTheCopy) {
    Folder dir;
    std::string cif = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/thpp.cif");
    for (std::size_t at = cif.find('\n'); at != std::string::npos; at = cif.find('\n', at + 4)) cif.insert(at, "\n  ");
    dir.write("job.cif", cif);
    const RunResult r = dir.run({}, "READ_CIF job.cif CLEAR\nREAD_CIF job.cif CLEAR\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(dir.has("job_cif"));
    EXPECT_EQ(dir.text("job.cif"), cif);
    for (const std::string& line : lines_of(dir.text("job_cif"))) EXPECT_FALSE(line.empty());
    // The copy, which replaced the first one, is read whole both times.
    const std::string cell = "    . CELL:     6.9200   14.5750    9.7250   90.0000   90.6370   90.0000";
    EXPECT_EQ(test_support::count_of(r.out, cell), 2) << r.out;
    EXPECT_EQ(test_support::count_of(r.out, "    . SPACE GROUP: P 1 21/n 1"), 2) << r.out;
}

class CifToolsPage : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("nreport.html",
                   "<H2>Experiment</H2>\n<TR><TD>Temperature</TD><TD ALIGN=RIGHT>100.0 K</TD></TR>\n<H3>Cell</H3>\n"
                   "<TD>90&deg;</TD>\n&lt;TD>\n<h2>low</h2>\n<ADDRESS>x</ADDRESS>\n");
    }
    void with_browser() {
        const std::string script = dir_.file("browser.sh");
        dir_.write("browser.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + dir_.file("browser.log") +
                                     "'; done\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        dir_.write("mirvante.ini", "[EXTERNAL APPLICATIONS]\nbrowser = " + script + "\n");
    }
    Folder dir_;
};

TEST_F(CifToolsPage, ThePageIsPrintedAsText) {
    const RunResult r = dir_.run({}, "READ_NREPORT\nREAD_HTMLREPORT browse\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> page = {"    *** Experiment ***", "      Temperature  100.0 K", "     >> Cell",
                                           "      90 deg.",           "     < TD>",                 "    <h2>low</h2>",
                                           "   "};
    std::vector<std::string> twice = page;
    twice.insert(twice.end(), page.begin(), page.end());
    EXPECT_TRUE(in_order(r.out, twice)) << r.out;
}

TEST_F(CifToolsPage, BrowseHandsThePageToTheBrowser) {
    with_browser();
    const RunResult r = dir_.run({}, "READ_NREPORT browse\nREAD_NREPORT_HTML BROWSER\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string address = "file://" + dir_.path().string() + "/nreport.html";
    EXPECT_EQ(dir_.text("browser.log"), address + "\n" + address + "\n");
    EXPECT_FALSE(holds(r.out, "*** Experiment ***")) << r.out;
}

TEST_F(CifToolsPage, AMissingPageIsTold) {
    std::filesystem::remove(dir_.file("nreport.html"));
    const RunResult r = dir_.run({}, "READ_NREPORT\nxx\n");
    EXPECT_TRUE(in_order(r.out, {"   ", "      >>> nreport.html does not exist !", "   "})) << r.out;
}

}  // namespace
