// The settings sections of file creation, options, archive and report, and structure
// programs: keys, one-way switches, ranges, colours and the debug dumps.
#include <filesystem>
#include <functional>
#include <string>

#include "base/Text.h"
#include "settings_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using settings_test::SettingsTest;

// Gives read_ini small settings texts and checks the globals they changed, the console messages
// and the debug dump. Global state carries over from one reading to the next, so a case that needs
// a clean start calls MIRVANTE_INIT first, and a test that omits it between two readings checks
// what the second one inherits. The stage matters too: read_ini(text, "1") reports a refused value
// on the console, while the same text with "2" refuses it silently. For the dump, start_debug has
// to come before the reading and debug_text after it.
class SectionsTest : public SettingsTest {
protected:
    static std::string line(const std::string& label, const std::string& value) { return debug_line(label, value); }
};

// ---- [COMMAND LINE ARGUMENTS] ---------------------------------------------------------------

TEST_F(SectionsTest, CreateKeysAreWholeSpellingsAndOnlyYesSetsBothFlags) {
    read_ini(
        "[COMMAND LINE ARGUMENTS]\n"
        "create_INS = yes\n"
        "create_ins = no\n"          // no key of this section lowers a flag
        "Create_Cif = T\n"           // any case, the settings writer's T
        "createxyz = 1\n"            // the joined spelling
        "create-ace = yes\n"         // hyphen: no key
        "create_cel_file = yes\n"    // more letters: no key
        "create_cfl = F\n"
        "create_fst =\n"             // empty value: no yes-word
        "create report txt = yes\n"  // unquoted, the key is "create": no key
        "'create report very short summ' = yes\n"
        "\"create cif pymol\" = y\n");
    // A request raises several flags together: for INS the CLA_ flag, the KEYWORD_ flag and
    // create_INS. The create_ins = no that follows in the text takes none of them down.
    EXPECT_TRUE(CLA_CREATE_INS);
    EXPECT_TRUE(KEYWORD_CREATE_INS);
    EXPECT_TRUE(create_INS);
    EXPECT_TRUE(CLA_CREATE_CIF && KEYWORD_CREATE_CIF);
    EXPECT_TRUE(CLA_CREATE_XYZ && KEYWORD_CREATE_XYZ);
    EXPECT_FALSE(CLA_CREATE_ACE || KEYWORD_CREATE_ACE);
    EXPECT_FALSE(CLA_CREATE_CEL || KEYWORD_CREATE_CEL);
    EXPECT_FALSE(CLA_CREATE_CFL || KEYWORD_CREATE_CFL);
    EXPECT_FALSE(CLA_CREATE_FST || KEYWORD_CREATE_FST);
    EXPECT_FALSE(CLA_CREATE_REPORT_TXT || KEYWORD_CREATE_REPORT_TXT || REPORT_KIND_TXT);
    // In quotes the blanks belong to the key, so this spelling is found, unlike the unquoted
    // report line above it. The report kind goes up along with the two flags.
    EXPECT_TRUE(CLA_CREATE_REPORT_VSS && KEYWORD_CREATE_REPORT_VSS && REPORT_KIND_VSS);
    EXPECT_TRUE(CLA_CREATE_CIF_PYMOL && KEYWORD_CREATE_CIF_PYMOL);
}

