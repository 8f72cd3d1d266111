// The command keywords that name files: the reflection file and its shortcuts, the Fo/Fc
// file, HKL_DIFF, the data-file names and the structure readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Checks how the file keywords take a name: which extension is added or refused, whether the file
// must exist, and which flags and options change. Small files are written before each test, and
// single lines then go through IDENTIFICATION_KEYWORDS. Much of the checking concerns refusal,
// where some keywords keep the file in use and others clear its name and flag. Since globals carry
// over, tests give them telling values first, and the exact console comparisons rely on each
// reading of console() emptying it.
const std::string kBlank = "   \n";
// The name is the one looked for, with any added extension: FACES crystal is reported as
// crystal.INS.
std::string missing(const std::string& name) { return kBlank + "      >>> " + name + " does not exist !\n" + kBlank; }
std::string framed(const std::string& text) { return kBlank + "  " + text + "\n" + kBlank; }
// The columns matter. After three fields of 4 come two of 8, holding 100.0 and 1; an F15.2 field
// instead takes 100.0 with the seven blanks behind it and leaves the 1 to the next field.
const char* const kReflectionLine = "   1   0   0   100.0       1\n";

class FileKeywordTest : public test_support::AppTest {
protected:
    // The files are written again for every test, so one may remove a file, as the shortcut test
    // does with import.cif, without harm to the next.
    void SetUp() override {
        AppTest::SetUp();
        // A single x is enough where only the name is tested. The import.cif written here is
        // replaced below by one with a real loop.
        for (const char* name : {"twin.mul", "import.cif", "job.fcf", "struct.cif", "job.res", "job.ins",
                                 "model.pcr.old", "a.ace", "m.xyz", "f.sfrm", "stidy.out"})
            test_support::write_file(name, "x\n");
        // A reflection file begins with a reflection, or FILE refuses it: one line that every
        // layout of these tests reads (3I4 with F8.2 or F15.2 fields, and free format).
        for (const char* name : {"data.hkl", "a.hkl", "b.hkl"}) test_support::write_file(name, kReflectionLine);
        // A reflection CIF holds its loop: FILE takes no CIF without one.
        test_support::write_file("import.cif", "data_import\nloop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n"
                                               " _refln_F_squared_meas\n _refln_F_squared_sigma\n _refln_scale_group_code\n"
                                               "   1    0    0   123.45     1.23    1\n");
        std::filesystem::create_directory("sub");
        test_support::write_file("sub/Data_A.hkl", kReflectionLine);
    }
    // Refused files still belong to known keywords, so the flag must stay false for them as well.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(FileKeywordTest, FileNamesTheReflectionFileAndItsKind) {
    // The kind member points to the one type flag that the line must set.
    struct Case {
        const char* text;
        std::string name;
        bool* kind;
    };
    // FILE adds .hkl in lower case to a bare name, where READ_CIF and READ_INS add theirs in upper
    // case.
    const std::vector<Case> cases = {
        {"FILE data", "data.hkl", &HKL_TYPE_HKL},
        {"READ_HKL sub/Data_A.hkl", "sub/Data_A.hkl", &HKL_TYPE_HKL},
        {"OPEN_HKL import.cif PLOT", "import.cif", &HKL_TYPE_CIF},
        {"FILE twin.mul", "twin.mul", &HKL_TYPE_MUL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_EQ(HKL_FILE, c.name);
        EXPECT_TRUE(KEYWORD_FILE);
        // Comparing addresses makes the expected value true for one flag and false for the other
        // three, so a kind left over from the case before would be caught.
        for (bool* kind : {&HKL_TYPE_HKL, &HKL_TYPE_CIF, &HKL_TYPE_MUL, &HKL_TYPE_KS})
            EXPECT_EQ(*kind, kind == c.kind);
        EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2,I4,6F8.5)");
    }
    // The OPEN_HKL line asked for a plot; the FILE twin.mul line after it has cleared that again.
    EXPECT_TRUE(HKL_PLOT == false);
    EXPECT_EQ(console(), "");

