// The defaults of the shared state: the reset by MIRVANTE_INIT, the anode selection, the
// diffractometer presets, the citation texts, the keyword-name table and the start values
// that later calculations rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Every block that MIRVANTE_INIT assigns, copied whole.
struct Snapshot {
    // The order of the members matters: take() fills them by position. A new block needs a member
    // here, an entry in take(), a comparison in expect_same, and a change with its check in the
    // reset test.
    MIRVANTE_MODULE::IdentityBlock identity;
    MIRVANTE_MODULE::ExternalProgramsBlock programs;
    SiteBlock site;
    CitationBlock citations;
    SwitchesBlock switches;
    WorkingBlock working;
    TWIN_MODULE::TwinBlock twin;
    OptionsBlock options;
    PATTERN_PROFILE_MODULE::PatternBlock pattern;
    // decltype follows the declaration of the anode table, so a change of its type needs no edit
    // here.
    decltype(WAVELENGTH_MODULE::X_TARGET) x_target;
    ModelBlock model;
    // A single counter rather than a block; it is compared with EXPECT_EQ, so a failure shows both
    // numbers.
    int nb_user_mat;
    CreateFlags create;
    CIF_POWDER_MODULE::CIF_POWDER_RECORD powder;
    LastStateBlock last;
    KeywordTableBlock keywords;

    // Copies the live globals into a record of values, so later changes to the globals do not
    // reach it. An entry dropped from the end would leave its member value-initialised instead of
    // stopping the build.
    static Snapshot take() {
        return {MIRVANTE_MODULE::IDENTITY, MIRVANTE_MODULE::EXTERNAL_PROGRAMS, SITE, CITATIONS, SWITCHES,
                WORKING, TWIN_MODULE::TWIN, OPTIONS, PATTERN_PROFILE_MODULE::PATTERN, WAVELENGTH_MODULE::X_TARGET,
                MODEL, MATRIX_LIST_MODULE::NB_USER_MAT, CREATE_FLAGS, CIF_POWDER_MODULE::CIF_POWDER, LAST_STATE,
                KEYWORD_TABLE};
    }
};

// Compares block by block, so that a failure names the block that was not restored.
void expect_same(const Snapshot& a, const Snapshot& b) {
    // These checks are not fatal, so one run reports all blocks that differ. The equality stands
    // inside EXPECT_TRUE, which makes the failure text quote the member's name and not its
    // contents.
    EXPECT_TRUE(a.identity == b.identity);
    EXPECT_TRUE(a.programs == b.programs);
    EXPECT_TRUE(a.site == b.site);
    EXPECT_TRUE(a.citations == b.citations);
    EXPECT_TRUE(a.switches == b.switches);
    EXPECT_TRUE(a.working == b.working);
    EXPECT_TRUE(a.twin == b.twin);
    EXPECT_TRUE(a.options == b.options);
    EXPECT_TRUE(a.pattern == b.pattern);
    EXPECT_TRUE(a.x_target == b.x_target);
    EXPECT_TRUE(a.model == b.model);
    EXPECT_EQ(a.nb_user_mat, b.nb_user_mat);
    EXPECT_TRUE(a.create == b.create);
    EXPECT_TRUE(a.powder == b.powder);
    EXPECT_TRUE(a.last == b.last);
    EXPECT_TRUE(a.keywords == b.keywords);
}

// Runs each test between two calls of MIRVANTE_INIT, so it starts from the defaults and leaves
// them behind. What the reset does not touch has to be put back by hand.
class DefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { MIRVANTE_INIT(); }
    void TearDown() override {
        MIRVANTE_INIT();
        // MIRVANTE_INIT leaves this flag as it is, so an anode chosen in one test would still
        // count as known in the next.
        WAVELENGTH_MODULE::X_TARGET_KNOWN = false;
    }
};

// A run that changed something in every block, then RESET's MIRVANTE_INIT.
TEST_F(DefaultsTest, ResetReturnsEveryBlockToTheFreshState) {
    // SetUp has just run the reset, so this is the state that the second reset must reproduce.
    const Snapshot fresh = Snapshot::take();

    // Each value set below has to differ from its default, or its block would not become dirty.
    // That is why flags that start true, such as CREATE_LOG_file, ON_SCREEN and INCLUDE_SQUEEZE,
    // are set to false.
    MIRVANTE_MODULE::MIRVANTE.login = "someone";
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = "/usr/bin/browser";
    USER.name = "SMITH";
    LAB_USER = true;
    DIFFRACTOMETER_STOE = true;
    WEB.ADDRESS(3) = "https://x";
    STRUCTURE_SOLUTION.name = "SIR97";
    DEBUG_MODE = true;
    DEBUG_LEVEL_3 = true;
    ON_SCREEN = false;
    FILENAME_IN.CIF = "x.cif";
    SADABS.T_MIN = 0.7f;
    SHELX_REFERENCE.DETAILS(2) = "changed";
    NB_DIST_CALC = 2;
    ATOM1_DIST(1) = "C1";
    TWIN_MODULE::TWIN_BASF = 0.3f;
    EXPERT_MODE = true;
    Max_ref = 200000;
    LOGO(2) = "mine.png";
    LATEX_TITLE_TEXT_COLOR.HEXA_STRING = "000000";
    PATTERN_PROFILE_MODULE::X_PATTERN.XMAX = 90.0f;
    PATTERN_PROFILE_MODULE::PDP_SIMU.plot_PRF = true;
    WAVELENGTH_MODULE::X_TARGET(2).listed = false;
    // One call changes several things: the wavelength, the selected mark in the anode table and
    // KEYWORD_WAVE. It also raises X_TARGET_KNOWN, which TearDown clears.
    GET_X_RADIATION("X_CU");
    SPACE_GROUP_SYMBOL = "P 21/c";
    KEYWORD_CELL = true;
    SFAC.TYPE(1) = "C";
    MATRIX_LIST_MODULE::NB_USER_MAT = 3;
    create_CIF = true;
    KEYWORD_CREATE_INS = true;
    CIF_POWDER_MODULE::CIF_POWDER.pd_calc_method = "Rietveld";
    // Replaces the current device description and raises a diffractometer flag, both of which the
    // reset must undo.
    apply_device_preset("SUPERNOVA");
    UNIT_CELL.PARAM[0] = 5.4f;
    MOLECULE.Z_UNIT = 4;
    INCLUDE_SQUEEZE = false;
    SQUEEZE_FILE_LINES(1) = "line";
    SQUEEZE_FILE_LINES_NB = 1;
    WRITE_KEYS(5) = false;
    HELP_ARG(1) = "CELL";
    NB_HELP_ARG = 1;

    const Snapshot dirty = Snapshot::take();
    // Every block was changed, so the comparison below cannot pass by accident.
    EXPECT_FALSE(dirty.identity == fresh.identity);
    EXPECT_FALSE(dirty.programs == fresh.programs);
    EXPECT_FALSE(dirty.site == fresh.site);
    EXPECT_FALSE(dirty.citations == fresh.citations);
    EXPECT_FALSE(dirty.switches == fresh.switches);
    EXPECT_FALSE(dirty.working == fresh.working);
    EXPECT_FALSE(dirty.twin == fresh.twin);
    EXPECT_FALSE(dirty.options == fresh.options);
    EXPECT_FALSE(dirty.pattern == fresh.pattern);
    EXPECT_FALSE(dirty.x_target == fresh.x_target);
    EXPECT_FALSE(dirty.model == fresh.model);
    EXPECT_NE(dirty.nb_user_mat, fresh.nb_user_mat);
    EXPECT_FALSE(dirty.create == fresh.create);
    EXPECT_FALSE(dirty.powder == fresh.powder);
    EXPECT_FALSE(dirty.last == fresh.last);
    EXPECT_FALSE(dirty.keywords == fresh.keywords);

    MIRVANTE_INIT();
    // The order of the arguments has no effect on the result; what matters is that the snapshot is
    // taken after the second reset.
    expect_same(Snapshot::take(), fresh);
}

