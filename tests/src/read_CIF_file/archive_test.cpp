// The completed archive CIF, built in a folder named like a sample folder: the header box and
// block name, the blocks inserted and the items given the program's values, each data name
// once, text fields and unusual rows kept intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Env.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/realign.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::lines_of;

// The tests change the text of this file in memory and write the result into the sample folder;
// the file itself is not written to.
const std::string kFixture = std::string(MIRVANTE_TEST_DATA) + "/archive/ARCHIVE.CIF";
// 78 characters, the width of the header and end boxes. The other box lines are filled with blanks
// up to column 77 and closed with "#" in column 78.
const std::string kRule = "#" + std::string(76, '-') + "#";

// The archive with one line replaced (or removed when the replacement is empty).
std::string fixture_with(const std::map<std::string, std::string>& replaced) {
    // A key must equal a whole line, leading blanks included. A key that matches no line changes
    // nothing and gives no error, so a test relies on the exact spelling in the archive. A
    // replacement may contain line breaks and then becomes several lines.
    std::string out;
    for (const std::string& line : lines_of(test_support::read_file(kFixture))) {
        const auto r = replaced.find(line);
        if (r == replaced.end()) out += line + "\n";
        else if (!r->second.empty()) out += r->second + "\n";
    }
    return out;
}

// How many lines begin with the data name (the block's names, loop names included).
int name_count(const std::vector<std::string>& lines, const std::string& name) {
    int n = 0;
    for (const std::string& l : lines) {
        // Names in a loop header may be indented, so leading blanks are skipped.
        const std::size_t at = l.find_first_not_of(' ');
        // The name must end at a blank or at the end of the line: "_diffrn_measurement_device"
        // would not be counted on a line with "_diffrn_measurement_device_type". The length is
        // tested first, so the index behind it stays inside the string.
        if (at != std::string::npos && l.compare(at, name.size(), name) == 0 &&
            (l.size() == at + name.size() || l[at + name.size()] == ' '))
            ++n;
    }
    return n;
}

// The whole line must agree, blanks included, so a check with it also tests the column in which a
// value starts.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// Every test starts in a sample folder, because the program takes the block name and the date of
// the experiment from the folder's name. complete() then runs one archive through the program and
// returns the lines written.
class ArchiveTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The part before "_" gives the block name in capitals, AB12; the part after it gives the
        // date 20210305.
        in_sample("ab12_20210305");
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the sample folder is left before the base class cleans
        // up.
        sample_.reset();
        AppTest::TearDown();
    }
    void in_sample(const std::string& name) {
        // The former folder object ends before the next begins, so the two never overlap when a
        // test changes folder midway.
        sample_.reset();
        std::filesystem::create_directories(dir_.path() + "/" + name);
        sample_.emplace(dir_.path() + "/" + name);
    }
    // Suits runs that include no job files; with those the result goes to
    // archive_mirvante_hkl.cif, as the last test shows.
    std::vector<std::string> complete(const std::string& archive) {
        test_support::write_file("ARCHIVE.CIF", archive);
        ARCHIVE_CIF = "ARCHIVE.CIF";
        READ_AND_MODIF_ARCHIVE(11);
        // The unit must be free again, since several tests run the program twice with unit 11.
        EXPECT_FALSE(base::unit_is_open(11));
        return lines_of(test_support::read_file("archive_mirvante.cif"));
    }

    // Optional, so that it can be ended and begun again within one test.
    std::optional<test_support::InFolder> sample_;
};

TEST_F(ArchiveTest, HeaderBoxBlockNameAndEnd) {
    const std::vector<std::string> out = complete(test_support::read_file(kFixture));
    // Stops the test if the output is too short for the iterator ranges below.
    ASSERT_GT(out.size(), 20u);
    const std::vector<std::string> head(out.begin() + 4, out.begin() + 13);
    EXPECT_EQ(head, (std::vector<std::string>{
                        kRule, "#  CIF file completed and formatted by MIRVANTE (26.06)" + std::string(22, ' ') + "#",
                        "#  Date of experiment : 20210305" + std::string(45, ' ') + "#", kRule, "", kRule, kRule, "",
                        "data_AB12"}));
    // The blanks fill the frame: 28 characters up to AB12, 49 blanks and the closing "#" make 78.
    EXPECT_EQ(std::vector<std::string>(out.end() - 3, out.end()),
              (std::vector<std::string>{kRule, "#===END OF CIF FILE FOR AB12" + std::string(49, ' ') + "#", kRule}));
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "AB12");
    // The archive's own block name has been replaced, not kept beside the new one.
    EXPECT_FALSE(has_line(out, "data_job"));
}

