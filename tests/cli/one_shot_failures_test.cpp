// Whole-program runs of the one-shot actions of the command line whose file cannot be read
// (missing, a folder, a line longer than a CIF line, no CIF at all, no name given) or whose
// product cannot be written (a folder of its name): each says why, writes nothing, says no
// success line and ends with the failed-run status, as CREATE_ARCHIVE of a missing file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "../base/output_lines.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real_cif(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name);
}

// NaCl.cif with a comment line of 2049 characters, one more than a CIF line holds.
std::string cif_with_a_long_line() {
    return test_support::changed_text(real_cif("NaCl.cif"), "_journal_year      2000",
                                      "_journal_year      2000\n#" + std::string(2048, 'x'));
}

const std::string kLongLine = "   !! t.cif is not a CIF file: its line 16 holds 2049 characters, more than the 2048 of a "
                              "CIF line !!";

struct Road {
    std::vector<std::string> words;
    std::string said;
    std::string input = {};   // the keyboard: the answer of a question the action asks
    std::string folder = {};  // a folder made under the name of the action's product
    std::map<std::string, std::string> files = {};  // placed beside the others (the settings too)
};

// A SHELXL CIF whose one embedded file is its instruction file, and the same written by Olex2.
const std::string kResOnly = "data_r\n_audit_creation_method 'SHELXL-2018/3'\n_shelx_res_file\n;\nTITL r\nEND\n;\n"
                             "_shelx_res_checksum 1\n";
const std::string kOlexResOnly =
    "data_r\n_audit_creation_method 'Olex2 1.5'\n_iucr_refine_instructions_details\n;\nTITL r\nEND\n;\n";

