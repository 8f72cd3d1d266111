#include "src/macros/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace S = STRINGS_MODULE;
using base::pad;

namespace {

// A field of length n holding text.
std::string F(std::string_view text, std::size_t n) { return pad(text, n); }

// ---- Straight models of the search-and-replace loops: search again from position 1 (or
// after the inserted replacement) on a text shifted in place after every change. The module
// must give exactly their results.

int model_index_from(const std::string& s, std::string_view sub, int start) {
    if (start > static_cast<int>(s.size()) + 1) return 0;
    const int k = base::index(std::string_view(s).substr(static_cast<std::size_t>(start - 1)), sub);
    return k == 0 ? 0 : k + start - 1;
}

std::string model_remove(std::string_view text, std::string_view searched) {
    std::string r(text);
    const int w = std::max(1, base::len_trim(searched));
    for (;;) {
        const int p = base::index(r, searched);
        if (p == 0 || p > base::len_trim(r)) return r;
        r = pad(base::substr(r, 1, p - 1) + base::substr_from(r, p + w), text.size());
    }
}

// A change that would leave the text as it was is passed over: later searches start after it.
std::string model_replace_car(std::string_view text, std::string_view searched, std::string_view rep) {
    std::string r(text);
    const int wo = base::len_trim(searched), wn = base::len_trim(rep);
    const bool contains = base::index(rep, searched) > 0;
    if (wo == 0 && wn > 0) return r;  // the module's choice: a blank searched text changes nothing
    int start = 1, floor = 1;
    for (;;) {
        const int p = model_index_from(r, searched, start);
        if (p == 0 || p > base::len_trim(r)) return r;
        if (wo == 0 && wn == 0) {
            r = pad(base::substr(r, 1, p - 1) + base::substr_from(r, p + 1), text.size());
            start = floor;
            continue;
        }
        const std::string next = pad(base::substr(r, 1, p - 1) + std::string(rep) + base::substr_from(r, p + wo), text.size());
        const int after = p + static_cast<int>(rep.size());
        if (next == r && !contains) floor = after;
        r = next;
        start = contains ? after : floor;
    }
}

std::string model_modif(std::string_view text, std::string_view searched, std::string_view rep) {
    std::string r(text);
    const int wo = base::len_trim(searched);
    const std::string cut = base::trim(rep);
    const bool contains = base::index(cut, searched) > 0;
    int start = 1, floor = 1;
    for (;;) {
        const int p = model_index_from(r, searched, start);
        if (p == 0) return r;
        const std::string next = pad(base::substr(r, 1, p - 1) + cut + base::substr_from(r, p + wo), text.size());
        const int after = p + static_cast<int>(cut.size());
        if (next == r && !contains) floor = after;
        r = next;
        start = contains ? after : floor;
    }
}

// The marker is "/" when the text holds none, else "!" (callers make sure one is free).
std::string model_replace_string(std::string_view text, std::string_view searched, std::string_view rep) {
    if (base::is_blank(text) || base::index(text, searched) == 0) return std::string(text);
    const std::string wanted = base::trim(rep);
    bool shares = false;
    for (char c : wanted) shares = shares || searched.find(c) != std::string_view::npos;
    if (!shares) return model_replace_car(text, searched, rep);
    const std::string m = text.find('/') == std::string_view::npos ? "/" : "!";
    return model_replace_car(model_replace_car(text, searched, m), m, rep);
}

int model_count(std::string_view text, std::string_view searched) {
    std::string work = pad(text, 65536);
    const int w = base::len_trim(searched);
    int count = 0;
    for (;;) {
        const int p = base::index(work, searched);
        if (p == 0) return count;
        ++count;
        work = pad(base::substr_from(work, p + w), 65536);
    }
}

std::string random_text(std::mt19937& gen, std::string_view alphabet, int min_len, int max_len) {
    std::uniform_int_distribution<int> len(min_len, max_len);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s(static_cast<std::size_t>(len(gen)), ' ');
    for (char& c : s) c = alphabet[pick(gen)];
    return s;
}

}  // namespace

