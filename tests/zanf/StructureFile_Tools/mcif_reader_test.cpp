// The magnetic CIF reader: items and loops, operator rows, completion of the group, atoms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/support/cif_syntax.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"

using namespace StructureFile_Tools;
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;
namespace fs = std::filesystem;

namespace {

const std::string Fixtures = MIRVANTE_TEST_DATA "/mcif";
const Rot3 I3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Rot3 Minus_I3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};

std::string msg() { return base::trim(Err_StructureFile_Mess); }

Rot3 times(const Rot3& r, int f) {
    Rot3 m = r;
    for (auto& row : m)
        for (int& v : row) v *= f;
    return m;
}
int det(const Rot3& r) {
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

class McifTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("mcif_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& text) {
        std::string path = (dir_ / "file.mcif").string();
        std::ofstream(path) << text;
        return path;
    }
    void read(const std::string& path) { Read_MCIF_Structure(path, cell, group, atoms); }
    void read_text(const std::string& text) { read(write(text)); }

    fs::path dir_;
    CellMetrics_Tools::Cell_Type cell;
    Mag_Group_Record group;
    Atom_Tools::Atom_Set atoms;
};

std::string ops_loop(const std::vector<std::string>& rows) {
    std::string t = "loop_\n_space_group_symop_magn_operation.id\n_space_group_symop_magn_operation.xyz\n";
    for (const auto& r : rows) t += r + "\n";
    return t + "\n";
}
const std::string Atom_Loop =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nFe1 0.1 0.2 0.3\n\n";