// The member initialisers are the design's start values, so the state before the first
// MIRVANTE_INIT already holds them, and the routine adds only what needs the tables.
TEST_F(DefaultsTest, BlocksWithoutTablesEqualTheirDefaultRecords) {
    // The right-hand side holds the member initialisers alone. A start value assigned in
    // MIRVANTE_INIT but not given as an initialiser, or the other way round, fails here. The
    // citations and the keyword table are not compared in this way.
    EXPECT_TRUE(MIRVANTE_MODULE::IDENTITY == MIRVANTE_MODULE::IdentityBlock{});
    EXPECT_TRUE(MIRVANTE_MODULE::EXTERNAL_PROGRAMS == MIRVANTE_MODULE::ExternalProgramsBlock{});
    EXPECT_TRUE(SITE == SiteBlock{});
    EXPECT_TRUE(SWITCHES == SwitchesBlock{});
    EXPECT_TRUE(OPTIONS == OptionsBlock{});
    EXPECT_TRUE(PATTERN_PROFILE_MODULE::PATTERN == PATTERN_PROFILE_MODULE::PatternBlock{});
    EXPECT_TRUE(MODEL == ModelBlock{});
    EXPECT_TRUE(CREATE_FLAGS == CreateFlags{});
    EXPECT_TRUE(CIF_POWDER_MODULE::CIF_POWDER == CIF_POWDER_MODULE::CIF_POWDER_RECORD{});
}

TEST_F(DefaultsTest, ResetKeepsWhatItDoesNotOwn) {
    // Selecting an anode sets the wavelength, the selected mark and X_TARGET_KNOWN together. The
    // reset clears the first two and keeps the third, so afterwards the flag can be true with no
    // anode selected.
    GET_X_RADIATION("X_MO");
    KEYBOARD_SESSION = true;
    SPG.SG_NUMBER = 14;
    MIRVANTE_INIT();
    // The anode flag and the space group have resets of their own; the keyboard session
    // belongs to the program shell.
    EXPECT_TRUE(WAVELENGTH_MODULE::X_TARGET_KNOWN);
    EXPECT_TRUE(KEYBOARD_SESSION);
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_EQ(WAVELENGTH, 0.0f);
    for (const auto& t : WAVELENGTH_MODULE::X_TARGET) EXPECT_FALSE(t.selected);
    // The reset has just been shown to keep these three, so they are cleared one by one; otherwise
    // they would leak into later tests.
    KEYBOARD_SESSION = false;
    WAVELENGTH_MODULE::X_TARGET_KNOWN = false;
    SPG_INIT();
}

