// Whole-program runs of the element-data, help and extraction requests typed at the prompt:
// the keywords are known, their messages and the actions they lead to, and the log that the
// help of the whole keyword list switches off only until the next keyword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string command(const std::string& line) { return "      >> Input command: " + line; }
std::string pending(const std::string& name) { return "  > " + name + " is not available yet."; }
const std::string kStored = "     All MIRVANTE results are stored in mirvante.log file. ";

}  // namespace

TEST(CommandKeywords4, ElementDataRequests) {
    Folder dir;
    const RunResult r = dir.run({}, "DATA_NEUTRONS GD_NAT SM_NAT\nMENDEL FE ONLY_X PLOT\nMENDEL PLOT FE\n"
                                    "DATA_NEUTRONS\nSHAN FE3+\nDATA_ATOMIC\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Unknown"), std::string::npos) << r.out;
    // Isotopes named: the rare-earth listing; MENDEL with its labels runs, PLOT first does not.
    EXPECT_TRUE(in_order(r.out, {command("DATA_NEUTRONS GD_NAT SM_NAT"), "       Element : Sm_nat",
                                 command("MENDEL FE ONLY_X PLOT"), "    >> Fe  :",
                                 "      ONLY species is unknown !",
                                 command("MENDEL PLOT FE"),
                                 "    Warning: Argument(s) is(are) mandatory for MENDEL keyword ...",
                                 command("DATA_NEUTRONS"), "       Element        coherent scattering length (10-12 cm)",
                                 command("SHAN FE3+"),
                                 command("DATA_ATOMIC"),
                                 "    Warning: Argument(s) is(are) mandatory for ATOMIC_DATA keyword ..."}))
        << r.out;
    EXPECT_EQ(count_of(r.out, "    >> Fe  :"), 1) << r.out;
}

TEST(CommandKeywords4, HelpAndNewsKeepTheLogOfTheRun) {
    Folder dir;
    const RunResult r = dir.run({}, "HELP\nHELP *HKL\nHELP HKL*\nNEWS 2010 EXPERT\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Unknown"), std::string::npos) << r.out;
    // Each request shows its own help: the whole list, then the blocks its pattern selects.
    EXPECT_TRUE(in_order(r.out, {command("HELP"), "    >>> LIST OF MIRVANTE KEYWORDS:", "    > CELL:",
                                 command("HELP *HKL"), "    > ABSENT_HKL:", "    > SF_HKL:", command("HELP HKL*"),
                                 "    > ABSENT_HKL:", "    > SF_HKL:", command("NEWS 2010 EXPERT"),
                                 "       Main new features implemented in MIRVANTE:", kStored}))
        << r.out;
    // The log goes on after the whole keyword list: the lines after it are in it.
    const std::string log = dir.text("mirvante.log");
    EXPECT_TRUE(in_order(log, {command("HELP"), command("HELP *HKL"), command("NEWS 2010 EXPERT"), kStored})) << log;
}

TEST(CommandKeywords4, ListingAndCifExtraction) {
    Folder dir;
    dir.write("job.lst", "\n");
    dir.write("Struct.cif", "data_x\n_cell_length_a 5.0\n_cell_length_b 6.0\n_cell_length_c 7.0\n_cell_angle_alpha 90\n"
                            "_cell_angle_beta 90\n_cell_angle_gamma 90\n");
    const RunResult r = dir.run({}, "READ_LST job.lst ALL CONN\nREAD_LST job.lst MDR_OMIT_2\nREAD_LST job.res\n"
                                    "CIF_EXTRACT CELL\nREAD_CIF Struct.cif\nCIF_EXTRACT ANG N1 C2\n"
                                    "CIF_EXTRACT ANG\nXRAYS_WAVELENGTH C\nX_WAVE CUKA\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Unknown"), std::string::npos) << r.out;
    EXPECT_TRUE(in_order(r.out, {command("READ_LST JOB.LST ALL CONN"), "     Input LST file: job.lst",
                                 "    >> Extract keywords:", command("READ_LST JOB.LST MDR_OMIT_2"),
                                 "     Input LST file: job.lst", "    >> Extract keyword:", command("READ_LST JOB.RES"),
                                 "   Only .LST files can be read with READ_LST keyword !", command("CIF_EXTRACT CELL"),
                                 "    No input CIF file !!", command("READ_CIF STRUCT.CIF"),
                                 // Three arguments for an angle: the one-angle extraction, not the loop.
                                 command("CIF_EXTRACT ANG N1 C2"), "    No ? - ? - ? angles founded in the CIF file !!",
                                 command("CIF_EXTRACT ANG"), "    No angles founded in the CIF file !!",
                                 command("XRAYS_WAVELENGTH C"), "    >> Main Xrays wavelength (A):",
                                 command("X_WAVE CUKA"), "    Cu     1.54059     1.54431     1.54183     1.39220"}))
        << r.out;
    // An anode is chosen by the first two letters: C alone names none, so the table is empty.
    EXPECT_TRUE(test_support::holds(r.out, "               Ka1         Ka2        <Ka>       <Kb1>\n   \n   \n   \n"
                                           "   > Enter keyword"))
        << r.out;
    EXPECT_EQ(count_of(r.out, pending("READ_LST_FILE")), 0) << r.out;
}

// WRITE_REF takes its reference words as arguments, as its help says: the help's own example
// writes the reference, and the keyword alone is refused with the warning that says so.
TEST(CommandKeywords4, WriteRefDoesWhatItsHelpSays) {
    Folder dir;
    const RunResult help = dir.run({}, "HELP WRITE_REF\nxx\n");
    const std::string label = "      . example:             ";
    const std::size_t at = help.out.find(label);
    ASSERT_NE(at, std::string::npos) << help.out;
    const std::string example = help.out.substr(at + label.size(), help.out.find('\n', at) - at - label.size());
    EXPECT_EQ(example, "WRITE_REF SHELX");
    EXPECT_TRUE(test_support::holds(help.out, "      . arguments:           1 or more reference words (KCCD, APEX,"))
        << help.out;
    const RunResult r = dir.run({}, example + "\nWRITE_REF\nxx\n");
    const std::size_t asked = r.out.find(command(example)), bare = r.out.find(command("WRITE_REF") + "\n");
    ASSERT_NE(bare, std::string::npos) << r.out;
    const std::size_t written = r.out.find("SHELX PROGRAMS", asked), warned = r.out.find("mandatory", asked);
    EXPECT_LT(written, bare) << r.out;
    EXPECT_GT(warned, bare) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "    Warning: Argument(s) is(are) mandatory for WRITE_REFERENCE keyword ..."))
        << r.out;
}
