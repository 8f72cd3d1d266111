// The refinement section of the archive and its twin-domain loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/create_archive_CIF/sections.h"
#include "tests/src/create_archive_CIF/archive_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;
using namespace archive_test;

namespace {

// Checks the refinement part of the archive at three levels. The twin rows are tested directly as
// text, whole archives are built by run() from edited copies of job.cif or import.cif, and the
// last test calls the section writer alone on values put into the global store. The edits must
// precede run(), whereas the store is changed after it, so that the run does not overwrite the
// prepared values. The matrix below is the inversion, used as the twin law for the row tests.
const float kInversion[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

// Counts the starts of words: a character that is not a blank and stands first or after a blank.
// Runs of blanks therefore count once, and "1 0.750   1.000" gives 3.
std::size_t words(const std::string& row) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i] != ' ' && (i == 0 || row[i - 1] == ' ')) ++n;
    return n;
}

TEST(TwinRows, FractionsAndLawInFixedFields) {
    struct Case {
        float basf;
        std::string first, second;
    };
    // The first row carries 1 - basf with the identity, the second basf with the law: 0.25 gives
    // 0.750 and 0.250, and -0.25 gives 1.250 and -0.250. The last of these fills all six columns
    // of the fraction field, so an extra blank has to part it from the domain number.
    const Case cases[] = {
        {0.25f, "1 0.750   1.000   0.000   0.000   0.000   1.000   0.000   0.000   0.000   1.000",
         "2 0.250  -1.000   0.000   0.000   0.000  -1.000   0.000   0.000   0.000  -1.000"},
        {0.3f, "1 0.700   1.000   0.000   0.000   0.000   1.000   0.000   0.000   0.000   1.000",
         "2 0.300  -1.000   0.000   0.000   0.000  -1.000   0.000   0.000   0.000  -1.000"},
        // A negative factor keeps the domain number and the fraction apart.
        {-0.25f, "1 1.250   1.000   0.000   0.000   0.000   1.000   0.000   0.000   0.000   1.000",
         "2 -0.250  -1.000   0.000   0.000   0.000  -1.000   0.000   0.000   0.000  -1.000"},
        // No BASF read: the fractions are unknown.
        {-9999.0f, "1     ?   1.000   0.000   0.000   0.000   1.000   0.000   0.000   0.000   1.000",
         "2     ?  -1.000   0.000   0.000   0.000  -1.000   0.000   0.000   0.000  -1.000"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> rows = ARCHIVE_BUILDER::twin_rows(c.basf, kInversion);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], c.first) << c.basf;
        EXPECT_EQ(rows[1], c.second) << c.basf;
        // Eleven words are the domain number, the fraction and nine matrix elements, one for each
        // item of the twin loop. Fields that ran together, such as "2-0.250", would give ten and
        // shift the values in the loop.
        for (const std::string& r : rows) EXPECT_EQ(words(r), 11u) << r;
    }
}

class RefinementSectionTest : public ArchiveRunTest {
protected:
    // Replaces the first occurrence only. When the text is not found, the assertion records a
    // failure and leaves this helper with job.cif unchanged, but the calling test goes on. Within
    // the body the parameter hides the method of the same name below.
    static void edit_job(const std::string& from, const std::string& to) {
        std::string text = test_support::read_file("job.cif");
        const std::size_t p = text.find(from);
        ASSERT_NE(p, std::string::npos) << from;
        text.replace(p, from.size(), to);
        test_support::write_file("job.cif", text);
    }
    // Returns n lines beginning with the given one. If fewer than n remain, the result is empty,
    // so the comparison in the test fails without reading past the end.
    static std::vector<std::string> from(const std::vector<std::string>& a, const std::string& first, std::size_t n) {
        const std::size_t at = line_at(a, first);
        if (at + n > a.size()) return {};
        return std::vector<std::string>(a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at + n));
    }
};

