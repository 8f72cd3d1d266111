// The magnetic CIF writer and the CIF site-symmetry code, as an outside caller uses them: a
// unit opened on a file in a scratch folder, the writer, the unit closed, the file read back
// line by line, by the library's own magnetic CIF reader and by the independent CIF readers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Text.h"
#include "base/Units.h"
#include "tests/support/cif_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"
#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Writers.h"
#include "zanf/Text_Tools.h"

namespace fs = std::filesystem;
namespace SF = StructureFile_Tools;
using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;
using CellMetrics_Tools::Cell_Type;
using SpaceGroup_Tools::Mag_Group_Record;
using Lines = std::vector<std::string>;

namespace {

// The tests share one unit number, so a test has to be finished with it before it can be opened
// again; TearDown sees to that even after a failed assertion.
constexpr int Unit = 42;

// Each test works in its own folder, with a fixed clock and a cleared text error. These are
// process-wide states in the library, so SetUp and TearDown have to put them in order around each
// test.
class McifWriter : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("mirvante_mcif_writer_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted run with the same process number may have left. The process
        // number in the name also keeps test programs that run side by side apart.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The header of the file carries date and time. With the clock fixed here the line is
        // known: "Date: 03/06/2026  Time: 14:05:09.007".
        base::set_clock_override(base::DateTime{2026, 6, 3, 14, 5, 9, 7});
        Text_Tools::Clear_Text_Error();
    }
    // Units are closed before their folder is deleted, and the clock is released so that later
    // tests see the real time.
    void TearDown() override {
        base::close_all_units();
        base::set_clock_override(std::nullopt);
        fs::remove_all(dir_);
    }
    // Built from name_ at each call, so a test that changes name_ changes both the file written
    // and the file read back.
    std::string file() const { return (dir_ / name_).string(); }
    // Runs the writer on a freshly opened unit and returns the file's lines. Opening with Replace
    // lets a test call it repeatedly without keeping earlier text. The file stays in the folder,
    // so the readers can be run on it afterwards.
    Lines written(const std::function<void(int)>& write) {
        // EXPECT is needed here because the fatal ASSERT macros can only be used in functions that
        // return void.
        EXPECT_EQ(base::open_unit(Unit, file(), base::OpenMode::Replace), 0);
        write(Unit);
        // The result of the flush is checked because close_unit is called without one; the file
        // must also be closed before it is opened for reading.
        EXPECT_EQ(base::flush_unit(Unit), 0);
        base::close_unit(Unit);
        std::ifstream in(file());
        Lines lines;
        // getline drops the newline, so a file whose text ends with an empty line gives "" as its
        // last entry.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path dir_;
    std::string name_ = "out.mcif";
};

Cell_Type make_cell(CellMetrics_Tools::Vec3 l, CellMetrics_Tools::Vec3 a, CellMetrics_Tools::Vec3 ls,
                    CellMetrics_Tools::Vec3 as) {
    // The uncertainties are passed as addresses of the parameters, which live until the call
    // returns.
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL(l, a, cell, std::nullopt, &ls, &as);
    return cell;
}

const Cell_Type& fixture_cell() {
    // Monoclinic, with uncertainties on the lengths and on beta only. This gives both number forms
    // in the written cell, 95.50(10) and 90.0000.
    static const Cell_Type c = make_cell({5.0f, 6.0f, 7.0f}, {90.0f, 95.5f, 90.0f}, {0.1f, 0.1f, 0.1f}, {0.0f, 0.1f, 0.0f});
    return c;
}
// Its lengths differ from those of fixture_cell and it has no uncertainties, so the text of
// _cell_length_a shows which of the two cells was written.
const Cell_Type& other_cell() {
    static const Cell_Type c = make_cell({10.0f, 12.0f, 14.0f}, {90.0f, 90.0f, 90.0f}, {}, {});
    return c;
}

// Fills only what the writer prints. The SYMOP matrices and the rotations in Moment_Ops are left
// at their defaults, so the operator rows have to come from the texts and the time signs.
Mag_Group_Record p21m() {
    Mag_Group_Record g;
    g.Is_Standard = false;
    g.Parent_Symbol = "P 21/m";
    g.Parent_Number = 11;
    g.From_Parent_Text = "a,b,c;0,0,0";
    g.To_Standard_Text = "a,b,c;0,0,0";
    g.BNS_Label = "11.54";
    g.BNS_Text = "P2_1'/m'";
    g.Irrep_Count = 0;
    g.Cell_Given = false;
    g.K_Count = 1;
    g.K_Labels = {"k1"};
    g.K_Vectors = {{0.0f, 0.0f, 0.0f}};
    g.Moment_Constraints = false;
    g.Multiplicity = 4;
    g.SYMOPSYMB = {"x,y,z", "-x,y+1/2,-z", "-x,-y,-z", "x,-y+1/2,z"};
    g.Moment_Op_Texts = {"mx,my,mz", "mx,-my,mz", "mx,my,mz", "mx,-my,mz"};
    g.Moment_Ops.resize(4);
    // The second and fourth operators, the screw axis and the glide-free mirror's partner in the
    // list, carry the time inversion; the identity and the inversion do not. The moment texts
    // above follow the same signs.
    for (std::size_t m = 0; m < 4; ++m) g.Moment_Ops[m].Time_Sign = m % 2 == 0 ? 1.0f : -1.0f;
    return g;
}

Atom_Record site(const std::string& label, const std::string& symbol, const std::string& wyckoff, int mult,
                 Atom_Tools::Vec3 x, Atom_Tools::Vec3 x_std, float b, float b_std, float occ, float occ_std) {
    Atom_Record a;
    a.LABEL = label;
    a.CHEM_SYMBOL = symbol;
    a.SCAT_SYMBOL = symbol;
    a.WYCKOFF = wyckoff;
    a.MULT = mult;
    a.X = x;
    a.X_STD = x_std;
    a.BISO = b;
    a.BISO_STD = b_std;
    a.OCC = occ;
    a.OCC_STD = occ_std;
    return a;
}

Atom_Set set_of(std::vector<Atom_Record> atoms) {
    Atom_Set s;
    // Has to come before the next line: the move leaves the parameter without its elements.
    s.N_ATOMS = static_cast<int>(atoms.size());
    s.ATOM = std::move(atoms);
    return s;
}

Atom_Record mn1() {
    // Multiplicity 2 in a group of 4 with the stored share 0.5 is a full site, written as 0.5 * 4
    // / 2 = 1.00000. B 0.5 with uncertainty 0.1 becomes U 0.0063(13) on division by 8 pi^2.
    Atom_Record a = site("Mn1", "Mn", "e", 2, {0.1234f, 0.25f, 0.5678f}, {0.0002f, 0.0f, 0.0003f}, 0.5f, 0.1f, 0.5f, 0.0f);
    a.MOMENT = 3.38f;
    a.MOM_XYZ = {3.2f, 0.0f, 1.1f};
    a.MOM_XYZ_STD = {0.05f, 0.0f, 0.04f};
    return a;
}

Atom_Record o1() {
    // Has no moment, so it must be missing from the moment loop. It is the anisotropic atom of the
    // set, so the aniso loop has exactly its row.
    Atom_Record a = site("O1", "O", "f", 4, {0.3f, 0.1f, 0.2f}, {0.001f, 0.001f, 0.001f}, 0.8f, 0.05f, 1.0f, 0.02f);
    a.ADP_KIND = "aniso";
    a.U_KIND = "u_ij";
    // The order is 11, 22, 33, 12, 13, 23, the same as the column names of the aniso loop.
    a.U = {0.012f, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f};
    a.U_STD = {0.001f, 0.001f, 0.002f, 0.0005f, 0.0005f, 0.0006f};
    return a;
}

// Gives at most count lines, beginning with the first one equal to the given text, and fewer when
// the file ends before that. When the line is missing the test is marked as failed and an empty
// list is returned, because the end iterator must not be read.
Lines slice(const Lines& l, const std::string& first, std::size_t count) {
    const auto at = std::find(l.begin(), l.end(), first);
    EXPECT_NE(at, l.end()) << first;
    if (at == l.end()) return {};
    return Lines(at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, static_cast<std::size_t>(l.end() - at))));
}