TEST_F(DefaultsTest, StartValuesOfTheRun) {
    EXPECT_EQ(MIRVANTE_MODULE::MIRVANTE.version, "26.06");
    // Both sides are the same literal rounded to float, so exact comparison works. Against the
    // double 26.06 it would fail.
    EXPECT_EQ(MIRVANTE_MODULE::MIRVANTE.version_value, 26.06f);
    EXPECT_EQ(MIRVANTE_MODULE::MIRVANTE.year, "2026");
    // The address is built from the host in the build settings, so only the path is fixed here.
    EXPECT_EQ(MIRVANTE_MODULE::MIRVANTE.url_news,
              std::string(MIRVANTE_BUILD::WEB_HOST) + "/zarud/mirvante/MIRVANTE_news.txt");
    EXPECT_TRUE(MIRVANTE_MODULE::CREATE_LOG_file);
    EXPECT_TRUE(MIRVANTE_MODULE::CREATE_CFL_file);
    EXPECT_FALSE(MIRVANTE_MODULE::CHECK_UPDATE);
    // Only the editor, the browser and the image converter are defined without settings.
    EXPECT_EQ(MIRVANTE_MODULE::MY_WORD.COMMAND, "?");
    EXPECT_EQ(MIRVANTE_MODULE::MY_PDFLATEX.COMMAND, "?");
    EXPECT_EQ(MIRVANTE_MODULE::MY_XYZ_VIEWER.COMMAND, "?");
    EXPECT_EQ(MIRVANTE_MODULE::MY_CONVERT.OPTIONS, " -bordercolor rgb(255,255,255) -border 1 ");
    // The default command begins with a double quote, so code that uses it as a path has to expect
    // the quote. EXIST stays false although a command is set.
    EXPECT_EQ(MIRVANTE_MODULE::MY_BROWSER.COMMAND.front(), '"');
    EXPECT_FALSE(MIRVANTE_MODULE::MY_BROWSER.EXIST);

    EXPECT_EQ(Max_ref, 1500000);
    // Comparing addresses shows that the two qualified names refer to one variable; equal values
    // alone would not show it.
    EXPECT_EQ(&HKL_MODULE::Max_ref, &Max_ref);
    EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2,I4,6F8.5)");
    EXPECT_EQ(THRESHOLD, 0.03f);
    EXPECT_EQ(I_SIG, 3.0f);
    EXPECT_EQ(LOCK_wave_value, 0.02f);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "???");
    EXPECT_EQ(WAVELENGTH, 0.0f);
    // The flags are joined with ||, so the check passes only if all of them are false; further
    // down, && demands that all are true.
    EXPECT_FALSE(KEYWORD_CELL || KEYWORD_SPGR || KEYWORD_WAVE);
    EXPECT_TRUE(SKIP_START_MENU);
    EXPECT_FALSE(EXPERT_MODE || SHOW_SETUP || DEBUG_MODE || DEBUG_LEVEL_1 || DEBUG_LEVEL_2 || DEBUG_LEVEL_3);
    EXPECT_TRUE(ON_SCREEN && DETAILS_ON_SCREEN && MESSAGES_ON_SCREEN && INCLUDE_SQUEEZE);
    EXPECT_EQ(BEAM_TYPE, "x-rays");
    EXPECT_TRUE(BEAM_X_RAYS);
    EXPECT_EQ(MOLECULE.Z_UNIT, 1);
    EXPECT_EQ(DEBUG_UNIT, 10);
    // The 1-based arrays are probed at high indexes here and below (2000, 1500, 50, 100), which
    // shows that the start value is not confined to the first elements.
    EXPECT_EQ(SFAC.TYPE(2000), "?");
    EXPECT_EQ(ATOM_ADP_TYPE(1), "isotr");
    EXPECT_EQ(R_VDW(1500), -1.0f);
    // The start values differ from field to field, -999, -0.99 and -99 in this group, so no single
    // number can be used to test for an unchanged value.
    EXPECT_EQ(SADABS.T_MAX, -999.0f);
    EXPECT_EQ(SADABS.REJECTED_UNIQUE, -0.99f);
    EXPECT_EQ(SADABS.RINT_S(50), -99.0f);
    EXPECT_EQ(SAINT.ABS_PROGRAM, "SADABS");
    EXPECT_EQ(TWIN_MODULE::TWIN_BASF, -9999.0f);
    EXPECT_TRUE(MODEL.read_lst.all && MODEL.read_lst.rho && !MODEL.read_lst.split_edit);
    EXPECT_EQ(SQUEEZE_FILE_NAME, "platon.sqf");
    EXPECT_EQ(SQUEEZE_UNIT, 61);
    EXPECT_EQ(SORT_OUT_N(100), 1);
    EXPECT_EQ(STO(1), 1.0f);
    EXPECT_EQ(STO(2), 0.0f);
    EXPECT_EQ(LOGO(1), "TOLVA_logo.jpg");
    EXPECT_EQ(LOGO(3), "vide.png");
    EXPECT_EQ(LATEX_TITLE1_TEXT_COLOR.LATEX_STRING, "{rgb}{0.5,     0,       0.5}");
    // Pointers let the loop check the four globals without copying them, and the fatal size check
    // protects front(), back() and the substr calls below.
    for (const std::string* frame : {&CIF_SEP_LINE, &CIF_HASH_LINE, &CIF_BLANK_LINE, &CIF_DOT_LINE}) {
        ASSERT_EQ(frame->size(), 80u);
        EXPECT_EQ(frame->front(), '#');
        EXPECT_EQ(frame->back(), '#');
    }
    // One '#', 78 filling characters and one '#' give the 80 columns.
    EXPECT_EQ(CIF_SEP_LINE.substr(1, 78), std::string(78, '-'));
    EXPECT_EQ(CIF_DOT_LINE.substr(1, 78), std::string(78, '.'));
    // The dash line is a second name for the separator line, so changing one changes both.
    EXPECT_EQ(&CIF_DASH_LINE, &CIF_SEP_LINE);
}

// The data-set readers and the writers that follow share one variable per concept, while
// the runs the absorption listing took and the runs whose integration listing exists (and
// their two kinds of fast-scan flags) stay apart: the integration reader clears the second.
TEST_F(DefaultsTest, DataSetNamesShareOneVariablePerConcept) {
    // These pairs are compared by address because many of them hold equal start values, and a
    // comparison of values would pass for separate variables too. If a pair were split, a reader
    // could fill one name while a writer used the other.
    EXPECT_EQ(&CELL_ESD_GIVEN, &CELL_ESD_KNOWN);
    EXPECT_EQ(&READ_OK, &CHECK_OK);
    EXPECT_EQ(&UB_MATRIX_VALUES, &UB_MATRIX);
    EXPECT_EQ(&FACE_DIM, &CRYSTAL.FACE_DISTANCE);
    EXPECT_EQ(&CRYSTAL_SIZE, &CRYSTAL.SIZE);
    EXPECT_EQ(&BRAVAIS_SPG, &UNIT_CELL.HM_SYMBOL);
    EXPECT_EQ(&MERGED_RAW_INPUT, &SAINT.INPUT_0M);
    EXPECT_EQ(&NB_EFF_SCANS, &SAINT.NB_SCAN_REDUCTION);
    EXPECT_EQ(&ABS_PROGRAM_VERSION, &SAINT.ABS_VERSION);
    EXPECT_EQ(&MERGING_POINT_GROUP, &SADABS.POINT_GROUP);
    EXPECT_EQ(&LS_FILE, &FILENAME_IN.LS);
    EXPECT_EQ(&NB_RUN, &NB_SCANS);
    EXPECT_EQ(&SHUTTERLESS, &SHUTTERLESS_MODE);
    // The casts to void* let objects of unlike types be compared by address.
    EXPECT_NE(static_cast<void*>(&SCAN_EFF), static_cast<void*>(&EFF));
    EXPECT_NE(static_cast<void*>(&SAINT.FAST_SCAN), static_cast<void*>(&FAST_SCAN));
    EXPECT_FALSE(TWIN_MODULE::TWIN_LAW_READ);
    EXPECT_EQ(TWIN_MODULE::NB_DOMAIN, 0);
}

