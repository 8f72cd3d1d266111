// Whole-program runs of the structure conversions: the CIF, PowderCell and CaRIne files of an
// instruction file read, each read back by the program's own readers and the CIF by the
// independent ones, the refusal without a structure file, and the batch road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using Folder = test_support::RunFolderWithEmptySettings;
using Lines = std::vector<std::string>;
using test_support::framed;
using test_support::holds;
using test_support::lines_of;

// C1 isotropic, O1 anisotropic (U11 U22 U33 U23 U13 U12).
const std::string kIns =
    "TITL example\n"
    "CELL 0.71073   5.6000   7.2000   9.1000   90.000  101.500   90.000\n"
    "ZERR    2.00   0.0002   0.0003   0.0004    0.000    0.010    0.000\n"
    "LATT  1\n"
    "SFAC C O\n"
    "UNIT 8 4\n"
    "L.S. 4\n"
    "BOND\n"
    "FMAP 2\n"
    "PLAN 20\n"
    "WGHT    0.100000\n"
    "FVAR       1.00000\n"
    "C1    1    0.100000    0.200000    0.300000    11.00000    0.02500\n"
    "O1    2    0.250000    0.100000    0.400000    11.00000    0.02000    0.03000 =\n"
    "         0.02500    0.00300    0.00200    0.00100\n"
    "HKLF 4\n"
    "\n"
    "END\n"
    "\n";

// The expected PowderCell file. SHELXL's 11.00000 is 10 + 1, an occupancy of 1 held fixed, so it
// appears here as 1.00000. LATT 1 without a SYMM card is P -1, number 2 on the rgnr line. These
// lines have no displacements, so those are checked through the CIF instead.
const Lines kCel = {"CELL     5.6000    7.2000    9.1000   90.0000  101.5000   90.0000", "natom    2",
                    "C     6   0.10000   0.20000   0.30000   1.00000", "O     8   0.25000   0.10000   0.40000   1.00000",
                    "rgnr   2"};

// The lines from the atom-site banner on.
Lines atom_part(const std::string& text) {
    // Lets two CIFs with different headers be compared from the banner down. Text without the
    // banner gives an empty list, and two empty lists are equal, so a caller has to check that one
    // side has lines.
    const Lines lines = lines_of(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (holds(lines[i], "ATOMIC TYPES, COORDINATES")) return Lines(lines.begin() + static_cast<long>(i), lines.end());
    }
    return {};
}

// GoogleTest builds a new fixture for each test, so each one starts from its own folder with
// ex.ins already converted.
class Conversions : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("ex.ins", kIns);
        // The three exports come from one session and one model. They are named after the file
        // read: ex.ins gives ex_ins with the extension of the format.
        out_ = dir_.run({}, "\nREAD_INS ex.ins\nCREATE_CIF\nCREATE_CEL\nCREATE_ACE\nEND\n").out;
    }
    Folder dir_;
    std::string out_;
};

TEST_F(Conversions, FilesOfAnInstructionFile) {
    for (const char* name : {"ex_ins.CIF", "ex_ins.CEL", "ex_ins.ACE"})
        EXPECT_TRUE(holds(out_, framed("   >> " + std::string(name) + " file has been created."))) << name;
    const Lines cif = lines_of(dir_.text("ex_ins.CIF"));
    // This check ends the test on a short file, since cif.begin() + 9 below needs at least nine
    // lines.
    ASSERT_GT(cif.size(), 10u);
    EXPECT_EQ(Lines(cif.begin(), cif.begin() + 9),
              (Lines{"", "# CIF file created by MIRVANTE", "# input .INS file : ex.ins", "", "data_ex_ins", "", "",
                     "#" + std::string(78, '-') + "#",
                     "#                    SPACE GROUP AND UNIT CELL INFORMATION                     #"}));
    EXPECT_TRUE(IsValidCif(dir_.file("ex_ins.CIF")));
    EXPECT_EQ(lines_of(dir_.text("ex_ins.CEL")), kCel);

    const Lines ace = lines_of(dir_.text("ex_ins.ACE"));
    // Twenty lines stand before the atoms and each atom adds one, so two atoms make 22. The check
    // also guards the fixed indexes below.
    ASSERT_EQ(ace.size(), 22u);
    EXPECT_EQ(ace[1], "Cell Standard ASCII File=ex_ins.ACE");
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // e of "ev" would join it and give a value too large for a char. The file holds single-byte
    // characters, not UTF-8.
    EXPECT_EQ(ace[4], "Colors Refered to: Mendel\xEF" "ev Table");
    EXPECT_EQ(ace[10], "Cell Parameters(\xC5 and \xB0)");
    EXPECT_EQ(ace[11], "a=5.60000\tb=7.20000\tc=9.10000");
    EXPECT_EQ(ace[15], "Space Group Number=2");
    EXPECT_EQ(ace[17], "Number of positions in Cell=2");
    EXPECT_EQ(ace[19], "Atom\tOxi.\tX\tY\tZ\tR(\xC5)\tOcc.");
    EXPECT_EQ(ace[20], "C\t0+\t0.10000\t0.20000\t0.30000\t1\t1.00");
}

