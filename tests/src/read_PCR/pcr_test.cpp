// The Rietveld PCR reader on small files in the layout of the program's own PCR writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::in_order;
using test_support::framed;
using test_support::info;

namespace {

constexpr int UNIT = 67;

const std::string kWaveHeader =
    "! Lambda1  Lambda2    Ratio    Bkpos    Wdt    Cthm     muR   AsyLim   Rpolarz  2nd-muR -> Patt# 1\n";
const std::string kCountHeader = "!Nat Dis Ang Pr1 Pr2 Pr3 Jbt Irf Isy Str Furth       ATZ    Nvk Npr More\n";
const std::string kAtomHeader =
    "!Atom   Typ         X        Y        Z     Biso      Occ     In Fin N_t Spc /Codes\n"
    "!    beta11   beta22   beta33   beta12   beta13   beta23  /Codes\n";
const std::string kCellHeader = "!     a          b         c        alpha      beta       gamma\n";
const std::string kCodes = "                  0.00     0.00     0.00     0.00     0.00\n";

std::string count_line(int n) {
    return "  " + std::to_string(n) + "   0   0 0.0 0.0 1.0   0   0   0   0   0        0.000   0   7   0\n";
}

// The structure as the program's own PCR writer writes it.
std::string corundum() {
    static const std::string text = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/pcr/corundum.pcr");
    return text;
}

// Atoms of P 21/c: the file's part from the count line to the space-group line.
std::string p21c(const std::vector<std::string>& atom_lines, const std::string& more_header = "") {
    std::string text = "COMM x\n" + kCountHeader + count_line(static_cast<int>(atom_lines.size())) + kAtomHeader + more_header;
    for (const std::string& a : atom_lines) text += a + "\n" + kCodes;
    return text + "P 21/c      <--Space group symbol\n" + kCellHeader + "  5 6 7 90 100 90\n";
}

class PcrReaderTest : public test_support::AppTest {
protected:
    std::string read(const std::string& text, const std::string& mode = "ALL") {
        test_support::write_file("t.pcr", text);
        EXPECT_EQ(base::open_unit(UNIT, "t.pcr", base::OpenMode::Old), 0);
        read_ = READ_PCR_INPUT_FILE(UNIT, mode);
        base::close_unit(UNIT);
        return console();
    }
    bool read_ = false;  // what the last read returned
};

TEST_F(PcrReaderTest, CorundumIntoTheModel) {
    THERM_BETA = true;
    const std::string out = read(corundum());
    EXPECT_TRUE(in_order(out, {"     > TITL:  CORUNDUM TEST", "     >> t.pcr, Lambda1: the wavelength 1.54056 A is locked to the Cu K-alpha1 line 1.54059 A (within "
                               "LOCK_wave_value = 0.02000 A)",
                               "    > WAVE:    1.54059",
                               "    > ATOM:    Al1    AL  0.00000  0.00000  0.35220  0.30000  0.33333",
                               "    > ATOM:     O1     O  0.30640  0.00000  0.25000  0.00000  0.50000",
                               "    > SPACE GROUP : R -3 c",
                               "    > CELL PARAMETERS:     4.7593    4.7593   12.9919   90.0000   90.0000  120.0000"}))
        << out;
    EXPECT_TRUE(out.ends_with("120.0000\n" + info(""))) << out;
    EXPECT_EQ(base::trim(MAIN_TITLE), " CORUNDUM TEST");
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(3).ka1);
    EXPECT_TRUE(KEYWORD_WAVE && KEYWORD_SPGR && KEYWORD_CELL);
    EXPECT_EQ(SPG.SG_NUMBER, 167);
    ASSERT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_MULT(1), 12);
    EXPECT_EQ(ATOM_MULT(2), 18);
    // Each the file's own, Occ x M / m (M = 36): 0.33333 x 3 and 0.5 x 2.
    EXPECT_NEAR(ATOM_OCC_PERC(1), 0.99999f, 1e-6);
    EXPECT_NEAR(ATOM_OCC_PERC(2), 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(ATOM_OCC(1), 0.33333f);
    EXPECT_EQ(ATOM_ADP_TYPE(1), "isotr");
    EXPECT_EQ(ATOM_ADP_TYPE(2), "aniso");
    EXPECT_FALSE(ALL_ATOMS_ISOTROPIC);
    const std::array<float, 6> u{0.0012909f, 0.0012909f, 0.0102612f, 0.0006455f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(ATOM_ADP_ANISO(2)[i], u[i], 2e-7) << i;
    EXPECT_NEAR(ATOM_UEQ(2), 0.0042810f, 2e-7);
    EXPECT_NEAR(ATOM_UEQ(1), 0.3f / 78.95684f, 1e-9);
    // The isotropic value of the anisotropic atom is its tensor's, not the file's Biso 0.
    EXPECT_FLOAT_EQ(ATOM_BISO(1), 0.3f);
    EXPECT_FLOAT_EQ(ATOM_BISO(2), 78.95684f * ATOM_UEQ(2));
    EXPECT_NEAR(UNIT_CELL.VOLUME, 254.85f, 0.01f);
    ASSERT_EQ(NB_ATOMS_TYPE, 2);
    EXPECT_EQ(SFAC.TYPE(1), "AL");
    EXPECT_NEAR(SFAC.NUMBER(1), 12.0f, 0.0002f);
    EXPECT_EQ(SFAC.TYPE(2), "O");
    // The cell content weights each site by its occupancy: 18 x 1.00001 for O1.
    EXPECT_NEAR(SFAC.NUMBER(2), 18.0f, 1e-3f);
    // The values are U now, and the flags say so.
    EXPECT_TRUE(THERM_UIJ);
    EXPECT_FALSE(THERM_BIJ || THERM_BETA);
}

TEST_F(PcrReaderTest, CellModeReadsOnlyTheCell) {
    NB_ATOM = 1;
    ATOM_LABEL(1) = "C1";
    ATOM_ADP_ANISO(1) = {0.01f, 0.02f, 0.03f, 0, 0, 0};
    const std::string out = read(corundum(), "CELL");
    EXPECT_EQ(out, info(""));
    EXPECT_EQ(UNIT_CELL.PARAM[2], 12.9919f);
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_FALSE(KEYWORD_WAVE || KEYWORD_SPGR);
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_EQ(ATOM_LABEL(1), "C1");
    EXPECT_EQ(ATOM_ADP_ANISO(1)[1], 0.02f);
    EXPECT_EQ(base::trim(MAIN_TITLE), "");

    // Without the space-group marker only the cell mode finds the cell.
    std::string text = corundum();
    text.replace(text.find("<--Space"), 5, "<==Sp");
    UNIT_CELL.PARAM = {1, 1, 1, 90, 90, 90};
    KEYWORD_CELL = false;
    read(text);
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_EQ(UNIT_CELL.PARAM[0], 1.0f);
    read(text, "CELL");
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_EQ(UNIT_CELL.PARAM[0], 4.7593f);
}

TEST_F(PcrReaderTest, HeadersAreFoundAsWritten) {
    struct Case {
        std::string what, from, to;
        bool title, wave, atoms;
    };
    const std::vector<Case> cases = {
        {"indented lower-case comm", "COMM Corundum test", "   comm Corundum test", true, true, true},
        {"no COMM line", "COMM Corundum test", "Corundum test", false, true, true},
        {"no blank after the !", "! Lambda1", "!Lambda1", true, false, true},
        {"lower-case header", "! Lambda1", "! lambda1", true, true, true},
        // No atom is found: the file gives no structure, and nothing of it is taken.
        {"count header in capitals", "!Nat", "!NAT", false, false, false},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        NB_ATOM = 5;
        std::string text = corundum();
        text.replace(text.find(c.from), c.from.size(), c.to);
        read(text);
        EXPECT_EQ(base::trim(MAIN_TITLE), c.title ? " CORUNDUM TEST" : "") << c.what;
        EXPECT_EQ(KEYWORD_WAVE, c.wave) << c.what;
        EXPECT_EQ(NB_ATOM, c.atoms ? 2 : 5) << c.what;
        EXPECT_EQ(KEYWORD_CELL, c.atoms) << c.what;
    }
}

TEST_F(PcrReaderTest, AtomEntries) {
    // Comment lines after the header are skipped; N_t 1 is isotropic with no extra lines; a
    // long label is printed cut to 6 characters and stored whole.
    const std::string out =
        read(p21c({"Cabcdefgh C 0.1 0.2 0.3 1.0 1.0 0 0 1 0", "O1 O 0.2 0.3 0.4 1.0 1.0 0 0 0 0"}, "! more\n   ! more\n"));
    EXPECT_TRUE(in_order(out, {"    > ATOM: Cabcde     C  0.10000  0.20000  0.30000  1.00000  1.00000",
                               "    > ATOM:     O1     O  0.20000  0.30000  0.40000  1.00000  1.00000"}))
        << out;
    ASSERT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_LABEL(1), "Cabcdefgh");
    EXPECT_EQ(ATOM_ADP_TYPE(1), "isotr");
    EXPECT_EQ(ATOM_TYP(2), "O");
    EXPECT_TRUE(ALL_ATOMS_ISOTROPIC);
}

