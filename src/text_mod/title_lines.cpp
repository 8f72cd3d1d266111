/*
 * Builds the banner that opens the program's output in plain text, HTML, LaTeX and CIF form,
 * stored in shared line tables indexed from 1. The plain text table is filled first, because the
 * HTML table starts as a copy of it and several LaTeX lines reuse its trimmed text. The CIF banner
 * is built by its own function, which needs none of the other tables. Each stored line passes
 * through the same padding helper, so the formats share one line length.
 */
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"
#include "src/text_mod/identity.h"

namespace TEXT_MODULE {

namespace {

using namespace IDENTITY;

std::string line(std::string_view s) { return base::pad(s, TEXT_LINE_LENGTH); }
std::string text(std::string_view s) { return std::string(s); }

// The web-site address as the title lines carry it as their own link target.
std::string web_site_text() { return std::string(MIRVANTE_BUILD::WEB_HOST) + std::string(WEB_PATH); }

}  // namespace

void DEF_TITLE_LINES() {
    const std::string version16 = base::pad(MIRVANTE_MODULE::MIRVANTE.version, 16);
    const std::string contact = base::trim(MIRVANTE_MODULE::MIRVANTE.email);
    const std::string web = base::trim(MIRVANTE_MODULE::MIRVANTE.web);

    TXT_SEP_LINE = line("    " + std::string(65, '*'));

    // Blanking the whole table first makes the indices not assigned below, such as 1, 3 and 5,
    // come out as empty spacer lines.
    for (std::string& l : TITLE_LINE) l = line("");
    TITLE_LINE(2) = line(TXT_SEP_LINE.substr(4, 63));
    TITLE_LINE(4) = line("M   I   R   V   A   N   T   E");
    TITLE_LINE(6) = line("(" + base::to_upper(NAME_WORDS) + ")");
    TITLE_LINE(8) = line("zadez ivovovevuriravor eded avador !");
    TITLE_LINE(10) = line("Ver. " + version16);
    TITLE_LINE(12) = line(std::string(63, '-'));
    TITLE_LINE(14) = line(AUTHOR_NAME);
    TITLE_LINE(16) = line(MAKER_CODES);
    TITLE_LINE(17) = line(AFFILIATION);
    TITLE_LINE(19) = line("[with courtesy of " + text(LIBRARY_AUTHORS_INITIALS) + " for ZANF]");
    TITLE_LINE(22) = line("contact : " + contact);
    TITLE_LINE(23) = line("Web site : " + web);
    TITLE_LINE(25) = TITLE_LINE(2);

    HTML_TITLE_LINE = TITLE_LINE;
    HTML_TITLE_LINE(22) =
        line("contact : <A HREF='mailto:" + text(CONTACT_MAIL) + "?subject=MIRVANTE'>" + contact + "</A>");
    HTML_TITLE_LINE(23) = line("<A HREF='" + web + "'>" + web + "</A>");

    const std::string rule = "\\vspace{0.2cm}  " + std::string(63, '*');
    // This address comes from the build constants, not from MIRVANTE.web, which the text and HTML
    // lines show.
    const std::string own_web = web_site_text();
    LTX_TITLE_LINE(1) = line(rule);
    // The tie gives the line some content, since LaTeX reports an error for a line break where
    // there is no line to end.
    LTX_TITLE_LINE(2) = line("~");
    LTX_TITLE_LINE(3) = line("\\vspace{0.2cm}  \\textbf{M~~~~I~~~~R~~~~V~~~~A~~~~N~~~~T~~~~E}");
    LTX_TITLE_LINE(4) = line("~");
    // Trimming removes the padding of the stored line before the spacing command is put in front
    // of it.
    LTX_TITLE_LINE(5) = line("\\vspace{0.2cm}  " + base::trim(TITLE_LINE(6)));
    LTX_TITLE_LINE(6) = line("\\vspace{0.1cm}  \\textit{zadez ivovovevuriravor eded avador !}");
    LTX_TITLE_LINE(7) = line("\\vspace{0.2cm}  Ver. " + version16);
    LTX_TITLE_LINE(8) = line("\\vspace{0.4cm}  " + base::trim(TITLE_LINE(14)));
    LTX_TITLE_LINE(9) = line("\\vspace{0.2cm}  " + base::trim(TITLE_LINE(16)));
    LTX_TITLE_LINE(10) = line("\\vspace{0.1cm}  " + base::trim(TITLE_LINE(17)));
    LTX_TITLE_LINE(11) = line("\\vspace{0.25cm} " + base::trim(TITLE_LINE(19)));
    LTX_TITLE_LINE(12) = line("\\vspace{0.25cm} contact : \\href{mailto:" + text(CONTACT_MAIL) + "?subject=MIRVANTE}{" +
                              text(CONTACT_MAIL) + "}");
    LTX_TITLE_LINE(13) = line("\\vspace{0.1cm}  web site : \\href{" + own_web + "}{" + own_web + "}");
    LTX_TITLE_LINE(14) = line("~");
    LTX_TITLE_LINE(15) = LTX_TITLE_LINE(1);
    // The line break is appended to freshly assigned lines, so it never accumulates.
    for (std::string& l : LTX_TITLE_LINE) l = line(base::trim(l) + "\\\\");
}

void DEF_CIF_FILE_TITLE() {
    const std::string web = base::trim(MIRVANTE_MODULE::MIRVANTE.web);
    for (std::string& l : CIF_TITLE_LINE) l = line("");
    // The 59 characters set the box width. The next row fits it as 1 + 19 + 28 + 10 + 1.
    CIF_TITLE_LINE(1) = line(std::string(59, '#'));
    CIF_TITLE_LINE(2) = line("#" + std::string(19, ' ') + "CIF file created by MIRVANTE" + std::string(10, ' ') + "#");
    // The fixed parts of this row take 55 characters, so the right border lines up when
    // AUTHOR_INITIALS has four.
    CIF_TITLE_LINE(3) = line("#" + std::string(18, ' ') + text(AUTHOR_INITIALS) + " / TOLVA Valdun / 2007-23" +
                             std::string(10, ' ') + "#");
    // Not padded to the box width: the right border follows the address.
    CIF_TITLE_LINE(4) = line("#" + std::string(14, ' ') + web + std::string(5, ' ') + "#");
    CIF_TITLE_LINE(5) = CIF_TITLE_LINE(1);
}

}  // namespace TEXT_MODULE