// A folder name with a blank cannot make two words of the block name; a long folder name
// keeps one blank before the closing "#".
TEST_F(ArchiveTest, BlockNameIsOneWordAndLongBoxLinesKeepTheirFrame) {
    // The blank becomes "_" and the letters capitals, giving MY_DATA. The "_" before 2021 still
    // separates the date.
    in_sample("my data_2021");
    std::vector<std::string> out = complete(test_support::read_file(kFixture));
    EXPECT_TRUE(has_line(out, "data_MY_DATA"));
    EXPECT_TRUE(has_line(out, "#===END OF CIF FILE FOR MY_DATA" + std::string(46, ' ') + "#"));

    // The text before the date takes 24 characters, so with 60 digits it reaches 84, past the
    // closing column. The line then grows to 86 characters instead of losing digits.
    const std::string date(60, '9');
    in_sample("x_" + date);
    out = complete(test_support::read_file(kFixture));
    EXPECT_TRUE(has_line(out, "#  Date of experiment : " + date + " #"));
}

// Only a line that begins with data_ opens the block; a comment naming it does not.
TEST_F(ArchiveTest, CommentNamingADataBlockIsCopied) {
    const std::vector<std::string> out =
        complete("# the data_job block follows\n" + test_support::read_file(kFixture));
    // The added comment stays first and moves the rest down by one line: the box starts at index 5
    // instead of 4, the block name stands at 13 instead of 12.
    EXPECT_EQ(out[0], "# the data_job block follows");
    EXPECT_EQ(out[5], kRule);
    EXPECT_EQ(out[13], "data_AB12");
}

TEST_F(ArchiveTest, ItemsGivenTheProgramsValues) {
    // The value holds blanks, so the program has to put it in quotes for it to remain one CIF
    // value.
    CIF_PARAMETER_DEVICE.computing_structure_solution = "SHELXT 2018/2 (Sheldrick, 2015)";
    CIF_PARAMETER_DEVICE.computing_publication_material(1) = "PLATON (Spek, 2020)";
    // Begins with ";" on purpose. In the first column that character would end a CIF text field;
    // the ten blanks written before each entry prevent this.
    CIF_PARAMETER_DEVICE.computing_publication_material(2) = ";publCIF (Westrip, 2010)";
    const std::vector<std::string> out = complete(test_support::read_file(kFixture));
    // The name has 24 characters and 16 blanks follow, so the value starts in column 41, as after
    // base::pad to 40 in the checks below.
    EXPECT_TRUE(has_line(out, std::string("_chemical_formula_moiety") + std::string(16, ' ') + "'C7 H6 O2'"));
    EXPECT_TRUE(has_line(out, std::string("_chemical_formula_sum") + std::string(19, ' ') + "'C7 H6 O2'"));
    EXPECT_TRUE(has_line(out, base::pad("_refine_ls_hydrogen_treatment", 40) + "mixed"));
    EXPECT_TRUE(has_line(out, base::pad("_computing_structure_solution", 40) + "'SHELXT 2018/2 (Sheldrick, 2015)'"));
    EXPECT_TRUE(test_support::in_order(
        test_support::read_file("archive_mirvante.cif"),
        {"_computing_publication_material", ";", "          PLATON (Spek, 2020)",
         "          ;publCIF (Westrip, 2010)", ";"}));
    // The stored formula has no quotes; they belong to the written line.
    EXPECT_EQ(CIF_PARAMETER.chemical_formula_moiety, "C7 H6 O2");
    EXPECT_EQ(CIF_PARAMETER.report_hydrogen_treatment, "mixed");
    // The absorption items of an archive that has its own correction details stay.
    EXPECT_TRUE(has_line(out, "_exptl_absorpt_coefficient_mu     0.105"));
    // The value starts in column 35, not 41: a line that is copied keeps its own spacing.
    EXPECT_TRUE(has_line(out, "_exptl_absorpt_correction_type    multi-scan"));
    // Every data name once.
    for (const std::string name : {"_exptl_absorpt_correction_type", "_atom_site_label", "_diffrn_ambient_temperature",
                                   "_space_group_symop_operation_xyz", "_computing_structure_solution"})
        EXPECT_EQ(name_count(out, name), 1) << name;
}