TEST_F(PcrReaderTest, RelativeOccupanciesInP21c) {
    // A general position (4), an inversion centre (2) and a general position at half
    // occupancy: 1, 1 and 0.5 for the Occ column 1, 0.5, 0.5; each is the file's own (Occ x M /
    // m), whatever the first atom's, so a common factor of the column is theirs too.
    for (float f : {1.0f, 0.25f}) {
        auto occ = [&](float v) { return std::to_string(v * f); };
        read(p21c({"A1 C 0.1 0.2 0.3 1.0 " + occ(1.0f) + " 0 0 0 0", "A2 C 0 0 0 1.0 " + occ(0.5f) + " 0 0 0 0",
                   "A3 C 0.3 0.1 0.2 1.0 " + occ(0.5f) + " 0 0 0 0"}));
        ASSERT_EQ(NB_ATOM, 3);
        EXPECT_EQ(ATOM_MULT(2), 2);
        EXPECT_NEAR(ATOM_OCC_PERC(1), 1.0f * f, 1e-6) << f;
        EXPECT_NEAR(ATOM_OCC_PERC(2), 1.0f * f, 1e-6) << f;
        EXPECT_NEAR(ATOM_OCC_PERC(3), 0.5f * f, 1e-6) << f;
    }
    // An occupancy of 0 on atom 1 is that atom's alone.
    read(p21c({"A1 C 0.1 0.2 0.3 1.0 0.0 0 0 0 0", "A2 C 0 0 0 1.0 0.25 0 0 0 0"}));
    EXPECT_EQ(ATOM_OCC_PERC(1), 0.0f);
    EXPECT_NEAR(ATOM_OCC_PERC(2), 0.5f, 1e-6);
}

