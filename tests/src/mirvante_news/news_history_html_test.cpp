// The HTML form of the whole history as a browser reads it: every heading one date span, and
// no text of the history taken for markup. Needs a headless Chromium on PATH; skips without.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/Runner.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_news.h"
#include "src/mirvante_news/news_data.h"
#include "tests/base/fake_program.h"
#include "tests/base/temp_folder.h"
#include "tests/support/reader_missing.h"

namespace {

// Prefers chromium and falls back to chromium-browser; an empty result means that neither name was
// found, which the test checks before it does anything else.
std::string browser_on_path() {
    const std::string chromium = test_support::program_on_path("chromium");
    return chromium.empty() ? test_support::program_on_path("chromium-browser") : chromium;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(NewsHistoryHtml, BrowserSeesEveryHeadingAndNoStrayMarkup) {
    const std::string browser = browser_on_path();
    if (browser.empty()) MIRVANTE_READER_MISSING("chromium") << "no headless Chromium on PATH (Debian package chromium)";
    MIRVANTE_INIT();
    test_support::TempFolder dir;
    const std::string page = dir.file("news.html");
    // Unit 47 takes the HTML form, so it must be open before the news is written; the tags around
    // the news go to the same unit.
    ASSERT_EQ(base::open_unit(47, page, base::OpenMode::Replace), 0);
    base::write_line(47, "<html><body><pre>");
    WRITE_MIRVANTE_NEWS("HTML");
    WRITE_MIRVANTE_NEWS_LINE("html", "a <b> & c");
    base::write_line(47, "</pre></body></html>");
    // Closing comes before the browser starts, so that the page file is complete when it is read.
    base::close_unit(47);

    std::vector<std::string> argv = {browser, "--headless", "--disable-gpu"};
    // Chromium refuses to run as root with its sandbox on.
    if (::geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back("--dump-dom");
    argv.push_back("file://" + page);
    const std::string dom_file = dir.file("dom.html");
    ASSERT_EQ(base::run_program_to_file(argv, dom_file), 0);
    const std::string dom = test_support::read_file(dom_file);
    EXPECT_EQ(count(dom, "<span class=\"date\">"), 168);
    // The browser writes text back escaped, so an escaped "a <b> & c" gives no such tag here,
    // while a raw one would count 1.
    EXPECT_EQ(count(dom, "<b>"), 0);
    EXPECT_NE(dom.find("a &lt;b&gt; &amp; c"), std::string::npos);
}

}  // namespace