// All hydrogen atoms riding: the archive keeps "constr"; none: both hydrogen items go.
TEST_F(ArchiveTest, HydrogenItemsFollowTheAtomSiteLoop) {
    // The free hydrogen atom of the archive, with flag "d". Next to H1, which has "calc", it makes
    // the treatment "mixed".
    const std::string free_h = "H2 H -0.102(3) 0.455(3) 0.301(2) 0.045(8) Uiso 1 1 d . . . . .";
    std::vector<std::string> out =
        complete(fixture_with({{free_h, "H2 H -0.102 0.455 0.301 0.045 Uiso 1 1 calc R U . . ."}}));
    EXPECT_TRUE(has_line(out, base::pad("_refine_ls_hydrogen_treatment", 40) + "constr"));
    // In contrast to "mixed", which the test above finds in this field, "constr" leaves it unset.
    EXPECT_EQ(CIF_PARAMETER.report_hydrogen_treatment, "?");

    // Empty replacements remove both hydrogen rows, so the loop is left without hydrogen atoms.
    out = complete(fixture_with({{free_h, ""}, {"H1 H 0.1234 0.2567 0.2890 0.024 Uiso 1 1 calc R U . . .", ""}}));
    EXPECT_EQ(name_count(out, "_refine_ls_hydrogen_treatment"), 0);
    EXPECT_EQ(name_count(out, "_atom_sites_solution_hydrogens"), 0);
    EXPECT_FALSE(H_ATOMS_PRESENT);
}

// Without operators in the run no empty operator loop is written; with them, one row each.
TEST_F(ArchiveTest, OperatorLoopOnlyWithOperators) {
    // Replaces a line by itself: the aim is a text in which every line ends with one "\n", as the
    // search over several lines below requires.
    std::string archive = fixture_with({{"loop_", "loop_"}});
    const std::string loop = "loop_\n _space_group_symop_operation_xyz\n 'x, y, z'\n '-x, y+1/2, -z+1/2'\n"
                             " '-x, -y, -z'\n 'x, -y-1/2, z-1/2'\n";
    // If the loop were not found, erase would throw, so a changed archive cannot let this test
    // pass unnoticed.
    archive.erase(archive.find(loop), loop.size());
    std::vector<std::string> out = complete(archive);
    EXPECT_EQ(name_count(out, "_space_group_symop_operation_xyz"), 0);

    // Two operators for the second run. They are written in quotes, one per row, ahead of the cell
    // items.
    SPG.SYMOPSYMB = {"x,y,z", "-x,-y,-z"};
    out = complete(archive);
    EXPECT_TRUE(test_support::in_order(test_support::read_file("archive_mirvante.cif"),
                                       {"loop_", "_space_group_symop_operation_xyz", "'x,y,z'", "'-x,-y,-z'", " ",
                                        "_cell_length_a                    7.2345(3)"}));
}

// Without its own correction details the archive takes the block of the program's CIF, whose
// correction type replaces the archive's; without that CIF the archive's line stays.
TEST_F(ArchiveTest, AbsorptionBlockWithoutLosingOrDoublingItems) {
    // Without this line the archive has no correction details of its own, which is the condition
    // for taking the program's block.
    const std::string archive = fixture_with({{"_exptl_absorpt_process_details    'SADABS'", ""}});
    // There is no mirvante.cif in the folder yet, so there is nothing to insert.
    std::vector<std::string> out = complete(archive);
    EXPECT_TRUE(has_line(out, "_exptl_absorpt_coefficient_mu     0.105"));
    EXPECT_TRUE(has_line(out, "_exptl_absorpt_correction_type    multi-scan"));

    // The coefficient 0.110 differs from the archive's 0.105, so the output shows which one was
    // taken. The "#---" line closes the block, and "_next" stands behind it to test that copying
    // stops there.
    test_support::write_file("mirvante.cif", "data_x\n_exptl_absorpt_coefficient_mu    0.110\n"
                                             "_exptl_absorpt_correction_type   multi-scan\n"
                                             "_exptl_absorpt_process_details   'SADABS-2016/2'\n"
                                             "#----------\n_next 1\n");
    out = complete(archive);
    // The three lines of the block keep the spacing of the program's CIF. The archive's T_min,
    // which the block does not contain, remains after them.
    EXPECT_TRUE(test_support::in_order(test_support::read_file("archive_mirvante.cif"),
                                       {"_exptl_absorpt_coefficient_mu    0.110", "_exptl_absorpt_correction_type   multi-scan",
                                        "_exptl_absorpt_process_details   'SADABS-2016/2'",
                                        "_exptl_absorpt_correction_T_min   0.6812"}));
    EXPECT_EQ(name_count(out, "_exptl_absorpt_correction_type"), 1);
    EXPECT_EQ(name_count(out, "_exptl_absorpt_coefficient_mu"), 1);
    EXPECT_EQ(name_count(out, "_next"), 0);
}

