// The LaTeX guide's sections made of the help texts, and the master document that includes
// them: line counts, the records the markup rules give, and a second build that gives the
// same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../app_fixture.h"
#include "base/Text.h"
#include "src/create_LTX.h"
#include "src/create_LTX/frame.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_news.h"
#include "src/text_mod.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

using test_support::in_order;
using test_support::lines_of;
using test_support::read_file;

namespace {

// Runs the guide's section writers singly, or the whole build through CREATE_MIRVANTE_PDF, and
// compares the .tex files left in the working directory record by record. Expected records come
// partly from literals and partly from the program's own help tables, so a changed help text moves
// some expectations along while the fixed line counts must be edited by hand. The writers share
// global state: the keyword list fills the LaTeX names that the details print, and NEWS_YEAR
// selects the history. Globals are therefore set before a call, and a file is read before the next
// build overwrites it.
class LatexGuide : public test_support::AppTest {
protected:
    // Reads the file anew on each call, so a vector taken before a rebuild keeps the earlier
    // contents.
    std::vector<std::string> file_lines(const std::string& name) { return lines_of(read_file(name)); }
};

// Counts whole records equal to the given one; a record that merely contains the text does not
// count. The cast to int lets the result be compared with int expectations without a
// signed/unsigned mix.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST_F(LatexGuide, IntroductionMarksUpTheHeaderLinesByNumber) {
    MRV_MANUAL_INTRODUCTION();
    const std::vector<std::string> f = file_lines("MRV_introduction.tex");
    // 2 + 66 lines, 5 spaces, 2 list openings, 2 list closings and 6 forced line breaks.
    ASSERT_EQ(f.size(), 83u);
    EXPECT_EQ(f[0], "\\SousTitre{Introduction}");
    EXPECT_EQ(f[1], "");
    // The plotting program's address is taken as the introduction text gives it.
    const std::string h65 = TEXT_MODULE::HEADER_LINE(65);
    // The searched text is ten characters long, so adding 10 lands on the first character after
    // the parenthesis; the next line cuts from there up to the closing one.
    const std::size_t open = h65.find("QUENDRAL (") + 10;
    const std::string address = h65.substr(open, h65.find(')', open) - open);
    EXPECT_TRUE(in_order(read_file("MRV_introduction.tex"),
                         {"\\vspace{0.5cm}", "Principal tools implemented in \\mrv~:", "\\begin{itemize}",
                          "\\item unit cell volume calculation", "symmetry operators, extinctions ...",
                          "\\item calculation of d\\_hkl, Q\\_hkl, 2theta\\_hkl (including with a propagation wave vector)",
                          "\\item . etc.", "\\end{itemize}", "\\vspace{0.5cm}", "\\begin{itemize}", "\\item .CFL",
                          "\\item .CEL file (PowderCELL)", "\\end{itemize}", "\\vspace{0.5cm}",
                          "Online help can be obtained by typing \\kw{MAN} or \\kw{HELP} at the \"Enter input",
                          "file\" (menu option \\#2) or \"Enter keyword:\" (menu option \\#1) prompt:", "\\\\",
                          "\\hspace*{1.0cm} \\dos{d:\\bs > mirvante}\\\\",
                          "\\hspace*{1.0cm} \\dos{> Enter keyword : man}\\\\", "\\\\",
                          "or launching \\mrv~ program with \\kw{MAN} or \\kw{HELP} as argument:", "\\\\",
                          "\\noindent Details on the meaning of keywords can be obtained by typing the",
                          "\\hspace*{1.0cm} \\dos{d:\\bs > mirvante MAN CELL}\\\\", "", "\\noindent Recommendations:", "\\\\",
                          "To get all potential of \\mrv , it is recommended to define the \\mrv~",
                          "installed (ex: d:\\bs >progs). Furthermore, some special options of \\mrv~ can not",
                          "be fully executed if \\href{" + address + "}{Quendral} has", "not been installed previously."}));
    EXPECT_EQ(f.back(), "not been installed previously.");
}

