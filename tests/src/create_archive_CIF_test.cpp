// The identification items of the comment header of an import.cif or of the reflection file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a reader called next sees the whole text. An existing file of that name is replaced.
void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// An 80-column framed header line: "#", a blank, the text, blanks, "#" in column 80.
std::string framed(const std::string& text) { return "# " + text + std::string(77 - text.size(), ' ') + "#\n"; }

class ImportHeaderTest : public test_support::AppTest {};

TEST_F(ImportHeaderTest, EachKeyTakesTheValueOfItsLabel) {
    // The empty line inside the header must not end it, and the second "Sample ID" after
    // "data_import" must not count: SAMPLE_ID has to give "S42 # b", not "late".
    write("data.cif", "#" + std::string(78, '=') + "#\n" + framed("TOLVA ID               : ABC123") +
                          framed("Sample ID              : S42 # b") + "\n" +
                          framed("X-ray target           : Mo") + framed("Date of experiment     : 2026-01-02") +
                          framed("Number of corrected reflections : 1234") + "data_import\n" +
                          framed("Sample ID              : late"));
    HKL_FILE = "data.cif";
    struct Case {
        const char* key;
        const char* value;
    };
    // The value runs to the last "#" of the line, so a "#" inside it stays; a key with
    // trailing blanks is the same key.
    for (const Case& c : {Case{"TOLVA_ID", "ABC123"}, Case{"SAMPLE_ID   ", "S42 # b"}, Case{"TARGET", "Mo"},
                          Case{"DATE OF EXPERIMENT", "2026-01-02"}, Case{"NUMBER OF REFLECTIONS", "1234"},
                          Case{"Sample_ID", "kept"}}) {
        // "kept" stands in no header line, so finding it afterwards proves that the call left its
        // argument alone. That is expected for "Sample_ID": the letter case of a key matters.
        std::string value = "kept";
        GET_IDS_FROM_IMPORT_CIF_HEADER(c.key, value);
        EXPECT_EQ(value, c.value) << c.key;
    }
    EXPECT_FALSE(base::unit_is_open(61));
}

TEST_F(ImportHeaderTest, OnlyLinesWithAValueBetweenColonAndLastHashCount) {
    struct Case {
        std::string header;
        const char* value;
    };
    // Of two equal labels the later one wins. A line without a closing "#", one with "=" in place
    // of the colon, and one after the "data_" line give no value, so the argument stays "kept".
    for (const Case& c : {
             Case{framed("Sample ID              : first") + framed("Sample ID              : second"), "second"},
             // Blanks between them are a value; nothing between them is none.
             Case{framed("Sample ID              :"), ""},
             Case{"# Sample ID :#\n", "kept"},
             Case{framed("Sample ID              :X"), "X"},
             Case{"# Sample ID              : open\n", "kept"},
             Case{"# Sample ID = S1 #\n", "kept"},
             Case{"data_x\n" + framed("Sample ID              : S1"), "kept"},
             Case{"", "kept"},
         }) {
        // With "loop_" appended, even the empty header leaves a file with one line to read.
        write("data.cif", c.header + "loop_\n");
        HKL_FILE = "data.cif";
        std::string value = "kept";
        GET_IDS_FROM_IMPORT_CIF_HEADER("SAMPLE_ID", value);
        EXPECT_EQ(value, c.value) << c.header;
    }
}

// The three calls share one variable on purpose: the last one must leave "from data", the result
// of the call before it, since "missing.cif" does not exist.
TEST_F(ImportHeaderTest, AP4PRequestReadsImportCifAndAMissingFileChangesNothing) {
    write("data.cif", framed("Sample ID              : from data"));
    write("import.cif", framed("Sample ID              : from import"));
    HKL_FILE = "data.cif";
    std::string value = "kept";
    // While this switch is on, import.cif is read although HKL_FILE names data.cif; it has to be
    // off again before the second call can reach data.cif.
    P4P_CREATE = true;
    GET_IDS_FROM_IMPORT_CIF_HEADER("SAMPLE_ID", value);
    EXPECT_EQ(value, "from import");
    P4P_CREATE = false;
    GET_IDS_FROM_IMPORT_CIF_HEADER("SAMPLE_ID", value);
    EXPECT_EQ(value, "from data");
    HKL_FILE = "missing.cif";
    GET_IDS_FROM_IMPORT_CIF_HEADER("SAMPLE_ID", value);
    EXPECT_EQ(value, "from data");
}

}  // namespace
