// The edits of an instruction file: ABIN card and 511 code, weighting scheme from a result
// file, HFIX relocation and removal of riding atoms.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileSys.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;
using test_support::read_file;
using test_support::write_file;

namespace {

std::string info(const std::string& text) { return text.empty() ? std::string("   \n") : "  " + text + "\n"; }
std::string framed(const std::string& text) { return info("") + info(text) + info(""); }

class ShelxEditorsTest : public test_support::AppTest {
protected:
    void name(const std::string& file) { FILENAME_IN.INS = file; }
    // Nothing but the named files is left in the folder (no scratch file).
    std::vector<std::string> files() { return base::list_folder("", "*"); }
};

const std::string kLong(300, 'x');

}  // namespace

TEST_F(ShelxEditorsTest, AbinAndThe511Code) {
    struct Case {
        const char* text;
        bool remove_511;
        const char* written;  // nullptr: left as it was
        const char* message;  // "" for the single blank line
    };
    const std::string added = "    ABIN keyword has been added in the sq.ins file.";
    const std::string removed = "    511 code has been removed in the sq.ins file.";
    const Case cases[] = {
        {"TITL x  \nL.S. 10\nFVAR 1\nEND\n", false, "TITL x\nL.S. 10\nABIN\nFVAR 1\nEND\n", added.c_str()},
        {"abin\n ABIN\nL.S. 10\n", false, "abin\n ABIN\nL.S. 10\nABIN\n", added.c_str()},
        {"L.S. 4 0 0 511\nEND\n", false, "L.S. 4 0 0 \nABIN\nEND\n", added.c_str()},
        {"L.S. 4\nL.S. 6\n", false, "L.S. 4\nABIN\nL.S. 6\nABIN\n", added.c_str()},
        {"L.S. 4 0 0 511\nABIN\n", false, nullptr, "    ABIN keyword is already present in the sq.ins file."},
        {"TITL x\nFVAR 1\n", false, nullptr, "    No L.S. card in sq.ins: ABIN keyword not added."},
        {"TITL x   \nL.S. 4 0 0 511  \nEND\n", true, "TITL x\nL.S. 4 0 0 \nEND\n", removed.c_str()},
        // Only a last word that is exactly 511 is the code.
        {"L.S. 4 0 0 1511\n", true, nullptr, ""},
        {"L.S. 4\n", true, nullptr, ""},
    };
    for (const Case& c : cases) {
        write_file("sq.ins", c.text);
        name("sq.ins");
        READ_INS_AND_ADD_ABIN(c.remove_511);
        EXPECT_EQ(read_file("sq.ins"), c.written ? c.written : c.text) << c.text;
        EXPECT_EQ(console(), *c.message ? framed(c.message) : info("")) << c.text;
        EXPECT_EQ(files(), std::vector<std::string>{"sq.ins"});
    }

    // A long line is carried whole; a second ABIN job finds the card the first one added.
    write_file("sq.ins", kLong + "\nL.S. 10\n");
    READ_INS_AND_ADD_ABIN(false);
    EXPECT_EQ(read_file("sq.ins"), kLong + "\nL.S. 10\nABIN\n");
    console();
    READ_INS_AND_ADD_ABIN(false);
    EXPECT_EQ(console(), framed("    ABIN keyword is already present in the sq.ins file."));
}

