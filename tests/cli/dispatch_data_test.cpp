// Whole-program runs of the dispatcher's reflection, merging, output and structure-file
// keywords at the prompt: their guards and messages, and (through the one line of each action
// not built yet) which actions run in which order.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::framed;
using test_support::info;
using test_support::not_yet;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kPrompt = test_support::prompt_lines();
std::string echo(const std::string& line) { return kPrompt + test_support::input_echo(line); }

}  // namespace

TEST(DispatchData, OutputKeywordsAndTheirGuards) {
    Folder dir;
    const RunResult r = dir.run({}, "WRITE_CELL\nCELL 5 5 5 90 90 90\nOUTPUT_CELL\nREF\nDEVICE\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(
        r.out, echo("WRITE_CELL") + framed("  Cell parameters has to be known for WRITE_CELL keyword") + kPrompt))
        << r.out;
    EXPECT_TRUE(test_support::holds(test_support::mark_cell_reports(r.out),
                                    echo("OUTPUT_CELL") + test_support::kCellReportMark + kPrompt))
        << r.out;
    // No reference word: the interpreter's warning, then the empty name.
    EXPECT_TRUE(test_support::holds(r.out, echo("REF") +
                                               framed("  Warning: Argument(s) is(are) mandatory for WRITE_REFERENCE keyword ...") +
                                               framed("   >> Reference not implemented.") + kPrompt))
        << r.out;
    EXPECT_TRUE(test_support::holds(r.out, echo("DEVICE") + info("") + info("  > DIFFRACTOMETER  : unknown") + info("") +
                                               info("  > Laboratory      : unknown") + info("") +
                                               info("  > WAVELENGTH (A)  :   0.00000") + info("") +
                                               info("  > Temperature (K) : ?") + info("") + kPrompt)) << r.out;
}

TEST(DispatchData, ReflectionFileLoadAndItsFollowUps) {
    Folder dir;
    dir.write("none.hkl", "   0   0   0    0.00    0.00\n");
    dir.write("data.hkl", "   1   0   0  100.00    1.00\n");
    const RunResult r =
        dir.run({}, "FCF\nSPGR P 21/c\nFILE none.hkl\nFILE data.hkl\nSORT\nR_INT\nMERGE\nxx\n");
    EXPECT_EQ(r.status, 0);
    // A bare FCF: the interpreter's warning and no reading.
    EXPECT_FALSE(test_support::holds(r.out, "READ_FCF_FILE")) << r.out;
    const std::size_t none = r.out.find(">> Input command: FILE NONE.HKL");
    const std::size_t load = r.out.find(">> Input command: FILE DATA.HKL");
    ASSERT_NE(none, std::string::npos) << r.out;
    ASSERT_NE(load, std::string::npos) << r.out;
    // No reflection came back from the reader: no report, no count against the space group.
    const std::string none_lines = r.out.substr(none, load - none);
    EXPECT_TRUE(test_support::holds(
        none_lines, info("  >> Total number of reflections                    :          0") + kPrompt))
        << r.out;
    EXPECT_FALSE(test_support::holds(none_lines, "CLASSEMENT")) << r.out;
    // The reflection read is reported, then counted against the space group.
    EXPECT_TRUE(test_support::in_order(r.out.substr(load),
                                       {"       . HKL file name     : data.hkl",
                                        "    >> Total number of reflections                    :          1",
                                        "     >> Structure is probably acentric",
                                        "    Reflections in agreement with P 21/c space group:",
                                        "      >> Input command: SORT"}))
        << r.out;
    EXPECT_EQ(test_support::count_of(r.out, "    Reflections in agreement with P 21/c space group:"), 1) << r.out;
    // SORT without a sort request reads nothing again.
    EXPECT_EQ(test_support::count_of(r.out, "       . HKL file name     : data.hkl"), 1) << r.out;
    // R_INT runs the agreement once (no retry: the refused run leaves R_int below the
    // criterion), and so does MERGE; without a cell each refuses.
    const std::size_t rint = r.out.find(">> Input command: R_INT");
    const std::size_t merge = r.out.find(">> Input command: MERGE");
    ASSERT_NE(merge, std::string::npos) << r.out;
    const std::string rint_lines = r.out.substr(rint, merge - rint);
    EXPECT_EQ(test_support::count_of(rint_lines, "    !! CELL keyword mandatory for the Rint calculation procedure !!"), 1) << r.out;
    EXPECT_EQ(test_support::count_of(r.out.substr(merge), "    !! CELL keyword mandatory for the Rint calculation procedure !!"), 1) << r.out;
}

TEST(DispatchData, ShelxFileWithWrongSfacUnitReadsNothing) {
    Folder dir;
    dir.write("X.INS", "TITL x\nSFAC C H\nUNIT 4\n");
    const RunResult r = dir.run({}, "READ_INS X.INS HFIX NO_H\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, framed("   !! Wrong SFAC/UNIT format in X.INS SHELX file !!") +
                                               kPrompt))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "READ_INS_AND_RELOCATE_HFIX")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "READ_INS_AND_REMOVE_H")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "READ_INS_INPUT_FILE")) << r.out;
}

TEST(DispatchData, CifGeometryListingsNeedExpertModeAndACif) {
    Folder dir;
    dir.write("a.cif", "data_a\n_cell_length_a 5.0\n_cell_length_b 6.0\n_cell_length_c 7.0\n_cell_angle_alpha 90\n"
                       "_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                       "loop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n"
                       "_geom_bond_distance\n_geom_bond_site_symmetry_2\n_geom_bond_publ_flag\nC1 O1 1.430(2) . ?\n\n");
    const RunResult r = dir.run({}, "WRITE_BONDS\nREAD_CIF a.cif\nWRITE_BONDS\nEXPERT\nWRITE_BONDS\nxx\n");
    EXPECT_EQ(r.status, 0);
    // User mode: nothing, also after the CIF was read; expert mode after a CIF: the bonds.
    EXPECT_EQ(test_support::count_of(r.out, "  C1   O1   1.430(2)"), 1) << r.out;
    EXPECT_TRUE(test_support::in_order(r.out, {"      >> Input command: READ_CIF A.CIF", "    . TITL:",
                                               "      >> Input command: EXPERT", "  C1   O1   1.430(2)"}))
        << r.out;
}

TEST(DispatchData, DataListings) {
    Folder dir;
    const RunResult r = dir.run({}, "DATA_XRAYS\nDATA_NEUTRONS\nMAG\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(r.out, {"                      total interaction cross section (in barns)",
                                               "       Element        coherent scattering length (10-12 cm)",
                                               "     ion    ec    level   g       p_calc_g     S     p_calc_S   p_exp "}))
        << r.out;
}
