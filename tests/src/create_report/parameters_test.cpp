// The report parameters read from the archive CIF.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "report_run.h"
#include "src/create_report/report_tables.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;

// Adds nothing to its base: TEST_F takes the suite name from the fixture class, so this gives the
// tests below a name of their own.
class ReportParameters : public test_support::ReportRunTest {};

TEST(ReportParameterTables, CountsAndSpotValues) {
    // A fatal check, because the lines below index this table up to row 29 and would run past the
    // end of a shorter one.
    ASSERT_EQ(ITEM_TABLE.size(), 30u);
    // A row can hold several spellings of one item, so the names are summed apart from the rows:
    // 80 names over 30 rows. Adding a spelling changes this sum but not the row count.
    std::size_t names = 0;
    for (const ItemRow& r : ITEM_TABLE) names += r.names.size();
    EXPECT_EQ(names, 80u);
    EXPECT_STREQ(ITEM_TABLE[0].names[0], "_chemical_formula_moiety");
    EXPECT_STREQ(ITEM_TABLE[12].names[1], "_diffrn_reflns_av_uneti/neti");
    EXPECT_STREQ(ITEM_TABLE[29].names[3], "_geom_hbond_publ_flag");
    // Fatal for the same reason: rows 5 and 6 are read below.
    ASSERT_EQ(DEVICE_TABLE.size(), 7u);
    EXPECT_STREQ(DEVICE_TABLE[0].words[1], "APEX-II");
    EXPECT_FALSE(DEVICE_TABLE[5].contains);
    EXPECT_STREQ(DEVICE_TABLE[5].model, "XtaLAB Synergy Dualflex");
    EXPECT_TRUE(DEVICE_TABLE[6].words.empty());
}

TEST_F(ReportParameters, DemoArchiveValues) {
    read(demo());
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_chemical_formula_sum"), "C12 H10 O2");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_space_group_name_H-M_alt"), "P 21/c");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_diffrn_reflns_av_unetI/netI"), "0.0250");
    // The doubled backslash is C++ escaping; the value itself holds a single one, as CIF writes a
    // Greek alpha.
    EXPECT_EQ(ARCHIVE_DEVICE.TEXT("_diffrn_radiation_type"), "MoK\\a");
    EXPECT_EQ(ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT, "D8 Venture (Bruker-AXS)");
    EXPECT_EQ(ARCHIVE_ITEMS.WEIGHTING_A, "0.0391");
    EXPECT_EQ(ARCHIVE_ITEMS.WEIGHTING_B, "0.1436");
    EXPECT_TRUE(ARCHIVE_ITEMS.GEOM_BOND_LOOP);
    EXPECT_TRUE(ARCHIVE_ITEMS.GEOM_ANGLE_LOOP);
    EXPECT_FALSE(ARCHIVE_ITEMS.GEOM_TORSION_LOOP);
    EXPECT_EQ(ARCHIVE_BLOCK_NAME, "demo");
    EXPECT_EQ(SAMPLE_ID, "demo");
    // Stops the test here if the loop was not read, so that operator 2 is not asked for when it
    // was never stored. OP_STRING counts from 1.
    ASSERT_EQ(GLOBAL_VARIABLES::N_OP, 4);
    EXPECT_EQ(GLOBAL_VARIABLES::OP_STRING(2), "-x, y+1/2, -z+1/2");
    // The program's own records see the archive's values.
    EXPECT_EQ(GLOBAL_VARIABLES::CIF_PARAMETER.cell_length_a, "5.6200(3)");
    EXPECT_EQ(GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "0.71073");
}