TEST_F(DefaultsTest, DefaultReflectionLineIsEightyColumns) {
    // (3I4,2F8.2,I4,6F8.5): three indices, F2 and sigma, a batch number, six cosines.
    EXPECT_EQ(3 * 4 + 2 * 8 + 4 + 6 * 8, 80);
    EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2,I4,6F8.5)");
    // Two names with equal text: the default is kept under its own name so that a changed format
    // can be told from it.
    EXPECT_EQ(HKL_FORMAT_DEFAULT, HKL_FORMAT);
    // This format adds up to 12 + 6 + 30 + 26 = 74 columns, not 80. The blanks after its commas
    // belong to the text and are compared as well.
    EXPECT_EQ(HKL_FORMAT_KS, "(3I4,I6, 2F15.3, 2F13.5)");
}

TEST_F(DefaultsTest, PatternSetsPerBeamKind) {
    using namespace PATTERN_PROFILE_MODULE;
    struct Case {
        // A pointer, so each check reads the live pattern set and not a copy made when the table
        // was built.
        const PATTERN_PARAMETERS* p;
        float xmax, step, wave, scale, cthm, rpolar;
        int job;
    };
    // The X-ray and synchrotron rows differ in wave, cthm and rpolar only. The neutron row has its
    // own range, step, scale and job type as well.
    const Case cases[] = {
        {&X_PATTERN, 120.0f, 0.01f, 1.5406f, 0.01f, 0.79f, 0.5f, 2},
        {&S_PATTERN, 120.0f, 0.01f, 0.68964f, 0.01f, 1.0f, 0.1f, 2},
        {&N_PATTERN, 140.0f, 0.025f, 1.23f, 100.0f, 1.0f, 0.0f, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p->XMIN, 0.0f);
        EXPECT_EQ(c.p->XMAX, c.xmax);
        EXPECT_EQ(c.p->STEP, c.step);
        EXPECT_EQ(c.p->WAVE, c.wave);
        EXPECT_EQ(c.p->SCALE, c.scale);
        EXPECT_EQ(c.p->CTHM, c.cthm);
        EXPECT_EQ(c.p->RPOLAR, c.rpolar);
        EXPECT_EQ(c.p->JOB_TYPE, c.job);
        // BACK_COEF counts from 0, unlike the tables read with round brackets. One coefficient is
        // in use although index 7 exists, which matches NB_BACK_COEF being 1.
        EXPECT_EQ(c.p->BACK_COEF[0], 50.0f);
        EXPECT_EQ(c.p->BACK_COEF[7], 0.0f);
        EXPECT_EQ(c.p->NB_BACK_COEF, 1);
    }
    // The X-ray and synchrotron peak shapes are the same.
    EXPECT_TRUE(X_PROFILE == S_PROFILE);
    EXPECT_TRUE(X_PROFILE_TCH == S_PROFILE_TCH);
    EXPECT_EQ(N_PROFILE.U, 0.0146f);
    EXPECT_EQ(N_PROFILE_TCH.Y, 0.0089f);
    EXPECT_EQ(PROFILE_FUNCTION, "PV");
    EXPECT_EQ(PARTICLE_SIZE, 9999.0f);
    EXPECT_EQ(PDP_SIMU.pdp_beam, "x-rays");
    // The simulation starts with the same beam and wavelength as the X-ray pattern set; a change
    // to one of the two has to be made in the other.
    EXPECT_EQ(PDP_SIMU.pdp_wave, 1.5406f);
}

// ---- Anode selection ------------------------------------------------------------------

TEST_F(DefaultsTest, AnodeTableInItsKeyOrder) {
    using WAVELENGTH_MODULE::X_TARGET;
    // The anodes stand in order of rising wavelength, and their positions are the indexes expected
    // by the selection test below, such as 3 for Cu. X_TARGET counts from 1 and these arrays from
    // 0, hence the i - 1.
    const char* labels[] = {"Ag", "Mo", "Cu", "Ni", "Co", "Fe", "Cr"};
    const float ka1[] = {0.55942f, 0.70932f, 1.54059f, 1.65805f, 1.78919f, 1.93631f, 2.28988f};
    const float ka2[] = {0.56380f, 0.71360f, 1.54431f, 1.66199f, 1.79321f, 1.94043f, 2.29428f};
    const float kb1[] = {0.49708f, 0.63225f, 1.39220f, 1.50017f, 1.62083f, 1.75650f, 2.08480f};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(X_TARGET(i).label, labels[i - 1]);
        EXPECT_EQ(X_TARGET(i).ka1, ka1[i - 1]);
        EXPECT_EQ(X_TARGET(i).ka2, ka2[i - 1]);
        EXPECT_EQ(X_TARGET(i).kb1, kb1[i - 1]);
        EXPECT_FALSE(X_TARGET(i).selected);
        EXPECT_TRUE(X_TARGET(i).listed);
    }
    EXPECT_EQ(X_TARGET(1).tics_file, "xrays_tics_ag.pgf");
    EXPECT_EQ(X_TARGET(7).mac_file, "xrays_mac_cr.pgf");
}