TEST_F(SectionsTest, ThePcrKeyReadsItsVariants) {
    struct Case {
        const char* value;
        bool requested, multi_pattern, refinement;
    };
    // The number carries two answers: a 2 asks for the multi-pattern form and a minus sign for the
    // refinement. So 1 is plain, 2 is multi-pattern, -1 is refinement and -2 is both. The words
    // mp, ref and their combinations in either order say the same; 0 and no request nothing.
    const Case cases[] = {
        {"1", true, false, false},      {"yes", true, false, false},   {"true", true, false, false},
        {"2", true, true, false},       {"mp", true, true, false},     {"-1", true, false, true},
        {"REF", true, false, true},     {"-2", true, true, true},      {"mp_ref", true, true, true},
        {"ref_mp", true, true, true},   {"0", false, false, false},    {"no", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Needed in front of the rows 0 and no: a refusal lowers no flag here, so without the
        // restart they would still find the flags raised by ref_mp.
        MIRVANTE_INIT();
        read_ini(std::string("[COMMAND LINE ARGUMENTS]\ncreate_PCR = ") + c.value + "\n");
        EXPECT_EQ(CLA_CREATE_PCR, c.requested);
        EXPECT_EQ(KEYWORD_CREATE_PCR, c.requested);
        EXPECT_EQ(CREATE_PCR_MP, c.multi_pattern);
        EXPECT_EQ(CREATE_PCR_REF, c.refinement);
    }
    // Each variant sets both variant flags.
    MIRVANTE_INIT();
    read_ini("[COMMAND LINE ARGUMENTS]\ncreate_PCR = -1\ncreate_PCR = 2\n");
    // Had the 2 merely added its own flag, the refinement of the -1 before it would still be set.
    // It writes both, so the later line decides alone.
    EXPECT_TRUE(CREATE_PCR_MP);
    EXPECT_FALSE(CREATE_PCR_REF);
}

TEST_F(SectionsTest, PatternAndExtractionKeysSetTheirWriterOptions) {
    // Raised by hand so that the reading can be seen to take it down.
    EXTRACT_RUNNING = true;
    read_ini(
        "[COMMAND LINE ARGUMENTS]\n"
        "create_pat_pdpf = yes\n"
        "extract_RES_HKL = T\n");
    EXPECT_TRUE(CLA_CREATE_PAT_PDPF && KEYWORD_CREATE_PAT_PDPF);
    EXPECT_TRUE(KEYWORD_CREATE_PAT_PRF);  // the pattern is simulated
    EXPECT_TRUE(PATTERN_PROFILE_MODULE::PATTERN_PDPF_FILE);
    // The PDPF request has the pattern simulated and picks its own file, but asks for no PRF file
    // and leaves CLA_CREATE_PAT_PRF down.
    EXPECT_FALSE(PATTERN_PROFILE_MODULE::PATTERN_PRF_FILE);
    EXPECT_FALSE(CLA_CREATE_PAT_PRF);
    EXPECT_TRUE(CLA_EXTRACT_RES_HKL);
    EXPECT_FALSE(EXTRACT_RUNNING);
}

// The quiet simulated pattern has spellings of its own: the whole-key comparison could never
// see the "_1" or "_out" after create_pat_prf.
TEST_F(SectionsTest, TheQuietPatternHasItsOwnSpellings) {
    using PATTERN_PROFILE_MODULE::PATTERN_QUIET;
    // Underscores may be left out, as in createpatprf1, or replaced by blanks inside quotes, and
    // the ending is 1 or out.
    for (const char* key : {"create_pat_prf_1", "create_PAT_PRF_out", "createpatprf1", "'create pat prf out'"}) {
        SCOPED_TRACE(key);
        MIRVANTE_INIT();
        read_ini(std::string("[COMMAND LINE ARGUMENTS]\n") + key + " = yes\n");
        EXPECT_TRUE(PATTERN_QUIET);
        EXPECT_TRUE(CLA_CREATE_PAT_PRF && KEYWORD_CREATE_PAT_PRF && PATTERN_PROFILE_MODULE::PATTERN_PRF_FILE);
    }
    MIRVANTE_INIT();
    // The restart before it matters: PATTERN_QUIET is still up from the last spelling of the loop,
    // and the plain key has to be judged with the flag down.
    read_ini("[COMMAND LINE ARGUMENTS]\ncreate_PAT_PRF = yes\n");
    EXPECT_TRUE(CLA_CREATE_PAT_PRF);
    EXPECT_FALSE(PATTERN_QUIET);
}

TEST_F(SectionsTest, TheCreateDumpShowsTwentyLines) {
    start_debug();
    read_ini("[COMMAND LINE ARGUMENTS]\ncreate_PCR = -1\ncreate_report_html = 1\n");
    const std::string text = debug_text();
    // Searched for as one piece of text, so the order of the twenty lines and the absence of
    // others between them count too. create_PCR appears twice, and shows the value -1 as it was
    // given rather than a plain 1.
    const std::string expected =
        line("create_ACE", "0     ! .ACE file for Carine") + line("create_CEL", "0     ! .CEL file for PowderCELL") +
        line("create_CFL", "0     ! .CFL file for MIRVANTE") + line("create_CIF", "0     ! .CIF file") +
        line("create_FST", "0     ! .FST file for KS_Studio") + line("create_FHZ", "0     ! .FHZ file (Z-matrix)") +
        line("create_CIF_PYMOL", "0     ! .CIF file for PYMOL") + line("create_INS", "0     ! .INS file for SHELXL") +
        line("create_PCR", "-1    ! .PCR file for KESTRANE (refinement)") +
        line("create_PAT_PRF", "0     ! .PRF file for KESTRANE") + line("create_PAT_PDPF", "0     ! .pdpf file") +
        line("create_PCR", "-1    ! .PCR file for KESTRANE (refinement)") +
        line("extract_RES_HKL", "0     ! extract .RES and .HKL from .CIF") +
        line("create_XYZ", "0     ! .XYZ file (Cart. coordinates)") +
        line("create_PDB", "0     ! .PDB file (Cart. coordinates)") +
        line("create_report_TXT", "0     ! .TXT structural report") +
        line("create_report_SUMM", "0     ! .SUMM structural report") +
        line("create_report_VSS", "0     ! .VSS structural report (very short summary)") +
        line("create_report_LATEX", "0     ! LATEX structural report") +
        line("create_report_HTML", "1     ! .HTML structural report");
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST_F(SectionsTest, OnePatternSimulationNamesItsTwoPcrLinesApart) {
    start_debug();
    read_ini("[COMMAND LINE ARGUMENTS]\ncreate_PCR = 1\n");
    const std::string text = debug_text();
    EXPECT_NE(text.find(line("create_PCR", "1     ! .PCR file for KESTRANE (calculation)")), std::string::npos);
    EXPECT_NE(text.find(line("create_PCR", "1     ! .PCR file for KESTRANE (simulation)")), std::string::npos);
}

// ---- [OPTIONS] --------------------------------------------------------------------------------

TEST_F(SectionsTest, OptionsJournalShellsAndSeparator) {
    read_ini(
        "[OPTIONS]\n"
        "createCFLFile = 2\n"
        "CflFile = no\n"
        "RintShell = 12.7\n"
        "separator = comma\n"
        "Separator = tab\n"
        "HKLformat = '3I4,2F8.2'\n"
        "hkl_format = (2I4)\n");
    // The 2 asks for appending, and the later no withdraws the creation without lowering the
    // append flag.
    EXPECT_FALSE(MIRVANTE_MODULE::CREATE_CFL_file);
    EXPECT_TRUE(MIRVANTE_MODULE::CFL_FILE_APPEND);
    EXPECT_EQ(RINT_SHELL_NUMBER, 10);
    EXPECT_TRUE(RINT_SHELL);
    // The later line naming the tab does not bring it back: within one reading the comma stays.
    EXPECT_EQ(SEQ_SEPARATOR, ',');
    EXPECT_EQ(SEQ_SEPARATOR_NAME, "comma");
    // The quotes are stripped and parentheses put around the rest. The second format, already in
    // parentheses, does not replace the first.
    EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2)");
}

TEST_F(SectionsTest, AValueThatIsNoNumberKeepsItsOptionAndTheBlockReadsOn) {
    read_ini("[OPTIONS]\nRintShell = abc\nCheckUpdate = yes\n");
    EXPECT_TRUE(MIRVANTE_MODULE::CHECK_UPDATE);
    EXPECT_EQ(RINT_SHELL_NUMBER, 4);
}

TEST_F(SectionsTest, OptionSwitchesMoveOneWayOnly) {
    // Starts raised so that both answers can be seen: LogFile = yes leaves it up, and Log_File =
    // No in the second reading takes it down.
    MIRVANTE_MODULE::CREATE_LOG_file = true;
    read_ini(
        "[OPTIONS]\n"
        "LogFile = yes\n"
        "CheckUpdate = maybe\n"
        "Tarvelon.out = 1\n"  // expert mode is not on yet
        "ExpertMode = y\n"
        "WarningBell = yes\n"  // not the first staff member
        "SearchSgOnlyMono = maybe\n"
        "CartesianFrameType = a\n"
        "IncludeRESFile = 1\n");
    EXPECT_TRUE(MIRVANTE_MODULE::CREATE_LOG_file);
    EXPECT_FALSE(MIRVANTE_MODULE::CHECK_UPDATE);
    EXPECT_TRUE(EXPERT_MODE);
    EXPECT_FALSE(KEEP_TARVELON_OUT);
    EXPECT_FALSE(MIRVANTE_MODULE::WARNING_BELL);
    // The word maybe, which left CheckUpdate off, turns this switch on: the two keys do not judge
    // their values by the same test.
    EXPECT_TRUE(SEARCH_SG_ONLY_MONO && SEARCH_SG_ONLY_MONO_INI);
    EXPECT_EQ(CARTESIAN_FRAME.code, "AB");
    EXPECT_TRUE(Include_RES_file);

    // Read again (stage "2"): expert mode is on now, and the command line decided the .RES.
    Include_RES_file = false;
    INCLUDE_RES_FIXED = 1;
    read_ini(
        "[OPTIONS]\n"
        "Tarvelon.out = 1\n"
        "IncludeRESFile = 1\n"
        "Log_File = No\n"
        "CartesianFrameType = c\n"
        "SearchSgOnlyMono = no\n");
    // Taken this time because EXPERT_MODE was carried over from the first reading; no
    // MIRVANTE_INIT stands between the two.
    EXPECT_TRUE(KEEP_TARVELON_OUT);
    // While INCLUDE_RES_FIXED is set, the key in the settings can not raise the flag again.
    EXPECT_FALSE(Include_RES_file);
    EXPECT_FALSE(MIRVANTE_MODULE::CREATE_LOG_file);
    EXPECT_EQ(CARTESIAN_FRAME.code, "C");
    EXPECT_EQ(CARTESIAN_FRAME.description, "x // c");
}

// A criterion outside its range is named with the range and the value the key keeps, and the
// block reads on; only the first reading of a run says it.
TEST_F(SectionsTest, CriteriaOutsideTheirRangesArePassedOverAndNamed) {
    struct Case {
        const char* line;
        float* target;
        float expected;
        const char* told;  // after "mirvante.ini, line 2: the value "; "" when nothing is said
    };
    // The rows sit on and around the edges. An edge is refused where the limit says above or below
    // (2.5 for SearchMonoCriteria, 10 for BadRintCriteria), while LockWaveValue takes 0 because
    // its limit says at least. The refused 2.5 is also the value kept, so there the message alone
    // tells a refusal from an acceptance. HighRintCriteria sets the same criterion as
    // BadRintCriteria.
    const Case cases[] = {
        {"RefOverlapCriteria = 0.3", &REF_OVERLAP_CRITERIA, 0.1f,
         "'0.3' of the key RefOverlapCriteria is refused: it must be above 0 and below 0.25; the key keeps its "
         "value 0.1"},
        {"RefOverlapCriteria = -0.2", &REF_OVERLAP_CRITERIA, 0.1f,  // a negative tolerance
         "'-0.2' of the key RefOverlapCriteria is refused: it must be above 0 and below 0.25; the key keeps its "
         "value 0.1"},
        {"RefOverlapCriteria = 0.2", &REF_OVERLAP_CRITERIA, 0.2f, ""},
        {"SearchMonoCriteria = 2.5", &SEARCH_MONO_CRITERIA[0], 2.5f,
         "'2.5' of the key SearchMonoCriteria is refused: it must be above 0 and below 2.5; the key keeps its "
         "value 2.5"},
        {"SearchMonoCriteria = -1", &SEARCH_MONO_CRITERIA[0], 2.5f,
         "'-1' of the key SearchMonoCriteria is refused: it must be above 0 and below 2.5; the key keeps its "
         "value 2.5"},
        {"SearchMonoCriteria = 1.5", &SEARCH_MONO_CRITERIA[0], 1.5f, ""},
        {"BadRintCriteria = 10", &BAD_RINT_CRITERIA, 25.0f,
         "'10' of the key BadRintCriteria is refused: it must be above 10; the key keeps its value 25"},
        {"BadRintCriteria = -15", &BAD_RINT_CRITERIA, 25.0f,
         "'-15' of the key BadRintCriteria is refused: it must be above 10; the key keeps its value 25"},
        {"HighRintCriteria = 15", &BAD_RINT_CRITERIA, 15.0f, ""},
        // A lock of half the distance of the closest anode lines or more would snap a
        // wavelength to the wrong anode.
        {"LockWaveValue = 1.0", &LOCK_wave_value, 0.02f,
         "'1.0' of the key LockWaveValue is refused: it must be at least 0 and below 0.05; the key keeps its "
         "value 0.02"},
        {"LOCK_wave_value = 0.155", &LOCK_wave_value, 0.02f,
         "'0.155' of the key LOCK_wave_value is refused: it must be at least 0 and below 0.05; the key keeps its "
         "value 0.02"},
        {"LockWaveValue = -0.01", &LOCK_wave_value, 0.02f,
         "'-0.01' of the key LockWaveValue is refused: it must be at least 0 and below 0.05; the key keeps its "
         "value 0.02"},
        {"LockWaveValue = nan", &LOCK_wave_value, 0.02f,
         "'nan' of the key LockWaveValue is refused: it must be at least 0 and below 0.05; the key keeps its "
         "value 0.02"},
        {"LockWaveValue = 0.03", &LOCK_wave_value, 0.03f, ""},
        {"LockWaveValue = 0", &LOCK_wave_value, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MIRVANTE_INIT();
        // CheckUpdate follows the tested line to show whether the block was read on after a
        // refusal.
        const std::string text = std::string("[OPTIONS]\n") + c.line + "\nCheckUpdate = yes\n";
        read_ini(text, "1");
        EXPECT_EQ(*c.target, c.expected);
        EXPECT_TRUE(MIRVANTE_MODULE::CHECK_UPDATE);  // a refused number does not end the block
        if (*c.told == 0) {
            EXPECT_EQ(console(), "");
        } else {
            EXPECT_EQ(console(), "  !! mirvante.ini, line 2: the value " + std::string(c.told) + " !!\n");
        }
        // The same refusals happen again, but at stage "2" nothing may be printed; the user would
        // otherwise get the message twice in one run.
        read_ini(text, "2");
        EXPECT_EQ(console(), "");
    }
    // Fewer than one shell is refused, whatever RINT_SHELL was; more than ten are ten.
    struct Shells {
        const char* value;
        int number;
        bool on;
        const char* told;
    };
    // Three outcomes: below 1 the number stays 4 and the switch stays off; 10.9 loses its fraction
    // and becomes 10 without a message; 11 is cut to 10 with a message, yet it counts as taken and
    // turns the switch on.
    const Shells shells[] = {
        {"0.5", 4, false, "'0.5' of the key RintShell is refused: it must be at least 1; the key keeps its value 4"},
        {"-3", 4, false, "'-3' of the key RintShell is refused: it must be at least 1; the key keeps its value 4"},
        {"10.9", 10, true, ""},
        {"11", 10, true, "'11' of the key RintShell is more than 10 shells; the key takes 10"},
    };
    for (const Shells& c : shells) {
        SCOPED_TRACE(c.value);
        MIRVANTE_INIT();
        read_ini(std::string("[OPTIONS]\nRintShell = ") + c.value + "\n", "1");
        EXPECT_EQ(RINT_SHELL_NUMBER, c.number);
        EXPECT_EQ(RINT_SHELL, c.on);
        if (*c.told == 0) {
            EXPECT_EQ(console(), "");
        } else {
            EXPECT_EQ(console(), "  !! mirvante.ini, line 2: the value " + std::string(c.told) + " !!\n");
        }
    }
}

// The limits of the other sections are named in the same way, the key keeping its value.
TEST_F(SectionsTest, NumbersOutsideTheLimitsOfOtherSectionsAreNamed) {
    using namespace PATTERN_PROFILE_MODULE;
    // kept is a function because the globals differ in type and the pdp_wave row has to look at
    // two of them.
    struct Case {
        const char* text;
        std::function<bool()> kept;
        const char* told;  // after "mirvante.ini, line 2: the value "
    };
    // Several numbers lie on or just outside a limit: 10000 for a highest of 9999, and -4 for a
    // range open at both ends. The kept 1500000 is itself one above the highest number its key
    // accepts, so it can stay in force but can not be typed in. A list with one nan is refused as
    // a whole, and its message speaks of values.
    const Case cases[] = {
        {"[ARRAYS DIMENSIONS]\nHKL_reflections = 0\n", [] { return Max_ref == 1500000; },
         "'0' of the key HKL_reflections is refused: it must be a whole number from 1 to 1499999; the key keeps its "
         "value 1500000"},
        {"[ARRAYS DIMENSIONS]\nnb_scans = 10000\n", [] { return Max_scans == 1000; },
         "'10000' of the key nb_scans is refused: it must be a whole number from 1 to 9999; the key keeps its value "
         "1000"},
        {"[ARCHIVE_AND_REPORT]\nHbond_limit = -4\n", [] { return Hbond_limit == 2.6f; },
         "'-4' of the key Hbond_limit is refused: it must be above -4 and below 4; the key keeps its value 2.6"},
        {"[PATTERN SIMULATION]\nX_pattern_step = 0\n", [] { return X_PATTERN.STEP == 0.01f; },
         "'0' of the key X_pattern_step is refused: it must be above 0; the key keeps its value 0.01"},
        {"[PATTERN SIMULATION]\nN_pattern_wave = -1.23\n", [] { return N_PATTERN.WAVE == 1.23f; },
         "'-1.23' of the key N_pattern_wave is refused: it must be above 0; the key keeps its value 1.23"},
        {"[PATTERN SIMULATION]\nX_profile_U = inf\n", [] { return X_PROFILE.U == 0.0055f; },
         "'inf' of the key X_profile_U is refused: it must be a finite number; the key keeps its value 0.0055"},
        {"[PATTERN SIMULATION]\nX_pattern_background = 40 nan\n", [] { return X_PATTERN.NB_BACK_COEF == 1; },
         "'40 nan' of the key X_pattern_background is refused: it must be finite numbers; the key keeps its values"},
        {"[PATTERN SIMULATION]\npdp_wave = 0\n", [] { return PDP_SIMU.pdp_wave == 1.5406f && !KEYWORD_WAVE; },
         "'0' of the key pdp_wave is refused: it must be above 0; the key keeps its value 1.5406"},
        {"[PATTERN SIMULATION]\nparticles_size = -10\n", [] { return PARTICLE_SIZE == 9999.0f; },
         "'-10' of the key particles_size is refused: it must be above 0; the key keeps its value 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MIRVANTE_INIT();
        // pdp_wave is passed over once a wavelength is known, so the flag has to be down for its
        // row to be judged at all; the row then checks that the refusal leaves it down.
        KEYWORD_WAVE = false;
        read_ini(c.text, "1");
        EXPECT_TRUE(c.kept());
        EXPECT_EQ(console(), "  !! mirvante.ini, line 2: the value " + std::string(c.told) + " !!\n");
    }
}

TEST_F(SectionsTest, DebugLinesOpenTheDebugFile) {
    read_ini("[OPTIONS]\nDebugLevel2 = no\n");
    EXPECT_FALSE(DEBUG_MODE || DEBUG_LEVEL_2);
    read_ini("[OPTIONS]\ndebug = y\n");
    EXPECT_TRUE(DEBUG_MODE);
    EXPECT_FALSE(DEBUG_LEVEL_2 || DEBUG_LEVEL_3);
    EXPECT_TRUE(std::filesystem::exists("mirvante_debug.txt"));
    read_ini("[OPTIONS]\nDebug_Level_3 = 1\n");
    // Level 3 brings level 2 with it, but level 1 stays off, so the levels do not simply add up
    // from 1.
    EXPECT_TRUE(DEBUG_LEVEL_3 && DEBUG_LEVEL_2);
    EXPECT_FALSE(DEBUG_LEVEL_1);
    // The dump of the options follows at once.
    EXPECT_NE(debug_text().find(line("Debug_mod_level_3", "1     !")), std::string::npos);
}

TEST_F(SectionsTest, TheSeparatorIsTheTabAtEveryReading) {
    read_ini("[OPTIONS]\nseparator = space\n");
    EXPECT_EQ(SEQ_SEPARATOR, ' ');
    read_ini("[USER]\nname = X\n");
    // This text has no [OPTIONS] section and nothing was reset by hand, so it is the reading
    // itself that puts the tab back.
    EXPECT_EQ(SEQ_SEPARATOR, '\t');
    EXPECT_EQ(SEQ_SEPARATOR_NAME, "tab");
}

TEST_F(SectionsTest, TheOptionsDump) {
    start_debug();
    read_ini("[OPTIONS]\ncreateCFLFile = 2\nTarvelon.out = 1\nExpertMode = 1\nCartesianFrameType = C\n");
    // The order of the lines is checked along with the values. CREATE_CFL_file shows 2 for the
    // append form, and limits that the archive section can set, such as Hbond_limit, appear here
    // with their defaults because the text has no such section.
    const std::string expected =
        line("CREATE_LOG_file", "0     !") + line("CREATE_CFL_file", "2     !") + line("WARNING_BELL", "0     !") +
        line("CHECK_update", "0     !") + line("LOCK_wave_value", "0.020   !") + line("CIF_format80", "1     !") +
        line("CIF_torsion_limit", "170.00   !") + line("Hbond_limit", "2.60   !") + line("MAX_geom", "2000   !") +
        line("Include_RES_file", "0     !") + line("Include_HKL_file", "0     !") +
        line("Include_FCF_file", "0     !") + line("Include_VRF", "0     !") + line("Update_parameters", "1     !") +
        line("Expert_mode", "1     !") + line("Keep tarvelon.out", "0     !") + " Show_Setup " + std::string(22, ' ') + ": 0     !\n" +
        line("Skip_start_menu", "1     !") + line("hkl_statistics", "1     !") +
        line("hkl_format", "(3I4,2F8.2,I4,6F8.5)  !") + line("cartesian_frame_type", "C  x // c") +
        line("atom_occ_type", "0           ! 0: %occ ; 1: n_occ*%occ") +
        line("atom_adp_type", "0           ! 0: B_iso ; 1: U_iso (only for CFL file)") +
        line("create_ool", "0           ! create OOL file (only for experts)") +
        line("ref_overlap_criteria", "0.100   !") + line("search_mono_criteria", "2.500   !") +
        line("search_SG_only_mono", "0     !") + line("Rint_centric", "0     !") +
        line("Rint_missing_reflections", "0     !") + line("Rint_shell", "0     !");
    const std::string text = debug_text();
    // "Tarvelon.out" stood before expert mode was on; the label "Show_Setup " keeps its blank.
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// ---- [ARCHIVE_AND_REPORT] ---------------------------------------------------------------------

TEST_F(SectionsTest, ArchiveNumbersNamesAndColours) {
    read_ini(
        "[ARCHIVE_AND_REPORT]\n"
        "latex_title_back_color = #e3e6f7\n"
        "latex_title_text_color = #12345g\n"
        "CIF_torsion_limit = 180\n"
        "Hbond_limit = 3.99\n"
        "MAX_geom = 150.7\n"
        "ArchiveNAME = 'final archive.cif'\n");
    const COLOR_RECORD& c = LATEX_TITLE_BACK_COLOR;
    // The six digits split into pairs: e3 is 227, e6 is 230 and f7 is 247. The LaTeX text below
    // holds them as parts of 255, for example 227 / 255 = 0.8902.
    EXPECT_EQ(c.INT_VALUE, 0xE3E6F7);
    EXPECT_EQ(c.RED, 227);
    EXPECT_EQ(c.GREEN, 230);
    EXPECT_EQ(c.BLUE, 247);
    EXPECT_EQ(c.HTML_STRING, "rgb(227,230,247)");
    EXPECT_EQ(c.HEXA_STRING, "e3e6f7");
    EXPECT_EQ(c.LATEX_STRING, "{rgb}{ 0.8902, 0.9020, 0.9686}");
    // One g among the digits refuses the colour as a whole, so the record must equal the one of a
    // freshly built block.
    EXPECT_EQ(LATEX_TITLE_TEXT_COLOR, OptionsBlock{}.LATEX_TITLE_TEXT_COLOR);
    EXPECT_EQ(CIF_torsion_limit, 170.0f);
    EXPECT_EQ(Hbond_limit, 3.99f);
    // The fraction is cut, not rounded: 150.7 gives 150.
    EXPECT_EQ(MAX_GEOM, 150);
    EXPECT_EQ(ARCHIVE_NAME, "final archive.cif");
}

// The hexadecimal text is always that of the colour taken: a decimal colour does not carry
// the text of an earlier one, and texts that would read as another colour are refused.
TEST_F(SectionsTest, AColourKeepsOneHexadecimalText) {
    struct Case {
        const char* value;
        bool taken;
        int value_taken;
        const char* hexa;
    };
    // A plain number above 16777215 is cut to that highest colour, and a small one is filled up to
    // six digits, so 255 reads 0000ff. With the # sign six digits pass, while three, seven or none
    // are refused, as are a negative number and one with a fraction.
    const Case cases[] = {
        {"16777215", true, 0xFFFFFF, "ffffff"}, {"20000000", true, 0xFFFFFF, "ffffff"},
        {"255", true, 0xFF, "0000ff"},          {"#A0B1C2", true, 0xA0B1C2, "a0b1c2"},
        {"-5", false, 0, ""},                   {"#fff", false, 0, ""},
        {"#", false, 0, ""},                    {"#1234567", false, 0, ""},
        {"12.5", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MIRVANTE_INIT();
        // The background colour is set first as bait: if its text were carried over, the border
        // colour 255 would show e3e6f7 instead of 0000ff.
        read_ini("[ARCHIVE_AND_REPORT]\nlatex_title_back_color = #e3e6f7\nLatexTitle1BorderColor = " +
                 std::string(c.value) + "\nCifAuthor = 1\n");
        EXPECT_TRUE(CIF_author);  // a refused colour does not end the block
        const COLOR_RECORD& b = LATEX_TITLE1_BORDER_COLOR;
        if (c.taken) {
            EXPECT_EQ(b.INT_VALUE, c.value_taken);
            EXPECT_EQ(b.HEXA_STRING, c.hexa);
            // Puts the three parts together again; for a0b1c2 that is 160 * 65536 + 177 * 256 +
            // 194, which has to give the number stored.
            EXPECT_EQ(b.RED * 65536 + b.GREEN * 256 + b.BLUE, c.value_taken);
        } else {
            EXPECT_EQ(b, OptionsBlock{}.LATEX_TITLE1_BORDER_COLOR);
        }
    }
}

TEST_F(SectionsTest, ArchiveLimitsAndTheirEdges) {
    struct Case {
        const char* line;
        float torsion;
        int max_geom;
    };
    const Case cases[] = {
        {"CIF_torsion_limit = -90", -90.0f, 2000}, {"CIF_torsion_limit = 179.9", 179.9f, 2000},
        {"CIF_torsion_limit = nan", 170.0f, 2000}, {"MAX_geom = 150", 170.0f, 150},
        {"MAX_geom = -5", 170.0f, 2000},           {"MAX_geom = 0.5", 170.0f, 2000},
        {"MAX_geom = 2000", 170.0f, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MIRVANTE_INIT();
        // A refused MAX_geom is seen by the value staying 2000, so the row must start from it and
        // not from the 150 of an earlier one.
        MAX_GEOM = 2000;
        read_ini(std::string("[ARCHIVE_AND_REPORT]\n") + c.line + "\n");
        EXPECT_EQ(CIF_torsion_limit, c.torsion);
        EXPECT_EQ(MAX_GEOM, c.max_geom);
    }
    MIRVANTE_INIT();
    // Going down to 10 first shows that 2000 is really taken; from a start of 2000 a refusal would
    // look the same. Hbond_limit = 4 lies on the open edge and is refused.
    read_ini("[ARCHIVE_AND_REPORT]\nMaxGeom = 10\nMaxGeom = 2000\nHbond_limit = 4\n");
    EXPECT_EQ(MAX_GEOM, 2000);  // the full capacity can be asked for again
    EXPECT_EQ(Hbond_limit, 2.6f);
    // No number: the limit keeps its value and the block reads on.
    MIRVANTE_INIT();
    read_ini("[ARCHIVE_AND_REPORT]\nCIF_torsion_limit = abc\nHbond_limit = 3.0\n");
    EXPECT_EQ(CIF_torsion_limit, 170.0f);
    EXPECT_EQ(Hbond_limit, 3.0f);
}

TEST_F(SectionsTest, ArchiveSwitchesMoveOneWay) {
    read_ini(
        "[ARCHIVE_AND_REPORT]\n"
        "CIF_powder = 0\n"
        "report_header = yes\n"
        "LatexCMB = 1\n"
        "sans_serif = 1\n"
        "IncludeResFile = 1\n");
    EXPECT_FALSE(CIF_powder);
    // Powder and single crystal stand against each other: this flag is up while CIF_powder is off,
    // and the second reading turns both round.
    EXPECT_TRUE(CIF_SINGLE_CRYSTAL);
    EXPECT_TRUE(Report_header);
    EXPECT_TRUE(latex_cmb);
    EXPECT_FALSE(latex_sans_serif);
    EXPECT_TRUE(Include_RES_file);
    INCLUDE_HKL_FIXED = 1;
    read_ini(
        "[ARCHIVE_AND_REPORT]\n"
        "CIF_powder = yes\n"
        "report_header = n\n"
        "latex_sans_serif = 1\n"
        "IncludeHKLFile = 1\n"
        "ArchiveNAME = 'one side\n");
    EXPECT_TRUE(CIF_powder);
    EXPECT_FALSE(CIF_SINGLE_CRYSTAL);
    EXPECT_FALSE(Report_header);
    EXPECT_TRUE(latex_sans_serif);
    EXPECT_FALSE(latex_cmb);
    EXPECT_FALSE(Include_HKL_file);
    // A quote on one side is not a pair, so it stays in the name.
    EXPECT_EQ(ARCHIVE_NAME, "'one side");
    // A no does not take the powder choice back, since the switch moves one way; an empty archive
    // name, however, does replace the old one.
    read_ini("[ARCHIVE_AND_REPORT]\nCIF_powder = no\nArchiveNAME =\n");
    EXPECT_TRUE(CIF_powder);
    EXPECT_EQ(ARCHIVE_NAME, "");
}

TEST_F(SectionsTest, TheArchiveDumpWithoutSection) {
    start_debug();
    read_ini("[USER]\nname = somebody\n");
    // The archive lines are dumped even though the text has no such section, and they show the
    // defaults.
    std::string expected = line("CIF_powder", "0     !") + line("CIF_format80", "1     !") +
                           line("CIF_torsion_limit", "170.00   !") + line("Hbond_limit", "2.60   !");
    for (const char* label : {"CIF_author", "CIF_audit", "Include_RES_file", "Include_HKL_file", "Include_FCF_file",
                              "Include_VRF", "Include_experimenter"})
        expected += line(label, "0     !");
    expected += line("Report_header", "1     !");
    for (const char* label : {"Report_details", "Report_diffraction_frame", "Report_crystal_picture",
                              "Report_structure_ortep", "Report_CCDC", "Report_ACQ"})
        expected += line(label, "0     !");
    // The five logo lines take their text from a freshly built OptionsBlock, so the test holds no
    // names of its own; blanks around a name are trimmed before the three that stand in front of
    // the exclamation mark.
    for (int i = 1; i <= 5; ++i)
        expected += line("Report_logo_" + std::to_string(i), base::trim(OptionsBlock{}.LOGO(i)) + "   !");
    const std::string text = debug_text();
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST_F(SectionsTest, TheDepositionLinesOfTheDumpAreTheFirstStaffMembers) {
    // The installation's first staff member, as the user section tells it, and another one.
    for (const char* name : {"LABHEAD", "LABSTAFF"}) {
        SCOPED_TRACE(name);
        MIRVANTE_INIT();
        start_debug();
        read_ini(std::string("[USER]\nname = ") + name + "\n\n[ARCHIVE_AND_REPORT]\nReport_CCDC = 1\nReport_ACQ = 1\n");
        bool first = false, staff = false;
        // Asks the program itself who is the first staff member, because that depends on the
        // installation. The dump must show 1 in both lines for that name and 0 for another, even
        // though both switches were set.
        SETTINGS_FILE::staff_test(name, first, staff);
        const std::string text = debug_text();
        const std::string shown = first ? "1     !" : "0     !";
        EXPECT_NE(text.find(line("Report_CCDC", shown) + line("Report_ACQ", shown)), std::string::npos) << text;
        EXPECT_TRUE(Report_ccdc && Report_acq);  // the switches are set for anyone
    }
}

// ---- [STRUCTURE PROGRAMS] / [PROGRAMS] ------------------------------------------------------------

TEST_F(SectionsTest, TheSettingsWritersProgramSectionIsRead) {
    const std::string fixture = std::string(MIRVANTE_TEST_DATA) + "/settings_sections_programs.ini";
    read_ini(test_support::read_file(fixture));
    EXPECT_EQ(STRUCTURE_SOLUTION.name, "shelxt");
    EXPECT_EQ(STRUCTURE_SOLUTION.reference, "Acta Cryst. (2015) A71, 3-8");
    EXPECT_EQ(STRUCTURE_SOLUTION.cif_ref, "SHELXT (2015)");
    EXPECT_EQ(STRUCTURE_SOLUTION.doi, "10.1107/solution");
    EXPECT_EQ(STRUCTURE_REFINEMENT.name, "SHELXL-2019");
    // The value has an equals sign of its own: the line is split at the first one and the rest is
    // kept whole.
    EXPECT_EQ(STRUCTURE_REFINEMENT.reference, "Acta Cryst. (2015) C71, 3-8 = the refinement paper");
    EXPECT_EQ(STRUCTURE_REFINEMENT.cif_ref, "SHELXL-2019/3 (2015)");
    EXPECT_EQ(STRUCTURE_REFINEMENT.doi, "10.1107/refinement");
    EXPECT_EQ(ABSORPTION_CORRECTION.name, "SADABS");
    EXPECT_EQ(ABSORPTION_CORRECTION.reference, "J. Appl. Cryst. (2015) 48, 3-10");
    EXPECT_EQ(ABSORPTION_CORRECTION.cif_ref, "SADABS (2016)");
    EXPECT_EQ(ABSORPTION_CORRECTION.doi, "10.1107/absorption");
    // These two follow from the program names above: shelxt gives dual, and a refinement name
    // beginning with SHELXL gives difmap.
    EXPECT_EQ(CIF_PARAMETER.atom_sites_solution_primary, "dual");
    EXPECT_EQ(CIF_PARAMETER.atom_sites_solution_secondary, "difmap");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_structure_solution, "SHELXT (2015)");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_structure_refinement, "SHELXL-2019/3 (2015)");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_molecular_graphics, "'MyViewer'");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_publication_material(2), "local tables");
    EXPECT_NE(CIF_PARAMETER_DEVICE.computing_publication_material(1), "local tables");
}

TEST_F(SectionsTest, TheSolutionProgramNamesTheMethods) {
    struct Case {
        const char* solution;
        const char* refinement;
        const char* primary;
        const char* secondary;
    };
    // Capitals do not matter. A solution name has to match as a whole: ShelXT gives dual, but
    // shelxt 2018 and sir2014 give nothing. A refinement name is known by its beginning, so
    // shelxl-97 gives difmap, while SHELX is too short.
    const Case cases[] = {
        {"ShelXT", "SHELXL", "dual", "difmap"},         {"SUPERFLIP", "shelxl-97", "iterative", "difmap"},
        {"SIR97", "SHELX", "direct", "geom"},           {"sir2014", "CRYSTALS", "geom", "geom"},
        {"shelxt 2018", "olex2.refine", "geom", "geom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solution);
        MIRVANTE_INIT();
        // geom is the start value of both entries, so a row that expects geom expects the entry
        // untouched.
        CIF_PARAMETER.atom_sites_solution_primary = "geom";
        CIF_PARAMETER.atom_sites_solution_secondary = "geom";
        read_ini(std::string("[STRUCTURE PROGRAMS]\nStructureSolutionName = ") + c.solution +
                 "\nStructure_Refinement_Name = " + c.refinement + "\n");
        EXPECT_EQ(CIF_PARAMETER.atom_sites_solution_primary, c.primary);
        EXPECT_EQ(CIF_PARAMETER.atom_sites_solution_secondary, c.secondary);
    }
}

TEST_F(SectionsTest, CitationTextsGoWhereTheirKeySays) {
    const std::string before = CIF_PARAMETER_DEVICE.computing_structure_solution;
    read_ini(
        "[STRUCTURE PROGRAMS]\n"
        "AbsorptionCorrectionCIFREF = SADABS\n"
        "ComputingMolecularGraphics = 'Mercury'\n");
    EXPECT_EQ(ABSORPTION_CORRECTION.cif_ref, "SADABS");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_structure_solution, before);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_molecular_graphics, "'Mercury'");
    // A lone quote at either end is kept as typed; no second one is added.
    for (const char* value : {"Mercury'", "'Mercury"}) {
        read_ini(std::string("[PROGRAMS]\nComputingMolecularGraphics = ") + value + "\n");
        EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_molecular_graphics, value);
    }
    // An empty graphics text is still a CIF value.
    read_ini("[PROGRAMS]\nComputingMolecularGraphics =\n");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_molecular_graphics, "''");
}

