// Argument services of the keyword interpreters: splitting, warnings, the CIF request, the
// matrix and format readers, option words and atom labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tests/base/console_capture.h"
#include "base/Text.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/keyword_args.h"

namespace {

using GLOBAL_VARIABLES::IER;
using GLOBAL_VARIABLES::MAT;

// Widens a text with blanks to the 64 characters of one argument slot. Slots are compared whole,
// trailing blanks included, so an expected word needs the same padding to compare equal.
std::string pad64(std::string_view s) { return base::pad(s, 64); }

// The texts of the message lines written while f runs: the console shows each after a margin
// of two blanks (an empty text as a line of blanks).
template <class F>
std::vector<std::string> lines_of(F&& f) {
    // The capture has to exist before f runs, or the lines f writes would not be in its text.
    test_support::ConsoleCapture capture;
    f();
    std::vector<std::string> lines;
    std::string text = capture.text();
    std::size_t start = 0;
    // Each turn takes the text from start up to the next newline, so "  a\n  b\n" gives "a" and
    // "b". Text after the last newline is not reported.
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        const std::string line = text.substr(start, nl - start);
        // The bound of 2 matters for a line of one character: substr(2) on it would throw, while
        // substr(1) gives an empty text. Blanks beyond the margin belong to the message and stay.
        lines.push_back(base::is_blank(line) ? std::string() : line.substr(std::min<std::size_t>(2, line.size())));
        start = nl + 1;
    }
    return lines;
}

// An argument array of the command-keyword line holding the given words.
MATH_MODULE::OneBased<std::string, 60> args_of(std::vector<std::string> words) {
    MATH_MODULE::OneBased<std::string, 60> a;
    // All 60 slots are blanked first, so that the slots after the given words compare equal with
    // blank ones.
    for (auto& s : a) s = pad64("");
    // The member array counts from 0 and a(i) from 1, so words[0] is read back as a(1). The loop
    // sets no limit of its own: a caller gives at most 60 words.
    for (std::size_t i = 0; i < words.size(); ++i) a.a[i] = pad64(words[i]);
    return a;
}

// ---- GET_ARG_STRING ---------------------------------------------------------------------------

TEST(KeywordArgsSplit, WordsArePaddedAndRunsOfBlanksSeparate) {
    MATH_MODULE::OneBased<std::string, 60> a;
    // Leading blanks and runs of blanks make no empty arguments: the four words land in slots 1 to
    // 4 although up to four blanks stand between them.
    KEYWORD_ARGS::GET_ARG_STRING("  A   BB  C    D", 4, a);
    EXPECT_EQ(a(1), pad64("A"));
    EXPECT_EQ(a(2), pad64("BB"));
    EXPECT_EQ(a(3), pad64("C"));
    EXPECT_EQ(a(4), pad64("D"));
    EXPECT_EQ(a(1).size(), 64u);
}

TEST(KeywordArgsSplit, MissingWordsGiveBlankSlotsAndLaterSlotsStay) {
    MATH_MODULE::OneBased<std::string, 60> a;
    for (auto& s : a) s = "old";
    // Three slots are asked for and the line has two words. The third slot is blanked instead of
    // keeping "old", while the fourth lies beyond the count and keeps it.
    KEYWORD_ARGS::GET_ARG_STRING("X Y", 3, a);
    EXPECT_EQ(a(1), pad64("X"));
    EXPECT_EQ(a(2), pad64("Y"));
    EXPECT_EQ(a(3), pad64(""));
    EXPECT_EQ(a(4), "old");

    // A count of zero or below writes nothing, not even a blank, so the X of the call before is
    // still in slot 1.
    KEYWORD_ARGS::GET_ARG_STRING("P Q", 0, a);
    EXPECT_EQ(a(1), pad64("X"));
    KEYWORD_ARGS::GET_ARG_STRING("P Q", -2, a);
    EXPECT_EQ(a(1), pad64("X"));
}

