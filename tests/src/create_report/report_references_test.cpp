// Journal style of the program references, and the hydrogen-atom reminder.
#include <gtest/gtest.h>

#include <string>

#include "../app_fixture.h"
#include "base/Text.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

// Fixture for the reference styling, which depends on the global report kind.
class ReportReferences : public test_support::AppTest {
protected:
    void TearDown() override {
        GLOBAL_VARIABLES::HTML_REPORT = GLOBAL_VARIABLES::LATEX_REPORT = false;
        AppTest::TearDown();
    }
    // Styles one reference for HTML or, if html is false, for LaTeX. The kind object has to live
    // until after the call. The reference is a field of 256 characters that is changed in place
    // and must keep its length, so it is padded before and trimmed after.
    static std::string typo(bool html, const std::string& reference) {
        const ReportKindScope kind(html, !html);
        std::string ref = base::pad(reference, 256);
        TYPO_REFERENCE(ref);
        EXPECT_EQ(ref.size(), 256u);
        return base::trim(ref);
    }
};

TEST_F(ReportReferences, JournalYearAndVolume) {
    struct Case {
        bool html;
        const char *reference, *result;
    };
    // The journal goes into italics and the volume into bold; a letter before the volume stays
    // plain, as in A64. The parentheses of 2008 are dropped, while 2018 keeps its own.
    const Case cases[] = {
        {true, "Acta Cryst. A64 (2008) 10-19", "<i>Acta Cryst.</i> A<b>64</b> 2008 10-19"},
        {false, "Acta Cryst. A64 (2008) 10-19", "\\textit{Acta Cryst.} A\\textbf{64} 2008 10-19"},
        // a volume's digits inside a page number stay as they are
        {true, "J. Appl. Cryst. 48, 148-155", "<i>J. Appl. Cryst.</i> <b>48</b>, 148-155"},
        {true, "Acta Cryst. C71 (2015) 3-8 and 127-135", "<i>Acta Cryst.</i> C<b>71</b> 2015 3-8 and 127-135"},
        {true, "Acta Cryst. (2018) 27", "<i>Acta Cryst.</i> (2018) <b>27</b>"},
        // every parenthesis goes once a year of the list stands in parentheses
        {true, "(SHELX) J. Appl. Cryst. (2001) 99", "SHELX <i>J. Appl. Cryst.</i> 2001 99"},
        {true, "toto Acta Cryst.", "toto <i>Acta Cryst.</i>"},
        {true, "no journal here", "no journal here"},
    };
    for (const Case& c : cases) EXPECT_EQ(typo(c.html, c.reference), c.result) << c.reference;
}

TEST_F(ReportReferences, MarkupBeyondTheFieldIsCut) {
    // The 240 letters and the blank fill 241 characters, and "<i>Acta Cryst." takes 14 more, which
    // makes 255. One place remains, so the closing tag is cut after its "<".
    const std::string ref = std::string(240, 'x') + " Acta Cryst.";
    EXPECT_EQ(typo(true, ref), std::string(240, 'x') + " <i>Acta Cryst.<");
}

TEST_F(ReportReferences, HydrogenWarning) {
    // The padding of the kind must not reach the message, which reads "the LATEX file" with single
    // blanks.
    WARNING_H("LATEX   ");
    WARNING_H("HTML");
    WARNING_H("TXT");
    const std::string html = "   \n      !! Please modify manually the HTML file in order to specify H atoms!!\n"
                             "      !! that are not in calculated position !!\n   \n";
    EXPECT_EQ(console(), "   \n      !! Please modify manually the LATEX file in order to specify H atoms!!\n"
                         "      !! that are not in calculated position !!\n   \n" +
                             html + html);
}

}  // namespace