TEST_F(RefinementSectionTest, LeastSquaresDensityAbsoluteStructureAndTwinLoop) {
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    EXPECT_EQ(from(a, "_refine_ls_weighting_details            ", 3),
              (std::vector<std::string>{"_refine_ls_weighting_details            ",
                                        "        'w=1/[\\s^2^(Fo^2^)+(0.0412P)^2^+0.1234P] where P=(Fo^2^+2Fc^2^)/3'",
                                        "_atom_sites_solution_primary            direct"}));
    EXPECT_TRUE(has_line(a, "_refine_ls_hydrogen_treatment           mixed"));
    EXPECT_TRUE(has_line(a, "_refine_diff_density_max                0.312"));
    // The minus sign takes the last blank of the 40-column name field, so the digits line up with
    // those of the maximum above.
    EXPECT_TRUE(has_line(a, "_refine_diff_density_min               -0.21"));
    // These 19 lines are consecutive, which also fixes the order: details text, Flack value, one
    // blank line, twin loop. The second text line has a leading blank in job.cif and none in the
    // archive.
    EXPECT_EQ(from(a, "_refine_ls_abs_structure_details        ", 19),
              (std::vector<std::string>{
                  "_refine_ls_abs_structure_details        ", ";",
                  "Flack x determined using 612 quotients [(I+)-(I-)]/[(I+)+(I-)]",
                  "(Parsons, Flack and Wagner, Acta Cryst. B69 (2013) 249-259).", ";",
                  "_refine_ls_abs_structure_Flack          0.02(3)", "", "loop_", "  _twin_individual.id",
                  "  _twin_individual.mass_fraction_refined", "  _twin_individual.twin_matrix_11",
                  "  _twin_individual.twin_matrix_12", "  _twin_individual.twin_matrix_13",
                  "  _twin_individual.twin_matrix_21", "  _twin_individual.twin_matrix_22",
                  "  _twin_individual.twin_matrix_23", "  _twin_individual.twin_matrix_31",
                  "  _twin_individual.twin_matrix_32", "  _twin_individual.twin_matrix_33"}));
    // The TWIN of the refinement CIF survives the twinning test of import.cif read after it.
    EXPECT_TRUE(has_line(a, "2 0.250  -1.000   0.000   0.000   0.000  -1.000   0.000   0.000   0.000  -1.000"));
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(RefinementSectionTest, WithoutFlackOrTwinNeitherBlockIsWritten) {
    // Only the Flack value is removed and the details text stays in job.cif. The prefix test below
    // covers the details item as well, so the text must not be written without its value.
    edit_job("_refine_ls_abs_structure_Flack    0.02(3)\n", "");
    edit_job("TWIN -1 0 0 0 -1 0 0 0 -1\n", "");
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    for (const std::string& l : a) {
        EXPECT_NE(l.rfind("_refine_ls_abs_structure", 0), 0u) << l;
        EXPECT_NE(l.rfind("  _twin_individual", 0), 0u) << l;
        EXPECT_NE(l.rfind("_chemical_absolute_configuration", 0), 0u) << l;
    }
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(RefinementSectionTest, TwinLawOfImportCifGivesTheTwinNote) {
    std::string text = test_support::read_file("import.cif");
    // Inserts the comment ahead of the data block, so it is the first thing the twinning test can
    // meet there. The law itself is not copied into the note, which only states two components.
    text.replace(text.find("data_import"), 0, "# Twin law: 2-fold about a*\n\n");
    test_support::write_file("import.cif", text);
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    EXPECT_EQ(from(a, "_refine_special_details", 4),
              (std::vector<std::string>{"_refine_special_details", ";", "Refined as a 2-component twin.", ";"}));
}

TEST_F(RefinementSectionTest, LongDetailsTextStillCloses) {
    // Grows the details from two text lines to five. However many of them reach the archive, the
    // semicolon must still close the text before the Flack item.
    edit_job(" (Parsons, Flack and Wagner, Acta Cryst. B69 (2013) 249-259).\n",
             " (Parsons, Flack and Wagner, Acta Cryst. B69 (2013) 249-259).\n line 3\n line 4\n line 5\n");
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    const std::size_t at = line_at(a, "_refine_ls_abs_structure_Flack          0.02(3)");
    ASSERT_LT(at, a.size());
    // The line just before the Flack item has to be the closing semicolon; without it the item
    // would be read as part of the text.
    EXPECT_EQ(a[at - 1], ";");
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(RefinementSectionTest, StoredDetailsCutBeforeTheirEndGetTheClosingLine) {
    // The store as a reader that keeps the lines without their end leaves it.
    ASSERT_TRUE(run());
    // Entry 1 opens the text field and entry 2 is its only content. With the count at 2 no closing
    // semicolon is stored, so the writer has to supply the one expected below.
    CIF_PARAMETER.ABS_STRUCTURE_DETAILS(1) = ";";
    CIF_PARAMETER.ABS_STRUCTURE_DETAILS(2) = "text";
    CIF_PARAMETER.ABS_STRUCTURE_DETAILS_NB = 2;
    CIF_PARAMETER.refine_ls_abs_structure_Flack = "0.1(1)";
    ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(ARCHIVE_BUILDER::ARCHIVE_UNIT, "part.cif"), 0);
    ARCHIVE_BUILDER::WRITE_ARCHIVE_REFINEMENT();
    // The target is closed before part.cif is read back, so that everything written to the unit is
    // in the file.
    CIF_MODULE::CLOSE_CIF_TARGET();
    const std::vector<std::string> p = lines("part.cif");
    EXPECT_EQ(from(p, "_refine_ls_abs_structure_details        ", 5),
              (std::vector<std::string>{"_refine_ls_abs_structure_details        ", ";", "text", ";",
                                        "_refine_ls_abs_structure_Flack          0.1(1)"}));
}

}  // namespace