// An anisotropic atom's B is the equivalent of its betas, and a Biso given beside them is said
// to be not taken; the isotropic atom beside it keeps its own.
TEST_F(PcrReaderTest, AnAnisotropicAtomTakesTheBOfItsBetas) {
    const std::string betas = "  0.00400  0.00300  0.00200  0.00050  0.00010  0.00020";
    for (const std::string biso : {"0.00", "0.80"}) {
        const std::string out = read(
            p21c({"A1 C 0.1 0.2 0.3 " + biso + " 1.0 0 0 2 0\n" + kCodes + betas, "A2 O 0.2 0.3 0.4 1.5 1.0 0 0 0 0"}));
        ASSERT_EQ(NB_ATOM, 2) << out;
        EXPECT_EQ(ATOM_ADP_TYPE(1), "aniso");
        EXPECT_GT(ATOM_UEQ(1), 0.0f);
        EXPECT_FLOAT_EQ(ATOM_BISO(1), 78.95684f * ATOM_UEQ(1)) << biso;
        EXPECT_FLOAT_EQ(ATOM_BISO(2), 1.5f);
        const std::string said =
            info("  > A1: the Biso beside its betas (0.8000) is not taken: its B is the equivalent of its betas");
        EXPECT_EQ(holds(out, said), biso != "0.00") << out;
    }
}

// Isotropic atoms read after an anisotropic model get their own kind and equivalent U.
TEST_F(PcrReaderTest, IsotropicAtomsReplaceAnisotropicOnes) {
    NB_ATOM = 2;
    ATOM_ADP_TYPE(1) = ATOM_ADP_TYPE(2) = "aniso";
    ATOM_UEQ(1) = ATOM_UEQ(2) = 0.5f;
    read(p21c({"A1 C 0.1 0.2 0.3 1.5 1.0 0 0 0 0", "A2 C 0 0 0 2.0 0.5 0 0 0 0"}));
    EXPECT_EQ(ATOM_ADP_TYPE(1), "isotr");
    EXPECT_EQ(ATOM_ADP_TYPE(2), "isotr");
    EXPECT_FLOAT_EQ(ATOM_UEQ(1), 1.5f / 78.95684f);
    EXPECT_FLOAT_EQ(ATOM_UEQ(2), 2.0f / 78.95684f);
}