TEST_F(LatexGuide, KeywordListAndDetailsLinkEachOtherInHelpOrder) {
    using GLOBAL_VARIABLES::HELP_LATEX_STRING;
    // Must run before MRV_MANUAL_KW_DETAILS: this call stores the escaped keyword names that the
    // details print as titles.
    MRV_MANUAL_LIST_KW();
    const std::vector<std::string> list = file_lines("MRV_manual_list_KW.tex");
    // Three opening records and the closing one leave 172 records for the keywords.
    ASSERT_EQ(list.size(), 176u);
    EXPECT_EQ(list[0], "\\SousTitre{List of \\mrv~ keywords}");
    EXPECT_EQ(list[2], "\\begin{itemize}");
    EXPECT_EQ(list[3], "\\item \\hyperlink{ABSENTHKL}{ABSENT\\_HKL}");
    EXPECT_EQ(list.back(), "\\end{itemize}");
    // Link labels drop the underscores while the visible names escape them: D_HKL_MAX gives the
    // label DHKLMAX and the text D\_HKL\_MAX.
    EXPECT_TRUE(in_order(read_file("MRV_manual_list_KW.tex"),
                         {"\\item \\hyperlink{ACTA}{ACTA}", "\\item \\hyperlink{DHKLMAX}{D\\_HKL\\_MAX}",
                          "\\item \\hyperlink{DREC}{D\\_REC}", "\\item \\hyperlink{DATAATOMIC}{DATA\\_ATOMIC}",
                          "\\item \\hyperlink{RINT}{RINT}", "\\item \\hyperlink{RHOMBHEX}{RHOMB\\_HEX}",
                          "\\item \\hyperlink{ZUNIT}{ZUNIT}"}));
    // The stored name keeps a fixed width: the eleven characters of the escaped form are filled
    // with blanks to 24.
    EXPECT_EQ(HELP_LATEX_STRING(1), base::pad("ABSENT\\_HKL", 24));

    MRV_MANUAL_KW_DETAILS();
    const std::vector<std::string> details = file_lines("MRV_manual_KW_details.tex");
    // Four opening records and the final list closing, which belong to no keyword.
    std::size_t expected = 5;
    // A keyword takes three records before its help lines and six after them, and its first help
    // line is not copied. A text of 4 lines thus gives 8 + 3 + 1 = 12 records. The max keeps a
    // count of 0 from becoming -1, which the cast would turn into a huge unsigned number.
    for (int n = 1; n <= GLOBAL_VARIABLES::NB_HELP_KEYWORDS; ++n)
        expected += 8 + static_cast<std::size_t>(std::max(TEXT_MODULE::HELP_LINES_NB(n) - 1, 0)) + 1;
    ASSERT_EQ(details.size(), expected);
    EXPECT_EQ(std::vector<std::string>(details.begin(), details.begin() + 4),
              (std::vector<std::string>{"\\SousTitre{Details of \\mrv~ keywords}", "", "\\begin{itemize}", ""}));
    // Block 1: its help lines from the fifth character on, as stored.
    std::vector<std::string> block1 = {"\\hypertarget{ABSENTHKL}{}", "\\item \\keyword{ABSENT\\_HKL}", "\\begin{verbatim}"};
    // Help lines are numbered from 1, and the loop starts at 2 because the \item record stands in
    // place of the first line. It adds HELP_LINES_NB(1) - 1 records, the same term as in the size
    // computed above.
    for (int j = 2; j <= TEXT_MODULE::HELP_LINES_NB(1); ++j)
        block1.push_back(base::trim(base::substr_from(TEXT_MODULE::HELP_LINE(1)(j), 5)));
    // The link back to the list names a target that the master document sets in front of the list
    // section, so the text here must stay equal to that target, with the plain program name and
    // not \mrv.
    for (const char* tail : {"", "\\end{verbatim}", "", "\\footnotesize",
                             "\\hfill \\hyperlink{List of MIRVANTE keywords}{[top of MIRVANTE keywords list]\\\\}",
                             "\\normalsize"})
        block1.push_back(tail);
    EXPECT_EQ(std::vector<std::string>(details.begin() + 4, details.begin() + 4 + static_cast<long>(block1.size())), block1);
    EXPECT_EQ(details.back(), "\\end{itemize}");
    // Every list item has its target, and the details keep the underscores of the help text.
    for (int n = 1; n <= GLOBAL_VARIABLES::NB_HELP_KEYWORDS; ++n) {
        // The label is rebuilt from the plain name, not the LaTeX one, in the same way as the
        // list's links: ABSENT_HKL becomes ABSENTHKL. A count of exactly 1 also catches two
        // keywords that differ only in their underscores, since they would share one target.
        std::string label = base::trim(GLOBAL_VARIABLES::HELP_STRING(n));
        // std::remove only shifts the kept characters forward; erase then cuts off the leftover
        // end.
        label.erase(std::remove(label.begin(), label.end(), '_'), label.end());
        EXPECT_EQ(count(details, "\\hypertarget{" + label + "}{}"), 1) << label;
    }
    // Help lines stand inside a verbatim block, where an escaping backslash would be printed, so
    // the names appear here without one.
    EXPECT_TRUE(in_order(read_file("MRV_manual_KW_details.tex"), {". identical keywords:  ABSENT_HKL, HKL_ABSENT"}));
}

