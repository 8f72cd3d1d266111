// One history line in each of the four forms: headings, body lines, the form words, and
// the html escapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_news.h"
#include "tests/base/console_capture.h"

namespace {

namespace fs = std::filesystem;

// The lines one call left in each output. An untouched output stays an empty vector, while one
// empty line gives a vector that holds "".
struct Written {
    std::vector<std::string> screen, text, html, latex;
};

// A file that cannot be opened gives no lines, the same result as an empty file.
std::vector<std::string> read_file(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Writes the line with the given form word while units 2, 47 and 51 hold temporary files.
Written write_with(std::string_view form, std::string_view line) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("news_line_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const int units[] = {2, 47, 51};
    // The three units are opened whatever the form, so that output sent to the wrong one can be
    // seen in the result.
    for (int unit : units) base::open_unit(unit, (dir / ("u" + std::to_string(unit))).string(), base::OpenMode::Replace);
    Written out;
    {
        test_support::ConsoleCapture capture;
        WRITE_MIRVANTE_NEWS_LINE(form, line);
        std::istringstream in(capture.text());
        // The console shows a blank text as a line of blanks.
        for (std::string l; std::getline(in, l);)
            out.screen.push_back(l.find_first_not_of(' ') == std::string::npos ? "" : l.substr(2));
    }
    // The units must be closed before their files are read back and the folder is removed.
    for (int unit : units) base::close_unit(unit);
    out.text = read_file(dir / "u2");
    out.html = read_file(dir / "u47");
    out.latex = read_file(dir / "u51");
    fs::remove_all(dir);
    return out;
}

using Lines = std::vector<std::string>;

TEST(NewsLine, EachFormWritesItsOwnLayout) {
    struct Case {
        std::string line;
        Lines screen, text, html, latex;
    };
    // A dot in the first column makes a heading, so " . x" is a body line. Body lines gain a
    // margin of three blanks except in latex: "  # a" becomes "     # a". In html the heading's
    // dot gives way to the span and its final colon to &nbsp;.
    const std::vector<Case> cases = {
        {". June 2026:", {"   . June 2026:"}, {"   . June 2026:"}, {"<span class=\"date\"> June 2026&nbsp;</span><br>"},
         {"\\end{verbatim}", "", "\\keyword{ June 2026}", "\\begin{verbatim}"}},
        {".", {"   ."}, {"   ."}, {"<span class=\"date\">&nbsp;</span><br>"},
         {"\\end{verbatim}", "", "\\keyword{}", "\\begin{verbatim}"}},
        {"  # a <b> & c \\x", {"     # a <b> & c \\x"}, {"     # a <b> & c \\x"}, {"     # a &lt;b&gt; &amp; c \\x"},
         {"  # a <b> & c \\x"}},
        {" . x", {"    . x"}, {"    . x"}, {"    . x"}, {" . x"}},
        {"", {""}, {"   "}, {"   "}, {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write_with("screen", c.line).screen, c.screen) << c.line;
        EXPECT_EQ(write_with("text", c.line).text, c.text) << c.line;
        EXPECT_EQ(write_with("html", c.line).html, c.html) << c.line;
        EXPECT_EQ(write_with("latex", c.line).latex, c.latex) << c.line;
    }
    // A heading's markup characters are escaped in html too.
    EXPECT_EQ(write_with("html", ". a<b:").html, Lines{"<span class=\"date\"> a&lt;b&nbsp;</span><br>"});
}

TEST(NewsLine, FormWordsIgnoreCaseAndTrailingBlanksOnly) {
    EXPECT_EQ(write_with("HTML", "x").html, Lines{"   x"});
    EXPECT_EQ(write_with("html ", "x").html, Lines{"   x"});
    EXPECT_EQ(write_with("Latex", "x").latex, Lines{"x"});
    EXPECT_EQ(write_with("SCREEN", "x").screen, Lines{"   x"});
    // A leading blank, a shortened word, an empty word and a longer word are near misses that must
    // reach none of the four outputs.
    for (std::string_view word : {" html", "htm", "", "texts"}) {
        const auto out = write_with(word, "x");
        EXPECT_TRUE(out.screen.empty() && out.text.empty() && out.html.empty() && out.latex.empty()) << word;
    }
}

}  // namespace