TEST_F(McifTest, PnmaPrimeEndToEnd) {
    const std::string path = Fixtures + "/pnma_prime.mcif";
    ASSERT_TRUE(IsValidCif(path));
    read(path);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_FLOAT_EQ(cell.cell[0], 5.7473f);
    EXPECT_NEAR(cell.cell_std[0], 0.0002f, 1e-7f);
    EXPECT_FLOAT_EQ(cell.cell[1], 7.6929f);
    EXPECT_NEAR(cell.cell_std[1], 0.0003f, 1e-7f);
    EXPECT_FLOAT_EQ(cell.cell[2], 5.5367f);
    EXPECT_FLOAT_EQ(cell.ang[0], 90.0f);
    EXPECT_FLOAT_EQ(cell.ang[2], 90.0f);
    EXPECT_EQ(group.BNS_Label, "62.448");
    EXPECT_EQ(group.BNS_Text, "Pn'ma'");
    EXPECT_EQ(group.Parent_Symbol, "P n m a");
    EXPECT_EQ(group.Parent_Number, 62);
    EXPECT_EQ(group.Multiplicity, 8);
    EXPECT_EQ(group.Reduced_Count, 4);
    EXPECT_EQ(group.Centric_Code, 2);
    EXPECT_EQ(group.Centre_Text, "Centric (-1 at origin)");
    EXPECT_EQ(group.Mag_Kind, 3);
    EXPECT_EQ(group.Centring_Total, 1);
    EXPECT_EQ(group.Anti_Centring_Total, 0);
    EXPECT_EQ(group.SYMOPSYMB[0], "x,y,z");
    EXPECT_EQ(group.Moment_Op_Texts[0], "mx,my,mz");
    for (int i = 0; i < 8; ++i) {
        const auto& op = group.SYMOP[static_cast<std::size_t>(i)];
        const auto& mop = group.Moment_Ops[static_cast<std::size_t>(i)];
        EXPECT_EQ(mop.Rotation, times(op.ROT_MATRIX, det(op.ROT_MATRIX) * static_cast<int>(mop.Time_Sign))) << i;
        if (i >= 4) {
            const auto& src = group.SYMOP[static_cast<std::size_t>(i - 4)];
            EXPECT_EQ(op.ROT_MATRIX, times(src.ROT_MATRIX, -1)) << i;
            EXPECT_EQ(mop, group.Moment_Ops[static_cast<std::size_t>(i - 4)]) << i;
        }
    }
    ASSERT_EQ(atoms.N_ATOMS, 2);
    const auto& mn = atoms.ATOM[0];
    EXPECT_EQ(mn.CHEM_SYMBOL, "Mn");
    EXPECT_EQ(mn.MULT, 4);
    EXPECT_FLOAT_EQ(mn.OCC, 0.5f);
    EXPECT_EQ(mn.MOM_XYZ, (Vec3{3.87f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(mn.MOMENT, 99.0f);
    EXPECT_EQ(mn.SCAT_SYMBOL, "MMN3");
    EXPECT_EQ(mn.INDICES[1], 21);
    const auto& o = atoms.ATOM[1];
    EXPECT_EQ(o.CHEM_SYMBOL, "O");
    EXPECT_EQ(o.SCAT_SYMBOL, "O2-");
    EXPECT_EQ(o.MULT, 4);
    EXPECT_FLOAT_EQ(o.OCC, 0.5f);
    EXPECT_EQ(o.U_KIND, "u_ij");
    EXPECT_EQ(o.UEQ, 0.0f);
}


// ---- Operator rows ----------------------------------------------------------------------

struct Op_Case {
    const char* name;
    std::vector<std::string> rows;
    int entry;  // 1-based entry checked
    Rot3 moment;
    float sign;
    const char* moment_text;  // before completion rewrites it: checked on the decoded record
};

TEST_F(McifTest, OperatorRowsGiveMomentMatrices) {
    const Rot3 my{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
    const std::vector<Op_Case> cases = {
        {"derived, primed inversion", {"1 x,y,z,+1", "2 -x,-y,-z,-1"}, 2, Minus_I3, -1.0f, "-mx,-my,-mz"},
        {"derived, inversion", {"1 x,y,z,+1", "2 -x,-y,-z,+1"}, 2, I3, 1.0f, "mx,my,mz"},
        {"written", {"1 x,y,z,+1", "3 x,-y,z+1/2,-1 mx,-my,mz"}, 2, my, -1.0f, "mx,-my,mz"},
    };
    for (const auto& c : cases) {
        MCIF_Scan_Record scan;
        scan.Op_Rows = c.rows;
        scan.Num_Symop_Rows = static_cast<int>(c.rows.size());
        Mag_Group_Record g;
        Clear_StructureFile_Error();
        Decode_MCIF_Operators(scan, g);
        ASSERT_FALSE(Err_StructureFile) << c.name << msg();
        const auto e = static_cast<std::size_t>(c.entry - 1);
        EXPECT_EQ(g.Moment_Ops[e].Rotation, c.moment) << c.name;
        EXPECT_EQ(g.Moment_Ops[e].Time_Sign, c.sign) << c.name;
        EXPECT_EQ(g.Moment_Op_Texts[e], c.moment_text) << c.name;
    }
}

TEST_F(McifTest, CentringRowsMultiplyTheOperators) {
    MCIF_Scan_Record scan;
    scan.Op_Rows = {"1 x,y,z,+1", "2 -x,y,-z+1/2,+1"};
    scan.Num_Symop_Rows = 2;
    scan.Cent_Rows = {"1 x,y,z,+1", "2 x+1/2,y+1/2,z,-1"};
    Mag_Group_Record g;
    Clear_StructureFile_Error();
    Decode_MCIF_Operators(scan, g);
    ASSERT_FALSE(Err_StructureFile) << msg();
    ASSERT_EQ(g.Multiplicity, 4);
    EXPECT_EQ(g.SYMOP[3].ROT_MATRIX, g.SYMOP[1].ROT_MATRIX);
    EXPECT_EQ(g.SYMOP[3].TRANS_VECTOR, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(g.SYMOP[2].TRANS_VECTOR, (Vec3{0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(g.Moment_Ops[3].Rotation, times(g.Moment_Ops[1].Rotation, -1));
    EXPECT_EQ(g.Moment_Ops[2].Time_Sign, -1.0f);
    EXPECT_EQ(g.SYMOPSYMB[3], "-x+1/2,y+1/2,-z+1/2");
}

TEST_F(McifTest, RowWithoutTimeInversionFails) {
    read_text(ops_loop({"1 x,y,z"}));
    EXPECT_EQ(msg(), " Error reading the time inversion in line: 1 x,y,z");
}

// Dotted loops whose centring loop has no moment name: the simple form, whose moment matrix
// still carries the determinant and the time inversion.
TEST_F(McifTest, SimpleFormGivesAxialMomentMatrices) {
    const std::string text =
        "loop_\n_space_group_symop.magn_operation_id\n_space_group_symop.magn_operation_xyz\n"
        "1 x,y,z,+1\n2 -x,-y,-z,+1\n3 x,y+1/2,-z,+1\n\n"
        "loop_\n_space_group_symop.magn_centering_id\n_space_group_symop.magn_centering_xyz\n1 x,y,z,+1\n\n";
    MCIF_Scan_Record scan;
    Mag_Group_Record g;
    std::vector<std::string> lines;
    for (std::size_t b = 0, e; b < text.size(); b = e + 1) lines.push_back(text.substr(b, (e = text.find('\n', b)) - b));
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(Scan_MCIF_Lines(lines, scan, g));
    Decode_MCIF_Operators(scan, g);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "  1  1 x,y,z,+1\n  Decoding symmetry operators 1\n");
    ASSERT_EQ(g.Multiplicity, 3);
    EXPECT_EQ(g.Moment_Ops[1].Rotation, I3);
    EXPECT_EQ(g.Moment_Op_Texts[1], "-x,-y,-z,+1");
    EXPECT_EQ(g.SYMOPSYMB[1], "-x,-y,-z");
    const Rot3 two_z{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};  // a mirror m_z acts on a moment as the two-fold 2_z
    EXPECT_EQ(g.Moment_Ops[2].Rotation, two_z);
}

// ---- Completion of the group --------------------------------------------------------------

Mag_Group_Record group_of(const std::vector<std::pair<std::string, int>>& ops) {
    Mag_Group_Record g;
    for (const auto& [text, s] : ops) {
        SpaceGroup_Tools::SymOp_Record op;
        SpaceGroup_Tools::Read_SymOp_Text_Check(text, 1, op.ROT_MATRIX, op.TRANS_VECTOR);
        g.SYMOP.push_back(op);
        g.Moment_Ops.push_back({times(op.ROT_MATRIX, s * det(op.ROT_MATRIX)), static_cast<float>(s)});
        g.SYMOPSYMB.push_back(text);
        g.Moment_Op_Texts.push_back("");
    }
    g.Multiplicity = static_cast<int>(ops.size());
    return g;
}

struct Completion_Case {
    const char* name;
    std::vector<std::pair<std::string, int>> ops;
    const char* error;  // empty on success
    int reduced, centric, kind, anti;
    Vec3 centre;
};

TEST_F(McifTest, CompletionCases) {
    const std::vector<Completion_Case> cases = {
        {"identity", {{"x,y,z", 1}}, "", 1, 1, 1, 0, {}},
        {"inversion at 0", {{"x,y,z", 1}, {"-x,-y,-z", 1}}, "", 1, 2, 1, 0, {}},
        {"inversion off 0", {{"x,y,z", 1}, {"-x+1/2,-y,-z", 1}}, "", 2, 0, 1, 0, {0.25f, 0.0f, 0.0f}},
        {"anti-translation", {{"x,y,z", 1}, {"x+1/2,y,z", -1}}, "", 1, 1, 4, 1, {}},
        {"grey", {{"x,y,z", 1}, {"x,y,z", -1}}, "", 1, 1, 4, 1, {}},
        {"grey with inversion", {{"x,y,z", 1}, {"-x,-y,-z", 1}, {"x,y,z", -1}, {"-x,-y,-z", -1}}, "", 1, 2, 4, 1, {}},
        {"integral repeat", {{"x,y,z", 1}, {"-x,-y,z", 1}, {"-x+1,-y,z", 1}}, " Warning! Multip=   3 Calculated Multip:    2",
         0, 0, 0, 0, {}},
        {"no identity", {{"-x,-y,z", 1}, {"x+1/2,y,z", 1}}, "The identity operator is not provided in the mCIF file", 0, 0,
         0, 0, {}},
    };
    for (const auto& c : cases) {
        Mag_Group_Record g = group_of(c.ops);
        Clear_StructureFile_Error();
        Complete_MCIF_Group(g);
        if (*c.error) {
            EXPECT_TRUE(Err_StructureFile) << c.name;
            EXPECT_EQ(msg(), c.error) << c.name;
            continue;
        }
        ASSERT_FALSE(Err_StructureFile) << c.name << ": " << msg();
        EXPECT_EQ(g.Reduced_Count, c.reduced) << c.name;
        EXPECT_EQ(g.Centric_Code, c.centric) << c.name;
        EXPECT_EQ(g.Mag_Kind, c.kind) << c.name;
        EXPECT_EQ(g.Anti_Centring_Total, c.anti) << c.name;
        EXPECT_EQ(g.Centre_Position, c.centre) << c.name;
        EXPECT_EQ(g.SYMOPSYMB[0], "x,y,z") << c.name;
        EXPECT_EQ(g.Moment_Op_Texts[0], "mx,my,mz") << c.name;
        for (std::size_t i = 0; i < g.SYMOP.size(); ++i)
            EXPECT_EQ(g.Moment_Ops[i].Rotation,
                      times(g.SYMOP[i].ROT_MATRIX, det(g.SYMOP[i].ROT_MATRIX) * static_cast<int>(g.Moment_Ops[i].Time_Sign)))
                << c.name << " entry " << i + 1;
    }
}

TEST_F(McifTest, CompletionGeneratesTheAntiTranslatedAndInvertedEntries) {
    Mag_Group_Record g = group_of({{"x,y,z", 1}, {"x+1/2,y,z", -1}});
    Clear_StructureFile_Error();
    Complete_MCIF_Group(g);
    ASSERT_FALSE(Err_StructureFile);
    EXPECT_EQ(g.Anti_Centrings[0], (Vec3{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(g.Moment_Ops[1].Rotation, Minus_I3);
    EXPECT_EQ(g.Moment_Ops[1].Time_Sign, -1.0f);
    EXPECT_EQ(g.SYMOPSYMB[1], "x+1/2,y,z");

    g = group_of({{"x,y,z", 1}, {"-x,-y,-z", 1}});
    Complete_MCIF_Group(g);
    EXPECT_EQ(g.SYMOP[1].ROT_MATRIX, Minus_I3);
    EXPECT_EQ(g.Moment_Ops[1].Rotation, I3);
}

// More than seven operators: the sort may reorder equal weights, the identity still comes first.
TEST_F(McifTest, CompletionOfALongListPutsTheIdentityFirst) {
    Mag_Group_Record g = group_of({{"-x,-y,z", 1}, {"-x,y,-z", 1}, {"x,-y,-z", 1}, {"-x,-y,-z", 1}, {"x,y,-z", 1},
                                   {"x,-y,z", 1}, {"-x,y,z", 1}, {"x,y,z", 1}, {"x+1/2,y+1/2,z", 1},
                                   {"-x+1/2,-y+1/2,z", 1}, {"-x+1/2,y+1/2,-z", 1}, {"x+1/2,-y+1/2,-z", 1},
                                   {"-x+1/2,-y+1/2,-z", 1}, {"x+1/2,y+1/2,-z", 1}, {"x+1/2,-y+1/2,z", 1},
                                   {"-x+1/2,y+1/2,z", 1}});
    Clear_StructureFile_Error();
    Complete_MCIF_Group(g);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.SYMOP[0].ROT_MATRIX, I3);
    EXPECT_EQ(g.Reduced_Count, 4);
    EXPECT_EQ(g.Centring_Total, 2);
    EXPECT_EQ(g.Centric_Code, 2);
}

}  // namespace
