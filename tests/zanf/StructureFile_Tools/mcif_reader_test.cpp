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

}  // namespace
