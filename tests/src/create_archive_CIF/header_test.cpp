// The comment header of the archive: identification lines, options, the laboratory
// identification question and its file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/src/create_archive_CIF/archive_fixture.h"

using namespace GLOBAL_VARIABLES;
using namespace archive_test;

namespace {

// The header: the archive's lines up to its closing "#" line.
std::vector<std::string> header_of(const std::vector<std::string>& archive) {
    std::vector<std::string> h;
    for (std::size_t i = 0; i < archive.size(); ++i) {
        h.push_back(archive[i]);
        // The first line equals the closing one, so i > 0 keeps the loop from ending at once. In
        // the plain run below it ends at index 23 and gives 24 lines; an archive with no closing
        // line comes back whole.
        if (i > 0 && archive[i] == kHash) break;
    }
    return h;
}

class HeaderTest : public ArchiveRunTest {};

TEST_F(HeaderTest, IdentificationLinesComeFromImportCifAndEveryLineIsFramed) {
    ASSERT_TRUE(run());
    const std::vector<std::string> archive = lines("mirvante_archive.cif");
    const std::vector<std::string> h = header_of(archive);
    const std::vector<std::string> expected = {
        kHash,
        kBlank,
        kDash,
        kBlank,
        "#           CIF file created and formatted by MIRVANTE (ver. 26.06)            #",
        kBlank,
        kDash,
        kBlank,
        framed("Date of archive creation: 15-06-2026 at 10:20:30"),
        framed("Archive author: ? ?"),
        kBlank,
        framed("Input CIF files:"),
        framed(" 1. job.cif"),
        framed(" 2. import.cif"),
        kBlank,
        kDash,
        kBlank,
        framed("Date of experiment: 15 mars 2024"),
        framed("TOLVA ID          : 21-0042"),
        framed("Sample ID         : S42"),
        kBlank,
        kDash,
        kBlank,
        kHash};
    EXPECT_EQ(h, expected);
    ASSERT_GT(archive.size(), h.size() + 2);
    EXPECT_EQ(archive[h.size()], "");
    EXPECT_EQ(archive[h.size() + 1], "");
    // The block takes the sample ID of import.cif, S42, and not the name in job.cif, data_s42.
    EXPECT_EQ(archive[h.size() + 2], "data_S42");
    const std::string screen = console();
    EXPECT_TRUE(test_support::in_order(screen, {"     Input CIF files used to create final archive:",
                                                "        1. job.cif", "        2. import.cif",
                                                "    > sample_ID = S42"}))
        << screen;
}

TEST_F(HeaderTest, ExperimenterInstrumentAndLaboratoryLinesFollowTheSwitch) {
    DEVICE.lab = "Valdun crystallography";
    // Each line's presence is compared with the switch, so a line written while it is off fails
    // just like one missing while it is on.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        Include_experimenter = on;
        ASSERT_TRUE(run());
        const std::vector<std::string> h = header_of(lines("mirvante_archive.cif"));
        EXPECT_EQ(has_line(h, framed("Experimenter      : J. Doe")), on);
        EXPECT_EQ(has_line(h, framed("Instrument        : D8 VENTURE Bruker AXS")), on);
        EXPECT_EQ(has_line(h, framed("Laboratory        : Valdun crystallography")), on);
        for (const std::string& l : h) {
            // The frame must hold in both states: a value padded wrongly would move the closing
            // "#" away from column 80.
            EXPECT_EQ(l.size(), 80u) << l;
            EXPECT_EQ(l.back(), '#') << l;
        }
    }
}

TEST_F(HeaderTest, PowderArchiveHasItsOptionLineAndNoIdentificationLines) {
    // Two separate globals describe the kind of data, so both are set. The input files are those
    // of the first test, which shows both identification lines, so their absence here comes from
    // the powder setting.
    CIF_powder = true;
    CIF_SINGLE_CRYSTAL = false;
    ASSERT_TRUE(run());
    const std::vector<std::string> h = header_of(lines("mirvante_archive.cif"));
    EXPECT_TRUE(has_line(h, "#                               [option: powder]                               #"));
    for (const std::string& l : h) {
        EXPECT_EQ(l.find("TOLVA ID"), std::string::npos) << l;
        EXPECT_EQ(l.find("Sample ID"), std::string::npos) << l;
    }
}

// import.cif without a laboratory identification, for a laboratory that uses them.
class TolvaIdTest : public ArchiveRunTest {
protected:
    // The base set-up has to come first: import.cif is replaced here by one without a laboratory
    // identification, and in the other order the fixture's own file, which gives 21-0042, would
    // take its place again.
    void SetUp() override {
        ArchiveRunTest::SetUp();
        test_support::write_file("import.cif",
                                 framed("Date of diffraction experiment : 15/03/24") + "\n" +
                                     framed("Sample ID : S42") + "\n" + framed("Software : APEX4") +
                                     "\n\ndata_import\n_diffrn_measurement_device_type 'D8 VENTURE Bruker AXS'\n");
        DEVICE.lab = "TOLVA lab";
    }
    std::string id_file() const { return dir_.path() + "/TOLVA_ID"; }
};

