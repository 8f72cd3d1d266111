// The CFL writers of a crystal and of a molecular crystal, as an outside caller uses them: a
// unit opened on a file in a scratch folder, the writer, the unit closed, the file read back
// line by line and by the library's own CFL readers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Writers.h"
#include "zanf/Text_Tools.h"

namespace fs = std::filesystem;
namespace SF = StructureFile_Tools;
using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;
using CellMetrics_Tools::Cell_Type;
using Lines = std::vector<std::string>;

namespace {

// Builds crystal and molecule records in memory, sends them through the CFL writers and compares
// the resulting text, often down to single columns. The helper "written" turns a writer call into
// a list of lines, and several tests pass such lines on to Read_Cfl_Structure or
// Read_Cfl_Molecules and compare the records. The units and the error flags of Text_Tools and
// StructureFile_Tools are shared by the whole process, so the fixture clears the text error before
// each test and closes the units after it, and tests that read back clear the structure-file error
// first.
constexpr int Unit = 41;

class CflWriter : public ::testing::Test {
protected:
    // The folder name holds the process id and the test name, so tests run in parallel do not meet
    // in one folder. It is removed before it is created, since an earlier process with the same id
    // may have left files behind.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("mirvante_cfl_writer_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Text_Tools::Clear_Text_Error();
    }
    void TearDown() override {
        // Units are closed before the folder goes, because a test that stops halfway could leave
        // one open on a file in it.
        base::close_all_units();
        fs::remove_all(dir_);
    }
    // The lines a writer puts on a unit opened on a fresh file.
    Lines written(const std::function<void(int)>& write) {
        const std::string file = (dir_ / "out.cfl").string();
        // Replace mode lets one test call this helper many times on the same file name without
        // seeing lines of the call before.
        EXPECT_EQ(base::open_unit(Unit, file, base::OpenMode::Replace), 0);
        write(Unit);
        // Flushing separately brings a failed write to light as a result code before the unit is
        // closed.
        EXPECT_EQ(base::flush_unit(Unit), 0);
        base::close_unit(Unit);
        std::ifstream in(file);
        Lines lines;
        // Blank lines are kept as empty strings, so line counts and positions in the tests include
        // them.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path dir_;
};

// Widens a text with blanks but never cuts it: a text longer than the width comes back unchanged.
std::string pad(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// A monoclinic cell with uncertainties on the three lengths and on beta alone, so that one cell
// line shows values both with and without a bracket.
Cell_Type feo_cell() {
    Cell_Type cell;
    const CellMetrics_Tools::Vec3 cs{0.0003f, 0.0005f, 0.0007f}, as{0.0f, 0.02f, 0.0f};
    CellMetrics_Tools::SET_CRYSTAL_CELL({5.4321f, 7.1234f, 9.8765f}, {90.0f, 105.43f, 90.0f}, cell, std::nullopt, &cs, &as);
    return cell;
}

// Sets just the number and the symbol, which is all the expected space-group lines need; no
// symmetry operators are filled in.
SpaceGroup_Tools::SpaceGroup_Record p21c() {
    SpaceGroup_Tools::SpaceGroup_Record g;
    g.SG_NUMBER = 14;
    g.HM_SYMBOL = "P 21/c";
    return g;
}

// Chemical and scattering symbols start out equal; a test that must tell them apart changes one
// afterwards.
Atom_Record atom(const std::string& label, const std::string& symbol, Atom_Tools::Vec3 x, Atom_Tools::Vec3 x_std,
                 float b, float b_std, float occ) {
    Atom_Record a;
    a.LABEL = label;
    a.CHEM_SYMBOL = symbol;
    a.SCAT_SYMBOL = symbol;
    a.X = x;
    a.X_STD = x_std;
    a.BISO = b;
    a.BISO_STD = b_std;
    a.OCC = occ;
    return a;
}

// Works on its own copy, so the atom passed in stays isotropic and can be reused for another case.
// The six terms run 11, 22, 33, 12, 13, 23.
Atom_Record aniso(Atom_Record a, const std::string& kind, std::array<float, 6> u, std::array<float, 6> u_std) {
    a.ADP_KIND = "aniso";
    a.U_KIND = kind;
    a.U = u;
    a.U_STD = u_std;
    return a;
}

Atom_Set set_of(std::vector<Atom_Record> atoms) {
    Atom_Set s;
    // The count has to match the vector and is taken before the move, after which the size of the
    // source can no longer be relied on.
    s.N_ATOMS = static_cast<int>(atoms.size());
    s.ATOM = std::move(atoms);
    return s;
}

// Fe1 (aniso, beta), O1 (isotropic) and O2abc (aniso, U).
Atom_Set feo_atoms() {
    Atom_Record fe = aniso(atom("Fe1", "Fe", {0.12345f, 0.25f, 0.5f}, {0.00012f, 0.0f, 0.0003f}, 0.85f, 0.04f, 0.5f),
                           "beta", {0.0012f, 0.0023f, 0.0034f, 0.0001f, 0.0002f, -0.0003f},
                           {0.0001f, 0.0001f, 0.0002f, 0.00005f, 0.00005f, 0.00006f});
    fe.MOMENT = 3.5f;
    fe.CHARGE = 3.0f;
    // The padding gives the text a fixed width, on which the full line length checked below
    // depends.
    fe.INFO = pad("Fe site", 80);
    Atom_Record o1 = atom("O1", "O", {-0.0234f, 0.1f, 0.75f}, {0.0005f, 0.0004f, 0.0005f}, 1.2f, 0.1f, 1.0f);
    o1.CHARGE = -2.0f;
    Atom_Record o2 = aniso(atom("O2abc", "O", {0.3f, 0.4f, 0.6f}, {0.001f, 0.001f, 0.001f}, 0.0f, 0.0f, 1.0f), "u_ij",
                           {0.012f, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f},
                           {0.001f, 0.001f, 0.002f, 0.0005f, 0.0005f, 0.0006f});
    o2.CHARGE = -2.0f;
    return set_of({fe, o1, o2});
}

// A line shorter than the head simply gives false, since compare then sees fewer characters.
bool starts(const std::string& line, const std::string& head) { return line.compare(0, head.size(), head) == 0; }

// ---- Crystal form ---------------------------------------------------------------------------

TEST_F(CflWriter, CrystalFileLineByLineAndReadBack) {
    const Cell_Type cell = feo_cell();
    const Lines l = written([&](int u) { SF::Write_CFL(u, cell, p21c(), feo_atoms(), "Test FeO phase"); });
    // Fourteen lines: title and note, two for the cell, two for the group, the column header,
    // three atoms, and two displacement lines for each of the two anisotropic atoms. The assertion
    // also guards the indexing that follows.
    ASSERT_EQ(l.size(), 14u);
    EXPECT_EQ(l[0], "TITLE Test FeO phase");
    EXPECT_EQ(l[1], "!  Automatically generated CFL file (Write_CFL)");
    EXPECT_EQ(l[2], "!         a               b               c            alpha           beta            gamma");
    // An uncertainty of zero prints no bracket: 0.0003 on 5.4321 gives 5.4321(3), while the fixed
    // angles appear as 90.0000.
    EXPECT_EQ(l[3], "Cell  5.4321(3)       7.1234(5)       9.8765(7)       90.0000         105.43(2)       90.0000        ");
    EXPECT_EQ(l[4], "!     Space Group #  14");
    EXPECT_EQ(l[5], "Spgr  P 21/c" + std::string(14, ' '));
    // The blanks before "Atom" are the longest label plus two, with a label width of at least
    // four. Here O2abc has five characters, hence seven blanks.
    EXPECT_EQ(l[6], "!" + std::string(7, ' ') +
                        "Atom  Type     x/a           y/b           z/c           Biso          Occ           Spin    "
                        "Charge    Info");
    // The label is set flush right. The length is the label width 5, the symbol width 2 and 184
    // for the rest.
    EXPECT_EQ(l[7], pad("Atom      Fe1  Fe    0.12345(12)   0.25000       0.5000(3)     0.85(4)       0.50000          "
                        "3.50    3.00   # Fe site",
                        191));
    EXPECT_EQ(l[7].size(), 191u);
    // An uncertainty that starts with the digit 1 keeps two digits: 0.0001 on 0.0012 prints as
    // 0.00120(10), but 0.0002 on 0.0034 as 0.0034(2).
    EXPECT_EQ(l[8], "Beta    0.00120(10)   0.00230(10)   0.0034(2)     0.00010(5)    0.00020(5)   -0.00030(6)   ");
    // The other convention follows as a comment, which the reader skips. With a* = 1 / (5.4321 *
    // sin 105.43) = 0.1910, U11 = 0.0012 / (2 pi^2 a*^2) = 0.00167.
    EXPECT_EQ(l[9], "!U_ij   0.00167(14)   0.0059(3)     0.0156(9)     0.00019(9)    0.00051(13)  -0.0010(2)    ");
    EXPECT_TRUE(starts(l[10], "Atom       O1  O    -0.0234(5)     0.1000(4)")) << l[10];
    EXPECT_TRUE(starts(l[11], "Atom    O2abc  O     0.3000(10)")) << l[11];
    EXPECT_EQ(l[12], "U_ij   0.0120(10)    0.0150(10)    0.018(2)      0.0010(5)    -0.0020(5)     0.0030(6)    ");
    // The same conversion the other way: 2 pi^2 * 0.1910^2 * 0.012 = 0.0086. The uncertainties are
    // scaled by the same factor, 0.001 giving 0.0007.
    EXPECT_EQ(l[13], "!Beta   0.0086(7)     0.0058(4)     0.0039(4)     0.0005(3)    -0.00079(20)   0.00087(17)  ");
    EXPECT_FALSE(Text_Tools::Err_Text);

    Cell_Type c;
    SpaceGroup_Tools::SpaceGroup_Record g;
    Atom_Set a;
    SF::Clear_StructureFile_Error();
    SF::Read_Cfl_Structure(l, static_cast<int>(l.size()), c, g, a);
    ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
    // The values come back unchanged because the fixture gives none of them more digits than its
    // uncertainty lets the writer print.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(c.cell[i], cell.cell[i]);
        EXPECT_FLOAT_EQ(c.cell_std[i], cell.cell_std[i]);
        EXPECT_FLOAT_EQ(c.ang[i], cell.ang[i]);
        EXPECT_FLOAT_EQ(c.ang_std[i], cell.ang_std[i]);
    }
    EXPECT_EQ(base::trim(g.HM_SYMBOL), "P 21/c");
    ASSERT_EQ(a.N_ATOMS, 3);
    const Atom_Set in = feo_atoms();
    for (std::size_t k = 0; k < 3; ++k) {
        const Atom_Record &r = a.ATOM[k], &w = in.ATOM[k];
        EXPECT_EQ(r.LABEL, w.LABEL);
        EXPECT_EQ(r.CHEM_SYMBOL, w.CHEM_SYMBOL);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(r.X[i], w.X[i]) << r.LABEL;
        EXPECT_FLOAT_EQ(r.BISO, w.BISO) << r.LABEL;
        EXPECT_FLOAT_EQ(r.OCC, w.OCC) << r.LABEL;
    }
    EXPECT_EQ(a.ATOM[0].U_KIND, "beta");
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(a.ATOM[0].U[i], in.ATOM[0].U[i]);
    // O2abc comes back in the beta convention: the values of the "!Beta" comment line.
    EXPECT_EQ(a.ATOM[2].U_KIND, "beta");
    const std::array<float, 6> beta{0.0086f, 0.0058f, 0.0039f, 0.0005f, -0.00079f, 0.00087f};
    // The comment line is rounded, so the value read may differ from it by half a unit of its last
    // digit. The first term comes back near 0.00864 against a printed 0.0086, within the 0.00005
    // allowed.
    const std::array<float, 6> last_digit{1e-4f, 1e-4f, 1e-4f, 1e-4f, 1e-5f, 1e-5f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(a.ATOM[2].U[i], beta[i], 0.5f * last_digit[i]) << i;
}

TEST_F(CflWriter, NoTitleNoCellAndScatteringSymbols) {
    Atom_Set atoms = feo_atoms();
    atoms.ATOM[0].SCAT_SYMBOL = "Fe3+";
    // The crystal writer always has its cell; the atom section alone converts only with one.
    const Lines with_switch = written([&](int u) { SF::Write_CFL(u, feo_cell(), p21c(), atoms, std::nullopt, std::nullopt, true); });
    // Without a title the note moves up to the first line, so each later line has an index one
    // lower than in the full file.
    EXPECT_EQ(with_switch[0], "!  Automatically generated CFL file (Write_CFL)");
    EXPECT_EQ(with_switch.size(), 13u);
    EXPECT_TRUE(starts(with_switch[6], "Atom      Fe1  Fe3+    0.12345(12)")) << with_switch[6];
    // The switch prints the scattering symbol in place of the chemical one. "Fe3+" is two
    // characters longer than "Fe", and the line grows from 191 to 193 because the fields behind it
    // move along.
    EXPECT_EQ(with_switch[6].size(), 193u);

    const Lines alone = written([&](int u) { SF::Write_CFL_Atoms(atoms, u); });
    // Without a cell there is nothing to convert with, so each anisotropic atom gets one
    // displacement line: header, three atoms and two such lines.
    ASSERT_EQ(alone.size(), 6u);
    EXPECT_TRUE(starts(alone[2], "Beta    0.00120(10)"));
    EXPECT_TRUE(starts(alone[3], "Atom       O1  O "));
    EXPECT_TRUE(starts(alone[5], "U_ij   0.0120(10)"));
}

// A row per rule of the atom section: label width, displacement lines by kind and cell.
TEST_F(CflWriter, AtomSectionRules) {
    const Cell_Type cell = feo_cell();
    const Atom_Record base_atom = atom("Ab", "O", {0.5f, 0.5f, 0.5f}, {}, 0.5f, 0.0f, 1.0f);
    const std::array<float, 6> u{0.01f, 0.01f, 0.01f, 0.0f, 0.0f, 0.0f};
    struct Case {
        const char* name;
        Atom_Record atom;
        bool with_cell;
        std::vector<std::string> after;  // the heads of the lines after the atom line
    };
    Atom_Record capital = aniso(base_atom, "u_ij", u, {});
    // The kind is compared case by case: in capitals the atom counts as not anisotropic and its U
    // terms are left out.
    capital.ADP_KIND = "ANISO";
    const std::vector<Case> cases = {
        {"isotropic", base_atom, true, {}},
        {"aniso without convention", aniso(base_atom, "none", u, {}), true, {}},
        {"ANISO in capitals", capital, true, {}},
        {"b_ij is not written", aniso(base_atom, "b_ij", u, {}), true, {}},
        {"u_ij with cell", aniso(base_atom, "u_ij", u, {}), true, {"U_ij   0.01000 ", "!Beta  "}},
        {"u_ij without cell", aniso(base_atom, "u_ij", u, {}), false, {"U_ij   0.01000 "}},
        {"beta with cell", aniso(base_atom, "beta", u, {}), true, {"Beta    0.01000 ", "!U_ij  "}},
        {"beta without cell", aniso(base_atom, "beta", u, {}), false, {"Beta    0.01000 "}},
    };
    for (const Case& c : cases) {
        // A null cell pointer means no conversion, so the commented line in the other convention
        // is missing.
        const Lines l = written([&](int unit) { SF::Write_CFL_Atoms(set_of({c.atom}), unit, c.with_cell ? &cell : nullptr); });
        // The two fixed lines are the column header and the atom line; each case lists just what
        // must follow them.
        ASSERT_EQ(l.size(), 2 + c.after.size()) << c.name;
        // Labels of four characters or fewer: d = 4.
        EXPECT_EQ(l[0], "!      Atom  Type     x/a           y/b           z/c           Biso          Occ           "
                        "Spin    Charge    Info")
            << c.name;
        EXPECT_TRUE(starts(l[1], "Atom      Ab  O     0.50000       0.50000")) << c.name << ": " << l[1];
        for (std::size_t k = 0; k < c.after.size(); ++k) EXPECT_TRUE(starts(l[2 + k], c.after[k])) << c.name << ": " << l[2 + k];
    }

    // A 20-character label: the column header starts at column 24, the label fills 9 to 28.
    const std::string long_label = "ABCDEFGHIJKLMNOPQRST";
    // The longest label sets the width for the whole section, so the short label of the first atom
    // is moved right as well.
    const Lines l = written([&](int unit) {
        SF::Write_CFL_Atoms(set_of({base_atom, atom(long_label, "O", {}, {}, 0, 0, 1)}), unit);
    });
    EXPECT_EQ(l[0].find("Atom  Type"), 23u);
    EXPECT_EQ(l[2].substr(0, 29), "Atom    " + long_label + " ");
    EXPECT_EQ(l[1].substr(0, 29), "Atom" + std::string(22, ' ') + "Ab ");
    // The same sum as for the short labels: label width 20, symbol width 2 and 184 for the rest.
    EXPECT_EQ(l[1].size(), 20u + 2u + 184u);
}

// A value text longer than its field is kept whole and kept apart from the next one, so the
// line still reads back. Too wide a moment or charge: eight asterisks. A negative uncertainty:
// a blank field, the Text_Tools error, and the rest of the line as usual.
TEST_F(CflWriter, WideValuesAndRefusedUncertainty) {
    // Seven decimals and a two-digit bracket make the first value, with its sign column, 14
    // characters wide. Without a separating blank its bracket would touch the minus sign of the
    // next value.
    const Atom_Record fine = atom("Mn1", "Mn", {0.1234567f, -0.2345678f, 0.5f}, {0.0000012f, 0.0000012f, 0.0f}, 0.5f, 0.0f, 1.0f);
    Atom_Record wide = atom("Mn2", "Mn", {0.5f, 0.5f, 0.5f}, {}, 0.5f, -0.1f, 1.0f);
    // With two decimals this needs nine characters, 123456.00, and the charge ten, while each
    // field has eight. The sixteen asterisks expected below are the two full fields side by side.
    wide.MOMENT = 123456.0f;
    wide.CHARGE = -123456.0f;
    const Lines l = written([&](int unit) { SF::Write_CFL_Atoms(set_of({fine, wide}), unit); });
    ASSERT_EQ(l.size(), 3u);
    EXPECT_TRUE(starts(l[1], "Atom     Mn1  Mn    0.1234567(12) -0.2345678(12) 0.50000       0.50000       1.00000 "));
    EXPECT_TRUE(starts(l[2], "Atom     Mn2  Mn    0.50000       0.50000       0.50000      " + std::string(14, ' ') +
                                 " 1.00000      ****************   # "));
    // The error stays set although the line was written to its end, so a caller learns of the
    // blank field from this flag and not from a shortened file.
    EXPECT_TRUE(Text_Tools::Err_Text);
    EXPECT_EQ(base::trim(Text_Tools::Err_Text_Mess), "A negative standard deviation was passed on SetNum_Std procedure!");

    // Just the first atom goes into the file to be read back; the second has a blank B and
    // asterisks, which hold no values.
    const Lines cfl = {"Cell 5 5 5 90 90 90", "Spgr P 1", l[1]};
    Cell_Type c;
    SpaceGroup_Tools::SpaceGroup_Record g;
    Atom_Set back;
    SF::Clear_StructureFile_Error();
    SF::Read_Cfl_Structure(cfl, 3, c, g, back);
    ASSERT_EQ(back.N_ATOMS, 1) << SF::Err_StructureFile_Mess;
    EXPECT_FLOAT_EQ(back.ATOM[0].X[0], 0.1234567f);
    EXPECT_FLOAT_EQ(back.ATOM[0].X[1], -0.2345678f);
    EXPECT_FLOAT_EQ(back.ATOM[0].X[2], 0.5f);
    EXPECT_FLOAT_EQ(back.ATOM[0].BISO, 0.5f);
}

TEST_F(CflWriter, InfoLines) {
    struct Case {
        const char* name;
        std::vector<std::string> info;
        std::size_t copied;
    };
    std::vector<std::string> many;
    // More lines than the writer takes when no end marker stops it, so the limit of 201 is what
    // ends the copy.
    for (int i = 1; i <= 250; ++i) many.push_back("line " + std::to_string(i));
    // The marker line is itself copied: in the first case "a" and the marker make two, and "b" is
    // left out.
    const std::vector<Case> cases = {
        {"marker in lower case, trailing blanks dropped", {"a   ", "end_info_lines  ", "b"}, 2},
        {"marker after a blank does not stop", {" END_INFO_LINES", "END_INFO_LINESX"}, 2},
        {"short lines never match", {"END_INFO", "x"}, 2},
        {"no marker: 201 lines", many, 201},
        {"no marker, shorter array", {"p", "q", "r"}, 3},
        {"given but empty", {}, 0},
    };
    for (const Case& c : cases) {
        const Lines l = written([&](int unit) {
            SF::Write_CFL(unit, feo_cell(), p21c(), Atom_Set{}, std::nullopt, std::span<const std::string>(c.info));
        });
        // Seven lines come before the copied ones: the note, two for the cell, two for the group,
        // the line for no atoms and a lone "!".
        ASSERT_EQ(l.size(), 7u + c.copied) << c.name;
        EXPECT_EQ(l[5], "!  No atoms ...") << c.name;
        EXPECT_EQ(l[6], "!") << c.name;
        for (std::size_t k = 0; k < c.copied; ++k) EXPECT_EQ(l[7 + k], base::trim(c.info[k])) << c.name;
    }
    // Leaving the argument out differs from giving an empty list: the "!" separator is then
    // missing too.
    const Lines none = written([&](int unit) { SF::Write_CFL(unit, feo_cell(), p21c(), Atom_Set{}); });
    EXPECT_EQ(none.size(), 6u);
    EXPECT_EQ(none.back(), "!  No atoms ...");
}

// A line feed or another control character in a text of the records cannot split a line or
// start a keyword line of its own.
TEST_F(CflWriter, ControlCharactersAreBlanks) {
    Atom_Set atoms = feo_atoms();
    // Here the text after the line feed would read as a space-group line and change the group of
    // the file if it reached the start of a line.
    atoms.ATOM[1].INFO = pad("apical\nSPGR F m -3 m", 80);
    atoms.ATOM[1].LABEL = "O\t1";
    const std::vector<std::string> info = {"note\rCELL 1 1 1 90 90 90"};
    const Lines l = written([&](int unit) {
        SF::Write_CFL(unit, feo_cell(), p21c(), atoms, "FeO\nSPGR P 1", std::span<const std::string>(info));
    });
    // The fourteen lines of the full crystal file, the "!" separator and one information line. A
    // control character that split a line would raise the count.
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[0], "TITLE FeO SPGR P 1");
    // The tab becomes one blank and still counts as a character, so the label is three wide and
    // stands flush right in the width of five set by O2abc.
    EXPECT_TRUE(starts(l[10], "Atom      O 1  O ")) << l[10];
    EXPECT_NE(l[10].find("# apical SPGR F m -3 m"), std::string::npos);
    EXPECT_EQ(l[15], "note CELL 1 1 1 90 90 90");
}

// ---- Molecular-crystal form -----------------------------------------------------------------

Molecule_Tools::Mol_Crystal_Record ab_crystal() {
    // One molecule of two atoms and no free atoms. Make_Mol_Crystal and Make_Molecule come before
    // the fields are filled, since they set the records up for the counts given.
    Molecule_Tools::Mol_Crystal_Record x;
    Molecule_Tools::Make_Mol_Crystal(x, 0, 1);
    CellMetrics_Tools::SET_CRYSTAL_CELL({5.0f, 6.0f, 7.0f}, {90.0f, 90.0f, 90.0f}, x.CELL_INFO);
    x.GROUP_INFO.SG_NUMBER = 19;
    x.GROUP_INFO.HM_SYMBOL = "P 21 21 21";
    Molecule_Tools::Molecule_Record& m = x.MOLECULES[0];
    Molecule_Tools::Make_Molecule(m, 2);
    m.MOL_NAME = pad("AB", 80);
    m.COORD_KIND = "Z";
    m.ANGLE_KIND = "E";
    m.TLS_FLAGS = "   ";
    m.CENTRE = {0.5f, 0.25f, 0.125f};
    m.ORIENT = {10.0f, 20.0f, 30.0f};
    m.ATNAME = {pad("C1", 20), pad("O2", 20)};
    m.ATSYMB = {pad("C", 4), pad("O", 4)};
    m.I_COOR = {{0.0f, 0.0f, 0.0f}, {1.43f, 0.0f, 0.0f}};
    // Connections count atoms from 1, and 0 means none: the second atom lies 1.43 from atom 1, and
    // the first has no reference.
    m.CONN = {{0, 0, 0}, {1, 0, 0}};
    m.BISO = {0.5f, 0.8f};
    m.OCC = {1.0f, 1.0f};
    return x;
}

TEST_F(CflWriter, MolecularCrystalLinesAndReadBack) {
    const Molecule_Tools::Mol_Crystal_Record x = ab_crystal();
    const Lines l = written([&](int u) { SF::Write_CFL(u, x, "AB crystal"); });
    // Five header lines and the title, then for the molecule a blank line, five lines of its own
    // and one for each atom.
    ASSERT_EQ(l.size(), 6u + 8u);
    EXPECT_EQ(l[0], "TITLE AB crystal");
    EXPECT_EQ(l[5], "Spgr  P 21 21 21          ");
    const Lines tail(l.begin() + 6, l.end());
    // The whole block is compared as it stands, blanks included, because the position of each
    // field is part of what is tested.
    const Lines expected = {
        "",
        "MOLEX    2  AB  Z",
        "!    Xc         Yc          Zc        Phi        Theta      Chi     TypeAngles TypeThermal",
        "    0.50000    0.25000    0.12500   10.00000   20.00000   30.00000      E          ---",
        "         0         0         0         0         0         0   ! Refinemencodes",
        "!Atom   Type    distance  Bond-Angle Torsion-Ang  N1  N2  N3      Biso        Occ ",
        "C1                    C        0.00000     0.00000     0.00000   0   0   0     0.50000     1.00000",
        "O2                    O        1.43000     0.00000     0.00000   1   0   0     0.80000     1.00000",
    };
    EXPECT_EQ(tail, expected);

    Molecule_Tools::Mol_Crystal_Record back;
    CellMetrics_Tools::SET_CRYSTAL_CELL({5.0f, 6.0f, 7.0f}, {90.0f, 90.0f, 90.0f}, back.CELL_INFO);
    SF::Clear_StructureFile_Error();
    SF::Read_Cfl_Molecules(l, static_cast<int>(l.size()), back);
    ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
    ASSERT_EQ(back.MOL_COUNT, 1);
    const Molecule_Tools::Molecule_Record &r = back.MOLECULES[0], &w = x.MOLECULES[0];
    EXPECT_EQ(base::trim(r.MOL_NAME), "AB");
    EXPECT_EQ(r.ATOM_COUNT, 2);
    EXPECT_EQ(r.COORD_KIND, "Z");
    EXPECT_EQ(r.ANGLE_KIND, "E");
    // Exact equality holds because these coordinates are sums of powers of two and fit within the
    // five printed decimals.
    EXPECT_EQ(r.CENTRE, w.CENTRE);
    EXPECT_EQ(r.ORIENT, w.ORIENT);
    EXPECT_EQ(r.CENTRE_CODES, (Molecule_Tools::Vec3{}));
    EXPECT_EQ(r.ORIENT_CODES, (Molecule_Tools::Vec3{}));
    for (std::size_t j = 0; j < 2; ++j) {
        EXPECT_EQ(r.ATNAME[j], w.ATNAME[j]);
        // The symbols are compared without trailing blanks, so their stored width may differ after
        // reading; the names above must agree in their 20-character width too.
        EXPECT_EQ(base::trim(r.ATSYMB[j]), base::trim(w.ATSYMB[j]));
        EXPECT_EQ(r.I_COOR[j], w.I_COOR[j]);
        EXPECT_EQ(r.CONN[j], w.CONN[j]);
        EXPECT_FLOAT_EQ(r.BISO[j], w.BISO[j]);
        EXPECT_FLOAT_EQ(r.OCC[j], w.OCC[j]);
    }
}

// The position line by angle letter and T/L/S letters, and the atom comment by coordinate kind.
TEST_F(CflWriter, MoleculeLetters) {
    struct Case {
        std::string coord, angle, tls;
        std::string molex, position_tail, comment_head;
    };
    // The coordinate letter chooses the atom comment in either case but is printed as given. A
    // blank angle letter is written as P. Each missing T, L or S becomes a dash in its own place,
    // so "T S" gives "T-S" and an empty text gives "---".
    const std::vector<Case> cases = {
        {"z", "E", "T S", "MOLEX    2  AB  z", "      E          T-S", "!Atom   Type    distance  Bond"},
        {"C", " ", "   ", "MOLEX    2  AB  C", "      P          ---", "!Atom   Type        XC"},
        {"f", "P", "TLS", "MOLEX    2  AB  f", "      P          TLS", "!Atom   Type        X    "},
        {"S", "p", "", "MOLEX    2  AB  S", "      p          ---", "!Atom   Type    distance      Theta"},
        {" ", "E", "   ", "MOLEX    2  AB   ", "      E          ---", "!Atom   Type      Coor1"},
    };
    for (const Case& c : cases) {
        Molecule_Tools::Mol_Crystal_Record x = ab_crystal();
        x.MOLECULES[0].COORD_KIND = c.coord;
        x.MOLECULES[0].ANGLE_KIND = c.angle;
        x.MOLECULES[0].TLS_FLAGS = c.tls;
        const Lines l = written([&](int u) { SF::Write_CFL_Molecular_Atoms(x, u); });
        ASSERT_EQ(l.size(), 8u) << c.coord;
        EXPECT_EQ(l[1], c.molex);
        EXPECT_EQ(l[3].size(), 86u);
        // Six numbers of eleven characters fill the first 66 columns; the angle letter and the
        // three flags make up the other 20.
        EXPECT_EQ(l[3].substr(66), c.position_tail) << c.coord;
        EXPECT_TRUE(starts(l[5], c.comment_head)) << c.coord << ": " << l[5];
        EXPECT_EQ(l[5].size(), 82u);
    }
}

TEST_F(CflWriter, MolecularCrystalShapes) {
    // No free atoms and no molecules: the header alone.
    Molecule_Tools::Mol_Crystal_Record empty = ab_crystal();
    // The molecule stays in the array; the count alone must keep the writer from printing it.
    empty.MOL_COUNT = 0;
    const Lines header = written([&](int u) { SF::Write_CFL(u, empty); });
    ASSERT_EQ(header.size(), 5u);
    EXPECT_EQ(header.back(), "Spgr  P 21 21 21          ");
    // The atom section alone writes nothing at all here, not even a line saying that there are no
    // atoms.
    EXPECT_TRUE(written([&](int u) { SF::Write_CFL_Molecular_Atoms(empty, u); }).empty());

    // Free atoms and no molecules: the free-atom section, always converted with the crystal's cell.
    Molecule_Tools::Mol_Crystal_Record free = empty;
    free.FREE_COUNT = 1;
    free.FREE_ATOMS = {aniso(atom("Fe1", "Fe", {0.1f, 0.2f, 0.3f}, {}, 0.5f, 0.0f, 1.0f), "u_ij",
                             {0.01f, 0.01f, 0.01f, 0.0f, 0.0f, 0.0f}, {})};
    free.FREE_ATOMS[0].SCAT_SYMBOL = "FE3+";
    const Lines atoms = written([&](int u) { SF::Write_CFL_Molecular_Atoms(free, u); });
    ASSERT_EQ(atoms.size(), 4u);
    // The chemical symbol is printed although the scattering symbol differs.
    EXPECT_TRUE(starts(atoms[1], "Atom     Fe1  Fe    0.10000"));
    // For the first term the edge of 5 gives 2 pi^2 * 0.01 / 5^2 = 0.00790.
    EXPECT_TRUE(starts(atoms[3], "!Beta   0.00790 ")) << atoms[3];

    // The molecular-crystal form of the atom section: "!  No atoms ..." for none.
    EXPECT_EQ(written([&](int u) { SF::Write_CFL_Atoms(empty, u); }), Lines{"!  No atoms ..."});

    // A molecule of 1000 atoms: asterisks in the count, every atom line written.
    Molecule_Tools::Mol_Crystal_Record big = ab_crystal();
    Molecule_Tools::Molecule_Record& m = big.MOLECULES[0];
    // The molecule is set up anew for the larger count, so its name and coordinate kind are given
    // again, while the angle letter and flags stay as Make_Molecule leaves them and print as P and
    // dashes.
    Molecule_Tools::Make_Molecule(m, 1000);
    m.MOL_NAME = "B\ng";  // a line feed in the name stays in its line
    m.COORD_KIND = "C";
    const Lines l = written([&](int u) { SF::Write_CFL_Molecular_Atoms(big, u); });
    ASSERT_EQ(l.size(), 6u + 1000u);
    // The count has three columns, so 1000 turns into asterisks. The line feed in the name becomes
    // a blank, which keeps the MOLEX line whole.
    EXPECT_EQ(l[1], "MOLEX  ***  B g  C");
    EXPECT_EQ(l[3].substr(66), "      P          ---");
    EXPECT_EQ(l.back().size(), 98u);

    // A molecule of no atoms, with a blank name, still gets its five lines.
    Molecule_Tools::Make_Molecule(m);
    // The reference still points at the molecule inside the same crystal, so writing the crystal
    // again shows the emptied record.
    EXPECT_EQ(written([&](int u) { SF::Write_CFL_Molecular_Atoms(big, u); })[1], "MOLEX    0     ");
}

}  // namespace