TEST_F(PcrReaderTest, TheAtomBlockEndsAtAnUnreadableLineOrTheEndOfTheFile) {
    // An N_t that is not a number: the block ends with the message, the atoms read stay.
    std::string out = read(p21c({"A1 C 0.1 0.2 0.3 1.0 1.0 0 0 0 0", "A2 C 0 0 0 1.0 1.0 0 0 x 0",
                                 "A3 C 0.3 0.1 0.2 1.0 1.0 0 0 0 0"}));
    EXPECT_TRUE(holds(out, "  !! Problem reading atom line 8 of t.pcr !!\n")) << out;
    EXPECT_FALSE(holds(out, "A2")) << out;
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_TRUE(KEYWORD_CELL);

    // The atom block ends inside an entry (an anisotropic atom without its betas): only the
    // complete entries count. A block that ends among the comments after the header gives no
    // atom, and so no structure: the atoms before stay.
    NB_ATOM = 7;
    read("COMM x\n" + kCountHeader + count_line(2) + kAtomHeader + "A1 C 0.1 0.2 0.3 1.0 1.0 0 0 0 0\n" + kCodes +
         "A2 C 0.2 0.2 0.3 1.0 1.0 0 0 2 0\n" + kCodes + "P 21/c      <--Space group symbol\n" + kCellHeader +
         "  5 6 7 90 100 90\n");
    EXPECT_EQ(NB_ATOM, 1);
    NB_ATOM = 7;
    out = read("COMM x\n" + kCountHeader + count_line(2) + kAtomHeader + "! nothing more\n");
    EXPECT_TRUE(holds(out, "no cell parameters, no space group, no atoms.")) << out;
    EXPECT_FALSE(read_);
    EXPECT_EQ(NB_ATOM, 7);
}

TEST_F(PcrReaderTest, MoreAtomsThanTheListHolds) {
    std::string text = "COMM x\n" + kCountHeader + count_line(2500) + kAtomHeader;
    for (int i = 1; i <= 2500; ++i) {
        text += 'C';
        text += std::to_string(i) + " C 0.1 0.2 0.3 1.0 1.0 0 0 0 0\n" + kCodes;
    }
    const std::string out = read(text + "P 21/c      <--Space group symbol\n" + kCellHeader + "  5 6 7 90 100 90\n");
    EXPECT_TRUE(holds(out, "  !! t.pcr: 2500 atoms, more than the 2000 of the atom list: the first 2000 are read !!\n"));
    EXPECT_EQ(NB_ATOM, 2000);
    EXPECT_EQ(ATOM_LABEL(2000), "C2000");
}

// Values that cannot be read leave the earlier ones, and their flags, as they were.
TEST_F(PcrReaderTest, UnreadableValuesAreNotTakenAsRead) {
    WAVELENGTH = 0.71073f;
    UNIT_CELL.PARAM = {5, 5, 5, 90, 90, 90};
    struct Case {
        std::string from, to, message;
    };
    const std::vector<Case> cases = {
        {" 1.540560 1.544390", " x.540560 1.544390", "  !! Unreadable wavelength at line 3 of t.pcr !!"},
        {" 1.540560 1.544390", " 0.0 1.544390", "  !! Unreadable wavelength at line 3 of t.pcr !!"},
        {"  12.991900  90.000000", "  12.99a900  90.000000", "  !! Unreadable cell parameters at line 16 of t.pcr !!"},
        {"  90.000000 120.000000\n", "\n", "  !! Unreadable cell parameters at line 16 of t.pcr !!"},
    };
    for (const Case& c : cases) {
        KEYWORD_WAVE = KEYWORD_CELL = false;
        std::string text = corundum();
        text.replace(text.find(c.from), c.from.size(), c.to);
        const std::string out = read(text);
        EXPECT_TRUE(holds(out, c.message + "\n")) << c.to << "\n" << out;
        // Without its cell the file gives no structure: its wavelength is not taken either.
        const bool wave = c.message.find("wave") != std::string::npos;
        EXPECT_EQ(read_, wave) << c.to;
        EXPECT_FALSE(KEYWORD_WAVE) << c.to;
        EXPECT_EQ(KEYWORD_CELL, wave) << c.to;
        EXPECT_FLOAT_EQ(WAVELENGTH, 0.71073f);
        EXPECT_EQ(UNIT_CELL.PARAM[2], wave ? 12.9919f : 5.0f) << c.to;
        WAVELENGTH = 0.71073f;
        UNIT_CELL.PARAM = {5, 5, 5, 90, 90, 90};
    }
}