// Titles come from the LaTeX names, which only the list writer fills here, while the targets come
// from the plain names and are right even without it. The test needs those LaTeX names blank on
// entry; names left by an earlier keyword list would make it fail.
TEST_F(LatexGuide, DetailsWithoutTheListBeforeThemHaveEmptyTitles) {
    MRV_MANUAL_KW_DETAILS();
    const std::vector<std::string> details = file_lines("MRV_manual_KW_details.tex");
    EXPECT_EQ(count(details, "\\item \\keyword{}"), GLOBAL_VARIABLES::NB_HELP_KEYWORDS);
    EXPECT_EQ(details[4], "\\hypertarget{ABSENTHKL}{}");
}

TEST_F(LatexGuide, ArgumentBlocksAreTitledAndShownVerbatim) {
    MRV_MANUAL_LIST_CMD_ARG();
    const std::vector<std::string> f = file_lines("MRV_manual_list_CMD_arg.tex");
    ASSERT_EQ(f.size(), 161u);
    EXPECT_EQ(f[0], "\\SousTitre{List of \\mrv~ command line arguments}");
    EXPECT_EQ(f[3], "\\item \\keyword{MAN  :}");
    EXPECT_EQ(f[4], "\\begin{verbatim}");
    // Characters 6 on of the text lines, not converted.
    EXPECT_EQ(f[5], base::trim(base::substr_from(TEXT_MODULE::CLA_LINE(1)(2), 6)));
    // One pair per argument block. Equal counts do not prove that openings and closings alternate;
    // the news test checks that for its own file.
    EXPECT_EQ(count(f, "\\begin{verbatim}"), 20);
    EXPECT_EQ(count(f, "\\end{verbatim}"), 20);
    EXPECT_TRUE(in_order(read_file("MRV_manual_list_CMD_arg.tex"),
                         {"\\item \\keyword{KEY/KEYS :}", "  Create a text file with the list of keywords: mirvante_keys.txt",
                          "\\item \\keyword{SOLVE\\_TO\\_INS/CREATE\\_INS :}", "\\item \\keyword{DEBUG:}",
                          "\\item \\keyword{NO\\_OUT :}", "\\end{verbatim}", "\\end{itemize}"}));
}