bool has(const Lines& l, const std::string& text) { return std::find(l.begin(), l.end(), text) != l.end(); }

TEST_F(McifWriter, FixtureBlockLineByLine) {
    // Both cells are passed. The group says Cell_Given is false, so the second one must be
    // written; ItemRules covers the other combinations.
    const Lines l = written([](int u) { SF::Write_MCIF_Structure(u, other_cell(), p21m(), set_of({mn1(), o1()}), &fixture_cell()); });
    const Lines expected = {
        "#  --------------------------------------",
        "#  Magnetic CIF file generated by ZANFLIB",
        "#  --------------------------------------",
        "# " + std::string(SF::ZANF_Repository_Address),
        "#   Date: 03/06/2026  Time: 14:05:09.007",
        " ",
        "data_out",
        "_citation_journal_abbrev ?",
        "_citation_journal_volume ?",
        "_citation_page_first     ?",
        "_citation_page_last      ?",
        "_citation_article_id     ?",
        "_citation_year           ?",
        "loop_",
        "_citation_author_name",
        "?",
        "",
        "_atomic_positions_source_database_code_ICSD  ?",
        "_atomic_positions_source_other    .  ",
        "",
        "_Neel_temperature  ?",
        "_magn_diffrn_temperature  ?",
        "_exptl_crystal_magnetic_properties_details",
        ";",
        ";",
        "_active_magnetic_irreps_details",
        ";",
        ";",
        " ",
        "_magnetic_space_group_standard_setting  'no'",
        "_parent_space_group.name_H-M  \"P 21/m\"",
        "_parent_space_group.IT_number   11",
        "_magnetic_space_group.transform_from_parent_Pp_abc  'a,b,c;0,0,0'",
        "_magnetic_space_group.transform_to_standard_Pp_abc  'a,b,c;0,0,0'",
        "",
        "_space_group.magn_number_BNS  11.54",
        "_space_group.magn_name_BNS  \"P2_1'/m'\"",
        "",
        "",
        "loop_",
        "_irrep_id",
        "_irrep_dimension",
        "_small_irrep_dimension",
        "_irrep_direction_type",
        "_irrep_action",
        "_irrep_modes_number",
        " ?  ?  ?  ?  ?  ?",
        "",
        "_cell_length_a     5.00(10)",
        "_cell_length_b     6.00(10)",
        "_cell_length_c     7.00(10)",
        "_cell_angle_alpha  90.0000",
        "_cell_angle_beta   95.50(10)",
        "_cell_angle_gamma  90.0000",
        "",
        "loop_",
        "_magnetic_propagation_vector_seq_id",
        "_magnetic_propagation_vector_kxkykz",
        "k1  '0,0,0'",
        "",
        "loop_",
        "_space_group_symop_magn_operation.id",
        "_space_group_symop_magn_operation.xyz",
        "_space_group_symop_magn_operation.mxmymz",
        "  1 x,y,z,+1 mx,my,mz",
        "  2 -x,y+1/2,-z,-1 mx,-my,mz",
        "  3 -x,-y,-z,+1 mx,my,mz",
        "  4 x,-y+1/2,z,-1 mx,-my,mz",
        "",
        "loop_",
        "_atom_site_label",
        "_atom_site_type_symbol",
        "_atom_site_fract_x",
        "_atom_site_fract_y",
        "_atom_site_fract_z",
        "_atom_site_U_iso_or_equiv",
        "_atom_site_occupancy",
        "_atom_site_symmetry_multiplicity",
        "_atom_site_Wyckoff_label",
        "Mn1     Mn   0.1234(2)    0.25000      0.5678(3)    0.0063(13) 1.00000      2 e",
        "O1      O    0.3000(10)   0.1000(10)   0.2000(10)   0.0101(6)  1.00(2)      4 f",
        " ",
        "loop_",
        "    _atom_site_aniso_label ",
        "    _atom_site_aniso_U_11  ",
        "    _atom_site_aniso_U_22  ",
        "    _atom_site_aniso_U_33  ",
        "    _atom_site_aniso_U_12  ",
        "    _atom_site_aniso_U_13  ",
        "    _atom_site_aniso_U_23  ",
        "    _atom_site_aniso_type_symbol",
        " O1 0.0120(10) 0.0150(10) 0.018(2) 0.0010(5) -0.0020(5) 0.0030(6)  O   ",
        " ",
        "loop_",
        "_atom_site_moment_label",
        "_atom_site_moment_crystalaxis_x",
        "_atom_site_moment_crystalaxis_y",
        "_atom_site_moment_crystalaxis_z",
        "Mn1      3.20(5)     0.00000     1.10(4)    ",
        "",
    };
    // The comparison is exact, trailing blanks included: a line with one blank and an empty line
    // are different here. The reader depends on empty lines as the ends of loops.
    EXPECT_EQ(l, expected);
    EXPECT_FALSE(Text_Tools::Err_Text);
}