// The diffractometer items of the configured instrument, each one value, none twice.
TEST_F(ArchiveTest, DiffractometerItemsQuotedAndNotDoubled) {
    // The second replacement gives the archive its own measurement method, different from the
    // configured one, to see which is kept.
    std::string archive = fixture_with({{"_exptl_crystal_size_max           0.300", ""},
                                        {"_diffrn_radiation_type            MoK\\a",
                                         "_diffrn_measurement_method        'omega scans'"}});
    DIFFRACTOMETER_APEX = true;
    CIF_PARAMETER_DEVICE.diffrn_measurement_device_type = "Bruker APEX-II CCD";
    CIF_PARAMETER_DEVICE.diffrn_measurement_method = "phi and omega scans";
    CIF_PARAMETER_DEVICE.diffrn_detector = "CCD";
    const std::vector<std::string> out = complete(archive);
    // The device name holds blanks and is quoted; CCD is a single word and is not.
    EXPECT_TRUE(test_support::in_order(test_support::read_file("archive_mirvante.cif"),
                                       {base::pad("_diffrn_measurement_device_type", 40) + "'Bruker APEX-II CCD'",
                                        base::pad("_diffrn_detector", 40) + "CCD",
                                        "_diffrn_ambient_temperature       100(2)"}));
    EXPECT_EQ(name_count(out, "_diffrn_measurement_method"), 1);
    // The archive's method stays and the configured 'phi and omega scans' is not added, so the
    // name occurs once.
    EXPECT_TRUE(has_line(out, "_diffrn_measurement_method        'omega scans'"));
}

// A formula given as a text field, and the text fields of the archive, are copied whole.
TEST_F(ArchiveTest, TextFieldsCopiedAsTheyStand) {
    // One line becomes four: the name, then the formula between two ";" lines.
    const std::string archive =
        fixture_with({{"_chemical_formula_moiety          'C7 H6 O2'",
                       "_chemical_formula_moiety\n;\nC7 H6 O2\n;"}});
    const std::vector<std::string> out = complete(archive);
    EXPECT_TRUE(test_support::in_order(test_support::read_file("archive_mirvante.cif"),
                                       {"_chemical_formula_moiety", ";", "C7 H6 O2", ";",
                                        std::string("_chemical_formula_sum") + std::string(19, ' ') + "'C7 H6 O2'",
                                        "_shelx_res_file", ";", "TITL job in P2(1)/c", "HFIX 43 H1", "END", ";"}));
    // The formula is not taken from a text field; from a quoted value it is, as the test of the
    // program's values shows.
    EXPECT_EQ(CIF_PARAMETER.chemical_formula_moiety, "?");
}

// Rows that do not split into the loop's plain values are written as read.
TEST_F(ArchiveTest, UnusualRowsAreCopied) {
    const std::string c_row = " C C 0.0033 0.0016 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'";
    // Four ways to miss the plain form: a row spread over two lines, a row with one value too
    // many, a quoted label with a blank inside, and a number of 19 characters. Splitting at blanks
    // or cutting to a column width would damage them.
    const std::string archive = fixture_with({
        {c_row, " 'C' 'C' 0.0033 0.0016\n 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'"},
        {"O1 C1 1.2345(16) . ?", "O1 C1 1.2345(16) . ? extra"},
        {"C1 O2 H2 99.9(19) . . ?", "C1 O2 'H 2' 99.9(19) . . ?"},
        {"C1 H1 0.9500 . ?", "C1 H1 0.12345678901234567 . ?"},
    });
    const std::vector<std::string> out = complete(archive);
    EXPECT_TRUE(test_support::in_order(test_support::read_file("archive_mirvante.cif"),
                                       {" 'C' 'C' 0.0033 0.0016",
                                        " 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'",
                                        "O1 C1 1.2345(16) . ? extra", "C1 H1 0.12345678901234567 . ?",
                                        "C1 O2 'H 2' 99.9(19) . . ?"}));
}

