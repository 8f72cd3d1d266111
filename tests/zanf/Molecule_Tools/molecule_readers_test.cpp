// The molecule block reader (text lines and file) and the free-atom block reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/Molecule_Tools/Readers.h"

namespace MT = Molecule_Tools;
using Lines = std::vector<std::string>;

namespace {

constexpr int UNIT = 71;

std::string msg() { return base::trim(MT::Err_Molec_Mess); }

// GETNUM builds a value digit by digit, which may differ from the nearest float in the last
// place.
void expect_near(const MT::Vec3& a, const MT::Vec3& b) {
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-6f) << "component " << k;
}

Lines water_lines() {
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/water.cfl");
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines on an in-memory unit, rewound for reading.
void load_unit(const Lines& lines) {
    ASSERT_EQ(base::open_memory_unit(UNIT), 0);
    for (const std::string& line : lines) base::write_line(UNIT, line);
    base::rewind_unit(UNIT);
}

MT::Molecule_Record read_file_form(const Lines& lines) {
    load_unit(lines);
    MT::Molecule_Record m;
    MT::Read_Molecule_Block(UNIT, m);
    return m;
}

MT::Molecule_Record scan(const Lines& lines, int& first) {
    MT::Molecule_Record m;
    MT::Scan_Molecule_Block(lines, first, static_cast<int>(lines.size()), m);
    return m;
}

}  // namespace

