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

// The macro has to expand to a string literal, because the compiler joins it to "/mcif" by literal
// concatenation before a std::string exists.
const std::string Fixtures = MIRVANTE_TEST_DATA "/mcif";
const Rot3 I3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Rot3 Minus_I3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};

// Gives the library's shared error text without its trailing blanks. Leading blanks stay, which is
// why most messages expected below begin with a blank, as in " Error reading ...".
std::string msg() { return base::trim(Err_StructureFile_Mess); }

// Multiplies each element by f. The tests call it with f = determinant times time sign, both +1 or
// -1, to get the matrix that acts on a moment from the matrix that acts on positions. A moment is
// an axial vector, so an improper operation changes its sign once more than it does for a
// position.
Rot3 times(const Rot3& r, int f) {
    Rot3 m = r;
    for (auto& row : m)
        for (int& v : row) v *= f;
    return m;
}
// Cofactor expansion along the first row. For a symmetry operation it gives +1 for a rotation and
// -1 for an inversion, mirror or rotoinversion: minus identity gives -1 * (1 - 0) = -1.
int det(const Rot3& r) {
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

// The cell, group and atoms are members, so they keep their contents between two reads in one
// test. Tests that read several texts in a row therefore also check that the later read replaces
// what the earlier one left.
class McifTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart, so that TearDown of one
        // cannot delete the file another is reading.
        dir_ = fs::temp_directory_path() / ("mcif_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Each call overwrites the same file, so only the last text can be read. The stream is a
    // temporary that ends with its statement; this flushes and closes the file before the path is
    // returned.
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

// Builds the operator loop in its short form, without a column for the moment part. Each row is an
// id, then the operator with its time sign as a fourth comma part. The empty line at the end
// closes the loop: without it the next line is taken for one more row, as the first case of
// ScanFailures shows.
std::string ops_loop(const std::vector<std::string>& rows) {
    std::string t = "loop_\n_space_group_symop_magn_operation.id\n_space_group_symop_magn_operation.xyz\n";
    for (const auto& r : rows) t += r + "\n";
    return t + "\n";
}
// The smallest site loop the tests use: a label and three coordinates. Leaving out z makes the
// read fail, see ScanFailures.
const std::string Atom_Loop =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nFe1 0.1 0.2 0.3\n\n";

// The one test of the reader on a complete file from the test data. It follows the data through
// scan, decoding, completion and atoms, so a failure here alone points to the way these steps join
// rather than to one of them.
TEST_F(McifTest, PnmaPrimeEndToEnd) {
    const std::string path = Fixtures + "/pnma_prime.mcif";
    ASSERT_TRUE(IsValidCif(path));
    read(path);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_FLOAT_EQ(cell.cell[0], 5.7473f);
    // CIF counts an uncertainty in units of the last digit, so 5.7473(2) stands for 0.0002.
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
    // The counts have to multiply up: 4 reduced operators, times 2 for the inversion at the
    // origin, times 1 centring, give 8.
    EXPECT_EQ(group.Multiplicity, 8);
    EXPECT_EQ(group.Reduced_Count, 4);
    EXPECT_EQ(group.Centric_Code, 2);
    EXPECT_EQ(group.Centre_Text, "Centric (-1 at origin)");
    // Kind 3 goes with time-inverted operators of which none is a pure translation.
    // CompletionCases has the neighbours: 1 without time inversion, 4 when a translation or the
    // identity carries it.
    EXPECT_EQ(group.Mag_Kind, 3);
    EXPECT_EQ(group.Centring_Total, 1);
    EXPECT_EQ(group.Anti_Centring_Total, 0);
    EXPECT_EQ(group.SYMOPSYMB[0], "x,y,z");
    EXPECT_EQ(group.Moment_Op_Texts[0], "mx,my,mz");
    // Checks the layout of the completed list. Entries 0 to 3 are the reduced operators and
    // entries 4 to 7 the same four multiplied by the inversion, in the same order, so entry 5
    // belongs to entry 1.
    for (int i = 0; i < 8; ++i) {
        const auto& op = group.SYMOP[static_cast<std::size_t>(i)];
        const auto& mop = group.Moment_Ops[static_cast<std::size_t>(i)];
        // The rule that ties both lists together: moment matrix = determinant * time sign *
        // rotation.
        EXPECT_EQ(mop.Rotation, times(op.ROT_MATRIX, det(op.ROT_MATRIX) * static_cast<int>(mop.Time_Sign))) << i;
        if (i >= 4) {
            const auto& src = group.SYMOP[static_cast<std::size_t>(i - 4)];
            EXPECT_EQ(op.ROT_MATRIX, times(src.ROT_MATRIX, -1)) << i;
            // The inversion negates the rotation and also its determinant, so the two signs cancel
            // and the moment entry, matrix and time sign, equals that of its source.
            EXPECT_EQ(mop, group.Moment_Ops[static_cast<std::size_t>(i - 4)]) << i;
        }
    }
    ASSERT_EQ(atoms.N_ATOMS, 2);
    const auto& mn = atoms.ATOM[0];
    EXPECT_EQ(mn.CHEM_SYMBOL, "Mn");
    EXPECT_EQ(mn.MULT, 4);
    // Occupancies are stored as a share of the general position: a full site of multiplicity 4 in
    // a group of 8 gives 1 * 4 / 8 = 0.5. The writer tests undo the same factor.
    EXPECT_FLOAT_EQ(mn.OCC, 0.5f);
    EXPECT_EQ(mn.MOM_XYZ, (Vec3{3.87f, 0.0f, 0.0f}));
    // After this read MOMENT does not hold the modulus of the components, which would be 3.87.
    // Code that needs the size of the moment has to take it from MOM_XYZ.
    EXPECT_FLOAT_EQ(mn.MOMENT, 99.0f);
    // For the magnetic atom the scattering symbol is a form-factor label, M with the element and
    // its charge, so the element itself has to be taken from CHEM_SYMBOL. Oxygen keeps the plain
    // ion symbol.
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
    // Rows as the scan hands them on: id, operator with time sign, and optionally a blank and the
    // moment part.
    std::vector<std::string> rows;
    int entry;  // 1-based entry checked
    Rot3 moment;
    float sign;
    const char* moment_text;  // before completion rewrites it: checked on the decoded record
};

// Calls the decoder by itself, without the scan before it and the completion after it, since
// completion writes new moment texts. Rows without a moment part must get their matrix from the
// determinant and the time sign; a row with one must give the matrix it states.
TEST_F(McifTest, OperatorRowsGiveMomentMatrices) {
    // The matrix the written case states. It agrees with the derived one: x,-y,z+1/2 has
    // determinant -1, the time sign is -1, their product is +1, and the rotation diag(1,-1,1)
    // stays as it is.
    const Rot3 my{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
    const std::vector<Op_Case> cases = {
        {"derived, primed inversion", {"1 x,y,z,+1", "2 -x,-y,-z,-1"}, 2, Minus_I3, -1.0f, "-mx,-my,-mz"},
        {"derived, inversion", {"1 x,y,z,+1", "2 -x,-y,-z,+1"}, 2, I3, 1.0f, "mx,my,mz"},
        {"written", {"1 x,y,z,+1", "3 x,-y,z+1/2,-1 mx,-my,mz"}, 2, my, -1.0f, "mx,-my,mz"},
    };
    for (const auto& c : cases) {
        MCIF_Scan_Record scan;
        scan.Op_Rows = c.rows;
        // The record keeps the row count beside the rows. The scan normally sets both, so a record
        // filled by hand has to keep them equal.
        scan.Num_Symop_Rows = static_cast<int>(c.rows.size());
        Mag_Group_Record g;
        // The error flag and text belong to the library and not to the records, so they are
        // cleared before the decoder is called directly.
        Clear_StructureFile_Error();
        Decode_MCIF_Operators(scan, g);
        ASSERT_FALSE(Err_StructureFile) << c.name << msg();
        // The cases count entries from 1, as the ids in the rows do; the vectors count from 0.
        const auto e = static_cast<std::size_t>(c.entry - 1);
        EXPECT_EQ(g.Moment_Ops[e].Rotation, c.moment) << c.name;
        EXPECT_EQ(g.Moment_Ops[e].Time_Sign, c.sign) << c.name;
        EXPECT_EQ(g.Moment_Op_Texts[e], c.moment_text) << c.name;
    }
}

// Two operators and two centring rows make four entries. The whole operator list is repeated for
// each centring: entries 0 and 1 belong to the identity row, entries 2 and 3 are operators 0 and 1
// shifted by (1/2,1/2,0).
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
    // The translations add up: (0,0,1/2) of the operator and (1/2,1/2,0) of the centring.
    EXPECT_EQ(g.SYMOP[3].TRANS_VECTOR, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(g.SYMOP[2].TRANS_VECTOR, (Vec3{0.5f, 0.5f, 0.0f}));
    // Time signs multiply. The centring row carries -1, so the moment matrix of the shifted
    // operator is the negative of the unshifted one, although the rotations are equal.
    EXPECT_EQ(g.Moment_Ops[3].Rotation, times(g.Moment_Ops[1].Rotation, -1));
    EXPECT_EQ(g.Moment_Ops[2].Time_Sign, -1.0f);
    EXPECT_EQ(g.SYMOPSYMB[3], "-x+1/2,y+1/2,-z+1/2");
}

// The time sign is required even for the identity. The message repeats the row, so that its place
// in the file can be found.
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
    // Cuts the text into lines. The end e is set inside the call and used again to move b past the
    // newline. The text must end with a newline: find would otherwise give npos, and npos + 1
    // wraps to 0, which starts the text over.
    for (std::size_t b = 0, e; b < text.size(); b = e + 1) lines.push_back(text.substr(b, (e = text.find('\n', b)) - b));
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(Scan_MCIF_Lines(lines, scan, g));
    Decode_MCIF_Operators(scan, g);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Capturing began before the scan, so this compares the complete standard output of scan and
    // decoding. One more progress line in either of them fails the test.
    EXPECT_EQ(out, "  1  1 x,y,z,+1\n  Decoding symmetry operators 1\n");
    ASSERT_EQ(g.Multiplicity, 3);
    EXPECT_EQ(g.Moment_Ops[1].Rotation, I3);
    // In this form the moment text is the operator text with its time sign, not an mx,my,mz text,
    // while SYMOPSYMB holds the same operator without the sign.
    EXPECT_EQ(g.Moment_Op_Texts[1], "-x,-y,-z,+1");
    EXPECT_EQ(g.SYMOPSYMB[1], "-x,-y,-z");
    const Rot3 two_z{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};  // a mirror m_z acts on a moment as the two-fold 2_z
    // x,y+1/2,-z has the rotation diag(1,1,-1) with determinant -1. With time sign +1 the moment
    // matrix is -1 times that, diag(-1,-1,1).
    EXPECT_EQ(g.Moment_Ops[2].Rotation, two_z);
}

// ---- Completion of the group --------------------------------------------------------------

Mag_Group_Record group_of(const std::vector<std::pair<std::string, int>>& ops) {
    // Builds by hand the state that decoding leaves behind: four vectors with one entry per
    // operator, and a Multiplicity equal to their length. Each pair gives the operator text and
    // its time sign.
    Mag_Group_Record g;
    for (const auto& [text, s] : ops) {
        SpaceGroup_Tools::SymOp_Record op;
        SpaceGroup_Tools::Read_SymOp_Text_Check(text, 1, op.ROT_MATRIX, op.TRANS_VECTOR);
        g.SYMOP.push_back(op);
        // The matrix follows the determinant rule, so a list built here is consistent before
        // completion starts.
        g.Moment_Ops.push_back({times(op.ROT_MATRIX, s * det(op.ROT_MATRIX)), static_cast<float>(s)});
        g.SYMOPSYMB.push_back(text);
        // Left empty on purpose for the checks: completion has to write these texts itself.
        g.Moment_Op_Texts.push_back("");
    }
    g.Multiplicity = static_cast<int>(ops.size());
    return g;
}

// The fields after the error are compared only when the error is empty; failing cases hold zeros
// there.
struct Completion_Case {
    const char* name;
    std::vector<std::pair<std::string, int>> ops;
    const char* error;  // empty on success
    int reduced, centric, kind, anti;
    Vec3 centre;
};

TEST_F(McifTest, CompletionCases) {
    // The group order equals reduced * centring, times 2 with a centre at the origin and times 2
    // with an anti-centring. "grey with inversion" is 1 * 2 * 2 = 4. An inversion off the origin
    // stays in the reduced list, hence 2 with code 0, and its centre is half its translation: 1/2
    // gives 0.25. In "integral repeat" -x+1 equals -x up to a lattice translation, so only 2 of 3
    // operators differ.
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
        // An empty text has the terminating zero as its first character, so this asks whether the
        // case expects a failure.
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
        // Completion may reorder and regenerate entries. This loop does not depend on the order:
        // it asks only that each rotation and its moment entry still belong together.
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
    // The translation that carries the time inversion is kept as an anti-centring, apart from the
    // ordinary centrings.
    EXPECT_EQ(g.Anti_Centrings[0], (Vec3{0.5f, 0.0f, 0.0f}));
    // A pure translation has the identity as its rotation, determinant +1, so with time sign -1
    // its moment matrix is minus the identity.
    EXPECT_EQ(g.Moment_Ops[1].Rotation, Minus_I3);
    EXPECT_EQ(g.Moment_Ops[1].Time_Sign, -1.0f);
    EXPECT_EQ(g.SYMOPSYMB[1], "x+1/2,y,z");

    g = group_of({{"x,y,z", 1}, {"-x,-y,-z", 1}});
    Complete_MCIF_Group(g);
    EXPECT_EQ(g.SYMOP[1].ROT_MATRIX, Minus_I3);
    // For the plain inversion determinant -1 times minus identity gives the identity: a moment is
    // unchanged by it.
    EXPECT_EQ(g.Moment_Ops[1].Rotation, I3);
}

// More than seven operators: the sort may reorder equal weights, the identity still comes first.
TEST_F(McifTest, CompletionOfALongListPutsTheIdentityFirst) {
    // The eight operators of mmm, then the same eight shifted by (1/2,1/2,0). The identity stands
    // eighth, so completion has to move it.
    Mag_Group_Record g = group_of({{"-x,-y,z", 1}, {"-x,y,-z", 1}, {"x,-y,-z", 1}, {"-x,-y,-z", 1}, {"x,y,-z", 1},
                                   {"x,-y,z", 1}, {"-x,y,z", 1}, {"x,y,z", 1}, {"x+1/2,y+1/2,z", 1},
                                   {"-x+1/2,-y+1/2,z", 1}, {"-x+1/2,y+1/2,-z", 1}, {"x+1/2,-y+1/2,-z", 1},
                                   {"-x+1/2,-y+1/2,-z", 1}, {"x+1/2,y+1/2,-z", 1}, {"x+1/2,-y+1/2,z", 1},
                                   {"-x+1/2,y+1/2,z", 1}});
    Clear_StructureFile_Error();
    Complete_MCIF_Group(g);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(g.SYMOP[0].ROT_MATRIX, I3);
    // 4 reduced operators * 2 for the centre * 2 centrings = 16, the length of the list given.
    EXPECT_EQ(g.Reduced_Count, 4);
    EXPECT_EQ(g.Centring_Total, 2);
    EXPECT_EQ(g.Centric_Code, 2);
}


// ---- Items and loops ---------------------------------------------------------------------

const std::string Identity_Ops = ops_loop({"1 x,y,z,+1"});
// Ends after the column names, with neither rows nor an empty line, so that a test can add more
// names before its rows.
const std::string Moment_Head =
    "loop_\n_atom_site_moment.label\n_atom_site_moment.crystalaxis_x\n_atom_site_moment.crystalaxis_y\n"
    "_atom_site_moment.crystalaxis_z\n";

TEST_F(McifTest, ItemsAreTakenFromTheirLines) {
    // Item names are matched without regard to case. Blanks inside the BNS symbol are dropped,
    // 'P_c 2 1/c' becoming P_c21/c, while the parent symbol further down keeps its blanks.
    read_text("_Magnetic_Space_Group_BNS_Name 'P_c 2 1/c'\n_magnetic_space_group.standard_setting 'yes'\n" +
              Identity_Ops);
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(group.BNS_Text, "P_c21/c");
    EXPECT_TRUE(group.Is_Standard);
    // A bare value is the same value as a quoted one.
    read_text("_magnetic_space_group.standard_setting yes\n_parent_space_group.name_H-M_alt Fm-3m\n" + Identity_Ops);
    EXPECT_TRUE(group.Is_Standard);
    EXPECT_EQ(group.Parent_Symbol, "Fm-3m");
    // What follows the closing quote, here a comment, is not part of the value. The standard
    // setting goes from yes to no, so the flag of the earlier read must not survive.
    read_text("_magnetic_space_group.standard_setting 'no'\n_parent_space_group.name_H-M_alt 'F m -3 m'  # cubic\n" +
              Identity_Ops);
    EXPECT_FALSE(group.Is_Standard);
    EXPECT_EQ(group.Parent_Symbol, "F m -3 m");
}

// Length a decides whether the file gives a cell. Without it the other five items are passed over
// without an error; with a alone the cell is taken and then refused, see the end of ScanFailures.
TEST_F(McifTest, CellWithoutLengthALeavesTheCallersCell) {
    cell.cell = {1.0f, 2.0f, 3.0f};
    read_text("_cell_length_b 7\n_cell_length_c 8\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n" +
              Identity_Ops);
    EXPECT_FALSE(Err_StructureFile);
    EXPECT_EQ(cell.cell, (Vec3{1.0f, 2.0f, 3.0f}));
}

// The cell items other than a, for a file that gives a whole cell.
const std::string Whole_Cell_But_A =
    "_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";

TEST_F(McifTest, CommentOnlyInColumnOne) {
    read_text("#_cell_length_a 5\n" + Identity_Ops);
    // The only cell item sits behind a # in the first column, so the line does not count. Below,
    // an indented comment must not keep the item on the following line from being read.
    EXPECT_FALSE(group.Cell_Given);
    read_text("  #x\n_cell_length_a 5\n" + Whole_Cell_But_A + Identity_Ops);
    EXPECT_TRUE(group.Cell_Given);
    EXPECT_FLOAT_EQ(cell.cell[0], 5.0f);
}

TEST_F(McifTest, ScanFailures) {
    // Pairs of a file text and the message it must give: a loop without its closing empty line, an
    // id name with a dot followed by an xyz name with an underscore, a site loop without z, a
    // letter that is no coordinate, and a moment row that comes too late.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"loop_\n_space_group_symop_magn_operation.id\n_space_group_symop_magn_operation.xyz\n1 x,y,z,+1\nloop_\n"
         "_atom_site_label\n",
         " Error reading the time inversion in line: loop_"},
        {"loop_\n_space_group_symop_magn_operation.id\n_space_group_symop_magn_operation_xyz\n1 x,y,z,+1\n\n",
         " Error reading the _space_group_symop_magn_operation loop"},
        {Identity_Ops + "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\nFe1 0 0\n\n",
         " Error reading the asymmetric unit of atoms"},
        {ops_loop({"1 x,y,z,+1", "2 x,q,z,+1"}), " Error reading the symmetry operator in line: 2 x,q,z,+1"},
        // A first row beyond the twentieth line after the loop's first name.
        {Identity_Ops + Moment_Head +
             [] {
                 std::string h;
                 // Three axis names and these 18 make 21 names after the label, which puts the row
                 // on the 22nd line after the loop's first name.
                 for (int k = 0; k < 18; ++k) h += "_atom_site_moment.extra_" + std::to_string(k) + "\n";
                 return h;
             }() + "Fe1 1 2 3\n\n",
         " Error reading the magnetic moments of magnetic atoms"},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        read_text(cases[c].first);
        EXPECT_EQ(msg(), cases[c].second) << c;
    }
    // A file whose cell gives a alone has no cell a crystal can have.
    read_text("_cell_length_a 5\n" + Identity_Ops);
    // Lengths that were not given count as 0. The 5 of a passes, so the message names b.
    EXPECT_EQ(msg(), " The _cell items, b = 0: a length must be above 0");
    const std::string path = write("_cell_length_a 5\n" + Whole_Cell_But_A);
    read(path);
    EXPECT_EQ(msg(), " No symmetry operators have been provided in the MCIF file " + path);
    EXPECT_FLOAT_EQ(cell.cell[0], 5.0f);  // installed before the failure
}

