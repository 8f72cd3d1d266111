// The global CIF of several structures: its layout, the authors block, the copy of each
// listed CIF and the guards that keep the file readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"

using namespace GLOBAL_VARIABLES;
using test_support::in_order;
using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

namespace {

// A centred comment line and a framed end marker, 80 columns.
std::string centred(const std::string& text) {
    // For "Compound 1" (10 characters) left is 35 - 1 = 34 and the right side 78 - 34 - 10 = 34,
    // which makes 80 with both "#". With an odd length the extra blank goes to the right. The text
    // may have at most 78 characters, as the unsigned subtraction would wrap beyond that.
    const std::size_t left = (80 - text.size()) / 2 - 1;
    return "#" + std::string(left, ' ') + text + std::string(78 - left - text.size(), ' ') + "#";
}
// The text starts right after the "#", and the same limit of 78 characters holds.
std::string end_marker(const std::string& text) { return "#" + text + std::string(78 - text.size(), ' ') + "#"; }

// 29 characters, 50 blanks and the closing "#" make the 80 columns of an end marker.
const std::string kEndA = "#===END OF CIF FILE FOR a.cif" + std::string(50, ' ') + "#";

// Each test starts with two small CIFs and a buffer name. The buffer file itself is left to the
// test, which may also write an authors list, then calls run() and checks both the console text
// and the global CIF.
class GlobalCifTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        CIF_BUFFER = "CIF_files.buf";
        // a.cif has a comment before its data block and an end marker of its own, both of which
        // the copy must not keep. b.cif has neither.
        write_file("a.cif", "# made elsewhere\ndata_a\n_cell_length_a 5.0\n" + kEndA + "\n");
        write_file("b.cif", "data_b\n_cell_length_a 6.0\n");
    }
    // The returned text covers the output since the console was last read, so a second run in one
    // test is checked on its own.
    std::string run() {
        CREATE_GLOBAL_CIF_FILE();
        return console();
    }
    // Counts whole lines that are equal, so "data_a" is not found inside "data_a_2".
    static int count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Both independent readers accept the file (skipped when neither is installed).
    static void readable(const std::string& file, cif_reader::Reading& r) {
        EXPECT_TRUE(IsValidCif(file));
        r = cif_reader::read(file);
        if (r.status == 77 && test_support::in_ci())
            ADD_FAILURE() << "no independent CIF reader is installed in CI: apt-get install python3-gemmi python3-pycifrw";
        // Status 77 means that no reader is installed and that r holds no values, so callers look
        // at r.status before they use r.values.
        if (r.status != 77) {
            EXPECT_EQ(r.status, 0) << r.out;
        }
    }
};

TEST_F(GlobalCifTest, TwoStructuresWithTheirAuthor) {
    // The list holds a file that does not exist and an empty line; neither takes a compound
    // number, so b.cif becomes number 2.
    write_file("CIF_files.buf", "a.cif\nmissing.cif\n\nb.cif\n");
    write_file("authors_list.txt",
               "notes\n[AUTHOR]\ndupont, jean-marc ren\xc3\xa9\nLaboratoire X\\\\Universit\xc3\xa9 Y\n2 rue Z\n75000 Paris\n");
    const std::string out = run();
    // The surname is put in capitals and each of several first names is capitalised. The two
    // blanks after the comma come from the separator plus the leading blank that
    // GET_NAME_FIRSTNAME leaves before several first names. Accented letters become CIF codes, so
    // é is written \'e.
    EXPECT_TRUE(in_order(out, {"      Creation of a global CIF file for multiple structures deposition:",
                               "       CIF buffer: CIF_files.buf", "      >>> missing.cif does not exist !",
                               "    Author list extracted from \"authors_list.txt\" file.",
                               "     . DUPONT,  Jean-Marc Ren\\'e", "        Laboratoire X\\\\Universit\\'e Y",
                               "   >> Number of authors :  1", "       Input CIF files: ",
                               "           1. a.cif(Sample ID: a)", "           2. b.cif(Sample ID: b)",
                               "       >>> CIF_files_global.cif has been created: it contains 2 CIF files."}));
    // in_order is satisfied by one such message, so the count is checked separately: a run reports
    // the file twice.
    EXPECT_EQ(test_support::count_of(out, "      >>> missing.cif does not exist !"), 2);

    const std::vector<std::string> lines = lines_of(read_file("CIF_files_global.cif"));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(80, '#'));
    // A double backslash in an address splits it into two adjacent lines, whereas separate lines
    // of the authors list are set apart by an empty line.
    EXPECT_TRUE(in_order(read_file("CIF_files_global.cif"),
                         {centred("GLOBAL CIF FILE FOR MULTIPLE STRUCTURES DEPOSITION AT CCDC"),
                          "# a.cif" + std::string(72, ' ') + "#", "data_global", "loop_", "_publ_author_name",
                          "_publ_author_address", "  'DUPONT,  Jean-Marc Ren\\'e'", ";", "  Laboratoire X",
                          "  Universit\\'e Y", "", "  2 rue Z", "", "  75000 Paris", ";", "#" + std::string(78, '-') + "#",
                          centred("Compound 1"), "data_a",
                          end_marker("===END OF CIF FILE FOR COMPOUND 1 (a)"), "data_b",
                          centred("END OF GLOBAL CIF FILE")}));
    // The text before the data block is dropped, and the file's own end marker gives way to one
    // with the compound number and the block name.
    EXPECT_EQ(count(lines, "# made elsewhere"), 0);
    EXPECT_EQ(count(lines, kEndA), 0);
    cif_reader::Reading r;
    readable("CIF_files_global.cif", r);
    if (r.status != 0) return;
    EXPECT_TRUE(test_support::holds(r.out, "\"block\": \"global\""));
    EXPECT_TRUE(test_support::holds(r.out, "\"block\": \"a\""));
    EXPECT_TRUE(test_support::holds(r.out, "\"block\": \"b\""));
    // The reader prints JSON, which doubles the backslash of \'e.
    EXPECT_EQ(r.values["_publ_author_name"], "[\"DUPONT,  Jean-Marc Ren\\\\'e\"]");
}