TEST_F(DefaultsTest, RecognisedAnodeNamesSelectTheirAnode) {
    struct Case {
        // A std::string and not a char pointer, because the first case is built at run time: 4
        // letters and 252 blanks, 256 characters in all. It shows that trailing blanks do not
        // prevent a match.
        std::string name;
        int index;
        float ka1;
    };
    const Case cases[] = {
        {"X_CU" + std::string(252, ' '), 3, 1.54059f}, {"XMO", 2, 0.70932f}, {"XAG", 1, 0.55942f},
        {"X_CR", 7, 2.28988f},  {"X_NI", 4, 1.65805f}, {"XNI", 4, 1.65805f},
        {"XCO", 5, 1.78919f},   {"X_FE", 6, 1.93631f},
    };
    for (const Case& c : cases) {
        // Trimmed so that the failure text is not filled with 252 blanks.
        SCOPED_TRACE(base::trim(c.name));
        // A value that no anode in the table has, so the check after the call cannot pass on a
        // wavelength that was left alone.
        WAVELENGTH = 0.71073f;
        GET_X_RADIATION(c.name);
        EXPECT_EQ(WAVELENGTH, c.ka1);
        EXPECT_TRUE(WAVELENGTH_MODULE::X_TARGET_KNOWN);
        EXPECT_TRUE(KEYWORD_WAVE);
        // Exactly one anode may be marked. As the rounds follow each other without a reset, this
        // also shows that a new choice removes the mark of the one before.
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(WAVELENGTH_MODULE::X_TARGET(i).selected, i == c.index);
    }
    WAVELENGTH_MODULE::X_TARGET_KNOWN = false;
}

TEST_F(DefaultsTest, OtherNamesClearTheSelectionAndKeepTheWavelength) {
    // The match is exact apart from trailing blanks: a small letter, a leading blank, a missing X,
    // a hyphen or an extra character at the end each make the name unknown, as does an empty name.
    for (std::string_view name : {"X_Cu", " X_CU", "CU", "X-CU", "X_CUX", "XCU_", "", "X"}) {
        SCOPED_TRACE(std::string(name));
        // A valid choice comes first, so there are flags and a mark for the unknown name to clear.
        GET_X_RADIATION("X_FE");
        // Replaces the 1.93631 that X_FE has just set; the check can then tell a kept wavelength
        // from one set by the earlier choice.
        WAVELENGTH = 0.71073f;
        GET_X_RADIATION(name);
        EXPECT_EQ(WAVELENGTH, 0.71073f);
        EXPECT_FALSE(WAVELENGTH_MODULE::X_TARGET_KNOWN);
        EXPECT_FALSE(KEYWORD_WAVE);
        for (const auto& t : WAVELENGTH_MODULE::X_TARGET) EXPECT_FALSE(t.selected);
    }
}

// ---- Diffractometer presets -----------------------------------------------------------

TEST_F(DefaultsTest, NoSettingsFileGivesTheApexDescription) {
    CIF_DEFAULT_VALUES();
    // A reference to the current description, so the checks read the record that the call filled.
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    EXPECT_TRUE(d == CIF_parameter_DEVICE_APEX);
    // The single quotes are part of the stored value, as in a CIF item whose text contains blanks.
    EXPECT_EQ(d.diffrn_measurement_device_type, "'APEXII Bruker-AXS'");
    // The C++ literal \\a is one backslash and an a, the CIF code for the Greek letter alpha.
    EXPECT_EQ(d.diffrn_radiation_type, "MoK\\a");
    EXPECT_EQ(d.diffrn_radiation_wavelength, "0.71073");
    EXPECT_EQ(d.diffrn_detector_area_resol_mean, "8.33");
    EXPECT_EQ(d.computing_data_collection, "'Bruker APEX2 (Bruker, 2014)'");
    EXPECT_EQ(d.computing_data_reduction, "'Bruker APEX2 (Bruker, 2014)'");
    EXPECT_EQ(d.diffracto_radiation_type, "MoK\\a");
    EXPECT_EQ(d.diffrn_radiation_probe, "x-ray");
    EXPECT_EQ(d.diffrn_source_target, "?");
    // An empty text and "?" are different start values here, so code that looks for a missing
    // entry has to treat both.
    EXPECT_EQ(d.diffrn_source_type, "");
    EXPECT_EQ(d.computing_structure_solution, "?");
    EXPECT_TRUE(SITE == SiteBlock{});  // no diffractometer-kind flag raised
}

TEST_F(DefaultsTest, PresetQuirksAreKept) {
    // Two names hold equal records, so the key without an anode gives the molybdenum description.
    EXPECT_TRUE(CIF_parameter_DEVICE_D8V == CIF_parameter_DEVICE_D8V_MO);
    // In this record the wavelength is empty while the radiation type is "?"; the preset test
    // below sees the same pair after the selection.
    EXPECT_EQ(CIF_parameter_DEVICE_SUPERNOVA.diffrn_radiation_wavelength, "");
    EXPECT_EQ(CIF_parameter_DEVICE_SUPERNOVA.diffrn_radiation_type, "?");
    EXPECT_EQ(CIF_parameter_DEVICE_SUPERNOVA.diffracto_radiation_type, "");
    EXPECT_EQ(CIF_parameter_DEVICE_SUPERNOVA.diffrn_radiation_monochromator, "multiplayer optics");
    EXPECT_EQ(CIF_parameter_DEVICE_CAD4.computing_data_reduction, "'?'");
    EXPECT_EQ(CIF_parameter_DEVICE_CAD4.diffrn_source, "");
    EXPECT_EQ(CIF_parameter_DEVICE_SYNERGY.diffrn_detector_area_resol_mean, "13.3333");
    EXPECT_EQ(CIF_parameter_DEVICE_SYNERGY.diffrn_radiation_monochromator, "miror");
    EXPECT_EQ(CIF_parameter_DEVICE_STOE.diffrn_detector, "'EIGER2 1M CDTE'");
    EXPECT_EQ(CIF_parameter_DEVICE_STOE.diffracto_radiation_source, "X-ray microsource");
    EXPECT_EQ(CIF_parameter_DEVICE_STOE.diffrn_radiation_source, "Axo_Mo");
    EXPECT_EQ(CIF_parameter_DEVICE_D8V_AG.diffrn_radiation_wavelength, "0.56087");
    // The quotes belong to the stored text in this record but not in the next, so a writer cannot
    // rely on them either way.
    EXPECT_EQ(CIF_parameter_DEVICE_D8V_CU.diffrn_source, "'Incoatec microfocus sealed tube'");
    EXPECT_EQ(CIF_parameter_DEVICE_D8V_MO.diffrn_source, "Incoatec microfocus sealed tube");
    EXPECT_EQ(CIF_parameter_DEVICE_KCCD.diffrn_measurement_device, "'95mm CCD camera on \\k-goniostat'");
    EXPECT_EQ(CIF_parameter_DEVICE_KCCD.computing_publication_material(1), "?");
    EXPECT_EQ(CIF_parameter_DEVICE_XCALIBUR.diffrn_measurement_device, "");
    EXPECT_EQ(CIF_parameter_DEVICE_XCALIBUR.diffrn_measurement_device_type, "'CCD Saphire 3 Xcalibur'");
    // The right-hand side is the current description just after the reset; no preset has been
    // applied yet.
    EXPECT_EQ(CIF_parameter_DEVICE_X2S.computing_publication_material,
              CIF_PARAMETER_DEVICE.computing_publication_material);
}

