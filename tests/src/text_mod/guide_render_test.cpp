// The built-in texts as the guides use them, checked by the programs that read the guides:
// a headless browser renders a page laid out as the HTML guide lays them out, and pdflatex
// typesets the LaTeX title block, the converted introduction and every help line in
// verbatim. Each test is skipped, with a note, where its program is not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "src/mirvante_init.h"
#include "src/text_mod.h"
#include "src/text_mod/identity.h"
#include "tests/base/fake_program.h"
#include "tests/base/temp_folder.h"
#include "tests/support/pdf_check.h"
#include "tests/support/reader_missing.h"

extern char** environ;

using namespace TEXT_MODULE;

namespace {

using test_support::program_on_path;

// Runs argv in folder with standard input /dev/null and standard output and error into
// out_file; returns the exit status, or -1.
int run_into(const std::vector<std::string>& argv, const std::string& folder, const std::string& out_file) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    std::filesystem::current_path(back);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_all(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class GuideRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        DEF_TITLE_LINES();
        DEF_HEADER_LINES();
        DEF_KEYWORDS_LINES();
    }
    test_support::TempFolder dir_;
};

// The text of an element of the dumped document: tags dropped, the entities a browser
// writes back decoded, and the text as the parser keeps it (a first newline after <pre>
// is dropped by the parser).
std::string text_of(std::string_view html) {
    std::string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            i = html.find('>', i);
            if (i == std::string_view::npos) break;
            continue;
        }
        if (html.substr(i, 5) == "&amp;") out += '&', i += 4;
        else if (html.substr(i, 4) == "&lt;") out += '<', i += 3;
        else if (html.substr(i, 4) == "&gt;") out += '>', i += 3;
        else if (html.substr(i, 6) == "&quot;") out += '"', i += 5;
        else out += html[i];
    }
    return out;
}

// The page as the HTML guide writes these texts: the title in a centred block, the
// introduction, and one block per keyword, every text unescaped.
std::vector<std::string> page_blocks(std::string& page) {
    std::vector<std::string> expected;
    page = "<html><body>\n<pre><center>\n";
    std::string title;
    for (int k = 2; k <= 26; ++k) {
        const std::string l = base::trim(HTML_TITLE_LINE(k));
        page += (k == 4 ? "<b>" + l + "</b>" : k == 8 ? "<i>" + l + "</i>" : l) + "\n";
        title += l + "\n";
    }
    page += "</center></pre>\n";
    // Lines 22 and 23 show their link texts.
    expected.push_back(text_of(title));
    std::string intro;
    // The parser drops a line break right after "<pre>": the one written here.
    page += "<pre>\n";
    for (int k = 1; k <= 66; ++k) intro += base::trim(HEADER_LINE(k)) + "\n";
    page += intro + "</pre>\n";
    expected.push_back(intro);
    for (int k = 1; k <= NB_HELP_BLOCKS; ++k) {
        std::string help;
        for (int n = 1; n <= HELP_LINES_NB(k); ++n) help += base::trim(HELP_LINE(k)(n)) + "\n";
        page += "<pre>\n" + help + "</pre>\n";
        expected.push_back(help);
    }
    page += "</body></html>\n";
    return expected;
}

