// The archive builder's run: its inputs, the archive file, the flavour of the refinement CIF
// and the data block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/create_archive_CIF/archive_fixture.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "src/read_CIF_file.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;
using namespace archive_test;

namespace {

// Runs the whole archive build in a prepared folder and checks what it leaves behind. A test first
// changes the global settings or the input files, then calls run(), then reads the screen text,
// the folder listing and the lines of the archive. Because run() also returns true when the
// builder stops early, a stop has to be recognised from its message and from the absence of an
// archive. Two tests need no run and call the flavour and item-line routines directly.
class DriverTest : public ArchiveRunTest {};

// The method text is changed in place: one outer pair of single or double quotes goes, inner ones
// stay, so "'it''s'" becomes "it''s". The flags are not exclusive, since an Olex2 text that also
// names SHELXL sets both. Letter case counts: "olex2-1.5" sets none.
TEST(ArchiveFlavour, CreationMethodSetsTheFlags) {
    struct Case {
        const char* method;
        const char* stored;
        bool shelxl, olex2, ks, jana;
    } cases[] = {
        {"'SHELXL-2018/3'", "SHELXL-2018/3", true, false, false, false},
        {"\"SHELXL-2018/3\"", "SHELXL-2018/3", true, false, false, false},
        {"Olex2 1.5 (compiled with SHELXL 2019)", "Olex2 1.5 (compiled with SHELXL 2019)", true, true, false, false},
        {"olex2-1.5", "olex2-1.5", false, false, false, false},
        {"?", "?", false, false, false, false},
        {"Jana2006", "Jana2006", false, false, false, true},
        {"KESTRANE", "KESTRANE", false, false, true, false},
        {"'it''s'", "it''s", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Two flags start as true, so a call that only set flags and never cleared them would
        // fail. The other two are covered by the order of the rows: the row after an Olex2 or
        // KESTRANE match expects that flag to be false again.
        ARCHIVE_BUILDER::SHELXL_CIF = ARCHIVE_BUILDER::JANA_CIF = true;
        std::string m = c.method;
        ARCHIVE_BUILDER::SET_ARCHIVE_FLAVOUR(m);
        EXPECT_EQ(m, c.stored);
        EXPECT_EQ(ARCHIVE_BUILDER::SHELXL_CIF, c.shelxl);
        EXPECT_EQ(ARCHIVE_BUILDER::OLEX2_CIF, c.olex2);
        EXPECT_EQ(ARCHIVE_BUILDER::KS_CIF, c.ks);
        EXPECT_EQ(ARCHIVE_BUILDER::JANA_CIF, c.jana);
    }
}

// Both inputs name absent files, so the run ends before an archive is created and without asking a
// question. The folder still holds the same four files.
TEST_F(DriverTest, NoInputStopsWithoutAnyFile) {
    INPUT_CIF_FILE(1) = "none.cif";
    INPUT_CIF_FILE(2) = "other.cif";
    ASSERT_TRUE(run());
    const std::string screen = console();
    EXPECT_TRUE(test_support::in_order(screen, {"   ", "  CIF files do not exist. Program will be stopped !", "   "}))
        << screen;
    EXPECT_FALSE(has_line(files(), "mirvante_archive.cif"));
    EXPECT_EQ(files().size(), 4u);
}

// Only an answer beginning with y or Y builds the archive here. "n", an empty line and no input at
// all give the default, no.
TEST_F(DriverTest, SomeInputsMissingAsksWhetherToGoOn) {
    // Ten inputs, the fourth missing: the list keeps the positions of the others.
    NB_INPUT_CIF_FILE = 10;
    for (int i = 3; i <= 10; ++i) {
        INPUT_CIF_FILE(i) = "extra" + std::to_string(i) + ".cif";
        // Seven copies are made, for 3 and 5 to 10. With the four files already in the folder that
        // gives the 11 counted below when nothing is built.
        if (i != 4) std::filesystem::copy_file("import.cif", INPUT_CIF_FILE(i));
    }
    struct Case {
        const char* answer;
        bool built;
    } cases[] = {{"y\n", true}, {"Yes please\n", true}, {"n\n", false}, {"\n", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The archive of the previous case must go first, or the existence check below would pass
        // on an old file.
        std::filesystem::remove("mirvante_archive.cif");
        // The answer has to be waiting before run(), which reads it when it asks its question.
        type(c.answer);
        // Discards earlier screen text, so the messages checked below come from this run.
        console();
        ASSERT_TRUE(run());
        const std::string screen = console();
        EXPECT_TRUE(test_support::in_order(screen, {"      >>> extra4.cif does not exist !",
                                                    "   >>> Final archive CIF file will not be completed !!",
                                                    "       Do you want to continue (y/n[=def]) ?"}))
            << screen;
        EXPECT_EQ(std::filesystem::exists("mirvante_archive.cif"), c.built);
        if (!c.built) {
            EXPECT_EQ(files().size(), 11u);  // the inputs alone
            continue;
        }
        const std::vector<std::string> archive = lines("mirvante_archive.cif");
        // Numbers are positions in the input list, not a count of the files found: extra5.cif is
        // listed as 5 although it is the fourth one present, and no line stands for extra4.cif.
        for (int i = 1; i <= 10; ++i) {
            const std::string name = base::strip(INPUT_CIF_FILE(i));
            EXPECT_EQ(has_line(archive, framed(base::fmt_I(i, 2) + ". " + name)), i != 4) << name;
        }
    }
}

// The default name gains "_hkl" when reflection data are included. A name set in ARCHIVE_NAME is
// used as it stands: the switch is still on in the second run, yet the file is final.cif.
TEST_F(DriverTest, ArchiveNameFollowsTheReflectionSwitchAndTheSetting) {
    Include_HKL_file = true;
    ASSERT_TRUE(run());
    EXPECT_TRUE(std::filesystem::exists("mirvante_archive_hkl.cif"));
    EXPECT_FALSE(std::filesystem::exists("mirvante_archive.cif"));
    ARCHIVE_NAME = "final.cif";
    ASSERT_TRUE(run());
    EXPECT_TRUE(std::filesystem::exists("final.cif"));
    EXPECT_NE(console().find("   >> final.cif file has been created."), std::string::npos);
}

// The folder in the name does not exist, so the opening fails. The run neither creates that folder
// nor leaves another file, and the count stays at four.
TEST_F(DriverTest, ArchiveThatCannotBeOpenedStopsTheRun) {
    ARCHIVE_NAME = "no_such_folder/final.cif";
    ASSERT_TRUE(run());
    EXPECT_TRUE(test_support::in_order(
        console(), {"   ", "    Error opening no_such_folder/final.cif file. Program will be stopped !!", "   "}));
    EXPECT_EQ(files().size(), 4u);
}

TEST_F(DriverTest, DataBlockAuditAndChemistryOpening) {
    CIF_audit = true;
    // A quote inside a composed value and a blank inside the sample ID.
    USER.name = "D' Angelo";
    USER.first_name = "Ann";
    USER.email = "ann@lab.example";
    USER.address = "Lab 3\\\\Main street\\\\Valdun";
    // The framed lines at the head of import.cif supply the date and the sample ID. The ID names
    // the block, its blanks turned into underscores, and takes precedence over data_import. The
    // date is read day first: 02/01/2025 is 2 January.
    test_support::write_file("import.cif", framed("Date of experiment : 02/01/2025") + "\n" +
                                               framed("Sample ID : my sample 2") + "\n" + framed("Software : x") +
                                               "\n\ndata_import\n");
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    const std::size_t block = line_at(a, "data_my_sample_2");
    ASSERT_LT(block + 20, a.size());
    // Values start in column 41, after the item name padded to 40. The address is split at each
    // double backslash into the lines of a text field, indented by two blanks.
    const std::vector<std::string> expected = {
        "data_my_sample_2",
        "",
        kDash,
        framed("Date of experiment: 02 janvier 2025"),
        kDash,
        "",
        "_audit_creation_date                    2026-06-15",
        "_audit_creation_method                  'SHELXL-2018/3, MIRVANTE (26.06)'",
        "",
        "_audit_contact_author_name              \"D' Angelo, Ann\"",
        "_audit_contact_author_email             'ann@lab.example'",
        "_audit_contact_author_address",
        ";",
        "  Lab 3",
        "  Main street",
        "  Valdun",
        ";",
        "",
        kDash,
        "#                             CHEMICAL INFORMATION                             #",
        kDash,
        " ",
        "_chemical_name_systematic",
        ";",
        " ?",
        ";"};
    EXPECT_EQ(std::vector<std::string>(a.begin() + static_cast<long>(block),
                                       a.begin() + static_cast<long>(block + expected.size())),
              expected);
    EXPECT_TRUE(IsValidCif("mirvante_archive.cif"));
}

TEST_F(DriverTest, UnknownCreationMethodLeavesOutDateBoxAndAudit) {
    CIF_audit = true;
    std::string job = test_support::read_file("job.cif");
    // 15 is the length of the replaced text with its two quotes.
    job.replace(job.find("'SHELXL-2018/3'"), 15, "?");
    test_support::write_file("job.cif", job);
    // No import.cif and no data block but the global one: the block is data_global.
    job.replace(job.find("data_s42"), 8, "data_global");
    test_support::write_file("job.cif", job);
    NB_INPUT_CIF_FILE = 1;
    ASSERT_TRUE(run());
    const std::vector<std::string> a = lines("mirvante_archive.cif");
    const std::size_t block = line_at(a, "data_global");
    ASSERT_LT(block + 3, a.size());
    // Two empty lines and then the chemistry heading follow the block line, with no date box
    // between them.
    EXPECT_EQ(a[block + 1], "");
    EXPECT_EQ(a[block + 2], "");
    EXPECT_EQ(a[block + 3], kDash);
    EXPECT_EQ(a[block + 4], "#                             CHEMICAL INFORMATION                             #");
    // rfind with position 0 matches only at the start of a line, so this asserts that no audit
    // item is written although CIF_audit is on.
    for (const std::string& l : a) EXPECT_NE(l.rfind("_audit_", 0), 0u) << l;
}

TEST_F(DriverTest, SolventMaskingResultsOfTheRefinementCif) {
    std::string job = test_support::read_file("job.cif");
    // The volume and the electron count stand in comment lines, which a plain CIF reader would
    // skip. They are picked up from there and kept as text, without conversion to numbers.
    job += "\n_platon_squeeze_void_nr 1\n# Solvent Accessible Volume = 245.6\n# Electrons Found in S.A.V. = 61.2\n";
    test_support::write_file("job.cif", job);
    ASSERT_TRUE(run());
    EXPECT_TRUE(SQUEEZE_APPLIED);
    EXPECT_EQ(ARCHIVE_BUILDER::SQUEEZE_VOLUME, "245.6");
    EXPECT_EQ(ARCHIVE_BUILDER::SQUEEZE_ELECTRONS, "61.2");
    EXPECT_NE(console().find("# Solvent Accessible Volume =                   extracted from job.cif [245.6]"),
              std::string::npos);
    EXPECT_EQ(::ATOM_SITE_NB_ITEM, 15);
}

// A value of blanks only is written as "?", so the item still has a value and the CIF stays
// readable. Other values lose their outer blanks: " 4 " is written as "4".
TEST(ArchiveItemLine, BlankValueIsAQuestionMark) {
    test_support::TempFolder dir;
    test_support::InFolder in(dir.path());
    ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(70, "items.cif"), 0);
    ARCHIVE_BUILDER::write_archive_item("_audit_contact_author_phone", "   ");
    ARCHIVE_BUILDER::write_archive_item("_cell_formula_units_Z", " 4 ");
    CIF_MODULE::CLOSE_CIF_TARGET();
    EXPECT_EQ(test_support::read_file("items.cif"),
              "_audit_contact_author_phone             ?\n_cell_formula_units_Z                   4\n");
}

}  // namespace
