// The author, address and publication-text blocks of a deposition CIF, and the escapes of
// accented letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod2.h"
#include "tests/src/create_CIF/section_fixture.h"
#include "tests/support/cif_syntax.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;

// Runs the author, address and text writers on a CIF of their own and compares the result line by
// line. on_unit opens deposit.cif on this unit, runs the writer passed to it, closes the unit and
// reads the file back, so the comparison is with what reached the disk. The writers take their
// content from globals such as USER, CIF_PARAMETER and SQUEEZE_APPLIED, which a test therefore
// sets before the call. author_block assembles the expected author section from the same USER. The
// test of the accent escapes works on strings alone and opens no file.
constexpr int kUnit = 43;  // a deposition CIF of its own, not the output CIF

class CifAuthorTest : public test_support::CifSectionTest {
protected:
    // What the writer puts on kUnit, line by line; nothing may reach the current CIF target.
    template <class F>
    Lines on_unit(F write) {
        // Replace makes a second call in the same test start from an empty file; otherwise its
        // lines would follow those of the first call and the comparison would fail.
        EXPECT_EQ(base::open_unit(kUnit, "deposit.cif", base::OpenMode::Replace), 0);
        write();
        // The unit is closed before the file is read, so that no line is still waiting in a
        // buffer.
        base::close_unit(kUnit);
        // The writers get their unit as an argument, so the global CIF_UNIT must still point to
        // the output CIF afterwards.
        EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
        return test_support::lines_of(test_support::read_file("deposit.cif"));
    }
    static void add(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }
    void dupre() {
        // The accented letters are given as UTF-8, two bytes each.
        USER.name = "Dupr\xc3\xa9";
        USER.first_name = "H\xc3\xa9l\xc3\xa8ne";
        USER.email = "h.dupre@example.org";
        // Two backslashes separate the lines of an address; the source needs four to spell them.
        USER.address = "Institut X\\\\1 rue Y\\\\75000 Paris";
    }
    // The author block for the given name value and address field.
    Lines author_block(const std::string& name, const Lines& address, bool section_fields = true) {
        // The name and the address are each expected twice, for the contact author and in the
        // author loop. The name is passed already quoted, while the e-mail is read from USER
        // during this call, so USER has to be filled first.
        Lines want = {"", "data_global"};
        add(want, banner_lines("AUTHORS DETAILS"));
        add(want, {"#   >> Person making the deposition :", "", "",
                   "_publ_contact_author_name          " + name,
                   "_publ_contact_author_email          " + base::trim(USER.email == "?" ? "?" : USER.email),
                   "_publ_contact_author_id_orcid       ?", "_publ_contact_author_address"});
        add(want, address);
        add(want, banner_lines("PUBLICATION DETAILS"));
        add(want, {"#     Provide these details if the structure has been published, accepted or",
                   "#     submitted for publication", "#",
                   "#     The CCDC journal deposition number, eg. 182/357,",
                   "#     should be included only if it has been assigned by the journal", "", "loop_",
                   "_publ_author_name", "_publ_author_address", "", "     " + name});
        add(want, address);
        add(want, {"", "_publ_requested_journal                   ?", "_ccdc_journal_depnumber                   ?",
                   "_database_code_CSD                        ?", "_citation_database_id_CSD                 ?"});
        // Left out when WRITE_CIF_TEXT follows in the same data block, since that writer gives the
        // title and the abstract itself.
        if (section_fields) add(want, {"_publ_section_title", ";", ";", "_publ_section_abstract", ";", ";"});
        return want;
    }
};

TEST_F(CifAuthorTest, AuthorBlockOfAnAccentedUser) {
    dupre();
    const Lines address = {";", "  Institut X", "  1 rue Y", "  75000 Paris", ";"};
    // Only the family name is upper-cased, the letter inside its escape included: \'e becomes \'E.
    // The blank after the comma makes the quotes necessary.
    const Lines want = author_block("'DUPR\\'E, H\\'el\\`ene'", address);
    EXPECT_EQ(on_unit([] { WRITE_CIF_AUTHOR(kUnit); }), want);
    EXPECT_TRUE(IsValidCif("deposit.cif"));
    // The fields stay escaped, the name upper-cased; a second call writes the same block.
    EXPECT_EQ(USER.name, "DUPR\\'E");
    EXPECT_EQ(USER.first_name, "H\\'el\\`ene");
    // This call starts from fields that are already escaped and upper-cased, so it fails if either
    // step is not repeatable.
    EXPECT_EQ(on_unit([] { WRITE_CIF_AUTHOR(kUnit); }), want);
    EXPECT_EQ(console(), "");
}