// The block is named after the file: its name without folder and extension, in CIF name
// characters, within 75 characters in all; "mcif" when nothing is left.
TEST_F(McifWriter, BlockNamedAfterItsFile) {
    struct Case {
        std::string file, line;
    };
    // Only the last extension is removed, so .v2 stays, and blanks become underscores. Of the 90
    // letters 70 remain, since "data_" takes 5 of the 75 characters.
    for (const Case& c : {Case{"out.mcif", "data_out"}, Case{"Mn O (300 K).v2.mcif", "data_Mn_O_(300_K).v2"},
                          Case{".mcif", "data_mcif"}, Case{std::string(90, 'x') + ".mcif", "data_" + std::string(70, 'x')}}) {
        SCOPED_TRACE(c.file);
        name_ = c.file;
        const Lines l = written([](int u) { SF::Write_MCIF_Structure(u, other_cell(), p21m(), set_of({mn1()}), &fixture_cell()); });
        // Guards the index below, which takes the seventh line: five comment lines and one line
        // with a blank come before the block name.
        ASSERT_GT(l.size(), 6u);
        EXPECT_EQ(l[6], c.line);
        READ_WITH_INDEPENDENT_READER(r, file());
        // The reader reports the name without "data_", which is what cutting five characters
        // leaves.
        EXPECT_NE(r.out.find("{\"block\": \"" + c.line.substr(5) + "\""), std::string::npos) << r.out;
    }
    // A unit without a file.
    ASSERT_EQ(base::open_memory_unit(Unit), 0);
    SF::Write_MCIF_Structure(Unit, other_cell(), p21m(), set_of({mn1()}), &fixture_cell());
    std::string content;
    ASSERT_EQ(base::read_unit_content(Unit, content), 0);
    // The line with a single blank in front shows that the name is written at the same place as in
    // a file.
    EXPECT_NE(content.find("\n \ndata_mcif\n"), std::string::npos);
}

TEST_F(McifWriter, LibraryReaderReadsTheBlockBack) {
    written([](int u) { SF::Write_MCIF_Structure(u, other_cell(), p21m(), set_of({mn1(), o1()}), &fixture_cell()); });
    Cell_Type cell;
    Mag_Group_Record g;
    Atom_Set atoms;
    SF::Clear_StructureFile_Error();
    SF::Read_MCIF_Structure(file(), cell, g, atoms);
    ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
    ASSERT_EQ(g.Multiplicity, 4);
    // Completion may put the operators in another order than the file, so the texts are compared
    // sorted.
    Lines texts(g.SYMOPSYMB.begin(), g.SYMOPSYMB.begin() + 4);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (Lines{"-x,-y,-z", "-x,y+1/2,-z", "x,-y+1/2,z", "x,y,z"}));
    for (std::size_t m = 0; m < 4; ++m) {
        // For the same reason the time sign is looked up by the operator's text and not by its
        // position: identity and inversion are unprimed, the other two primed.
        const float expected = g.SYMOPSYMB[m] == "x,y,z" || g.SYMOPSYMB[m] == "-x,-y,-z" ? 1.0f : -1.0f;
        EXPECT_EQ(g.Moment_Ops[m].Time_Sign, expected) << g.SYMOPSYMB[m];
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // Equal to float precision, because the values of this cell have so few digits that the
        // written text loses none of them.
        EXPECT_FLOAT_EQ(cell.cell[i], fixture_cell().cell[i]);
        EXPECT_FLOAT_EQ(cell.ang[i], fixture_cell().ang[i]);
    }
    ASSERT_EQ(atoms.N_ATOMS, 2);
    EXPECT_EQ(atoms.ATOM[0].LABEL, "Mn1");
    EXPECT_EQ(atoms.ATOM[1].LABEL, "O1");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(atoms.ATOM[0].X[i], mn1().X[i]);
        EXPECT_FLOAT_EQ(atoms.ATOM[1].X[i], o1().X[i]);
        EXPECT_FLOAT_EQ(atoms.ATOM[0].MOM_XYZ[i], mn1().MOM_XYZ[i]);
    }
}