TEST_F(LatexGuide, NewsFollowsTheSelectionAndClosesEveryVerbatimBlock) {
    // This first call relies on NEWS_YEAR still having its start-up value; the later calls in this
    // test change it.
    MRV_MANUAL_LIST_NEWS();
    const std::vector<std::string> all = file_lines("MRV_manual_list_news.tex");
    const std::vector<std::string> head = {"\\SousTitre{What's new in \\mrv?}", "", "\\begin{verbatim}", "",
                                           "  MIRVANTE version: 26.06"};
    ASSERT_GT(all.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 5), head);
    EXPECT_EQ(all.back(), "\\end{verbatim}");
    // At start-up values the whole ordinary history: 1904 lines, each of the 168 headings in
    // four records, with the section's title, opening and closing.
    EXPECT_EQ(all.size(), 3u + 1904u - 168u + 4u * 168u + 1u);
    // Each month heading: the block closed, an empty record, the heading, a new block; the
    // blocks alternate from the first opening to the last closing.
    int headings = 0, open = 0;
    // The variable open may only be 0 or 1. A second opening in a row finds it at 1, and a closing
    // without an opening takes it to -1; either one fails at the record index k.
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k] == "\\begin{verbatim}") {
            EXPECT_EQ(open++, 0) << k;
        }
        if (all[k] == "\\end{verbatim}") {
            EXPECT_EQ(--open, 0) << k;
        }
        // With start position 0, rfind can match only at the beginning of the record, which makes
        // this a prefix test.
        if (all[k].rfind("\\keyword{", 0) != 0) continue;
        ++headings;
        // These two checks stop the test instead of just reporting, because k - 2 on an unsigned
        // index would wrap round and k + 1 could run past the end.
        ASSERT_GE(k, 2u);
        ASSERT_LT(k + 1, all.size());
        EXPECT_EQ(all[k - 2], "\\end{verbatim}");
        EXPECT_EQ(all[k - 1], "");
        EXPECT_EQ(all[k + 1], "\\begin{verbatim}");
    }
    EXPECT_EQ(open, 0);
    EXPECT_GT(headings, 0);

    // No year of the history: the opening lines alone, inside the one block.
    GLOBAL_VARIABLES::NEWS_YEAR = "1999";
    MRV_MANUAL_LIST_NEWS();
    const std::vector<std::string> none = file_lines("MRV_manual_list_news.tex");
    // Three opening records, six from the history's own first lines and one closing. The size also
    // shows that the second call replaced the file instead of appending to it.
    EXPECT_EQ(none.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(none.begin(), none.begin() + 5), head);
    EXPECT_EQ(none.back(), "\\end{verbatim}");
    EXPECT_EQ(count(none, "\\begin{verbatim}"), 1);

    GLOBAL_VARIABLES::NEWS_YEAR = "2026";
    MRV_MANUAL_LIST_NEWS();
    int months = 0;
    for (const std::string& l : file_lines("MRV_manual_list_news.tex")) {
        if (l.rfind("\\keyword{", 0) != 0) continue;
        ++months;
        // The last five characters are the year and the closing brace, as in "\keyword{ May
        // 2026}". The prefix matched above is longer than five characters, so the subtraction
        // cannot go below zero.
        EXPECT_EQ(l.substr(l.size() - 5), "2026}") << l;
    }
    // Without this check, a file with no headings at all would pass the loop unnoticed.
    EXPECT_GT(months, 0);
}