// The acceptance table of the text utilities.
TEST(Strings, AcceptanceTable) {
    bool hexa = true;
    S::VERIF_HEXA_CAR("F F", hexa);
    int count = -1;
    S::GET_CARACTERES_NUMBER("aaa", "aa", count);
    auto quoted = [](std::string t) { S::CHECK_QUOTES(t); return t; };
    auto unquoted = [](std::string t) { S::REMOVE_QUOTES(t); return t; };
    auto separated = [](std::string t) { S::INSERT_SEPARATORS(t, "_"); return t; };

    struct Row { const char* what; std::string got, expected; };
    const std::vector<Row> rows = {
        {"U_CASE", S::U_CASE("h2o \xE9"), "H2O \xE9"},
        {"REPLACE_CAR cut", S::REPLACE_CAR(F("aa", 4), "a", "xyz"), "xyzx"},
        {"REPLACE_CAR contains", S::REPLACE_CAR(F("ab", 6), "ab", "abab"), F("abab", 6)},
        {"REMOVE_STRING formed", S::REMOVE_STRING("aabb", "ab"), F("", 4)},
        {"REMOVE_STRING blanks", S::REMOVE_STRING(F("NaCl Na", 10), "Na  "), F("NaCl", 10)},
        {"REPLACE_STRING", S::REPLACE_STRING(F("my_file/new", 16), "_", "\\_"), F("my\\_file/new", 16)},
        {"FULL_STRING", S::FULL_STRING(" Log_File = 1"), F("LogFile=1", 13)},
        {"GET_CARACTERES_NUMBER", std::to_string(count), "1"},
        {"CHECK_QUOTES inner", quoted(F("a'b", 16)), F("'a'b'", 16)},
        {"CHECK_QUOTES blank first", quoted(F("  'x'", 16)), F("'  'x'", 16)},
        {"REMOVE_QUOTES", unquoted("x 'a b' y"), F("a b", 9)},
        {"INSERT_SEPARATORS", separated("C O"), F("C_ _O", 64)},
        {"STRING_LABEL", S::STRING_LABEL("H(2)"), F("H(", 4)},
        {"VERIF_HEXA_CAR", hexa ? "true" : "false", "false"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.what;
}

TEST(Strings, CaseKeepsLengthAndNonLetters) {
    EXPECT_EQ(S::L_CASE("AbZ@[`{ 9 "), "abz@[`{ 9 ");
    EXPECT_EQ(S::U_CASE("az@[`{\xC9 "), "AZ@[`{\xC9 ");
    EXPECT_EQ(S::U_CASE(""), "");
}

TEST(Strings, SearchAndReplaceExamples) {
    struct Row { const char* what; std::string got, expected; };
    const std::vector<Row> rows = {
        {"remove paren", S::REMOVE_STRING("(1/2)", "("), "1/2) "},
        {"remove blanks", S::REMOVE_STRING(" a b c", " "), "abc   "},
        {"commas by two blanks", S::REPLACE_CAR(F("x,y,z", 8), ",", "  "), "x  y  z "},
        {"month", S::REPLACE_CAR("12-Jan-2024", "Jan", "01"), "12-01-2024 "},
        {"replacement holds searched", S::REPLACE_CAR("x y z", "x", "x1"), "x1 y "},
        {"empty replacement", S::REPLACE_STRING("a_b", "_", ""), "ab "},
        {"tag by blanks", S::REPLACE_STRING("<TH>a</TH>b</TH>", "</TH>", "  "), F("<TH>a  b  ", 16)},
        {"latex escapes", S::REPLACE_STRING(F("a_b_c", 12), "_", "\\_"), F("a\\_b\\_c", 12)},
        {"backslash escape", S::REPLACE_STRING(F("a\\b", 12), "\\", "\\bs "), F("a\\bs b", 12)},
        {"blank text", S::REPLACE_STRING(F("", 5), "_", "\\_"), F("", 5)},
        {"clear", S::CLEAR_STRING("x<ADDRESS>y", "<ADDRESS>"), F("", 11)},
        {"not cleared", S::CLEAR_STRING("x<ADDRESS", "<ADDRESS>"), "x<ADDRESS"},
        {"modif solvent", S::MODIF_STRING_REPLACE(F("C2H6O[<sub>+</sub>solvent]", 40),
                                                  "[<sub>+</sub>solvent]", " [+solvent]   "),
         F("C2H6O [+solvent]", 40)},
        {"full string", S::FULL_STRING("  hkl_reflections "), F("hklreflections", 18)},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.what;

    bool found = true;
    S::TEST_CARACTERE("abc   ", " ", found);
    EXPECT_FALSE(found);
    S::TEST_CARACTERE("a bc", " ", found);
    EXPECT_TRUE(found);
    int count = -1;
    S::GET_CARACTERES_NUMBER("x y", "}", count);
    EXPECT_EQ(count, 0);
    S::GET_CARACTERES_NUMBER("{a}{b}", "{", count);
    EXPECT_EQ(count, 2);
    S::GET_CARACTERES_NUMBER("{{", "{", count);
    EXPECT_EQ(count, 2);
    // A key with a trailing blank counts only where a blank follows, and the scan resumes at it.
    S::GET_CARACTERES_NUMBER("{'active': 1, {'active':2}", "{'active': ", count);
    EXPECT_EQ(count, 1);
}

// The one-pass loops give exactly the results of searching again from the start after every
// change, on many small texts rich in overlaps, trailing blanks and self-similar replacements.
TEST(Strings, FastLoopsMatchStraightModel) {
    std::mt19937 gen(20260302);
    for (int n = 0; n < 20000; ++n) {
        const std::string text = random_text(gen, "aab ", 0, 14);
        const std::string searched = random_text(gen, "ab ", 0, 3);
        const std::string rep = random_text(gen, "ab ", 0, 4);
        SCOPED_TRACE("text «" + text + "» searched «" + searched + "» replacement «" + rep + "»");
        ASSERT_EQ(S::REMOVE_STRING(text, searched), model_remove(text, searched));
        if (base::len_trim(searched) > 0) {
            ASSERT_EQ(S::MODIF_STRING_REPLACE(text, searched, rep), model_modif(text, searched, rep));
        }
        ASSERT_EQ(S::REPLACE_CAR(text, searched, rep), model_replace_car(text, searched, rep));
    }
    for (int n = 0; n < 5000; ++n) {
        const std::string text = random_text(gen, "ab_/ ", 0, 14);
        const std::string searched = random_text(gen, "ab_ ", 1, 3);
        const std::string rep = random_text(gen, "ab_/! ", 0, 4);
        SCOPED_TRACE("text «" + text + "» searched «" + searched + "» replacement «" + rep + "»");
        ASSERT_EQ(S::REPLACE_STRING(text, searched, rep), model_replace_string(text, searched, rep));
    }
    for (int n = 0; n < 300; ++n) {
        const std::string text = random_text(gen, "{} a", 0, 30);
        const std::string searched = random_text(gen, "{} a", 1, 3);
        if (base::len_trim(searched) == 0) continue;
        SCOPED_TRACE("text «" + text + "» searched «" + searched + "»");
        int count = -1;
        S::GET_CARACTERES_NUMBER(text, searched, count);
        ASSERT_EQ(count, model_count(text, searched));
    }
}

// Long texts: changes far apart and changes that run into the cut at the right.
TEST(Strings, FastLoopsMatchStraightModelOnLongTexts) {
    std::mt19937 gen(7);
    for (int n = 0; n < 40; ++n) {
        const std::string text = random_text(gen, "abcabc ,", 200, 600);
        EXPECT_EQ(S::REPLACE_CAR(text, ",", "<,>"), model_replace_car(text, ",", "<,>"));
        EXPECT_EQ(S::REPLACE_CAR(text, "ab", "xyzw"), model_replace_car(text, "ab", "xyzw"));
        EXPECT_EQ(S::REMOVE_STRING(text, "ca"), model_remove(text, "ca"));
        EXPECT_EQ(S::REMOVE_STRING(text, " "), model_remove(text, " "));
        EXPECT_EQ(S::MODIF_STRING_REPLACE(text, "bc", "c "), model_modif(text, "bc", "c "));
    }
}

// The count works on the first 65,536 characters; after a match the work text restarts, so a
// match that needs a blank after the last character counts once the window has moved on.
TEST(Strings, CountWindowOfWorkText) {
    std::string text = "} " + std::string(65533, 'x') + "}";
    ASSERT_EQ(text.size(), 65536u);
    int count = -1;
    S::GET_CARACTERES_NUMBER(text, "} ", count);
    EXPECT_EQ(count, model_count(text, "} "));
    EXPECT_EQ(count, 2);
    // Nothing has moved: no blank follows the last brace inside the window.
    S::GET_CARACTERES_NUMBER(std::string(65535, 'x') + "}", "} ", count);
    EXPECT_EQ(count, 0);
    // Beyond 65,536 characters nothing is looked at.
    S::GET_CARACTERES_NUMBER(std::string(65536, 'x') + "{{{", "{", count);
    EXPECT_EQ(count, 0);
    S::GET_CARACTERES_NUMBER(std::string(65536, '{'), "{", count);
    EXPECT_EQ(count, 65536);
}

// Choices for searched texts that no caller passes: every routine ends.
TEST(Strings, BlankOrEmptySearchedText) {
    int count = -1;
    S::GET_CARACTERES_NUMBER("a b", " ", count);
    EXPECT_EQ(count, 0);
    S::GET_CARACTERES_NUMBER("a b", "", count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(S::REPLACE_CAR("a b c", " ", "x"), "a b c");
    EXPECT_EQ(S::REPLACE_CAR("a b c", "", "x"), "a b c");
    EXPECT_EQ(S::REPLACE_CAR(" a b ", " ", ""), "ab   ");
    EXPECT_EQ(S::REPLACE_CAR("a b", "", ""), "   ");
    EXPECT_EQ(S::MODIF_STRING_REPLACE("a b", " ", "x"), "a b");
    EXPECT_EQ(S::MODIF_STRING_REPLACE("a b", "", "x"), "a b");
    EXPECT_EQ(S::REMOVE_STRING("a b", ""), "   ");
    EXPECT_EQ(S::REMOVE_STRING("a   b", "   "), "a  b ");
}

// A change that would give back the same text would be made for ever: it is passed over.
TEST(Strings, ChangeThatKeepsTheTextIsPassedOver) {
    EXPECT_EQ(S::REPLACE_CAR("aabb aa", "b ", "b"), "aabb aa");
    EXPECT_EQ(S::REPLACE_CAR("ab ab  ", "ab  ", "ab "), "ab ab  ");
    EXPECT_EQ(S::MODIF_STRING_REPLACE("xa  a ", "a ", "a"), "xa  a ");
}

// With both "/" and "!" in the text the marker is another free character: each occurrence is
// still replaced once and the text's own "/" and "!" stay.
TEST(Strings, ReplaceStringMarkerWhenSlashAndBangOccur) {
    EXPECT_EQ(S::REPLACE_STRING(F("a_b/c!d_", 16), "_", "\\_"), F("a\\_b/c!d\\_", 16));
    // Every byte value occurs in the text: the marker lies outside the byte range.
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    std::string text = all + std::string(16, ' ');
    std::string expected = all;
    expected.replace(static_cast<std::size_t>('_'), 1, "\\_");
    EXPECT_EQ(S::REPLACE_STRING(text, "_", "\\_"), pad(expected, text.size()));
}

// Linear loops must still handle a huge number of changes correctly.
TEST(Strings, ManyChangesOnALongLine) {
    std::string line;
    for (int k = 0; k < 50000; ++k) line += "x,";
    const std::string wide = S::REPLACE_CAR(pad(line, 200000), ",", ", ");
    EXPECT_EQ(wide.size(), 200000u);
    EXPECT_EQ(wide.substr(0, 9), "x, x, x, ");
    EXPECT_EQ(base::len_trim(wide), 150000 - 1);
    const std::string packed = S::REMOVE_STRING(line, ",");
    EXPECT_EQ(packed, pad(std::string(50000, 'x'), line.size()));
}

// CIF quoting: the house form keeps its examples; values that a single-quoted form would end
// early are written so that a CIF reader gets them back whole.
TEST(Strings, CheckQuotes) {
    auto quoted = [](std::string t) { S::CHECK_QUOTES(t); return t; };
    struct Row { std::string in, out; };
    const std::vector<Row> rows = {
        {"MoKa radiation", "'MoKa radiation'"},
        {"'abc", "'abc'"},
        {"abc'", "'abc'"},
        {"'P 21/c'", "'P 21/c'"},
        {"\"P 21/c\"", "\"P 21/c\""},
        {"'a'", "'a'"},
        {"''", "''"},
        {"it's", "'it's'"},
        // A lone quote is a value of its own.
        {"'", "\"'\""},
        {"\"", "'\"'"},
        // A quote followed by a blank would end a single-quoted value.
        {"a' b", "\"a' b\""},
        {"'a' b'", "\"a' b\""},
        {"ab''", "\"ab'\""},
        {"\"a\" b\"", "'a\" b'"},
        // Neither quote can carry it: a text field.
        {"x' \" y", "\n;x' \" y\n;"},
        // Nothing to quote: an empty value.
        {"", "''"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(quoted(pad(row.in, 40)), pad(row.out, 40)) << "«" << row.in << "»";
    }
    // A value that fills its field is lengthened rather than losing its closing quote.
    EXPECT_EQ(quoted("abc"), "'abc'");
    EXPECT_EQ(quoted(""), "''");
}

TEST(Strings, RemoveQuotes) {
    auto unquoted = [](std::string t) { S::REMOVE_QUOTES(t); return t; };
    EXPECT_EQ(unquoted("\"a\" 'b'"), F("b", 7));
    EXPECT_EQ(unquoted("it's"), "it's");
    EXPECT_EQ(unquoted("\"it's\""), F("it's", 6));
    EXPECT_EQ(unquoted("''"), "  ");
    EXPECT_EQ(unquoted("'a''b'"), F("a''b", 6));
    EXPECT_EQ(unquoted("no quote"), "no quote");
}

TEST(Strings, InsertSeparators) {
    auto sep = [](std::string t, std::string_view s) { S::INSERT_SEPARATORS(t, s); return t; };
    EXPECT_EQ(sep("CHO", "_"), F("C_H_O", 64));
    EXPECT_EQ(sep("", "_"), F("", 64));
    EXPECT_EQ(sep("X", "_"), F("X", 64));
    // Only the separator's last character is dropped.
    EXPECT_EQ(sep("CHO", "__"), F("C__H__O_", 64));
    // At most 32 characters reach the 64-character line.
    const std::string forty(40, 'A');
    std::string expected;
    for (int k = 0; k < 32; ++k) expected += "A_";
    EXPECT_EQ(sep(forty, "_"), F(expected.substr(0, 63), 64));
    // Blank or empty separators are kept at their full length.
    EXPECT_EQ(sep("CHO", " "), F("C H O", 64));
    EXPECT_EQ(sep("CHO", ""), F("CHO", 64));
}

TEST(Strings, InsertSpaceAndItsTrace) {
    const std::string debug_file = (std::filesystem::temp_directory_path() / "strings_test_debug.txt").string();
    ASSERT_EQ(base::open_unit(DEBUG_UNIT, debug_file, base::OpenMode::Replace), 0);
    GLOBAL_VARIABLES::DEBUG_LEVEL_2 = false;
    S::INSERT_SPACE("xy");
    EXPECT_EQ(S::NEW_ARG_LINE, F("x y ", 256));
    GLOBAL_VARIABLES::DEBUG_LEVEL_2 = true;
    S::INSERT_SPACE("ab c  ");
    GLOBAL_VARIABLES::DEBUG_LEVEL_2 = false;
    base::close_unit(DEBUG_UNIT);
    EXPECT_EQ(S::NEW_ARG_LINE, F("a b   c ", 256));

    std::ifstream in(debug_file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, std::vector<std::string>{" . debug_level 2 :  routine = INSERT_BLANK"});
    std::filesystem::remove(debug_file);

    S::INSERT_SPACE(std::string(200, 'z'));
    EXPECT_EQ(S::NEW_ARG_LINE.size(), 256u);
    EXPECT_EQ(S::NEW_ARG_LINE.substr(254), "z ");
}

TEST(Strings, CharacterTables) {
    EXPECT_EQ(S::ALPHABET_MIN.size(), 26u);
    EXPECT_EQ(S::ALPHABET_MAJ.size(), 26u);
    EXPECT_EQ(S::ALPHA.size(), 12u);
    EXPECT_EQ(S::NUMERIC.size(), 13u);
    EXPECT_EQ(S::HEXA_CAR.size(), 22u);
    EXPECT_EQ(std::string(S::ALPHA.begin(), S::ALPHA.end()), ",!?#;_()[]/\\");
    EXPECT_EQ(std::string(S::NUMERIC.begin(), S::NUMERIC.end()), ".-+0123456789");
    EXPECT_EQ(S::ALPHABET_MIN.front(), 'a');
    EXPECT_EQ(S::ALPHABET_MAJ.back(), 'Z');
    EXPECT_EQ(S::HEXA_CAR[10], 'A');
    EXPECT_EQ(S::HEXA_CAR[21], 'f');
}

TEST(Strings, CharacterClasses) {
    struct Row { const char* c; bool alpha_or_label, numeric, letter; };
    const std::vector<Row> rows = {
        {"a", true, false, true},  {"Z", true, false, true},   {"e", true, false, true},
        {"E", true, false, true},  {"_", true, false, false},  {"\\", true, false, false},
        {"[", true, false, false}, {".", false, true, false},  {"-", false, true, false},
        {"7", false, true, false}, {" ", false, false, false}, {"*", false, false, false},
        {"'", false, false, false}, {"\"", false, false, false}, {"=", false, false, false},
        {":", false, false, false}, {"%", false, false, false}, {"\xE9", false, false, false},
        {"ab", true, false, true}, {"", false, false, false},
    };
    for (const Row& row : rows) {
        bool al = !row.alpha_or_label, num = !row.numeric, letter = !row.letter;
        S::CHECK_CHARACTER(row.c, al, num);
        S::CHECK_CHARACTER_ALPHA(row.c, letter);
        EXPECT_EQ(al, row.alpha_or_label) << "«" << row.c << "»";
        EXPECT_EQ(num, row.numeric) << "«" << row.c << "»";
        EXPECT_EQ(letter, row.letter) << "«" << row.c << "»";
    }
    struct AllRow { const char* text; bool alpha; };
    for (const AllRow& row : std::vector<AllRow>{
             {"Abc  ", true}, {"Ab c", false}, {"   ", false}, {"", false}, {"A1", false}, {"_a", false}}) {
        bool alpha = !row.alpha;
        S::CHECK_CHARACTER_ALPHA_ALL(row.text, alpha);
        EXPECT_EQ(alpha, row.alpha) << "«" << row.text << "»";
    }
}

TEST(Strings, StringLabelAndHexa) {
    struct Row { std::string in, out; };
    for (const Row& row : std::vector<Row>{{"Fe12", "Fe"}, {"C1A", "C"}, {"Cl", "Cl"}, {"O_1", "O_"},
                                           {"H(2)", "H("}, {"1C", ""}, {"", ""}, {"    ", ""},
                                           {F("Mn", 8), "Mn"}, {"Mn a", "Mn"}}) {
        EXPECT_EQ(S::STRING_LABEL(row.in), pad(row.out, row.in.size())) << "«" << row.in << "»";
    }
    struct HexRow { const char* text; bool hexa; };
    for (const HexRow& row : std::vector<HexRow>{{"FF00aa", true}, {"0123456789abcdefABCDEF  ", true},
                                                 {"FG", false}, {"G1", false}, {"F F", false},
                                                 {"", false}, {"  ", false}, {" F", false}}) {
        bool hexa = !row.hexa;
        S::VERIF_HEXA_CAR(row.text, hexa);
        EXPECT_EQ(hexa, row.hexa) << "«" << row.text << "»";
    }
}

// Every closing of a verbatim block within a line is broken, touching closings included; the
// rest of the line, its blanks too, stays.
TEST(Strings, VerbatimSafe) {
    struct Row { std::string in, out; };
    for (const Row& row : std::vector<Row>{{"", ""},
                                           {"  plain \\end{itemize}  ", "  plain \\end{itemize}  "},
                                           {"\\end{verbatim}", "\\end {verbatim}"},
                                           {"a\\end{verbatim}\\end{verbatim}b", "a\\end {verbatim}\\end {verbatim}b"},
                                           {"\\end {verbatim}", "\\end {verbatim}"}}) {
        EXPECT_EQ(S::VERBATIM_SAFE(row.in), row.out) << "«" << row.in << "»";
    }
}

TEST(Strings, ValueWithUncertaintyTexts) {
    const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    struct Case {
        float value, esd;
        int decimals;
        std::string text;
    };
    const Case cases[] = {
        {5.432f, 0.012f, 3, blanks(7) + "5.432(12)"},
        {90.123f, 0.004f, 3, blanks(6) + "90.123(4)"},
        {23.45f, 1.5f, 2, blanks(7) + "23.45(150)"},
        {109.5f, 1.5f, 1, blanks(7) + "109.5(15)"},
        {12.34f, 0.004f, 2, blanks(7) + "12.34"},
        {123.7f, 2.6f, 0, blanks(9) + "123(2)"},
        {123.7f, 0.6f, 0, blanks(9) + "123"},
        {23.45f, 2.5f, 2, blanks(7) + "23.45(250)"},
        {-0.123f, 0.002f, 3, blanks(6) + "-0.123(2)"},
        {5.4321f, 0.0012f, 4, blanks(6) + "5.4321(12)"},
        {-123.7f, 2.6f, 0, blanks(8) + "-123(2)"},
        {1.0f, 0.000004f, 5, blanks(5) + "1.00000"},
        // A negative uncertainty has no digits to show.
        {2.5f, -0.3f, 2, blanks(8) + "2.50"},
        {2.5f, -2.7f, 0, blanks(11) + "2"},
        // Digits beyond eight are written in full.
        {1.0f, 123456.0f, 5, blanks(5) + "1.00000(12345600000)"},
        {1.0f, 1.0e10f, 0, blanks(11) + "1(10000000000)"},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        CREATE_VAL_ESD_STRING(c.value, c.esd, c.decimals, text);
        EXPECT_EQ(text, base::pad(c.text, 64)) << c.value << " " << c.esd << " " << c.decimals;
    }
    for (int n : {6, -1}) {
        std::string text = "as it was";
        CREATE_VAL_ESD_STRING(5.432f, 0.012f, n, text);
        EXPECT_EQ(text, "as it was");
    }
}