    // Refused, each with its message, leaving the file in use and its options as they were: a
    // name of no kind (of two characters, or of an ending no reader takes), a missing file, an
    // empty one and a CIF without a reflection loop.
    test_support::write_file("a.", "x");
    test_support::write_file("empty.hkl", "");
    test_support::write_file("model.cif", "data_model\n_cell_length_a 5\n");
    // Switched on by hand, so a refusal that cleared the options before testing the file would
    // show.
    HKL_PLOT = true;
    const std::string unknown = framed("  >>>> Unknown extension for data file <<<<");
    for (const auto& [text, said] : std::vector<std::pair<const char*, std::string>>{
             {"FILE a.", unknown},
             {"FILE job.fcf", unknown},
             {"FILE nofile.hkl", missing("nofile.hkl")},
             {"FILE empty.hkl", framed("  !! empty.hkl is empty !!")},
             {"FILE model.cif", framed("  !! No reflection loop (_refln_F_squared_sigma and its rows) in model.cif: "
                                       "nothing is read from it !!")}}) {
        SCOPED_TRACE(text);
        line(text);
        EXPECT_EQ(console(), said);
        // The last file accepted by the cases above, with its MUL kind.
        EXPECT_EQ(HKL_FILE, "twin.mul");
        EXPECT_TRUE(KEYWORD_FILE && HKL_TYPE_MUL && HKL_PLOT);
        EXPECT_FALSE(HKL_TYPE_HKL || HKL_TYPE_CIF);
    }
}

TEST_F(FileKeywordTest, FileOptions) {
    // KS replaces the HKL kind although the name ends in .hkl, and it brings its own format.
    line("FILE data.hkl KS");
    EXPECT_TRUE(HKL_TYPE_KS);
    EXPECT_FALSE(HKL_TYPE_HKL);
    EXPECT_EQ(HKL_FORMAT, "(3I4,I6, 2F15.3, 2F13.5)");
    // Adding SHELX keeps the KS kind but goes back to the default format.
    line("FILE data.hkl KS SHELX");
    EXPECT_TRUE(HKL_TYPE_KS);
    EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2,I4,6F8.5)");

    struct Format {
        const char* option;
        const char* format;
    };
    // The format comes out in upper case, in one pair of parentheses and without quotes. 2(F8.2)
    // repeats a single field and is shortened to 2F8.2; 2(I4,F8.2) repeats a pair and keeps its
    // parentheses.
    for (const Format& f : std::vector<Format>{{"FMT=3I4,2F15.2", "(3I4,2F15.2)"},
                                               {"fmt=(3i4,2f15.2)", "(3I4,2F15.2)"},
                                               {"FMT=(3I4,2(F8.2))", "(3I4,2F8.2)"},
                                               {"FMT='(3I4,2(I4,F8.2))'", "(3I4,2(I4,F8.2))"},
                                               {"FMT=(FREE)", "(FREE)"}}) {
        SCOPED_TRACE(f.option);
        line(std::string("FILE data.hkl ") + f.option);
        EXPECT_EQ(HKL_FORMAT, f.format);
    }
    // Set by FMT=(FREE), the last case of the loop.
    EXPECT_TRUE(HKL_FREE);
    // A format too long for its field is refused and the default stays.
    console();
    line("FILE data.hkl FMT=3I4,2F8.2,I4,6F8.5,3I4,2F8.2,I4");
    EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2,I4,6F8.5)");
    EXPECT_NE(console(), "");

    // CREATE_P4P_EDIT sets two switches, and FREEDOM counts as the free-format word. With both
    // EXCLUDE_NEG and NEG on the line the exclusion holds, although NEG comes later.
    line("FILE data.hkl OUT_100 MAX_10 STATISTICS FREEDOM CREATE_P4P_EDIT NORM EXCLUDE_NEG NEG PLOT_ISIG");
    EXPECT_EQ(HKL_OUT_STEP, 100);
    EXPECT_TRUE(HKL_OUT);
    EXPECT_EQ(N_HKL_MAX, 10);
    EXPECT_TRUE(HKL_OUT_MAX && HKL_STATISTICS && HKL_FREE && P4P_CREATE && P4P_EDIT && HKL_NORM && HKL_NEG_EXCLUDE &&
                HKL_PLOT_ISIG);
    EXPECT_FALSE(HKL_NEG_KEEP);
    // The next line clears the options of the previous file, but not its step.
    line("FILE data.hkl MAX_X NEGATIVE PLOTS NO_STAT EXTRACT_P4P");
    EXPECT_FALSE(HKL_OUT || HKL_OUT_MAX || HKL_NORM || P4P_EDIT || HKL_PLOT || HKL_STATISTICS || HKL_FREE);
    EXPECT_TRUE(HKL_NEG_KEEP && P4P_CREATE && HKL_PLOT_ISIG);
    EXPECT_EQ(HKL_OUT_STEP, 100);
    EXPECT_EQ(N_HKL_MAX, -999);
    line("FILE data.hkl MAX_ALL");
    EXPECT_EQ(N_HKL_MAX, -999);
    EXPECT_TRUE(HKL_OUT_MAX);
    console();

    // This is the factor found again at the end of the test: neither the refused MULT=x nor a line
    // without MULT changes the value 2.
    line("FILE data.hkl MULT=2");
    EXPECT_EQ(console(), "       . Multiplicator of F2 and sig_F2=     2.0000\n");
    // A factor that is no number refuses the line, named.
    line("FILE data.hkl MULT=x");
    EXPECT_EQ(console(), framed("  !! FILE: MULT=X is no number, refused; the reflection file in use stays !!"));
    line("FILE data.hkl");
    // The flag and not the value tells whether the current line gave a factor, since the old
    // factor stays in place.
    EXPECT_FALSE(HKLF5_MULT_GIVEN);
    EXPECT_EQ(HKLF5_MULT, 2.0f);
}