// What the roads find in their folder: a good archive (for ADD_HKL's second file), a CIF with
// a line too long, a folder with a CIF's name, a real structure CIF, the CIFs that embed an
// instruction file, and files that are no CIF: binary bytes, data items without a data_ line,
// text without a data block and an empty file.
std::map<std::string, std::string> placed() {
    return {{"good.cif", real_cif("NaCl.cif")},
            {"t.cif", cif_with_a_long_line()},
            {"thpp.cif", real_cif("thpp.cif")},
            {"r.cif", kResOnly},
            {"o.cif", kOlexResOnly},
            {"bin.cif", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\xff", 18)},
            {"items.cif", "_cell_length_a 5.0\n_cell_length_b 5.0\n"},
            {"note.cif", "# a note, no data block\n"},
            {"empty.cif", ""}};
}

const std::string kDirectory = " cannot be created (Is a directory) !!";
const std::string kInputEnded = "    !! The input ended before the question was answered: the run stops !!";

// thpp's six cell items alone (no group, no atom), and a cell with its group and no atom.
std::string cell_items() {
    return "_cell_length_a 6.9196(1)\n_cell_length_b 14.5749(2)\n_cell_length_c 9.7248(1)\n_cell_angle_alpha 90\n"
           "_cell_angle_beta 90.637(1)\n_cell_angle_gamma 90\n";
}
const std::string kCellOnly = "data_cellonly\n" + cell_items();
const std::string kGroupNoAtom = "data_groupnoatom\n" + cell_items() + "_space_group_name_H-M_alt 'P 21/n'\n";
std::string settings(const std::string& switch_name) { return "[COMMAND LINE ARGUMENTS]\n" + switch_name + " = 1\n"; }

TEST(OneShotFailures, AnActionWhoseFileCannotBeReadEndsAsAFailedRun) {
    ASSERT_FALSE(cif_with_a_long_line().empty());
    const std::vector<Road> roads = {
        {{"EXTRACT", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"EXTRACT", "t.cif"}, kLongLine},
        {{"EXTRACT", "dir.cif"}, "      >>> dir.cif is a folder, not a file !"},
        {{"EXTRACT_OLEX", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"EXTRACT_OLEX", "t.cif"}, kLongLine},
        {{"EXTRACT_CIF", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"EXTRACT_CIF", "t.cif"}, kLongLine},
        {{"EXTRACT_CIF"}, "   A global multiple CIF file name has to be given as argument for this purpose !!"},
        {{"ADD_HKL", "missing.cif", "good.cif"}, "      >>> missing.cif does not exist !"},
        {{"ADD_HKL", "good.cif", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"ADD_HKL", "t.cif", "good.cif"}, kLongLine},
        {{"ADD_HKL"}, "      >>> .cif does not exist !"},
        // The instruction file from a solution reads the cell of struct.cif.
        {{"SOLVE_TO_INS"}, "      >>> struct.cif does not exist !"},
        {{"CREATE_INS"}, "      >>> struct.cif does not exist !"},
        {{"REPORT", "missing.cif"}, "      >>> missing.cif does not exist !"},
        {{"REPORT_TXT", "t.cif"}, kLongLine},
        {{"ARCHIVE.CIF"}, "      >>> ARCHIVE.CIF does not exist !", "y\n"},
        {{"CREATE_GLOBAL_CIF", "missing.buf"}, "      >>> missing.buf does not exist !"},
        {{"SEQ=missing.seq"}, "      >>> missing.seq does not exist !"},
        {{"CREATE_ARCHIVE", "missing.cif"}, "CIF files do not exist. Program will be stopped !"},
        // The same CIF test as every reader, and a file without a data block.
        {{"EXTRACT", "bin.cif"}, "   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 3) !!"},
        {{"EXTRACT_OLEX", "bin.cif"}, "   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 3) !!"},
        {{"EXTRACT", "items.cif"}, "   !! items.cif is not a CIF file: no data_ line before its first data item (line 1) !!"},
        {{"EXTRACT_OLEX", "items"}, "   !! items.cif is not a CIF file: no data_ line before its first data item (line 1) !!"},
        {{"EXTRACT", "note.cif"}, "   !! note.cif holds no CIF data block: nothing is extracted !!"},
        {{"EXTRACT", "empty.cif"}, "   !! empty.cif holds no CIF data block: nothing is extracted !!"},
        {{"EXTRACT_OLEX", "empty.cif"}, "   !! empty.cif holds no CIF data block: nothing is extracted !!"},
        // A product that cannot be written: a folder stands under its name.
        {{"REPORT_TXT", "thpp.cif"}, "    !! thpp_structural_report.txt" + kDirectory, "", "thpp_structural_report.txt"},
        {{"REPORT", "thpp.cif"}, "    !! thpp_structural_report.html" + kDirectory, "", "thpp_structural_report.html"},
        {{"REPORT_LATEX", "thpp.cif"}, "    !! thpp_structural_report.tex" + kDirectory, "", "thpp_structural_report.tex"},
        {{"REPORT_LATEX", "thpp.cif"}, "    !! preambule.tex" + kDirectory, "", "preambule.tex"},
        {{"EXTRACT", "r.cif"}, "    !! Unable to create r_1_r.res !!", "", "r_1_r.res"},
        {{"EXTRACT_OLEX", "o.cif"}, "    !! Unable to create o_r.res !!", "", "o_r.res"},
        // The Olex2 CIF handed over by EXTRACT.
        {{"EXTRACT", "o.cif"}, "    !! Unable to create o_r.res !!", "", "o_r.res"},
        {{"EXTRACT_CIF", "r.cif"}, "    !! Unable to create 01_r.cif !!", "", "01_r.cif"},
        {{"CREATE_CIF_BUFFER"}, "    !! CIF_files.buf cannot be written (Is a directory) !!", "", "CIF_files.buf"},
        {{"HTML"}, "    !! mirvante.html cannot be written: the HTML user's guide is not created !!", "", "mirvante.html"},
        {{"HELP"}, "    !! MIRVANTE_manual.txt" + kDirectory, "", "MIRVANTE_manual.txt"},
        {{"KEY"}, "    !! MIRVANTE_keys.txt" + kDirectory, "", "MIRVANTE_keys.txt"},
        {{"CLA"}, "    !! MIRVANTE_cla.txt" + kDirectory, "", "MIRVANTE_cla.txt"},
        {{"NEWS"}, "    !! MIRVANTE_news.txt" + kDirectory, "", "MIRVANTE_news.txt"},
        // A file without a data block gives an archive nothing, as it gives REPORT and EXTRACT.
        {{"ARCHIVE.CIF"}, "   !! ARCHIVE.CIF holds no CIF data block: nothing is completed !!", "y\n", "",
         {{"ARCHIVE.CIF", ""}}},
        {{"ARCHIVE.CIF"}, "   !! ARCHIVE.CIF holds no CIF data block: nothing is completed !!", "y\n", "",
         {{"ARCHIVE.CIF", "abc def\nghi\n"}}},
        {{"CREATE_ARCHIVE", "note"}, "   !! note.cif holds no CIF data block: nothing is read from it !!"},
        {{"CREATE_ARCHIVE", "empty"}, "CIF files do not exist. Program will be stopped !"},
        // A product named as a file the action reads: the buffer named as a CIF of the folder,
        // the reflection CIF that ADD_HKL's product would be, a structure whose extracted file
        // is the file extracted from, an archive named as its refinement CIF.
        {{"CREATE_CIF_BUFFER", "thpp.cif"}, "    !! thpp.cif: a CIF buffer name may not end in .cif: nothing is written !!"},
        {{"ADD_HKL", "good", "good_hkl"}, "    !! good_hkl.cif is a file this run reads: it is not written over !!", "", "",
         {{"good_hkl.cif", real_cif("NaCl.cif")}}},
        {{"EXTRACT_CIF", "01_r.cif"}, "    !! 01_r.cif is a file this run reads: it is not written over !!", "", "",
         {{"01_r.cif", kResOnly}}},
        {{"CREATE_ARCHIVE", "mirvante_archive"},
         "    !! mirvante_archive.cif is a file this run reads: it is not written over !!", "", "",
         {{"mirvante_archive.cif", real_cif("thpp.cif")}, {"import.cif", real_cif("thpp.cif")}}},
        // A structure file from which no structure is read.
        {{"note.cif"}, "   !! No structure read from note.cif: the model is left as it was !!"},
        {{"text.ins"}, "   !! No structure read from text.ins: the model is left as it was !!", "", "",
         {{"text.ins", "abc def\nghi\n"}}},
        {{"bin.ins"}, "   !! No structure read from bin.ins: the model is left as it was !!", "", "",
         {{"bin.ins", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\xff\n", 19)}}},
        // The products the settings ask for, where a folder stands under the product's name.
        {{"thpp.cif"}, "    !! thpp_structural_report.txt" + kDirectory, "", "thpp_structural_report.txt",
         {{"mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_report_TXT = 1\n"}}},
        {{"r.cif"}, "    !! Unable to create r_1_r.res !!", "", "r_1_r.res",
         {{"mirvante.ini", "[COMMAND LINE ARGUMENTS]\nextract_res_hkl = 1\n"}}},
        // A structure file the settings ask to write again in another form.
        {{"thpp.ins"}, "    !! Unable to write thpp_ins_A.PDB (Is a directory) !!", "", "thpp_ins_A.PDB",
         {{"mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_PDB = 1\n"},
          {"thpp.ins", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.ins")}}},
        {{"thpp.cif"}, "    !! Unable to write thpp_cif_A.PDB (Is a directory) !!", "", "thpp_cif_A.PDB",
         {{"mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_PDB = 1\n"}}},
        // A CIF that embeds no file extracts nothing.
        {{"EXTRACT", "thpp.cif"}, "    . No .RES file present in the input CIF file !"},
        {{"EXTRACT_OLEX", "thpp.cif"}, "      >> RES file not extracted !"},
        // A structure file named that is missing, asked for again, and the input ends there.
        {{"nosuch.cif"}, kInputEnded},
        {{"nosuch.cfl"}, kInputEnded},
        {{"nosuch"}, kInputEnded},
        // The question of an archive with an input missing, or of a completion, whose input ends.
        {{"CREATE_ARCHIVE", "x"}, kInputEnded, "", "", {{"x.cif", ""}, {"import.cif", real_cif("thpp.cif")}}},
        {{"CREATE_ARCHIVE", "x"}, kInputEnded, "", "", {{"x.cif", "abc def\nghi\n"}, {"import.cif", real_cif("thpp.cif")}}},
        {{"CREATE_ARCHIVE", "x"}, kInputEnded, "", "", {{"import.cif", real_cif("thpp.cif")}}},
        {{"CREATE_ARCHIVE", "x"}, kInputEnded, "", "", {{"x.cif", real_cif("thpp.cif")}, {"import.cif", ""}}},
        {{"ARCHIVE.CIF"}, kInputEnded, "", "", {{"ARCHIVE.CIF", real_cif("thpp.cif")}}},
        // The structure files the settings ask of a CIF that gives no group, or no atom.
        {{"cellonly.cif"},
         "    !! cellonly.cif gives no structure (no space group): the structure files asked for are not written !!", "", "",
         {{"cellonly.cif", kCellOnly}, {"mirvante.ini", settings("create_PDB")}}},
        {{"cellonly.cif"},
         "    !! cellonly.cif gives no structure (no space group): the structure files asked for are not written !!", "", "",
         {{"cellonly.cif", kCellOnly}, {"mirvante.ini", settings("create_PAT_PRF")}}},
        {{"cellonly.cif"},
         "    !! cellonly.cif gives no structure (no space group): the structure files asked for are not written !!", "", "",
         {{"cellonly.cif", kCellOnly}, {"mirvante.ini", settings("create_INS")}}},
        {{"groupnoatom.cif"}, "      !! No input atoms !!", "", "",
         {{"groupnoatom.cif", kGroupNoAtom}, {"mirvante.ini", settings("create_PDB")}}},
        {{"groupnoatom.cif"}, "      !! No input atoms !!", "", "",
         {{"groupnoatom.cif", kGroupNoAtom}, {"mirvante.ini", settings("create_XYZ")}}},
        {{"groupnoatom.cif"}, "    !! No input atoms : diffraction pattern can not be calculated !!", "", "",
         {{"groupnoatom.cif", kGroupNoAtom}, {"mirvante.ini", settings("create_PAT_PRF")}}},
        {{"groupnoatom.cif"}, "   No atoms. Please enter ATOM instruction !", "", "",
         {{"groupnoatom.cif", kGroupNoAtom}, {"mirvante.ini", settings("create_FST")}}},
    };
    for (const Road& road : roads) {
        std::string line;
        for (const std::string& w : road.words) line += w + " ";
        SCOPED_TRACE(line);
        Folder dir;
        std::set<std::string> before = {"mirvante.ini", "mirvante.log", "dir.cif"};
        for (const auto& [name, text] : placed()) {
            dir.write(name, text);
            before.insert(name);
        }
        for (const auto& [name, text] : road.files) {
            dir.write(name, text);
            before.insert(name);
        }
        std::filesystem::create_directory(dir.file("dir.cif"));
        if (!road.folder.empty()) {
            std::filesystem::create_directory(dir.file(road.folder));
            before.insert(road.folder);
        }
        const RunResult r = dir.run(road.words, road.input);
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, road.said + "\n")) << r.out;
        // No line tells of a file written: created, extracted, or a documentation file that holds the text.
        for (const char* success : {"has been created", ">> Extract .", "is now compatible", "in MIRVANTE_"})
            EXPECT_FALSE(holds(r.out, success)) << r.out;
        // (A completion whose question's input ends stops before the log is opened.)
        std::set<std::string> left = dir.left();
        left.insert("mirvante.log");
        EXPECT_EQ(left, before);
        // Every file the folder held is as it was.
        for (const auto& [name, text] : placed()) EXPECT_EQ(dir.text(name), text) << name;
        for (const auto& [name, text] : road.files)
            if (name != "mirvante.ini") EXPECT_EQ(dir.text(name), text) << name;
    }
}

}  // namespace