TEST_F(ShelxEditorsTest, WeightingSchemeGoesIntoTheInstructionFileBesideTheResultFile) {
    const std::string res = "TITL job\nWGHT 0.1\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\nHKLF 4\nEND\n"
                            "WGHT 0.05 0.3\n" + kLong + "\n";
    write_file("job.res", res);
    write_file("job.ins", "old\n");
    name("job.res");
    READ_RES_AND_UPDATE_WGHT();
    EXPECT_EQ(read_file("job.ins"), "TITL job\nWGHT 0.05 0.3\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\nHKLF 4\nEND\n"
                                    "WGHT 0.05 0.3\n" + kLong + "\n");
    EXPECT_EQ(read_file("job.res"), res);
    EXPECT_EQ(console(), framed("    > Weighting scheme has been updated in job.ins file"));

    // Lower-case cards; the last WGHT card after any END card; the folder keeps its "." and
    // the name is cut in its last component.
    std::filesystem::create_directory("run.2");
    write_file("run.2/j.b.res", "wght 1\nend\nwght 2\nEND\nwght 3\n");
    name("run.2/j.b.res");
    READ_RES_AND_UPDATE_WGHT();
    EXPECT_EQ(read_file("run.2/j.ins"), "wght 3\nend\nwght 3\nEND\nwght 3\n");
    EXPECT_FALSE(base::file_exists("run.ins"));
    EXPECT_EQ(console(), framed("    > Weighting scheme has been updated in run.2/j.ins file"));

    // No refined card after END: nothing is written.
    write_file("k.res", "WGHT 0.1\nEND\n");
    name("k.res");
    READ_RES_AND_UPDATE_WGHT();
    EXPECT_FALSE(base::file_exists("k.ins"));
    EXPECT_EQ(console(), framed("    > Weighting scheme can not be updated !"));

    // A target that cannot be replaced: said so, nothing else changes.
    std::filesystem::create_directory("m.ins");
    write_file("m.res", "END\nWGHT 1\n");
    name("m.res");
    READ_RES_AND_UPDATE_WGHT();
    EXPECT_TRUE(base::folder_exists("m.ins"));
    EXPECT_EQ(console(), framed("   !! m.ins can not be created !!"));
    EXPECT_EQ(base::list_folder("", ".*"), std::vector<std::string>{});
}

TEST_F(ShelxEditorsTest, HfixLinesMoveAheadOfTheAtoms) {
    struct Case {
        const char* text;
        const char* written;
        int moved;  // -1: the file is left as it was, no message
    };
    const Case cases[] = {
        {"TITL x\nMERG 2\nFVAR 1\nC1 1 0.1 0.2 0.3 11 0.05\nHFIX 43 C1  \nAFIX 43\nH1 2 0.1 0.2 0.3 11 -1.2\n"
         "AFIX 0\n\nHKLF 4\nEND\n",
         "TITL x\nMERG 2\nHFIX 43 C1\nFVAR 1\nC1 1 0.1 0.2 0.3 11 0.05\nH1 2 0.1 0.2 0.3 11 -1.2\n\nHKLF 4\nEND\n", 1},
        // Every MERG line gets the block; a lower-case hfix moves, an indented one stays.
        {"MERG 2\nMERG 4\nFVAR 1\nhfix 23 C2\n HFIX 43 C1\nHFIX 137 C3\n",
         "MERG 2\nhfix 23 C2\nHFIX 137 C3\nMERG 4\nhfix 23 C2\nHFIX 137 C3\nFVAR 1\n HFIX 43 C1\n", 2},
        // Without a MERG line the block goes before the first FVAR line.
        {"L.S. 4\nFVAR 1\nC1 1\nHFIX 43 C1\nFVAR 2\n", "L.S. 4\nHFIX 43 C1\nFVAR 1\nC1 1\nFVAR 2\n", 1},
        // A continued card moves whole, its continuation not left to continue the atom before it.
        {"MERG 2\nFVAR 1\nC1 1 0.1 0.2 0.3 11 0.05\nHFIX 43 C1 C2 =\n  C3 C4\nC2 1 0.1 0.2 0.3 11 0.05\n",
         "MERG 2\nHFIX 43 C1 C2 =\n  C3 C4\nFVAR 1\nC1 1 0.1 0.2 0.3 11 0.05\nC2 1 0.1 0.2 0.3 11 0.05\n", 1},
        // No HFIX line: rewritten all the same, its AFIX lines gone.
        {"AFIX 66\nC1 1\nAFIX 0\n", "C1 1\n", 0},
        {"", "", 0},
        // HFIX lines already before FVAR: nothing is done.
        {"HFIX 43 C1\nFVAR 1\nHFIX 23 C2\nAFIX 43\n", nullptr, -1},
    };
    for (const Case& c : cases) {
        write_file("job.ins", c.text);
        name("job.ins");
        READ_INS_AND_RELOCATE_HFIX();
        EXPECT_EQ(read_file("job.ins"), c.written ? c.written : c.text) << c.text;
        EXPECT_EQ(console(), c.moved < 0 ? std::string()
                                         : framed("    >    " + std::to_string(c.moved) +
                                                  " HFIX instructions have been relocated before the atoms list "
                                                  "[job.ins file.]"))
            << c.text;
        EXPECT_EQ(files(), std::vector<std::string>{"job.ins"});
    }
}

