// The deposition roads of the command line: CREATE_CIF_BUFFER lists the folder's CIFs, CGC
// gathers the listed ones into the global CIF; each opens its file in the editor and ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "../base/fake_program.h"
#include "../base/output_lines.h"
#include "../base/temp_folder.h"
#include "../support/cif_reader.h"
#include "../support/cif_syntax.h"
#include "cli_run.h"
#include "tests/support/reader_missing.h"

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;

namespace {

// A run folder whose settings name an editor that only notes the file it was given.
class DepositionRun : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::write_program(tools_.file("fake_editor"), "printf '%s\\n' \"$@\" >> \"$EDITOR_LOG\"\n");
        dir_.write("mirvante.ini", "[EXTERNAL APPLICATIONS]\neditor = " + tools_.file("fake_editor") + "\n");
    }
    // The editor script finds its log only through EDITOR_LOG, so a test has to start the program
    // here. Runs within one test append to the same log.
    RunResult run(const std::vector<std::string>& words) {
        return dir_.run(words, "", {{"EDITOR_LOG", tools_.file("editor.log")}});
    }
    // Where no editor was started the log was never created, so the comparisons with an empty
    // string rely on read_file giving empty text for an absent file.
    std::string edited() const { return test_support::read_file(tools_.file("editor.log")); }

    // Kept apart from the run folder, so the script and its log are not among the files the
    // program finds there.
    test_support::TempFolder tools_;
    test_support::RunFolder dir_;
};

TEST_F(DepositionRun, GlobalCifOfTwoStructures) {
    // Only a.cif carries a closing banner line, so the gathering meets a file with one and a file
    // without.
    dir_.write("a.cif", "data_a\n_cell_length_a 5.0\n#===END OF CIF FILE FOR a.cif" + std::string(50, ' ') + "#\n");
    dir_.write("b.cif", "data_b\n_cell_length_a 6.0\n");
    // The absent name stands between two present ones: b.cif must still be gathered, and it is
    // numbered 2, not 3.
    dir_.write("CIF_files.buf", "a.cif\nmissing.cif\nb.cif\n");
    // The accents are UTF-8 bytes, which the CIF must hold as the ASCII code \'e. The four
    // backslashes are two in the file, and they part the affiliation into lines: "Laboratoire X"
    // ends its own line in the result.
    dir_.write("authors_list.txt", "[AUTHOR]\ndupont, jean-marc ren\xc3\xa9\nLaboratoire X\\\\Universit\xc3\xa9 Y\n2 rue Z\n75000 Paris\n");
    const RunResult r = run({"CGC"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"      Creation of a global CIF file for multiple structures deposition:",
                                 "       CIF buffer: CIF_files.buf", "      >>> missing.cif does not exist !",
                                 "    Author list extracted from \"authors_list.txt\" file.",
                                 "     . DUPONT,  Jean-Marc Ren\\'e", "   >> Number of authors :  1",
                                 "       Input CIF files: ", "           1. a.cif(Sample ID: a)",
                                 "      >>> missing.cif does not exist !", "           2. b.cif(Sample ID: b)",
                                 "       >>> CIF_files_global.cif has been created: it contains 2 CIF files."}));
    // The message comes once before the author list and once among the input files. The ordered
    // search above would also pass with a third.
    EXPECT_EQ(count_of(r.out, "      >>> missing.cif does not exist !"), 2);
    EXPECT_EQ(edited(), "CIF_files_global.cif\n");
    const std::string global = dir_.file("CIF_files_global.cif");
    EXPECT_TRUE(holds(test_support::read_file(global), "\n  'DUPONT,  Jean-Marc Ren\\'e'\n;\n  Laboratoire X\n"));
    EXPECT_TRUE(IsValidCif(global));
    cif_reader::Reading reading = cif_reader::read(global);
    // Status 77 means that no reader is installed, so it is handled before the assertion below,
    // which would take it for a failed reading.
    if (reading.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader installed";
    ASSERT_EQ(reading.status, 0) << reading.out;
    for (const char* block : {"global", "a", "b"}) EXPECT_TRUE(holds(reading.out, "\"block\": \"" + std::string(block) + "\""));
    // The reader gives the value as a quoted list in which a backslash is doubled, so \\'e here is
    // \'e in the CIF.
    EXPECT_EQ(reading.values["_publ_author_name"], "[\"DUPONT,  Jean-Marc Ren\\\\'e\"]");
}

