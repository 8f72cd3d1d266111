// The CIF check itself: it must pass what a CIF reader takes and name what one refuses.
#include "tests/support/cif_syntax.h"

#include <gtest/gtest.h>

namespace {

// Feeds small CIF texts to the syntax check and compares what it reports with a table. A text
// marked valid must give no fault at all. For the others only the first fault is compared, by its
// line and the start of its message, so later faults in the same text go unnoticed. A second test
// builds a text too long to write out in the table and tries a path that cannot be read.
struct Case {
    const char* what;
    const char* text;
    int line;              // 0: no fault expected
    const char* message;   // the start of the first fault's message
};

const Case kCases[] = {
    {"a block with items, a loop and a text field",
     "# head\ndata_x\n_a 1\n_b 'it''s here'\n_c \"d' e\"\nloop_\n_l_1\n_l_2\n1 2\n3 ?\n_t\n;\n text\n;\n", 0, ""},
    {"a comment after a value and CRLF lines", "data_x\r\n_a 1.0(2) # note\r\n", 0, ""},
    {"data before the heading", "_a 1\ndata_x\n", 1, "data name before any data_ heading"},
    {"a heading without a name", "data_\n_a 1\n", 1, "data_ heading without a name"},
    {"a block given twice, case ignored", "data_x\n_a 1\ndata_X\n_a 1\n", 3, "data block given twice"},
    {"a name given twice, case ignored", "data_x\n_a 1\n_A 2\n", 3, "data name given twice"},
    {"a name without a value", "data_x\n_a\n_b 2\n", 2, "no value for _a"},
    {"two values for one name", "data_x\n_a 1 2\n", 2, "value without a data name"},
    {"a loop whose values do not fill its rows", "data_x\nloop_\n_l_1\n_l_2\n1 2 3\n", 2, "loop of 2 names holds 3"},
    {"a loop without rows", "data_x\nloop_\n_l_1\nloop_\n_m 1\n", 2, "loop of 1 names holds 0"},
    {"a loop without names", "data_x\nloop_\n1\n", 2, "loop_ without data names"},
    {"an apostrophe and a blank inside a quoted value", "data_x\n_a 'O' Brien'\n", 2, "value without a data name"},
    {"a quote left open at the end of the line", "data_x\n_a 'open\n", 2, "quoted value not closed"},
    {"a text field not closed", "data_x\n_a 1\n;\n text\n", 3, "text field not closed"},
    {"a bare value beginning with a bracket", "data_x\n_a [1]\n", 2, "bare value beginning with ["},
    {"a reserved word as a value", "data_x\n_a stop_\n", 2, "reserved word as a value"},
    {"a control byte", "data_x\n_a 1\x01\n", 2, "character outside printable ASCII"},
};

TEST(CifSyntax, PassesValidTextsAndNamesTheFirstFault) {
    for (const Case& c : kCases) {
        const auto errors = cif_check::syntax_errors(c.text);
        if (c.line == 0) {
            EXPECT_TRUE(errors.empty()) << c.what << ":\n" << cif_check::describe(errors);
            continue;
        }
        // Stops the whole test, later cases included, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(errors.front().line, c.line) << c.what << ":\n" << cif_check::describe(errors);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(errors.front().message.rfind(c.message, 0), 0u) << c.what << ":\n" << cif_check::describe(errors);
    }
}

TEST(CifSyntax, LongLinesAndMissingFilesAreFaults) {
    // The second line has 3 + 2100 = 2103 characters, above the limit of 2048.
    const std::string long_line = "data_x\n_a " + std::string(2100, 'x') + "\n";
    const auto errors = cif_check::syntax_errors(long_line);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().message, "line longer than 2048 characters");
    EXPECT_FALSE(IsValidCif("/nonexistent/folder/x.cif"));
}

}  // namespace