// A symbol that builds no group gives no structure: the file's atoms and cell are not taken
// into the group known before, which stays with the model before.
TEST_F(PcrReaderTest, AWrongSymbolKeepsTheEarlierModel) {
    SPACE_GROUP_SYMBOL = "P 21/c";
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    KEYWORD_SPGR = true;
    NB_ATOM = 1;
    ATOM_LABEL(1) = "C9";
    UNIT_CELL.PARAM = {5, 6, 7, 90, 100, 90};
    std::string text = corundum();
    text.replace(text.find("R -3 c"), 6, "Q 9 9 ");
    const std::string out = read(text);
    EXPECT_EQ(out, framed(" Error reading t.pcr: no space group.") +
                       framed("   !! No structure read from t.pcr: the model is left as it was !!"));
    EXPECT_FALSE(read_);
    EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("t.pcr"));
    EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), "P 21/c");
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_EQ(ATOM_LABEL(1), "C9");
    EXPECT_EQ(UNIT_CELL.PARAM[1], 6.0f);
}

TEST_F(PcrReaderTest, AnEmptyFileChangesNothingAndSaysSo) {
    MAIN_TITLE = "KEPT";
    EXPECT_EQ(read(""), framed(" Error reading t.pcr: no cell parameters, no space group, no atoms.") +
                            framed("   !! No structure read from t.pcr: the model is left as it was !!"));
    EXPECT_FALSE(read_);
    EXPECT_EQ(MAIN_TITLE, "KEPT");
}

// A read succeeds with a cell, a group that builds and atoms (the cell alone in the mode
// "CELL"); a file that lacks one names what it lacks and keeps the model's earlier values.
TEST_F(PcrReaderTest, AReadWithoutCellOrGroupFails) {
    const std::string model = p21c({"A1 C 0.1 0.2 0.3 1.0 1.0 0 0 0 0"});
    const std::string no_group = model.substr(0, model.find("P 21/c"));
    struct Case {
        std::string name, text, mode;
        bool read;
        std::string message;
    } cases[] = {
        {"a whole model", model, "ALL", true, ""},
        {"the cell alone", kCellHeader + "  5 6 7 90 100 90\n", "CELL", true, ""},
        {"no group and so no cell", no_group, "ALL", false, "no cell parameters, no space group"},
        {"a wrong group", std::string(model).replace(model.find("P 21/c"), 6, "Q 9 9 "), "ALL", false, "no space group"},
        {"no atoms", p21c({}), "ALL", false, "no atoms"},
        {"no cell in the mode CELL", "COMM x\n", "CELL", false, "no cell parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = read(c.text, c.mode);
        EXPECT_EQ(read_, c.read);
        const std::string said = " Error reading t.pcr: " + c.message + ".";
        EXPECT_EQ(holds(out, said), !c.read) << out;
    }
}

}  // namespace

// An atom line right after the count's last entry, where the phase's next block begins: the
// file is refused, the model before stays. The space-group line, a comment or a line of
// numbers there is the next block.
TEST_F(PcrReaderTest, AnAtomLineBeyondTheCountRefusesTheFile) {
    const std::vector<std::string> atoms = {"A1 C 0.1 0.2 0.3 1.0 1.0 0 0 0 0", "A2 O 0 0 0 1.0 0.5 0 0 0 0"};
    struct Case {
        std::string text;
        const char* told;  // "" when the file reads
    };
    const Case cases[] = {
        {test_support::changed_text(p21c(atoms), count_line(2), count_line(1)),
         "   Error reading t.pcr: line 8 holds the atom A2, one more than the 1 that the phase's atom count (Nat) "
         "gives at line 3: the count and the atom table disagree."},
        {p21c(atoms), ""},
        {test_support::changed_text(p21c(atoms), "P 21/c", "! profile\nP 21/c"), ""},
        {test_support::changed_text(p21c(atoms), "P 21/c", "  0.01 0.3 0 0 0 0 0\nP 21/c"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NB_ATOM = 7;
        const std::string out = read(c.text);
        if (*c.told == 0) {
            EXPECT_FALSE(holds(out, "Error reading")) << out;
            EXPECT_EQ(NB_ATOM, 2);
        } else {
            EXPECT_TRUE(holds(out, c.told)) << out;
            EXPECT_TRUE(holds(out, "!! No structure read from t.pcr: the model is left as it was !!")) << out;
            EXPECT_FALSE(read_);
            EXPECT_EQ(NB_ATOM, 7);
        }
    }
}
