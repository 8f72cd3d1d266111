// The current space group from a file's Hermann-Mauguin symbol and a crystal-system word, and
// the symbol check of the library's constructor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/console_capture.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/keyword_args.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using GLOBAL_VARIABLES::KEYWORD_SPGR;
using GLOBAL_VARIABLES::SPACE_GROUP_SYMBOL;
using GLOBAL_VARIABLES::SPG;
using GLOBAL_VARIABLES::UNIT_CELL;

class KeywordArgsSpaceGroup : public ::testing::Test {
protected:
    void SetUp() override {
        SPACE_GROUP_SYMBOL = "P 1";
        SPG = {};
        SPG.HM_SYMBOL = "P 1";
        KEYWORD_SPGR = false;
    }
    // The console output of GET_SPG on the symbol with the word.
    std::string get_spg(const std::string& symbol, const std::string& word) {
        UNIT_CELL.HM_SYMBOL = symbol;
        test_support::ConsoleCapture capture;
        KEYWORD_ARGS::GET_SPG(word);
        return capture.text();
    }
};

TEST_F(KeywordArgsSpaceGroup, CompactSymbolsGetTheirBlanksFromTheSystemTable) {
    struct Case {
        const char* symbol;
        const char* word;
        const char* spaced;
        const char* hm;  // the symbol the constructor keeps
    };
    const Case cases[] = {
        {"P312", "TRIGONAL", "P 3 1 2", "P 3 1 2"},     {"P312", "trig", "P 3 1 2", "P 3 1 2"},
        {"P 3 1 2", "trig", "P 3 1 2", "P 3 1 2"},      {"Fm-3m", "cubic", "F m -3 m", "F m -3 m"},
        {"I4/mmm", "tetragonal", "I 4/m m m", "I 4/m m m"}, {"C222", "ortho", "C 2 2 2", "C 2 2 2"},
        {"P-62m", "hexagonal", "P -6 2 m", "P -6 2 m"}, {"P-42m", "tetra", "P -4 2 m", "P -4 2 m"},
        {"P432", "cubique", "P 4 3 2", "P 4 3 2"},      {"P21/c", "monoclinic", "P 21/c", "P 21/c"},
        // Not in the hexagonal table: kept compact; the constructor reads it as the one
        // tabulated symbol it spells without blanks.
        {"P312", "hexagonal", "P 312", "P 3 1 2"},
    };
    for (const Case& c : cases) {
        SetUp();
        // The symbol alone sets nothing: a keyword tests its group before taking it.
        UNIT_CELL.HM_SYMBOL = c.symbol;
        EXPECT_EQ(KEYWORD_ARGS::GET_SPG_SYMBOL(c.word), c.spaced) << c.symbol << " " << c.word;
        EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1");
        EXPECT_FALSE(KEYWORD_SPGR);
        EXPECT_EQ(get_spg(c.symbol, c.word), "") << c.symbol;
        EXPECT_EQ(SPACE_GROUP_SYMBOL, c.spaced) << c.symbol << " " << c.word;
        EXPECT_EQ(SPG.HM_SYMBOL, c.hm) << c.symbol;
        EXPECT_TRUE(KEYWORD_SPGR) << c.symbol;
    }
    // "R -3 m 1" is neither a tabulated nor a Hall symbol (no Hall symbol has an m): refused,
    // the group in use stays.
    SetUp();
    EXPECT_EQ(get_spg("R-3m1", "Trigonal  "), "   Unknown character 'M' in the Hall symbol: R -3 M 1\n");
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1");
    EXPECT_EQ(SPG.HM_SYMBOL, "P 1");
    EXPECT_FALSE(KEYWORD_SPGR);
}

TEST_F(KeywordArgsSpaceGroup, BlanksBetweenTheAxisPartsAreKept) {
    struct Case {
        const char* symbol;
        const char* word;
        const char* spaced;
    };
    const Case cases[] = {
        {"P 21 21 21", "ortho", "P 21 21 21"},
        {"  P  n  m  a ", "orthorhombic", "P n m a"},
        {"P 1 21/c 1", "mono", "P 1 21/c 1"},
    };
    for (const Case& c : cases) {
        SetUp();
        get_spg(c.symbol, c.word);
        EXPECT_EQ(SPACE_GROUP_SYMBOL, c.spaced) << c.symbol;
    }
}