TEST_F(Conversions, IndependentReadersTakeTheCif) {
    READ_WITH_INDEPENDENT_READER(r, dir_.file("ex_ins.CIF"));
    EXPECT_TRUE(holds(r.out, "{\"block\": \"ex_ins\"")) << r.out;
    const std::map<std::string, std::string> expected = {
        // The su's of ZERR.
        {"_cell_length_a", "[\"5.6000(2)\"]"},
        {"_cell_angle_beta", "[\"101.500(10)\"]"},
        {"_space_group_symop_operation_xyz", "[\"x,y,z\", \"-x,-y,-z\"]"},
        {"_atom_site_label", "[\"C1\", \"O1\"]"},
        {"_atom_site_fract_x", "[\"0.10000\", \"0.25000\"]"},
        {"_atom_site_fract_y", "[\"0.20000\", \"0.10000\"]"},
        {"_atom_site_fract_z", "[\"0.30000\", \"0.40000\"]"},
        {"_atom_site_aniso_label", "[\"O1\"]"},
        {"_atom_site_aniso_u_11", "[\"0.02000\"]"},
        {"_atom_site_aniso_u_22", "[\"0.03000\"]"},
        {"_atom_site_aniso_u_33", "[\"0.02500\"]"},
        {"_atom_site_aniso_u_23", "[\"0.00300\"]"},
        {"_atom_site_aniso_u_13", "[\"0.00200\"]"},
        {"_atom_site_aniso_u_12", "[\"0.00100\"]"},
    };
    // Values are compared as the list text the reader gives, so decimals and su's count too:
    // ZERR's 0.0002 on 5.6000 becomes 5.6000(2), and 0.010 on 101.500 becomes 101.500(10). A
    // missing name ends the test before the end iterator could be dereferenced.
    for (const auto& [name, values] : expected) {
        const auto it = r.values.find(name);
        ASSERT_NE(it, r.values.end()) << name << "\n" << r.out;
        EXPECT_EQ(it->second, values) << name;
    }
}

// Each file read back gives the same cell, group and atoms: written again, the same lines.
TEST_F(Conversions, FilesReadBackGiveTheSameStructure) {
    // This session writes under other names, ex_ins_cif.CEL and mirvante_.cif, so the first export
    // stays in place for the comparison.
    dir_.run({}, "\nREAD_CIF ex_ins.CIF\nCREATE_CEL\nCREATE_CIF\nEND\n");
    EXPECT_EQ(lines_of(dir_.text("ex_ins_cif.CEL")), kCel);
    // The atom sites with O1's displacements, as read from the CIF.
    EXPECT_EQ(atom_part(dir_.text("mirvante_.cif")), atom_part(dir_.text("ex_ins.CIF")));
    // Without this, the comparison above would also pass if neither file had the banner.
    EXPECT_FALSE(atom_part(dir_.text("ex_ins.CIF")).empty());

    dir_.run({}, "\nREAD_CEL ex_ins.CEL\nCREATE_ACE\nEND\n");
    Lines ace = lines_of(dir_.text("ex_ins.ACE"));
    ace[1] = "Cell Standard ASCII File=ex_ins_cel.ACE";
    EXPECT_EQ(lines_of(dir_.text("ex_ins_cel.ACE")), ace);

    dir_.run({}, "\nREAD_ACE ex_ins.ACE\nCREATE_CEL\nEND\n");
    EXPECT_EQ(lines_of(dir_.text("ex_ins_ace.CEL")), kCel);
}