TEST(KeywordArgsSplit, LongWordIsCutAndTheNextOneStillFound) {
    const std::string long_word(70, 'W');
    MATH_MODULE::OneBased<std::string, 60> a;
    // The slot takes the first 64 of the 70 characters. The other six are dropped with their word;
    // if they were left over, slot 2 would hold "WWWWWW" and NEXT would be lost.
    KEYWORD_ARGS::GET_ARG_STRING(long_word + " NEXT", 2, a);
    EXPECT_EQ(a(1), std::string(64, 'W'));
    EXPECT_EQ(a(2), pad64("NEXT"));
}

TEST(KeywordArgsSplit, ThirtyWordsAndACountBeyondTheCapacity) {
    // Builds "W1 W2 ... W30 ", where each word carries its own position, so a shifted or skipped
    // slot shows in the comparison.
    std::string line;
    for (int i = 1; i <= 30; ++i) {
        line += 'W';
        line += std::to_string(i);
        line += ' ';
    }
    MATH_MODULE::OneBased<std::string, 60> a;
    KEYWORD_ARGS::GET_ARG_STRING(line, 30, a);
    EXPECT_EQ(a(1), pad64("W1"));
    EXPECT_EQ(a(30), pad64("W30"));

    // The structure-input line has 20 slots: a larger count never writes past them.
    MATH_MODULE::OneBased<std::string, 20> small;
    KEYWORD_ARGS::GET_ARG_STRING(line, 30, small);
    EXPECT_EQ(small(20), pad64("W20"));
}

TEST(KeywordArgsSplit, SplitAgreesWithTheColumnCountOnQuotedText) {
    // The count and the split come from the one argument tokenizer, so nothing is lost or broken.
    for (std::string line : {"x \"a b\" y", "\"my file.hkl\" FMT", "plain words only here", "A \"b c\" FILE=\"d e\""}) {
        // The count is taken from split_arguments and handed to GET_ARG_STRING. If the two cut a
        // quoted text differently, the last words would be missing from the slots or blank slots
        // would follow them.
        const auto columns = MACROS_MODULE::split_arguments(line);
        const int count = static_cast<int>(columns.size());
        MATH_MODULE::OneBased<std::string, 60> a;
        KEYWORD_ARGS::GET_ARG_STRING(line, count, a);
        ASSERT_EQ(static_cast<std::size_t>(count), columns.size()) << line;
        std::string joined;
        for (int i = 1; i <= count; ++i) {
            if (i > 1) joined += ' ';
            // The slots lose their padding and are joined by single blanks. This gives back the
            // given line only because the lines above have one blank between arguments and no
            // argument longer than 64 characters.
            joined += base::trim(a(i));
        }
        EXPECT_EQ(joined, line) << line;
    }
    MATH_MODULE::OneBased<std::string, 60> a;
    // The blank inside the quotes does not separate, so the line has two arguments and not three.
    // The quotes stay part of the stored argument.
    KEYWORD_ARGS::GET_ARG_STRING("\"my file.hkl\" FMT", 2, a);
    EXPECT_EQ(a(1), pad64("\"my file.hkl\""));
    EXPECT_EQ(a(2), pad64("FMT"));
    // A quoted name after another argument is one argument too.
    KEYWORD_ARGS::GET_ARG_STRING("x \"a b\" y", 3, a);
    EXPECT_EQ(a(1), pad64("x"));
    EXPECT_EQ(a(2), pad64("\"a b\""));
    EXPECT_EQ(a(3), pad64("y"));
}

// ---- CHECK_ARG_NB -------------------------------------------------------------------------------

TEST(KeywordArgsWarning, LinesOfEachCode) {
    struct Case {
        const char* code;
        const char* keyword;
        const char* line;
    };
    // The code picks the wording. A count or a phrase such as "at least 2" is put into the
    // sentence as it is, and an empty code therefore leaves two blanks after "Warning:". "0", "9"
    // and "unknown" have sentences of their own, and for "9" the text names MATRIX although the
    // keyword is UB_MATRIX. Trailing blanks of the code and of the keyword do not count.
    const Case cases[] = {
        {"3", "PLANE", "  Warning: 3 arguments are mandatory for PLANE keyword ..."},
        {"9", "UB_MATRIX", "  Warning: Arguments (components of the 3*3 matrix) are mandatory for MATRIX keyword ..."},
        {"", "ANG", "  Warning:  arguments are mandatory for ANG keyword ..."},
        {"unknown", "SORT   ", " Warning: Unknown argument for SORT ..."},
        {"0   ", "CELL", "  Warning: Argument(s) is(are) mandatory for CELL keyword ..."},
        {"at least 2", "DIST_+", "  Warning: at least 2 arguments are mandatory for DIST_+ keyword ..."},
    };
    for (const Case& c : cases) {
        const auto lines = lines_of([&] { KEYWORD_ARGS::CHECK_ARG_NB(c.code, c.keyword); });
        // A blank line stands before and after the message. lines_of has already removed the
        // console margin, so the blanks in front of "Warning" are the message's own.
        EXPECT_EQ(lines, (std::vector<std::string>{"", c.line, ""})) << c.code;
    }
}