TEST_F(ReportParameters, CommentHeadItems) {
    // These items stand in comment lines, which a plain CIF reader would skip. The last line
    // repeats a label without its colon and must not replace the value taken from the line before
    // it.
    read("# Date of experiment : 2026-03-04  #\n"
         "# Proposer : Dupont       #\n"
         "# TOLVA ID : 26-017 extra\n"
         "# Sample ID : 'two words'\n"
         "# Sample ID without colon\n");
    // The date keeps the blanks on both sides and loses only the closing "#", while the proposer
    // below keeps everything after the colon, "#" included. Code that uses either value has to
    // expect this.
    EXPECT_EQ(EXPERIMENT_DATE, " 2026-03-04  ");
    EXPECT_EQ(PROPOSER, " Dupont       #");
    // Both identifiers are cut at the first blank after the value starts: "26-017 extra" gives
    // "26-017". Quotes do not hold words together here, so 'two words' gives "'two" with its
    // opening quote.
    EXPECT_EQ(TOLVA_ID, "26-017");
    EXPECT_EQ(SAMPLE_ID, "'two");
}

TEST_F(ReportParameters, DiffractometerNames) {
    // The text is the model followed by the maker in brackets. "KappaCCD (Nonius) (Nonius)" shows
    // the maker twice because the model text already carries it. A device that matches no row, as
    // with the lower-case name, gives "?" for both parts.
    const struct {
        const char *device, *text;
    } cases[] = {
        {"'Bruker APEX-II CCD'", "APEXII Kappa-CCD (Bruker-AXS)"},
        {"'Bruker VENTURE'", "D8 Venture (Bruker-AXS)"},
        {"'SMART X2S'", "SMART X2S benchtop (Bruker-AXS)"},
        {"KappaCCD", "KappaCCD (Nonius) (Nonius)"},
        {"'XtaLAB Synergy, HyPix'", "XtaLAB Synergy Dualflex (Rigaku)"},
        {"'xtalab synergy'", "? (?)"},
    };
    for (const auto& c : cases) {
        // Every case is a new archive holding this one item, so a name left from the previous case
        // would show up as a wrong text.
        read(std::string("_diffrn_measurement_device_type ") + c.device + "\n");
        EXPECT_EQ(ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT, c.text) << c.device;
    }
}

// a and b of a SHELXL scheme wherever they stand in its text; any other text is a as given.
TEST_F(ReportParameters, WeightingTermsWhereverTheyStand) {
    // In the first case the bracket after the plus sign gives a = 0.0343 and the term before the
    // closing "]" gives b = 0.3015; the later "P=" must not disturb either. The third case has no
    // P term at all, so a is still found and b becomes "?".
    const struct {
        const char* details;
        const char* a;
        const char* b;
    } cases[] = {
        {"'calc w=1/[\\s^2^(Fo^2^)+(0.0343P)^2^+0.3015P] where P=(Fo^2^+2Fc^2^)/3'", "0.0343", "0.3015"},
        {"'w=1/[\\s^2^(Fo^2^)+(0.1P)^2^+12.5P]'", "0.1", "12.5"},
        {"'w=1/[\\s^2^(Fo^2^)+(0.0500)^2^]'", "0.0500", "?"},
        {"'sigma'", "sigma", "?"},
    };
    for (const auto& c : cases) {
        read(std::string("_refine_ls_weighting_details ") + c.details + "\n");
        EXPECT_EQ(ARCHIVE_ITEMS.WEIGHTING_A, c.a) << c.details;
        EXPECT_EQ(ARCHIVE_ITEMS.WEIGHTING_B, c.b) << c.details;
    }
}

