// The listings of molecules, free atoms and molecular crystals.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/Molecule_Tools/Readers.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Report.h"

namespace MT = Molecule_Tools;
using Lines = std::vector<std::string>;

namespace {

// Captures what the listing routines write to a unit and compares it line by line with the
// expected text, columns and blank lines included. The tests take their records from water(),
// free_atom() or the Make_ routines and change a few fields to reach each layout. Captures share
// this one unit number, which listing() opens and closes on each call, so one capture has to end
// before the next begins. The crystal test builds its expectation from captures of the single
// listings.
constexpr int UNIT = 72;

// What a listing writes to a unit, line by line.
Lines listing(const std::function<void(int)>& write) {
    base::open_memory_unit(UNIT);
    write(UNIT);
    // Reading has to start again at the first line; without the rewind it would go on from where
    // the writing stopped.
    base::rewind_unit(UNIT);
    Lines lines;
    // Only a nonzero status ends the loop, so empty lines are kept and count in the comparisons.
    for (std::string line; base::read_line(UNIT, line) == 0;) lines.push_back(line);
    base::close_unit(UNIT);
    return lines;
}

// Reads the whole file into memory first, because the block scanner works on a list of lines and
// not on a stream.
MT::Molecule_Record water() {
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/water.cfl");
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    MT::Molecule_Record m;
    int first = 1;
    MT::Scan_Molecule_Block(lines, first, 11, m);
    // An ASSERT_ macro cannot be used in a function that returns a value, so after a failed scan
    // the test is marked as failed but goes on with the record as it is.
    EXPECT_FALSE(MT::Err_Molec);
    return m;
}

// The label is padded to 20 characters but the symbol is stored as given, so callers choose its
// width ("O " or "Fe").
Atom_Tools::Atom_Record free_atom(const std::string& label, const std::string& symbol, MT::Vec3 x, float occ,
                                  float b) {
    Atom_Tools::Atom_Record a;
    a.LABEL = base::pad(label, 20);
    a.CHEM_SYMBOL = symbol;
    a.X = x;
    a.OCC = occ;
    a.BISO = b;
    return a;
}

// Four blanks and 68 signs make a line of 72 characters.
const std::string RULE = "    " + std::string(68, '=');
const std::string FREE_HEADING = "     Atom      Chem        x/a        y/b        z/c       Occ     Biso";

}  // namespace

TEST(MoleculeListing, PlacedZmatrix) {
    // A code line stands under an atom only if it has refinement codes: H1 has one for its B, O1
    // and H2 have none. The Euler matrix follows from the polar angles 10, 20 and 30: its last
    // element is cos 20 = 0.93969, and the one at the top right is sin 20 cos 10 = 0.33682.
    const Lines expected = {
        "",
        "",
        " =>  MOLECULE of name :  Water mol",
        "            Type of Molecular description: Z-MATRIX",
        "                          Number of atoms:   3",
        "         Fractional coordinates of centre:     0.25000    0.30000    0.35000",
        "                         Refinement codes:     1.00000    1.00000    1.00000",
        "   Orientation POLAR angles (PHI,THE,CHI):    10.00000   20.00000   30.00000 (radians:  0.17453  0.34907  "
        "0.52360)",
        "                         Refinement codes:     0.00000    0.00000    0.00000",
        "       T-tensor (T11,T22,T33,T12,T13,T23):     0.01000    0.02000    0.03000    0.00000    0.00000    0.00000",
        "                         Refinement codes:     1.00000    1.00000    1.00000    0.00000    0.00000    0.00000",
        "                            Atom    Type    distance  Bond-Angle Torsion-Ang  N1  N2  N3      Biso        Occ ",
        "                            O1      O        0.00000     0.00000     0.00000   0   0   0     0.50000     1.00000",
        "                            H1      H        0.96000     0.00000     0.00000   1   0   0     2.00000     1.00000",
        "                                             0.00000     0.00000     0.00000                 1.00000     0.00000",
        "                            H2      H        0.96000   104.50000     0.00000   1   2   0     2.00000     1.00000",
        "",
        "  => Euler Matrix of molecule ( Water mol ):",
        "                               0.71461  -0.61309   0.33682",
        "                               0.63372   0.77128   0.05939",
        "                              -0.29620   0.17101   0.93969",
    };
    const MT::Molecule_Record m = water();
    EXPECT_EQ(listing([&](int u) { MT::Print_Molecule(m, u); }), expected);
}