// An archive without atom-site loop: nothing realigned there, the rest completed.
TEST_F(ArchiveTest, ArchiveWithoutAtomSites) {
    std::string archive = test_support::read_file(kFixture);
    // The two loops follow each other, so erasing up to the start of the anisotropic loop removes
    // the atom sites alone.
    const std::size_t from = archive.find("loop_\n _atom_site_label");
    const std::size_t to = archive.find("loop_\n _atom_site_aniso_label");
    archive.erase(from, to - from);
    const std::vector<std::string> out = complete(archive);
    EXPECT_TRUE(has_line(out, "data_AB12"));
    // The anisotropic loop is still aligned in columns, although the loop before it is gone.
    EXPECT_TRUE(has_line(out, "O1   0.0223(6)    0.0245(6)    0.0231(6)   -0.0012(5)    0.0031(5)    0.0004(5)"));
    // With no atom-site loop no hydrogen atom is found, so the treatment item is dropped as in the
    // test without hydrogen rows.
    EXPECT_EQ(name_count(out, "_refine_ls_hydrogen_treatment"), 0);
    EXPECT_EQ(out.back(), kRule);
}

TEST_F(ArchiveTest, MissingArchiveWritesNothing) {
    ARCHIVE_CIF = "ARCHIVE.CIF";
    // Empties the console, so that the comparison below sees the messages of this call alone.
    console();
    READ_AND_MODIF_ARCHIVE(11);
    EXPECT_EQ(lines_of(console()), (std::vector<std::string>{"   ", "      >>> ARCHIVE.CIF does not exist !", "   "}));
    EXPECT_FALSE(std::filesystem::exists("archive_mirvante.cif"));
    // Another case of the name is the same file.
    test_support::write_file("archive.cif", test_support::read_file(kFixture));
    // ARCHIVE_CIF still holds the name in capitals while the file is in small letters; the search
    // must find it even where file names are case-sensitive.
    READ_AND_MODIF_ARCHIVE(11);
    EXPECT_TRUE(std::filesystem::exists("archive_mirvante.cif"));
}

// The job's instruction and reflection files from the WinGX settings, as text fields that a
// line beginning with ";" cannot end.
TEST_F(ArchiveTest, JobFilesIncluded) {
    const std::string wingx = dir_.path() + "/wingx";
    const std::string work = dir_.path() + "/work";
    std::filesystem::create_directories(wingx);
    std::filesystem::create_directories(work);
    // The two settings together lead to work/job.res and work/job.hkl, outside the sample folder.
    test_support::write_file(wingx + "/wingx.ini", "StructureDirectory=" + work + "\nStructureName=job\n");
    // The second line would end a text field if it were copied unchanged; the output is expected
    // to have a blank before it.
    test_support::write_file(work + "/job.res", "TITL job\n;comment\nEND\n");
    test_support::write_file(work + "/job.hkl", "   1   0   0   10.00    1.00\n");
    Include_RES_file = true;
    Include_HKL_file = true;
    // An override in place of the real environment, so the result does not depend on a WinGX
    // installation on the machine.
    base::set_env_override("WINGXDIR", wingx);
    test_support::write_file("ARCHIVE.CIF", test_support::read_file(kFixture));
    ARCHIVE_CIF = "ARCHIVE.CIF";
    READ_AND_MODIF_ARCHIVE(11);
    const std::string out = test_support::read_file("archive_mirvante_hkl.cif");
    // Both files come after the archive's last item and before the closing box, each in its own
    // text field with a title and a line of 65 dots. The reflection line keeps its leading blanks,
    // since its columns matter.
    EXPECT_TRUE(test_support::in_order(
        out, {"_refine_diff_density_rms          0.045", "", "_iucr_refine_instructions_details", ";",
              " .res SHELXL file: job.res", std::string(65, '.'), "TITL job", " ;comment", "END", ";",
              "# End of res file", "", "_iucr_refine_reflections_details", ";", " .hkl SHELXL file: job.hkl",
              std::string(65, '.'), "   1   0   0   10.00    1.00", ";", "# End of hkl file", kRule}));

    base::set_env_override("WINGXDIR", "");
    console();
    // The include flags are still set. The missing WinGX is reported, and the archive is written
    // all the same.
    READ_AND_MODIF_ARCHIVE(11);
    EXPECT_TRUE(test_support::in_order(console(), {"    !! WinGX not installed !!"}));
    // Zero also shows that the file of the first run was replaced, as that one contained the item.
    EXPECT_EQ(test_support::count_of(test_support::read_file("archive_mirvante_hkl.cif"),
                                     "_iucr_refine_instructions_details"),
              0);
}

}  // namespace