// Nothing of an earlier archive stands for this one: group, system, operators, solvent, b.
TEST_F(ReportParameters, NothingKeptFromAnEarlierArchive) {
    read("_space_group_name_H-M_alt 'P 21/c'\n_space_group_crystal_system monoclinic\n"
         "_refine_ls_weighting_details 'w=1/[\\s^2^(Fo^2^)+(0.0391P)^2^+0.1436P] where P=(Fo^2^+2Fc^2^)/3'\n"
         "# Solvent Accessible Volume = 123.4\n# Electrons Found in S.A.V. = 56\n");
    // 123.4 has no exact binary form, so the comparison allows for rounding; the reset value
    // further down is exactly zero and is compared exactly.
    EXPECT_FLOAT_EQ(SOLVENT_VOLUME, 123.4f);
    EXPECT_EQ(SOLVENT_ELECTRONS, 56);
    // This text names no b, no solvent lines and no operators, so whatever is still set for them
    // afterwards can only come from the first read.
    read("_space_group_name_H-M_alt 'P b c a'\n_space_group_crystal_system orthorhombic\n"
         "_refine_ls_weighting_details 'w=1/[\\s^2^(Fo^2^)+(0.0500)^2^]'\n");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_space_group_name_H-M_alt"), "P b c a");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_space_group_crystal_system"), "orthorhombic");
    EXPECT_EQ(ARCHIVE_ITEMS.WEIGHTING_B, "?");
    EXPECT_EQ(SOLVENT_VOLUME, 0.0f);
    EXPECT_EQ(SOLVENT_ELECTRONS, 0);
    // A space group symbol alone brings no operators: the count stays 0 although P b c a has
    // symmetry of its own.
    EXPECT_EQ(GLOBAL_VARIABLES::N_OP, 0);
}

// The solvent lines are read whatever the acquisition setting; the acquisition block is not.
TEST_F(ReportParameters, SolventLinesWithoutAcquisitionSetting) {
    GLOBAL_VARIABLES::Report_acq = false;
    // Zeroed by hand so that the 0 expected after the read shows that no acquisition line was
    // counted.
    GLOBAL_VARIABLES::ACQ_LINES_NB = 0;
    read("# Solvent Accessible Volume = 250.5\n# Electrons Found in S.A.V. = 81\n# Software : X\n#  line 2\n\n");
    EXPECT_FLOAT_EQ(SOLVENT_VOLUME, 250.5f);
    EXPECT_EQ(SOLVENT_ELECTRONS, 81);
    EXPECT_EQ(base::trim(SOLVENT_VOLUME_LINE), "# Solvent Accessible Volume = 250.5");
    EXPECT_EQ(GLOBAL_VARIABLES::ACQ_LINES_NB, 0);
    GLOBAL_VARIABLES::Report_acq = true;
    // With the setting on, the three comment lines are counted and the blank line after them is
    // not. The two texts come without the blank after the colon, unlike the experiment date.
    read("# Software : X\n# Mean rotation speed    : 0.5 deg/s\n# Total exposition time : 12 min\n\n");
    EXPECT_EQ(GLOBAL_VARIABLES::ACQ_LINES_NB, 3);
    EXPECT_EQ(ROTATION_SPEED_TEXT, "0.5 deg/s");
    EXPECT_EQ(EXPOSURE_TIME_TEXT, "12 min");
}

TEST_F(ReportParameters, OperatorLoops) {
    // The operator is the second column here, so it has to be found by its place in the loop
    // header and not taken as the first value of the row. The two operators are the identity and
    // the inversion, which is why the group worked out below is P -1.
    read("loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n1 'x, y, z'\n2 '-x, -y, -z'\n"
         "_cell_length_a 5.1\n");
    ASSERT_EQ(GLOBAL_VARIABLES::N_OP, 2);
    EXPECT_EQ(GLOBAL_VARIABLES::OP_STRING(2), "-x, -y, -z");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_cell_length_a"), "5.1");  // the line after the loop is read
    // No symbol: the group comes from the operators.
    EXPECT_EQ(base::trim(ARCHIVE_ITEMS.TEXT("_space_group_name_H-M_alt")), "P -1");
    std::string many = "_space_group_name_H-M_alt 'P 1'\nloop_\n_space_group_symop_operation_xyz\n";
    // 200 rows are 8 more than can be kept. The surplus is dropped with a console message and the
    // read goes on.
    for (int i = 0; i < 200; ++i) many += "'x, y, z'\n";
    read(many);
    EXPECT_EQ(GLOBAL_VARIABLES::N_OP, 192);
    EXPECT_NE(console().find(" !! More than 192 symmetry operators in archive.cif: the first 192 are used"), std::string::npos);
}