TEST_F(McifWriter, IndependentReadersReadTheBlock) {
    written([](int u) { SF::Write_MCIF_Structure(u, other_cell(), p21m(), set_of({mn1(), o1()}), &fixture_cell()); });
    READ_WITH_INDEPENDENT_READER(r, file());
    // The values come as JSON text, one array per item, under names in lower case, and numbers
    // keep their uncertainty in brackets.
    EXPECT_EQ(r.values.at("_space_group_symop_magn_operation.xyz"),
              R"j(["x,y,z,+1", "-x,y+1/2,-z,-1", "-x,-y,-z,+1", "x,-y+1/2,z,-1"])j");
    EXPECT_EQ(r.values.at("_atom_site_label"), R"j(["Mn1", "O1"])j");
    // The delimiter j in the raw string is needed: the text contains )" after an uncertainty,
    // which would end a raw string without one.
    EXPECT_EQ(r.values.at("_atom_site_fract_y"), R"j(["0.25000", "0.1000(10)"])j");
    EXPECT_EQ(r.values.at("_atom_site_moment_label"), R"j(["Mn1"])j");
    EXPECT_EQ(r.values.at("_atom_site_aniso_type_symbol"), R"j(["O"])j");
    EXPECT_EQ(r.values.at("_space_group.magn_name_bns"), R"j(["P2_1'/m'"])j");
}

// A site of a magnetic CIF as pymatgen reads it: species, position and Cartesian moment.
struct Pymatgen_Site {
    std::string species;
    // Three numbers for the position, then three for the moment.
    std::array<double, 6> values{};
};
// Takes the lines that begin with "cell" or "site" and passes over the others. The cell goes to
// the second argument, the sites keep the order in which pymatgen lists them.
std::vector<Pymatgen_Site> pymatgen_sites(const structure_reader::Reading& r, std::array<double, 6>& cell) {
    std::vector<Pymatgen_Site> sites;
    for (const std::string& line : r.lines) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "cell") {
            for (double& v : cell) in >> v;
        } else if (word == "site") {
            Pymatgen_Site s;
            in >> s.species;
            for (double& v : s.values) in >> v;
            sites.push_back(s);
        }
    }
    return sites;
}