TEST(MoleculeListing, CartesianOutsideACrystalHasTheCentreOfItsRealAtoms) {
    // Only the kind and the crystal flag change. The Z-matrix numbers stay and are now read as x,
    // y and z, which is why a bond angle of 104.5 turns up as a coordinate.
    MT::Molecule_Record m = water();
    m.COORD_KIND = "c";
    m.IN_CRYSTAL = false;
    const Lines lines = listing([&](int u) { MT::Print_Molecule(m, u); });
    // Outside a crystal the centre, orientation and tensor lines, the B and occupancy columns and
    // the code lines are absent.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[3], "            Type of Molecular description: CARTESIAN COORDINATES");
    EXPECT_EQ(lines[5], "                            Atom    Type        XC          YC          ZC    N1  N2  N3 ");
    EXPECT_EQ(lines[6], "                            O1      O        0.00000     0.00000     0.00000   0   0   0");
    EXPECT_EQ(lines[7], "                            H1      H        0.96000     0.00000     0.00000   1   0   0");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "");
    // The mean of three atoms: (0 + 0.96 + 0.96) / 3 = 0.64 and (0 + 0 + 104.5) / 3 = 34.83333.
    EXPECT_EQ(lines[11], "  => Geometrical centre of molecule ( Water mol ):   0.64000  34.83333   0.00000");
    EXPECT_EQ(lines[13], "  => Euler Matrix of molecule ( Water mol ):");

    // Dummy atoms ("DU" here, "ZE" in a crystal, compared exactly) stay out of the mean.
    struct Case {
        std::string symbol;
        bool in_crystal;
        std::string centre;
    };
    // Leaving out atom 1, which lies at the origin, changes only the divisor: 1.92 / 2 = 0.96 and
    // 104.5 / 2 = 52.25. A symbol that does not count as a dummy keeps the mean over three atoms.
    for (const Case& c : {Case{"DU", false, "   0.96000  52.25000   0.00000"},
                          Case{"ZE", false, "   0.64000  34.83333   0.00000"},
                          Case{"du", false, "   0.64000  34.83333   0.00000"},
                          Case{"ZE", true, "   0.96000  52.25000   0.00000"}}) {
        SCOPED_TRACE(c.symbol);
        // Each case changes its own copy, so a symbol or flag does not carry over to the next one.
        MT::Molecule_Record d = m;
        d.ATSYMB[0] = c.symbol;
        d.IN_CRYSTAL = c.in_crystal;
        const Lines l = listing([&](int u) { MT::Print_Molecule(d, u); });
        // The line is found from the end, because the crystal layout adds lines above it but not
        // below. The text up to "( Water mol ):" takes 50 characters, so the rest is the three
        // numbers.
        EXPECT_EQ(l[l.size() - 6].substr(50), c.centre);
    }
    // All atoms dummy: the centre is the origin.
    for (std::string& s : m.ATSYMB) s = "DU";
    // With no atom left there is nothing to divide by, and the listing has to give zeros and not
    // the result of 0 / 0.
    const Lines all = listing([&](int u) { MT::Print_Molecule(m, u); });
    EXPECT_EQ(all[11], "  => Geometrical centre of molecule ( Water mol ):   0.00000   0.00000   0.00000");
}