TEST_F(McifTest, MissingOrEmptyFileContainsNothing) {
    // Fills the records with leftovers first, so that the checks below show the failed read
    // clearing them and not merely finding them empty.
    atoms.N_ATOMS = 3;
    atoms.ATOM.resize(3);
    group.Multiplicity = 7;
    const std::string missing = (dir_ / "none.mcif").string();
    read(missing);
    EXPECT_EQ(msg(), "The file " + missing + " contains nothing");
    EXPECT_EQ(atoms.N_ATOMS, 0);
    EXPECT_TRUE(atoms.ATOM.empty());
    EXPECT_EQ(group.Multiplicity, 0);
    const std::string empty = write("");
    read(empty);
    // An existing file of length zero gives the same message as one that does not exist.
    EXPECT_EQ(msg(), "The file " + empty + " contains nothing");
}

// The writer of magnetic CIFs names the moment part in the header of its operation loop.
TEST_F(McifTest, OperationLoopWithMomentNameReadsTheWrittenMatrices) {
    read_text(
        "loop_\n_space_group_symop_magn_operation.id\n_space_group_symop_magn_operation.xyz\n"
        "_space_group_symop_magn_operation.mxmymz\n1 x,y,z,+1 mx,my,mz\n2 -x,y+1/2,-z,-1 mx,-my,mz\n\n"
        "loop_\n_space_group_symop_magn_centering.id\n_space_group_symop_magn_centering.xyz\n"
        "_space_group_symop_magn_centering.mxmymz\n1 x,y,z,+1 mx,my,mz\n\n");
    ASSERT_FALSE(Err_StructureFile) << msg();
    ASSERT_EQ(group.Multiplicity, 2);
    // The written matrix is also what the rule gives: -x,y,-z has determinant +1, and time sign -1
    // turns diag(-1,1,-1) into diag(1,-1,1).
    EXPECT_EQ(group.Moment_Ops[1].Rotation, (Rot3{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(group.Moment_Op_Texts[1], "mx,-my,mz");
    EXPECT_EQ(group.Mag_Kind, 3);
}

TEST_F(McifTest, AdpTypeNameStopsTheColumnMatching) {
    read_text(Identity_Ops +
              "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
              "_atom_site_fract_z\n_atom_site_adp_type\n_atom_site_U_iso_or_equiv\nFe1 Fe3+ 0.1 0.2 0.3 Uiso 0.02\n\n");
    ASSERT_FALSE(Err_StructureFile) << msg();
    ASSERT_EQ(atoms.N_ATOMS, 1);
    EXPECT_EQ(atoms.ATOM[0].X, (Vec3{0.1f, 0.2f, 0.3f}));
    // The row does give 0.02, but its column comes after the adp_type name, where matching has
    // stopped. Columns before that name, such as the coordinates above, are still read.
    EXPECT_EQ(atoms.ATOM[0].UEQ, 0.0f);
}

TEST_F(McifTest, TooManyRowsStopTheRead) {
    std::vector<std::string> rows;
    // One row more than the limit. The operators are all the same, but the limit is reported
    // before repeats are looked at.
    for (int i = 1; i <= 385; ++i) rows.push_back(std::to_string(i) + " x,y,z,+1");
    read_text(ops_loop(rows));
    EXPECT_EQ(msg(), " Too many rows in the _space_group_symop_magn_operation.id loop (at most 384)");
    // The read ended before a row was decoded, so no half-filled operator list is left in the
    // group.
    EXPECT_TRUE(group.SYMOP.empty());
    std::string types = "loop_\n_atom_type_symbol\n_atom_type_a\n_atom_type_b\n_atom_type_c\n";
    for (int i = 0; i < 31; ++i) types += "Fe 1 2 3\n";
    read_text(types + "\n" + Identity_Ops);
    EXPECT_EQ(msg(), " Too many rows in the _atom_type_symbol loop (at most 30)");
}

// ---- Atoms, moments, propagation vectors, irreps ----------------------------------------

TEST_F(McifTest, SiteSymbolsAndDisplacements) {
    read_text(Identity_Ops +
              "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
              "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nFe1 Fe3+ 0 0 0 0.01\nO1 O2- 0.5 0 0 0.02\n\n"
              "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
              "_atom_site_B_iso_or_equiv\nMn2 0 0 0 0.79\nO12 0 0 0 0.1\n\n");
    ASSERT_FALSE(Err_StructureFile) << msg();
    // The second site loop replaces the first.
    ASSERT_EQ(atoms.N_ATOMS, 2);
    // This loop has no type symbol, so the element comes from the label, with its digits dropped:
    // Mn2 gives Mn and O12 gives O.
    EXPECT_EQ(atoms.ATOM[0].CHEM_SYMBOL, "Mn");
    EXPECT_EQ(atoms.ATOM[1].CHEM_SYMBOL, "O");
    EXPECT_FLOAT_EQ(atoms.ATOM[0].BISO, 0.79f);
    // U = B / (8 pi^2), and 8 pi^2 is 78.95683. Whichever of the two the file gives, the reader
    // fills the other: below, U 0.01 gives B 0.7895683.
    EXPECT_FLOAT_EQ(atoms.ATOM[0].UEQ, 0.79f / 78.95683f);
    read_text(Identity_Ops +
              "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
              "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nFe1 Fe3+ 0 0 0 0.01\nO1 O2- 0.5 0 0 0.02\n\n");
    ASSERT_EQ(atoms.N_ATOMS, 2);
    EXPECT_EQ(atoms.ATOM[0].CHEM_SYMBOL, "Fe");
    EXPECT_EQ(atoms.ATOM[0].SCAT_SYMBOL, "MFE3");
    EXPECT_EQ(atoms.ATOM[1].CHEM_SYMBOL, "O");
    EXPECT_EQ(atoms.ATOM[1].SCAT_SYMBOL, "O2-");
    EXPECT_FLOAT_EQ(atoms.ATOM[0].UEQ, 0.01f);
    EXPECT_FLOAT_EQ(atoms.ATOM[0].BISO, 0.7895683f);

    // The charge a type symbol gives after its element is the atom's, in either order of sign
    // and number; a symbol without a sign gives none.
    read_text(Identity_Ops +
              "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
              "_atom_site_fract_z\nFe1 Fe3+ 0 0 0\nO1 O2- 0.5 0 0\nFe2 Fe+3 0 0.5 0\nNa1 Na+ 0 0 0.5\n"
              "Fe3 Fe1 0.5 0.5 0\nNi1 Ni 0.5 0 0.5\n\n");
    ASSERT_EQ(atoms.N_ATOMS, 6);
    std::vector<float> charges;
    for (const auto& a : atoms.ATOM) charges.push_back(a.CHARGE);
    // Fe1 as a type symbol has a number but no sign, so the 1 is not a charge. Na+ has a sign but
    // no number, which counts as 1.
    EXPECT_EQ(charges, (std::vector<float>{3, -2, 3, 1, 0, 0}));
}

TEST_F(McifTest, OccupancyScaledBySiteShare) {
    // A list of 16 operators; the site (0,0,z) has two images.
    std::vector<std::string> rows;
    const char* ops[] = {"x,y,z", "-x,-y,z", "-y,x,z", "y,-x,z", "-x,y,-z", "x,-y,-z", "y,x,-z", "-y,-x,-z",
                         "-x,-y,-z", "x,y,-z", "y,-x,-z", "-y,x,-z", "x,-y,z", "-x,y,z", "-y,-x,z", "y,x,z"};
    for (int i = 0; i < 16; ++i) rows.push_back(std::to_string(i + 1) + " " + ops[i] + ",+1");
    read_text(ops_loop(rows) +
              "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
              "_atom_site_occupancy\n_atom_site_symmetry_multiplicity\nFe1 0.5 0 0 1.0 4\n\n");
    ASSERT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(group.Multiplicity, 16);
    // The column gives the multiplicity 4, so the occupancy 1.0 is stored as 1.0 * 4 / 16 = 0.25.
    EXPECT_EQ(atoms.ATOM[0].MULT, 4);
    EXPECT_FLOAT_EQ(atoms.ATOM[0].OCC, 0.25f);
    // Without the multiplicity column it comes from the orbit.
    read_text(ops_loop(rows) +
              "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
              "Fe2 0 0 0.3\n\n");
    EXPECT_EQ(atoms.ATOM[0].MULT, 2);
    // Without an occupancy column the site counts as full: 1 * 2 / 16 = 0.125.
    EXPECT_FLOAT_EQ(atoms.ATOM[0].OCC, 0.125f);
}


TEST_F(McifTest, MomentRows) {
    // The extra name makes five columns while the row has four values. The row is refused instead
    // of being read as far as it goes.
    read_text(Identity_Ops + Atom_Loop + Moment_Head + "_atom_site_moment.spherical_modulus\nFe1 1 2 3\n\n");
    EXPECT_EQ(msg(),
              " Error reading magnetic moment #   1 -> The number of itemes expected for this line is not correct!, "
              "read: Fe1 1 2 3");
    // A long label reaches its atom, and a constraint row reshapes the moment.
    read_text(Identity_Ops +
              "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
              "Fe1_long_label 0 0 0\nFe1 0.5 0 0\n\n" +
              Moment_Head + "Fe1_long_label 1 2 3\nFe1 1 2 3\n\n" +
              "loop_\n_magnetic_atom_site_moment_symmetry_constraints_label\n"
              "_atom_site_magnetic_moment_symmetry_constraints_mxmymz\nFe1 mx,mx,0\n\n");
    ASSERT_FALSE(Err_StructureFile) << msg();
    // Labels are compared whole. Cut to a shorter length, Fe1_long_label and Fe1 could be taken
    // for one another.
    EXPECT_EQ(atoms.ATOM[0].MOM_XYZ, (Vec3{1.0f, 2.0f, 3.0f}));
    // The constraint mx,mx,0 is applied to the moment (1,2,3): y takes the value of x and z
    // becomes 0, which gives (1,1,0).
    EXPECT_EQ(atoms.ATOM[1].MOM_XYZ, (Vec3{1.0f, 1.0f, 0.0f}));
    // INFO keeps the whole constraint row with its label. The writer puts that text back as a row
    // of the constraint loop.
    EXPECT_EQ(base::trim(atoms.ATOM[1].INFO), "Fe1 mx,mx,0");
    EXPECT_TRUE(group.Moment_Constraints);
}

TEST_F(McifTest, NoSitesGiveNoAtomsEvenWithMoments) {
    // The moment row names an atom that no site loop has given. It creates no atom and is no
    // error.
    read_text(Identity_Ops + Moment_Head + "Fe1 1 2 3\n\n");
    EXPECT_FALSE(Err_StructureFile) << msg();
    EXPECT_EQ(atoms.N_ATOMS, 0);
}

TEST_F(McifTest, PropagationVectorsAndIrreps) {
    // The vector may stand in one quoted column, with fractions, or in three columns of numbers.
    // Both must give the same values, and the id is kept as text.
    for (const std::string& form :
         {std::string("loop_\n_magnetic_propagation_vector_seq_id\n_magnetic_propagation_vector_kxkykz\n1 '0,1/2,0'\n\n"),
          std::string("loop_\n_magnetic_propagation_vector_seq_id\n_magnetic_propagation_vector_kx\n"
                      "_magnetic_propagation_vector_ky\n_magnetic_propagation_vector_kz\n1 0 0.5 0\n\n")}) {
        read_text(Identity_Ops + form);
        ASSERT_FALSE(Err_StructureFile) << msg();
        ASSERT_EQ(group.K_Count, 1);
        EXPECT_EQ(group.K_Labels[0], "1");
        EXPECT_EQ(group.K_Vectors[0], (Vec3{0.0f, 0.5f, 0.0f}));
    }
    read_text(Identity_Ops + "loop_\n_irrep_id\n_irrep_dimension\n? ?\n\n");
    // A row of question marks is the CIF way to leave the values open, and it must not count as an
    // irrep.
    EXPECT_EQ(group.Irrep_Count, 0);
    read_text(Identity_Ops + "loop_\n_irrep_id\n_irrep_dimension\n_irrep_action\nmGM1+ 1 primary\n\n");
    ASSERT_EQ(group.Irrep_Count, 1);
    EXPECT_EQ(group.Irrep_Labels[0], "mGM1+");
    EXPECT_EQ(group.Irrep_Dimensions[0], 1);
    EXPECT_EQ(group.Irrep_Actions[0], "primary");
}

TEST_F(McifTest, AtomTypeRows) {
    const std::string sites =
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nFe1 0 0 0\nFe2 0.5 0 0\n\n";
    const std::string head = "loop_\n_atom_type_symbol\n_atom_type_a\n_atom_type_b\n_atom_type_c\n";
    read_text(Identity_Ops + sites + head + "Fe Fe3+\n\n");
    // The row is matched by element, so its label reaches both Fe1 and Fe2.
    EXPECT_EQ(atoms.ATOM[0].SCAT_SYMBOL, "MFE3");
    EXPECT_EQ(atoms.ATOM[1].SCAT_SYMBOL, "MFE3");
    read_text(Identity_Ops + sites + head + "Fe .\n\n");
    EXPECT_FLOAT_EQ(atoms.ATOM[0].MOMENT, 99.0f);
}

}  // namespace