// ---- CHECK_WRITE_CIF ----------------------------------------------------------------------------

TEST(KeywordArgsCifRequest, WordsThatAskForCifOutput) {
    struct Case {
        std::vector<std::string> words;
        bool asked;
    };
    // Only the whole words CIF, ACTA and CIF_FILE ask for the output here. A shorter word such as
    // "CI" or a longer one such as "ACTA_OFF" does not, and the asking word need not come first.
    const Case cases[] = {
        {{"PLATON", "CIF"}, true}, {{"ACTA"}, true},      {{"CIF_FILE"}, true}, {{"CI"}, false},
        {{"ACT"}, false},          {{"ACTA_OFF"}, false}, {{"CIF_NO"}, false},  {{"SHELX", "SIR"}, false},
    };
    for (const Case& c : cases) {
        // The flag starts at the opposite of the expected value, so the check passes only if the
        // call writes it in both directions, true and false.
        GLOBAL_VARIABLES::WRITE_REF_CIF = !c.asked;
        const auto a = args_of(c.words);
        KEYWORD_ARGS::CHECK_WRITE_CIF(static_cast<int>(c.words.size()), a);
        EXPECT_EQ(GLOBAL_VARIABLES::WRITE_REF_CIF, c.asked) << c.words.front();
    }
    GLOBAL_VARIABLES::WRITE_REF_CIF = true;
    // With a count of zero the CIF in slot 1 is not looked at, and the flag left true just before
    // is cleared.
    KEYWORD_ARGS::CHECK_WRITE_CIF(0, args_of({"CIF"}));
    EXPECT_FALSE(GLOBAL_VARIABLES::WRITE_REF_CIF);
}

// ---- GET_MATRIX_COORD ---------------------------------------------------------------------------

MATH_MODULE::Mat3 read_matrix(std::string line, MATH_MODULE::Mat3 before = MATH_MODULE::Mat3::identity()) {
    // The reader stores into the global MAT. Setting it first lets a caller see whether a refused
    // line left it as it was. The line is taken by value because the reader removes the words it
    // has read.
    MAT = before;
    KEYWORD_ARGS::GET_MATRIX_COORD(line);
    return MAT;
}