TEST(MoleculeListing, DescriptionAndHeadingsOfEachKind) {
    // Each character of kinds is tried on its own. The pairs show that upper and lower case are
    // read alike, and " Q" covers a blank and an unknown letter.
    struct Case {
        std::string kinds, description, long_heading, short_heading;
        bool centre;
    };
    const Case cases[] = {
        {"Cc", "CARTESIAN COORDINATES",
         "Atom    Type        XC          YC          ZC    N1  N2  N3      Biso        Occ ",
         "Atom    Type        XC          YC          ZC    N1  N2  N3 ", true},
        {"Ff", "FRACTIONAL COORDINATES",
         "Atom    Type        X           Y           Z     N1  N2  N3      Biso        Occ ",
         "Atom    Type        X           Y           Z     N1  N2  N3 ", true},
        {"Ss", "SPHERICAL COORDINATES",
         "Atom    Type    distance      Theta       Phi     N1  N2  N3      Biso        Occ ",
         "Atom    Type    distance      Theta       Phi     N1  N2  N3 ", false},
        {"Zz", "Z-MATRIX",
         "Atom    Type    distance  Bond-Angle Torsion-Ang  N1  N2  N3      Biso        Occ ",
         "Atom    Type    distance  Bond-Angle Torsion-Ang  N1  N2  N3 ", false},
        {" Q", "UNKNOWN ",
         "Atom    Type      Coor1       Coor2       Coor3   N1  N2  N3      Biso        Occ ",
         "Atom    Type      Coor1       Coor2       Coor3   N1  N2  N3 ", false},
    };
    const std::string column_29(28, ' ');
    for (const Case& c : cases) {
        for (char kind : c.kinds) {
            SCOPED_TRACE(std::string(1, kind));
            MT::Molecule_Record m;
            // No count gives a molecule without atoms, so the listing consists of headings only
            // and its length is fixed.
            MT::Make_Molecule(m);
            m.COORD_KIND = std::string(1, kind);
            Lines l = listing([&](int u) { MT::Print_Molecule(m, u); });
            EXPECT_EQ(l[3], "            Type of Molecular description: " + c.description);
            EXPECT_EQ(l[5], column_29 + c.short_heading);
            // Without atoms there are 6 lines up to the heading, a blank line and 4 lines of Euler
            // matrix, 11 in all. Cartesian and fractional kinds add the centre line and two more
            // blank lines.
            EXPECT_EQ(l.size(), c.centre ? 14u : 11u);
            // In a crystal, with a lower-case "e": the long heading and the polar angles.
            m.IN_CRYSTAL = true;
            m.ANGLE_KIND.assign(1, 'e');
            l = listing([&](int u) { MT::Print_Molecule(m, u); });
            // Positions count from 1 here. The first 43 characters are the text before the angle
            // values, which this test leaves out.
            EXPECT_EQ(base::substr(l[7], 1, 43), "   Orientation POLAR angles (PHI,THE,CHI): ");
            // The centre, the orientation and the code line of each come first in a crystal, so
            // the heading moves down from l[5] to l[9].
            EXPECT_EQ(l[9], column_29 + c.long_heading);
        }
    }
}