TEST_F(SectionsTest, TheProgramsDumpEndsTheDebugFile) {
    start_debug();
    read_ini("[PROGRAMS]\nAbsorptionCorrectionName = SADABS\n");
    const std::string text = debug_text();
    // The last lines of the dump and the two line feeds closing it. Of the absorption entries just
    // the name was given, so the other three show a question mark.
    const std::string tail = line("Absorption_correction_name", "SADABS") + line("Absorption_correction_reference", "?") +
                             line("Absorption_correction_cif_ref", "?") + line("Absorption_correction_doi", "?") +
                             line("Computing_molecular_graphics", CIF_PARAMETER_DEVICE.computing_molecular_graphics) +
                             line("computing_publication_material",
                                  CIF_PARAMETER_DEVICE.computing_publication_material(2)) +
                             "\n\n";
    // Guards the subtraction below: the sizes are unsigned, so a text shorter than the tail would
    // wrap round to a huge offset.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(SectionsTest, WithoutDebugModeNoDumpIsWritten) {
    // Both sections have dump lines when debugging is on, yet without it not even an empty file
    // may appear.
    read_ini("[PROGRAMS]\nAbsorptionCorrectionName = SADABS\n[OPTIONS]\nExpertMode = 1\n");
    EXPECT_FALSE(std::filesystem::exists("mirvante_debug.txt"));
}

// ---- [CREATE INS]: a temperature written in kelvin --------------------------------------------------

// The settings writer gives the temperature in kelvin with its "K"; it reads back as the
// same temperature in degrees Celsius (273.0 below), and the unknown -999 stays unknown.
TEST_F(SectionsTest, ATemperatureWrittenInKelvinReadsBackInKelvin) {
    read_ini("[CREATE INS]\ntemperature_K = 150 K\n");
    // 150 - 273 = -123. The same 273.0 turns 293.0 into 20 below, where the K touches the number.
    EXPECT_EQ(INS_TEMPERATURE, -123.0f);
    read_ini("[CREATE INS]\ntemperature_K = 293.0K\n");
    EXPECT_EQ(INS_TEMPERATURE, 20.0f);
    // The mark for an unknown temperature passes unchanged; subtracting 273 would make it -1272
    // and no longer recognisable.
    read_ini("[CREATE INS]\ntemperature_K = -999\n");
    EXPECT_EQ(INS_TEMPERATURE, -999.0f);
}

}  // namespace