// A magnetic CIF in the form of the magnetic structure database's files, its propagation vector
// bare as CIF allows, quoted, or quoted with blanks: the same vector. The file written of what
// was read is read back, by the library and by pymatgen, as the structure it came from: cell,
// group, species (the element, with the charge the file gave, and not the form-factor label the
// scattering symbol holds), k and moments.
TEST_F(McifWriter, AMagneticFileReadWrittenAndReadBackIsTheStructureItCameFrom) {
    std::ifstream in(MIRVANTE_TEST_DATA "/mcif/NiO_bare_k.mcif");
    // The additional brackets around the first iterator keep the compiler from taking this line
    // for the declaration of a function.
    const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string bare = "k1 1/2,1/2,1/2\n";
    // Fatal, because the replacement below needs the row: with npos as its position, replace would
    // throw.
    ASSERT_NE(fixture.find(bare), std::string::npos);
    struct Case {
        // The row put in place of the fixture's own, the vector it must be read as, and the row
        // the writer must give. The writer quotes the vector in one form, whatever form it was
        // read from.
        std::string what, row;
        Atom_Tools::Vec3 k;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"bare", bare, {0.5f, 0.5f, 0.5f}, "k1  '1/2,1/2,1/2'"},
        {"quoted", "k1 '1/2,1/2,1/2'\n", {0.5f, 0.5f, 0.5f}, "k1  '1/2,1/2,1/2'"},
        {"quoted with blanks", "k1 \"1/2, 1/2, 1/2\"\n", {0.5f, 0.5f, 0.5f}, "k1  '1/2,1/2,1/2'"},
        {"a bare zero vector", "k1 0,0,0\n", {0.0f, 0.0f, 0.0f}, "k1  '0,0,0'"},
        {"a bare vector of one component", "k1 0,0,1/2\n", {0.0f, 0.0f, 0.5f}, "k1  '0,0,1/2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = fixture;
        text.replace(text.find(bare), bare.size(), c.row);
        const std::string source = (dir_ / "in.mcif").string();
        std::ofstream(source) << text;

        Cell_Type cell;
        Mag_Group_Record g;
        Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_MCIF_Structure(source, cell, g, atoms);
        ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
        ASSERT_EQ(g.K_Count, 1);
        EXPECT_EQ(g.K_Labels[0], "k1");
        // Exact comparison is possible because 0 and 1/2 have no rounding error in binary.
        EXPECT_EQ(g.K_Vectors[0], c.k);
        EXPECT_EQ(g.Parent_Symbol, "F m -3 m");
        EXPECT_EQ(g.BNS_Text, "P_S-1");
        EXPECT_EQ(g.Multiplicity, 4);
        ASSERT_EQ(atoms.N_ATOMS, 2);
        EXPECT_EQ(atoms.ATOM[0].CHEM_SYMBOL, "Ni");
        EXPECT_EQ(atoms.ATOM[0].CHARGE, 2.0f);
        EXPECT_GT(atoms.ATOM[0].INDICES[1], 0);  // its magnetic form factor
        EXPECT_EQ(atoms.ATOM[0].MOM_XYZ, (Atom_Tools::Vec3{1.1f, 0.55f, 0.0f}));
        EXPECT_EQ(atoms.ATOM[1].CHEM_SYMBOL, "O");
        EXPECT_EQ(atoms.ATOM[1].CHARGE, 0.0f);

        // No second cell is passed, so the cell can only be written because the read marked it as
        // given in the group.
        const Lines l = written([&](int u) { SF::Write_MCIF_Structure(u, cell, g, atoms); });
        EXPECT_TRUE(has(l, c.written));
        // The type symbol is put together from the element and the charge, Ni and 2, and not taken
        // from the scattering symbol. The stored share is turned back into a full occupancy of
        // 1.00000.
        EXPECT_TRUE(has(l, "Ni      Ni2+ 0.00000      0.00000      0.00000      0.00000    1.00000      2 a")) << file();
        EXPECT_TRUE(has(l, "O       O    0.50000      0.00000      0.25000      0.00000    1.00000      2 e")) << file();

        Cell_Type back_cell;
        Mag_Group_Record back;
        Atom_Set back_atoms;
        SF::Read_MCIF_Structure(file(), back_cell, back, back_atoms);
        ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(back_cell.cell[i], cell.cell[i]);
            EXPECT_FLOAT_EQ(back_cell.ang[i], cell.ang[i]);
        }
        ASSERT_EQ(back.Multiplicity, g.Multiplicity);
        // Joins each operator with its time sign and sorts the result, so that two groups can be
        // compared even if completion ordered them differently.
        const auto operators = [](const Mag_Group_Record& m) {
            Lines ops;
            for (int i = 0; i < m.Multiplicity; ++i)
                ops.push_back(m.SYMOPSYMB[static_cast<std::size_t>(i)] +
                              (m.Moment_Ops[static_cast<std::size_t>(i)].Time_Sign > 0 ? ",+1" : ",-1"));
            std::sort(ops.begin(), ops.end());
            return ops;
        };
        EXPECT_EQ(operators(back), operators(g));
        EXPECT_EQ(back.BNS_Text, g.BNS_Text);
        EXPECT_EQ(back.Parent_Symbol, g.Parent_Symbol);
        ASSERT_EQ(back.K_Count, 1);
        EXPECT_EQ(back.K_Vectors[0], c.k);
        ASSERT_EQ(back_atoms.N_ATOMS, 2);
        for (std::size_t i = 0; i < 2; ++i) {
            const Atom_Record &a = atoms.ATOM[i], &b = back_atoms.ATOM[i];
            EXPECT_EQ(b.LABEL, a.LABEL);
            EXPECT_EQ(b.CHEM_SYMBOL, a.CHEM_SYMBOL);
            EXPECT_EQ(b.CHARGE, a.CHARGE);
            // Neither symbol is written as such. That they agree shows that the element and charge
            // in the file are enough for the reader to find the same form factor again.
            EXPECT_EQ(b.SCAT_SYMBOL, a.SCAT_SYMBOL);
            EXPECT_EQ(b.INDICES[1], a.INDICES[1]);
            EXPECT_EQ(b.X, a.X);
            EXPECT_FLOAT_EQ(b.OCC, a.OCC);
            EXPECT_EQ(b.MOM_XYZ, a.MOM_XYZ);
        }

        // pymatgen reads the same crystal from both files: cell, species, positions, moments.
        const structure_reader::Reading from_source = structure_reader::read("mcif", source);
        // Status 77 means that the reader could not run for want of pymatgen, and the macro deals
        // with that case. Other non-zero results fail the assertions below.
        if (from_source.status == 77) MIRVANTE_READER_MISSING("python3-pymatgen") << "pymatgen is not installed";
        const structure_reader::Reading from_written = structure_reader::read("mcif", file());
        ASSERT_EQ(from_source.status, 0);
        ASSERT_EQ(from_written.status, 0) << file();
        std::array<double, 6> cell_source{}, cell_written{};
        const std::vector<Pymatgen_Site> s = pymatgen_sites(from_source, cell_source);
        const std::vector<Pymatgen_Site> w = pymatgen_sites(from_written, cell_written);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(cell_written[i], cell_source[i], 1e-3);
        // Two atoms of multiplicity 2 each give four sites in the cell.
        ASSERT_EQ(s.size(), 4u);
        ASSERT_EQ(w.size(), s.size());
        // Sites are compared by index, which works because both files list Ni before O. The
        // tolerance leaves room for the digits lost in the written text.
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(w[i].species, s[i].species) << i;
            for (std::size_t v = 0; v < 6; ++v) EXPECT_NEAR(w[i].values[v], s[i].values[v], 1e-3) << i << " " << v;
        }
        EXPECT_EQ(s[0].species, "Ni");
        EXPECT_EQ(s[3].species, "O");
    }
}

// Labels are whole in every loop, and a value text that fills its field is kept apart from the
// next one: the loops still name the same atoms, with one value per column.
TEST_F(McifWriter, LongLabelsAndLongValuesKeepTheLoopsAligned) {
    Atom_Record a = mn1();
    a.LABEL = "Mn1_site1";
    // The y value with its sign and uncertainty, -0.234567(12), is 13 characters long, more than
    // the 12 of its field. A blank must still follow it, or it would run into z.
    a.X = {0.123456f, -0.234567f, 0.5f};
    a.X_STD = {0.000012f, 0.000012f, 0.0f};
    a.MOM_XYZ = {-3.2f, 0.0f, -1.1f};
    // The labels differ only in the ninth character, so cutting them to a shorter width would give
    // two atoms the same name.
    Atom_Record b = a;
    b.LABEL = "Mn1_site2";
    const Lines l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), p21m(), set_of({a, b}), &fixture_cell()); });
    EXPECT_TRUE(has(l, "Mn1_site1  Mn   0.123456(12) -0.234567(12) 0.50000      0.0063(13) 1.00000      2 e"));
    EXPECT_TRUE(has(l, "Mn1_site2 -3.20(5)     0.00000    -1.10(4)    "));
    READ_WITH_INDEPENDENT_READER(r, file());
    EXPECT_EQ(r.values.at("_atom_site_label"), R"j(["Mn1_site1", "Mn1_site2"])j");
    EXPECT_EQ(r.values.at("_atom_site_fract_y"), R"j(["-0.234567(12)", "-0.234567(12)"])j");
    EXPECT_EQ(r.values.at("_atom_site_moment_label"), R"j(["Mn1_site1", "Mn1_site2"])j");
    EXPECT_EQ(r.values.at("_atom_site_moment_crystalaxis_x"), R"j(["-3.20(5)", "-3.20(5)"])j");
}