TEST(KeywordArgsMatrix, FractionsAndNumbersRowByRow) {
    // A line of fixed width, as the checks below need: the nine words are taken out, yet the line
    // keeps its 256 characters, now all blank.
    std::string line = base::pad("1/2 0 0 0 1/2 0 0 0 1", 256);
    MAT = MATH_MODULE::Mat3{};
    KEYWORD_ARGS::GET_MATRIX_COORD(line);
    EXPECT_EQ(IER, 0);
    EXPECT_EQ(MAT, (MATH_MODULE::Mat3{{{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1}}}));
    EXPECT_TRUE(base::is_blank(line));
    EXPECT_EQ(line.size(), 256u);

    const auto m = read_matrix("-1/3 +2/3 0.25 0 1 0 0 0 -1");
    EXPECT_EQ(IER, 0);
    EXPECT_FLOAT_EQ(m(1, 1), -1.0f / 3.0f);
    // The second word lands in row 1, column 2, which shows that the words fill the matrix row by
    // row. The sign in front of "+2/3" is accepted.
    EXPECT_FLOAT_EQ(m(1, 2), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(m(1, 3), 0.25f);
    EXPECT_FLOAT_EQ(m(3, 3), -1.0f);
}

TEST(KeywordArgsMatrix, EveryFractionIsReadWhole) {
    // Words that only begin like a listed fraction keep their own value.
    struct Case {
        const char* word;
        float value;
    };
    // "1/20" begins like "1/2": matching only the beginning would give 0.5 instead of 0.05. The
    // cases also cover numerators of two digits and a sign.
    const Case cases[] = {{"1/10", 0.1f}, {"1/20", 0.05f}, {"10/3", 10.0f / 3.0f}, {"-10/9", -10.0f / 9.0f},
                          {"3/16", 0.1875f}};
    for (const Case& c : cases) {
        const auto m = read_matrix(std::string(c.word) + " 0 0 0 1 0 0 0 1");
        EXPECT_EQ(IER, 0) << c.word;
        EXPECT_FLOAT_EQ(m(1, 1), c.value) << c.word;
    }
}

TEST(KeywordArgsMatrix, AnUnreadableOrMissingWordLeavesTheMatrixWhole) {
    // Nine different values, so that a single overwritten element shows up.
    const MATH_MODULE::Mat3 before{{{9, 8, 7}, {6, 5, 4}, {3, 2, 1}}};
    // The bad word stands at different places: first in "1/2+x", fifth in the lines with "abc",
    // "1/0" and "1,2", ninth in the one with "nan". Even when eight good words come before it,
    // none of them may reach MAT, so the values must be stored only after all nine are read.
    for (const char* line : {"1 0 0 0 abc 0 0 0 1", "1 0 0 0 1/0 0 0 0 1", "1 0 0 0 1 0 0 0 nan",
                             "1 0 0 0 1,2 0 0 0 1", "1/2+x 0 0 0 1 0 0 0 1"}) {
        EXPECT_EQ(read_matrix(line, before), before) << line;
        EXPECT_GT(IER, 0) << line;
    }
    // Six words are too few. The sign of IER tells the two failures apart: positive for a word
    // that cannot be read, negative for a line that ends too early.
    EXPECT_EQ(read_matrix("1 0 0 0 1/2 0", before), before);
    EXPECT_LT(IER, 0);
}

TEST(KeywordArgsMatrix, WordsAfterTheNinthRemain) {
    // The reader takes exactly nine words and leaves the rest in the line, so the caller can go on
    // reading from "ORIGIN".
    std::string line = "  1 0 0 0 1 0 0 0 1   ORIGIN 1/2";
    KEYWORD_ARGS::GET_MATRIX_COORD(line);
    EXPECT_EQ(base::trim(line), "ORIGIN 1/2");
}

// ---- VERIF_FORMAT -------------------------------------------------------------------------------

TEST(KeywordArgsFormat, QuotesAndTheOuterPairGoInnerGroupsStay) {
    struct Case {
        const char* given;
        const char* normalised;
    };
    // Quotes and an outer pair of parentheses are removed, then one pair is put on, so a bare and
    // a wrapped format give the same text. In "(3I4),(2F8.2)" the first parenthesis closes before
    // the end, so the two outer characters are no pair. They stay, and the whole text is wrapped
    // once more.
    const Case cases[] = {
        {"3I4,2F8.2", "(3I4,2F8.2)"},         {"'3I4,2F8.2'", "(3I4,2F8.2)"},
        {"\"(3I4,2F8.2)\"", "(3I4,2F8.2)"},   {"'(3I4,2F8.2)'", "(3I4,2F8.2)"},
        {"(3I4,2F8.2)", "(3I4,2F8.2)"},       {"FREE", "(FREE)"},
        {"3I4,2(F8.2)", "(3I4,2(F8.2))"},     {"(3I4,2(I4,F8.2))", "(3I4,2(I4,F8.2))"},
        {"(3I4),(2F8.2)", "((3I4),(2F8.2))"}, {"  3I4,2F8.2  ", "(3I4,2F8.2)"},
    };
    for (const Case& c : cases) {
        std::string text = c.given;
        EXPECT_TRUE(KEYWORD_ARGS::VERIF_FORMAT(text)) << c.given;
        EXPECT_EQ(text, c.normalised) << c.given;
    }
}

TEST(KeywordArgsFormat, AFormatLongerThanThirtyTwoCharactersIsRefused) {
    // The limit counts the added parentheses: 30 characters and 2 make 32, which is still
    // accepted.
    std::string fits(30, 'F');
    EXPECT_TRUE(KEYWORD_ARGS::VERIF_FORMAT(fits));
    EXPECT_EQ(fits, "(" + std::string(30, 'F') + ")");

    std::string too_long = "3I4,2F8.2,I4,6F8.5,2X,F10.4,I3X";  // 31 characters, 33 with the parentheses
    ASSERT_EQ(too_long.size(), 31u);
    // The format is edited in place, so a copy is needed to show that a refused one comes back
    // unchanged, without added parentheses.
    const std::string given = too_long;
    bool accepted = true;
    const auto lines = lines_of([&] { accepted = KEYWORD_ARGS::VERIF_FORMAT(too_long); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(too_long, given);
    // The message is the middle one of three lines. The size is asserted because lines[1] is read
    // next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("longer than 32 characters"), std::string::npos);
}

// ---- TEST_ARG_STRING ----------------------------------------------------------------------------

class KeywordArgsOptions : public ::testing::Test {
protected:
    // TEST_ARG_STRING writes its results into these globals. Resetting them keeps one test's
    // tolerance or frame from passing for the result of the next. IER is not reset here.
    void SetUp() override {
        GLOBAL_VARIABLES::BVS_TOLERANCE = 30.0f;
        GLOBAL_VARIABLES::CARTESIAN_FRAME = {};
    }
    // Asks for the word; returns the found flag.
    bool ask(std::string_view word) {
        bool found = false;
        KEYWORD_ARGS::TEST_ARG_STRING(word, a, n, found);
        return found;
    }
    // Refills all slots and the count together. It has to come before the first ask of a list,
    // since ask works on what the earlier queries left.
    void set(std::vector<std::string> words) {
        a = args_of(words);
        n = static_cast<int>(words.size());
    }
    // Only the first n slots count as arguments; the blank ones behind them are left out.
    std::vector<std::string> remaining() const {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i) v.push_back(base::trim(a(i)));
        return v;
    }
    // These two belong together: a successful query can take its word out of the slots and lower
    // the count, and the next query sees the shortened list.
    MATH_MODULE::OneBased<std::string, 60> a;
    int n = 0;
};

TEST_F(KeywordArgsOptions, PlainWordsAreFoundAndTakenOut) {
    set({"C1", "BVS", "SHAPE"});
    // Taking BVS out of slot 2 moves SHAPE down from slot 3, blanks slot 3 and lowers the count
    // from 3 to 2.
    EXPECT_TRUE(ask("BVS"));
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1", "SHAPE"}));
    EXPECT_TRUE(base::is_blank(a(3)));
    EXPECT_TRUE(ask("SHAPE"));
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1"}));
    EXPECT_FALSE(ask("VOL"));
    EXPECT_EQ(n, 1);
}

TEST_F(KeywordArgsOptions, BondValenceTolerance) {
    set({"C1", "BVS_25"});
    // The number after the underscore becomes the tolerance, so "BVS_25" replaces the 30 from
    // SetUp with 25.
    EXPECT_TRUE(ask("BVS"));
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::BVS_TOLERANCE, 25.0f);
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1"}));

    set({"C1", "BVS_x25"});
    // The word is found and taken out although "x25" is no number. The tolerance keeps the 25 of
    // the query before, and IER reports the failed reading.
    EXPECT_TRUE(ask("BVS"));
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::BVS_TOLERANCE, 25.0f);
    EXPECT_NE(IER, 0);
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1"}));
}