TEST_F(GuideRenderTest, BrowserShowsEveryTextAsStoredAndTwoLinks) {
    const std::string chromium = program_on_path("chromium");
    if (chromium.empty()) MIRVANTE_READER_MISSING("chromium") << "chromium is not installed: the page is not rendered";
    std::string page;
    const std::vector<std::string> expected = page_blocks(page);
    write_all(dir_.file("guide.html"), page);
    std::filesystem::create_directory(dir_.file("profile"));
    std::vector<std::string> argv = {chromium, "--headless", "--disable-gpu", "--no-first-run",
                                     "--disable-background-networking", "--user-data-dir=" + dir_.file("profile")};
    if (::geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back("--dump-dom");
    argv.push_back("file://" + dir_.file("guide.html"));
    ASSERT_EQ(run_into(argv, dir_.path(), dir_.file("dom.html")), 0) << read_all(dir_.file("dom.html"));
    const std::string dom = read_all(dir_.file("dom.html"));
    std::vector<std::string> shown;
    for (std::size_t p = dom.find("<pre>"); p != std::string::npos; p = dom.find("<pre>", p + 1)) {
        const std::size_t end = dom.find("</pre>", p);
        ASSERT_NE(end, std::string::npos);
        shown.push_back(text_of(std::string_view(dom).substr(p + 5, end - p - 5)));
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The title block's text starts on the line after "<center>"; how many line breaks a
        // browser writes back after "<pre>" for a text that starts with empty lines differs
        // between versions, so leading line breaks are not compared.
        std::string s = shown[i], e = expected[i];
        s.erase(0, s.find_first_not_of('\n'));
        e.erase(0, e.find_first_not_of('\n'));
        EXPECT_EQ(s, e) << "block " << i;
    }
    int links = 0, mailto = 0;
    for (std::size_t p = dom.find("<a "); p != std::string::npos; p = dom.find("<a ", p + 1)) {
        ++links;
        const std::string tag = dom.substr(p, dom.find('>', p) - p);
        if (tag.find("mailto:") != std::string::npos && tag.find("?subject=MIRVANTE") != std::string::npos) ++mailto;
    }
    EXPECT_EQ(links, 2);
    EXPECT_EQ(mailto, 1);
}

// Runs pdflatex on one document; the log is kept for the failure message.
class LatexTest : public GuideRenderTest {
protected:
    void SetUp() override {
        GuideRenderTest::SetUp();
        pdflatex_ = program_on_path("pdflatex");
        if (pdflatex_.empty()) MIRVANTE_READER_MISSING("texlive-latex-base") << "pdflatex is not installed: the LaTeX texts are not typeset";
    }
    // The document typesets, and its text holds the words shown.
    void expect_typesets(const std::string& name, const std::string& body, const std::string& shown) {
        write_all(dir_.file(name + ".tex"), "\\documentclass{article}\n\\usepackage{hyperref}\n"
                                            "\\newcommand{\\mrv}{MIRVANTE}\n\\newcommand{\\bs}{\\textbackslash}\n"
                                            "\\newcommand{\\kw}[1]{\\textbf{#1}}\n\\begin{document}\n" +
                                                body + "\\end{document}\n");
        const int status = run_into({pdflatex_, "-interaction=nonstopmode", "-halt-on-error", name + ".tex"},
                                    dir_.path(), dir_.file(name + ".console"));
        ASSERT_EQ(status, 0) << read_all(dir_.file(name + ".console"));
        pdf_check::expect_compiled(dir_.path(), name, 1, shown);
    }
    std::string pdflatex_;
};

TEST_F(LatexTest, TitleBlockTypesets) {
    std::string body = "\\begin{center}\n";
    for (int k = 1; k <= 15; ++k) body += base::trim(LTX_TITLE_LINE(k)) + "\n";
    expect_typesets("title", body + "\\end{center}\n", "M I R V A N T E");
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

// The LaTeX guide's line conversion: backslash, underscore and "#" escaped, the product
// name replaced by its macro.
std::string ltx_line(std::string s) {
    s = replace_all(s, "\\", "\\bs ");
    s = replace_all(s, "_", "\\_");
    s = replace_all(s, "#", "\\#");
    s = replace_all(s, "MIRVANTE,", "\\mrv ,");
    return replace_all(s, "MIRVANTE", "\\mrv~");
}

TEST_F(LatexTest, IntroductionTypesetsThroughTheLineConversion) {
    const std::string web(IDENTITY::PLOTTER_WEB);
    std::string body;
    for (int k = 1; k <= 66; ++k) {
        std::string l = base::strip(HEADER_LINE(k));
        if (k == 65) {
            // Passed unconverted, with the plotting program's name and address made a link.
            l = replace_all(l, "QUENDRAL (" + web + ")", "\\href{" + web + "}{Quendral}");
        } else {
            l = ltx_line(l);
        }
        if (k == 50 || k == 54) l = replace_all(replace_all(l, "\"MAN\"", "\\kw{MAN}"), "\"HELP\"", "\\kw{HELP}");
        body += l + "\n\n";
    }
    expect_typesets("intro", body, "MIRVANTE");
}

TEST_F(LatexTest, EveryHelpLineTypesetsInVerbatim) {
    std::string body;
    // The last help line's last column: pdftotext gives the columns of a verbatim line apart.
    std::string last = base::trim(HELP_LINE(NB_HELP_BLOCKS)(HELP_LINES_NB(NB_HELP_BLOCKS)).substr(4));
    if (const std::size_t gap = last.rfind("  "); gap != std::string::npos) last = base::trim(last.substr(gap));
    for (int k = 1; k <= NB_HELP_BLOCKS; ++k) {
        body += "\\begin{verbatim}\n";
        for (int n = 1; n <= HELP_LINES_NB(k); ++n) body += base::trim(HELP_LINE(k)(n).substr(4)) + "\n";
        body += "\\end{verbatim}\n";
    }
    expect_typesets("help", body, last);
}

}  // namespace