TEST_F(FileKeywordTest, FileWithoutANameKeepsTheFileInUse) {
    line("FILE data.hkl PLOT OUT_5");
    // Given a value of its own so that the bare FILE can be seen to leave the shells alone too.
    NB_SHELL = 2;
    line("FILE");
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for FILE keyword ..."));
    EXPECT_EQ(HKL_FILE, "data.hkl");
    EXPECT_TRUE(KEYWORD_FILE && HKL_PLOT && HKL_OUT && HKL_TYPE_HKL);
    EXPECT_EQ(NB_SHELL, 2);
}

TEST_F(FileKeywordTest, ShortcutsNameTheirFixedFile) {
    // Gives the kind and the format that the checks below expect to find kept.
    line("FILE twin.mul FMT=3I4,2F15.2");
    EXPECT_EQ(console(), "");
    // A missing fixed file is refused as FILE refuses one: the file in use stays, its kind too.
    line("&FSD");
    EXPECT_EQ(console(), missing("import_shell_d.hkl"));
    EXPECT_EQ(HKL_FILE, "twin.mul");
    EXPECT_TRUE(KEYWORD_FILE && HKL_TYPE_MUL);
    EXPECT_FALSE(HKL_TYPE_HKL);
    // Present, it is taken: the shortcut's own kind only, and the format of the last FILE line.
    test_support::write_file("import_shell_d.hkl", kReflectionLine);
    line("&FSD");
    EXPECT_EQ(console(), "");
    EXPECT_EQ(HKL_FILE, "import_shell_d.hkl");
    EXPECT_TRUE(KEYWORD_FILE && HKL_TYPE_HKL);
    EXPECT_FALSE(HKL_TYPE_MUL);
    EXPECT_EQ(HKL_FORMAT, "(3I4,2F15.2)");

    // Without its ampersand the shortcut is used in expert mode, like the debug keywords.
    EXPERT_MODE = true;
    line("FIC");
    EXPECT_EQ(HKL_FILE, "import.cif");
    EXPECT_TRUE(KEYWORD_FILE && HKL_TYPE_CIF);
    // The file in use is now gone from disk, yet the refused FIT still leaves its name and kind: a
    // refusal does not test the old file again.
    std::filesystem::remove("import.cif");
    line("FIT");
    EXPECT_EQ(console(), missing("import_trans.hkl"));
    EXPECT_EQ(HKL_FILE, "import.cif");
    EXPECT_TRUE(KEYWORD_FILE && HKL_TYPE_CIF);
}