TEST(MoleculeBlock, WaterZmatrixWithPlacementAndTensorT) {
    const Lines lines = water_lines();
    ASSERT_EQ(lines.size(), 12u);
    MT::Molecule_Record m;
    int first = 1;
    MT::Scan_Molecule_Block(lines, first, 11, m);
    EXPECT_FALSE(MT::Err_Molec) << msg();
    EXPECT_EQ(first, 11);
    EXPECT_EQ(m.MOL_NAME, base::pad("Water mol", 80));
    EXPECT_EQ(m.ATOM_COUNT, 3);
    EXPECT_EQ(m.COORD_KIND, "Z");
    EXPECT_TRUE(m.IN_CRYSTAL);
    EXPECT_TRUE(m.EULER_SET);
    EXPECT_TRUE(m.CONN_VALID);
    EXPECT_EQ(m.ANGLE_KIND, "P");
    EXPECT_EQ(m.TLS_FLAGS, "T  ");
    expect_near(m.CENTRE, {0.25f, 0.30f, 0.35f});
    EXPECT_EQ(m.CENTRE_CODES, (MT::Vec3{1, 1, 1}));
    EXPECT_EQ(m.ORIENT, (MT::Vec3{10, 20, 30}));
    EXPECT_EQ(m.ORIENT_CODES, (MT::Vec3{0, 0, 0}));
    EXPECT_EQ(m.T_TENSOR, (std::array<float, 6>{0.01f, 0.02f, 0.03f, 0, 0, 0}));
    EXPECT_EQ(m.T_CODES, (std::array<float, 6>{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(m.L_TENSOR, (std::array<float, 6>{}));
    EXPECT_EQ(m.S_TENSOR, MT::Mat3{});
    MT::Mat3 euler{};
    MT::Rotation_ZYZ_Angles("P", {10, 20, 30}, euler);
    EXPECT_EQ(m.EULER, euler);

    struct Atom {
        std::string name, symbol;
        MT::Vec3 x;
        MT::IVec3 conn;
        float b, occ;
        MT::Vec3 x_codes;
        float b_code;
    };
    const Atom atoms[] = {{"O1", "O", {0, 0, 0}, {0, 0, 0}, 0.5f, 1.0f, {0, 0, 0}, 0},
                          {"H1", "H", {0.96f, 0, 0}, {1, 0, 0}, 2.0f, 1.0f, {0, 0, 0}, 1},
                          {"H2", "H", {0.96f, 104.5f, 0}, {1, 2, 0}, 2.0f, 1.0f, {0, 0, 0}, 0}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(atoms[k].name);
        EXPECT_EQ(m.ATNAME[k], base::pad(atoms[k].name, 20));
        EXPECT_EQ(m.ATSYMB[k], base::pad(atoms[k].symbol, 4));
        expect_near(m.I_COOR[k], atoms[k].x);
        EXPECT_EQ(m.CONN[k], atoms[k].conn);
        EXPECT_EQ(m.BISO[k], atoms[k].b);
        EXPECT_EQ(m.OCC[k], atoms[k].occ);
        EXPECT_EQ(m.I_COOR_CODES[k], atoms[k].x_codes);
        EXPECT_EQ(m.BISO_CODES[k], atoms[k].b_code);
        EXPECT_EQ(m.OCC_CODES[k], 0.0f);
    }

    // The file form gives the same record and leaves the file after the block's last line.
    const MT::Molecule_Record f = read_file_form(lines);
    EXPECT_FALSE(MT::Err_Molec) << msg();
    EXPECT_EQ(f, m);
    std::string next;
    EXPECT_EQ(base::read_line(UNIT, next), 0);
    EXPECT_EQ(next, "ATOM 1");
    base::close_unit(UNIT);
}

TEST(MoleculeBlock, HeaderWordsAndAtomDefaults) {
    // Lines before the header are passed over; a lower-case keyword, a coordinate word taken
    // by its first letter, an "e" angle kind, a TLS word whose L and S stand in their places.
    const Lines lines = {"title mole",    "  molexyz 2 \"a b\" cart  ! c", "0 0 0 0 0 0 euler xLS",
                         "1 1 1 1 1 1",   "1 2 3 4 5 6",                    "0 0 0 0 0 0",
                         "1 2 3 4 5 6 7 8 9", "0 0 0 0 0 0 0 0 1",          "C1 C 1 x 2 3 4 5 6",
                         "! comment",     "",                               "next"};
    int first = 1;
    const MT::Molecule_Record m = scan(lines, first);
    EXPECT_FALSE(MT::Err_Molec) << msg();
    EXPECT_EQ(first, 11);
    EXPECT_EQ(base::trim(m.MOL_NAME), "a b");
    EXPECT_EQ(m.COORD_KIND, "C");
    EXPECT_EQ(m.ANGLE_KIND, "E");
    EXPECT_EQ(m.TLS_FLAGS, "XLS");
    EXPECT_EQ(m.T_TENSOR, (std::array<float, 6>{}));
    EXPECT_EQ(m.L_TENSOR, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m.S_TENSOR[1], (MT::Vec3{4, 5, 6}));
    EXPECT_EQ(m.S_CODES[2][2], 1.0f);
    // A word that is not a number ends the numbers: only the first counts.
    EXPECT_EQ(m.I_COOR[0], (MT::Vec3{1, 0, 0}));
    EXPECT_EQ(m.BISO[0], 0.5f);
    // A blank line in the atom part is an atom.
    EXPECT_EQ(m.ATNAME[1], std::string(20, ' '));
    EXPECT_EQ(m.OCC[1], 1.0f);
    EXPECT_TRUE(m.CONN_VALID);

    // VARY is looked for in the last word however many words come before it.
    first = 1;
    const MT::Molecule_Record v =
        scan({"MOLE 1 m C", "A1 C 1 2 3 w w w w w w w w w w w vary", "1 1 1", "after"}, first);
    EXPECT_FALSE(MT::Err_Molec) << msg();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(v.I_COOR_CODES[0], (MT::Vec3{1, 1, 1}));

    // A plain MOLE block leaves the placement unset.
    first = 1;
    const MT::Molecule_Record p = scan({"MOLE 1 m F", "A1 C 0.1 0.2 0.3 0 0 0 1.5 0.5"}, first);
    EXPECT_FALSE(MT::Err_Molec) << msg();
    EXPECT_FALSE(p.IN_CRYSTAL);
    EXPECT_FALSE(p.EULER_SET);
    EXPECT_EQ(p.ANGLE_KIND, " ");
    EXPECT_EQ(p.TLS_FLAGS, "   ");
    EXPECT_EQ(p.EULER, MT::Mat3{});
    EXPECT_EQ(p.BISO[0], 1.5f);
    EXPECT_EQ(p.OCC[0], 0.5f);
}

TEST(MoleculeBlock, TorsionRangeDiffersBetweenForms) {
    const Lines head = {"MOLE 4 m Z", "A1 C", "A2 C 1.5 0 0 1", "A3 C 1.5 109.5 0 2 1"};
    struct Case {
        std::string torsion;
        float text_form, file_form;
    };
    for (const Case& c : {Case{"270", 270, -90}, Case{"-200", -200, 160}, Case{"180", 180, 180},
                          Case{"-180", -180, -180}}) {
        SCOPED_TRACE(c.torsion);
        Lines lines = head;
        lines.push_back("A4 C 1.5 109.5 " + c.torsion + " 3 2 1");
        int first = 1;
        EXPECT_EQ(scan(lines, first).I_COOR[3][2], c.text_form);
        EXPECT_FALSE(MT::Err_Molec) << msg();
        EXPECT_EQ(read_file_form(lines).I_COOR[3][2], c.file_form);
        EXPECT_FALSE(MT::Err_Molec) << msg();
    }
    base::close_unit(UNIT);
    // Atom 2 of a Z-matrix given without references is placed from atom 1.
    int first = 1;
    EXPECT_EQ(scan({"MOLE 2 m Z", "A1 C", "A2 C 1.5"}, first).CONN[1], (MT::IVec3{1, 0, 0}));
}

TEST(MoleculeBlock, ConnectivityOfOtherKindsIsOnlyFlagged) {
    // Negative, self and missing references; a Cartesian block is read whole.
    for (const std::string conn : {"0 1 0", "3 1 0", "-1 2 0"}) {
        SCOPED_TRACE(conn);
        int first = 1;
        const MT::Molecule_Record m =
            scan({"MOLE 4 m C", "A1 C", "A2 C 1 0 0 1", "A3 C 1 1 0 " + conn, "A4 C 2 2 2"}, first);
        EXPECT_FALSE(MT::Err_Molec) << msg();
        EXPECT_FALSE(m.CONN_VALID);
        EXPECT_EQ(first, 5);
        EXPECT_EQ(base::trim(m.ATNAME[3]), "A4");
    }
}

TEST(MoleculeBlock, FailuresReportAndKeepWhatWasRead) {
    struct Case {
        const char* what;
        Lines lines;
        std::string message;       // text-line form
        int first;                 // where the text-line form stops
        std::string file_message;  // empty: the same message
    };
    const Lines placed = {"MOLEX 2 w C", "0 0 0 0 0 0 P TLS", "1 1 1 1 1 1"};
    auto with = [&](std::initializer_list<std::string> more) {
        Lines l = placed;
        l.insert(l.end(), more);
        return l;
    };
    const std::string count_message = "Error reading the number of atoms in a molecule: ";
    const std::string instruction = "Instruction: MOLE[X] N_Atoms Molecule_Name Coordinates_Type, not found";
    const std::string zmat = "The Z-matrix connectivity is wrong: ";
    const std::string codes = "Error reading the refinement codes of atoms in the molecule: w";
    const Case cases[] = {
        {"no header", {"TITLE w", "CELL 1 1 1"}, "Not found Molecule", 3, "Molecule not found in file!"},
        {"empty", {}, "Not found Molecule", 1, "Molecule not found in file!"},
        {"blank in name", {"MOLE 3 Water mol Z"}, instruction + "!", 1, instruction + " in file!"},
        {"unbalanced quote", {"MOLE 3 \"Water Z"}, instruction + "!", 1, instruction + " in file!"},
        {"count 0", {"MOLE 0 w Z  ! none", "A1 C"}, count_message + "MOLE 0 w Z", 1, ""},
        {"count -3", {"MOLE -3 w Z", "A1 C"}, count_message + "MOLE -3 w Z", 1, ""},
        {"count x", {"MOLE x w Z", "A1 C"}, count_message + "MOLE x w Z", 1, ""},
        {"type Q", {"MOLE 1 w Q", "A1 C"}, "Coordinates Type for Molecule Unknown!", 1, ""},
        {"blank position line", {"MOLEX 1 w C", "", "1 1 1 0 0 0", "A1 C"},
         "Error reading the position and angles of the molecule: w", 2, ""},
        {"centre of two numbers", {"MOLEX 1 w C", "0 0 x 0 0 0 P T", "1 1 1 0 0 0", "A1 C"},
         "Error reading the position and angles of the molecule: w", 2, ""},
        {"position codes of five", {"MOLEX 1 w C", "0 0 0 0 0 0 P T", "1 1 1 0 0", "A1 C"},
         "Error reading the position and angles of the molecule: w", 3, ""},
        {"T of five", with({"1 2 3 4 5"}), "Error reading the tensor T of the molecule: w", 4, ""},
        {"T codes of seven", with({"1 2 3 4 5 6", "1 2 3 4 5 6 7"}),
         "Error reading the codes of tensor T of the molecule: w", 5, ""},
        {"L of five", with({"1 2 3 4 5 6", "0 0 0 0 0 0", "1 2 3 4 5"}),
         "Error reading the tensor L of the molecule: w", 6, ""},
        {"L codes of five", with({"1 2 3 4 5 6", "0 0 0 0 0 0", "1 2 3 4 5 6", "1 2 3 4 5"}),
         "Error reading the codes of the tensor L of the molecule: w", 7, ""},
        {"S of eight", with({"1 2 3 4 5 6", "0 0 0 0 0 0", "1 2 3 4 5 6", "0 0 0 0 0 0", "1 2 3 4 5 6 7 8"}),
         "Error reading the tensor S of the molecule: w", 8, ""},
        {"S codes of ten",
         with({"1 2 3 4 5 6", "0 0 0 0 0 0", "1 2 3 4 5 6", "0 0 0 0 0 0", "1 2 3 4 5 6 7 8 9",
               "1 2 3 4 5 6 7 8 9 10"}),
         "Error reading the code of tensor S of the molecule: w", 9, ""},
        {"tensor lines run out", with({"1 2 3 4 5 6"}), "Error reading Molecule information!", 5, ""},
        {"atom of nine numbers", {"MOLE 2 w C", "A1 C", "A2 C 1 2 3 0 0 0 1 1 9"},
         "Error reading the atoms in the molecule: w", 3, ""},
        {"VARY alone", {"MOLE 2 w C", "A1 C", "A2 C vary"}, "Error reading Molecule information (II)!", 3, ""},
        {"codes of four", {"MOLE 2 w C", "A1 C", "A2 C 1 2 3 VARY", "1 1 1 1"}, codes, 4, ""},
        {"codes line missing", {"MOLE 2 w C", "A1 C", "A2 C 1 2 3 VARY", "! none"}, codes, 5, ""},
        {"atoms run out", {"MOLE 3 w C", "A1 C", "! one", "A2 C"}, "Error reading Molecule information!", 5, ""},
        {"Z atom 3 N1 0", {"MOLE 3 w Z", "A1 C", "A2 C 1.5", "A3 C 1.5 109.5 0 0 1  VARY"},
         zmat + "1.5 109.5 0 0 1", 4, ""},
        {"Z atom 3 N1 3", {"MOLE 3 w Z", "A1 C", "A2 C 1.5", "A3 C 1.5 109.5 0 3 1"}, zmat + "1.5 109.5 0 3 1", 4, ""},
        {"Z atom 3 N1 -1", {"MOLE 3 w Z", "A1 C", "A2 C 1.5", "A3 C 1.5 109.5 0 -1 1"},
         zmat + "1.5 109.5 0 -1 1", 4, ""},
        {"Z atom 3 bare", {"MOLE 3 w Z", "A1 C", "A2 C 1.5", "A3 C"}, zmat, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int first = 1;
        MT::Molecule_Record m;
        MT::Scan_Molecule_Block(c.lines, first, static_cast<int>(c.lines.size()), m);
        EXPECT_TRUE(MT::Err_Molec);
        EXPECT_EQ(msg(), base::trim(c.message));
        EXPECT_EQ(first, c.first);
        const MT::Molecule_Record f = read_file_form(c.lines);
        EXPECT_TRUE(MT::Err_Molec);
        EXPECT_EQ(msg(), base::trim(c.file_message.empty() ? c.message : c.file_message));
        if (c.file_message.empty()) {
            EXPECT_EQ(f, m);
        }
    }
    base::close_unit(UNIT);

    // What was read before the failure stays: the first atom, the offending atom's values,
    // the flags already set.
    int first = 1;
    const MT::Molecule_Record z = scan({"MOLE 3 w Z", "A1 C", "A2 C 1.5", "A3 C 1.5 109.5 7 -1 1"}, first);
    EXPECT_EQ(z.ATOM_COUNT, 3);
    EXPECT_EQ(z.CONN[1], (MT::IVec3{1, 0, 0}));
    EXPECT_EQ(z.I_COOR[2], (MT::Vec3{1.5f, 109.5f, 7}));
    EXPECT_EQ(z.CONN[2], (MT::IVec3{-1, 1, 0}));
    EXPECT_TRUE(z.CONN_VALID);
    first = 1;
    const MT::Molecule_Record t = scan(with({"1 2 3 4 5 6", "0 0 0 0 0 0", "1 2 3"}), first);
    EXPECT_TRUE(t.IN_CRYSTAL);
    EXPECT_TRUE(t.EULER_SET);
    EXPECT_EQ(t.T_TENSOR[5], 6.0f);
    EXPECT_EQ(t.ATOM_COUNT, 2);

    // first beyond last on entry stays where it was.
    first = 9;
    scan({"MOLE 1 w C", "A1 C"}, first);
    EXPECT_EQ(msg(), "Not found Molecule");
    EXPECT_EQ(first, 9);
}

TEST(MoleculeBlock, HugeCountsAreRefusedWithoutTheAllocation) {
    const std::string count_message = "Error reading the number of atoms in a molecule: ";
    // Both forms refuse a count above the lines left after the header, and one above the
    // program's atom capacity, before anything is allocated.
    for (const bool file_form : {false, true}) {
        SCOPED_TRACE(file_form ? "file form" : "text form");
        const auto read = [&](const Lines& lines) {
            int first = 1;
            return file_form ? read_file_form(lines) : scan(lines, first);
        };
        Lines lines = {"MOLE 11 m C"};
        lines.resize(11, "A1 C");
        MT::Molecule_Record m = read(lines);
        EXPECT_EQ(msg(), count_message + "MOLE 11 m C");
        EXPECT_EQ(m.ATOM_COUNT, 0);
        EXPECT_TRUE(m.ATNAME.empty());
        lines[0] = "MOLE 10 m C";
        EXPECT_EQ(read(lines).ATOM_COUNT, 10);
        EXPECT_FALSE(MT::Err_Molec) << msg();

        lines[0] = "MOLEX 2000000000 m C";
        m = read(lines);
        EXPECT_EQ(msg(), "More than 2000 atoms in a molecule: MOLEX 2000000000 m C");
        EXPECT_TRUE(m.ATNAME.empty());
        lines.assign(2002, "A1 C");
        lines[0] = "MOLE 2001 m C";
        EXPECT_EQ((read(lines), msg()), "More than 2000 atoms in a molecule: MOLE 2001 m C");
        lines[0] = "MOLE 2000 m C";
        EXPECT_EQ(read(lines).ATOM_COUNT, 2000);
        EXPECT_FALSE(MT::Err_Molec) << msg();
    }
    // Counting the lines ahead leaves the file where it was: a second block follows.
    load_unit({"MOLE 1 a C", "A1 C", "MOLE 2 b C", "B1 C", "B2 O"});
    MT::Molecule_Record a, b;
    MT::Read_Molecule_Block(UNIT, a);
    MT::Read_Molecule_Block(UNIT, b);
    EXPECT_FALSE(MT::Err_Molec) << msg();
    EXPECT_EQ(a.ATOM_COUNT, 1);
    EXPECT_EQ(b.ATOM_COUNT, 2);
    EXPECT_EQ(base::trim(b.ATNAME[1]), "B2");
}

namespace {

struct FreeRead {
    std::vector<Atom_Tools::Atom_Record> atoms;
    int count = -1;
};

FreeRead read_free(const Lines& lines, std::vector<Atom_Tools::Atom_Record> atoms = {}) {
    load_unit(lines);
    FreeRead r{std::move(atoms), -1};
    MT::Read_Free_Atoms(UNIT, r.atoms, r.count);
    return r;
}

}  // namespace

TEST(FreeAtoms, ReadsLabelsSpeciesNumbersAndCodes) {
    const Lines lines = {"Some title", "atom 2", "O1   O   0.1 0.2 0.3 0.5 1.0",
                         "Fe1x2345  Fe  0.5 0.5 0.5  1.2  vary", "! codes follow", " 1 1 1 0 0", "after"};
    // A record beyond the count is left alone, and an atom without VARY keeps its multipliers.
    Atom_Tools::Atom_Record kept;
    kept.LABEL = "old";
    kept.X_MULT = {7, 7, 7};
    const FreeRead r = read_free(lines, {kept, kept, kept});
    EXPECT_FALSE(MT::Err_Molec) << msg();
    EXPECT_EQ(r.count, 2);
    ASSERT_EQ(r.atoms.size(), 3u);
    EXPECT_EQ(r.atoms[0].LABEL, base::pad("O1", 20));
    EXPECT_EQ(r.atoms[0].CHEM_SYMBOL, "O ");
    EXPECT_EQ(r.atoms[0].X, (MT::Vec3{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(r.atoms[0].BISO, 0.5f);
    EXPECT_EQ(r.atoms[0].OCC, 1.0f);
    EXPECT_EQ(r.atoms[0].X_MULT, (MT::Vec3{7, 7, 7}));
    EXPECT_EQ(base::trim(r.atoms[1].LABEL), "Fe1x23");
    EXPECT_EQ(r.atoms[1].CHEM_SYMBOL, "Fe");
    EXPECT_EQ(r.atoms[1].X, (MT::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(r.atoms[1].BISO, 1.2f);
    EXPECT_EQ(r.atoms[1].OCC, 1.0f);
    EXPECT_EQ(r.atoms[1].X_MULT, (MT::Vec3{1, 1, 1}));
    EXPECT_EQ(r.atoms[1].BISO_MULT, 0.0f);
    EXPECT_EQ(r.atoms[1].OCC_MULT, 0.0f);
    EXPECT_EQ(r.atoms[2].LABEL, "old");
    std::string next;
    base::read_line(UNIT, next);
    EXPECT_EQ(next, "after");

    // The vector grows from empty, new records at their defaults; too few numbers default.
    const FreeRead g = read_free({"ATOMS 3  ! free", "A1 Cu 0.1 0.2", "A2 cu 0.1 0.2 0.3", "A3 Zn 1 2 3 4"});
    EXPECT_FALSE(MT::Err_Molec) << msg();
    ASSERT_EQ(g.atoms.size(), 3u);
    EXPECT_EQ(g.atoms[0].X, (MT::Vec3{}));
    EXPECT_EQ(g.atoms[0].OCC, 1.0f);
    EXPECT_EQ(g.atoms[0].U_KIND, "none");
    EXPECT_EQ(g.atoms[1].CHEM_SYMBOL, "cu");
    EXPECT_EQ(g.atoms[1].BISO, 0.0f);
    EXPECT_EQ(g.atoms[2].BISO, 4.0f);

    // A count below 1 reads nothing further and is no failure.
    const FreeRead z = read_free({"ATOM 0", "A1 C 1 2 3"});
    EXPECT_FALSE(MT::Err_Molec);
    EXPECT_EQ(z.count, 0);
    EXPECT_TRUE(z.atoms.empty());
    base::close_unit(UNIT);
}

TEST(FreeAtoms, FailuresReportAndKeepWhatWasRead) {
    struct Case {
        const char* what;
        Lines lines;
        std::string message;
        int count;
        std::size_t records;  // records written
    };
    const std::string codes = "Error reading the refinement codes of free atoms";
    const Case cases[] = {
        {"empty file", {}, "Atoms Information not found in file!", 0, 0},
        {"no keyword", {"MOLE 1 m C"}, "Atoms Information not found in file!", 0, 0},
        {"two numbers", {"atom 2 3", "A1 C"}, "Number of Free atoms not found in file!", 0, 0},
        {"no number", {"ATOM", "A1 C"}, "Number of Free atoms not found in file!", 0, 0},
        {"incomplete", {"ATOM 2000000000", "A1 C"}, "Free atoms Information was incomplete", 2000000000, 1},
        {"codes of four", {"ATOM 2", "A1 C 1 2 3 VARY", "1 1 1 1", "A2 C"}, codes, 2, 1},
        {"codes of six", {"ATOM 2", "A1 C 1 2 3 VARY", "1 1 1 1 1 1", "A2 C"}, codes, 2, 1},
        {"codes missing", {"ATOM 1", "A1 C 1 2 3 VARY", "! none"}, codes, 1, 1},
        {"six numbers", {"ATOM 3", "A1 C 1 2 3", "A2 C 1 2 3 4 5 6", "A3 C"},
         "Error reading the free atoms: more than five numbers on an atom line", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FreeRead r = read_free(c.lines);
        EXPECT_TRUE(MT::Err_Molec);
        EXPECT_EQ(msg(), c.message);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.atoms.size(), c.records);
        if (!r.atoms.empty()) {
            EXPECT_EQ(r.atoms[0].X_MULT, (MT::Vec3{}));
        }
    }
    base::close_unit(UNIT);
}