TEST_F(DefaultsTest, PresetSelectionRaisesItsFamilyFlags) {
    struct Case {
        const char* key;
        // The flags that must be up after the selection, held by address; those not in the set
        // must be down.
        std::set<const bool*> raised;
    };
    const Case cases[] = {
        {"D8V", {&DIFFRACTOMETER_D8V}},
        {"D8V_AG", {&DIFFRACTOMETER_D8V, &DIFFRACTOMETER_D8V_MO}},
        {"D8V_CU", {&DIFFRACTOMETER_D8V, &DIFFRACTOMETER_D8V_CU}},
        {"APEX", {&DIFFRACTOMETER_APEX}},
        {"STOE", {&DIFFRACTOMETER_STOE}},
        {"X2S", {&DIFFRACTOMETER_X2S}},
    };
    // All eleven flags are checked in each case, so a flag raised by mistake is found as well as a
    // missing one. A new diffractometer flag has to be added here.
    const bool* all[] = {&DIFFRACTOMETER_APEX, &DIFFRACTOMETER_D8V, &DIFFRACTOMETER_D8V_MO,
                         &DIFFRACTOMETER_D8V_CU, &DIFFRACTOMETER_KCCD, &DIFFRACTOMETER_X2S,
                         &DIFFRACTOMETER_XCALIBUR, &DIFFRACTOMETER_SUPERNOVA, &DIFFRACTOMETER_CAD4,
                         &DIFFRACTOMETER_STOE, &DIFFRACTOMETER_SYNERGY};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Selecting a preset does not lower flags raised earlier, so the block is cleared before
        // each case.
        SITE = {};
        ASSERT_TRUE(apply_device_preset(c.key));
        // count() gives 1 for a flag in the case's set and 0 otherwise. For "D8V_AG" two of the
        // eleven are expected true and nine false.
        for (const bool* f : all) EXPECT_EQ(*f, c.raised.count(f) == 1);
    }
    // A second selection raises its own flags and leaves the earlier ones up.
    SITE = {};
    apply_device_preset("KCCD");
    apply_device_preset("SUPERNOVA");
    EXPECT_TRUE(DIFFRACTOMETER_KCCD && DIFFRACTOMETER_SUPERNOVA);
    // Unlike the flags, the description does not accumulate: the second preset has replaced the
    // first one's values.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_type, "?");
    // A copy, not a reference; a reference would compare the record with itself.
    const CIF_DEVICE_RECORD before = CIF_PARAMETER_DEVICE;
    // An unknown key is reported by the return value alone, and the current description stays as
    // it was.
    EXPECT_FALSE(apply_device_preset("PILATUS"));
    EXPECT_TRUE(CIF_PARAMETER_DEVICE == before);
}

// ---- Citation texts -------------------------------------------------------------------

TEST_F(DefaultsTest, ProgramCitationsAndTheProgramsOwnCitation) {
    EXPECT_EQ(STRUCTURE_SOLUTION.name, "SHELXT");
    EXPECT_EQ(STRUCTURE_SOLUTION.doi, "10.1107/S2053273314026370");
    EXPECT_EQ(STRUCTURE_REFINEMENT.name, "SHELXL-2014");
    // The constant is trimmed before the comparison, so blanks at its end do not count while any
    // at the end of the record's text would.
    EXPECT_EQ(STRUCTURE_REFINEMENT.reference, base::trim(SHELXL_2014_REFERENCE));
    EXPECT_TRUE(STRUCTURE_REFINEMENT.cif_ref.starts_with("SHELXL-2014/6 ("));
    // No absorption program is named at the start, so this record still equals a default one, with
    // "?" as its doi.
    EXPECT_TRUE(ABSORPTION_CORRECTION == CITATION_RECORD{});
    EXPECT_EQ(ABSORPTION_CORRECTION.doi, "?");
    // Without the settings key the current description does not cite the solution program.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_structure_solution, "?");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.COMPUTING_DATA_COLLECTION_STRING(10), "?");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.NB_COMPUTING_CELL_REFINEMENT, 0);
    // Line 2 of the publication item ends with the year of the version.
    const std::string& line2 = CIF_PARAMETER_DEVICE.computing_publication_material(2);
    EXPECT_TRUE(line2.starts_with("MIRVANTE ("));
    // The year comes at the very end of the text and has to agree with MIRVANTE.year, so a version
    // of another year changes this line too.
    EXPECT_TRUE(line2.ends_with(", local program, ver. 2026)"));
    EXPECT_TRUE(CIF_PARAMETER_DEVICE.computing_publication_material(1).ends_with(", 2012),"));
    EXPECT_TRUE(CIF_PARAMETER_DEVICE.computing_molecular_graphics.ends_with(", 1999), Mercury (CSD, 2020)'"));
}