// A listed file that is no CIF is named and left out: neither copied nor counted.
TEST_F(GlobalCifTest, AListedFileThatIsNoCifIsLeftOut) {
    // The length 8 is needed because the bytes contain NULs, where a plain C string would end. The
    // literal is split after \x7f because the E that follows would otherwise be read as another
    // hex digit.
    write_file("bin.cif", std::string("\x7f" "ELF\0\0\x01\n", 8));
    write_file("CIF_files.buf", "a.cif\nbin.cif\nb.cif\n");
    const std::string out = run();
    EXPECT_TRUE(in_order(out, {"   !! bin.cif is not a CIF file: it is not text (a NUL byte in line 1) !!",
                               "           1. a.cif(Sample ID: a)", "           2. b.cif(Sample ID: b)",
                               "       >>> CIF_files_global.cif has been created: it contains 2 CIF files."}))
        << out;
    // Numbers are given to accepted files only: b.cif is compound 2 although it stands third in
    // the list.
    EXPECT_FALSE(test_support::holds(read_file("CIF_files_global.cif"), "Compound 3"));
    EXPECT_FALSE(test_support::holds(read_file("CIF_files_global.cif"), "bin.cif"));
    cif_reader::Reading r;
    readable("CIF_files_global.cif", r);
}

TEST_F(GlobalCifTest, OneStructureFromTheSettingsUser) {
    write_file("my.list.buf", "b.cif\n");
    // The output name is cut at the first dot of the buffer name, hence my_global.cif and not
    // my.list_global.cif.
    CIF_BUFFER = "my.list.buf";
    USER.name = "Dupont";
    USER.first_name = "Ren\xc3\xa9";
    USER.address = "Lab";
    const std::string out = run();
    EXPECT_TRUE(in_order(out, {"    !! Authors_list.txt file does not exist !!",
                               "       >>> my_global.cif has been created: it contains just 1 CIF file."}));
    const std::string text = read_file("my_global.cif");
    EXPECT_TRUE(test_support::holds(text, "CIF FILE FOR STRUCTURE DEPOSITION AT CCDC"));
    // The parts that make sense only for several structures are left out when exactly one CIF is
    // copied.
    for (const char* absent : {"GLOBAL CIF FILE FOR", "EMBEDDED CIF FILES", "Compound 1", "END OF GLOBAL CIF FILE"})
        EXPECT_FALSE(test_support::holds(text, absent)) << absent;
    // A name from the settings is used as typed, not put in capitals, though its accents are still
    // converted.
    EXPECT_TRUE(test_support::holds(text, "\n   'Dupont, Ren\\'e'\n"));
    cif_reader::Reading r;
    readable("my_global.cif", r);
}

