// Whole-program runs of the structure writers: the SHELXL instruction file in the group and
// in P1, the CFL keyword file read back as a command file, and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::lines_of;
using test_support::RunResult;

// Console lines have a margin of two spaces, and an empty line shows as three. Lines of written
// files have no margin and are compared without ln.
std::string ln(const std::string& text) { return text.empty() ? "   " : "  " + text; }

// Typed wavelengths are kept as typed (no lock onto an anode line).
class Folder : public test_support::RunFolder {
public:
    Folder() { write("mirvante.ini", "[OPTIONS]\nlock_wave_value = 0\n"); }
    // The model of the examples, then the lines; the first empty line passes the settings pause.
    // The atoms' displacements are typed as B, or as U when the settings say so.
    RunResult run_model(const std::string& lines, const std::string& group = "P -1",
                        const std::string& adp = " 1.973921", const std::string& adp2 = " 2.368705") const {
        // The pieces are joined as they are, so adp and adp2 need their leading space and lines
        // has to end with a newline. The 8 4 after SFAC are the atom counts that come back on the
        // UNIT card. The default displacements are B = 8 pi^2 U: 1.973921 is U 0.025 and 2.368705
        // is U 0.03.
        return run({}, "\nTITL example\nCELL 5.6000(2) 7.2000(3) 9.1000(4) 90 101.50(1) 90\nWAVE 0.71073\nSPGR " + group +
                           "\nZUNIT 2\nATOM C1 C 0.1 0.2 0.3" + adp + "\nATOM O1 O 0.25 0.1 0.4" + adp2 +
                           "\nSFAC C O\n8 4\n" + lines + "END\n");
    }
};

bool contains_block(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
    // Adding on the left keeps the unsigned sizes from wrapping when the output is shorter than
    // the block; the loop is then skipped and the answer is false.
    for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
        bool all = true;
        for (std::size_t j = 0; all && j < block.size(); ++j) all = lines[i + j] == ln(block[j]);
        if (all) return true;
    }
    return false;
}

// What the input of run_model becomes: the title in capitals, ZUNIT 2 as the 2.00 of ZERR, and the
// su's as absolute values, 5.6000(2) as 0.0002 and 101.50(1) as 0.010.
const std::vector<std::string> kHeader = {
    "TITL EXAMPLE",
    "CELL  0.71073   5.6000   7.2000   9.1000   90.000  101.500   90.000",
    "ZERR     2.00   0.0002   0.0003   0.0004    0.000    0.010    0.000",
};
const std::vector<std::string> kContent = {
    "SFAC  C      O", "UNIT 8 4", "ACTA", "BOND $H", "SHEL 20. 0.77", "WPDB -2",
    "REM   MORE   -1   ! output correlation matrix", "L.S. 4", "WGHT 0.2", "FVAR 0.1",
};
// The second field is the atom's place on the SFAC card. 11.000000 is a fixed occupancy of 1, and
// 0.025000 is U, from the typed B as 1.973921 / 78.9568.
const std::string kC1 = "C1    1    0.100000    0.200000    0.300000   11.000000    0.025000";
const std::string kO1 = "O1    2    0.250000    0.100000    0.400000   11.000000    0.030000";

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(StructureExport, InstructionFileInTheGroup) {
    Folder f;
    const RunResult r = f.run_model("CREATE_INS\n");
    EXPECT_EQ(r.status, 0);
    // The full file is compared, so a missing, extra or moved card fails. LATT 1 already includes
    // the inversion, so P -1 needs no SYMM card.
    EXPECT_EQ(lines_of(f.text("mirvante.ins")),
              joined({kHeader, {"LATT      1"}, kContent, {kC1, kO1, "HKLF  4  2.0   1 0 0   0 1 0   0 0 1", "END"}}));
    EXPECT_TRUE(contains_block(lines_of(r.out), {"", "    >> mirvante.ins file has been created.", ""}));
}