TEST(MoleculeListing, EulerAnglesTensorsAndCodeLines) {
    MT::Molecule_Record m;
    MT::Make_Molecule(m, 2);
    m.MOL_NAME = "m";
    m.COORD_KIND = "F";
    m.IN_CRYSTAL = true;
    m.ANGLE_KIND = "E";
    m.TLS_FLAGS = "tLS";
    // Set although the flags hold only a small "t": a T-tensor printed by mistake would show this
    // 9 and shift the lines that follow.
    m.T_TENSOR[0] = 9;
    m.L_TENSOR = {1, 2, 3, 4, 5, 6};
    // Nine different values show that the tensor is printed row by row, and codes in the last row
    // alone show that each row has its own codes beside it.
    m.S_TENSOR = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    m.S_CODES[2] = {-1, 0, 1};
    // Nine characters are more than the name column holds: the listing shows the first six,
    // "ABCDEF".
    m.ATNAME = {"ABCDEFGHI", "B"};
    m.ATSYMB = {"C", "C"};
    m.I_COOR_CODES[0] = {0.00001f, -0.00001f, 0};
    // A negative code shows that size and not sign decides whether the line is printed.
    m.BISO_CODES[1] = -0.0001f;
    const Lines l = listing([&](int u) { MT::Print_Molecule(m, u); });
    EXPECT_EQ(base::substr(l[7], 1, 43), "   Orientation EULER angles (alp,bet,gam): ");
    // Lower-case letters announce no tensor: L and S only.
    EXPECT_EQ(l[9], "       L-tensor (L11,L22,L33,L12,L13,L23):     1.00000    2.00000    3.00000    4.00000    5.00000    6.00000");
    EXPECT_EQ(l[11], "       S-tensor             (S11,S12,S13):     1.00000    2.00000    3.00000         0.00000    0.00000    0.00000");
    EXPECT_EQ(l[12], "     + Refinement codes     (S21,S22,S23):     4.00000    5.00000    6.00000         0.00000    0.00000    0.00000");
    EXPECT_EQ(l[13], "                            (S31,S32,S33):     7.00000    8.00000    9.00000        -1.00000    0.00000    1.00000");
    EXPECT_EQ(l[14], "                            Atom    Type        X           Y           Z     N1  N2  N3      Biso        Occ ");
    // Codes of 0.00001 and less give no code line; -0.0001 gives one with all five codes.
    EXPECT_EQ(l[15], "                            ABCDEF  C        0.00000     0.00000     0.00000   0   0   0     0.00000     0.00000");
    EXPECT_EQ(l[16], "                            B       C        0.00000     0.00000     0.00000   0   0   0     0.00000     0.00000");
    EXPECT_EQ(l[17], "                                             0.00000     0.00000     0.00000                -0.00010     0.00000");
    // The code line of atom 2 and two blank lines put the centre at l[20].
    EXPECT_EQ(l[20], "  => Geometrical centre of molecule ( m ):   0.00000   0.00000   0.00000");
}

TEST(MoleculeListing, ZeroStateAndUnknownKindPrintBlanks) {
    // A record never set up: its NUL texts show as blanks, and the kind is unknown.
    MT::Molecule_Record m;
    m.ATOM_COUNT = 1000;  // trusted for the count line only: no atom arrays to list
    const Lines l = listing([&](int u) { MT::Print_Molecule(m, u); });
    // The count field is three characters wide, so 1000 shows as ***. The atom heading is followed
    // directly by the blank line and the matrix.
    const Lines expected = {"",
                            "",
                            " =>  MOLECULE of name :  ",
                            "            Type of Molecular description: UNKNOWN ",
                            "                          Number of atoms: ***",
                            "                            Atom    Type      Coor1       Coor2       Coor3   N1  N2  N3 ",
                            "",
                            "  => Euler Matrix of molecule (  ):",
                            "                               0.00000   0.00000   0.00000",
                            "                               0.00000   0.00000   0.00000",
                            "                               0.00000   0.00000   0.00000"};
    EXPECT_EQ(l, expected);
    // The comparison above would fail on a NUL as well; this check names the cause, since NULs are
    // hard to see in the printed difference.
    for (const std::string& line : l) EXPECT_EQ(line.find('\0'), std::string::npos);
}