TEST_F(DepositionRun, AMissingBufferEndsTheRunWithoutAFile) {
    const RunResult r = run({"CREATE_GLOBAL_CIF", "other.buf"});
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"       CIF buffer: other.buf", "      >>> other.buf does not exist !"}));
    // The output name comes from the buffer's: CIF_files.buf gives CIF_files_global.cif, so
    // other.buf would give this one.
    EXPECT_FALSE(dir_.has("other_global.cif"));
    EXPECT_EQ(edited(), "");
}

TEST_F(DepositionRun, BufferOfTheFolderCifs) {
    // Empty files are enough, since the extension alone, in either case, decides what is listed.
    dir_.write("b.cif", "");
    dir_.write("A.CIF", "");
    dir_.write("notes.txt", "");
    RunResult r = run({"CREATE_CIF_BUFFER"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, "\n       >>> CIF_files.buf has been created: it contains 2 CIF files.\n"));
    EXPECT_EQ(dir_.text("CIF_files.buf"), "A.CIF\nb.cif\n");
    EXPECT_EQ(edited(), "CIF_files.buf\n");
}

TEST_F(DepositionRun, BufferOfAnEmptyFolderIsNotLeft) {
    // Were this name split by a shell, a file called hacked would appear. An empty folder still
    // ends with status 0, unlike a missing buffer.
    const RunResult r = run({"CREATE_CIF_BUFFER", "x; touch hacked"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, "\n     No .CIF files in the current folder !!\n"));
    EXPECT_FALSE(dir_.has("x; touch hacked"));
    EXPECT_FALSE(dir_.has("hacked"));
    EXPECT_EQ(edited(), "");
}

// The buffer's name is the second word: a structure named there in error (thpp.cif, any case
// of its extension), or a name that is a link to one of the listed CIFs, is refused by name;
// every CIF stays as it was, no buffer is written, the editor is not opened and the run ends
// failed. A buffer of another name is made as before.
TEST_F(DepositionRun, ABufferNameThatWouldWriteOverACifIsRefused) {
    const std::string thpp = test_support::real_cif_text("thpp.cif"), nacl = test_support::real_cif_text("NaCl.cif");
    dir_.write("thpp.cif", thpp);
    dir_.write("NaCl.cif", nacl);
    // The link's own name has no .cif ending, so the extension rule cannot catch it; only
    // following it to thpp.cif does.
    std::filesystem::create_symlink("thpp.cif", dir_.file("list"));
    // On a case-sensitive file system NaCl.CIF, like nothere.cif, names no existing file, so the
    // refusal rests on the ending and not on a file being there.
    const struct {
        const char* name;
        std::string said;
    } refused[] = {{"thpp.cif", "    !! thpp.cif: a CIF buffer name may not end in .cif: nothing is written !!"},
                   {"NaCl.CIF", "    !! NaCl.CIF: a CIF buffer name may not end in .cif: nothing is written !!"},
                   {"nothere.cif", "    !! nothere.cif: a CIF buffer name may not end in .cif: nothing is written !!"},
                   {"list", "    !! list is thpp.cif, a file this run reads: it is not written over !!"},
                   {"./list", "    !! ./list is thpp.cif, a file this run reads: it is not written over !!"}};
    // The names share one folder and one log, so anything a refused run left behind would also
    // fail the later rounds.
    for (const auto& road : refused) {
        SCOPED_TRACE(road.name);
        const RunResult r = run({"CREATE_CIF_BUFFER", road.name});
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, road.said + "\n")) << r.out;
        EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
        EXPECT_EQ(dir_.text("thpp.cif"), thpp);
        EXPECT_EQ(dir_.text("NaCl.cif"), nacl);
        EXPECT_TRUE(std::filesystem::is_symlink(dir_.file("list")));
        EXPECT_FALSE(dir_.has("nothere.cif"));
        EXPECT_FALSE(dir_.has("CIF_files.buf"));
        EXPECT_EQ(edited(), "");
    }
    const RunResult r = run({"CREATE_CIF_BUFFER", "list.buf"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "\n       >>> list.buf has been created: it contains 2 CIF files.\n")) << r.out;
    // The link is still in the folder but is not listed, which keeps the count at two.
    EXPECT_EQ(dir_.text("list.buf"), "NaCl.cif\nthpp.cif\n");
    EXPECT_EQ(dir_.text("thpp.cif"), thpp);
    // The log has gathered every run of this test, so this single line also shows that no refused
    // run opened the editor.
    EXPECT_EQ(edited(), "list.buf\n");
}

}  // namespace