// The output CIF that ACTA opened goes on receiving what later keywords write.
TEST_F(Conversions, OutputCifOfActaGoesOnAfterTheExport) {
    // N1 is typed after CREATE_CIF, which tells the two outputs apart: it must reach mirvante.cif
    // but not ex_ins.CIF, written before the atom existed.
    dir_.run({}, "\nACTA\nREAD_INS ex.ins\nCREATE_CIF\nATOM N1 N 0.5 0.5 0.5 1.0\nEND\n");
    EXPECT_TRUE(holds(dir_.text("mirvante.cif"), "N1   N      0.50000  0.50000  0.50000"));
    EXPECT_FALSE(holds(dir_.text("ex_ins.CIF"), "N1 "));
}

TEST(StructureConversion, NothingWithoutAStructureFile) {
    Folder dir;
    const std::string out = dir.run({}, "\nCELL 5 6 7 90 90 90\nCREATE_CEL\nCREATE_ACE\nEND\n").out;
    // A typed cell does not stand in for a file: CREATE_CEL and CREATE_ACE are each refused, hence
    // two messages.
    EXPECT_EQ(test_support::count_of(out, "   ! A CIF file has to be read first !"), 2) << out;
    EXPECT_FALSE(holds(out, "file has been created."));
    EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.ini", "mirvante.cfl", "mirvante.log"}));
}

TEST(StructureConversion, BatchRoad) {
    Folder dir;
    dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_CIF = 1\n");
    dir.write("x.res", kIns);
    dir.run({"x.res"}, "");
    // The output name has _ins although the file read is a .res; the input line inside still names
    // x.res.
    ASSERT_TRUE(dir.has("x_ins.CIF"));
    EXPECT_EQ(lines_of(dir.text("x_ins.CIF"))[2], "# input .INS file : x.res");

    // A CIF with a wavelength gives the pattern at the pattern settings' wavelength and range.
    dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_PAT_PRF = 1\n");
    dir.write("p.cif",
              "data_p\n_cell_length_a 5.6\n_cell_length_b 7.2\n_cell_length_c 9.1\n_cell_angle_alpha 90\n"
              "_cell_angle_beta 101.5\n_cell_angle_gamma 90\n_diffrn_radiation_wavelength 0.71073\n"
              "_symmetry_space_group_name_H-M 'P -1'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
              "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
              "C1 C 0.1 0.2 0.3 0.025\n");
    // The CIF gives 0.71073 A and the output must show 1.54060 A, so the check tells which source
    // was used.
    const std::string out = dir.run({"p.cif"}, "").out;
    EXPECT_TRUE(holds(out, "range:   ")) << out;
    EXPECT_TRUE(holds(out, "0.00 -  120.00 2Theta (deg.) range:")) << out;
    EXPECT_TRUE(holds(out, ". wavelength                :     1.54060 A")) << out;
    EXPECT_TRUE(dir.has("p_pat_x.PRF"));

    // A command-line word asks for it too; its neutron form takes the neutron settings.
    dir.write("mirvante.ini", "");
    // The settings were just emptied, so create_PAT_PRF cannot be what asks for this pattern; the
    // word PAT_N does.
    const std::string neutrons = dir.run({"p.cif", "PAT_N"}, "").out;
    EXPECT_TRUE(holds(neutrons, "0.00 -  140.00 2Theta (deg.) range:")) << neutrons;
    EXPECT_TRUE(holds(neutrons, ". wavelength               :     1.23000 A")) << neutrons;
}

}  // namespace