TEST_F(CifAuthorTest, UnsetUserGivesQuestionMarks) {
    // Even with nothing set the name is quoted, because joining the two parts puts a blank between
    // the question marks.
    EXPECT_EQ(on_unit([] { WRITE_CIF_AUTHOR(kUnit); }), author_block("'?, ?'", {";", "  ?", ";"}));
}

// Names and addresses from the settings stay one CIF value each.
TEST_F(CifAuthorTest, NamesWithApostrophesStayOneValue) {
    // In CIF a quote ends a value only when white space follows it. The one in O'Brien would do no
    // harm between single quotes, but the one in "D' Arcy" would end the value early, so double
    // quotes are expected.
    USER.name = "O'Brien";
    USER.first_name = "D' Arcy";
    // The blank would split the address into two values if it were written without quotes.
    USER.email = "d arcy@example.org";
    on_unit([] { WRITE_CIF_AUTHOR(kUnit); });
    EXPECT_TRUE(IsValidCif("deposit.cif"));
    EXPECT_TRUE(test_support::in_order(test_support::read_file("deposit.cif"),
                                       {"_publ_contact_author_name          \"O'BRIEN, D' Arcy\"",
                                        "_publ_contact_author_email          'd arcy@example.org'",
                                        "     \"O'BRIEN, D' Arcy\""}));
}

TEST_F(CifAuthorTest, AddressFieldParts) {
    struct Case {
        const char *first, *second, *third;
        Lines want;
    };
    // Each text is cut at its double backslashes and each part indented by two blanks; an empty
    // line stands between one text and the next. A "?" is skipped without leaving that empty line:
    // "A\\B", "?", "F" gives A, B, an empty line and F.
    const std::vector<Case> cases = {
        {"A\\\\B\\\\C", "?", "?", {";", "  A", "  B", "  C", ";"}},
        {"A\\\\B\\\\C", "D\\\\E", "?", {";", "  A", "  B", "  C", "", "  D", "  E", ";"}},
        {"A\\\\B", "?", "F", {";", "  A", "  B", "", "  F", ";"}},
        {"A\\\\", "?", "?", {";", "  A", "", ";"}},                // a trailing separator: a last empty line
        {"A\\\\\\\\B", "?", "?", {";", "  A", "", "  B", ";"}},    // two in a row: an empty line between
        {"  A \\\\ B", "?", "?", {";", "    A", "   B", ";"}},     // leading blanks of a part kept
        {"?", " ", "?", {";", "  ?", "", "", ";"}},               // only a "?" in front leaves a text out
    };
    for (const Case& c : cases) {
        EXPECT_EQ(on_unit([&] { WRITE_CIF_ADDRESS(kUnit, c.first, c.second, c.third); }), c.want) << c.first;
    }
}

TEST_F(CifAuthorTest, EscapesOfAllLetters) {
    // The table is filled before the loop reads it; with an empty table both strings would be
    // empty and the comparison would prove nothing.
    ACCENTS_MODULE::DEF_ACCENTS();
    std::string all, escaped;
    // row[0] holds the letter and row[1] its escape.
    for (const auto& row : ACCENTS_MODULE::ACCENTS) {
        all += row[0] + " ";
        escaped += row[1] + " ";
    }
    std::string text = all;
    VERIF_CIF_CHARACTER(text);
    EXPECT_EQ(text, escaped);
    // A second pass must find nothing to replace in text that is already escaped.
    VERIF_CIF_CHARACTER(text);
    EXPECT_EQ(text, escaped);

    // Two letters far apart, the second pushed along by the first; the text is not cut.
    std::string far = "\xc3\xa9" + std::string(300, 'x') + "\xc3\xbc!";
    // Each letter grows from two bytes to three characters, so the text goes from 305 to 307 bytes
    // and the second letter has moved by one when its turn comes.
    VERIF_CIF_CHARACTER(far);
    EXPECT_EQ(far, "\\'e" + std::string(300, 'x') + "\\\"u!");

    // Plain ASCII, a Latin-1 byte and a three-byte letter pass unchanged.
    for (std::string other : {std::string("Smith, J. (1999) ~'\\"), std::string("Dupr\xe9"),
                              std::string("\xe2\x82\xac \xc3\x87")}) {
        // VERIF_CIF_CHARACTER edits its argument in place, hence the copy. The last string also
        // ends in a two-byte letter that is expected to stay as it is.
        const std::string before = other;
        VERIF_CIF_CHARACTER(other);
        EXPECT_EQ(other, before);
    }
}