TEST_F(ShelxEditorsTest, RidingAtomsAndBlankLinesAreRemoved) {
    struct Case {
        const char* text;
        const char* written;
    };
    // The hydrogen atoms of the groups go (an atom is H by its SFAC number), and the AFIX cards of
    // a group left without an atom.
    const Case cases[] = {
        {"SFAC C H\nFVAR 1\nC1 1 0.1\nAFIX 43\nH1 2 0.2\nAFIX 0\n\nH9 2 0.5\nHKLF 4\nEND\n",
         "SFAC C H\nFVAR 1\nC1 1 0.1\nH9 2 0.5\nHKLF 4\nEND\n"},
        // A rigid group of other atoms stays whole; an indented AFIX 0 closes; an indented AFIX
        // line opens none (the H atom after it stays); a stray AFIX 0 goes.
        {"SFAC C H N\nAFIX 66\nC1 1\nC2 1\n   AFIX   0\n AFIX 43\nH1 2\nAFIX_0\nN1 3\n",
         "SFAC C H N\nAFIX 66\nC1 1\nC2 1\n   AFIX   0\n AFIX 43\nH1 2\nN1 3\n"},
        // A group that is never closed ends at the HKLF or END card.
        {"SFAC C H\nC1 1\nAFIX 43\nH1 2\nHKLF 4\nEND\n", "SFAC C H\nC1 1\nHKLF 4\nEND\n"},
        {"SFAC C H\nC1 1\nAFIX 43\nH1 2\nEND\n", "SFAC C H\nC1 1\nEND\n"},
        {"TITL x  \n\n   \nEND\n", "TITL x\nEND\n"},
    };
    for (const Case& c : cases) {
        write_file("job.ins", c.text);
        name("job.ins");
        READ_INS_AND_REMOVE_H();
        EXPECT_EQ(read_file("job.ins"), c.written) << c.text;
        EXPECT_EQ(console(), framed("    > Hydrogen atoms have been removed from job.ins file.")) << c.text;
    }
    write_file("job.ins", kLong + "\n");
    READ_INS_AND_REMOVE_H();
    EXPECT_EQ(read_file("job.ins"), kLong + "\n");
}

