// The data-collection and reflection sections of the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/create_archive_CIF/archive_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;
using namespace archive_test;

namespace {

// Each test alters the inputs or the device settings first, then calls run() and compares
// stretches of the archive it wrote.
class CollectionSectionTest : public ArchiveRunTest {
protected:
    // Replaces the first occurrence only. A missing text fails the test but the ASSERT leaves just
    // this helper, so the caller goes on with the file unchanged.
    static void edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = test_support::read_file(file);
        const std::size_t p = text.find(from);
        ASSERT_NE(p, std::string::npos) << from;
        text.replace(p, from.size(), to);
        test_support::write_file(file, text);
    }
    // The lines of the archive from the one given, n of them.
    static std::vector<std::string> from(const std::vector<std::string>& a, const std::string& first, std::size_t n) {
        const std::size_t at = line_at(a, first);
        // Too few lines left gives an empty list, so the caller's comparison fails instead of
        // reading past the end.
        if (at + n > a.size()) return {};
        return std::vector<std::string>(a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at + n));
    }
};

TEST_F(CollectionSectionTest, RadiationLimitsAndFriedelText) {
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    EXPECT_EQ(from(a, "_diffrn_ambient_temperature             100(2)", 3),
              (std::vector<std::string>{"_diffrn_ambient_temperature             100(2)",
                                        // job.cif's wavelength as it writes it: no anode line stands for it
                                        "_diffrn_radiation_wavelength            0.71073",
                                        "_diffrn_radiation_type                  MoK\\a"}));
    EXPECT_EQ(from(a, "_diffrn_reflns_limit_h_min             -7", 2),
              (std::vector<std::string>{"_diffrn_reflns_limit_h_min             -7",
                                        "_diffrn_reflns_limit_h_max              7"}));
    EXPECT_TRUE(has_line(a, "_diffrn_reflns_limit_k_min              ?"));
    // The coverage of 0.905 brings in the Friedel items and the long text. Fifteen lines reach one
    // past the closing semicolon, so the empty line after the text field is checked too. The blank
    // that ends "crystal class for the " is part of the expected line.
    EXPECT_EQ(from(a, "_reflns_threshold_expression            >2sigma(I)", 15),
              (std::vector<std::string>{
                  "_reflns_threshold_expression            >2sigma(I)",
                  "_reflns_Friedel_coverage                0.905",
                  "_reflns_Friedel_fraction_max            ?",
                  "_reflns_Friedel_fraction_full           ?",
                  "",
                  "_reflns_special_details",
                  ";",
                  "Reflections were merged by SHELXL according to the crystal class for the ",
                  "calculation of statistics and refinement.",
                  "",
                  "_reflns_Friedel_fraction is defined as the number of unique Friedel pairs ",
                  "measured divided by the number that would be possible theoretically, ignoring",
                  "centric projections and systematic absences.",
                  ";",
                  "",
              }));
    // rfind with position 0 can match only at the start of the line, so a result of 0 means the
    // line has this prefix. These items are written for the CAD4 alone.
    for (const std::string& l : a) EXPECT_NE(l.rfind("_diffrn_standards_", 0), 0u) << l;
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(CollectionSectionTest, PresetTextsOfSeveralWordsAreQuoted) {
    CIF_PARAMETER_DEVICE = CIF_parameter_DEVICE_SUPERNOVA;
    // Wavelength and type are taken out of both inputs, so neither can supply them. The two files
    // pad their columns differently, hence a separate search text for each.
    edit("import.cif", "_diffrn_radiation_wavelength             0.71073\n_diffrn_radiation_type                   MoK\\a\n", "");
    edit("job.cif", "_diffrn_radiation_wavelength      0.71073\n_diffrn_radiation_type            MoK\\a\n", "");
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    // An unquoted CIF value ends at the first blank, so a text of two words has to be quoted to
    // stay one value.
    EXPECT_TRUE(has_line(a, "_diffrn_radiation_source                'X-ray microsource'"));
    EXPECT_TRUE(has_line(a, "_diffrn_radiation_monochromator         'multiplayer optics'"));
    EXPECT_TRUE(has_line(a, "_diffrn_radiation_wavelength            ?"));
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(CollectionSectionTest, StandardsOfTheCad4) {
    DEVICE_CAD4 = true;
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    // The fifth line belongs to the next group: it shows that the four standards items stand
    // together, directly before the reflection averages.
    EXPECT_EQ(from(a, "_diffrn_standards_number                ?", 5),
              (std::vector<std::string>{"_diffrn_standards_number                ?",
                                        "_diffrn_standards_interval_count        ?",
                                        "_diffrn_standards_interval_time         ?",
                                        "_diffrn_standards_decay_%               ?",
                                        "_diffrn_reflns_av_unetI/netI            ?"}));
}

TEST_F(CollectionSectionTest, NoFriedelCoverageGivesTheShortText) {
    // A quoted value is the same value.
    for (const char* coverage : {"?", "0.0000", "'0.0000'"}) {
        SCOPED_TRACE(coverage);
        // A fresh copy for each pass: the previous one replaced the 0.905 that edit() searches
        // for, and its ASSERT would fail on the second value.
        std::filesystem::copy_file(kFixtures + "/job.cif", "job.cif", std::filesystem::copy_options::overwrite_existing);
        edit("job.cif", "_reflns_Friedel_coverage          0.905", std::string("_reflns_Friedel_coverage          ") + coverage);
        ASSERT_TRUE(run());
        const std::vector<std::string> a = lines("mirvante_archive.cif");
        for (const std::string& l : a) EXPECT_NE(l.rfind("_reflns_Friedel_", 0), 0u) << l;
        // The semicolon follows the second sentence line at once, so no Friedel definition is
        // left. Unlike in the long text, the first line here has no blank at its end.
        EXPECT_EQ(from(a, "_reflns_special_details", 5),
                  (std::vector<std::string>{"_reflns_special_details", ";",
                                            "Reflections were merged by SHELXL according to the crystal class for the",
                                            "calculation of statistics and refinement.", ";"}));
    }
}

TEST_F(CollectionSectionTest, SolventMaskingParagraph) {
    struct Case {
        const char* comments;
        std::vector<std::string> tail;
    };
    // The estimate is written only when both comments are present, with 123.4 and 35 as the input
    // gives them. With the volume alone the paragraph ends at "molecule(s).".
    const Case cases[] = {
        {"# Solvent Accessible Volume = 123.4\n# Electrons Found in S.A.V. = 35\n",
         {"molecule(s). Solvent accessible volume has been estimated to 123.4 A**3,",
          "corresponding to 35 electrons found in this volume.", ";"}},
        {"# Solvent Accessible Volume = 123.4\n", {"molecule(s).", ";"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comments);
        std::filesystem::copy_file(kFixtures + "/job.cif", "job.cif", std::filesystem::copy_options::overwrite_existing);
        // The void item is what calls for the paragraph. The replacement ends with the searched
        // name, so the formula weight item keeps its name and value.
        edit("job.cif", "_chemical_formula_weight", std::string(c.comments) + "_platon_squeeze_void_nr 1\n_chemical_formula_weight");
        ASSERT_TRUE(run());
        const std::vector<std::string> a = lines("mirvante_archive.cif");
        std::vector<std::string> want = {"", "Squeeze procedure was used to remove the contribution of disordered solvent"};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        // The anchor is the last line of the long Friedel text, so the paragraph must follow it
        // inside the same text field. The extra 1 counts that anchor: with both comments 2 + 3
        // wanted lines make 6, with the volume alone 2 + 2 make 5.
        EXPECT_EQ(from(a, "centric projections and systematic absences.", want.size() + 1),
                  [&] {
                      // The anchor line is put in front of the wanted lines because from() returns
                      // it as its first element.
                      std::vector<std::string> w = {"centric projections and systematic absences."};
                      w.insert(w.end(), want.begin(), want.end());
                      return w;
                  }());
        EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
    }
}

}  // namespace
