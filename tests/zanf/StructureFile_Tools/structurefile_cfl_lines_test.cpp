// The CFL keyword readers and the ATOM and anisotropic lines of StructureFile_Tools.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;
using Lines = std::vector<std::string>;

namespace {

// The scan functions take a first and a last line number, counted from 1 with both ends included,
// so the size of the list is also its last line number; the cast gives the int they take.
int all(const Lines& lines) { return static_cast<int>(lines.size()); }
// Drops the blanks that fill the message out to its fixed width but leaves the leading one, which
// is why expected texts such as " Bad Cell Parameters..." start with a blank.
std::string msg() { return base::trim(SF::Err_StructureFile_Mess); }

}  // namespace

TEST(CflKeywords, CellIsTheLineWhoseFirstWordIsCell) {
    struct Case {
        Lines lines;
        bool ok;
        float a;
    };
    const std::vector<Case> cases = {
        {{"cell 5.4 5.5 5.6 90 91 92"}, true, 5.4f},
        {{"title x", "   CeLL 6 6 6 90 90 90 ! comment"}, true, 6.0f},
        {{"! cell 5.4 5.4 5.4 90 90 90"}, false, 0.0f},
        {{"cell 5.4 5.4 5.4 90 90"}, false, 0.0f},
        // A title that mentions the cell is not the cell line.
        {{"TITLE Unit cell of quartz", "CELL 4.9 4.9 5.4 90 90 120"}, true, 4.9f},
        // Nor is a remark holding the word.
        {{"REM the cell below", "CELL 7 7 7 90 90 90"}, true, 7.0f},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows whether a failed scan wrote anything: the first element must
        // still be -1 afterwards.
        std::array<float, 6> cell{-1, -1, -1, -1, -1, -1};
        SF::Scan_Cfl_Cell(c.lines, 1, all(c.lines), cell);
        EXPECT_EQ(!SF::Err_StructureFile, c.ok) << c.lines.back();
        EXPECT_FLOAT_EQ(cell[0], c.ok ? c.a : -1.0f) << c.lines.back();
        if (!c.ok) {
            // A missing cell line and one with only five numbers end in this same message, so the
            // text alone does not tell them apart.
            EXPECT_EQ(msg(), " Bad Cell Parameters...");
        }
    }
}

TEST(CflKeywords, CellLineNeedsTheKeywordAndSixNumbers) {
    std::string line = "CELL 5.4 5.4 5.4 90 90 90 extra";
    std::array<float, 6> cell{};
    // The seventh word is ignored once six numbers are found; cell[5] shows that the last angle
    // was still read.
    SF::Scan_Cfl_Cell_Line(line, cell);
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_FLOAT_EQ(cell[5], 90.0f);
    // A longer first word that begins with the keyword passes here, whatever its case: "Cells" is
    // accepted and its second number lands in cell[1].
    line = "Cells 1 2 3 80 90 100";
    SF::Scan_Cfl_Cell_Line(line, cell);
    EXPECT_FLOAT_EQ(cell[1], 2.0f);
    // Called on one line, the reader tells a wrong keyword from too few numbers by separate
    // messages, and the second failure replaces the message of the first.
    line = "SPGR P 1";
    SF::Scan_Cfl_Cell_Line(line, cell);
    EXPECT_EQ(msg(), " Error reading the CELL keyword");
    line = "CELL 1 2 3 4 5";
    SF::Scan_Cfl_Cell_Line(line, cell);
    EXPECT_EQ(msg(), " Error reading the Cell Parameters");
    EXPECT_FLOAT_EQ(cell[1], 2.0f);
}