TEST_F(GlobalCifTest, AuthorBlocksNamesAndQuotes) {
    write_file("CIF_files.buf", "a.cif\n");
    // A lower-case "[author]" opens no block, but leading blanks and text after "[AUTHOR]" are
    // accepted. The line after the tag is the name. The address ends at an empty line, as after
    // A1, or after three lines, so "after" is dropped.
    write_file("authors_list.txt",
               "[author]\nlower, case\nx\n  [AUTHOR] first\nD' ALESSIO, anna\nA1\n\nignored line\n"
               "[AUTHOR]\nnocomma name\nB1\nB2\nB3\nafter\n[AUTHOR]\no' brien, \"q\" x\nC1\n");
    const std::string out = run();
    EXPECT_TRUE(in_order(out, {"     . D' ALESSIO, anna", "     . NOCOMMA NAME", "   >> Number of authors :  3"}));
    const std::string text = read_file("CIF_files_global.cif");
    // In CIF a quote closes a string when a blank follows it. The apostrophe in "D' ALESSIO" would
    // do so, hence the double quotes.
    EXPECT_TRUE(test_support::holds(text, "\n  \"D' ALESSIO, anna\"\n;\n  A1\n;\n"));
    EXPECT_TRUE(test_support::holds(text, "\n  'NOCOMMA NAME'\n;\n  B1\n\n  B2\n\n  B3\n;\n"));
    // This name has both an apostrophe and a double quote followed by a blank, so neither can
    // enclose it. It becomes a text field, whose semicolons must stand in the first column.
    EXPECT_TRUE(test_support::holds(text, "\n;O' BRIEN,  \"q\" X\n;\n;\n  C1\n;\n")) << text;
    EXPECT_FALSE(test_support::holds(text, "LOWER"));
    cif_reader::Reading r;
    readable("CIF_files_global.cif", r);
    if (r.status != 0) return;
    const std::string names = r.values["_publ_author_name"];
    EXPECT_TRUE(test_support::holds(names, "[\"D' ALESSIO, anna\", \"NOCOMMA NAME\", \"")) << names;
    EXPECT_TRUE(test_support::holds(names, "O' BRIEN,  \\\"q\\\" X\"]")) << names;
}

TEST_F(GlobalCifTest, FirstNamesSplitIntoCapitalisedWords) {
    struct Case {
        const char* line;
        const char* name;
        const char* first;
    };
    // The text before the comma becomes the name in capitals. Several first names are capitalised,
    // also after a hyphen, and joined with single blanks behind a leading one. A single first name
    // stays as typed.
    for (const Case& c : {Case{"family, first-second third", "FAMILY", " First-Second Third"},
                          Case{"family, first", "FAMILY", "first"}, Case{"van der berg,  ANNA marie", "VAN DER BERG", " Anna Marie"},
                          Case{"solo", "SOLO", ""}}) {
        USER.name = c.line;
        // A value left from an earlier author must not survive: "solo" has no comma and has to
        // empty it.
        USER.first_name = "previous";
        GET_NAME_FIRSTNAME();
        EXPECT_EQ(USER.name, c.name) << c.line;
        EXPECT_EQ(USER.first_name, c.first) << c.line;
    }
    // A dot in a folder name does not count: run.2/x.buf keeps its folder, and only x.buf is cut.
    // A name without a dot just gets the suffix.
    for (const auto& [buffer, global] : std::vector<std::pair<std::string, std::string>>{
             {"CIF_files.buf", "CIF_files_global.cif"}, {"my.list.buf", "my_global.cif"},
             {"mybuffer", "mybuffer_global.cif"}, {"run.2/x.buf", "run.2/x_global.cif"}}) {
        EXPECT_EQ(global_cif_name(buffer), global) << buffer;
    }
}

TEST_F(GlobalCifTest, MissingBufferOrOnlyMissingFiles) {
    // Without a buffer the run stops before it creates an output file.
    EXPECT_EQ(run().find("      >>> CIF_files.buf does not exist !") != std::string::npos, true);
    EXPECT_FALSE(std::filesystem::exists("CIF_files_global.cif"));

    // With a buffer that leads to no CIF, the file is still written in the layout for several
    // structures, but its creation is not announced.
    write_file("CIF_files.buf", "gone.cif\n");
    const std::string out = run();
    EXPECT_FALSE(test_support::holds(out, "has been created"));
    const std::string text = read_file("CIF_files_global.cif");
    EXPECT_TRUE(test_support::holds(text, "GLOBAL CIF FILE FOR MULTIPLE STRUCTURES"));
    EXPECT_TRUE(test_support::holds(text, "EMBEDDED CIF FILES"));
    EXPECT_TRUE(test_support::holds(text, "END OF GLOBAL CIF FILE"));
    EXPECT_FALSE(test_support::holds(text, "Compound"));
}

TEST_F(GlobalCifTest, AnAuthorsFileWithoutBlocksStillGivesARow) {
    write_file("CIF_files.buf", "a.cif\nb.cif\n");
    // The tag on the last line has no name after it, so it does not count as an author.
    write_file("authors_list.txt", "no block here\n[AUTHOR]\n");
    const std::string out = run();
    EXPECT_TRUE(in_order(out, {"   >> Number of authors :  0"}));
    // A CIF loop needs at least one row of values, so both columns get a "?" when no author is
    // found.
    EXPECT_TRUE(test_support::holds(read_file("CIF_files_global.cif"), "_publ_author_address\n\n\n  ?\n  ?\n"));
    cif_reader::Reading r;
    readable("CIF_files_global.cif", r);
    // One row, whatever form the reader gives to an unknown value.
    if (r.status == 0) {
        // The values are printed as a list, so the absence of a comma means a single element.
        EXPECT_EQ(r.values["_publ_author_name"].find(','), std::string::npos);
    }
}

