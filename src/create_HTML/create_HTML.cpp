/*
 * Builds the HTML user's guide as one page and offers it to the browser. CREATE_MIRVANTE_HTML
 * calls write_guide, which opens the guide's unit, runs the chapter functions in page order and
 * then keeps or discards the result. The chapters share one GuideWriter, whose failure flag is
 * read once after the last of them, so they need no error handling of their own. Most of the text
 * comes from tables in TEXT_MODULE, each used after its DEF_ function has been called.
 */
#include "src/create_HTML.h"

#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_HTML/guide_file.h"
#include "src/external_applications.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_news.h"
#include "src/text_mod.h"
#include "src/write_debug.h"

namespace CREATE_HTML {

void GuideWriter::line(std::string_view text) {
    // The flag is only ever raised here: a later line that succeeds does not clear an earlier
    // failure, so one test at the end covers every line sent through the writer.
    if (base::write_line(GUIDE_UNIT, text) != 0) failed_ = true;
}

}  // namespace CREATE_HTML

namespace {

using CREATE_HTML::GuideWriter;
using CREATE_HTML::TOP_LINK;

// A bare name, so the guide lands in the current folder; the same constant is handed to the
// browser.
constexpr const char* GUIDE_FILE = "mirvante.html";
constexpr const char* PRE_GREY = "<pre style='font-size:14' class='color_grey1'>";

// Host and path are joined with nothing between them, so the path brings its own leading slash, as
// in "/zarud/mirvante/mirvante.htm".
std::string site(std::string_view path) { return std::string(MIRVANTE_BUILD::WEB_HOST) + std::string(path); }

void write_head(GuideWriter& out) {
    const std::string version = base::trim(MIRVANTE_MODULE::MIRVANTE.version);
    out.line("<!-- M I R V A N T E   user's guide (HTML file) created by MIRVANTE");
    out.line("     Web site : " + site("/zarud/mirvante/mirvante.htm"));
    out.line("     Version : " + version);
    out.line("     Author  : " + base::trim(MIRVANTE_MODULE::MIRVANTE.author));
    out.line("!-->");
    out.line("<HTML>");
    out.line("<HEAD>");
    // The style block goes straight to the unit and not through the writer, so the call has to
    // stay at this point, between the two HEAD tags.
    WRITE_HTML_CSS(CREATE_HTML::GUIDE_UNIT, "mirvante");
    out.line("<A NAME=\"mirvante_main\"></A>");
    out.line("<TITLE>M I R V A N T E   user's guide</TITLE>");
    out.line("</HEAD>");
    out.line("<BODY BGCOLOR=\"#FFFFFF\">");
    out.line("<br><br>");
    out.line("<p class='title_main'>M I R V A N T E   user's guide</p>");
}

void write_title_block(GuideWriter& out) {
    using TEXT_MODULE::HTML_TITLE_LINE;
    // This pre element is not closed in this function: it stays open through the contents list and
    // ends with the "</pre>" of write_introduction. Moving or dropping one of these chapters
    // changes what is shown preformatted.
    out.line(PRE_GREY);
    out.line("<center>");
    out.line("<a href=\"" + site("/zarud/mirvante/mirvante_manual.pdf") +
             "\" target=\"_blank\" title=\"MIRVANTE manual in pdf format\">[pdf]</A><br>");
    TEXT_MODULE::DEF_TITLE_LINES();
    for (int i = 2; i <= 26; ++i) {
        const std::string text = base::trim(HTML_TITLE_LINE(i));
        if (i == 4) {
            out.line("<b>" + text + "</b>");
        } else if (i == 8) {
            out.line("<i>" + text + "</i>");
        } else {
            out.line(text);
        }
    }
    out.line("</center>");
}

void write_contents(GuideWriter& out) {
    // Each HREF has to match an anchor name exactly. Those of the first five entries are written
    // by the chapter functions below: intro, kw_list, kw_details, cla_section and mirvante_news.
    static const char* const entries[] = {
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#intro'>Introduction</A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#kw_list'>List of MIRVANTE keywords</A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#kw_details'>Details of MIRVANTE keywords</A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#cla_section'>List of MIRVANTE command line arguments</A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#mirvante_news'>What's new ?</A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#mirvante_ini'><font face='courier'><b>mirvante.ini</b></font>"
        " setting file</A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#mirvante_cfl'>Examples of <b><font face='courier'><b>.CFL</b>"
        "</font></b> input files</A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#mirvante_howto1'>How to's ... </A>",
        "<li class='item_2'>&nbsp;&nbsp;<A HREF='#mirvante_links'>MIRVANTE download and links</a>",
    };
    out.line("");
    out.line("<ul>");
    for (const char* entry : entries) out.line(entry);
    out.line("</ul>");
    out.line("");
    out.line("</p>");
}

void write_introduction(GuideWriter& out) {
    out.line("<A NAME=\"intro\"></A><p class=\"title_1\">&nbsp;&nbsp;Introduction :<br></p>");
    TEXT_MODULE::DEF_HEADER_LINES();
    // The table's lines are sent without escaping, so markup in them takes effect and a literal
    // "<" would be read as the start of a tag.
    for (int i = 1; i <= 66; ++i) out.line(base::trim(TEXT_MODULE::HEADER_LINE(i)));
    out.line("");
    out.line(TOP_LINK);
    out.line("</pre>");
}

void write_keywords(GuideWriter& out) {
    using GLOBAL_VARIABLES::HELP_STRING;
    out.line("<A NAME=\"kw_list\"></A><p class=\"title_1\">&nbsp;&nbsp;List of MIRVANTE keywords :<br></p>");
    out.line("<ul><ul>");
    // The trimmed keyword serves as link target here and as anchor name in the details loop below.
    // Both loops must take it from HELP_STRING in the same way, or the links of the list lead
    // nowhere.
    for (int i = 1; i <= GLOBAL_VARIABLES::NB_HELP_KEYWORDS; ++i) {
        const std::string name = base::trim(HELP_STRING(i));
        out.line("   <li class=\"item\"><span class=\"item_1\"><A HREF=\"#" + name + "\">" + name + "</A></SPAN>");
    }
    out.line("</ul></ul><br>");
    out.line(std::string(PRE_GREY) + " ");
    TEXT_MODULE::DEF_KEYWORDS_LINES();
    out.line(TOP_LINK);

    out.line("<A NAME=\"kw_details\"></A><p class=\"title_1\">&nbsp;&nbsp;Details of MIRVANTE keywords :<br></p>");
    for (int i = 1; i <= GLOBAL_VARIABLES::NB_HELP_KEYWORDS; ++i) {
        out.line("<A NAME=\"" + base::trim(HELP_STRING(i)) + "\"></A>");
        out.line("<span class='title_3'>" + base::trim(TEXT_MODULE::HELP_LINE(i)(1)) + "</span> " + PRE_GREY);
        out.line("");
        for (int k = 2; k <= TEXT_MODULE::HELP_LINES_NB(i); ++k) out.line(base::trim(TEXT_MODULE::HELP_LINE(i)(k)));
        out.line("");
        out.line("<A HREF=\"#kw_list\">[return to keywords list]</a>");
        out.line("<hr></pre>");
    }
}

void write_arguments(GuideWriter& out) {
    using TEXT_MODULE::CLA_LINE;
    TEXT_MODULE::DEF_COMMAND_LINE_ARGUMENTS();
    out.line(TOP_LINK);
    out.line("<A NAME=\"cla_section\"></A><p class=\"title_1\"> List of MIRVANTE command line arguments :<br></p>");
    for (int b = 1; b <= TEXT_MODULE::NB_CLA_BLOCKS; ++b) {
        out.line("<p class='title_3'>" + base::trim(CLA_LINE(b)(1)) + "</p>" + PRE_GREY);
        for (int k = 2; k <= TEXT_MODULE::CLA_LINES_NB(b); ++k) out.line(base::trim(CLA_LINE(b)(k)));
        out.line("</pre>");
    }
    out.line(TOP_LINK);
    out.line("</pre>");
    out.line("<br>");
}

void write_news(GuideWriter& out) {
    out.line("<A NAME='mirvante_news'></A><p class='title_1'>&nbsp;&nbsp;What's new in MIRVANTE ?<br></p>");
    out.line("<pre>");
    WRITE_MIRVANTE_NEWS("HTML");
    out.line("");
    out.line(TOP_LINK);
    out.line("</pre>");
    out.line("<br>");
}

void write_footer(GuideWriter& out) {
    out.line("<br><br><hr>");
    out.line("<p class='retrait_2'>last update: <i>" + std::string(MIRVANTE_BUILD::AUTHOR_SHORT) + " - " +
             base::trim(MIRVANTE_MODULE::MIRVANTE.version) + "</i></P>");
    out.line("</BODY>");
    out.line("</HTML>");
}

// Writes the whole guide, which replaces mirvante.html only complete; false, with nothing
// left behind and the earlier guide untouched, when any write, the flush, the close or the
// rename fails.
bool write_guide() {
    if (base::open_unit(CREATE_HTML::GUIDE_UNIT, GUIDE_FILE, base::OpenMode::Whole) != 0) {
        base::close_unit(CREATE_HTML::GUIDE_UNIT);
        return false;
    }
    GuideWriter out;
    write_head(out);
    write_title_block(out);
    write_contents(out);
    write_introduction(out);
    write_keywords(out);
    write_arguments(out);
    write_news(out);
    CREATE_HTML::write_settings_chapter(out);
    CREATE_HTML::write_example_and_link_chapters(out);
    write_footer(out);
    // Tested before close_unit, because closing is the step that puts the new file in place of the
    // earlier guide; discard_unit drops it instead.
    if (out.failed()) {
        base::discard_unit(CREATE_HTML::GUIDE_UNIT);
        return false;
    }
    return base::close_unit(CREATE_HTML::GUIDE_UNIT) == 0;
}

}  // namespace

bool CREATE_MIRVANTE_HTML() {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_MIRVANTE_HTML");
    if (!write_guide()) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! mirvante.html cannot be written: the HTML user's guide is not created !!");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   The MIRVANTE user's guide (mirvante.html) in HTML format has been created.");
    IO_MODULE::WRITE_INFO("");
    // The browser starts only when browsing is asked for and a browser was found.
    // BROWSE_LOCAL_FILE is set before the launch and is not reset here. The result stays true
    // whatever the launch does, since the guide itself has been written.
    if (GLOBAL_VARIABLES::BROWSE_HTML && MIRVANTE_MODULE::MY_BROWSER.EXIST) {
        GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = true;
        EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(GUIDE_FILE);
    }
    return true;
}
