// The CIF readers of StructureFile_Tools on small line arrays.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;

namespace {

std::vector<std::string> cif(std::initializer_list<std::string> lines) { return {lines}; }

int all(const std::vector<std::string>& lines) { return static_cast<int>(lines.size()); }

}  // namespace

TEST(StructureFileImage, LoadKeepsLinesCutAndReportsEmptyFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("sf_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "x.cif").string();
    {
        std::ofstream(name) << "data_x\n" << std::string(300, 'a') << "\n_cell_length_a 5   \n";
    }
    SF::Clear_StructureFile_Error();
    SF::File_Lines image;
    SF::Load_File_Lines(name + "   ", image);
    EXPECT_FALSE(SF::Err_StructureFile);
    ASSERT_EQ(image.nlines, 3);
    ASSERT_EQ(image.line.size(), 3u);
    EXPECT_EQ(image.line[1], std::string(256, 'a'));
    EXPECT_EQ(image.line[2], "_cell_length_a 5");  // held trimmed, never padded

    const std::string missing = (dir / "none.cif").string();
    SF::Load_File_Lines(missing, image);
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), "The file " + missing + " contains nothing");
    EXPECT_EQ(image.nlines, 0);
    EXPECT_TRUE(image.line.empty());
    // A later good load leaves the flag as it was; only the reset clears it.
    SF::Load_File_Lines(name, image);
    EXPECT_EQ(image.nlines, 3);
    EXPECT_TRUE(SF::Err_StructureFile);
    SF::Clear_StructureFile_Error();
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_EQ(SF::Err_StructureFile_Mess, std::string(150, ' '));
    std::filesystem::remove_all(dir);
}

TEST(CifItems, CellValuesWithUncertaintiesAndDefaults) {
    struct Case {
        std::string value;
        float a, esd;
        bool given;
    };
    // A value that is no number ("?", ".", a typo, two numbers) gives nothing and is kept as
    // written, so that the reader can name it.
    for (const Case& c : {Case{"10.123(5)", 10.123f, 0.005f, true}, Case{"?", 1.0f, 0.0f, false},
                          Case{".", 1.0f, 0.0f, false}, Case{"98.75(12)", 98.75f, 0.12f, true},
                          Case{"14.5a75", 1.0f, 0.0f, false}, Case{"14.575 # b", 14.575f, 0.0f, true},
                          Case{"1.2.3", 1.0f, 0.0f, false}, Case{"5 6", 1.0f, 0.0f, false},
                          Case{"1e1", 10.0f, 0.0f, true}, Case{"+5.5", 5.5f, 0.0f, true}}) {
        SCOPED_TRACE(c.value);
        const auto lines = cif({"data_x", "_cell_angle_beta 90", "_cell_length_a " + c.value});
        std::array<float, 6> cell{}, esd{};
        std::array<bool, 6> given{};
        std::array<std::string, 6> unread;
        int first = 1;
        SF::Scan_Cif_Cell(lines, first, all(lines), cell, &esd, &given, &unread);
        EXPECT_FLOAT_EQ(cell[0], c.a);
        EXPECT_FLOAT_EQ(esd[0], c.esd);
        EXPECT_EQ(given[0], c.given);
        EXPECT_EQ(unread[0], c.given ? "" : c.value);
        EXPECT_EQ(unread[1], "");  // missing, not unread
        EXPECT_FLOAT_EQ(cell[4], 90.0f);
        EXPECT_TRUE(given[4]);
        EXPECT_FALSE(given[1]);
    }
    const auto none = cif({"data_x", "_cell_volume 100"});
    std::array<float, 6> cell{};
    int first = 1;
    SF::Scan_Cif_Cell(none, first, all(none), cell);
    EXPECT_EQ(cell, (std::array<float, 6>{1, 1, 1, 90, 90, 90}));
}