TEST(CflKeywords, WaveAndRngslByTheirCountOfNumbers) {
    struct Case {
        std::string line;
        float l1, l2, ratio;
    };
    // The count of numbers decides the result. None, or no WAVE line, gives the default 1.54056
    // twice with ratio 0; one number sets both wavelengths; two set them separately with ratio
    // 0.5; a third replaces that ratio.
    for (const Case& c : std::vector<Case>{{"title only", 1.54056f, 1.54056f, 0.0f},
                                           {"WAVE", 1.54056f, 1.54056f, 0.0f},
                                           {"wave 0.71", 0.71f, 0.71f, 0.0f},
                                           {"WAVE 1.5406 1.5444", 1.5406f, 1.5444f, 0.5f},
                                           {"wave 1.5406 1.5444 0.48", 1.5406f, 1.5444f, 0.48f}}) {
        // None of these start values is an expected result, so the defaults are proved to be
        // written by the scan and not left over.
        float l1 = 0, l2 = 0, r = -1;
        SF::Scan_Cfl_Wave(Lines{c.line}, 1, 1, l1, l2, r);
        EXPECT_FLOAT_EQ(l1, c.l1) << c.line;
        EXPECT_FLOAT_EQ(l2, c.l2) << c.line;
        EXPECT_FLOAT_EQ(r, c.ratio) << c.line;
    }
    struct Range {
        std::string line;
        float lo, hi;
    };
    // A single number is the upper limit with 0 below it, so "RNGSL 0.6" gives 0 to 0.6; without
    // the line the range is 0 to 1.
    for (const Range& c : std::vector<Range>{{"x", 0.0f, 1.0f}, {"RNGSL 0.6", 0.0f, 0.6f}, {"rngsl 0.1 0.7", 0.1f, 0.7f}}) {
        float lo = -1, hi = -1;
        SF::Scan_Cfl_Rngsl(Lines{c.line}, 1, 1, lo, hi);
        EXPECT_FLOAT_EQ(lo, c.lo) << c.line;
        EXPECT_FLOAT_EQ(hi, c.hi) << c.line;
    }
}