TEST_F(TolvaIdTest, TypedIdentificationIsPrefixedAndStored) {
    struct Case {
        const char* typed;
        const char* written;
        const char* stored;  // nullptr: no file
    };
    // The run is dated 2026, so the prefix is 26. 19-0007 already begins with an accepted year and
    // stays; 18 lies below the lowest accepted year, so 18-0007 counts as plain text and becomes
    // 26-18-0007. An empty line is still an answer: 26- is written and stored.
    const std::vector<Case> cases = {
        {"0042\n", "26-0042", "26-0042\n"},
        {"19-0007\n", "19-0007", "19-0007\n"},
        {"18-0007\n", "26-18-0007", "26-18-0007\n"},
        {"\n", "26-", "26-\n"},
        // At the end of input the default serves this run and nothing is stored.
        {"", "26-xxx", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // An identification stored by the case before would be taken without a question, and the
        // check for the prompt would fail.
        std::filesystem::remove(id_file());
        type(c.typed);
        // Takes the screen text so far and drops it, so that the prompt found below belongs to
        // this run.
        console();
        ASSERT_TRUE(run());
        EXPECT_NE(console().find("  >> Enter TOLVA ID (26-xxx): "), std::string::npos);
        const std::vector<std::string> archive = lines("mirvante_archive.cif");
        EXPECT_TRUE(has_line(archive, framed(std::string("TOLVA ID          : ") + c.written)));
        EXPECT_TRUE(has_line(archive, framed("Date of experiment: 15 mars 2024")));
        if (c.stored == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(id_file()));
        } else {
            EXPECT_EQ(test_support::read_file(id_file()), c.stored);
            // An ordinary file of the user's (the umask's mode), not a private 0600 one.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            // The umask can be read only by setting it, hence the two calls above, the second of
            // which restores it. With a umask of 022 the expected mode is 0644.
            EXPECT_EQ(std::filesystem::status(id_file()).permissions(), std::filesystem::perms(0666 & ~mask));
        }
    }
}

TEST_F(TolvaIdTest, StoredIdentificationIsTakenWithoutQuestion) {
    // 25 is not the year of the run, yet the stored text gets no new prefix; its line end is
    // dropped.
    test_support::write_file(id_file(), "25-0100\n");
    ASSERT_TRUE(run());
    EXPECT_EQ(console().find("Enter TOLVA ID"), std::string::npos);
    EXPECT_TRUE(has_line(lines("mirvante_archive.cif"), framed("TOLVA ID          : 25-0100")));
}

TEST_F(TolvaIdTest, OtherLaboratoriesAreNotAsked) {
    DEVICE.lab = "Valdun crystallography";
    ASSERT_TRUE(run());
    EXPECT_EQ(console().find("TOLVA"), std::string::npos);
    // The header shows the same default as at the end of input, but here without a prompt.
    EXPECT_TRUE(has_line(lines("mirvante_archive.cif"), framed("TOLVA ID          : 26-xxx")));
    EXPECT_FALSE(std::filesystem::exists(id_file()));
}

TEST_F(HeaderTest, StaffUserGetsTheDepositionDetails) {
    LAB_USER = true;
    USER.first_name = "Ann";
    USER.name = "Berg";
    USER.email = "ann@lab.example";
    USER.CSD_affiliation = "Valdun University";
    USER.CSD_country = "France";
    USER.orcid = "0000-0001-2345-6789";
    ASSERT_TRUE(run());
    const std::vector<std::string> h = header_of(lines("mirvante_archive.cif"));
    const std::size_t at = line_at(h, framed("Sample ID         : S42"));
    ASSERT_LT(at, h.size());
    // Only the family name is upper-cased: Ann and Berg give Ann BERG. The slice runs to the end
    // of the header, so an extra line fails as well.
    const std::vector<std::string> expected = {
        framed("Sample ID         : S42"),
        kBlank,
        kDash,
        kBlank,
        framed("Please use the following crystallographer details for CIF file deposition"),
        framed("at CCDC or FIZ Karlsruhe :"),
        kBlank,
        framed("Crystallographer name : Ann BERG"),
        framed("Publishing name :       Ann BERG"),
        framed("Email adress :          ann@lab.example"),
        framed("Affiliation :           Valdun University"),
        framed("Country :               France"),
        framed("ORCID ID :              0000-0001-2345-6789"),
        kBlank,
        framed("Please use the following address for further publication:"),
        kBlank,
        framed("J. Doe"),
        kBlank,
        kBlank,
        kBlank,
        kHash};
    EXPECT_EQ(std::vector<std::string>(h.begin() + static_cast<long>(at), h.end()), expected);
}

// The year is an argument, so the cases do not depend on the clock. A two-digit start is kept from
// 19 up to the given year: 27-0042 becomes 26-27-0042 in 2026 but stays as it is in 2027. Blanks
// around the text are dropped, and 2a is no year, so it is prefixed.
TEST(TolvaIdPrefix, TheCurrentYearBoundsAndPrefixesTheTypedText) {
    struct Case {
        const char* typed;
        int year;
        const char* id;
    } cases[] = {
        {"0042", 2026, "26-0042"}, {"26-0042", 2026, "26-0042"}, {"27-0042", 2026, "26-27-0042"},
        {"27-0042", 2027, "27-0042"}, {"0042", 2027, "27-0042"},   {" 19-1 ", 2031, "19-1"},
        {"2a-0042", 2026, "26-2a-0042"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ARCHIVE_BUILDER::prefixed_tolva_id(c.typed, c.year), c.id) << c.typed << " " << c.year;
}

TEST(ImportDate, DayMonthYearBecomesTheFrenchForm) {
    // A two-digit year is completed, 24 to 2024, and the day keeps its leading zero. Month 13 has
    // no name, so its number stays and only the slashes become blanks. A date without slashes
    // keeps its text behind two blanks.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"15/03/2024", "15 mars 2024"}, {"15/03/24", "15 mars 2024"}, {"01/12/2023", "01 decembre 2023"},
                 {"15/13/2024", "15 13 2024"},   {"2024-03-15", "  2024-03-15"}};
    for (const Case& c : cases) {
        // DATE_FORMAT_2 changes its argument in place, so each case works on a copy.
        std::string d = c.in;
        DATE_FORMAT_2(d);
        EXPECT_EQ(d, c.out) << c.in;
    }
}

}  // namespace