TEST(StructureExport, EchoedCardsEndWithDots) {
    Folder f;
    const RunResult r = f.run_model("CREATE_INS OUT\n");
    // The echo is checked at its two ends, the last cards here and the first ones below; the cards
    // between them are not compared.
    EXPECT_TRUE(contains_block(lines_of(r.out), {kC1, kO1, "HKLF  4  2.0   1 0 0   0 1 0   0 0 1", "END", "........."}));
    EXPECT_TRUE(contains_block(lines_of(r.out), {"TITL EXAMPLE", kHeader[1], kHeader[2], "LATT      1"}));
}

TEST(StructureExport, InstructionFileInP1HasOneResiduePerOperator) {
    for (const std::string ask : {"CREATE_INS P1\n", "APPLY_OP P1\nCREATE_INS\n"}) {
        // Each way of asking gets a new folder, or the second could pass on the file left by the
        // first.
        Folder f;
        f.run_model(ask);
        // LATT -1 means no inversion, so the second operator is written out as residue 2, with
        // -x,-y,-z moved into the cell: C1 at 0.1 0.2 0.3 gives 0.9 0.8 0.7.
        EXPECT_EQ(lines_of(f.text("mirvante.ins")),
                  joined({kHeader, {"LATT -1"}, kContent,
                          {"RESI   1", kC1, kO1, "RESI   2",
                           "C1    1    0.900000    0.800000    0.700000   11.000000    0.025000",
                           "O1    2    0.750000    0.900000    0.600000   11.000000    0.030000", "HKLF  4", "END"}}))
            << ask;
    }
}

TEST(StructureExport, CentredGroupGivesEveryOperatorItsResidue) {
    Folder f;
    f.run_model("CREATE_INS P1\n", "C 2/c");
    int residues = 0;
    // rfind from position 0 matches only at the start of a line. C 2/c has four operators and the
    // C centring doubles them, hence 8.
    for (const std::string& l : lines_of(f.text("mirvante.ins"))) residues += l.rfind("RESI", 0) == 0;
    EXPECT_EQ(residues, 8);
}

TEST(StructureExport, KeywordFileRebuildsTheModel) {
    Folder f;
    const RunResult r = f.run_model("CREATE_CFL\n");
    const std::vector<std::string> cfl = {
        "TITL  EXAMPLE",
        "CELL     5.6000   7.2000   9.1000   90.000  101.500   90.000",
        "WAVE   0.71073",
        "ZUNIT  2.0",
        "SFAC  C      O",
        "UNIT     8.0    4.0",
        "SPGR P -1",
        "ATOM  C1    C       0.10000  0.20000  0.30000     1.9739     1.0000",
        "ATOM  O1    O       0.25000  0.10000  0.40000     2.3687     1.0000",
    };
    EXPECT_EQ(lines_of(f.text("mirvante_.CFL")), cfl);
    EXPECT_TRUE(contains_block(lines_of(r.out), {"", "   Occupation number is considered as a chemical occupancy in .CFL file.",
                                                 "", "   >> mirvante_.CFL file has been created.", ""}));

    // Run as a command file, it gives the same model again: the content its SFAC and UNIT
    // lines give stands beside the atoms typed after them.
    f.write("again.cfl", f.text("mirvante_.CFL") + "CREATE_CFL FILE=again\nCREATE_INS\n");
    f.run({"again.cfl"}, "\n\n0\n");
    // again.CFL is what FILE=again writes, a different file from the command file again.cfl. Its
    // lines must equal those that were read.
    EXPECT_EQ(lines_of(f.text("again.CFL")), cfl);
    const std::vector<std::string> ins = lines_of(f.text("mirvante.ins"));
    // Only the second session ran CREATE_INS, so these cards come from the keyword file. B is
    // rounded there to 1.9739, and 1.9739 / 78.9568 = 0.0249997 still prints as 0.025000.
    EXPECT_NE(std::find(ins.begin(), ins.end(), kC1), ins.end());
    EXPECT_NE(std::find(ins.begin(), ins.end(), kO1), ins.end());
}

