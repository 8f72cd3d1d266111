// Whole-program runs of a structure file named on the command line under each key of the
// settings section that asks a product (every create_ and extract_ key): on a file that can give
// the product it is written and the run ends well; on one that cannot, the run says why and ends
// with the failed-run status, except for a standing setting that the file gives nothing to do
// (the extraction of a CIF that embeds no file, a CIF-only product of a SHELX file), which is
// said and leaves the run's status as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../base/output_lines.h"
#include "base/Stop.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;

std::string data_file(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

// thpp's cell alone: a CIF that gives no structure (no group, no atom).
const std::string kCellOnly =
    "data_cellonly\n_cell_length_a 6.9196(1)\n_cell_length_b 14.5749(2)\n_cell_length_c 9.7248(1)\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 90.637(1)\n_cell_angle_gamma 90\n";

// NaCl with the SHELX result and reflection files a refinement CIF embeds.
std::string nacl_with_embedded_files() {
    return data_file("real/cif/NaCl.cif") +
           "\n_shelx_res_file\n;\nTITL nacl\nCELL 0.71073 5.64 5.64 5.64 90 90 90\nEND\n;\n_shelx_res_checksum 1\n"
           "_shelx_hkl_file\n;\n   1   1   1  100.00    1.00\n   0   0   0    0.00    0.00\n;\n_shelx_hkl_checksum 2\n";
}

// Every file a run of the table may be given.
std::map<std::string, std::string> inputs() {
    return {{"NaCl.cif", data_file("real/cif/NaCl.cif")},
            {"thpp.ins", data_file("real/shelx/thpp.ins")},
            {"cellonly.cif", kCellOnly},
            {"embedded.cif", nacl_with_embedded_files()},
            {"bin.cif", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\xff\n", 19)}};
}

struct Case {
    std::string key;
    std::string input;
    int status;
    std::set<std::string> written;  // beside the inputs, the settings and the log
    std::string said = {};          // a line of the run, where it says why nothing is made
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.key << " " << c.input; }

const std::string kNoStructure =
    "    !! cellonly.cif gives no structure (no space group): the structure files asked for are not written !!";

std::vector<Case> cases() {
    return {
        {"create_ACE", "NaCl.cif", 0, {"NaCl_cif.ACE"}},
        {"create_ACE", "cellonly.cif", 1, {}, kNoStructure},
        {"create_CEL", "NaCl.cif", 0, {"NaCl_cif.CEL"}},
        {"create_CEL", "cellonly.cif", 1, {}, kNoStructure},
        {"create_CFL", "NaCl.cif", 0, {"NaCl_cif.CFL"}},
        {"create_CFL", "cellonly.cif", 1, {}, kNoStructure},
        // A CIF input is its own format: the CIF key asks nothing of it.
        {"create_CIF", "thpp.ins", 0, {"thpp_ins.CIF"}},
        {"create_CIF", "NaCl.cif", 0, {}},
        {"create_FST", "NaCl.cif", 0, {"nacl_cif.FST"}},
        {"create_FST", "cellonly.cif", 1, {}, kNoStructure},
        // No writer makes a Z-matrix file of a structure file named on the command line.
        {"create_FHZ", "NaCl.cif", 1, {},
         "    !! create_FHZ: no .FHZ file is written of NaCl.cif (the CREATE_FHZ keyword lists the molecule) !!"},
        {"create_FHZ", "thpp.ins", 1, {},
         "    !! create_FHZ: no .FHZ file is written of thpp.ins (the CREATE_FHZ keyword lists the molecule) !!"},
        {"create_CIF_PYMOL", "NaCl.cif", 0, {"NaCl_cif_pml.CIF"}},
        {"create_CIF_PYMOL", "cellonly.cif", 1, {}, kNoStructure},
        {"create_INS", "NaCl.cif", 0, {"NaCl_cif.INS"}},
        {"create_INS", "cellonly.cif", 1, {}, kNoStructure},
        {"create_PCR", "NaCl.cif", 0, {"NaCl_.pcr"}},
        {"create_PCR", "cellonly.cif", 1, {}, kNoStructure},
        {"create_PAT_PRF", "NaCl.cif", 0, {"NaCl_pat_x.PRF", "NaCl_pat_x.XY"}},
        {"create_PAT_PRF", "cellonly.cif", 1, {}, kNoStructure},
        {"create_PAT_PRF_1", "NaCl.cif", 0, {"NaCl_pat_x.PRF", "NaCl_pat_x.XY"}},
        {"create_PAT_PRF_1", "cellonly.cif", 1, {}, kNoStructure},
        // The .PDPF file alone asks the simulated pattern that gives it.
        {"create_PAT_PDPF", "NaCl.cif", 0, {"NaCl_pat_x.PDPF"}},
        {"create_PAT_PDPF", "thpp.ins", 0, {"thpp_pat_x.PDPF"}},
        {"create_PAT_PDPF", "cellonly.cif", 1, {}, kNoStructure},
        // A standing setting: a CIF that embeds nothing, or a SHELX file, is said and no failure.
        {"extract_RES_HKL", "embedded.cif", 0, {"embedded_1_4300180.res", "embedded_1_4300180.hkl"}},
        {"extract_RES_HKL", "NaCl.cif", 0, {}, "    . No .RES file present in the input CIF file !"},
        {"extract_RES_HKL", "thpp.ins", 0, {}, "    . thpp.ins is no CIF: nothing for extract_RES_HKL to do."},
        {"create_report_TXT", "NaCl.cif", 0, {"NaCl_structural_report.txt"}},
        {"create_report_TXT", "bin.cif", 1, {}, "   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 3) !!"},
        {"create_report_TXT", "thpp.ins", 0, {}, "    . thpp.ins is no CIF: nothing for create_report_TXT to do."},
        {"create_report_SUMM", "NaCl.cif", 0, {"NaCl_structural_report_SUMM.txt"}},
        {"create_report_SUMM", "bin.cif", 1, {}, "   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 3) !!"},
        {"create_report_VSS", "NaCl.cif", 0, {"NaCl_structural_report_VSS.txt"}},
        {"create_report_VSS", "bin.cif", 1, {}, "   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 3) !!"},
        {"create_report_LATEX", "NaCl.cif", 0, {"NaCl_structural_report.tex", "preambule.tex"}},
        {"create_report_LATEX", "bin.cif", 1, {}, "   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 3) !!"},
        {"create_report_HTML", "NaCl.cif", 0, {"NaCl_structural_report.html"}},
        {"create_report_HTML", "bin.cif", 1, {}, "   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 3) !!"},
        {"create_XYZ", "NaCl.cif", 0, {"NaCl_cif_A.XYZ"}},
        {"create_XYZ", "cellonly.cif", 1, {}, kNoStructure},
        {"create_PDB", "NaCl.cif", 0, {"NaCl_cif_A.PDB"}},
        {"create_PDB", "cellonly.cif", 1, {}, kNoStructure},
    };
}

// The run of the input under the settings; the files it wrote beside what was placed.
struct Outcome {
    RunResult run;
    std::set<std::string> written;
};

Outcome run_with_settings(const std::string& settings, const std::string& input) {
    test_support::RunFolder dir;
    std::set<std::string> placed = {"mirvante.ini", "mirvante.log"};
    dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\n" + settings);
    for (const auto& [name, text] : inputs()) {
        dir.write(name, text);
        placed.insert(name);
    }
    Outcome o{dir.run({input}, ""), {}};
    for (const std::string& name : dir.left())
        if (!placed.contains(name)) o.written.insert(name);
    return o;
}

class SettingsProductTest : public ::testing::TestWithParam<Case> {};

TEST_P(SettingsProductTest, MadeOrSaidAndFailed) {
    const Case& c = GetParam();
    const Outcome o = run_with_settings(c.key + " = 1\n", c.input);
    EXPECT_EQ(o.run.status, c.status) << o.run.out;
    EXPECT_EQ(o.written, c.written) << o.run.out;
    if (!c.said.empty()) EXPECT_TRUE(holds(o.run.out, c.said + "\n")) << o.run.out;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, SettingsProductTest, ::testing::ValuesIn(cases()));

// Every structure product, the pattern with both its files, the report and the standing
// extraction of a CIF that embeds nothing: all written, the extraction said, and a good end.
TEST(SettingsProducts, StandingExtractionOfACifWithNothingEmbeddedIsNoFailure) {
    const Outcome o = run_with_settings(
        "create_ACE = 1\ncreate_CEL = 1\ncreate_CFL = 1\ncreate_FST = 1\ncreate_CIF_PYMOL = 1\ncreate_INS = 1\n"
        "create_PCR = 1\ncreate_PAT_PRF = 1\ncreate_PAT_PDPF = 1\ncreate_XYZ = 1\ncreate_PDB = 1\n"
        "extract_RES_HKL = 1\ncreate_report_HTML = 1\n",
        "NaCl.cif");
    EXPECT_EQ(o.run.status, 0) << o.run.out;
    EXPECT_EQ(o.written, (std::set<std::string>{"NaCl_cif.ACE", "NaCl_cif.CEL", "NaCl_cif.CFL", "nacl_cif.FST",
                                                "NaCl_cif_pml.CIF", "NaCl_cif.INS", "NaCl_.pcr", "NaCl_pat_x.PRF",
                                                "NaCl_pat_x.XY", "NaCl_pat_x.PDPF", "NaCl_cif_A.XYZ", "NaCl_cif_A.PDB",
                                                "NaCl_structural_report.html"}))
        << o.run.out;
    EXPECT_TRUE(holds(o.run.out, "    . No .RES file present in the input CIF file !\n")) << o.run.out;
}

// An embedded file that cannot be written fails the standing extraction: a folder stands under
// its name.
TEST(SettingsProducts, EmbeddedFileNotWrittenFails) {
    test_support::RunFolder dir;
    dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\nextract_RES_HKL = 1\n");
    dir.write("embedded.cif", nacl_with_embedded_files());
    std::filesystem::create_directory(dir.file("embedded_1_4300180.res"));
    const RunResult r = dir.run({"embedded.cif"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
    EXPECT_TRUE(holds(r.out, "    !! Unable to create embedded_1_4300180.res !!\n")) << r.out;
}

// The one-shot EXTRACT asks for the extraction itself: a CIF with nothing embedded fails it.
TEST(SettingsProducts, ExtractOfACifWithNothingEmbeddedStillFails) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("NaCl.cif", data_file("real/cif/NaCl.cif"));
    const RunResult r = dir.run({"EXTRACT", "NaCl.cif"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
    EXPECT_TRUE(holds(r.out, "    . No .RES file present in the input CIF file !\n")) << r.out;
}

}  // namespace