// Outside texts as CIF values: written bare when they can be, else quoted so that the value
// comes back whole; control characters as blanks.
TEST_F(McifWriter, OutsideTextsStayOneValue) {
    Mag_Group_Record g = p21m();
    g.Parent_Symbol = "P 21\" /m";            // its own quote before a blank: apostrophes
    g.From_Parent_Text = "a' b,c;0,0,0";      // the same with apostrophes: double quotes
    g.To_Standard_Text = "a' \" b";           // both: a text field
    g.BNS_Text = "";
    g.OG_Label = "";
    // The line break at the end becomes a blank and is gone from the written value. Left in place
    // it would break the quoted text over two lines, which CIF does not allow.
    g.Unified_Text = "P2_1'/m'\n";
    g.Irrep_Count = 1;
    g.Irrep_Labels = {"mGM1 +"};
    g.Irrep_Dimensions = {1};
    // An empty direction still needs a value in its column. It is written as '' so that the row
    // keeps its count.
    g.Irrep_Directions = {""};
    // A bare word that begins with an underscore would be read as an item name, so it needs quotes
    // although it has no blank.
    g.Irrep_Actions = {"_primary"};
    Atom_Record a = mn1();
    // The tab becomes a blank, and the blank then makes quotes necessary: the label is 'Mn 1' in
    // the site loop and in the moment loop alike.
    a.LABEL = "Mn\t1";
    Atom_Record b = o1();
    // Bare, this label would open a new data block, and the #O below would begin a comment.
    b.LABEL = "data_O1";
    b.CHEM_SYMBOL = "#O";
    const Lines l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({a, b}), &fixture_cell()); });
    EXPECT_TRUE(has(l, "_parent_space_group.name_H-M  'P 21\" /m'"));
    EXPECT_TRUE(has(l, "_magnetic_space_group.transform_from_parent_Pp_abc  \"a' b,c;0,0,0\""));
    EXPECT_TRUE(has(l, "_magnetic_space_group.transform_to_standard_Pp_abc  "));
    // A text field starts with a semicolon in the first column of its own line, which is why the
    // item name stands alone on the line before.
    EXPECT_TRUE(has(l, ";a' \" b"));
    // An empty name must not appear as an item with an empty value.
    EXPECT_FALSE(has(l, "_space_group.magn_name_BNS  \"\""));
    EXPECT_TRUE(has(l, "_space_group.magn_name_UNI  \"P2_1'/m'\""));
    // The independent reader returns "" for '' and for "?" alike, so the difference between an
    // empty and an unknown value is visible only in this line.
    EXPECT_TRUE(has(l, "'mGM1 +'     1   ''  '_primary'"));
    EXPECT_TRUE(has(l, "'Mn 1'  Mn   0.1234(2)    0.25000      0.5678(3)    0.0063(13) 1.00000      2 e"));
    EXPECT_TRUE(has(l, " 'data_O1' 0.0120(10) 0.0150(10) 0.018(2) 0.0010(5) -0.0020(5) 0.0030(6)  '#O'"));
    EXPECT_TRUE(has(l, "'Mn 1'   3.20(5)     0.00000     1.10(4)    "));

    READ_WITH_INDEPENDENT_READER(r, file());
    EXPECT_EQ(r.values.at("_parent_space_group.name_h-m"), R"j(["P 21\" /m"])j");
    EXPECT_EQ(r.values.at("_magnetic_space_group.transform_from_parent_pp_abc"), R"j(["a' b,c;0,0,0"])j");
    EXPECT_EQ(r.values.at("_magnetic_space_group.transform_to_standard_pp_abc"), R"j(["a' \" b"])j");
    EXPECT_EQ(r.values.at("_irrep_id"), R"j(["mGM1 +"])j");
    EXPECT_EQ(r.values.at("_irrep_direction_type"), R"j([""])j");
    EXPECT_EQ(r.values.at("_atom_site_label"), R"j(["Mn 1", "data_O1"])j");
    EXPECT_EQ(r.values.at("_atom_site_type_symbol"), R"j(["Mn", "#O"])j");
    EXPECT_EQ(r.values.at("_atom_site_aniso_label"), R"j(["data_O1"])j");
    EXPECT_EQ(r.values.at("_atom_site_moment_label"), R"j(["Mn 1"])j");
}

// The irrep loop: a column is listed when some irrep has the value; a row without it holds "?".
TEST_F(McifWriter, IrrepColumns) {
    struct Case {
        const char* name;
        // Zero and negative numbers both stand for a value the irrep does not have; the cases use
        // 0 and -1.
        std::vector<int> small, modes;
        Lines header, rows;
    };
    // The order of the columns is fixed. Leaving one out must not move the others against their
    // values.
    const Lines all = {"_irrep_id", "_irrep_dimension", "_small_irrep_dimension", "_irrep_direction_type",
                       "_irrep_action", "_irrep_modes_number"};
    const std::vector<Case> cases = {
        {"every row has both", {1, 2}, {3, 4}, all, {"mGM1+     2   1   P1  primary   3", "mGM2-     2   2   P1  secondary   4"}},
        {"some rows lack them", {0, 2}, {3, -1}, all, {"mGM1+     2   ?   P1  primary   3", "mGM2-     2   2   P1  secondary   ?"}},
        {"no row has them",
         {0, 0},
         {0, 0},
         {"_irrep_id", "_irrep_dimension", "_irrep_direction_type", "_irrep_action"},
         {"mGM1+     2   P1  primary", "mGM2-     2   P1  secondary"}},
    };
    for (const Case& c : cases) {
        Mag_Group_Record g = p21m();
        g.Irrep_Count = 2;
        g.Irrep_Labels = {"mGM1+", "mGM2-"};
        g.Irrep_Dimensions = {2, 2};
        g.Small_Irrep_Dimensions = c.small;
        g.Irrep_Mode_Counts = c.modes;
        g.Irrep_Directions = {"P1", "P1"};
        g.Irrep_Actions = {"primary", "secondary"};
        const Lines l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({mn1()}), &fixture_cell()); });
        Lines want = {"loop_"};
        want.insert(want.end(), c.header.begin(), c.header.end());
        want.insert(want.end(), c.rows.begin(), c.rows.end());
        want.push_back("");
        const auto at = std::find(l.begin(), l.end(), "_irrep_id");
        ASSERT_NE(at, l.end()) << c.name;
        // Starts one line before the first name to take in "loop_", and runs to the empty line
        // after the last row, so that an additional column or row would be noticed.
        EXPECT_EQ(Lines(at - 1, at - 1 + static_cast<std::ptrdiff_t>(want.size())), want) << c.name;
        READ_WITH_INDEPENDENT_READER(r, file());
        EXPECT_EQ(r.values.at("_irrep_action"), R"j(["primary", "secondary"])j") << c.name;
    }
}