// Every edit joins a card's lines as the reader does: a line after "=" goes with the card only
// when it begins with a blank. A card whose "=" no continuation follows leaves the next card as
// its own, in its place (no atom moved with an HFIX or AFIX card, or dropped with it), and is
// written without that "=", so that no card after it is read as its continuation; and a
// continued card is edited whole (ABIN after its last line, the 511 code on it, the refined
// WGHT card in place of the whole old one).
TEST_F(ShelxEditorsTest, ACardWhoseEqualsSignHasNoContinuationKeepsTheNextCard) {
    struct Case {
        void (*edit)();
        const char* file;     // the file edited
        const char* text;
        const char* target;   // the file written
        const char* written;
    };
    const Case cases[] = {
        {[] { READ_INS_AND_ADD_ABIN(false); }, "job.ins", "L.S. 4 =\nPLAN 20\nFVAR 1\n", "job.ins",
         "L.S. 4\nABIN\nPLAN 20\nFVAR 1\n"},
        {[] { READ_INS_AND_ADD_ABIN(false); }, "job.ins", "L.S. 4 =\n 0 0 511\nFVAR 1\n", "job.ins",
         "L.S. 4 =\n 0 0 \nABIN\nFVAR 1\n"},
        {[] { READ_INS_AND_ADD_ABIN(true); }, "job.ins", "L.S. 4 =\n 0 0 511\nFVAR 1\n", "job.ins",
         "L.S. 4 =\n 0 0 \nFVAR 1\n"},
        // 511 on the line after a "=" that it does not continue: no code of the L.S. card.
        {[] { READ_INS_AND_ADD_ABIN(true); }, "job.ins", "L.S. 4 =\nREM 511\n", "job.ins", "L.S. 4 =\nREM 511\n"},
        {[] { READ_RES_AND_UPDATE_WGHT(); }, "job.res", "WGHT 0.1 =\nFVAR 1\nHKLF 4\nEND\nWGHT 0.05 0.3\n", "job.ins",
         "WGHT 0.05 0.3\nFVAR 1\nHKLF 4\nEND\nWGHT 0.05 0.3\n"},
        {[] { READ_RES_AND_UPDATE_WGHT(); }, "job.res", "WGHT 0.1 =\n 0.2\nFVAR 1\nEND\nWGHT 0.05 =\n 0.3\n", "job.ins",
         "WGHT 0.05 =\n 0.3\nFVAR 1\nEND\nWGHT 0.05 =\n 0.3\n"},
        {[] { READ_INS_AND_RELOCATE_HFIX(); }, "job.ins",
         "MERG 2\nFVAR 1\nC1 1 0.1 0.2 0.3 11 0.05\nHFIX 43 C1 =\nC2 1 0.1 0.2 0.3 11 0.05\nAFIX 43 =\n"
         "H2 2 0.1 0.2 0.3 11 -1.2\nHKLF 4\n",
         "job.ins",
         "MERG 2\nHFIX 43 C1\nFVAR 1\nC1 1 0.1 0.2 0.3 11 0.05\nC2 1 0.1 0.2 0.3 11 0.05\nH2 2 0.1 0.2 0.3 11 -1.2\n"
         "HKLF 4\n"},
        {[] { READ_INS_AND_REMOVE_H(); }, "job.ins",
         "SFAC C H N\nC1 1 0.1 0.2 0.3 11 0.05\nAFIX 43\nH1 2 0.1 0.2 0.3 11 -1.2 =\nAFIX 0\nN1 3 0.1 0.2 0.3 11 0.05\nEND\n",
         "job.ins", "SFAC C H N\nC1 1 0.1 0.2 0.3 11 0.05\nN1 3 0.1 0.2 0.3 11 0.05\nEND\n"},
    };
    for (const Case& c : cases) {
        write_file(c.file, c.text);
        name(c.file);
        c.edit();
        EXPECT_EQ(read_file(c.target), c.written) << c.text;
        console();
    }
}

// A CR that belongs to a line's text (one more than the CR of a CR LF end, or a run of them
// ending the file) stays through every edit, however often it is run; the CR of a plain CR LF
// end is dropped as the reader drops it.
TEST_F(ShelxEditorsTest, CarriageReturnsInTheTextOfALineStay) {
    const std::string text = "TITL x\r\r\nL.S. 4\r\nFVAR 1\nhfix 43 C1\nC2 .1\r\r\r";
    const std::string kept = "TITL x\r\r\nL.S. 4\nFVAR 1\nhfix 43 C1\nC2 .1\r\r\r\n";
    struct Case {
        void (*edit)();
        std::string written;
    };
    const Case cases[] = {
        {[] { READ_INS_AND_ADD_ABIN(false); }, "TITL x\r\r\nL.S. 4\nABIN\nFVAR 1\nhfix 43 C1\nC2 .1\r\r\r\n"},
        {[] { READ_INS_AND_RELOCATE_HFIX(); }, "TITL x\r\r\nL.S. 4\nhfix 43 C1\nFVAR 1\nC2 .1\r\r\r\n"},
        {[] { READ_INS_AND_REMOVE_H(); }, kept},
    };
    for (const Case& c : cases) {
        write_file("job.ins", text);
        name("job.ins");
        c.edit();
        EXPECT_EQ(read_file("job.ins"), c.written);
        c.edit();
        EXPECT_EQ(read_file("job.ins"), c.written);
        console();
    }
}