TEST_F(KeywordArgsSpaceGroup, DetailWordsAndAMissingSymbolChangeNothing) {
    for (auto [symbol, word] : std::vector<std::pair<const char*, const char*>>{
             {"Fm-3m", "NO_DETAILS"}, {"Fm-3m", "details"}, {"?", "cubic"}, {"", "cubic"}}) {
        SetUp();
        UNIT_CELL.HM_SYMBOL = symbol;
        EXPECT_EQ(KEYWORD_ARGS::GET_SPG_SYMBOL(word), "") << word;
        EXPECT_EQ(get_spg(symbol, word), "") << word;
        EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1");
        EXPECT_EQ(SPG.HM_SYMBOL, "P 1");
        EXPECT_FALSE(KEYWORD_SPGR);
    }
}

TEST_F(KeywordArgsSpaceGroup, ARefusedSymbolKeepsTheGroupInUseAndIsShown) {
    KEYWORD_SPGR = true;
    const std::string out = get_spg("G222", "ortho");
    // The library message, after the console margin of two blanks.
    EXPECT_EQ(out, "   IBRAVL is Equal Zero\n");
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1");
    EXPECT_EQ(SPG.HM_SYMBOL, "P 1");
    EXPECT_TRUE(KEYWORD_SPGR);

    KEYWORD_SPGR = false;
    get_spg("P 5", "hexa");
    EXPECT_FALSE(KEYWORD_SPGR);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1");
}

TEST_F(KeywordArgsSpaceGroup, RepresentativeGroupOfASystem) {
    struct Case {
        const char* word;
        const char* symbol;
        const char* group;
    };
    const Case cases[] = {
        {"monoclinic", "C 2/c", "C 2/m"}, {"mono", "P 21/c", "P 2/m"}, {"ortho", "Fddd", "F m m m"},
        {"orthorhombique", "Pnma", "P m m m"}, {"cubic", "Ia-3d", "I m -3"}, {"cub", "Pm-3m", "P m -3"},
        {"trigonal", "R-3c", "R -3"}, {"hexa", "P63/mmc", "P 6/m"}, {"tetrag", "I41/amd", "I 4/m"},
        {"triclinic", "C 2/c", "P -1"}, {"xyz", "C 2/c", "P -1"}, {"monoclinic", "c 2/c", "P 2/m"},
    };
    for (const Case& c : cases) {
        SetUp();
        UNIT_CELL.HM_SYMBOL = c.symbol;
        KEYWORD_ARGS::GET_SPG_OLD(c.word);
        EXPECT_EQ(SPACE_GROUP_SYMBOL, c.group) << c.word << " " << c.symbol;
        EXPECT_EQ(SPG.HM_SYMBOL, c.group) << c.word;
        EXPECT_FALSE(KEYWORD_SPGR);
    }
}

TEST(KeywordArgsSymbolCheck, AcceptedAndRefusedSymbols) {
    struct Accepted {
        const char* symbol;
        const char* hm;
    };
    for (const Accepted& c : {Accepted{"P 1", "P 1"}, Accepted{"p -1", "P -1"}, Accepted{"P 65", "P 65"},
                              Accepted{"F d -3 m", "F d -3 m"}, Accepted{"I 41/a m d", "I 41/a m d"},
                              Accepted{"C 2/c", "C 2/c"}, Accepted{"P N N N:1", "P n n n:1"}}) {
        SpaceGroup_Tools::SpaceGroup_Record record;
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, record);
        EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << c.symbol;
        EXPECT_EQ(record.HM_SYMBOL, c.hm);
    }
    // A text that is no tabulated symbol is read as a Hall symbol; the record is reset first.
    struct Case {
        const char* symbol;
        const char* message;
    };
    const Case cases[] = {
        {"G 2 2 2", " IBRAVL is Equal Zero"},
        {"?", " IBRAVL is Equal Zero"},
        {"P 5", "Error in the provided symbol/number of the space group"},
        // No Hall symbol has an e: the character is named.
        {"P 2 e 2", " Unknown character 'E' in the Hall symbol: P 2 E 2"},
    };
    for (const Case& c : cases) {
        SpaceGroup_Tools::SpaceGroup_Record record;
        record.HM_SYMBOL = "kept";
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, record);
        EXPECT_TRUE(SpaceGroup_Tools::Err_SpaceGroup) << c.symbol;
        EXPECT_EQ(base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess), c.message);
        EXPECT_EQ(SpaceGroup_Tools::Err_SpaceGroup_Mess.size(), 150u);
        EXPECT_EQ(record.GENERAL_MULTIPLICITY, 0);
        EXPECT_TRUE(record.SYMOP.empty());
    }
    SpaceGroup_Tools::Clear_Sym_Error();
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup);
    EXPECT_TRUE(base::is_blank(SpaceGroup_Tools::Err_SpaceGroup_Mess));
}

}  // namespace