TEST(FreeAtomListing, LabelsAreOverwrittenByTheSymbolAndNumbers) {
    // The label starts in column 5 and is written first. The symbol then takes columns 16 and 17
    // and the x value columns 21 to 31, so of the 20 letters L and M give way to "Cu" and Q to T
    // are lost under the number. Short labels do not reach these columns.
    const std::vector<Atom_Tools::Atom_Record> atoms = {
        free_atom("O1", "O ", {0.1f, 0.2f, 0.3f}, 1.0f, 0.5f), free_atom("Fe1x23", "Fe", {0.5f, 0.5f, 0.5f}, 1.0f, 1.2f),
        free_atom("ABCDEFGHIJKLMNOPQRST", "Cu", {0.25f, 0, 0}, 1.0f, 0.8f)};
    const Lines expected = {" ",
                            " => Number of Free Atoms:    3",
                            " ",
                            FREE_HEADING,
                            RULE,
                            "    O1         O         0.1000     0.2000     0.3000     1.0000     0.5000",
                            "    Fe1x23     Fe        0.5000     0.5000     0.5000     1.0000     1.2000",
                            "    ABCDEFGHIJKCuNOP     0.2500     0.0000     0.0000     1.0000     0.8000"};
    EXPECT_EQ(listing([&](int u) { MT::Print_Free_Atoms(atoms, 3, u); }), expected);

    // A count above the records lists the records there are; 0 lists none.
    Lines more = listing([&](int u) { MT::Print_Free_Atoms(atoms, 10000, u); });
    // The field has four characters, one too few for 10000. The five heading lines and the three
    // records still make 8 lines.
    EXPECT_EQ(more[1], " => Number of Free Atoms: ****");
    EXPECT_EQ(more.size(), 8u);
    EXPECT_EQ(listing([&](int u) { MT::Print_Free_Atoms(atoms, 0, u); }),
              (Lines{" ", " => Number of Free Atoms:    0", " ", FREE_HEADING, RULE}));
}

TEST(MolCrystalListing, CellGroupFreeAtomsAndMolecules) {
    MT::Mol_Crystal_Record crystal;
    MT::Make_Mol_Crystal(crystal, 1, 2);
    CellMetrics_Tools::SET_CRYSTAL_CELL({5, 6, 7}, {90, 90, 90}, crystal.CELL_INFO);
    SpaceGroup_Tools::Set_SpaceGroup("P 21 21 21", crystal.GROUP_INFO);
    crystal.FREE_ATOMS[0] = free_atom("Na1", "Na", {0.1f, 0.2f, 0.3f}, 1.0f, 1.0f);
    // Only the second molecule is filled; the first stays as Make_Mol_Crystal left it, so an empty
    // molecule is seen to be listed too.
    crystal.MOLECULES[1] = water();
    crystal.MOL_COUNT = 3;  // one more than the records: only those there are are listed

    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The expected text is put together from the listings of the parts, so this test fixes their
    // order and the lines between them, while the contents of molecules and free atoms are checked
    // in the tests above.
    const Lines head = {"", "", "      Molecular Crystal Information  ", "      ----------------------------- ", " "};
    const Lines cell = listing([&](int u) { CellMetrics_Tools::Print_Cell_Metrics(crystal.CELL_INFO, u); });
    const Lines group = listing([&](int u) { SpaceGroup_Tools::Write_SpaceGroup_Info(crystal.GROUP_INFO, u); });
    const Lines free = listing([&](int u) { MT::Print_Free_Atoms(crystal.FREE_ATOMS, 1, u); });
    const Lines empty = listing([&](int u) { MT::Print_Molecule(crystal.MOLECULES[0], u); });
    const Lines placed = listing([&](int u) { MT::Print_Molecule(crystal.MOLECULES[1], u); });
    // The separators hold one blank and are not empty lines; a comparison with "" would fail.
    const Lines one = {" "}, two = {" ", " "};
    // Every free-atom or molecule block has one separator before it and one after it, so two stand
    // between neighbours.
    EXPECT_EQ(listing([&](int u) { MT::Print_Mol_Crystal(crystal, u); }),
              join({head, cell, two, group, one, one, free, one, one, empty, one, one, placed, one}));

    // No free atoms: no free-atom block at all.
    crystal.FREE_COUNT = 0;
    // The records themselves stay in place: the counts decide what is listed, not the sizes of the
    // arrays.
    crystal.MOL_COUNT = 0;
    EXPECT_EQ(listing([&](int u) { MT::Print_Mol_Crystal(crystal, u); }), join({head, cell, two, group, one}));
}