TEST_F(CifAuthorTest, TextBlock) {
    // The counts become subscripts between tildes and the blanks go: "C12 H10 N2 O" turns into
    // C~12~H~10~N~2~O, where O has no count and so no tildes.
    CIF_PARAMETER.chemical_formula_moiety = "C12 H10 N2 O";
    Lines want = banner_lines("TEXT");
    add(want, {"_publ_section_title", ";", " ?", ";", "_publ_section_abstract", ";",
               "The molecule of the title compound C~12~H~10~N~2~O", ";", "", "_publ_section_comment", ";", ";", "",
               "_publ_section_related_literature", ";", ";", "", "_publ_section_exptl_prep", ";", ";", "",
               "_publ_section_exptl_refinement", ";",
               "All non-H atoms were refined with anisotropic atomic displacement parameters.",
               "H atoms were finally included in their calculated positions and treated as riding",
               "on their parent atom with constrained thermal parameters.", ";", "", "#", CIF_SEP_LINE, ""});
    EXPECT_EQ(on_unit([] { WRITE_CIF_TEXT(kUnit); }), want);
}

TEST_F(CifAuthorTest, RefinementParagraph) {
    const Lines mixed = {"Except XXX linked atoms there were introduced in the structural model",
                         "through Fourier difference maps analysis,"};
    // Only the two fixed lines; the third names the program and is added for each case in the
    // loop.
    const Lines platon = {"The contribution of the disordered solvents to the structure factors was",
                          "calculated by the PLATON/SQUEEZE procedure and then taken into account"};
    const Lines bypass = {"The contribution of the disordered solvents to the calculated structure factors",
                          "was estimated following the BYPASS algorithm, implemented as the SQUEEZE option",
                          "in PLATON. A new data set, free of solvent contribution, was then used in the",
                          "final refinement."};
    struct Case {
        const char* treatment;
        bool squeezed;
        const char* program;
        Lines solvent;
        bool except;
    };
    // The exception sentence appears for a treatment that begins with "mixed" in lower case, so
    // "mixedup" has it and "Mixed" does not. With SQUEEZE applied, the 2014 and 2016 versions of
    // SHELXL get the PLATON wording, while the 2018 version and olex2.refine get the BYPASS one.
    const std::vector<Case> cases = {
        {"mixed", false, "SHELXL-2014", {}, true},
        {"mixedup", false, "?", {}, true},
        {"Mixed", false, "?", {}, false},
        {"constr", true, "SHELXL-2014/7", platon, false},
        {"constr", true, "SHELXL-2016/6", platon, false},
        {"constr", true, "SHELXL-2018/3", bypass, false},
        {"constr", true, "olex2.refine", bypass, false},
    };
    for (const Case& c : cases) {
        // All three globals are set in every round, so no case inherits a value from the one
        // before.
        CIF_PARAMETER.refine_ls_hydrogen_treatment = c.treatment;
        SQUEEZE_APPLIED = c.squeezed;
        STRUCTURE_REFINEMENT.name = c.program;
        const Lines lines = on_unit([] { WRITE_CIF_TEXT(kUnit); });
        Lines want = {"_publ_section_exptl_refinement", ";",
                      "All non-H atoms were refined with anisotropic atomic displacement parameters."};
        if (c.except) add(want, mixed);
        add(want, {"H atoms were finally included in their calculated positions and treated as riding",
                   "on their parent atom with constrained thermal parameters."});
        add(want, c.solvent);
        // The last PLATON/SQUEEZE line names the program's own version.
        if (c.solvent == platon) {
            // The first 11 characters drop the release after the slash: "SHELXL-2014/7" is named
            // as "SHELXL-2014".
            want.push_back("in the final " + std::string(c.program).substr(0, 11) + " least-square refinement.");
        }
        want.push_back(";");
        const auto from = std::find(lines.begin(), lines.end(), "_publ_section_exptl_refinement");
        // Stops the test when the paragraph is absent, before a range is built from the end
        // iterator.
        ASSERT_NE(from, lines.end());
        // The length is limited to the lines that are left, so a paragraph that is too short fails
        // as a mismatch instead of being read past the end. The closing ";" is part of the
        // expected lines, which also catches extra text before it.
        EXPECT_EQ(Lines(from, from + static_cast<long>(std::min<std::size_t>(want.size(), lines.end() - from))), want)
            << c.treatment << " " << c.program;
    }
}

// Written one after the other into one data block, the two writers give each data name once.
TEST_F(CifAuthorTest, AuthorAndTextInOneBlockNameEachFieldOnce) {
    // Both writers run inside one on_unit call, since a second call would replace the file and
    // lose the author block.
    const Lines lines = on_unit([] {
        WRITE_CIF_AUTHOR(kUnit, false);
        WRITE_CIF_TEXT(kUnit);
    });
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "_publ_section_title"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "_publ_section_abstract"), 1);
    EXPECT_TRUE(IsValidCif("deposit.cif"));
    const Lines author = author_block("'?, ?'", {";", "  ?", ";"}, false);
    // Only the front of the file is compared, which also shows that the author block comes before
    // the text.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(author.size())), author);
}

}  // namespace