TEST_F(GlobalCifTest, TheGlobalCifListedInItsOwnBufferIsSkipped) {
    write_file("CIF_files.buf", "a.cif\nb.cif\n");
    // The first run is needed so that the global CIF exists when the second one meets it in the
    // list.
    run();
    // The next listing of the folder names the global CIF too.
    write_file("CIF_files.buf", "a.cif\nCIF_files_global.cif\n./CIF_files_global.cif\nb.cif\n");
    const std::string out = run();
    // Both spellings, with and without "./", are recognised as the output file, and the message
    // gives the plain name for each.
    EXPECT_EQ(test_support::count_of(out, "    !! CIF_files_global.cif is the global CIF itself: skipped"), 2);
    EXPECT_TRUE(in_order(out, {"       >>> CIF_files_global.cif has been created: it contains 2 CIF files."}));
    const std::vector<std::string> lines = lines_of(read_file("CIF_files_global.cif"));
    EXPECT_EQ(count(lines, "data_global"), 1);
    EXPECT_EQ(count(lines, "data_a"), 1);
}

TEST_F(GlobalCifTest, RepeatedBlockNamesAreRenamed) {
    // This block collides with the data_global that the run writes itself for the authors.
    write_file("g.cif", "data_global\n_x 1\n");
    // Block names are compared without regard to case, so A repeats the a of a.cif. The line
    // data_in_text lies inside a text field and is not a block header, so it must stay unchanged.
    write_file("a2.cif", "data_A\n_cell_length_a 7.0\n_publ_section_comment\n;\ndata_in_text\n;\n" + kEndA + "\n");
    write_file("CIF_files.buf", "g.cif\na.cif\na2.cif\n");
    const std::string out = run();
    // The suffix is the compound number of the file: global in file 1 becomes global_1, and A in
    // file 3 becomes A_3. The Sample ID shown remains the name found in the file.
    EXPECT_TRUE(in_order(out, {"           1. g.cif(Sample ID: global)", "   !! Data block global of g.cif renamed global_1",
                               "           3. a2.cif(Sample ID: A)", "   !! Data block A of a2.cif renamed A_3"}));
    const std::string text = read_file("CIF_files_global.cif");
    EXPECT_TRUE(test_support::holds(text, "\ndata_global_1\n"));
    EXPECT_TRUE(test_support::holds(text, "\ndata_A_3\n"));
    EXPECT_TRUE(test_support::holds(text, "\ndata_in_text\n"));
    // The rename touches the data block line only; the end marker keeps the name A.
    EXPECT_TRUE(test_support::holds(text, "#===END OF CIF FILE FOR COMPOUND 3 (A)"));
    cif_reader::Reading r;
    readable("CIF_files_global.cif", r);
}

TEST_F(GlobalCifTest, AHundredFilesEndTheRunBeforeAnythingIsWritten) {
    // This content would be lost if the output were opened before the files are counted.
    write_file("CIF_files_global.cif", "kept\n");
    std::string buffer;
    // Repeated names count one by one, so the same small file is enough to pass the limit of 99.
    for (int i = 0; i < 100; ++i) buffer += "a.cif\n";
    write_file("CIF_files.buf", buffer);
    const std::string out = run();
    EXPECT_TRUE(in_order(out, {"     !!! Number of CIF files can not exceed 99 !!", "     !!! MIRVANTE will be stopped !!!"}));
    EXPECT_FALSE(test_support::holds(out, "Input CIF files"));
    EXPECT_EQ(read_file("CIF_files_global.cif"), "kept\n");
}

TEST_F(GlobalCifTest, CompoundTenGetsTwoDigits) {
    std::string buffer;
    // The ten entries share the block name b, so the readers at the end also check that the names
    // were made distinct.
    for (int i = 0; i < 10; ++i) buffer += "b.cif\n";
    write_file("CIF_files.buf", buffer);
    // Replaces the b.cif of SetUp with one that has an end marker, so that the two-digit number
    // can be checked there as well as in the centred title.
    write_file("b.cif", "data_b\n#===END OF CIF FILE FOR b\n");
    run();
    const std::string text = read_file("CIF_files_global.cif");
    EXPECT_TRUE(test_support::holds(text, centred("Compound 10")));
    EXPECT_TRUE(test_support::holds(text, "#===END OF CIF FILE FOR COMPOUND 10 (b)"));
    cif_reader::Reading r;
    readable("CIF_files_global.cif", r);
}

}  // namespace
