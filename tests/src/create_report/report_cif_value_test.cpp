// The report's reader of one archive CIF item value.
#include <gtest/gtest.h>

#include <string>

#include "../app_fixture.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "tests/base/temp_folder.h"

namespace {

class ReportCifValue : public test_support::AppTest {
protected:
    // The value of the item whose rest of line is given, with the file's lines after it; the
    // next line the caller's scan would read comes back in next.
    std::string value(const std::string& rest, const std::string& following, std::string* next = nullptr) {
        test_support::write_file("archive.cif", following);
        base::open_unit(REPORT_FILES::ARCHIVE_CIF_UNIT, "archive.cif", base::OpenMode::Old);
        std::string out = "stale";
        GET_CIF_VALUE(REPORT_FILES::ARCHIVE_CIF_UNIT, base::pad(rest, 256), out);
        EXPECT_EQ(out.size(), 256u);
        if (next != nullptr) {
            std::string line;
            *next = base::read_line(REPORT_FILES::ARCHIVE_CIF_UNIT, line) == 0 ? line : "<end>";
        }
        base::close_unit(REPORT_FILES::ARCHIVE_CIF_UNIT);
        return base::trim(out);
    }
};

TEST_F(ReportCifValue, ValueForms) {
    struct Case {
        const char *rest, *following, *value, *next;
    };
    const Case cases[] = {
        {"5.6000(2)", "_cell_length_b 7.2\n", "5.6000(2)", "_cell_length_b 7.2"},
        {"5.4321(3) # from the diffractometer", "", "5.4321(3)", "<end>"},
        {"", "  'C12 H10 N2 O'\n_next 1\n", "C12 H10 N2 O", "_next 1"},
        {"", ";\nC12 H10 N2 O, 2(H2 O)\nsecond line\n;\n", "C12 H10 N2 O, 2(H2 O)", "second line"},
        {"", "_cell_length_b 7.2\n_cell_length_c 9.1\n", "_cell_length_b 7.2", "_cell_length_c 9.1"},
        {"\"double quoted\"", "", "\"double quoted\"", "<end>"},
        {"", "", "", "<end>"},       // the item on the last line
        {"", ";\n", ";", "<end>"},   // a text field cut short by the end of the file
        {"?", "", "?", "<end>"},
        // a "#" inside quotes is text; a comment after a quoted value goes and the quotes too
        {"'needle #2'", "", "needle #2", "<end>"},
        {"'abc' # note", "", "abc", "<end>"},
        {"a#b", "", "a#b", "<end>"},
    };
    for (const Case& c : cases) {
        std::string next;
        EXPECT_EQ(value(c.rest, c.following, &next), c.value) << c.rest << "|" << c.following;
        EXPECT_EQ(next, c.next) << c.rest << "|" << c.following;
    }
    EXPECT_EQ(console(), "");
}

TEST_F(ReportCifValue, ReadErrorIsReportedAndLeavesABlankValue) {
    std::string out = "stale";
    GET_CIF_VALUE(REPORT_FILES::ARCHIVE_CIF_UNIT, std::string(256, ' '), out);  // unit not connected
    EXPECT_TRUE(base::is_blank(out));
    EXPECT_EQ(console(), "   \n   !! Error reading archive.CIF file !!\n   \n");
}

}  // namespace