TEST_F(DefaultsTest, LiteratureRecords) {
    const LITERATURE_RECORD& shelx = SHELX_REFERENCE;
    EXPECT_EQ(shelx.name, "SHELX");
    EXPECT_EQ(shelx.second, "");
    EXPECT_EQ(shelx.correction_type_line, "");
    EXPECT_EQ(shelx.DETAILS(1), ";");
    EXPECT_EQ(shelx.DETAILS(6), ";");
    // SHELXS-97, SHELXT, SHELXL-97, SHELXL-2014/6 in that order between the ";" lines, the
    // quoted label field 15 columns wide after a 33-column item name.
    const char* labels[] = {"SHELXS-97:", "SHELXT:", "SHELXL-97:", "SHELXL-2014/6:"};
    for (int i = 0; i < 4; ++i) {
        const std::string& line = shelx.DETAILS(2 + i);
        // The first two programs belong to the solution item and the last two to the refinement
        // item. The item name is padded to 33 columns, which puts the quote at index 33 and the
        // label at 34.
        EXPECT_EQ(line.substr(0, 33), base::pad(i < 2 ? "_computing_structure_solution" : "_computing_structure_refinement", 33));
        EXPECT_EQ(line[33], '\'');
        EXPECT_EQ(line.substr(34, 15), base::pad(labels[i], 15));
        EXPECT_EQ(line.back(), '\'');
    }
    EXPECT_EQ(shelx.DETAILS(7), "SHELXL-97");
    EXPECT_EQ(shelx.DETAILS(13), "  Crystal structure refinement with SHELXL");
    EXPECT_EQ(shelx.DETAILS(18), std::string("  DOI: ") + std::string(MIRVANTE_BUILD::DOI_RESOLVER) + "10.1107/S2053273314026370");
    EXPECT_EQ(shelx.DETAILS(19), "?");

    const LITERATURE_RECORD& sir = SIR_REFERENCE;
    EXPECT_EQ(sir.name, "?");
    EXPECT_EQ(sir.DETAILS(7), ";");
    EXPECT_EQ(sir.DETAILS(2)[33], '\'');
    // The label field is 11 columns wide here, against 15 in the SHELX lines, so the two layouts
    // cannot share one width.
    EXPECT_EQ(sir.DETAILS(2).substr(34, 11), base::pad("SIR92:", 11));
    EXPECT_EQ(sir.DETAILS(24), "SIR2014");
    EXPECT_TRUE(sir.DETAILS(27).ends_with("10.1107/S1600576715001132"));
    EXPECT_EQ(sir.DETAILS(28), "?");

    // PLATON and SQUEEZE write no "DOI: "; the PLATON line ends with one blank.
    const std::string resolver(MIRVANTE_BUILD::DOI_RESOLVER);
    EXPECT_EQ(PLATON_REFERENCE.DETAILS(4), "  " + resolver + "10.1107/S090744490804362X ");
    EXPECT_EQ(SQUEEZE_REFERENCE.DETAILS(4), "  " + resolver + "10.1107/S2053229614024929");
    EXPECT_EQ(SUPERFLIP_REFERENCE.DETAILS(4), "  DOI: " + resolver + "10.1107/S0021889807029238");
    EXPECT_FALSE(KESTRANE_REFERENCE.DETAILS(4).starts_with("  DOI: "));
    EXPECT_EQ(QUENDRAL_REFERENCE.DETAILS(1), "Quendral");
    EXPECT_EQ(QUENDRAL_REFERENCE.DETAILS(5), "?");
}

TEST_F(DefaultsTest, AbsorptionCorrectionTexts) {
    // The value starts at index 53 in this line and at 56 in the CRYSALIS one. Both positions
    // count from the start of the line, including the item name.
    EXPECT_EQ(SADABS.correction_type_line.substr(53), "multi-scan");
    EXPECT_EQ(SADABS.correction_type_line.substr(0, 30), "_exptl_absorpt_correction_type");
    EXPECT_TRUE(SADABS.DETAILS(3).ends_with(" (2014). SADABS Bruker AXS Inc., Madison, Wisconsin, USA]"));
    EXPECT_TRUE(SADABS.DETAILS(7).starts_with("  Comparison of silver and molydenum microfocus"));
    EXPECT_TRUE(SADABS.DETAILS(8).ends_with("10.1107/S1600576714022985"));
    EXPECT_EQ(SADABS.TW_DETAILS(4), ";");
    EXPECT_EQ(SADABS.TW_DETAILS(5), "?");
    EXPECT_EQ(CRYSALIS_ABSORPTION.correction_type_line.substr(56), "multi-scan");
    EXPECT_EQ(CRYSALIS_ABSORPTION.DETAILS(5), "  emplemented in SCALE3 ABSPACK scaling algorithm.");
    EXPECT_EQ(COMPUTING_EVAL(1), "'Collect (Nonius BV, 1997-2000)'");
    EXPECT_EQ(REPORT_DOI(3), "10.1107/S0021889802022112");
}

// ---- Keyword-name table ---------------------------------------------------------------

TEST_F(DefaultsTest, KeywordTableHoldsTheNamesInHelpOrder) {
    // Collects the trimmed names; since a set drops duplicates, its size of 172 after the loop
    // shows that no name occurs twice.
    std::set<std::string> names;
    std::size_t longest = 0;
    for (int i = 1; i <= NB_HELP_KEYWORDS; ++i) {
        const std::string& entry = HELP_STRING(i);
        // Entries are padded to 20 columns. The fatal checks stop the loop at the first bad entry
        // instead of repeating the failure for those after it.
        ASSERT_EQ(entry.size(), 20u);
        ASSERT_FALSE(base::is_blank(entry));
        names.insert(base::trim(entry));
        longest = std::max<std::size_t>(longest, base::len_trim(entry));
        // At the start the numbers run 1, 2, 3 and so on, and the list of requested help topics is
        // the whole table, hence NB_HELP_ARG of 172.
        EXPECT_EQ(HELP_NUMBER(i), i);
        EXPECT_TRUE(WRITE_KEYS(i));
        EXPECT_EQ(HELP_ARG(i), entry);
        EXPECT_EQ(HELP_LATEX_STRING(i), "");
    }
    EXPECT_EQ(names.size(), 172u);
    EXPECT_EQ(longest, 18u);
    EXPECT_EQ(NB_HELP_ARG, 172);
    // The order is not strictly alphabetical: D_REC comes before DATA_ATOMIC and RINT before
    // RHOMB_HEX. Sorting the table would change the keyword numbers and fail here.
    const std::pair<int, const char*> spots[] = {{1, "ABSENT_HKL"}, {24, "CREATE_HKLF5"}, {34, "D_REC"},
                                                 {35, "DATA_ATOMIC"}, {51, "EXIT"}, {106, "READ_SFRM"},
                                                 {107, "READ_SPF"}, {113, "RINT"}, {114, "RHOMB_HEX"},
                                                 {119, "SEARCH_SPGR"}, {124, "SFAC"}, {125, "SF_HKL"},
                                                 {172, "ZUNIT"}};
    for (const auto& [n, name] : spots) {
        EXPECT_EQ(base::trim(HELP_STRING(n)), name);
        // The lookup is checked as the reverse of the table: position to name above, name to
        // position here.
        EXPECT_EQ(help_number(name), n);
    }
    // Blanks at the end of the name are ignored. An unknown name gives 0, which is not a valid
    // index because the table starts at 1.
    EXPECT_EQ(help_number("READ_SFRM   "), 106);
    EXPECT_EQ(help_number("D_STAR"), 0);
}