TEST(CflKeywords, SpaceGroupTextKeepsItsCase) {
    std::string s;
    SF::Scan_Cfl_Spg(Lines{"SPGR P 21/c"}, 1, 1, s);
    EXPECT_EQ(s, "P 21/c");
    // With the last argument true the SUBG line is taken, although an SPGR line stands before it
    // in the range.
    SF::Scan_Cfl_Spg(Lines{"SPGR P 21/c", "subg P -1"}, 1, 2, s, true);
    EXPECT_EQ(s, "P -1");
    SF::Scan_Cfl_Spg(Lines{"REM the spgr is below", "spaceg P 1"}, 1, 2, s);
    EXPECT_EQ(s, "P 1");
    // A group given by number comes back as text, just like a symbol.
    SF::Scan_Cfl_Spg(Lines{"shub 14.75"}, 1, 1, s);
    EXPECT_EQ(s, "14.75");
    // On failure the output is emptied; the "14.75" of the previous call must not survive.
    SF::Scan_Cfl_Spg(Lines{"cell 1 1 1 90 90 90"}, 1, 1, s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(msg(), " Problems reading the Space Group symbol/number");
}

TEST(CflKeywords, TransAsTwelveNumbersOrSettingText) {
    Vector3D_Tools::Mat3 m{};
    Vector3D_Tools::Vec3 o{};
    // The first nine numbers fill the matrix and the last three the origin, so the tenth, 0.5,
    // lands in o[0]. "Phase transition" contains the keyword only inside a later word and is
    // passed over.
    SF::Scan_Cfl_Trans(Lines{"Phase transition at 300 K", "TRANS 1 0 0 0 1 0 0 0 1 0.5 0 0"}, 1, 2, m, o);
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_FLOAT_EQ(m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m[0][1], 0.0f);
    EXPECT_FLOAT_EQ(m[2][2], 1.0f);
    EXPECT_FLOAT_EQ(o[0], 0.5f);
    // In the text form the part after the semicolon is the origin and may hold fractions: 0,1/2,0
    // gives o[1] = 0.5. The line starting with "#" is skipped.
    SF::Scan_Cfl_Trans(Lines{"# trans 2 0 0", "trans a-b,a+b,c;0,1/2,0"}, 1, 2, m, o);
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_FLOAT_EQ(o[1], 0.5f);
    SF::Scan_Cfl_Trans(Lines{"cell 1 1 1 90 90 90"}, 1, 1, m, o);
    EXPECT_EQ(msg(), " Bad matrix/origin setting...");
    // A TRANS line that is found but cannot be read names its text in the message, unlike the case
    // of no TRANS line. Only the start is compared, up to the arrow.
    SF::Scan_Cfl_Trans(Lines{"trans q,r"}, 1, 1, m, o);
    EXPECT_TRUE(base::starts_with(msg(), " Bad matrix/origin setting in string: q,r -> ")) << msg();
}

TEST(CflAtomLine, ValuesSymbolsAndCharges) {
    Atom_Tools::Atom_Record a;
    // After the label and species come x, y, z, the thermal value and the occupancy. The bracketed
    // figure counts units of the last digit written: 0.1(2) means 0.1 with a deviation of 2 x 0.1
    // = 0.2.
    std::string line = "ATOM Fe1 FE3+ 0.1(2) 0.25 0.3 0.5 1.0";
    SF::Read_Cfl_Atom_Line(line, a);
    ASSERT_FALSE(SF::Err_StructureFile);
    EXPECT_EQ(a.LABEL, "Fe1");
    EXPECT_EQ(a.CHEM_SYMBOL, "Fe");
    // The scattering symbol keeps the species word with its charge, while the chemical symbol is
    // cut to the element and put in normal case.
    EXPECT_EQ(a.SCAT_SYMBOL, "FE3+");
    EXPECT_FLOAT_EQ(a.X[0], 0.1f);
    EXPECT_FLOAT_EQ(a.X_STD[0], 0.2f);
    EXPECT_FLOAT_EQ(a.X[2], 0.3f);
    EXPECT_FLOAT_EQ(a.BISO, 0.5f);
    EXPECT_FLOAT_EQ(a.OCC, 1.0f);
    EXPECT_FLOAT_EQ(a.CHARGE, 3.0f);
    // A line without a "#" remark leaves this word in the field.
    EXPECT_EQ(base::trim(a.INFO), "None");

    line = "  atom Oxygen12 O2- 0 0 0 # apical";
    SF::Read_Cfl_Atom_Line(line, a);
    // Labels are cut to five characters, so two long labels with the same first five become equal.
    EXPECT_EQ(a.LABEL, "Oxyge");
    EXPECT_EQ(a.CHEM_SYMBOL, "O");
    // The remark is the text right after "#", its leading blank included, filled out to 80
    // characters.
    EXPECT_EQ(base::trim(a.INFO), " apical");
    EXPECT_EQ(a.INFO.size(), 80u);

    // An explicit seventh value is the charge; a zero one gives way to the species word.
    line = "ATOM Na1 NA 0 0 0 1 1 0 0.8";
    SF::Read_Cfl_Atom_Line(line, a);
    // The sixth value, 0 here, has to be present for 0.8 to stand in seventh place and be taken as
    // the charge.
    EXPECT_FLOAT_EQ(a.CHARGE, 0.8f);
    EXPECT_EQ(a.CHEM_SYMBOL, "Na");

    struct Charge {
        std::string species;
        float charge;
    };
    // The digit may stand before or after the sign, but a sign alone counts for nothing: "Na+"
    // gives 0, not 1.
    for (const Charge& c : std::vector<Charge>{{"Fe3+", 3}, {"Fe+3", 3}, {"O2-", -2}, {"O-2", -2}, {"Na+", 0}, {"Cl", 0},
                                               {"Mn4+", 4}, {"S+6", 6}})
        EXPECT_FLOAT_EQ(SF::Cfl_Species_Charge(c.species), c.charge) << c.species;
}

TEST(CflAtomLine, MagneticMomentsAndFormFactors) {
    Atom_Tools::Atom_Record a;
    std::string line = "ATOM Fe1 MFE3 0 0 0 0.5 1.0 Moment: 3.0 0 4.0";
    SF::Read_Cfl_Atom_Line(line, a);
    ASSERT_FALSE(SF::Err_StructureFile);
    EXPECT_EQ(a.CHEM_SYMBOL, "Fe");
    EXPECT_FLOAT_EQ(a.MOM_XYZ[0], 3.0f);
    EXPECT_FLOAT_EQ(a.MOM_XYZ[2], 4.0f);
    // MOMENT is not the length of the vector: 3, 0, 4 gives 4 where the length would be 5. The -2
    // further down gives 2, so the sign is dropped.
    EXPECT_FLOAT_EQ(a.MOMENT, 4.0f);

    // A digit in third place of the form-factor name is its charge: MU3 is uranium.
    line = "ATOM U1 MU3 0 0 0 Moment: 0 0 -2";
    SF::Read_Cfl_Atom_Line(line, a);
    EXPECT_EQ(a.CHEM_SYMBOL, "U");
    EXPECT_FLOAT_EQ(a.MOMENT, 2.0f);
    // Here the third place is a letter, so the element has two letters. The leading J is accepted
    // like the M.
    line = "ATOM Ho1 JHO3 0 0 0 Moment: 0 0 1";
    SF::Read_Cfl_Atom_Line(line, a);
    EXPECT_EQ(a.CHEM_SYMBOL, "Ho");

    // This species word is fine on a plain atom line, but with "Moment:" the word must be a
    // magnetic form-factor name, such as MFE3.
    line = "ATOM Fe1 FE3+ 0 0 0 0.5 1.0 Moment: 3.0 0 4.0";
    SF::Read_Cfl_Atom_Line(line, a);
    EXPECT_EQ(msg(), " Error reading the magnetic form factor of ATOM: Fe1");
    line = "ATOM Fe1 MFE3 0 0 0 Moment: 1 2";
    SF::Read_Cfl_Atom_Line(line, a);
    EXPECT_EQ(SF::Err_StructureFile_Mess, base::pad("Error reading magnetic moment components of atom:Fe1", 150));
}

TEST(CflAtomLine, RefusedLinesAndTheirMessages) {
    struct Case {
        std::string line, message;
    };
    const std::string label = base::pad("O1", 20);
    // Too few coordinates and unreadable ones are told apart: two good numbers give the
    // Coordinates message, while no values at all or a word in place of x give the parameters
    // message.
    for (const Case& c : std::vector<Case>{{"ATOM O1 O 0.1 0.2", "Error reading Coordinates of atom:" + label},
                                           {"ATOM O1 O", "Error reading parameters of atom:" + label},
                                           {"ATOM O1 O x 0 0", "Error reading parameters of atom:" + label},
                                           {"ATM O1 O 0 0 0", " Error reading the ATOM keyword"}}) {
        Atom_Tools::Atom_Record a;
        std::string line = c.line;
        SF::Read_Cfl_Atom_Line(line, a);
        EXPECT_TRUE(SF::Err_StructureFile) << c.line;
        // Compared untrimmed, since the widths are part of the result: the label is filled out to
        // 20 characters and the whole message to 150.
        EXPECT_EQ(SF::Err_StructureFile_Mess, base::pad(c.message, 150)) << c.line;
    }
}

TEST(CflAtomLine, AnisotropicLineNeedsSixValues) {
    Atom_Tools::Atom_Record a;
    a.LABEL = "O1";
    // The last argument is the kind stored in U_KIND. The deviation again counts the last digit
    // written: 0.0070(3) has four decimals, so it is 3 x 0.0001 = 0.0003.
    SF::Read_Cfl_Aniso("U_IJ 0.0070(3) 0.008 0.006 0.0005 -0.0002 0.0001", a, "u_ij");
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_EQ(a.ADP_KIND, "aniso");
    EXPECT_EQ(a.U_KIND, "u_ij");
    EXPECT_FLOAT_EQ(a.U[0], 0.007f);
    EXPECT_FLOAT_EQ(a.U_STD[0], 0.0003f);
    EXPECT_FLOAT_EQ(a.U[4], -0.0002f);
    Atom_Tools::Atom_Record b;
    b.LABEL = "O2";
    SF::Read_Cfl_Aniso("B_IJ 1 1 1 0 0", b, "b_ij");
    EXPECT_EQ(SF::Err_StructureFile_Mess,
              base::pad("  Error reading the anisotropic thermal parameters of atom:" + base::pad("O2", 20), 150));
    // A refused line must not mark the atom as anisotropic.
    EXPECT_EQ(b.ADP_KIND, "isotr");
}

TEST(CflAtomPoints, EveryReadableAtomLineKeepingTheFirstFailure) {
    const Lines lines = {"CELL 5 5 5 90 90 90", "ATOM A1 C 0.1 0.2 0.3", "ATOM B1 C 0.5", "   atom C1 N 0.4 0.5 0.6",
                         "ATOMS? no", "ATOM D1 O 0.7 0.8 0.9"};
    Geometry_Tools::Point_Set points;  // grows to hold every atom
    SF::Scan_Cfl_Atom_Points(lines, 1, all(lines), points);
    // Four ATOM lines less the refused B1 leave three points, stored without a gap. "ATOMS?" is a
    // different first word and is passed over without an error.
    ASSERT_EQ(points.POINT_COUNT, 3);
    EXPECT_EQ(base::trim(points.POINT_NAME[0]), "A1");
    EXPECT_EQ(points.POINT_NAME[0].size(), 20u);
    // An indented ATOM line is an atom line too.
    EXPECT_EQ(base::trim(points.POINT_NAME[1]), "C1");
    EXPECT_FLOAT_EQ(points.POINT_X[1][2], 0.6f);
    EXPECT_EQ(base::trim(points.POINT_NAME[2]), "D1");
    EXPECT_EQ(points.POINT_TAG[2], 0);
    // The refused B1 line is not forgotten because a good line came after it.
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(SF::Err_StructureFile_Mess, base::pad("Error reading Coordinates of atom:" + base::pad("B1", 20), 150));
    // A range whose end lies before its start is empty, and the count goes back to 0 instead of
    // keeping the three points of the previous call.
    SF::Scan_Cfl_Atom_Points(lines, 3, 1, points);
    EXPECT_EQ(points.POINT_COUNT, 0);
}

TEST(CflAtoms, AtomsWithTheirAnisotropicLines) {
    const Lines lines = {"ATOM A1 C 0.1 0.2 0.3", "U_IJ 0.01 0.02 0.03 0 0 0", "  ATOM B1 C 0.5 0.5 0.5 1.0",
                         "  beta 0.001 0.002 0.003 0 0 0", "ATOM C1 C 0 0 0", "B_IJ 1 1 1 0 0", "ATOM D1 C 0 0 0.5"};
    Atom_Tools::Atom_Set atoms;
    SF::Read_Cfl_Atoms(lines, 1, all(lines), atoms);
    // A1, B1 and D1 remain. C1 is dropped whole although its ATOM line was good, and D1 takes its
    // place at index 2.
    ASSERT_EQ(atoms.N_ATOMS, 3);
    // The kind and values stay as written at this stage; nothing is converted to beta here.
    EXPECT_EQ(atoms.ATOM[0].U_KIND, "u_ij");
    EXPECT_FLOAT_EQ(atoms.ATOM[0].U[2], 0.03f);
    EXPECT_EQ(atoms.ATOM[1].LABEL, "B1");
    EXPECT_EQ(atoms.ATOM[1].U_KIND, "beta");
    EXPECT_EQ(atoms.ATOM[2].LABEL, "D1");
    // C1's five-value line left it out; that failure stays after D1 read well.
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_TRUE(base::starts_with(SF::Err_StructureFile_Mess, "  Error reading the anisotropic thermal parameters of atom:C1"));
    // The line after the range's last ATOM line still belongs to it.
    SF::Read_Cfl_Atoms(lines, 1, 1, atoms);
    // Each call fills the set afresh, so the count falls from three to one.
    ASSERT_EQ(atoms.N_ATOMS, 1);
    EXPECT_EQ(atoms.ATOM[0].ADP_KIND, "aniso");
}

TEST(CflCell, CellWithUncertainties) {
    CellMetrics_Tools::Cell_Type cell;
    SF::Read_Cfl_Cell(Lines{"TITLE a cell of garnet", "Cell 11.8460(3) 11.846 11.846 90 90 90"}, 1, 2, cell);
    ASSERT_FALSE(SF::Err_StructureFile);
    EXPECT_FLOAT_EQ(cell.cell[0], 11.846f);
    // 11.8460(3) has four decimals, so the deviation is 3 x 0.0001.
    EXPECT_FLOAT_EQ(cell.cell_std[0], 0.0003f);
    EXPECT_NEAR(cell.CellVol, 11.846 * 11.846 * 11.846, 0.1);
    CellMetrics_Tools::Cell_Type kept = cell;
    // Seven numbers are refused here, so the cell must keep its earlier 11.846; had the line been
    // used, cell[0] would be 1.
    SF::Read_Cfl_Cell(Lines{"CELL 1 2 3 90 90 90 90"}, 1, 1, cell);
    EXPECT_EQ(msg(), " Bad Cell Parameters...");
    EXPECT_FLOAT_EQ(cell.cell[0], kept.cell[0]);
}
