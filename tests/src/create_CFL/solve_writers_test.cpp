// The structure-solution inputs on models set up directly: the line tables, the keyword
// guard, the SHELX lattice number, the SUPERFLIP file stem, the symmetry and centring blocks
// read back against the group, and the SHELXS/T cards read back by the SHELX card readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/Text.h"
#include "src/create_CFL.h"
#include "src/create_CFL/solve_inputs.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"

using namespace GLOBAL_VARIABLES;
using namespace CREATE_CFL_MODULE;
using test_support::lines_of;

namespace {

// ---- The tables ------------------------------------------------------------------------

template <class Rows>
int last_line(const Rows& rows) {
    // The highest number is the length of the form in lines. The number of rows would be too large
    // where variants share a line, and an empty table gives 0.
    int last = 0;
    for (const auto& r : rows) last = std::max(last, r.no);
    return last;
}

// Collects the line numbers in table order. The rows come as a span of a fixed element type, so
// tables of different lengths convert to it and just the condition's type is deduced.
template <class When>
std::vector<int> lines_when(std::span<const SpfLineRow> rows, When when) {
    std::vector<int> no;
    for (const auto& r : rows)
        if (r.when == when) no.push_back(r.no);
    return no;
}

TEST(SolveTables, LineCountsAndConditionalRows) {
    EXPECT_EQ(last_line(SUPERFLIP_ROWS), 51);
    EXPECT_EQ(last_line(EDMA_ROWS), 27);
    EXPECT_EQ(last_line(SUPERFLIP_EDMA_ROWS), 62);
    // Row count and highest number agree at 18: the SIR97 job has no variant rows, and
    // SirJobNamesFromTheReflectionFile finds 18 lines in the file as well.
    EXPECT_EQ(SIR_ROWS.size(), 18u);
    EXPECT_EQ(last_line(SIR_ROWS), 18);
    EXPECT_EQ(KEYWORD_REFUSALS.size(), 4u);
    EXPECT_EQ(SPF_REMINDER.size(), 5u);

    EXPECT_EQ(lines_when(SUPERFLIP_ROWS, SpfWhen::Protein), (std::vector<int>{1, 31, 34, 35, 38}));
    EXPECT_EQ(lines_when(SUPERFLIP_ROWS, SpfWhen::NotProtein), (std::vector<int>{1, 31, 34, 35, 38, 42}));
    EXPECT_EQ(lines_when(SUPERFLIP_EDMA_ROWS, SpfWhen::NotProtein), (std::vector<int>{1, 31, 34, 35, 38, 53}));
    EXPECT_EQ(lines_when(SUPERFLIP_ROWS, SpfWhen::Jana), (std::vector<int>{10}));
    EXPECT_EQ(lines_when(SUPERFLIP_EDMA_ROWS, SpfWhen::Jana), (std::vector<int>{10}));
    EXPECT_EQ(lines_when(EDMA_ROWS, SpfWhen::Titled), (std::vector<int>{8}));
    EXPECT_EQ(lines_when(EDMA_ROWS, SpfWhen::Untitled), (std::vector<int>{8}));
    EXPECT_EQ(lines_when(SUPERFLIP_EDMA_ROWS, SpfWhen::Titled), (std::vector<int>{44}));
    EXPECT_TRUE(lines_when(EDMA_ROWS, SpfWhen::Jana).empty());
}

// ---- The guard ---------------------------------------------------------------------------

class SolveTest : public test_support::AppTest {
protected:
    // Builds a model that passes every check of the guard, so a test has to break just what it is
    // about. Loops also call it again before a case to undo what the previous case changed in the
    // global state.
    void SetUp() override {
        AppTest::SetUp();
        KEYWORD_CELL = KEYWORD_SPGR = KEYWORD_FILE = true;
        UNIT_CELL.PARAM = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
        WAVELENGTH = 0.71073f;
        SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
        NB_ATOMS_TYPE = 3;
        // Three species with their numbers in the cell, stored from index 1. The SFAC and UNIT
        // cards print them in this order.
        const char* types[] = {"C", "H", "O"};
        const float numbers[] = {24, 36, 12};
        for (int i = 1; i <= 3; ++i) {
            SFAC.TYPE(i) = types[i - 1];
            SFAC.NUMBER(i) = numbers[i - 1];
        }
        KEYWORD_SFAC_UNIT = true;
        MAIN_TITLE = "t";
        HKL_FILE = "data.hkl";
        HKL_FILE_SHELX = "data.hkl";
        HKL_DATA_READ = true;
        // Any count above zero will do here. With 0 the guard treats the reflection file as
        // unreadable, even though HKL_DATA_READ is set.
        HKL_MODULE::N_REF = 6;
        // Drops what the set-up itself has printed, so the output a test reads begins with the
        // call under test.
        console();
    }
    // The reflection count is no part of the start-up state: no later test sees this one's.
    void TearDown() override {
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    std::vector<std::string> shown() { return lines_of(console()); }
};

TEST_F(SolveTest, MandatoryKeywordPassesOrShowsItsRefusal) {
    struct Case {
        const char* keyword;
        // A plain function pointer, so the lambdas capture nothing and change the global state
        // directly.
        void (*setup)();
        bool passes;
        const char* message;
    };
    // The atom content can come from SFAC/UNIT, from CONT, or from CHEM together with ZUNIT; CHEM
    // alone is refused. Blanks after the keyword do not matter, but its case does: "cell" is
    // refused without a message, while "CELL" with the same model passes.
    const Case cases[] = {
        {"CELL", [] {}, true, nullptr},
        {"CELL", [] { KEYWORD_CELL = false; }, false, "  >>> CELL keyword is mandatory to create an input file for EDMA <<<"},
        {"SPGR", [] { SPG = {}; }, false, "  >>> SPGR keyword is mandatory to create an input file for EDMA <<<"},
        // The group of a structure file read counts without the SPGR keyword.
        {"SPGR", [] { KEYWORD_SPGR = false; }, true, nullptr},
        {"FILE", [] { KEYWORD_FILE = false; }, false, "  >>> FILE keyword is mandatory to create an input file for EDMA <<<"},
        // A FILE whose read failed, or found no reflection, holds nothing to solve with.
        {"FILE", [] { HKL_DATA_READ = false; }, false,
         "  >>> Reflections of data.hkl could not be read: no input file for EDMA <<<"},
        {"FILE", [] { HKL_MODULE::N_REF = 0; }, false,
         "  >>> Reflections of data.hkl could not be read: no input file for EDMA <<<"},
        {"CHEM", [] { KEYWORD_SFAC_UNIT = false; KEYWORD_CONT = true; }, true, nullptr},
        {"CHEM", [] { KEYWORD_SFAC_UNIT = false; KEYWORD_CHEM = true; KEYWORD_ZUNIT = true; }, true, nullptr},
        {"CHEM", [] { KEYWORD_SFAC_UNIT = false; KEYWORD_CHEM = true; KEYWORD_ZUNIT = false; }, false,
         "  >>> Atom content (keywords: CONT, SFAC/UNIT, CHEM/ZUNIT) is mandatory to create an input file EDMA <<<"},
        {"CHEM   ", [] { KEYWORD_SFAC_UNIT = false; }, false,
         "  >>> Atom content (keywords: CONT, SFAC/UNIT, CHEM/ZUNIT) is mandatory to create an input file EDMA <<<"},
        {"cell", [] {}, false, nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        // The result starts as the opposite of what is expected, so a guard that returned without
        // setting it would fail the case.
        bool result = !c.passes;
        MANDATORY_KEYWORD(c.keyword, "EDMA  ", result);
        EXPECT_EQ(result, c.passes) << c.keyword;
        const std::vector<std::string> out = shown();
        if (c.message == nullptr) {
            EXPECT_TRUE(out.empty()) << c.keyword;
        } else {
            // A refusal is framed: an empty line, the message, another line.
            ASSERT_EQ(out.size(), 3u) << c.keyword;
            EXPECT_EQ(base::strip(out[0]), "");
            EXPECT_EQ(base::strip(out[1]), base::strip(c.message));
            // The comparison before ignores the blanks around the message; this one still requires
            // the two in front of it.
            EXPECT_NE(out[1].find(c.message), std::string::npos) << out[1];
        }
    }
}

TEST_F(SolveTest, EachWriterStopsAtTheFirstRefusal) {
    // Two keywords are missing on purpose. The CELL refusal has to appear and the FILE one must
    // not, which shows that a writer returns after its first refusal and does not collect them.
    KEYWORD_CELL = false;
    KEYWORD_FILE = false;
    CREATE_SIR_FILE();
    CREATE_SHELXT_FILE();
    CREATE_SUPERFLIP_FILE();
    CREATE_EDMA_FILE();
    CREATE_SUPERFLIP_EDMA_FILE();
    const std::string out = console();
    for (const char* program : {"SIR97", "SHELXS/T", "SUPERFLIP", "EDMA"})
        EXPECT_NE(out.find(std::string("  >>> CELL keyword is mandatory to create an input file for ") + program + " <<<"),
                  std::string::npos)
            << program;
    EXPECT_EQ(out.find("FILE keyword"), std::string::npos);
    EXPECT_EQ(out.find("has been created"), std::string::npos);
    // The check covers the whole working directory, so a leftover temporary file would fail it as
    // well as a finished input file.
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST(ShelxLattNumber, FromTheCurrentGroup) {
    // The size of the number gives the lattice: 1 for P, 3 for R, 4 for F, 7 for C. It is negative
    // unless the group has an inversion centre at the origin. P n n n in its first setting is
    // centrosymmetric, but its centre lies off the origin, hence -1.
    const std::pair<const char*, int> cases[] = {{"P -1", 1}, {"P 1", -1}, {"F m -3 m", 4}, {"R -3", 3},
                                                 {"C 2/c", 7}, {"P 21 21 21", -1}, {"P n n n :1", -1}};
    for (const auto& [group, latt] : cases) {
        SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
        // 0 is no valid lattice number, so a call that left the value alone could not pass with
        // the result of the group before.
        NLATT = 0;
        GET_SHELX_NLATT();
        EXPECT_EQ(NLATT, latt) << group;
    }
}

// ---- The file stem -----------------------------------------------------------------------

TEST_F(SolveTest, FileStemFromTheTitleStaysInTheFolder) {
    struct Case {
        const char* title;
        const char* job;
        const char* stem;
        const char* compact;  // the title without its blanks
    };
    // Blanks go first, then characters unfit for a file name become underscores: "../x y" turns
    // into "../xy" and then ".._xy". A stem of nothing but dots becomes a single underscore. With
    // an empty title the sample name steps in, except for "job", which counts as no name and
    // leaves both results empty.
    const Case cases[] = {
        {"my first try", "job", "myfirsttry", "myfirsttry"},
        {"", "job", "", ""},
        {"", "S 42", "S42", "S42"},
        {"../x y", "job", ".._xy", "../xy"},
        {"/etc/passwd", "job", "_etc_passwd", "/etc/passwd"},
        {". .", "job", "_", ".."},
        {".", "job", "_", "."},
        {"a\tb", "job", "a_b", "a\tb"},
    };
    for (const Case& c : cases) {
        MAIN_TITLE = c.title;
        SAMPLE_JOB = c.job;
        EXPECT_EQ(solve_file_stem(), c.stem) << c.title;
        EXPECT_EQ(solve_title_without_blanks(), c.compact) << c.title;
        // The model keeps its own title.
        EXPECT_EQ(MAIN_TITLE, c.title) << c.title;
    }
}

TEST_F(SolveTest, TitleOutsideTheFolderNamesFilesInsideIt) {
    MAIN_TITLE = "../x y";
    CREATE_SUPERFLIP_EDMA_FILE();
    ASSERT_TRUE(std::filesystem::exists(".._xy_SPF.in"));
    const std::vector<std::string> file = lines_of(test_support::read_file(".._xy_SPF.in"));
    // The title line is text inside the file and keeps its slash. The output and export names are
    // paths, so they use the cleaned stem and end up in the working folder.
    EXPECT_EQ(file[2], "title ../xy");
    EXPECT_EQ(file[8], "outputfile .._xy_spf.xplor");
    EXPECT_NE(std::find(file.begin(), file.end(), "export .._xy_edma.ins"), file.end());
    EXPECT_FALSE(std::filesystem::exists("../x_SPF.in"));
}

// ---- Symmetry and centring blocks read back ----------------------------------------------

float fraction(const std::string& text) {
    // The centring lines write "1/2" where a plain number parser would stop at the 1, so numerator
    // and denominator are converted apart. Text without a slash, such as "0", is taken as it is.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::stof(text);
    return std::stof(text.substr(0, slash)) / std::stof(text.substr(slash + 1));
}

TEST(SpfBlocks, ReadBackGiveTheOperatorsAndCentringOfTheGroup) {
    struct Case {
        const char* group;
        std::size_t operators;
    };
    // The counts leave out the lattice centring, which has a block of its own. C 2/c has 8 general
    // positions but lists 4 operators, F m -3 m lists 48 of 192, and R -3 lists 6 of 18.
    const Case cases[] = {{"P 1", 1},   {"P -1", 2},         {"P 21/c", 4},     {"C 2/c", 4},  {"F d d d :2", 8},
                          {"I 41/a :2", 8}, {"P n n n :1", 8}, {"R -3", 6}, {"F m -3 m", 48}};
    for (const Case& c : cases) {
        SpaceGroup_Tools::SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(c.group, g);
        const std::vector<std::string> sym = spf_symmetry_block(g);
        // The operators stand between an opening and a closing word, hence two lines more.
        ASSERT_EQ(sym.size(), c.operators + 2) << c.group;
        EXPECT_EQ(sym.front(), "symmetry");
        EXPECT_EQ(sym.back(), "endsymmetry");
        for (std::size_t j = 0; j < c.operators; ++j) {
            const std::string& line = sym[j + 1];
            // Three fields of eight characters hold the parts of the operator and the other 24
            // characters stay blank. The fixed width matters because the test takes the fields by
            // position.
            ASSERT_EQ(line.size(), 48u) << c.group;
            EXPECT_TRUE(base::is_blank(line.substr(24))) << line;
            std::string joined;
            for (int f = 0; f < 3; ++f) joined += (f ? "," : "") + base::strip(line.substr(static_cast<std::size_t>(8 * f), 8));
            // Comparing index by index also fixes the order: the block lists the operators as the
            // group record stores them.
            EXPECT_EQ(joined, base::trim(g.SYMOPSYMB[j])) << c.group;
        }

        for (const bool zero_line : {true, false}) {
            const std::vector<std::string> cen = spf_centring_block(g, zero_line);
            // NUM_CENTRING includes the zero vector, so a primitive group still has one line
            // between the two words and C 2/c has two.
            const auto n = static_cast<std::size_t>(g.NUM_CENTRING);
            ASSERT_EQ(cen.size(), n + 2) << c.group;
            EXPECT_EQ(cen.front(), "centers");
            EXPECT_EQ(cen.back(), "endcenters");
            if (zero_line) {
                EXPECT_EQ(cen[1], "   0.0   0.0   0.0");
            }
            // The zero line has already been compared as text, so the loop skips it. Without that
            // form the zero vector is written like the others and is checked here too.
            for (std::size_t v = zero_line ? 1 : 0; v < n; ++v) {
                const std::string& line = cen[1 + v];
                ASSERT_EQ(line.size(), 18u) << c.group << " " << line;
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::string field = line.substr(6 * k, 6);
                    // The fields are right-aligned: a last character that is blank would mean the
                    // text has slipped to the left and the next field starts in the wrong column.
                    EXPECT_NE(field.back(), ' ') << line;
                    // Thirds, as in R -3, have no exact float value, so the fractions are compared
                    // within a tolerance.
                    EXPECT_NEAR(fraction(base::strip(field)), g.LATT_TRANS[v][k], 1e-4) << c.group << " " << line;
                }
            }
        }
    }
}

TEST(SpfBlocks, CentringLinesAsTheFilesShowThem) {
    SpaceGroup_Tools::SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup("C 2/c", g);
    EXPECT_EQ(spf_centring_block(g, true), (std::vector<std::string>{"centers", "   0.0   0.0   0.0", "   1/2   1/2     0", "endcenters"}));
    EXPECT_EQ(spf_centring_block(g, false),
              (std::vector<std::string>{"centers", "     0     0     0", "   1/2   1/2     0", "endcenters"}));
}

// ---- The SHELXS/T cards --------------------------------------------------------------------

TEST_F(SolveTest, ShelxtCardsReadBackByTheShelxReaders) {
    namespace SF = StructureFile_Tools;
    struct Case {
        const char* group;
        int latt;
        std::size_t symm;
    };
    // SYMM cards list what the LATT number does not already imply. P 21/c has 4 operators; without
    // the identity and the halves made by inversion, 1 is left. I 41/a has 16, of which centring
    // and inversion leave 4, so 3 cards. P n n n with its centre off the origin gets nothing from
    // inversion and needs 7 of 8.
    const Case cases[] = {{"P 21/c", 1, 1}, {"P 1", -1, 0}, {"C 2/c", 7, 1}, {"P n n n :1", -1, 7}, {"I 41/a :2", 2, 3}};
    for (const Case& c : cases) {
        SpaceGroup_Tools::Set_SpaceGroup(c.group, SPG);
        CREATE_SHELXT_FILE();
        const std::vector<std::string> lines = lines_of(test_support::read_file("mirvante_SHELXT.ins"));
        // The start position is passed in by variable, and it is set to 1 again before the cell
        // scan so that this scan also begins at the top of the file.
        int first = 1;
        int latt = 0;
        SF::Scan_Shx_Latt(lines, first, static_cast<int>(lines.size()), latt, SF::Card_Rule::First_Word);
        EXPECT_EQ(latt, c.latt) << c.group;
        std::size_t symm = 0;
        for (const std::string& l : lines)
            if (l.rfind("SYMM ", 0) == 0) {
                ++symm;
                EXPECT_EQ(l.size(), 55u) << l;
            }
        EXPECT_EQ(symm, c.symm) << c.group;

        first = 1;
        std::array<float, 6> cell{}, esd{};
        float wave = 0.0f;
        int z = 0;
        SF::Scan_Shx_Cell(lines, first, static_cast<int>(lines.size()), cell, &esd, &wave, &z, SF::Card_Rule::First_Word);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(cell[k], UNIT_CELL.PARAM[k], 1e-4) << c.group;
        EXPECT_NEAR(wave, 0.71073f, 1e-6);

        // The group built from the cards holds the same operators as the model's.
        CellMetrics_Tools::Cell_Type read_cell;
        SpaceGroup_Tools::SpaceGroup_Record read;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_Shx_Structure(lines, static_cast<int>(lines.size()), read_cell, read, atoms);
        // Turns a group into a set that does not depend on operator order. The key is the nine
        // rotation terms followed by the translations in 24ths, a unit in which halves, thirds,
        // quarters and sixths are whole numbers.
        auto operator_set = [](const SpaceGroup_Tools::SpaceGroup_Record& g) {
            std::set<std::vector<int>> ops;
            for (const auto& op : g.SYMOP) {
                std::vector<int> key;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) key.push_back(op.ROT_MATRIX[i][j]);
                for (int i = 0; i < 3; ++i) {
                    const float t = op.TRANS_VECTOR[static_cast<std::size_t>(i)];
                    // The translation is first brought into one cell: -1/4 becomes 3/4 and then
                    // 18. The final remainder catches values just below 1, such as 0.9999, which
                    // round to 24 and have to equal 0.
                    key.push_back(static_cast<int>(std::lround((t - std::floor(t)) * 24.0f)) % 24);
                }
                ops.insert(key);
            }
            return ops;
        };
        // The set merges equal operators, so the multiplicity is compared as well; a doubled
        // operator would not show in the set.
        EXPECT_EQ(read.GENERAL_MULTIPLICITY, SPG.GENERAL_MULTIPLICITY) << c.group;
        EXPECT_EQ(operator_set(read), operator_set(SPG)) << c.group;
    }
}

TEST_F(SolveTest, ShelxtCardLayouts) {
    struct Case {
        const char* name;
        void (*setup)();
        std::vector<std::string> expected;  // lines expected, in order
    };
    // The first ZERR value is 1.00 unless ZUNIT gives one. A missing wavelength is replaced by
    // 0.71073 on the CELL card, an empty title by the sample name where there is one, and without
    // species SFAC and UNIT carry a question mark while the rest of the file is still written.
    const Case cases[] = {
        {"sfac unit", [] {}, {"TITL t", "ZERR     1.00   0.0000   0.0000   0.0000    0.000    0.000    0.000",
                              "SFAC  C        H        O       ", "UNIT      24.0     36.0     12.0", "TEMP    -999."}},
        {"zunit", [] { KEYWORD_ZUNIT = true; Z_UNIT = 4.0f; }, {"ZERR     4.00   0.0000   0.0000   0.0000    0.000    0.000    0.000"}},
        {"size", [] { KEYWORD_SIZE = true; CRYSTAL_SIZE = {0.2f, 0.15f, 0.1f}; }, {"TEMP    -999.", "SIZE    0.200  0.150  0.100", "PATT"}},
        {"no wavelength",
         [] {
             WAVELENGTH = 0.0f;
             UNIT_CELL.PARAM = {5.4f, 5.4f, 5.4f, 90, 90, 90};
         },
         {"CELL  0.71073   5.4000   5.4000   5.4000   90.000   90.000   90.000"}},
        {"blank title", [] { MAIN_TITLE = ""; }, {"TITL "}},
        {"sample title", [] { MAIN_TITLE = ""; SAMPLE_JOB = "S42"; }, {"TITL S42"}},
        {"no species", [] { NB_ATOMS_TYPE = 0; }, {"SFAC ?", "UNIT ?", "TEMP    -999.", "PATT", "HKLF  4", "END"}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        CREATE_SHELXT_FILE();
        const std::vector<std::string> lines = lines_of(test_support::read_file("mirvante_SHELXT.ins"));
        std::size_t at = 0;
        // Other lines may stand between the expected ones, but the search never goes back, so
        // their order is tested too. After a line that is not found the position stays at the end,
        // and the later ones of that case fail with it.
        for (const std::string& e : c.expected) {
            while (at < lines.size() && lines[at] != e) ++at;
            EXPECT_LT(at, lines.size()) << c.name << ": " << e;
        }
        // The SIZE card depends on its keyword, which still has the value the case gave it, so the
        // other cases must not show the card at all.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "SIZE    0.200  0.150  0.100"), KEYWORD_SIZE ? 1 : 0) << c.name;
        // A title taken from the sample name is the file's alone: the model keeps its own.
        if (!base::is_blank(SAMPLE_JOB) && SAMPLE_JOB != "job") {
            EXPECT_TRUE(base::is_blank(MAIN_TITLE)) << c.name;
        }
        // The cases share one file name. Without the removal, a case that wrote nothing would read
        // the file of the case before it.
        std::filesystem::remove("mirvante_SHELXT.ins");
    }
}

TEST_F(SolveTest, TemperatureFromTheExperimentDescription) {
    struct Case {
        const char* cif;  // nullptr: no import.cif
        const char* card;
        float temperature;
    };
    // Kelvin become whole degrees Celsius, and the uncertainty in brackets is dropped: 293(2)
    // gives 20 and 100 gives -173. The value may stand on the line after its name. With no file, a
    // question mark or a word, the card keeps -999.
    const Case cases[] = {
        {nullptr, "TEMP    -999.", -999.0f},
        {"data_x\n_cell_measurement_temperature 293(2)\n", "TEMP      20.", 20.0f},
        {"data_x\n_cell_measurement_temperature\n 100\n", "TEMP    -173.", -173.0f},
        {"data_x\n_cell_measurement_temperature ?\n", "TEMP    -999.", -999.0f},
        {"data_x\n_cell_measurement_temperature room\n", "TEMP    -999.", -999.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        // The description left by the previous case must go first, or a case without one would
        // find the old temperature.
        std::filesystem::remove("import.cif");
        if (c.cif != nullptr) test_support::write_file("import.cif", c.cif);
        CREATE_SHELXT_FILE();
        const std::vector<std::string> lines = lines_of(test_support::read_file("mirvante_SHELXT.ins"));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.card), lines.end()) << (c.cif ? c.cif : "none");
        EXPECT_FLOAT_EQ(INS_TEMPERATURE, c.temperature);
        // A temperature that is no number is passed over without a message, as is a missing
        // description.
        EXPECT_EQ(console().find("Problem"), std::string::npos);
    }
}

// ---- Failures of the write ---------------------------------------------------------------

TEST_F(SolveTest, AFileThatCannotBeWrittenGivesOneMessageAndNoCreatedLine) {
    // A folder in the way of the file: the temporary file cannot take its name.
    for (const char* name : {"mirvante_SIR97.in", "mirvante_SHELXT.ins", "t_SPF.in"}) {
        // The inner folder keeps the blocking folder from being empty and is looked for at the
        // end, to show that the failed write removed nothing.
        std::filesystem::create_directories(std::string(name) + "/inside");
    }
    CREATE_SOLVE_INPUT_FILES();  // no option set: nothing
    EXPECT_EQ(console(), "");
    // The three options are on together, so the loop below also shows that the failure of one
    // writer does not stop the next.
    SOLVE_SIR = SOLVE_SXT = SOLVE_SPF = true;
    CREATE_SOLVE_INPUT_FILES();
    const std::string out = console();
    for (const char* name : {"mirvante_SIR97.in", "mirvante_SHELXT.ins", "t_SPF.in"})
        EXPECT_NE(out.find(std::string("  !! ") + name + " can not be written (Is a directory) !!"), std::string::npos) << out;
    EXPECT_EQ(out.find("has been created"), std::string::npos) << out;
    EXPECT_EQ(out.find("Input symmetry card"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_directory("t_SPF.in/inside"));
}

}  // namespace

namespace {

// ---- The SIR97 job file -------------------------------------------------------------------

TEST_F(SolveTest, SirJobNamesFromTheReflectionFile) {
    struct Case {
        const char* hkl;
        const char* shelx;
        const char* structure;  // line 2
        const char* job;        // line 4
        const char* reflections;  // line 9
        const char* result;     // line 17
    };
    // The base name ends at the first dot of the file's own name, so my.data.hkl gives my, while
    // the dot in the folder data.v2 does not count. A name without a dot, or one that starts with
    // it, gives an empty base and the result file is just .res. The Reflections line does not use
    // the base but HKL_FILE_SHELX.
    const Case cases[] = {
        {"mydata.hkl", "mydata.hkl", "%structure mydata", "%job mydata   in P 21/c", "      Reflections  mydata.hkl",
         "      shelx  mydata.res"},
        {"my.data.hkl", "my.data.hkl", "%structure my", "%job my   in P 21/c", "      Reflections  my.data.hkl", "      shelx  my.res"},
        {"data", "", "%structure", "%job    in P 21/c", "      Reflections", "      shelx  .res"},
        {".hkl", "", "%structure", "%job    in P 21/c", "      Reflections", "      shelx  .res"},
        // The base is taken in the file's own name, its folder kept.
        {"../x.hkl", "x_SX.hkl", "%structure ../x", "%job ../x   in P 21/c", "      Reflections  x_SX.hkl", "      shelx  ../x.res"},
        {"data.v2/x.hkl", "", "%structure data.v2/x", "%job data.v2/x   in P 21/c", "      Reflections", "      shelx  data.v2/x.res"},
    };
    for (const Case& c : cases) {
        HKL_FILE = c.hkl;
        HKL_FILE_SHELX = c.shelx;
        CREATE_SIR_FILE();
        const std::vector<std::string> lines = lines_of(test_support::read_file("mirvante_SIR97.in"));
        // Empty names leave their lines in place, so the fixed positions read below hold for every
        // case.
        ASSERT_EQ(lines.size(), 18u) << c.hkl;
        EXPECT_EQ(lines[1], c.structure) << c.hkl;
        EXPECT_EQ(lines[3], c.job) << c.hkl;
        EXPECT_EQ(lines[8], c.reflections) << c.hkl;
        EXPECT_EQ(lines[16], c.result) << c.hkl;
    }
    UNIT_CELL.PARAM = {5.4f, 5.4f, 5.4f, 90, 90, 90};
    MOLECULE.CONTENT = " C    24.00";
    CREATE_SIR_FILE();
    const std::vector<std::string> lines = lines_of(test_support::read_file("mirvante_SIR97.in"));
    EXPECT_EQ(lines[5], "      Cell              5.40000     5.40000     5.40000    90.00000    90.00000    90.00000");
    // The content is written at its full width of 256 characters: 11 of text and 245 blanks, after
    // the 19 characters of the line's beginning. The blanks at the end are not trimmed.
    EXPECT_EQ(lines[7], "      Content       C    24.00" + std::string(245, ' '));
    EXPECT_EQ(lines[7].size(), 19u + 256u);
}

// ---- The separate SUPERFLIP and EDMA files -----------------------------------------------

TEST_F(SolveTest, SeparateSuperflipAndEdmaFiles) {
    struct Case {
        const char* title;
        bool jana, protein;
        const char* spf_name;
        const char* edma_name;
        std::vector<std::string> spf;   // lines of the SUPERFLIP file
        std::vector<std::string> edma;  // lines of the EDMA file
    };
    // The title names the two input files and the export file, with mirvante or a bare edma.ins
    // when it is empty. The density file is superflip.xplor in either case; only the Jana format
    // names it after the title, as abc.M81. The EDMA input keeps reading superflip.xplor even
    // then.
    const Case cases[] = {
        {"", false, false, "mirvante_SUPERFLIP.in", "mirvante_EDMA.in",
         {"# Superflip input file (created by MIRVANTE)", "title", "outputfile superflip.xplor", "outputformat xplor",
          "convergencemode normal       0.80"},
         {"# EDMA input file (created by MIRVANTE)", "title", "inputfile superflip.xplor", "export edma.ins"}},
        {"abc", false, false, "abc_SUPERFLIP.in", "abc_EDMA.in", {"title abc", "outputfile superflip.xplor"},
         {"title abc", "inputfile superflip.xplor", "export abc_edma.ins"}},
        {"abc", true, false, "abc_SUPERFLIP.in", "abc_EDMA.in", {"outputfile abc.M81", "outputformat jana"},
         {"inputfile superflip.xplor", "export abc_edma.ins"}},
        {"", true, true, "mirvante_SUPERFLIP.in", "mirvante_EDMA.in",
         {"# Superflip input file (created by MIRVANTE) [Protein options]", "outputfile superflip.M81", "derivesymmetry yes",
          "weakratio   0.20", "biso        0.00", "normalize local"},
         {"# EDMA input file (created by MIRVANTE) [Protein options]"}},
    };
    for (const Case& c : cases) {
        SetUp();
        MAIN_TITLE = c.title;
        SOLVE_SPF_JANA = c.jana;
        SOLVE_SPF_PROT = c.protein;
        // Replaces the primitive group of SetUp by a C-centred one, so that the centring block has
        // a second line to show.
        SpaceGroup_Tools::Set_SpaceGroup("C 2/c", SPG);
        CREATE_SUPERFLIP_FILE();
        CREATE_EDMA_FILE();
        const std::vector<std::string> spf = lines_of(test_support::read_file(c.spf_name));
        const std::vector<std::string> edma = lines_of(test_support::read_file(c.edma_name));
        for (const std::string& l : c.spf) EXPECT_NE(std::find(spf.begin(), spf.end(), l), spf.end()) << c.spf_name << ": " << l;
        for (const std::string& l : c.edma) EXPECT_NE(std::find(edma.begin(), edma.end(), l), edma.end()) << c.edma_name << ": " << l;
        EXPECT_EQ(std::count(spf.begin(), spf.end(), "convergencemode normal       0.80"), c.protein ? 0 : 1);
        for (const auto* file : {&spf, &edma}) {
            const auto at = std::find(file->begin(), file->end(), "centers");
            // Stops the test when the block is missing, because the next check reads four lines
            // from this position.
            ASSERT_NE(at, file->end());
            EXPECT_EQ(std::vector<std::string>(at, at + 4),
                      (std::vector<std::string>{"centers", "   0.0   0.0   0.0", "   1/2   1/2     0", "endcenters"}));
        }
        // The numbered lines with three more operators and one more centring line than the
        // blocks' three rows, the protein options without their convergence line.
        EXPECT_EQ(spf.size(), c.protein ? 54u : 55u);
        EXPECT_EQ(edma.size(), 31u);
        const std::string out = console();
        EXPECT_NE(out.find(std::string("   >> ") + c.spf_name + " input file for SUPERFLIP has been created" +
                           (c.protein ? " (protein options)." : ".")),
                  std::string::npos)
            << out;
        // The line break directly after the full stop shows that the EDMA message has no remark on
        // the protein options, even when they are set.
        EXPECT_NE(out.find(std::string("   >> ") + c.edma_name + " input file for EDMA has been created.\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("Input symmetry card"), std::string::npos);
    }
}

TEST_F(SolveTest, CompositionLineFromTheFormula) {
    // Without a usable formula the line starts with # and so is a mere comment showing an example
    // to fill in. A real formula gives the active line.
    const std::pair<const char*, const char*> cases[] = {{"?", "#composition C62 H46 N14 (cell content !)"},
                                                         {"", "#composition C62 H46 N14 (cell content !)"},
                                                         {"C6 H12 O6", "composition C6 H12 O6"}};
    for (const auto& [formula, line] : cases) {
        MOLECULE.FORMULA = formula;
        EXPECT_EQ(spf_composition_line(), line) << formula;
    }
}

}  // namespace