TEST_F(LatexGuide, MasterIncludesTheSectionsAfterTitleAndContents) {
    CREATE_MIRVANTE_PDF();
    const std::vector<std::string> m = file_lines("mirvante_manual.tex");
    const auto f1 = std::find(m.begin(), m.end(), "\\providecommand{\\mrv}{\\cc}");
    // The iterator is the start of the range compared below, so the test must stop if the record
    // is missing.
    ASSERT_NE(f1, m.end());
    // The preamble writer's head comes first: it opens the document before the guide's own records.
    EXPECT_LT(std::find(m.begin(), m.end(), "\\begin{document}"), f1);
    std::vector<std::string> tail = {"\\providecommand{\\mrv}{\\cc}", "\\titre{}{M~I~R~V~A~N~T~E~~~user's guide}",
                                     "\\begin{center}"};
    // The title lines are filled during the build, so this has to stay after CREATE_MIRVANTE_PDF.
    // It compares the file with the program's own array and says nothing about the content; the
    // address checks at the end of the test cover part of that.
    for (const std::string& t : TEXT_MODULE::LTX_TITLE_LINE) tail.push_back(base::trim(t));
    for (const char* l :
         {"\\end{center}", "\\newpage", "\\SousTitre{Table of contents}",
          "\\hypersetup{linkcolor=gris50}   % permet de modifier la couleur des liens", "\\begin{itemize}",
          "\\item \\hyperlink{Introduction}{Introduction}",
          "\\item \\hyperlink{List of MIRVANTE keywords}{List of \\mrv~ keywords}",
          "\\item \\hyperlink{Details of MIRVANTE keywords}{Details of \\mrv~ keywords}",
          "\\item \\hyperlink{List of MIRVANTE command line arguments}{List of \\mrv~ command line arguments}",
          "\\item \\hyperlink{What's new ?}{What's new ?}",
          "\\item \\hyperlink{mirvante.ini setting file}{\\file{mirvante.ini} setting file}",
          "\\item \\hyperlink{Examples of .CFL input files}{Examples of \\texttt{.CFL} input files}",
          "\\item \\hyperlink{How to's ...}{How to's ...} ",
          "\\item \\hyperlink{MIRVANTE download and links}{\\mrv~ download and links}", "\\end{itemize}", ""})
        tail.push_back(l);
    // Each first member must match a \hyperlink target in the contents list above character for
    // character, otherwise that entry leads nowhere. The second is the file name without
    // extension, because \input adds .tex itself.
    const std::pair<const char*, const char*> sections[] = {
        {"Introduction", "MRV_introduction"},
        {"List of MIRVANTE keywords", "MRV_manual_list_KW"},
        {"Details of MIRVANTE keywords", "MRV_manual_KW_details"},
        {"List of MIRVANTE command line arguments", "MRV_manual_list_CMD_arg"},
        {"What's new ?", "MRV_manual_list_news"},
        {"mirvante.ini setting file", "MRV_manual_ini"},
        {"Examples of .CFL input files", "MRV_manual_CFL_examples"},
        {"How to's ...", "MRV_manual_howtos"},
        {"MIRVANTE download and links", "MRV_manual_downloads"},
    };
    // Four records per section, 36 in all. The page break precedes the target so that the link
    // lands on the section's own page and not at the bottom of the one before.
    for (const auto& [target, file] : sections) {
        tail.push_back("\\newpage");
        tail.push_back(std::string("\\hypertarget{") + target + "}{}");
        tail.push_back(std::string("\\input{") + file + "}");
        tail.push_back("");
    }
    // Together with the empty record of the last section this gives two in a row before the
    // document closes.
    tail.push_back("");
    tail.push_back("\\end{document}");
    EXPECT_EQ(std::vector<std::string>(f1, m.end()), tail);

    // The program's addresses go unescaped into the links of the title box: they hold only
    // characters that need no escape there.
    const std::string web = base::trim(MIRVANTE_MODULE::MIRVANTE.web), mail = base::trim(MIRVANTE_MODULE::MIRVANTE.email);
    // regex_match has to cover the whole string, so one underscore, %, # or ~ in the address is
    // enough to fail.
    EXPECT_TRUE(std::regex_match(web, std::regex("[A-Za-z0-9./:-]+"))) << web;
    EXPECT_TRUE(std::regex_match(mail, std::regex("[A-Za-z0-9.-]+@[A-Za-z0-9.-]+"))) << mail;
    EXPECT_TRUE(in_order(read_file("mirvante_manual.tex"),
                         {"\\vspace{0.25cm} contact : \\href{mailto:" + mail + "?subject=MIRVANTE}{" + mail + "}\\\\",
                          "\\vspace{0.1cm}  web site : \\href{" + web + "}{" + web + "}\\\\"}));
}