TEST_F(KeywordArgsOptions, ShapeFrames) {
    set({"C1", "SHAPE_C"});
    EXPECT_TRUE(ask("SHAPE"));
    EXPECT_EQ(GLOBAL_VARIABLES::CARTESIAN_FRAME.code, "C");
    EXPECT_EQ(GLOBAL_VARIABLES::CARTESIAN_FRAME.description, "c // x");
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1"}));

    set({"C1", "SHAPE_C", "SHAPE_A"});
    // Of two SHAPE words the later one decides, here and in the opposite order below. One query
    // takes out one word, so there the earlier SHAPE_A is still an argument afterwards.
    EXPECT_TRUE(ask("SHAPE"));
    EXPECT_EQ(GLOBAL_VARIABLES::CARTESIAN_FRAME.code, "A");
    EXPECT_EQ(GLOBAL_VARIABLES::CARTESIAN_FRAME.description, "a // x");

    set({"C1", "SHAPE_A", "SHAPE_C"});
    EXPECT_TRUE(ask("SHAPE"));
    EXPECT_EQ(GLOBAL_VARIABLES::CARTESIAN_FRAME.code, "C");
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1", "SHAPE_A"}));
}

TEST_F(KeywordArgsOptions, BondValenceSummaryIsTakenOutByItsOwnQuery) {
    set({"C1", "BVS_SUMM"});
    // BVS_SUMM answers the BVS query but is not used up by it, because its own query still has to
    // find it.
    EXPECT_TRUE(ask("BVS"));
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1", "BVS_SUMM"}));
    EXPECT_TRUE(ask("BVS_SUMM"));
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1"}));

    // The summary in front of a tolerance does not hide the tolerance.
    set({"C1", "BVS_SUMM", "BVS_20"});
    EXPECT_TRUE(ask("BVS"));
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::BVS_TOLERANCE, 20.0f);
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1", "BVS_SUMM"}));
}