TEST_F(FileKeywordTest, FcfFileAndItsOptions) {
    // The set member lists the flags that must be on; the other flags of the full list must be
    // off.
    struct Case {
        const char* options;
        std::vector<bool*> set;
    };
    // The longer words bring the shorter with them: PLOT_STL also plots, and HKL_FREE also creates
    // the file. PLOTS and OMITTED pass for PLOT and OMIT, but HKLX matches nothing.
    const std::vector<Case> cases = {
        {"PLOT_STL", {&FCF_PLOT, &FCF_PLOT_STL}},
        {"PLOTS", {&FCF_PLOT}},
        {"CREATE_HKL_FREE", {&FCF_CREATE_HKL, &FCF_CREATE_HKL_FREE}},
        {"CREATE_HKL", {&FCF_CREATE_HKL}},
        {"HKL_FREE", {&FCF_CREATE_HKL, &FCF_CREATE_HKL_FREE}},
        {"HKL", {&FCF_CREATE_HKL}},
        {"HKLX", {}},
        {"OMIT_UPDATE", {&FCF_OMIT, &FCF_OMIT_UPDATE}},
        {"OMITTED DETAILS", {&FCF_OMIT, &FCF_DETAILS}},
        {"OUT_X", {&HKL_OUT}},
    };
    const std::vector<bool*> all = {&FCF_PLOT,  &FCF_PLOT_STL, &FCF_CREATE_HKL, &FCF_CREATE_HKL_FREE,
                                    &FCF_OMIT,  &FCF_OMIT_UPDATE, &FCF_DETAILS, &HKL_OUT};
    // A step that no case names. OUT_X switches the output on, but X is no number, so the 7 must
    // still be there after the loop.
    HKL_OUT_STEP = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Cleared by hand, so that a true value comes from the case at hand.
        HKL_OUT = false;
        line(std::string("FCF_FILE job ") + c.options);
        EXPECT_EQ(FILENAME_IN.FCF, "job.fcf");
        EXPECT_TRUE(KEYWORD_FCF_FILE);
        for (bool* flag : all) EXPECT_EQ(*flag, std::find(c.set.begin(), c.set.end(), flag) != c.set.end());
    }
    EXPECT_EQ(HKL_OUT_STEP, 7);
    line("OPEN_FCF job.fcf OUT_5");
    EXPECT_EQ(HKL_OUT_STEP, 5);
    // The warning names FILE_FCF whichever spelling was typed, and the file accepted before stays
    // in use.
    line("READ_FCF");
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for FILE_FCF keyword ..."));
    EXPECT_TRUE(KEYWORD_FCF_FILE);
    // A missing file blanks the name and clears the flag here, where the FILE keyword would keep
    // the old one.
    line("FCF other.fcf");
    EXPECT_EQ(FILENAME_IN.FCF, "");
    EXPECT_FALSE(KEYWORD_FCF_FILE);
}

TEST_F(FileKeywordTest, HklDiffNeedsTwoExistingFiles) {
    line("HKL_DIFF a.hkl b.hkl");
    EXPECT_TRUE(KEYWORD_HKL_DIFF);
    // With a single name the warning appears and the pair accepted before stays valid.
    line("DIFF_HKL a.hkl");
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for HKL_DIFF keyword ..."));
    EXPECT_TRUE(KEYWORD_HKL_DIFF);
    // Both files are missing but only the first is reported, and this time the flag is cleared.
    line("HKL_DIFF c.hkl d.hkl");
    EXPECT_EQ(console(), missing("c.hkl"));
    EXPECT_FALSE(KEYWORD_HKL_DIFF);
}

TEST_F(FileKeywordTest, DataFileNames) {
    // No file of this name is written by the tests: the name is completed and recorded without
    // asking for the file.
    line("READ_P4P sample");
    EXPECT_EQ(FILENAME_IN.P4P, "sample.P4P");
    // The dot in Sub.Dir belongs to the folder, so the name still counts as having no extension.
    line("P4P Sub.Dir/sample");
    EXPECT_EQ(FILENAME_IN.P4P, "Sub.Dir/sample.P4P");
    line("OPEN_P4P sample.p4p x");
    EXPECT_EQ(FILENAME_IN.P4P, "sample.p4p");
    // A bare READ_PDB is accepted with an empty name, unlike a bare READ_SEQ further down.
    line("READ_PDB");
    EXPECT_EQ(FILENAME_IN.PDB, "");
    EXPECT_TRUE(KEYWORD_READ_P4P && KEYWORD_READ_PDB);

    line("READ_SEQ refine");
    EXPECT_EQ(FILENAME_IN.SEQ, "refine.SEQ");
    EXPECT_EQ(FILENAME_OUT.SEQ, "refine_table.seq");
    // The command line's name of the table is the same field.
    EXPECT_EQ(FILENAME_OUT.SEQ_TABLE, "refine_table.seq");
    // The table name is cut at the first dot of the file name, so run.2.seq gives run_table.seq;
    // in the v1.0 line below, the folder's dot does not cut it.
    line("SEQ run.2.seq");
    EXPECT_EQ(FILENAME_OUT.SEQ, "run_table.seq");
    line("SEQ v1.0/Run.seq");
    EXPECT_EQ(FILENAME_OUT.SEQ, "v1.0/Run_table.seq");
    // Cleared by hand, since the lines above set it; the bare keyword must then leave it false and
    // blank the names.
    KEYWORD_READ_SEQ = false;
    line("READ_SEQ");
    EXPECT_EQ(FILENAME_IN.SEQ, "");
    EXPECT_EQ(FILENAME_OUT.SEQ, "");
    EXPECT_EQ(FILENAME_OUT.SEQ_TABLE, "");
    EXPECT_FALSE(KEYWORD_READ_SEQ);

    line("EDIT");
    // The exact match also shows that none of the name lines above printed anything.
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for EDIT keyword ..."));
    line("EDIT Nothing.INS");
    EXPECT_EQ(console(), missing("Nothing.INS"));
    EXPECT_FALSE(KEYWORD_EDIT);
    line("EDIT data.hkl");
    EXPECT_EQ(EDIT_FILE_NAME, "data.hkl");
    EXPECT_TRUE(KEYWORD_EDIT);
}