TEST_F(ReportParameters, TwinInstructions) {
    // BASF without a TWIN line is enough to mark a twin, and the matrix then starts with -1.
    read("BASF 0.25\n");
    EXPECT_TRUE(TWINNED);
    EXPECT_TRUE(TWIN_INSTRUCTION);
    EXPECT_FLOAT_EQ(TWIN_MATRIX[0][0], -1.0f);
    // The nine numbers replace the matrix of the previous read: the first, 1, lands in [0][0] and
    // the fifth, -1, in [1][1]. There is no BASF this time, so TWINNED must fall back to false,
    // while HKLF 5 sets a flag of its own.
    read("TWIN 1 0 0 0 -1 0 0 0 -1\nHKLF 5\n");
    EXPECT_FALSE(TWINNED);
    EXPECT_FLOAT_EQ(TWIN_MATRIX[1][1], -1.0f);
    EXPECT_FLOAT_EQ(TWIN_MATRIX[0][0], 1.0f);
    EXPECT_TRUE(TWIN_HKLF5);
}

TEST_F(ReportParameters, ItemNamesIgnoreCaseAndLaterSigmaWins) {
    // The sigmaI and unetI spellings share one item, so 0.02 replaces 0.01 because it comes later.
    // The "#" inside quotes belongs to the value and starts no comment, and the text between
    // semicolons comes back without its delimiters or line ends.
    read("_CELL_LENGTH_B 7.5\n_diffrn_reflns_av_sigmaI/netI 0.01\n_diffrn_reflns_av_unetI/netI 0.02\n"
         "_exptl_crystal_colour 'pale # blue'\n_chemical_formula_moiety\n;\nC6 H6\n;\n");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_cell_length_b"), "7.5");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_diffrn_reflns_av_unetI/netI"), "0.02");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_exptl_crystal_colour"), "pale # blue");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_chemical_formula_moiety"), "C6 H6");
}

TEST_F(ReportParameters, HeldLinesDropTheirEndsAsReadLineByLine) {
    const std::string long_line = "# " + std::string(300, 'x');
    struct Case {
        std::string text;
        // These are views, so what they point to must outlive the table: string literals do, and
        // so does long_line, declared before it. A view of a temporary string would dangle.
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"_cell_length_b 7.5\r\n\r\n_cell_length_c 9.1", {"_cell_length_b 7.5", "", "_cell_length_c 9.1"}},
        // Only the "\r" just before a line end goes; one alone at the very end is a last line.
        {"# a\r\r\n# b\rc\n\r", {"# a\r", "# b\rc", ""}},
        // Lines are held whole, whatever their length.
        {long_line + "\n", {long_line}},
    };
    for (const Case& c : cases) {
        // Names the failing case by its opening 40 characters, which keeps the 300-character line
        // out of the message.
        SCOPED_TRACE(c.text.substr(0, 40));
        read(c.text);
        std::vector<std::string_view> held = {"data_report"};  // the block line read() puts first
        held.insert(held.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(ARCHIVE_LINES, held);
    }
    // The values behind CR LF ends are those of the same archive with LF ends.
    read("_cell_length_b 7.5\r\n_chemical_formula_moiety\r\n;\r\nC6 H6\r\n;\r\n");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_cell_length_b"), "7.5");
    EXPECT_EQ(ARCHIVE_ITEMS.TEXT("_chemical_formula_moiety"), "C6 H6");
    // Releasing must empty the lines together with the text; no held line is used after this
    // point.
    release_archive();
    EXPECT_TRUE(ARCHIVE_LINES.empty());
    EXPECT_TRUE(ARCHIVE_TEXT.empty());
}

TEST_F(ReportParameters, MissingArchiveIsRefusedWithoutStopping) {
    GLOBAL_VARIABLES::ARCHIVE_CIF = "nosuch.cif";
    // A missing file is reported through the return value and a console message. The call has to
    // come back for the next check to run at all.
    EXPECT_FALSE(GET_CIF_PARAMETERS());
    EXPECT_NE(console().find(">>> nosuch.cif does not exist !"), std::string::npos);
}

}  // namespace