TEST_F(KeywordArgsOptions, ConnectivityQueriesLeaveOnlyTheLabel) {
    set({"CU1", "BVS_SUMM", "SHAPE_A", "BVS_35", "VOL", "TAU", "SHORT", "BD_X", "AUTO"});
    // The pairs are asked in order on one shared list. BVS comes before BVS_SUMM, so it must take
    // BVS_35 and leave the summary for the next query.
    for (auto [word, alternative] : std::vector<std::pair<const char*, const char*>>{
             {"BVS", nullptr}, {"BVS_SUMM", nullptr}, {"SHAPE", nullptr}, {"VOL", nullptr},
             {"ANG", "TAU"}, {"CONDENSED", "SHORT"}, {"BD", nullptr}, {"SELF", "AUTO"}}) {
        // The alternative is asked only if the first word is not there: ANG is missing, so TAU is
        // asked and taken out.
        const bool found = ask(word) || (alternative != nullptr && ask(alternative));
        EXPECT_TRUE(found) << word;
    }
    EXPECT_EQ(remaining(), (std::vector<std::string>{"CU1"}));
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::BVS_TOLERANCE, 35.0f);
    EXPECT_EQ(GLOBAL_VARIABLES::CARTESIAN_FRAME.code, "A");
}

TEST_F(KeywordArgsOptions, TextBeforeTheUnderscoreMustBeTheWholeWord) {
    set({"C1", "BDX"});
    // "BDX" begins with BD but has no underscore after it, so it is another word and stays. "BD_X"
    // is accepted whatever follows the underscore, here an X that is no number.
    EXPECT_FALSE(ask("BD"));
    EXPECT_EQ(n, 2);
    set({"C1", "BD_X"});
    EXPECT_TRUE(ask("BD"));
    EXPECT_EQ(remaining(), (std::vector<std::string>{"C1"}));
}

// ---- GET_ARG_ABX --------------------------------------------------------------------------------

TEST(KeywordArgsDistance, BothOrdersOfLabelsAndDistance) {
    struct Case {
        std::vector<std::string> words;
        bool ok;
        const char* atom_1;
        const char* atom_2;
        float distance;
    };
    // The distance may stand before or after the two labels. A zero is accepted but leaves the
    // given distance of 9 in place. With three labels the call is refused, yet the first two have
    // already been stored.
    const Case cases[] = {
        {{"C1", "O1", "2.5"}, true, "C1", "O1", 2.5f},
        {{"2.5", "C1", "O1"}, true, "C1", "O1", 2.5f},
        {{"C1", "O1", "0"}, true, "C1", "O1", 9.0f},
        {{"C1", "O1", "O2"}, false, "C1", "O1", 9.0f},
        {{"C12A_sym1", "C12A_sym2", "3"}, true, "C12A_sym1", "C12A_sym2", 3.0f},
    };
    for (const Case& c : cases) {
        float distance = 9.0f;
        std::string atom_1 = "?";
        std::string atom_2 = "?";
        // Starts at the opposite of the expected flag, so a call that did not set it would fail
        // the check.
        bool ok = !c.ok;
        KEYWORD_ARGS::GET_ARG_ABX(args_of(c.words), distance, atom_1, atom_2, ok);
        EXPECT_EQ(ok, c.ok) << c.words.front();
        EXPECT_EQ(atom_1, c.atom_1) << c.words.front();
        EXPECT_EQ(atom_2, c.atom_2) << c.words.front();
        EXPECT_FLOAT_EQ(distance, c.distance) << c.words.front();
    }
}