// Which cell is written, the k-vector text, the moment threshold, the occupancy factor, U_iso, time signs and
// the displacement conventions.
TEST_F(McifWriter, ItemRules) {
    // The magnetic cell when the group says it is given, even with a cell argument.
    Mag_Group_Record g = p21m();
    g.Cell_Given = true;
    g.K_Vectors = {{0.5f, 0.0f, 0.5f}};
    Lines l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({mn1()}), &fixture_cell()); });
    // 10.0000 belongs to other_cell, 5.00(10) would be the cell passed as the last argument.
    EXPECT_TRUE(has(l, "_cell_length_a     10.0000"));
    EXPECT_TRUE(has(l, "k1  '1/2,0,1/2'"));
    // Neither: no cell item, the irrep loop's empty line followed by the k-vector loop.
    g.Cell_Given = false;
    l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({mn1()})); });
    EXPECT_TRUE(std::none_of(l.begin(), l.end(), [](const std::string& s) { return s.starts_with("_cell_"); }));
    EXPECT_EQ(slice(l, " ?  ?  ?  ?  ?  ?", 3), (Lines{" ?  ?  ?  ?  ?  ?", "", "loop_"}));

    // Moments from 0.01 on; occupancy 0.5 at a site of 4 in a group of 8 is 1; B 1 is U 0.01267.
    g.Multiplicity = 8;
    // Adds four more texts; only the counts matter for the occupancy, so repeated identities will
    // do.
    g.SYMOPSYMB.resize(8, "x,y,z");
    g.Moment_Op_Texts.resize(8, "mx,my,mz");
    g.Moment_Ops.resize(8);
    // A time sign of 0 is neither of the two usual values. It must be written as +0 and not be
    // turned into +1 or -1.
    g.Moment_Ops[5].Time_Sign = 0.0f;
    Atom_Record small = site("Co1", "Co", "a", 4, {0, 0, 0}, {}, 1.0f, 0.0f, 0.5f, 0.0f);
    small.MOMENT = 0.005f;
    Atom_Record edge = site("Co2", "Co", "b", 4, {0.5f, 0, 0}, {}, 1.0f, 0.0f, 0.5f, 0.0f);
    // The limit itself is included: 0.01 gets a row, 0.005 does not.
    edge.MOMENT = 0.01f;
    l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({small, edge})); });
    EXPECT_TRUE(has(l, "Co1     Co   0.00000      0.00000      0.00000      0.01267    1.00000      4 a"));
    EXPECT_TRUE(has(l, "  6 x,y,z,+0 mx,my,mz"));
    EXPECT_FALSE(has(l, "Co1      0.00000     0.00000     0.00000    "));
    // The components are all zero, so the row shows that MOMENT alone decides whether an atom is
    // listed.
    EXPECT_TRUE(has(l, "Co2      0.00000     0.00000     0.00000    "));
    EXPECT_EQ(l.back(), "");

    // No operators: the loop's four header lines alone. No anisotropic atom: no aniso loop.
    g.Multiplicity = 0;
    // The texts of eight operators are still in the record. Multiplicity, not the length of the
    // lists, says how many rows are written.
    l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({small})); });
    EXPECT_EQ(slice(l, "_space_group_symop_magn_operation.mxmymz", 3),
              (Lines{"_space_group_symop_magn_operation.mxmymz", "", "loop_"}));
    EXPECT_FALSE(has(l, "    _atom_site_aniso_label "));

    // Displacements: beta through the cell given (else the magnetic one), b_ij as B/8pi^2, any
    // other convention without a row.
    Atom_Record beta = o1();
    beta.LABEL = "Ob";
    beta.U_KIND = "beta";
    beta.U = {0.008f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    beta.U_STD = {};
    Atom_Record bij = o1();
    bij.LABEL = "Oc";
    bij.U_KIND = "b_ij";
    // Divided by 78.95683 this is 0.01, and the uncertainty 0.001, which gives 0.0100(10) in the
    // file.
    bij.U = {0.7895683f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    bij.U_STD = {0.07895683f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    Atom_Record other = o1();
    other.LABEL = "Od";
    other.U_KIND = "none";
    g = p21m();
    l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({beta, bij, other}), &fixture_cell()); });
    // 0.008 / (2 pi^2 a*^2): a* of the monoclinic cell is 1 / (5 sin 95.5).
    const float a_star = 1.0f / (5.0f * std::sin(95.5f * 3.14159265f / 180.0f));
    // 19.739208 is 2 pi^2. With a* near 0.2009 the result is about 0.01004.
    const float u11 = 0.008f / (19.739208f * a_star * a_star);
    // SetNum_Std puts a blank in the place of the sign for positive values. The aniso row has one
    // blank between values, so it is stripped before the comparison.
    EXPECT_TRUE(has(l, " Ob " + base::strip(Text_Tools::SetNum_Std(u11, 0.0f)) + " 0.00000 0.00000 0.00000 0.00000 0.00000  O   "));
    EXPECT_TRUE(has(l, " Oc 0.0100(10) 0.00000 0.00000 0.00000 0.00000 0.00000  O   "));
    EXPECT_TRUE(std::none_of(l.begin(), l.end(), [](const std::string& s) { return s.starts_with(" Od "); }));
    // Without the optional cell the conversion uses the magnetic one, where a* = 1/10: 0.008 /
    // (19.739208 * 0.01) = 0.04053.
    l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({beta})); });
    EXPECT_TRUE(has(l, " Ob 0.04053 0.00000 0.00000 0.00000 0.00000 0.00000  O   "));
}