TEST(StructureExport, KeywordFileInUAndCrystallographicOccupancyRebuildsTheModel) {
    Folder f;
    // This takes the place of the settings written by the constructor, so lock_wave_value has to
    // be given again.
    f.write("mirvante.ini", "[OPTIONS]\nlock_wave_value = 0\nAtomAdpType = 1\nAtomOccType = 1\n");
    const RunResult r = f.run_model("CREATE_CFL\n", "P -1", " 0.025", " 0.03");
    const std::vector<std::string> written = lines_of(f.text("mirvante_.CFL"));
    ASSERT_EQ(written.size(), 9u);
    EXPECT_EQ(written[7], "ATOM C1    C       0.10000  0.20000  0.30000     0.0250     1.0000");
    EXPECT_EQ(written[8], "ATOM O1    O       0.25000  0.10000  0.40000     0.0300     1.0000");
    EXPECT_TRUE(contains_block(lines_of(r.out),
                               {"", "   Occupation number is considered as a crystallographical occupancy in .CFL file."}));
    f.write("again.cfl", f.text("mirvante_.CFL") + "CREATE_CFL FILE=again\nCREATE_INS\n");
    f.run({"again.cfl"}, "\n\n0\n");
    const std::vector<std::string> again = lines_of(f.text("again.CFL"));
    ASSERT_EQ(again.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(again.begin() + 6, again.end()),
              std::vector<std::string>(written.begin() + 6, written.end()));
    const std::vector<std::string> ins = lines_of(f.text("mirvante.ins"));
    EXPECT_NE(std::find(ins.begin(), ins.end(), kC1), ins.end());
    EXPECT_NE(std::find(ins.begin(), ins.end(), kO1), ins.end());
}

TEST(StructureExport, RefusalsWriteNoFile) {
    struct Case {
        std::string input, message;
    };
    const Case cases[] = {
        {"\nCREATE_INS\nEND\n", "  Cell parameters are missing : CREATE_INS can not be performed !"},
        {"\nCELL 5 6 7 90 90 90\nCREATE_INS\nEND\n", "  Space group is missing : CREATE_INS can not be performed !"},
        {"\nCELL 5 6 7 90 90 90\nSPGR P -1\nCREATE_INS P1\nEND\n",
         "  Atoms are missing : CREATE_INS can not be performed !"},
    };
    // Each input goes one step further than the one before: nothing, a cell, a cell and a group.
    // They use run directly, as run_model would supply all three.
    for (const Case& c : cases) {
        Folder f;
        const RunResult r = f.run({}, c.input);
        EXPECT_TRUE(contains_block(lines_of(r.out), {"", c.message, ""})) << c.message;
        EXPECT_FALSE(f.has("mirvante.ins")) << c.message;
    }
}

TEST(StructureExport, ViewerWithoutSettingIsNamedAndTheFileWritten) {
    Folder f;
    const RunResult r = f.run_model("CREATE_INS RUN\n");
    EXPECT_TRUE(contains_block(lines_of(r.out), {"", "   > INSviewer not defined in the mirvante.ini setting file !", ""}));
    EXPECT_TRUE(f.has("mirvante.ins"));
}

TEST(StructureExport, UnwritableTargetIsToldAndNothingClaimed) {
    // A folder in the way of both names: neither file can take its place.
    Folder f;
    // The folders must exist before the run, so that opening either name for writing fails and the
    // console gives the system's reason.
    std::filesystem::create_directory(f.path() / "mirvante.ins");
    std::filesystem::create_directory(f.path() / "mirvante_.CFL");
    const RunResult r = f.run_model("CREATE_INS\nCREATE_CFL\n");
    const std::vector<std::string> out = lines_of(r.out);
    EXPECT_TRUE(contains_block(out, {"", "  !! mirvante.ins can not be written (Is a directory) !!", ""}));
    EXPECT_TRUE(contains_block(out, {"", "  !! mirvante_.CFL can not be written (Is a directory) !!", ""}));
    for (const std::string& l : out) EXPECT_EQ(l.find("has been created."), std::string::npos) << l;
    // The listing has to match exactly, so no temporary or partly written file may stay behind
    // either.
    EXPECT_EQ(f.left(), (std::set<std::string>{"mirvante.ini", "mirvante.ins", "mirvante_.CFL", "mirvante.log", "mirvante.cfl"}));
}

}  // namespace