TEST_F(FileKeywordTest, StructureFileNamesAndTheirTests) {
    struct Case {
        const char* text;
        std::string output;
    };
    // READ_CIF struct reports struct.CIF although struct.cif was written, so an added extension
    // need not agree with the case on disk. PCR accepts .pcr inside model.pcr.old, while READ_CIF
    // refuses my.cif.old. READ_RES is answered under the name READ_INS, and READ_FACES without a
    // name looks for absorb.ins.
    const std::vector<Case> cases = {
        {"READ_CIF struct", framed("   Input CIF file: struct.CIF")},
        {"CIF struct.cif", framed("   Input CIF file: struct.cif")},
        // The extension is what follows the last dot, in any case; a dot of a folder is no part of it.
        {"READ_CIF YBa2Cu3O6.9-YBCO.CiF", missing("YBa2Cu3O6.9-YBCO.CiF")},
        {"READ_CIF run.2/struct", missing("run.2/struct.CIF")},
        {"READ_CIF my.cif.old", framed(" Only .CIF files can be read with READ_CIF keyword !!")},
        {"READ_CIF run.cif/struct.txt", framed(" Only .CIF files can be read with READ_CIF keyword !!")},
        {"READ_CIF", framed("  Warning: Argument(s) is(are) mandatory for READ_CIF keyword ...")},
        {"READ_RES", framed("  Warning: Argument(s) is(are) mandatory for READ_INS keyword ...")},
        {"RES job", framed("   Input INS file: job.INS")},
        {"READ_INS job.hkl", framed(" Only .INS/.RES files can be read with READ_INS keyword !!")},
        {"READ_INS run.2/job.v1.res", missing("run.2/job.v1.res")},
        {"READ_INS job.res.bak", framed(" Only .INS/.RES files can be read with READ_INS keyword !!")},
        {"READ_EXP x.txt", framed(" Only .EXP files can be read with READ_EXP keyword !!")},
        {"PCR model.pcr.old", framed("   Input PCR file: model.pcr.old")},
        {"READ_PCR model.cif", framed(" Only .PCR files can be read with READ_PCR keyword !")},
        {"READ_FACES", missing("absorb.ins")},
        {"FACES crystal", missing("crystal.INS")},
        {"READ_TIDY_OUT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_EQ(console(), c.output);
    }
    // The refused name leaves the one that was accepted before it: it names the model in use.
    EXPECT_EQ(FILENAME_IN.PCR, "model.pcr.old");
    // Still set from model.pcr.old, although READ_PCR model.cif was refused after it.
    EXPECT_TRUE(KEYWORD_READ_PCR);
    EXPECT_TRUE(KEYWORD_READ_TIDY_OUT);
    // The bare READ_TIDY_OUT fell back on this fixed name, and the file was there.
    EXPECT_EQ(FILENAME_OUT.TIDY, "stidy.out");
    // A reader claims the cell once it has read one.
    EXPECT_FALSE(KEYWORD_CELL);

    line("READ_CIF struct.cif VOIDS CRYSTAL");
    EXPECT_TRUE(KEYWORD_READ_CIF && CALC_VOIDS && CIF_CRYSTAL_FEATURES);
    // A plain line drops the voids but keeps the crystal features; it takes the PYMOL line below
    // to clear those.
    line("READ_CIF struct.cif");
    EXPECT_TRUE(CIF_CRYSTAL_FEATURES);
    EXPECT_FALSE(CALC_VOIDS);
    line("READ_CIF struct.cif PYMOL");
    EXPECT_FALSE(CIF_CRYSTAL_FEATURES);
    EXPECT_TRUE(KEYWORD_CREATE_CIF_PYMOL);
    // A missing file changes nothing: the name, the flag and the PYMOL choice all remain.
    line("READ_CIF lost.cif");
    EXPECT_TRUE(KEYWORD_READ_CIF && KEYWORD_CREATE_CIF_PYMOL);
    EXPECT_EQ(FILENAME_IN.CIF, "struct.cif");
    console();
}

TEST_F(FileKeywordTest, InstructionFileOptions) {
    // READ_RES with WGHT has a flag of its own and does not count as reading the instruction file;
    // READ_INS with the same word does.
    line("READ_RES job.res WGHT");
    EXPECT_TRUE(KEYWORD_READ_RES_WGHT && INS_WGHT);
    EXPECT_FALSE(KEYWORD_READ_INS);
    line("READ_INS job.ins WGHT PYMOLX REMOVE_H Q_PEAKS");
    EXPECT_TRUE(INS_WGHT && KEYWORD_READ_INS && INS_NO_H && INS_Q_PEAKS);
    // PYMOLX is not taken as PYMOL by this reader.
    EXPECT_FALSE(KEYWORD_READ_RES_WGHT || KEYWORD_CREATE_CIF_PYMOL);
    // The two readers exclude each other: accepting a PCR file clears the INS flag, and the INS
    // line below clears the PCR flag.
    line("READ_PCR model.pcr.old");
    EXPECT_TRUE(KEYWORD_READ_PCR);
    EXPECT_FALSE(KEYWORD_READ_INS);
    line("INS job.ins");
    EXPECT_FALSE(KEYWORD_READ_PCR);
    // PYMOL is a prefix for the CaRIne reader.
    line("READ_ACE a.ace PYMOLX");
    EXPECT_TRUE(KEYWORD_READ_ACE && KEYWORD_CREATE_CIF_PYMOL);
    // The refused name leaves the reader and the file a.ace as they were.
    line("ACE gone.ace");
    EXPECT_TRUE(KEYWORD_READ_ACE);
    EXPECT_EQ(FILENAME_IN.ACE, "a.ace");
    console();
}

TEST_F(FileKeywordTest, XyzFrameAndReportKeywords) {
    line("READ_XYZ m.xyz NO_SORT COMPARE H");
    EXPECT_TRUE(XYZ_SORT && XYZ_COMPARE && XYZ_H && KEYWORD_READ_XYZ);
    line("READ_CART_XYZ M.xyz NO_SORT");
    // The name is recorded as typed, although the file written for the tests is m.xyz.
    EXPECT_EQ(FILENAME_IN.XYZ, "M.xyz");
    EXPECT_FALSE(XYZ_SORT || XYZ_COMPARE || XYZ_H);
    // Without a name the warning appears, but sorting goes back to its default of true all the
    // same.
    line("READ_XYZ");
    EXPECT_TRUE(XYZ_SORT);
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for READ_XYZ keyword ..."));

    line("READ_SFRM f.sfrm short");
    EXPECT_TRUE(KEYWORD_READ_SFRM);
    EXPECT_FALSE(SFRM_FULL_HEADER);
    // The bare keyword is refused, yet it restores the full header that the word short had
    // switched off.
    line("SFRM");
    EXPECT_TRUE(SFRM_FULL_HEADER);
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for READ_SFRM keyword ..."));

    // The word counts in lower case and, as BROWSER shows below, when it is only the beginning of
    // a longer word. Any other argument, such as page, turns browsing off.
    line("READ_NREPORT browse");
    EXPECT_TRUE(KEYWORD_READ_NREPORT);
    EXPECT_TRUE(NREPORT_BROWSE);
    line("READ_NREPORT_HTML page");
    EXPECT_FALSE(NREPORT_BROWSE);
    // Cleared by hand so that READ_HTMLREPORT is seen to set it itself.
    KEYWORD_READ_NREPORT = false;
    line("READ_HTMLREPORT BROWSER");
    EXPECT_TRUE(KEYWORD_READ_NREPORT);
    EXPECT_TRUE(NREPORT_BROWSE);
    // The spelling TIDY is no file keyword, but its file name keeps its case too.
    test_support::write_file("Tidy.Out", "x");
    line("TIDY Tidy.Out");
    EXPECT_EQ(FILENAME_OUT.TIDY, "Tidy.Out");
}

}  // namespace