TEST_F(DefaultsTest, ResetBringsBackTheWholeKeywordListAndHelp) {
    // Builds the state of a run narrowed to a single keyword and a single help topic, which the
    // reset has to widen again.
    for (int i = 1; i <= NB_HELP_KEYWORDS; ++i) WRITE_KEYS(i) = false;
    WRITE_KEYS(11) = true;
    // Padded to 20 columns like the table entries, which HELP_ARG holds at the start.
    HELP_ARG(1) = base::pad("CELL", 20);
    NB_HELP_ARG = 1;
    MIRVANTE_INIT();
    EXPECT_EQ(NB_HELP_ARG, 172);
    for (int i = 1; i <= NB_HELP_KEYWORDS; ++i) {
        EXPECT_TRUE(WRITE_KEYS(i));
        EXPECT_EQ(HELP_ARG(i), HELP_STRING(i));
    }
}

// ---- Create-file flags and the other resets -------------------------------------------

TEST_F(DefaultsTest, InitCreateClearsTheThirtyEightFlagsOnly) {
    // The struct must consist of bools only, 18 + 20 = 38 of them. Adding a flag stops the build
    // here, a reminder to update this count and the lists it covers.
    static_assert(sizeof(CreateFlags) == 38 * sizeof(bool), "both lists: 18 settings-level and 20 keyword-level flags");
    create_ACE = create_PDB = create_report_HTML = create_PAT_PDPF = true;
    extract_RES_HKL = KEYWORD_CREATE_SOLVE = KEYWORD_CREATE_TIDY = KEYWORD_CREATE_REPORT_VSS = true;
    // This flag and the next three lie outside the 38. They are raised to show that INIT_CREATE
    // leaves them up.
    KEYWORD_CREATE_CIF_PYMOL = true;
    CLA_EXTRACT_RES_HKL = true;
    MODEL.create_pcr_no_h = true;
    CLA_CREATE_CIF = true;
    INIT_CREATE();
    EXPECT_TRUE(CREATE_FLAGS == CreateFlags{});
    EXPECT_TRUE(KEYWORD_CREATE_CIF_PYMOL);
    EXPECT_TRUE(CLA_EXTRACT_RES_HKL);
    EXPECT_TRUE(MODEL.create_pcr_no_h);
    EXPECT_TRUE(CLA_CREATE_CIF);
    MIRVANTE_INIT();
    // The full reset covers more than INIT_CREATE and lowers these four as well.
    EXPECT_FALSE(KEYWORD_CREATE_CIF_PYMOL || CLA_EXTRACT_RES_HKL || MODEL.create_pcr_no_h || CLA_CREATE_CIF);
}

TEST_F(DefaultsTest, ResetForgetsRequestsAndStoredResults) {
    // The count and the atom names are stored separately. Both have to be cleared, or an old name
    // would come back once the count grows again.
    NB_DIST_CALC = 1;
    ATOM1_DIST(1) = "C1";
    ATOM2_DIST(1) = "O2";
    SQUEEZE_FILE_LINES(1) = "loop_";
    SQUEEZE_FILE_LINES_NB = 1;
    SQUEEZE_APPLIED = true;
    MIRVANTE_INIT();
    EXPECT_EQ(NB_DIST_CALC, 0);
    EXPECT_EQ(ATOM1_DIST(1), "");
    EXPECT_EQ(ATOM2_DIST(1), "");
    EXPECT_EQ(SQUEEZE_FILE_LINES_NB, 0);
    // A cleared squeeze line holds "?", whereas a cleared atom name is empty.
    EXPECT_EQ(SQUEEZE_FILE_LINES(1), "?");
    EXPECT_FALSE(SQUEEZE_APPLIED);
}

// Uses no fixture, so no reset runs around it. SPG_INIT clears the fields set here and so leaves
// nothing behind for other tests.
TEST(SpaceGroupReset, ClearsTheNamedFieldsOnly) {
    SPG.SG_NUMBER = 225;
    SPG.HM_SYMBOL = "F m -3 m";
    SPG.CRYS_SYSTEM = "Cubic";
    SPG.LAUE_SYMBOL = "m-3m";
    SPG.CENTRING_TEXT = "  F: { 000;  0 1/2 1/2; 1/2 0 1/2; 1/2 1/2 0 }+";
    SPG.CENTROSYMMETRY = "Centrosymmetric";
    SPG.GENERAL_MULTIPLICITY = 192;
    SPG_INIT();
    EXPECT_EQ(SPG.SG_NUMBER, 0);
    EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, 0);
    // Pointers to the five text fields let one loop check them all in place.
    for (const std::string* t : {&SPG.HM_SYMBOL, &SPG.CRYS_SYSTEM, &SPG.LAUE_SYMBOL, &SPG.CENTRING_TEXT,
                                 &SPG.CENTROSYMMETRY})
        EXPECT_EQ(*t, "");
}

}  // namespace