TEST_F(LatexGuide, WithoutEngineTheFilesStayAndTheSettingsFileIsNamed) {
    CREATE_MIRVANTE_PDF();
    // The two blanks after "the" are where the settings file's name goes; it is still empty in
    // this first build. The second build, with ini_file set, fills the gap.
    EXPECT_TRUE(in_order(console(), {"   ", "    No LATEX to PDF convertor defined in the  setting file !!", "   "}));
    for (const char* f : {"mirvante_manual.tex", "preambule.tex", "MRV_introduction.tex", "MRV_manual_list_KW.tex",
                          "MRV_manual_KW_details.tex", "MRV_manual_list_CMD_arg.tex", "MRV_manual_list_news.tex"})
        EXPECT_TRUE(std::filesystem::is_regular_file(f)) << f;
    MIRVANTE_MODULE::MIRVANTE.ini_file = "mirvante.ini";
    CREATE_MIRVANTE_PDF();
    EXPECT_TRUE(in_order(console(), {"    No LATEX to PDF convertor defined in the mirvante.ini setting file !!"}));
}

// Nothing of one build leaks into the next: the keyword names are converted from their plain
// form again, the title lines are filled again.
TEST_F(LatexGuide, SecondBuildGivesTheSameFiles) {
    const char* const files[] = {"mirvante_manual.tex",       "MRV_introduction.tex",        "MRV_manual_list_KW.tex",
                                 "MRV_manual_KW_details.tex", "MRV_manual_list_CMD_arg.tex", "MRV_manual_list_news.tex"};
    // Drops the right-hand page header, the one record allowed to differ between two builds, and
    // joins the others with plain newlines for comparison.
    auto preamble_without_date = [] {
        std::string kept;
        for (const std::string& l : lines_of(read_file("preambule.tex")))
            if (l.rfind("\\fancyhead[R]", 0) != 0) kept += l + "\n";
        return kept;
    };
    CREATE_MIRVANTE_PDF();
    // The contents must be kept in memory, since the second build writes to the same file names.
    std::vector<std::string> first;
    for (const char* f : files) first.push_back(read_file(f));
    const std::string preamble = preamble_without_date();
    CREATE_MIRVANTE_PDF();
    // Escaping a name that was already escaped would show up here: ABSENT\_HKL would gain another
    // backslash and the keyword list would differ from the first build.
    for (std::size_t k = 0; k < std::size(files); ++k) EXPECT_EQ(read_file(files[k]), first[k]) << files[k];
    EXPECT_EQ(preamble_without_date(), preamble);
}

// A history line holding a verbatim closing cannot end the news block early; headings still
// close and open it.
TEST_F(LatexGuide, NewsLinesGoThroughTheVerbatimWriter) {
    ASSERT_TRUE(LTX_GUIDE::open_section("news.tex"));
    // The expected record has a blank after \end, which stops LaTeX from seeing the end of the
    // block. Leading blanks are kept because they indent the history text, and trailing ones are
    // dropped.
    WRITE_MIRVANTE_NEWS_LINE("latex", "  x \\end{verbatim} y   ");
    // The leading dot marks a heading; the dot and the final colon are removed and the blank
    // between dot and month stays. The tag is also spelled in another case here, and both
    // spellings reach the file.
    WRITE_MIRVANTE_NEWS_LINE("LaTeX", ". May 2026:");
    ASSERT_TRUE(LTX_GUIDE::close_section("news.tex"));
    // One record for the first line and four for the heading. The file ends with an open block and
    // has no title, because opening and closing a section add no records; in the full news section
    // the first \begin{verbatim} and the last \end{verbatim} come on top of these lines.
    EXPECT_EQ(file_lines("news.tex"), (std::vector<std::string>{"  x \\end {verbatim} y", "\\end{verbatim}", "",
                                                                 "\\keyword{ May 2026}", "\\begin{verbatim}"}));
}