// A refused uncertainty gives "?", so that every item and row keeps its value; constraint rows
// are the INFO texts of 8 characters or more.
TEST_F(McifWriter, RefusedUncertaintyAndConstraints) {
    Mag_Group_Record g = p21m();
    g.Moment_Constraints = true;
    Cell_Type cell = fixture_cell();
    // A negative uncertainty is what SetNum_Std refuses. One is placed in the cell and one in an
    // atom row, since the two are written in different layouts.
    cell.cell_std[1] = -0.1f;
    Atom_Record a = mn1();
    a.X_STD[0] = -1.0f;
    a.INFO = "Mn1 mx,0,mz";
    Atom_Record b = o1();  // INFO "None"
    const Lines l = written([&](int u) { SF::Write_MCIF_Structure(u, other_cell(), g, set_of({a, b}), &cell); });
    // The refusal stays visible in the library's error flag, although the file is written to its
    // end.
    EXPECT_TRUE(Text_Tools::Err_Text);
    EXPECT_TRUE(has(l, "_cell_length_b     ?"));
    // The question mark is filled up to the width of the column, so the values after it stay in
    // place.
    EXPECT_TRUE(has(l, "Mn1     Mn   ?" + std::string(11, ' ') + " 0.25000      0.5678(3)    0.0063(13) 1.00000      2 e"));
    // Only one row follows the header: the text of the first atom has 11 characters, while the
    // "None" of the second is too short to count as a constraint.
    EXPECT_EQ(slice(l, "_atom_site_magnetic_moment_symmetry_constraints_mxmymz", 4),
              (Lines{"_atom_site_magnetic_moment_symmetry_constraints_mxmymz", "Mn1 mx,0,mz", "", "loop_"}));
    READ_WITH_INDEPENDENT_READER(r, file());
    EXPECT_EQ(r.values.at("_atom_site_fract_x"), R"j(["", "0.3000(10)"])j");
}

// The code is the operator number, an underscore and one digit per axis, 5 plus the translation:
// (0,-1,0) with operator 3 gives 3_545. Operator 1 without a translation is written as a dot.
TEST(CifSymmetryCode, Table) {
    struct Case {
        int n;
        Atom_Tools::Vec3 t;
        std::size_t length;
        std::string code;
    };
    // Translations are rounded to whole cells, halves away from zero: 0.5 and -0.5 give 6 and 4,
    // while 0.4 and -0.3 vanish. A digit outside 0 to 9 becomes a star, also for 1e30, which no
    // integer could hold. Operator numbers below 1 or above 196 leave blanks.
    const Case cases[] = {
        {1, {0, 0, 0}, 7, ".      "},          {1, {0.4f, -0.3f, 0.2f}, 7, ".      "},
        {1, {1, 0, 0}, 7, "1_655  "},          {3, {0, -1, 0}, 7, "3_545  "},
        {12, {0, 0, 0}, 7, "12_555 "},         {2, {0.5f, -0.5f, 0}, 7, "2_645  "},
        {196, {0, 0, 0}, 7, "196_555"},        {0, {0, 0, 0}, 7, "       "},
        {-3, {0, 0, 0}, 7, "       "},         {197, {0, 0, 0}, 7, "       "},
        {2, {5, 0, 0}, 7, "2_*55  "},          {2, {0, -6, 0}, 7, "2_5*5  "},
        {12, {0, 0, 0}, 3, "12_"},             {4, {1e30f, 0, 0}, 7, "4_*55  "},
    };
    for (const Case& c : cases) {
        // The length of the string passed in sets the width, 7 or 3 here. It is filled with x to
        // show that the call overwrites each place, with blanks after a short code, and cuts a
        // long one.
        std::string code(c.length, 'x');
        SF::CIF_Symmetry_Code(c.n, c.t, code);
        EXPECT_EQ(code, c.code) << c.n;
    }
}

// The value-with-uncertainty texts these writers are made of.
TEST(WriterServices, SetNumStd) {
    // Positive values begin with a blank where the minus sign would stand. With an uncertainty the
    // number ends at the uncertain digit, 0.02 on 105.43 giving 105.43(2). Without one the number
    // of decimals depends on the size of the value, from five for 0.5 to four for 90.
    const struct {
        float v, e;
        const char* text;
    } cases[] = {{1.5f, 0.3f, " 1.5(3)"},     {0.5f, 0.0f, " 0.50000"},     {90.0f, 0.0f, " 90.0000"},
                 {-0.25f, 0.0f, "-0.2500"},   {105.43f, 0.02f, " 105.43(2)"}, {1.0f / 78.95683f, 0.0f, " 0.01267"}};
    for (const auto& c : cases) EXPECT_EQ(Text_Tools::SetNum_Std(c.v, c.e), c.text) << c.v;
}

}  // namespace