TEST(CifItems, PressureTemperatureWavelengthZ) {
    const auto with = cif({"data_x", "_diffrn_ambient_pressure 101.3(2)", "_diffrn_ambient_temperature 100(2)",
                           "_diffrn_radiation_wavelength 1.541", "_cell_formula_units_Z 4.0"});
    const auto other = cif({"data_x", "_diffrn_ambient_temperature 293", "_diffrn_radiation_wavelength 0.71073(1)",
                            "_cell_formula_units_Z 4"});
    const auto none = cif({"data_x"});
    float p = 0, sp = 0, t = 0, st = 0, w = 0;
    int z = -1, first = 1;
    SF::Scan_Cif_Pressure(with, first = 1, all(with), p, sp);
    EXPECT_NEAR(p, 1.013e-4f, 1e-10f);
    EXPECT_NEAR(sp, 2e-7f, 1e-12f);
    SF::Scan_Cif_Pressure(none, first = 1, 1, p, sp);
    EXPECT_EQ(p, 0.0f);
    EXPECT_FLOAT_EQ(sp, 1e-5f);

    SF::Scan_Cif_Temperature(with, first = 1, all(with), t, st);
    EXPECT_FLOAT_EQ(t, 100.0f);
    EXPECT_FLOAT_EQ(st, 2.0f);
    SF::Scan_Cif_Temperature(other, first = 1, all(other), t, st);
    EXPECT_FLOAT_EQ(t, 293.0f);
    EXPECT_FLOAT_EQ(st, 0.0f);
    SF::Scan_Cif_Temperature(none, first = 1, 1, t, st);
    EXPECT_FLOAT_EQ(t, 298.0f);
    EXPECT_FLOAT_EQ(st, 1.0f);

    SF::Scan_Cif_Wavelength(with, first = 1, all(with), w);
    EXPECT_FLOAT_EQ(w, 1.541f);
    SF::Scan_Cif_Wavelength(other, first = 1, all(other), w);  // not a plain number: the default
    EXPECT_FLOAT_EQ(w, 0.71073f);

    SF::Scan_Cif_Z(with, first = 1, all(with), z);
    EXPECT_EQ(z, 4);
    SF::Scan_Cif_Z(other, first = 1, all(other), z);
    EXPECT_EQ(z, 4);
    SF::Scan_Cif_Z(none, first = 1, 1, z);
    EXPECT_EQ(z, 0);
}

// The group number under its current name or the older one; '?' and no item give 0.
TEST(CifItems, GroupNumberUnderEitherName) {
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"data_x", "_space_group_name_H-M_alt '?'", "_space_group_IT_number                   161"}, 161},
        {{"data_x", "_symmetry_Int_Tables_number 14"}, 14},
        {{"data_x", "_space_group_IT_number '?'"}, 0},
        {{"data_x", "_cell_formula_units_Z 4"}, 0},
    };
    for (const auto& [lines, number] : cases) {
        int n = -1, first = 1;
        SF::Scan_Cif_IT_Number(lines, first, all(lines), n);
        EXPECT_EQ(n, number) << lines.back();
    }
}

