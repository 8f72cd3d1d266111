// The structure-file writers: the powder-profile CIF block, the CIF templates and the SHELX
// instruction template.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Units.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/size_cap.h"
#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Writers.h"
#include "zanf/Text_Tools/CifValue.h"

namespace fs = std::filesystem;
using StructureFile_Tools::Write_CIF_Powder_Profile;
using StructureFile_Tools::Write_CIF_Template;
using StructureFile_Tools::Write_SHX_Template;

namespace {

// Reads a file into lines without their newlines. A file that cannot be opened gives an empty
// vector rather than an error, so tests that index into the result check its size or the index
// first where a missing line would matter.
std::vector<std::string> lines_of(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole lines, trailing blanks included. That is why so many expected texts go through
// pad: a line written one blank too short or too long does not match.
bool has_line(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Gives the position of the first equal line, or lines.size() when there is none. A caller that
// goes on to read lines[k + 1] therefore has to know that the line was found.
std::size_t index_of(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

// Strips blanks only, not tabs or newlines. The result is a view into the argument, so the text
// behind it must outlive the view; the tests copy it into a std::string within the same
// expression.
std::string_view trim_right_view(std::string_view s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// Fills with blanks up to width and never shortens: a text already longer than width comes back
// whole. The records and the expected lines both use it to imitate fixed-width character fields.
std::string pad(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// Gives each test an empty folder, a fixed clock and a cleared error state. The clock, the units
// and the error state are global, so they have to be reset around each test or one test's open
// file or error would show up in the next.
class Writers : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name together keep test processes that run at the same
        // time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("mirvante_writers_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The writers put the date and hour into their files. With the clock held at 3 June 2026,
        // 14:05:09, the header lines can be compared as fixed text, and so can whole files.
        base::set_clock_override(base::DateTime{2026, 6, 3, 14, 5, 9, 7});
        StructureFile_Tools::Clear_StructureFile_Error();
    }
    void TearDown() override {
        // The profile and SHELX writers leave their files open on units. These must be closed
        // before the folder that holds the files is removed, and before the next test asks which
        // files are open.
        base::close_all_units();
        base::set_clock_override(std::nullopt);
        // Removing entries needs write access to the folder, so the owner's rights are added back
        // before remove_all, whatever a test did to them.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// Ten points from 10.00 by 0.02, intensities 100, 110, ..., points 3 and 7 excluded.
Pattern_Tools::Pattern_Record ten_points(const std::string& variable = "2theta") {
    Pattern_Tools::Pattern_Record p;
    p.Probe_Kind = pad("xrays_cw", 20);
    p.Scattering_Variable = pad(variable, 20);
    p.Npoints = 10;
    p.Xmin = 10.0f;
    p.Xmax = 10.18f;
    p.Step = 0.02f;
    // The zero shift is subtracted from the abscissa before it is written: the first point, 10.00,
    // appears as 10.00 - 0.01 = 9.9900.
    p.Zero_Shift = 0.01f;
    p.Wave_Constants[0] = 1.54056f;
    // Sigma holds variances here, each equal to its intensity. The writer prints the square root
    // as the uncertainty, so the first point with Y = 100 and Sigma = 100 reads 100(10).
    p.Sigma_Is_Variance = true;
    for (int i = 0; i < 10; ++i) {
        p.X.push_back(10.0f + 0.02f * static_cast<float>(i));
        p.Y.push_back(100.0f + 10.0f * static_cast<float>(i));
        p.Sigma.push_back(p.Y.back());
        p.Y_Calc.push_back(98.5f + 10.0f * static_cast<float>(i));
        p.Background.push_back(5.25f + static_cast<float>(i));
        // Indices 2 and 6 get status 0, which makes them points 3 and 7 when counted from 1.
        // Status 0 leaves a point out of the written block and out of its count.
        p.Point_Status.push_back(i == 2 || i == 6 ? 0 : 1);
    }
    return p;
}

// The data lines of a block: those that start with a point number in I6.
std::vector<std::string> data_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // A data line is recognised by its shape: exactly 180 characters, with a digit in column 6,
    // where a right-aligned I6 number ends. Lines of all blocks in the file are collected
    // together, so two blocks of eight give 16.
    for (const auto& l : lines)
        if (l.size() == 180 && l.find_first_not_of(' ') < 6 && std::isdigit(static_cast<unsigned char>(l[5])))
            out.push_back(l);
    return out;
}

// Checks one block from the header to the data rows, first line by line and then through two CIF
// readers. The four optional factors are passed too; the first, 5.1, comes out as the profile R
// factor and the fourth, 2.8, as chi2.
TEST_F(Writers, ProfileBlockOfTenPoints) {
    const std::string file = path("p.cif");
    Write_CIF_Powder_Profile(file, ten_points(), std::array<float, 4>{5.1f, 7.2f, 4.3f, 2.8f});
    EXPECT_FALSE(StructureFile_Tools::Err_StructureFile);
    // The file stays open and is whole on disk.
    EXPECT_TRUE(base::file_is_open(file));
    const auto lines = lines_of(file);
    // The header carries only the hour of the fixed 14:05:09, so minutes and seconds do not
    // appear.
    EXPECT_TRUE(has_line(lines, "#  #   Date: 03/06/2026  Time: 14"));
    EXPECT_TRUE(has_line(lines, "data_profile"));
    EXPECT_TRUE(has_line(lines, "_audit_creation_date  03/06/2026  "));
    EXPECT_TRUE(has_line(lines, "_audit_creation_method  \"ZANFLIB\""));
    EXPECT_TRUE(has_line(lines, "_diffrn_radiation_probe   xrays_cw"));
    EXPECT_TRUE(has_line(lines, "_diffrn_radiation_wavelength     1.540560"));
    EXPECT_TRUE(has_line(lines, pad("_pd_proc_ls_prof_R_factor", 35) + "      5.1000"));
    EXPECT_TRUE(has_line(lines, pad("_pd_proc_ls_prof_chi2", 35) + "      2.8000"));
    EXPECT_TRUE(has_line(lines, pad("_pd_meas_2theta_range_min", 26) + "     10.000000"));
    EXPECT_TRUE(has_line(lines, pad("_pd_meas_2theta_range_inc", 26) + "      0.020000"));
    EXPECT_TRUE(has_line(lines, pad("_pd_proc_2theta_corrected", 28)));
    // The count is of the points written, not of Npoints: ten points less the two excluded ones.
    EXPECT_TRUE(has_line(lines, "_pd_proc_number_of_points      8"));
    EXPECT_TRUE(has_line(lines, pad("# abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 78)));
    EXPECT_TRUE(has_line(lines, "# !@#$%^&*()_+{}:\"~<>?|\\-=[];'`,./ "));

    const auto data = data_lines(lines);
    ASSERT_EQ(data.size(), 8u);
    // Traced for point 1: corrected abscissa 9.9900, intensity 100 with the root of its variance
    // in brackets, calculated intensity 98.5 and background 5.25, then blanks up to column 180.
    EXPECT_EQ(data[0], pad("     1     9.9900     100(10)           98.5000            5.2500", 180));
    std::vector<int> numbers;
    for (const auto& l : data) numbers.push_back(std::stoi(l.substr(0, 6)));
    // Excluded points leave gaps in the numbering: each remaining point keeps its position in the
    // record and is not renumbered.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));

    // The fixed template: sections 9 and 10 at 92 characters, the descriptions at their lengths.
    const std::size_t from = index_of(lines, pad("# 9. INSTRUMENT CHARACTERIZATION", 92)) - 1;
    // The template ends at the first line of exactly five blanks. The start is one line above the
    // heading of section 9, so that the line over the heading is checked for its width as well.
    const std::size_t to = index_of(lines, "     ");
    ASSERT_LT(from, to);
    for (std::size_t k = from; k < to; ++k) EXPECT_EQ(lines[k].size(), 92u) << k << ": " << lines[k];
    EXPECT_TRUE(has_line(lines, pad("_pd_calc_method  \"   Rietveld Refinement\"", 42)));
    EXPECT_TRUE(has_line(lines, pad(";   Absorption/surface roughness correction description", 59)));
    EXPECT_TRUE(has_line(lines, pad("#---- raw/calc data loop -----", 33)));

    EXPECT_TRUE(IsValidCif(file));
    READ_WITH_INDEPENDENT_READER(reading, file);
    EXPECT_EQ(reading.values.at("_pd_proc_point_id").substr(0, 8), "[\"1\", \"2");
    EXPECT_NE(reading.values.at("_pd_proc_2theta_corrected").find("9.9900"), std::string::npos);
    EXPECT_NE(reading.values.at("_diffrn_radiation_wavelength").find("1.540560"), std::string::npos);
}

// Whether a call appends or replaces depends on the unit: while the file is still open from an
// earlier call, the next call adds a block with a number in its name.
TEST_F(Writers, ProfileCallsAppendNumberedBlocksUntilTheFileIsReplaced) {
    const std::string file = path("two.cif");
    Write_CIF_Powder_Profile(file, ten_points());
    Write_CIF_Powder_Profile(file, ten_points());
    auto lines = lines_of(file);
    EXPECT_TRUE(has_line(lines, "data_profile"));
    EXPECT_TRUE(has_line(lines, "data_profile_2"));
    EXPECT_EQ(data_lines(lines).size(), 16u);
    EXPECT_TRUE(IsValidCif(file));

    // Once no unit holds it, a call replaces the file and starts again with one block.
    base::close_unit(base::unit_of_file(file));
    Write_CIF_Powder_Profile(file, ten_points());
    lines = lines_of(file);
    EXPECT_TRUE(has_line(lines, "data_profile"));
    EXPECT_FALSE(has_line(lines, "data_profile_2"));
    EXPECT_EQ(data_lines(lines).size(), 8u);
}

// The scattering variable decides the name of the abscissa column, the conversion applied to X and
// whether the 2theta range items are written. A variable that matches none of the known ones, here
// "channel", drops the column and leaves blanks in its place.
TEST_F(Writers, ProfileAbscissaByScatteringVariable) {
    struct Case {
        std::string variable;
        std::string column;  // "" for no abscissa column
        bool wavelength;
        bool ranges;
        std::string first_columns;  // columns 1-20 of the first data line
    };
    const Case cases[] = {
        {"2THETA", pad("_pd_proc_2theta_corrected", 28), false, true, "     1     9.9900   "},
        // (10.00 - 0.01) / 1.54056
        {"TOF", pad("_pd_proc_d_spacing", 19), false, false, "     1     6.4847   "},
        // (10.00 - 0.01) x 1000
        {"energy", pad("_pd_proc_energy_incident", 26), false, false, "     1     9990.0000"},
        {"channel", "", false, false, std::string(6 - 1, ' ') + "1" + std::string(14, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        // Each case has a file of its own. The writer keeps a profile file open, so a shared name
        // would make the second case append a block and the counts below would be off.
        const std::string file = path(c.variable + ".cif");
        Write_CIF_Powder_Profile(file, ten_points(c.variable));
        const auto lines = lines_of(file);
        EXPECT_EQ(has_line(lines, "_diffrn_radiation_wavelength     1.540560"), c.wavelength);
        EXPECT_EQ(has_line(lines, pad("_pd_meas_2theta_range_min", 26) + "     10.000000"), c.ranges);
        const std::size_t id = index_of(lines, "_pd_proc_point_id");
        ASSERT_LT(id + 1, lines.size());
        // The loop's names follow one another, so the line after the point number is the abscissa
        // name or, without an abscissa, the intensity name at once.
        EXPECT_EQ(lines[id + 1], c.column.empty() ? std::string("_pd_proc_intensity_total") : c.column);
        // No data name stands alone before the loop.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), pad("_pd_proc_d_spacing", 19)), c.variable == "TOF" ? 1 : 0);
        const auto data = data_lines(lines);
        ASSERT_EQ(data.size(), 8u);
        EXPECT_EQ(data[0].substr(0, 20), c.first_columns);
        EXPECT_TRUE(IsValidCif(file));
    }
}

// 1000.01 less the zero shift is 1000.0000, nine characters for a field of eight. The field is
// filled with asterisks instead of spilling into its neighbours, and the file still parses as CIF.
TEST_F(Writers, ProfileBlankProbeAndTooWideAbscissa) {
    auto p = ten_points();
    p.Probe_Kind = std::string(20, ' ');
    p.X[0] = 1000.01f;
    const std::string file = path("odd.cif");
    Write_CIF_Powder_Profile(file, p);
    const auto lines = lines_of(file);
    EXPECT_TRUE(has_line(lines, "_diffrn_radiation_probe   ?"));
    EXPECT_EQ(data_lines(lines)[0].substr(9, 8), "********");
    EXPECT_TRUE(IsValidCif(file));
}

TEST_F(Writers, ProfileNoPointsWritesAnEmptyCount) {
    auto p = ten_points();
    // The vectors still hold ten points; Npoints alone sets how many are taken.
    p.Npoints = 0;
    const std::string file = path("none.cif");
    Write_CIF_Powder_Profile(file, p);
    EXPECT_TRUE(has_line(lines_of(file), "_pd_proc_number_of_points      0"));
}

TEST_F(Writers, ProfileLeavesOtherFilesOnTheirUnits) {
    // A file of the application on unit 61 survives, and so does an earlier profile file when
    // another file is written in between.
    const std::string app = path("app.txt");
    // Unit 61 is taken before any writer runs, so a writer that used a fixed unit number of 61
    // would close or overwrite the application's file.
    ASSERT_EQ(base::open_unit(61, app, base::OpenMode::Replace), 0);
    base::write_line(61, "kept");
    const std::string first = path("first.cif");
    Write_CIF_Powder_Profile(first, ten_points());
    Write_CIF_Powder_Profile(path("other.cif"), ten_points());
    // The file first.cif is still open although other.cif was written after it, so this call
    // appends. That gives the second block and the 16 data lines checked below.
    Write_CIF_Powder_Profile(first, ten_points());
    EXPECT_EQ(base::unit_file_name(61), app);
    base::close_unit(61);
    EXPECT_EQ(lines_of(app), std::vector<std::string>{"kept"});
    EXPECT_TRUE(has_line(lines_of(first), "data_profile_2"));
    EXPECT_EQ(data_lines(lines_of(first)).size(), 16u);
}

TEST_F(Writers, ProfileUnwritableFolderSetsTheErrorState) {
    // A folder that does not exist cannot be written, whoever runs the test.
    const std::string file = path("missing/p.cif");
    Write_CIF_Powder_Profile(file, ten_points());
    EXPECT_TRUE(StructureFile_Tools::Err_StructureFile);
    // The fixed text "Error writing the file: " has 24 characters; with the path it forms the
    // prefix compared here. What follows, the cause, is left open in this test.
    EXPECT_EQ(StructureFile_Tools::Err_StructureFile_Mess.substr(0, 24 + file.size()), "Error writing the file: " + file);
    EXPECT_FALSE(base::file_is_open(file));
}

// P 21/c with Fe1 (anisotropic) and O1 (isotropic).
struct Structure {
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::SpaceGroup_Record group;
    Atom_Tools::Atom_Set atoms;
};

// Builds a fully occupied atom without displacement values; the caller sets ADP_KIND and its
// numbers. The multiplicity of 4 equals the general multiplicity set in p21c, so the atom stands
// on a general position.
Atom_Tools::Atom_Record atom(const std::string& label, const std::string& symbol, Vector3D_Tools::Vec3 x) {
    Atom_Tools::Atom_Record a;
    a.LABEL = pad(label, 20);
    a.SCAT_SYMBOL = pad(symbol, 4);
    a.X = x;
    a.MULT = 4;
    a.OCC = 1.0f;
    return a;
}

Structure p21c() {
    Structure s;
    s.cell.cell = {5.43f, 6.12f, 7.1f};
    // The uncertainties cover both rounding forms the writer shows: 0.02 gives 5.43(2), while 0.1,
    // whose first digit is 1, keeps two digits and gives 7.10(10).
    s.cell.cell_std = {0.02f, 0.03f, 0.1f};
    s.cell.ang = {90.0f, 95.5f, 90.0f};
    s.cell.ang_std = {0.0f, 0.2f, 0.0f};
    // Round figures, not the reciprocals of the lengths above (1 / 5.43 is about 0.184). They make
    // the conversion from beta to U easy to work by hand: a* squared is 0.01, the same value as
    // the diagonal of GR.
    s.cell.rcell = {0.1f, 0.1f, 0.1f};
    s.cell.GR[0][0] = s.cell.GR[1][1] = s.cell.GR[2][2] = 0.01f;
    // The template prints this stored volume and does not work it out from the cell, whose own
    // lengths and angle give about 234.9.
    s.cell.CellVol = 235.2345f;
    s.group.HM_SYMBOL = pad("P 21/c", 20);
    s.group.HALL_SYMBOL = pad("-P 2ybc", 16);
    s.group.LATTICE_LETTER = "P";
    s.group.CENTRE_CODE = 2;
    // Two reduced operators and a centre at the origin make the general multiplicity 2 x 2 = 4.
    // The list below holds all four; its last two are the first two inverted. The CIF template
    // lists all of them, the SHELX template only the second, since SHELX implies the identity and
    // LATT the centre.
    s.group.NUM_REDUCED_OPS = 2;
    s.group.GENERAL_MULTIPLICITY = 4;
    for (const char* op : {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"}) s.group.SYMOPSYMB.push_back(pad(op, 50));
    auto fe = atom("Fe1", "Fe", {0.1234f, 0.25f, 0.375f});
    fe.ADP_KIND = "aniso";
    fe.U_KIND = "u_ij";
    fe.U = {0.011f, 0.012f, 0.013f, 0.001f, 0.002f, 0.003f};
    auto o = atom("O1", "O", {0.5f, 0.1f, 0.2f});
    o.ADP_KIND = "isotr";
    o.BISO = 1.0f;
    o.BISO_STD = 0.1f;
    s.atoms.ATOM = {fe, o};
    s.atoms.N_ATOMS = 2;
    return s;
}

// Returns the path it was given, so that a call can stand where a file name is wanted.
std::string write_template(const Structure& s, const std::string& file, int kind, const std::string& code = "FeO") {
    Write_CIF_Template(file, kind, code, s.cell, s.group, s.atoms);
    return file;
}

// The row of the loop whose first value is label.
std::string row_of(const std::vector<std::string>& lines, const std::string& label) {
    // The blank after the label keeps "C1" from matching "C10". The first match wins; the
    // atom-site loop comes before the anisotropic one, so an anisotropic atom gives its atom-site
    // row. An empty string means no row.
    for (const auto& l : lines)
        if (l.rfind(" " + label + " ", 0) == 0) return l;
    return "";
}

TEST_F(Writers, StructuralDataTemplate) {
    const auto s = p21c();
    const std::string file = write_template(s, path("t2.cif"), 2);
    EXPECT_FALSE(StructureFile_Tools::Err_StructureFile);
    // Unlike a profile file, a finished template is closed again, so a second call on the same
    // path replaces the file.
    EXPECT_FALSE(base::file_is_open(file));
    const auto lines = lines_of(file);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(66, '#'));
    EXPECT_EQ(lines[1], "###    CIF file from ZANFLIB, contains only structural data    ###");
    EXPECT_TRUE(has_line(lines, "data_FeO"));
    EXPECT_TRUE(has_line(lines, "# 6. CRYSTAL DATA"));
    EXPECT_TRUE(has_line(lines, "_symmetry_space_group_name_H-M       'P 21/c'"));
    EXPECT_TRUE(has_line(lines, "_symmetry_space_group_name_Hall      '-P 2ybc'"));
    const std::size_t ops = index_of(lines, "    _symmetry_equiv_pos_as_xyz");
    ASSERT_LT(ops + 4, lines.size());
    EXPECT_EQ(lines[ops + 1], "'x,y,z'");
    EXPECT_EQ(lines[ops + 4], "'x,-y+1/2,z+1/2'");
    EXPECT_TRUE(has_line(lines, pad("_cell_length_a", 37) + "5.43(2)"));
    EXPECT_TRUE(has_line(lines, pad("_cell_length_c", 37) + "7.10(10)"));
    EXPECT_TRUE(has_line(lines, pad("_cell_angle_beta", 37) + "95.5(2)"));
    EXPECT_TRUE(has_line(lines, pad("_cell_volume", 31) + "      235.2345"));
    // No single-crystal or powder items in the structural file.
    EXPECT_FALSE(has_line(lines, pad("_cell_formula_units_Z", 37) + "?"));

    const std::string fe = row_of(lines, "Fe1");
    EXPECT_EQ(fe.substr(23, 2), "Fe");
    // The equivalent U of an anisotropic atom is the mean of the three diagonal values: (0.011 +
    // 0.012 + 0.013) / 3 = 0.01200.
    EXPECT_NE(fe.find(" 0.01200 "), std::string::npos) << fe;
    EXPECT_NE(fe.find(" Uani"), std::string::npos) << fe;
    const std::string o = row_of(lines, "O1");
    // B is converted by U = B / (8 pi^2). B = 1.0 gives 0.01267 and its uncertainty 0.1 gives
    // 0.00127; that starts with 1, so two digits are kept: 0.0127(13).
    EXPECT_NE(o.find(" 0.0127(13) "), std::string::npos) << o;
    EXPECT_NE(o.find(" Uiso"), std::string::npos) << o;
    const std::size_t aniso = index_of(lines, "    _atom_site_aniso_type_symbol");
    ASSERT_LT(aniso + 1, lines.size());
    EXPECT_EQ(lines[aniso + 1].substr(0, 5), " Fe1 ");
    // The anisotropic loop lists anisotropic atoms alone, so from its names to the end of the file
    // no row may begin with O1.
    EXPECT_EQ(std::count_if(lines.begin() + static_cast<long>(aniso), lines.end(),
                            [](const std::string& l) { return l.rfind(" O1", 0) == 0; }),
              0);

    EXPECT_TRUE(IsValidCif(file));
    READ_WITH_INDEPENDENT_READER(reading, file);
    EXPECT_EQ(reading.values.at("_atom_site_label"), "[\"Fe1\", \"O1\"]");
    EXPECT_NE(reading.values.at("_atom_site_fract_x").find("0.1234"), std::string::npos);
    EXPECT_NE(reading.values.at("_atom_site_u_iso_or_equiv").find("0.0127(13)"), std::string::npos);
    EXPECT_NE(reading.values.at("_atom_site_aniso_u_11").find("0.011"), std::string::npos);
}

TEST_F(Writers, TemplateKindsChooseTheirBlocks) {
    const auto s = p21c();
    struct Case {
        int kind;
        std::string first;
        bool global, heading6, summary;
    };
    // Kinds 0, 1 and 2 are the regular ones; 3 and -1 show what other numbers give. Kind 3 opens
    // like the structural file, with no global block, while -1 gets the global block and the
    // summary but neither form of heading 6.
    const Case cases[] = {
        {0, std::string(78, '#'), true, true, true},
        // Without the banner the summary opens the global block itself, so that its items
        // stand in a block.
        {1, "# PROCESSING SUMMARY (IUCr Office Use Only)", true, false, true},
        {3, std::string(66, '#'), false, false, false},
        {-1, "# PROCESSING SUMMARY (IUCr Office Use Only)", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Adding 1 keeps the minus sign of kind -1 out of the file name: the names run from k0.cif
        // to k4.cif, a different one for each kind.
        const std::string file = write_template(s, path("k" + std::to_string(c.kind + 1) + ".cif"), c.kind);
        const auto lines = lines_of(file);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(has_line(lines, "data_global"), c.global);
        EXPECT_EQ(has_line(lines, "# 6. CRYSTAL DATA"), c.heading6);
        EXPECT_EQ(has_line(lines, "# 6. POWDER SPECIMEN AND CRYSTAL DATA"), c.kind == 1);
        EXPECT_EQ(has_line(lines, "# PROCESSING SUMMARY (IUCr Office Use Only)"), c.summary);
        // Single-crystal items for kind 0 only, powder items for kind 1 only.
        EXPECT_EQ(has_line(lines, pad("_exptl_crystal_colour", 37) + "?"), c.kind == 0);
        EXPECT_EQ(has_line(lines, pad("_pd_prep_temperature", 34) + "?"), c.kind == 1);
        // The section depends on the kind being at most 1, so kind -1 gets it as well.
        EXPECT_EQ(has_line(lines, "# 10. MOLECULAR GEOMETRY"), c.kind <= 1);
        EXPECT_TRUE(IsValidCif(file));
    }
}

TEST_F(Writers, TemplateOccupanciesAndDisplacements) {
    auto s = p21c();
    // Two atoms at one site share it: 0.3 and 0.7 of the first site.
    s.atoms.ATOM[1].X = s.atoms.ATOM[0].X;
    s.atoms.ATOM[0].OCC = 0.3f;
    s.atoms.ATOM[1].OCC = 0.7f;
    // beta11 0.002 with a* 0.1: U11 = 0.002 / (2 pi^2 x 0.01) = 0.010132.
    s.atoms.ATOM[0].U_KIND = "beta";
    s.atoms.ATOM[0].U = {0.002f, 0.002f, 0.002f, 0.0f, 0.0f, 0.0f};
    const std::string file = write_template(s, path("occ.cif"), 2);
    const auto lines = lines_of(file);
    EXPECT_NE(row_of(lines, "Fe1").find(" 0.30000 Uani"), std::string::npos) << row_of(lines, "Fe1");
    EXPECT_NE(row_of(lines, "O1").find(" 0.70000 Uiso"), std::string::npos) << row_of(lines, "O1");
    const std::size_t aniso = index_of(lines, "    _atom_site_aniso_type_symbol");
    ASSERT_LT(aniso + 1, lines.size());
    // The U11 of 0.010132 is printed with five decimals. The atom's type stays Uani: the kind of
    // the stored numbers changes the conversion, not the way the atom is described.
    EXPECT_EQ(lines[aniso + 1].substr(0, 14), " Fe1  0.01013 ");
    EXPECT_TRUE(IsValidCif(file));
}

// An unusable value turns into "?" in its own place and the rest of the row or item is still
// written, so the file remains readable CIF.
TEST_F(Writers, TemplateMissingValuesBecomeQuestionMarks) {
    auto s = p21c();
    s.atoms.ATOM[1].ADP_KIND = "none";  // no displacement of any kind
    s.atoms.ATOM[0].U_KIND = "none";    // anisotropic with no U values
    s.cell.cell_std[1] = -0.1f;         // refused uncertainty
    s.atoms.ATOM[0].MULT = 0;           // no scale: occupancies as stored
    s.atoms.ATOM[0].OCC = 0.5f;
    const std::string file = write_template(s, path("bad.cif"), 2, "  abc  ");
    auto lines = lines_of(file);
    EXPECT_TRUE(has_line(lines, "data_abc"));
    EXPECT_TRUE(has_line(lines, pad("_cell_length_b", 37) + "?"));
    const std::string o = row_of(lines, "O1");
    // An atom without any displacement gets "?" for U and "." for its type. Fe1, anisotropic but
    // without values, also gets "?" for U yet keeps Uani.
    EXPECT_NE(o.find(" ?  1.00000 ."), std::string::npos) << o;
    EXPECT_NE(row_of(lines, "Fe1").find(" ?  0.50000 Uani"), std::string::npos) << row_of(lines, "Fe1");
    EXPECT_TRUE(IsValidCif(file));
    {
        // The macro declares the variable named here. The braces end its scope, so that the same
        // name can be used again for the second file at the end of the test.
        READ_WITH_INDEPENDENT_READER(reading, file);
    }

    // No operators, no atoms, a blank code: a "?" row for each empty loop.
    s.group.GENERAL_MULTIPLICITY = 0;
    s.atoms.ATOM.clear();
    s.atoms.N_ATOMS = 0;
    write_template(s, file, 0, "   ");
    lines = lines_of(file);
    EXPECT_TRUE(has_line(lines, "data_?"));
    // SYMOPSYMB still holds four operators; the general multiplicity of zero is what makes the
    // list empty.
    EXPECT_EQ(lines[index_of(lines, "    _symmetry_equiv_pos_as_xyz") + 1], "?");
    // The anisotropic loop is left out altogether when no atom needs it, names included, whereas
    // the operator loop keeps its name with a "?" row.
    EXPECT_FALSE(has_line(lines, "    _atom_site_aniso_label"));
    EXPECT_TRUE(IsValidCif(file));
    READ_WITH_INDEPENDENT_READER(reading, file);
}

TEST_F(Writers, TemplateOnUnwritablePathSetsTheErrorState) {
    const std::string file = path("missing/t.cif");
    write_template(p21c(), file, 2);
    EXPECT_TRUE(StructureFile_Tools::Err_StructureFile);
    // The message is compared whole, cause included, after trailing blanks are cut off.
    EXPECT_EQ(std::string(trim_right_view(StructureFile_Tools::Err_StructureFile_Mess)),
              "Error writing the file: " + file + " (No such file or directory)");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(Writers, TemplateLeavesAProfileFileOpenElsewhere) {
    // The profile file stays on its unit while a template is written, so its next block is
    // appended.
    const std::string profile = path("p.cif");
    Write_CIF_Powder_Profile(profile, ten_points());
    write_template(p21c(), path("t.cif"), 2);
    Write_CIF_Powder_Profile(profile, ten_points());
    EXPECT_TRUE(has_line(lines_of(profile), "data_profile_2"));
}

// Writes with a fixed title, wavelength 0.71073 and Z = 4, then reads the file back while the
// writer may still hold it open. What the tests see is thus what has reached the disk.
std::vector<std::string> write_shx(const Structure& s, const std::string& file, int job) {
    Write_SHX_Template(file, job, "FeO test", 0.71073f, 4, s.cell, s.group, s.atoms);
    return lines_of(file);
}

TEST_F(Writers, ShelxTemplateByJob) {
    auto s = p21c();
    s.group.NUM_REDUCED_OPS = 2;
    const std::string file = path("feo.ins");
    // These seven lines are the same for each job, so index 7 is the first line that depends on
    // it. ZERR begins with the Z of 4 passed by write_shx.
    const std::vector<std::string> head = {
        "TITL FeO test",
        "CELL  0.71073   5.4300   6.1200   7.1000 90.000 95.500 90.000",
        "ZERR   4       0.0200  0.0300  0.1000  0.000  0.200  0.000",
        "LATT  1",
        pad("SYMM -X,Y+1/2,-Z+1/2", 55),
        "SFAC ",
        "UNIT ",
    };
    auto expect = head;
    expect.insert(expect.end(), {"PATT ", "HKLF 4", "END "});
    EXPECT_EQ(write_shx(s, file, 0), expect);
    // The SHELX file stays on its unit after a successful call, as a profile file does, but a
    // repeated call starts it afresh instead of appending.
    EXPECT_TRUE(base::file_is_open(file));
    EXPECT_FALSE(StructureFile_Tools::Err_StructureFile);

    // A second call on the open file leaves only its own lines.
    expect = head;
    // Job 2 writes the refinement lines and the atoms. The occupancy 11.00000 is 10 + 1: in SHELX,
    // adding 10 to a parameter holds it fixed at the remaining value.
    expect.insert(expect.end(), {"L.S. 10", "FVAR 1.0", "WGHT 0.2", "FMAP 2",
                                 "Fe1   0    0.12340    0.25000    0.37500   11.00000",
                                 "O1    0    0.50000    0.10000    0.20000   11.00000", "HKLF 4", "END "});
    EXPECT_EQ(write_shx(s, file, 2), expect);

    // Job numbers outside 0 to 2 give neither an error nor a job section: the closing lines follow
    // the head directly.
    for (int job : {3, -1}) {
        expect = head;
        expect.insert(expect.end(), {"HKLF 4", "END "});
        EXPECT_EQ(write_shx(s, file, job), expect) << job;
    }
    EXPECT_EQ(write_shx(s, file, 1)[7], "TREF ");
}

TEST_F(Writers, ShelxLatticeLine) {
    struct Case {
        std::string letter;
        int centre;
        std::string line;
    };
    // The number stands for the lattice (P 1, R 3, F 4, C 7) and its sign for the centre: centre
    // code 1 makes it negative, 2 and 5 leave it positive. Letters are matched in upper case, so
    // "c" falls back to the 1 of P.
    const Case cases[] = {{"P", 1, "LATT -1"}, {"C", 2, "LATT  7"}, {"F", 1, "LATT -4"}, {"c", 2, "LATT  1"},
                          {"R", 5, "LATT  3"}};
    auto s = p21c();
    for (const auto& c : cases) {
        s.group.LATTICE_LETTER = c.letter;
        s.group.CENTRE_CODE = c.centre;
        EXPECT_EQ(write_shx(s, path("l.ins"), 0)[3], c.line) << c.letter << c.centre;
    }
}

TEST_F(Writers, ShelxOriginOffTheCentreIsReported) {
    auto s = p21c();
    // Code 0 marks a centre that is not at the origin, which LATT cannot express. The writer stops
    // after TITL, CELL and ZERR, puts the error text on the fourth line, closes the file and sets
    // the error state.
    s.group.CENTRE_CODE = 0;
    const std::string file = path("o.ins");
    const auto lines = write_shx(s, file, 2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], " ERROR: Origin not at -1 ");
    EXPECT_FALSE(base::file_is_open(file));
    EXPECT_TRUE(StructureFile_Tools::Err_StructureFile);
    EXPECT_EQ(std::string(trim_right_view(StructureFile_Tools::Err_StructureFile_Mess)), " ERROR: Origin not at -1");
}

TEST_F(Writers, ShelxUnwritablePathAndUnit61) {
    const std::string app = path("app.txt");
    ASSERT_EQ(base::open_unit(61, app, base::OpenMode::Replace), 0);
    write_shx(p21c(), path("ok.ins"), 0);
    EXPECT_EQ(base::unit_file_name(61), app);

    const std::string file = path("missing/x.ins");
    write_shx(p21c(), file, 0);
    EXPECT_TRUE(StructureFile_Tools::Err_StructureFile);
    EXPECT_EQ(std::string(trim_right_view(StructureFile_Tools::Err_StructureFile_Mess)),
              "Error writing the file: " + file + " (No such file or directory)");
}

// Reads in binary mode, so blanks and line ends are compared exactly as they are on disk. A file
// that cannot be opened gives an empty string.
std::string content_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whole files against reviewed copies: the fixed lines with their blanks. Set
// MIRVANTE_WRITE_GOLDEN=1 to write the copies anew (then review them by hand).
TEST_F(Writers, WholeFilesMatchTheirReviewedCopies) {
    const std::string golden = std::string(MIRVANTE_TEST_DATA) + "/structure_writers/";
    const auto s = p21c();
    std::vector<std::pair<std::string, std::string>> files;
    const std::string profile = path("profile.cif");
    Write_CIF_Powder_Profile(profile, ten_points(), std::array<float, 4>{5.1f, 7.2f, 4.3f, 2.8f});
    files.emplace_back(profile, "profile.cif");
    for (int kind : {0, 1, 2}) {
        const std::string name = "template_" + std::to_string(kind) + ".cif";
        files.emplace_back(write_template(s, path(name), kind), name);
    }
    for (const auto& [written, name] : files) {
        // The copy is made before the comparison, so with the variable set the two files are the
        // same by construction and the comparison proves nothing; only a run without it tests the
        // writers.
        if (std::getenv("MIRVANTE_WRITE_GOLDEN") != nullptr) fs::copy_file(written, golden + name, fs::copy_options::overwrite_existing);
        EXPECT_EQ(content_of(written), content_of(golden + name)) << name;
        EXPECT_TRUE(IsValidCif(written)) << name;
    }
}

// A write that fails under a small file-size limit, in a child: the earlier file stays byte
// for byte (a failed later profile block is cut off again), no temporary is left, and the
// message names the cause.
TEST_F(Writers, AFailedWriteKeepsTheEarlierFile) {
    Structure big = p21c();
    for (int i = 0; i < 300; ++i) big.atoms.ATOM.push_back(atom("C" + std::to_string(i), "C", {0.1f, 0.2f, 0.3f}));
    // With Fe1 and O1 this makes 302 atoms, enough rows to take both the CIF and the SHELX
    // template past the limit of 4096 bytes.
    big.atoms.N_ATOMS = static_cast<int>(big.atoms.ATOM.size());
    Pattern_Tools::Pattern_Record many = ten_points();
    for (int k = 0; k < 40; ++k)
        for (auto* v : {&many.X, &many.Y, &many.Sigma, &many.Y_Calc, &many.Background}) v->insert(v->end(), v->begin(), v->begin() + 10);
    // The first ten points keep their status, so 3 and 7 stay excluded; each added point counts as
    // used.
    many.Point_Status.resize(many.X.size(), 1);
    // Ten points and 40 further sets of ten make 410, of which 408 are written. At 180 characters
    // a line that is over 73000 bytes, far beyond the limit.
    many.Npoints = static_cast<int>(many.X.size());
    struct Case {
        std::string name;
        std::function<void(const std::string&)> earlier, failing;
    };
    const Case cases[] = {
        {"first.cif", [](const std::string& f) { Write_CIF_Powder_Profile(f, ten_points()); },
         [&](const std::string& f) {
             // Closing the unit makes the failing call replace the file from its start. The next
             // case leaves the unit open, so there the failure falls on a block being appended.
             base::close_unit(base::unit_of_file(f));
             Write_CIF_Powder_Profile(f, many);
         }},
        {"later.cif", [](const std::string& f) { Write_CIF_Powder_Profile(f, ten_points()); },
         [&](const std::string& f) { Write_CIF_Powder_Profile(f, many); }},
        {"t.cif", [](const std::string& f) { write_template(p21c(), f, 2); },
         [&](const std::string& f) { write_template(big, f, 2); }},
        {"t.ins", [](const std::string& f) { write_shx(p21c(), f, 2); }, [&](const std::string& f) { write_shx(big, f, 2); }},
    };
    for (const Case& c : cases) {
        const std::string file = path(c.name);
        c.earlier(file);
        ASSERT_FALSE(StructureFile_Tools::Err_StructureFile) << c.name;
        const std::string before = content_of(file);
        // The error state is set in the child and is lost with it, so the message is handed back
        // as a string. An empty string would mean that the write had succeeded.
        const std::string said = test_support::run_under_size_cap(4096, [&] {
            c.failing(file);
            return StructureFile_Tools::Err_StructureFile
                       ? std::string(trim_right_view(StructureFile_Tools::Err_StructureFile_Mess))
                       : std::string();
        });
        EXPECT_EQ(said, "Error writing the file: " + file + " (File too large)") << c.name;
        EXPECT_EQ(content_of(file), before) << c.name;
        // A temporary file is recognised by a name that begins with a dot.
        for (const auto& e : fs::directory_iterator(dir_)) EXPECT_NE(e.path().filename().string()[0], '.') << c.name;
    }
}

TEST(CifValue, OneValueOrQuoted) {
    // The input may already be CIF text: a quoted value passes through unchanged and a blank one
    // becomes "?". Quotes are added for blanks, a leading "_" or "#", and words such as data_x. A
    // quote mark ends a quoted value only when a blank follows, so "it's" can stay bare while "it'
    // s" needs double quotes.
    const std::pair<std::string, std::string> cases[] = {
        {"xrays_cw", "xrays_cw"}, {"'P 21/c'", "'P 21/c'"}, {"P 21/c", "'P 21/c'"},
        {"_x", "'_x'"},           {"data_x", "'data_x'"},   {"it' s", "\"it' s\""}, {"it's", "it's"},
        {"   ", "?"},             {"a#b", "a#b"},           {"#c", "'#c'"},
        // Lines, or both quotes followed by a blank: a text field, written once; a line of the
        // text that begins with ";" gets a blank before it.
        {"a\nb", "\n;a\nb\n;"},   {"\n;a\nb\n;", "\n;a\nb\n;"}, {"x' y\" z", "\n;x' y\" z\n;"},
        {"a\n;b", "\n;a\n ;b\n;"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Text_Tools::Cif_Value(in), out) << in;
    // Taken as the value itself: quotes stay part of it, "?" and "." are no null values.
    const std::pair<std::string, std::string> literal[] = {
        {"'P 21/c'", "\"'P 21/c'\""}, {"?", "'?'"}, {".", "'.'"}, {"", "''"}, {"C1", "C1"}, {"O'1 a", "\"O'1 a\""},
        {"_x y", "'_x y'"},
    };
    for (const auto& [in, out] : literal) EXPECT_EQ(Text_Tools::Cif_Value(in, true), out) << in;
    // This form puts quotes around plain words too, so P21 becomes 'P21', but does not wrap a
    // value that is already quoted a second time. An apostrophe followed by a blank switches to
    // double quotes.
    for (const auto& [in, out] : std::initializer_list<std::pair<std::string, std::string>>{
             {"P21", "'P21'"}, {"x, y, z", "'x, y, z'"}, {"", "''"}, {"'P 1'", "'P 1'"}, {"a' b", "\"a' b\""}})
        EXPECT_EQ(Text_Tools::Cif_Quoted_Value(in), out) << in;
    // A block name cannot contain white space: the ends are trimmed, each inner blank or tab
    // becomes an underscore, and a name with nothing left becomes "?".
    EXPECT_EQ(Text_Tools::Cif_Block_Name("  abc  "), "abc");
    EXPECT_EQ(Text_Tools::Cif_Block_Name("a b\tc"), "a_b_c");
    EXPECT_EQ(Text_Tools::Cif_Block_Name("  "), "?");
}

}  // namespace