TEST(KeywordArgsDistance, LabelsKeepThirtyTwoCharacters) {
    const std::string label_32(32, 'L');
    float distance = 0.0f;
    std::string atom_1, atom_2;
    bool ok = false;
    // The label has 35 characters and fits its slot of 64, so the cut to 32 happens when
    // GET_ARG_ABX hands it out.
    KEYWORD_ARGS::GET_ARG_ABX(args_of({label_32 + "XYZ", "O1", "1.9"}), distance, atom_1, atom_2, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(atom_1, label_32);
}

// ---- GET_BARY_ATOMS -----------------------------------------------------------------------------

struct BaryResult {
    bool ok = false;
    // A value no range can give, so a count that was not set can be told from a real one.
    int count = -1;
    std::vector<std::string> lines;
    MATH_MODULE::OneBased<std::string, 60> args;
};

BaryResult bary(const std::string& first, const std::string& last) {
    BaryResult r;
    // EXTRA stands behind the range to show what happens to later slots: an accepted range
    // overwrites it or blanks it, a refused one leaves it.
    r.args = args_of({first, ">", last, "EXTRA"});
    r.lines = lines_of([&] { KEYWORD_ARGS::GET_BARY_ATOMS(r.args, r.count, r.ok); });
    return r;
}

TEST(KeywordArgsCentroid, RangeBecomesTheListOfLabels) {
    // Six labels replace the range from slot 1 on, over the ">" and EXTRA, and slot 7 is blank.
    const BaryResult r = bary("C1", "C6");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.count, 6);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(r.args(k), pad64("C" + std::to_string(k)));
    EXPECT_EQ(r.args(7), pad64(""));
    EXPECT_TRUE(r.lines.empty());

    // The labels are counted by number and not by text length: 9998 to 10001 gives four, although
    // the last two have one digit more.
    const BaryResult wide = bary("O9998", "O10001");
    EXPECT_TRUE(wide.ok);
    EXPECT_EQ(wide.count, 4);
    EXPECT_EQ(wide.args(4), pad64("O10001"));

    // Sixty labels fill the array exactly. C1 to C61 is refused in the next test, because it would
    // need one slot more.
    const BaryResult full = bary("H1", "H60");
    EXPECT_TRUE(full.ok);
    EXPECT_EQ(full.args(60), pad64("H60"));
}

TEST(KeywordArgsCentroid, RefusedRangesLeaveTheArgumentsAlone) {
    struct Case {
        const char* first;
        const char* last;
        const char* line;
    };
    // The two ends need the same letters, each followed by a number, the last number must be
    // larger than the first, and the list must fit the 60 slots. A letter after the number gets a
    // message of its own that names the label concerned, the first or the last.
    const Case cases[] = {
        {"C6", "C1", "! Wrong atomic labels !"},
        {"C1", "C1", "! Wrong atomic labels !"},
        {"C1", "O3", "! Wrong atomic labels !"},
        {"CA", "CB", "! Wrong atomic labels !"},
        {"C1", "C61", "! Wrong atomic labels !"},
        {"C1A", "C4", "   !! C1A label not compatible with line containing \">\" character !!"},
        {"C1", "C4A", "   !! C4A label not compatible with line containing \">\" character !!"},
    };
    for (const Case& c : cases) {
        const BaryResult r = bary(c.first, c.last);
        EXPECT_FALSE(r.ok) << c.first << " > " << c.last;
        EXPECT_EQ(r.lines, std::vector<std::string>{c.line}) << c.first << " > " << c.last;
        // Compares the whole array, so a refused range may not have written even part of its list.
        EXPECT_EQ(r.args, args_of({c.first, ">", c.last, "EXTRA"})) << c.first << " > " << c.last;
    }
}

}  // namespace