// A symbol, title or formula item that is absent gives its default: the line after the caller's
// first line is never taken for its value.
TEST(CifItems, TextItemsTakeTheNextLineOnlyAfterAFoundBlankItem) {
    struct Case {
        std::vector<std::string> lines;
        std::string title, hall;
    };
    const std::vector<Case> cases = {
        {{"data_x", "_publ_section_title 'A title'", "_symmetry_space_group_name_Hall 'P 2yb'"}, "A title", "P 2yb"},
        {{"data_x", "_symmetry_space_group_name_Hall P 2yb"}, "", ""},
        {{"data_x", "_publ_section_title ?", "_symmetry_space_group_name_Hall ?"}, "", ""},
        {{"data_x", "_publ_section_title", ";", "The 2'-deoxy of", ";", "_space_group_name_Hall", "  '-P 2ybc'"},
         "The 2'-deoxy of", "-P 2ybc"},
        {{"data_x", "_publ_section_title", "; ?"}, "", ""},
        // A value past blank lines and comments; a text field whose ";" line carries its first line;
        // a Hall symbol of any length.
        {{"data_x", "_publ_section_title", ";A title opened", "on its line", ";", "_space_group_name_Hall", "",
          "  # the setting", "'-F 4vw 2vw 3 (-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8)'  # cctbx"},
         "A title opened", "-F 4vw 2vw 3 (-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8)"},
        // Text fields: a title on its ";" line after a blank, a Hall symbol as a field; a longer
        // name is not the item.
        {{"data_x", "_publ_section_title_footnote 'no'", "_publ_section_title", ";  Spaced title", ";",
          "_symmetry_space_group_name_Hall_x 'P 1'", "_symmetry_space_group_name_Hall", ";", "-P 2ybc", ";"},
         "Spaced title", "-P 2ybc"},
        // Absent items: line 2 holds a quoted text that must not be taken.
        {{"data_x", "_audit_creation_method 'SHELXL-2018/3'", "loop_"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[1]);
        std::string title = "old", hall = "old", hm = "old";
        int first = 1;
        SF::Scan_Cif_Title(c.lines, first, all(c.lines), title);
        EXPECT_EQ(title, c.title);
        first = 1;
        SF::Scan_Cif_Hall(c.lines, first, all(c.lines), hall);
        EXPECT_EQ(hall, c.hall);
        first = 1;
        bool found = true;
        SF::Scan_Cif_HM_Symbol(c.lines, first, all(c.lines), hm, &found);
        EXPECT_EQ(hm, "");
        EXPECT_FALSE(found);
    }
}

TEST(CifItems, FormulaSpecies) {
    struct Case {
        std::string value;
        std::vector<std::string> species;
        std::vector<float> counts;
    };
    for (const Case& c : {Case{"'C12 H10 N2 O'", {"C", "H", "N", "O"}, {12, 10, 2, 1}},
                          Case{"'Cl2 Na0.5'", {"Cl", "Na"}, {2, 0.5f}}, Case{"'Fe2 O3'", {"Fe", "O"}, {2, 3}},
                          Case{"'Ce'", {"Ce"}, {1}}, Case{"C12 H10", {}, {}}, Case{"?", {}, {}}}) {
        SCOPED_TRACE(c.value);
        const auto lines = cif({"data_x", "_chemical_formula_sum " + c.value});
        std::array<std::string, 15> species;
        std::array<float, 15> counts{};
        int n = -1, first = 1;
        SF::Scan_Cif_Formula(lines, first, all(lines), n, species, counts);
        ASSERT_EQ(n, static_cast<int>(c.species.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(species[static_cast<std::size_t>(i)], c.species[static_cast<std::size_t>(i)]);
            EXPECT_FLOAT_EQ(counts[static_cast<std::size_t>(i)], c.counts[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(CifItems, SymmetryOperatorsAreTheValuesOfTheirColumn) {
    struct Case {
        std::string what;
        std::vector<std::string> lines;
        std::vector<std::string> ops;
    };
    const std::vector<Case> cases = {
        // No blank line after the loop (as in IUCr CIFs): later quoted values are no operators.
        {"old item, loop ends at next item",
         {"loop_", "    _symmetry_equiv_pos_as_xyz", "    'x, y, z'", "    '-x+1/2, -y, z+1/2'", "_cell_length_a 5",
          "_diffrn_radiation_type 'Mo K\\a'", "_diffrn_measurement_device 'fine-focus sealed tube'"},
         {"x, y, z", "-x+1/2, -y, z+1/2"}},
        {"new item with id column, ends at loop_",
         {"loop_", "_space_group_symop_id", "_space_group_symop_operation_xyz", "1 'x,y,z'", "2 '-x,-y,-z'", "loop_",
          "_atom_site_label", "'q r'"},
         {"x,y,z", "-x,-y,-z"}},
        {"ends at data_",
         {"_symmetry_equiv_pos_as_xyz", "'x,y,z'", "DATA_next", "'a b'"}, {"x,y,z"}},
        {"blank line ends, comment skipped", {"_symmetry_equiv_pos_as_xyz 'x,y,z'", "# note", "'-x,y,-z'", "", "'a'"},
         {"x,y,z", "-x,y,-z"}},
        // The spellings of real files: unquoted values (CIF allows a value without blanks
        // so), a leading "+", the translation first, an id column before or after the
        // operators, blank lines and comments inside the loop.
        {"unquoted operators", {"loop_", "_space_group_symop_operation_xyz", "x,y,z", "-x,-y,-z", ""},
         {"x,y,z", "-x,-y,-z"}},
        {"unquoted with id column, leading +",
         {"loop_", "_symmetry_equiv_pos_site_id", "_symmetry_equiv_pos_as_xyz", "1 +x,+y,+z", "2 1/2+z,1/2-x,+y", "",
          "# the centring ones", "3 x+1/2,y+1/2,z", "loop_", "_atom_site_label", "O1"},
         {"+x,+y,+z", "1/2+z,1/2-x,+y", "x+1/2,y+1/2,z"}},
        {"id column after the operators, quoted with blanks",
         {"loop_", "_space_group_symop_operation_xyz", "_space_group_symop_id", "'x, y, z' 1", "\"-x, y+1/2, -z\" 2",
          "_cell_length_a 5"},
         {"x, y, z", "-x, y+1/2, -z"}},
        {"header and values on one line", {"loop_ _symmetry_equiv_pos_as_xyz x,y,z -x,-y,-z"}, {"x,y,z", "-x,-y,-z"}},
        {"item named in a text field and a comment, then the loop",
         {"_publ_section_comment", ";", "the _symmetry_equiv_pos_as_xyz 'a' loop", ";",
          "# _symmetry_equiv_pos_as_xyz 'b'", "loop_", "_symmetry_equiv_pos_as_xyz", "x,y,z"},
         {"x,y,z"}},
        {"no operator item", {"data_x", "'x,y,z'", "'-x,-y,-z'"}, {}},
        {"no value", {"loop_", "_symmetry_equiv_pos_as_xyz", "?", "_cell_length_a 5"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<std::string, 192> ops;
        int n = -1, first = 1;
        SF::Scan_Cif_Symops(c.lines, first, all(c.lines), n, ops);
        ASSERT_EQ(n, static_cast<int>(c.ops.size()));
        for (int i = 0; i < n; ++i) EXPECT_EQ(ops[static_cast<std::size_t>(i)], c.ops[static_cast<std::size_t>(i)]);
    }
    // An operator loop cut inside a row, or an operator that is no operator, gives no operator
    // and says why; without the fault asked for, the readable list is given as it stands.
    const std::vector<std::pair<std::vector<std::string>, std::string>> faults = {
        {{"loop_", "_space_group_symop_id", "_space_group_symop_operation_xyz", "1 x,y,z", "-x,-y,-z", "3 x,-y,z",
          "_cell_length_a 5"},
         "the loop of _space_group_symop_id at line 1 ends 1 value short of its last row of 2"},
        {{"loop_", "_symmetry_equiv_pos_as_xyz", "x,y,z", "1/2+x,1/2+y,1/2+zz"},
         "the operator '1/2+x,1/2+y,1/2+zz' of _symmetry_equiv_pos_as_xyz at line 4 can not be read: its third part "
         "'1/2+zz' is no sum of x, y, z and numbers"},
        {{"loop_", "_symmetry_equiv_pos_as_xyz", "x,y,z", "'x, y'"},
         "the operator 'x, y' of _symmetry_equiv_pos_as_xyz at line 4 can not be read: it has 2 parts, not 3"},
        {{"_symmetry_equiv_pos_as_xyz 'x,y,z'", "'x,1/4,z'"},
         "the operator 'x,1/4,z' of _symmetry_equiv_pos_as_xyz at line 2 can not be read: its rotation has the "
         "determinant 0, not 1 or -1"},
        {{"loop_", "_space_group_symop_operation_xyz", "x,y,z", "x,y-y,z"},
         "the operator 'x,y-y,z' of _space_group_symop_operation_xyz at line 4 can not be read: its second part "
         "'y-y' names y twice"},
    };
    for (const auto& [text, why] : faults) {
        SCOPED_TRACE(why);
        std::array<std::string, 192> ops;
        int n = -1, first = 1;
        std::string fault;
        SF::Scan_Cif_Symops(text, first, all(text), n, ops, &fault);
        EXPECT_EQ(fault, why);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(ops[0], "");
    }
    // The spellings a file may use all read: signs first or not, a translation before its letter,
    // decimal translations, capitals and blanks.
    for (const std::string op : {"x,y,z", "-x+1/2, y, -z", "+X,+Y,+Z", "1/2+z,1/2-x,+y", "x-y,x,z+1/6",
                                 "-x,-y,z+0.5", "y,x,-z+1/4", " -x , -y , -z "}) {
        const std::vector<std::string> text = {"loop_", "_symmetry_equiv_pos_as_xyz", "'" + op + "'"};
        std::array<std::string, 192> ops;
        int n = -1, first = 1;
        std::string fault = "?";
        SF::Scan_Cif_Symops(text, first, all(text), n, ops, &fault);
        EXPECT_EQ(fault, "") << op;
        EXPECT_EQ(n, 1) << op;
    }
    // More operators than the caller holds: the first ones are kept.
    const auto lines = cif({"_symmetry_equiv_pos_as_xyz", "'x,y,z'", "'-x,y,z'", "'x,-y,z'"});
    std::array<std::string, 2> two;
    int n = 0, first = 1;
    SF::Scan_Cif_Symops(lines, first, all(lines), n, two);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(two[1], "-x,y,z");
}

TEST(CifItems, HermannMauguinSuffixes) {
    struct Case {
        std::string value, symbol;
        bool hexagonal = false;  // the symbol named hexagonal axes
    };
    for (const Case& c : {Case{"'R -3 :R'", "R -3:R"}, Case{"'R -3 m :H'", "R -3 m", true}, Case{"'R -3'", "R -3"},
                          Case{"'P n n n :1'", "P n n n:1"}, Case{"'F d -3 m :1'", "F d -3 m:1"},
                          Case{"'F d -3 m :2'", "F d -3 m"}, Case{"'P 21/c'", "P 21/c"}, Case{"'P 1'", "P 1"},
                          Case{"\"P 21 21 21\"", "P 21 21 21"}, Case{"P 21/c", ""}, Case{"?", ""}}) {
        SCOPED_TRACE(c.value);
        const auto lines = cif({"data_x", "_symmetry_space_group_name_H-M " + c.value});
        std::string symbol = "old";
        int first = 1;
        bool hexagonal = !c.hexagonal;
        SF::Scan_Cif_HM_Symbol(lines, first, all(lines), symbol, nullptr, &hexagonal);
        EXPECT_EQ(symbol, c.symbol);
        EXPECT_EQ(hexagonal, c.hexagonal);
    }
    // The old item blank, the new one given; an old item with its value on the next line.
    const auto alt = cif({"_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt 'P 1 21/n 1'"});
    const auto next = cif({"data_x", "_symmetry_space_group_name_H-M", "  'C 1 2/c 1'"});
    std::string symbol;
    bool found = false;
    int first = 1;
    SF::Scan_Cif_HM_Symbol(alt, first, all(alt), symbol, &found);
    EXPECT_EQ(symbol, "P 1 21/n 1");
    EXPECT_TRUE(found);
    first = 1;
    SF::Scan_Cif_HM_Symbol(next, first, all(next), symbol, &found);
    EXPECT_EQ(symbol, "C 1 2/c 1");
    EXPECT_EQ(first, 2);

    // The value whole, with its change of basis, wherever it stands; an item followed by another
    // item has no value, which is not that item's.
    struct Whole {
        std::vector<std::string> lines;
        std::string symbol, value;
    };
    const std::vector<Whole> wholes = {
        {{"_symmetry_space_group_name_H-M 'F d -3 m :2 (-x+y+z,x-y+z,x+y-z)'"}, "F d -3 m", "F d -3 m :2 (-x+y+z,x-y+z,x+y-z)"},
        {{"_space_group_name_H-M_alt", "", "# b/2+c/2", "\"F d -3 m :2 (b/2+c/2,a/2+c/2,a/2+b/2)\" # the 'primitive' cell"},
         "F d -3 m",
         "F d -3 m :2 (b/2+c/2,a/2+c/2,a/2+b/2)"},
        {{"_symmetry_space_group_name_H-M", "'P n m a (c,a,b+1/4)'"}, "P n m a (c,a,b+1/4)", "P n m a (c,a,b+1/4)"},
        {{"_symmetry_space_group_name_H-M", "_symmetry_space_group_name_Hall '-P 2ybc'"}, "", ""},
        {{"_symmetry_space_group_name_H-M", "P21/c"}, "", ""},
    };
    for (const Whole& w : wholes) {
        SCOPED_TRACE(w.lines.back());
        const std::vector<std::string>& lines = w.lines;
        std::string value = "old";
        first = 1;
        SF::Scan_Cif_HM_Symbol(lines, first, all(lines), symbol, &found, nullptr, &value);
        EXPECT_TRUE(found);
        EXPECT_EQ(symbol, w.symbol);
        EXPECT_EQ(value, w.value);
    }
}

TEST(CifAtoms, SiteLoopSymbolsDisplacementAndOccupancies) {
    const auto lines = cif({"data_x",
                            "loop_",
                            "_atom_site_label",
                            "_atom_site_type_symbol",
                            "_atom_site_fract_x",
                            "_atom_site_fract_y",
                            "_atom_site_fract_z",
                            "_atom_site_U_iso_or_equiv",
                            "_atom_site_occupancy",
                            "C1 C 0.1(2) 0.2 0.3 0.025(2) 0.5",
                            "# a comment row",
                            "Fe1 Fe3+ 0.5 0.5 0.5 ? 0.25",
                            "_cell_length_a 5",
                            "N9 N 0 0 0 0.01 1.0"});
    int first = 1, n = 0;
    SF::Clear_StructureFile_Error();
    Atom_Tools::Atom_Set atoms;
    SF::Scan_Cif_Atoms(lines, first, all(lines), n, atoms);
    EXPECT_FALSE(SF::Err_StructureFile);
    ASSERT_EQ(n, 2);  // the next item ends the loop
    ASSERT_EQ(atoms.N_ATOMS, 2);
    // 0.5 and 0.25 become 1.0 and 0.5; the fully occupied atom stays first.
    const auto& c1 = atoms.ATOM[0];
    EXPECT_EQ(c1.LABEL, "C1");
    EXPECT_FLOAT_EQ(c1.OCC, 1.0f);
    EXPECT_FLOAT_EQ(c1.X[0], 0.1f);
    EXPECT_FLOAT_EQ(c1.X_STD[0], 0.2f);
    EXPECT_FLOAT_EQ(c1.UEQ, 0.025f);
    EXPECT_FLOAT_EQ(c1.BISO, 1.9739208f);  // 0.025 x 78.95683
    EXPECT_FLOAT_EQ(c1.BISO_STD, 0.1579137f);
    EXPECT_EQ(c1.U_KIND, "u_ij");
    EXPECT_EQ(c1.ADP_KIND, "isotr");
    const auto& fe = atoms.ATOM[1];
    EXPECT_EQ(fe.CHEM_SYMBOL, "Fe");
    EXPECT_EQ(fe.SCAT_SYMBOL, "Fe3+");
    EXPECT_FLOAT_EQ(fe.OCC, 0.5f);
    EXPECT_EQ(fe.UEQ, 0.0f);  // "?" reads as 0
}

// Without a type column the element is what the leading letters of the label name, one or two
// of them, whatever follows (cctbx reads these labels so too); letters that name none stay.
TEST(CifAtoms, TheElementOfALabelIsTheLettersThatNameOne) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"S(1)", "S"}, {"O(12)", "O"}, {"OW1", "O"}, {"Hg1", "Hg"}, {"HG2", "Hg"}, {"Na", "Na"}, {"C1A", "C"},
        {"D1", "D"}, {"Q1", "Q"}};
    std::vector<std::string> text{"loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y",
                                  "_atom_site_fract_z"};
    for (const auto& c : cases) text.push_back(c.first + " 0.1 0.2 0.3");
    const std::vector<std::string>& lines = text;
    int first = 1, n = 0;
    Atom_Tools::Atom_Set atoms;
    SF::Scan_Cif_Atoms(lines, first, all(lines), n, atoms);
    ASSERT_EQ(n, static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(atoms.ATOM[i].LABEL, cases[i].first);
        EXPECT_EQ(atoms.ATOM[i].CHEM_SYMBOL, cases[i].second) << cases[i].first;
    }
}

TEST(CifAtoms, OrderLabelsWithoutTypeAndMissingCoordinates) {
    // C1 half occupied, O1 and N1 full: O1 comes first, C1 takes its place.
    const auto lines = cif({"loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y",
                            "_atom_site_fract_z", "_atom_site_occupancy", "C1 0 0 0 0.5", "O1 0.1 0 0 1",
                            "CL1 0.2 0 0 1"});
    int first = 1, n = 0;
    Atom_Tools::Atom_Set atoms;
    SF::Scan_Cif_Atoms(lines, first, all(lines), n, atoms);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(atoms.ATOM[0].LABEL, "O1");
    EXPECT_EQ(atoms.ATOM[1].LABEL, "C1");
    EXPECT_EQ(atoms.ATOM[2].LABEL, "CL1");
    EXPECT_EQ(atoms.ATOM[2].CHEM_SYMBOL, "Cl");
    EXPECT_EQ(atoms.ATOM[2].SCAT_SYMBOL, "Cl");

    const auto no_z = cif({"loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "C1 0 0"});
    SF::Clear_StructureFile_Error();
    SF::Scan_Cif_Atoms(no_z, first = 1, all(no_z), n, atoms);
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " Error reading atoms");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(atoms.N_ATOMS, 0);
    EXPECT_TRUE(atoms.ATOM.empty());
    SF::Clear_StructureFile_Error();
}

// A loop is read by its values: a row may run over two lines, blank lines and comments
// inside the loop count for nothing, and a loop whose values stop inside a row gives no atom
// at all (no row takes a value of the next), the error state naming the loop.
TEST(CifAtoms, ALoopIsReadByItsValuesWhateverTheLineEnds) {
    const std::vector<std::string> head = {"data_x", "loop_", "_atom_site_type_symbol", "_atom_site_label",
                                           "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
                                           "_atom_site_U_iso_or_equiv", "_atom_site_occupancy"};
    struct Case {
        std::string what;
        std::vector<std::string> rows;
        std::vector<std::string> labels;  // kept, in order
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a row over two lines", {"C C1 0.1 0.2", "  0.3 0.01 1", "C C2 0.1 0.2 0.3 0.01 1"}, {"C1", "C2"}, ""},
        {"two rows on a line, a blank line and a comment between rows",
         {"C C1 0.1 0.2 0.3 0.01 1 C C2 0.1 0.2 0.3 0.01 1", "", "# more", "C C3 0.1 0.2 0.3 0.01 1"},
         {"C1", "C2", "C3"}, ""},
        {"a value short",
         {"C C1 0.1 0.2 0.3 0.01 1", "C C2 0.1 0.2 0.3 0.01", "C C3 0.1 0.2 0.3 0.01 1"}, {},
         "the loop of _atom_site_type_symbol at line 2 ends 1 value short of its last row of 7"},
        {"a quote never closed", {"C C1 0.1 0.2 0.3 0.01 1", "C 'C2 0.1 0.2 0.3 0.01 1"}, {},
         "the loop of _atom_site_type_symbol at line 2 holds a quoted value that is never closed (line 11)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), c.rows.begin(), c.rows.end());
        lines.push_back("_cell_length_a 5");
        int first = 1, n = -1;
        Atom_Tools::Atom_Set atoms;
        std::vector<std::string> unread;
        SF::Clear_StructureFile_Error();
        SF::Scan_Cif_Atoms(lines, first, all(lines), n, atoms, &unread);
        EXPECT_EQ(SF::Err_StructureFile, !c.error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(base::strip(SF::Err_StructureFile_Mess), c.error);
        }
        SF::Clear_StructureFile_Error();
        ASSERT_EQ(n, static_cast<int>(c.labels.size()));
        for (std::size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(atoms.ATOM[i].LABEL, c.labels[i]);
        EXPECT_TRUE(unread.empty());
    }
}

// What a row gives that is no number is named, one line an atom: an atom without its position
// or its label is left out, a coordinate "." (does not apply) reads as 0, an unknown or
// mistyped occupancy reads as 1, an unknown, inapplicable or mistyped U_iso as 0 (said for an
// atom that stays isotropic), a U_ij "." as the tensor's 0, an aniso row without its six U
// values ("?" or a typo) leaves its atom isotropic, and one whose label names no atom is skipped.
TEST(CifAtoms, ValuesThatAreNoNumbersAreNamed) {
    const auto lines = cif({"loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y",
                            "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "_atom_site_occupancy",
                            "C1 ? 0.2 0.3 0.01 1", "F1 0.1 0.42a069 . 0.01 1", "? 0.1 0.2 0.3 0.01 1",
                            "N1 0.1 0.2 0.3 0.01 ?", "N2 0.1 0.2 0.3 0.0x1 1.0o", "N3 0.1 0.2 0.3 ? 1", "O1 0.1 0.2 0.3 0.02 1",
                            "Z1 . .5 . 0.01 1", "S1 0.1 0.2 0.3 . 1", "S2 0.1 0.2 0.3 0.01 1", "S3 0.1 0.2 0.3 . 1",
                            "loop_", "_atom_site_aniso_label", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
                            "_atom_site_aniso_U_33", "_atom_site_aniso_U_12", "_atom_site_aniso_U_13",
                            "_atom_site_aniso_U_23", "O1 0.01 0.02 0.0b3 0 0 0", "N1 0.01 0.02 0.03 0 0 ?",
                            "N3 0.01 0.02 0.03 0 0 0", "C1 0.01 0.02 0.03 0 0 0", "X9 0.01 0.02 0.03 0 0 0",
                            "S2 0.01 0.02 0.03 . . .", "S3 0.01 0.02 0.03 . ? 0"});
    int first = 1, n = 0;
    Atom_Tools::Atom_Set atoms;
    std::vector<std::string> unread;
    SF::Clear_StructureFile_Error();
    SF::Scan_Cif_Atoms(lines, first, all(lines), n, atoms, &unread);
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_EQ(unread, (std::vector<std::string>{
                          "atom C1: _atom_site_fract_x '?' is no number; the atom is left out",
                          "atom F1: _atom_site_fract_y '0.42a069', _atom_site_fract_z '.' are no numbers; the atom is left out",
                          "atom row 3: _atom_site_label '?' is no label; the atom is left out",
                          "atom N1: _atom_site_occupancy '?' is no number; read as 1",
                          "atom N2: _atom_site_occupancy '1.0o' is no number; read as 1",
                          "atom N2: _atom_site_U_iso_or_equiv '0.0x1' is no number; read as 0",
                          "atom Z1: _atom_site_fract_x '.', _atom_site_fract_z '.' are no numbers; read as 0",
                          "atom S1: _atom_site_U_iso_or_equiv '.' is no number; read as 0",
                          "atom S3: _atom_site_U_iso_or_equiv '.' is no number; read as 0",
                          "aniso O1: _atom_site_aniso_U_33 '0.0b3' is no number; the atom stays isotropic",
                          "aniso N1: _atom_site_aniso_U_23 '?' is no number; the atom stays isotropic",
                          "aniso X9: no atom of that label; skipped",
                          "aniso S2: _atom_site_aniso_U_12 '.', _atom_site_aniso_U_13 '.', _atom_site_aniso_U_23 '.' are no "
                          "numbers; read as 0",
                          "aniso S3: _atom_site_aniso_U_13 '?', _atom_site_aniso_U_12 '.' are no numbers; the atom stays "
                          "isotropic"}));
    ASSERT_EQ(n, 8);
    std::vector<std::string> labels;
    for (const auto& a : atoms.ATOM) labels.push_back(a.LABEL);
    EXPECT_EQ(labels, (std::vector<std::string>{"N1", "N2", "N3", "O1", "Z1", "S1", "S2", "S3"}));
    // S1's U_iso "." is said: the atom stays isotropic with U 0. N3's "?" is not: its tensor is whole.
    EXPECT_EQ(atoms.ATOM[5].ADP_KIND, "isotr");
    EXPECT_EQ(atoms.ATOM[5].UEQ, 0.0f);
    EXPECT_EQ(atoms.ATOM[6].ADP_KIND, "aniso");
    EXPECT_EQ(atoms.ATOM[6].U, (std::array<float, 6>{0.01f, 0.02f, 0.03f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(atoms.ATOM[7].ADP_KIND, "isotr");
    EXPECT_EQ(atoms.ATOM[7].UEQ, 0.0f);
    EXPECT_EQ(atoms.ATOM[4].X, (std::array<float, 3>{0.0f, 0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(atoms.ATOM[0].OCC, 1.0f);
    EXPECT_EQ(atoms.ATOM[0].ADP_KIND, "isotr");  // U_23 unknown
    EXPECT_EQ(atoms.ATOM[1].UEQ, 0.0f);
    EXPECT_EQ(atoms.ATOM[2].ADP_KIND, "aniso");
    EXPECT_EQ(atoms.ATOM[3].ADP_KIND, "isotr");
    EXPECT_FLOAT_EQ(atoms.ATOM[3].UEQ, 0.02f);
}

TEST(CifAtoms, AnisoRowsMatchLabelsInReadingOrder) {
    const auto lines = cif({"loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y",
                            "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "A 0 0 0 0.02", "B 0.5 0 0 0.03",
                            "A 0 0.5 0 0.04", "", "loop_", "_atom_site_aniso_label", "_atom_site_aniso_U_11",
                            "_atom_site_aniso_U_22", "_atom_site_aniso_U_33", "_atom_site_aniso_U_12",
                            "_atom_site_aniso_U_13", "_atom_site_aniso_U_23", "A 0.01(1) 0.02 0.03 0.001 0.002 0.003",
                            "A 0.05 0.06 0.07 0 0 0", "X 1 1 1 1 1 1"});
    int first = 1, n = 0;
    Atom_Tools::Atom_Set atoms;
    SF::Scan_Cif_Atoms(lines, first, all(lines), n, atoms);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(atoms.ATOM[0].ADP_KIND, "aniso");
    EXPECT_FLOAT_EQ(atoms.ATOM[0].U[0], 0.01f);
    EXPECT_FLOAT_EQ(atoms.ATOM[0].U_STD[0], 0.01f);
    EXPECT_FLOAT_EQ(atoms.ATOM[0].U[5], 0.003f);
    EXPECT_FLOAT_EQ(atoms.ATOM[0].UEQ, 0.02f);  // kept
    EXPECT_EQ(atoms.ATOM[0].BISO, 0.0f);
    EXPECT_EQ(atoms.ATOM[1].ADP_KIND, "isotr");
    EXPECT_EQ(atoms.ATOM[2].ADP_KIND, "aniso");
    EXPECT_FLOAT_EQ(atoms.ATOM[2].U[0], 0.05f);

    // Without U_23 every atom stays isotropic; a lower-case u_23 is U_23 (names have no case).
    auto partial = lines;
    partial[17] = "_atom_site_aniso_B_23";
    SF::Scan_Cif_Atoms(partial, first = 1, all(partial), n, atoms);
    ASSERT_EQ(n, 3);
    for (const auto& a : atoms.ATOM) EXPECT_EQ(a.ADP_KIND, "isotr");
    partial[17] = "_atom_site_aniso_u_23";
    SF::Scan_Cif_Atoms(partial, first = 1, all(partial), n, atoms);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(atoms.ATOM[0].ADP_KIND, "aniso");
    EXPECT_FLOAT_EQ(atoms.ATOM[0].U[5], 0.003f);
}
