// The structural report driver: the archive parameters, the report files and their heads,
// then the body.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_HTML.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"
#include "src/write_debug.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

using REPORT_FILES::HTML_UNIT;
using REPORT_FILES::LATEX_UNIT;
using REPORT_FILES::PREAMBLE_UNIT;
using REPORT_FILES::TEXT_UNIT;

// The leading "!" brings the line to 100 characters and matches the other identification lines of
// the text files.
const std::string RULE = "!" + std::string(99, '-');

void w(int unit, std::string_view text) { base::write_line(unit, text); }

// "?" is the CIF mark for an unknown value. Only the first character is compared, so whatever
// follows a leading "?" is ignored.
bool present(std::string_view v) { return !v.empty() && v[0] != '?' && !base::is_blank(v); }

// Text of an HTML comment: "--" would end it.
std::string comment_safe(std::string text) {
    // The search starts again after each replacement because a run of dashes overlaps: "---"
    // becomes "- --" and then "- - -". Each pass breaks one pair, so the loop ends.
    std::size_t p;
    while ((p = text.find("--")) != std::string::npos) text.replace(p, 2, "- -");
    return text;
}

// General text such as names and dates goes through this escape; the folder, the archive name and
// the sample ID go through latex_name instead.
std::string latex(std::string_view text) { return TYPO_MODULE::escape_latex(base::trim_view(text)); }
std::string latex_name(std::string_view text) {
    std::string t(base::trim_view(text));
    CHECK_LATEX_FILE_NAME(t);
    return base::trim(t);
}

// The proposer as the header shows it: the frame's closing "#" dropped.
std::string proposer_shown(std::string_view stored) {
    const std::string p(stored);
    const int l = base::len_trim(p);
    // One "#" at most is dropped, and blanks before it stay: for "ABC #" the length is 5, position
    // 4 holds the mark and "ABC " is returned.
    if (l > 0 && p[static_cast<std::size_t>(l - 1)] == '#') return p.substr(0, static_cast<std::size_t>(l - 1));
    return base::trim(p);
}

// False, after a line that names the file and the cause, when it cannot be created.
bool open_report(int unit, const std::string& name) {
    // This test comes before the open, so open_unit never touches a file that is refused here.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return false;
    const int status = base::open_unit(unit, name, base::OpenMode::Whole);
    if (status != 0)
        IO_MODULE::REFUSE("  !! " + name + " cannot be created (" + base::status_text(status) + ") !!");
    return status == 0;
}

// A report file was let go (not created, not written whole, or the report stopped on the way)
// since the report began: the report is not written.
bool report_lost = false;

// The lines down to the "!-->" form a single HTML comment, which is why the archive and css file
// names pass through comment_safe: a double dash in either could end it early.
void html_head() {
    using MIRVANTE_MODULE::MIRVANTE;
    using namespace GLOBAL_VARIABLES;
    w(HTML_UNIT, "<!-- Structural report (HTML file) created by MIRVANTE");
    w(HTML_UNIT, comment_safe("      Starting CIF file : " + base::trim(ARCHIVE_CIF)));
    w(HTML_UNIT, "");
    w(HTML_UNIT, "     Web site : " + base::trim(MIRVANTE.web));
    w(HTML_UNIT, "     Version : " + base::trim(MIRVANTE.version) + " [" + base::trim(MIRVANTE.author) + "]");
    w(HTML_UNIT, "");
    w(HTML_UNIT, base::is_blank(MIRVANTE.report_css_file)
                     ? std::string("     Default css style")
                     : comment_safe("     css file : " + base::trim(MIRVANTE.report_css_file)));
    w(HTML_UNIT, "!-->");
    w(HTML_UNIT, "<HTML>");
    w(HTML_UNIT, "<HEAD>");
    // The body writes the angstrom and degree signs as single ISO 8859-1 bytes.
    w(HTML_UNIT, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">");
    WRITE_HTML_CSS(HTML_UNIT, "report");
    w(HTML_UNIT, "<TITLE>Structural report [" + html(base::trim(USER.team)) + "]</TITLE>");
    w(HTML_UNIT, "</HEAD>");
    w(HTML_UNIT, "<BODY BGCOLOR='#FFFFFF' style='font-family:Times new roman; font-size:14; line-height:150%'>");
}

void text_head() {
    using MIRVANTE_MODULE::MIRVANTE;
    using namespace GLOBAL_VARIABLES;
    w(TEXT_UNIT, RULE);
    w(TEXT_UNIT, "! Tables created by MIRVANTE using following command line: ");
    // The plain command is shown only when the setting alone asked for the text report; with the
    // HTML kind or the keyword in play, the report_TXT form is written.
    if (create_report_TXT && !REPORT_KIND_HTML && !KEYWORD_REPORT) {
        w(TEXT_UNIT, "!   d:\\>MIRVANTE " + base::trim(ARCHIVE_CIF));
        w(TEXT_UNIT, "!   [option \"create_TXT=1\" activated in setting file]");
    } else {
        w(TEXT_UNIT, "!   d:\\>MIRVANTE report_TXT " + base::trim(ARCHIVE_CIF));
    }
    w(TEXT_UNIT, "!");
    w(TEXT_UNIT, "!  Web site : " + base::trim(MIRVANTE.web));
    w(TEXT_UNIT, "!  Version  : " + base::trim(MIRVANTE.version) + " [" + base::trim(MIRVANTE.author) + "]");
    w(TEXT_UNIT, "!");
}

// The summary files' identification lines (date, experimenter, proposer, sample, TOLVA ID).
void summary_identification(int unit) {
    using namespace GLOBAL_VARIABLES;
    w(unit, RULE);
    if (present(EXPERIMENT_DATE)) w(unit, "! Experiment date  : " + base::trim(base::adjustl(EXPERIMENT_DATE)));
    // Both parts of the name are required; if either is unknown or blank the whole line is left
    // out.
    if (present(USER.name) && present(USER.first_name))
        w(unit, "! Experimeter name : " + base::trim(USER.first_name) + " " + base::trim(USER.name));
    if (present(PROPOSER)) w(unit, "! Proposer name    : " + proposer_shown(base::adjustl(PROPOSER)));
    if (present(SAMPLE_ID)) w(unit, "! Sample ID        : " + base::trim(SAMPLE_ID));
    if (present(TOLVA_ID)) w(unit, "! TOLVA ID         : " + base::trim(TOLVA_ID));
    w(unit, RULE);
    w(unit, "");
}

// Writes the same set of fields once for each active report kind, in that kind's own syntax.
// CREATE_REPORT_HEADER calls it last, after the date line, and only when Report_header is set.
void identification_block() {
    using MIRVANTE_MODULE::MIRVANTE;
    using namespace GLOBAL_VARIABLES;
    // Fetched before the kinds are handled because the HTML, text and LaTeX blocks all print it.
    MACROS_MODULE::GET_CURRENT_FOLDER_NAME(REPORT_FOLDER);
    const bool user = present(USER.name) && present(USER.first_name);
    const std::string version = base::trim(MIRVANTE.version) + " [" + base::trim(MIRVANTE.author) + "]";
    if (REPORT_KIND_HTML) {
        // While this object lives, shared code such as TYPEWRITER sees HTML as the only kind. It
        // ends with the block, so the flags are back before the next kind is written.
        ReportKindScope kind(true, false);
        // The value is escaped first and then passed to TYPEWRITER; the other way round, the
        // escape would also hit any markup TYPEWRITER adds.
        auto item = [](std::string_view label, std::string_view value) {
            w(HTML_UNIT, std::string(label) + base::trim(TYPO_MODULE::TYPEWRITER(html(base::trim(value)))) + "<br>");
        };
        item("Working directory: ", REPORT_FOLDER);
        item("Input CIF file   : ", ARCHIVE_CIF);
        if (present(EXPERIMENT_DATE)) item("Experiment date  : ", EXPERIMENT_DATE);
        if (user)
            w(HTML_UNIT, "Experimeter name : " + base::trim(TYPO_MODULE::TYPEWRITER(html(base::trim(USER.first_name)))) + " " +
                             base::trim(TYPO_MODULE::TYPEWRITER(html(base::trim(USER.name)))) + "<br>");
        if (present(PROPOSER)) item("Proposer name : ", proposer_shown(PROPOSER));
        if (present(SAMPLE_ID)) item("Sample ID        : ", SAMPLE_ID);
        if (present(TOLVA_ID)) item("TOLVA ID         : ", TOLVA_ID);
        w(HTML_UNIT, "MIRVANTE version : " + html(version));
        // Ends the header paragraph that CREATE_REPORT_HEADER opened on its date line, so the two
        // writes belong together.
        w(HTML_UNIT, "</p class='header'>");
        w(HTML_UNIT, "<hr>");
    }
    if (REPORT_KIND_TXT) {
        w(TEXT_UNIT, "! Working directory: " + base::trim(REPORT_FOLDER));
        w(TEXT_UNIT, "! Input CIF file   : " + base::trim(ARCHIVE_CIF));
        if (present(EXPERIMENT_DATE)) w(TEXT_UNIT, "! Experiment date  : " + base::trim(base::adjustl(EXPERIMENT_DATE)));
        if (user) w(TEXT_UNIT, "! Experimeter name : " + base::trim(USER.first_name) + " " + base::trim(USER.name));
        if (present(PROPOSER)) w(TEXT_UNIT, "! Proposer name    : " + proposer_shown(base::adjustl(PROPOSER)));
        if (present(SAMPLE_ID)) w(TEXT_UNIT, "! Sample ID        : " + base::trim(SAMPLE_ID));
        if (present(TOLVA_ID)) w(TEXT_UNIT, "! TOLVA ID         : " + base::trim(TOLVA_ID));
        w(TEXT_UNIT, RULE);
        w(TEXT_UNIT, "");
        w(TEXT_UNIT, "");
        w(TEXT_UNIT, "");
    }
    // The summary and VSS files get identical identification lines; neither shows the folder or
    // the archive name.
    if (REPORT_KIND_SUMM) summary_identification(SUMM_UNIT);
    if (REPORT_KIND_VSS) summary_identification(VSS_UNIT);
    if (REPORT_KIND_LATEX) {
        ReportKindScope kind(false, true);
        // The value must arrive already escaped, since row adds only the TYPEWRITER form. The
        // label leaves a \header brace open and end closes it, so a new label or end must keep
        // that balance.
        auto row = [](std::string_view label, const std::string& safe_value, std::string_view end = "} \\\\") {
            w(LATEX_UNIT, std::string(label) + base::trim(TYPO_MODULE::TYPEWRITER(safe_value)) + std::string(end));
        };
        w(LATEX_UNIT, "\\begin{tabular}{ll}");
        row("\\header{Working directory } & \\header{: ", latex_name(REPORT_FOLDER), "}\\\\");
        row("\\header{Input CIF file    } & \\header{: ", latex_name(ARCHIVE_CIF));
        if (present(EXPERIMENT_DATE)) row("\\header{Experiment date   } & \\header{: ", latex(base::adjustl(EXPERIMENT_DATE)));
        if (user)
            row("\\header{Experimenter name } & \\header{: ", latex(base::trim(USER.first_name) + " " + base::trim(USER.name)));
        if (present(PROPOSER))
            row("\\header{Proposer          } & \\header{: ", latex(proposer_shown(base::adjustl(PROPOSER))));
        if (present(SAMPLE_ID)) row("\\header{Sample ID         } & \\header{: ", latex_name(SAMPLE_ID));
        if (present(TOLVA_ID)) row("\\header{TOLVA ID          } & \\header{: ", latex(TOLVA_ID));
        // Written without row, so the closing brace of the second \header is part of the text
        // here.
        w(LATEX_UNIT, "\\header{MIRVANTE version  } & \\header{: " + latex(MIRVANTE.version) + " [" + latex(MIRVANTE.author) +
                          "]} \\\\");
        w(LATEX_UNIT, "\\end{tabular}");
        w(LATEX_UNIT, "\\\\");
        w(LATEX_UNIT, "\\header{\\rule{\\linewidth}{0.5pt}}");
        w(LATEX_UNIT, "\\vspace{1.0cm}");
        w(LATEX_UNIT, "");
    }
}

}  // namespace

// "run.1/abc.cif" gives "run.1/abc". A file part without a dot gives the folder alone: "run.1/abc"
// gives "run.1/", and "abc" gives an empty stem.
std::string report_stem(std::string_view archive) {
    // The stem ends at the last "." of the file part; the folder is kept.
    const std::string name = base::strip(archive);
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    // A dot left of the last slash belongs to a folder name and must not be taken for the start of
    // an extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    }
    return name.substr(0, dot);
}

// Units already closed are skipped, so a further call after a complete close does nothing. With
// keep false, whatever is still open is discarded.
void close_report_files(bool keep) {
    for (const int unit : {HTML_UNIT, TEXT_UNIT, SUMM_UNIT, VSS_UNIT, LATEX_UNIT, PREAMBLE_UNIT}) {
        if (!base::unit_is_open(unit)) continue;
        if (keep) {
            IO_MODULE::CLOSE_OUTPUT_FILE(unit, base::unit_file_name(unit));
        } else {
            base::discard_unit(unit);
            // Set only when an open unit was really discarded; a call that finds everything closed
            // leaves the flag alone.
            report_lost = true;
        }
    }
}

// Gives code outside this file a way to set the flag that decides the result of
// CREATE_STRUCTURAL_REPORT.
void report_file_not_written() { report_lost = true; }

// The bytes C3 A9 show the path: the lead byte keeps 3, the second adds six bits, 3 * 64 + 41 =
// 233, and "&#233;" is written.
std::string html(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    // The comparisons with 0xC2 and above need unsigned bytes; where plain char is signed, these
    // bytes would be negative.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        // A UTF-8 sequence becomes its numeric reference: the page is ISO 8859-1.
        int len = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
        // Bytes from F8 up fell into the three-byte case above, but none of them can start a UTF-8
        // sequence, so they count as single bytes.
        if (c >= 0xF8) len = 1;
        // The second test stops a sequence cut off at the end of the text from being read past its
        // last byte.
        if (len > 1 && i + len <= n) {
            unsigned code = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
            bool ok = true;
            // Every following byte must have the form 10xxxxxx and adds its low six bits; a single
            // wrong one rejects the sequence.
            for (int k = 1; k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                code = (code << 6) | (s[i + k] & 0x3F);
            }
            if (ok) {
                r += "&#" + std::to_string(code) + ";";
                // Skips the following bytes only; the loop's own step moves past the remaining
                // one.
                i += static_cast<std::size_t>(len - 1);
                continue;
            }
        }
        // Plain characters, and bytes that form no complete sequence, are passed on one at a time.
        r += TYPO_MODULE::escape_html(std::string_view(text.data() + i, 1));
    }
    return r;
}

// In LaTeX's alltt environment only the backslash and the braces keep their special meaning, so
// only these are replaced. Working in a single pass keeps the braces of "\textbackslash{}" from
// being escaped again.
std::string alltt(std::string_view text) {
    std::string r;
    for (const char c : text) {
        if (c == '\\') r += "\\textbackslash{}";
        else if (c == '{') r += "\\{";
        else if (c == '}') r += "\\}";
        else r.push_back(c);
    }
    return r;
}

// Sets the file names, opens the files, writes the heads, then the date and identification lines.
// False means that no head was written and the body must not run; true leaves the units open for
// CREATE_REPORT.
bool CREATE_REPORT_HEADER() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_report_header");
    const std::string stem = report_stem(ARCHIVE_CIF);
    HTML_REPORT_FILE = stem + "_structural_report.html";
    TEXT_REPORT_FILE = stem + "_structural_report.txt";
    SUMM_REPORT_FILE = stem + "_structural_report_SUMM.txt";
    VSS_REPORT_FILE = stem + "_structural_report_VSS.txt";
    LATEX_REPORT_FILE = stem + "_structural_report.tex";
    // This name and the next are only recorded here; neither file is opened by the header.
    PDF_REPORT_FILE = stem + "_structural_report.pdf";
    LATEX_OUT_FILE = stem + "_structural_report.out";
    // Every file of the report is opened before a line is written: one that cannot be created
    // leaves the report unwritten, the others not created either.
    bool opened = true;
    // open_report stands to the left of the && so that it runs even after an earlier failure, and
    // each file that cannot be created gets its own message.
    if (REPORT_KIND_HTML) opened = open_report(HTML_UNIT, HTML_REPORT_FILE) && opened;
    if (REPORT_KIND_TXT) opened = open_report(TEXT_UNIT, TEXT_REPORT_FILE) && opened;
    if (REPORT_KIND_SUMM) opened = open_report(SUMM_UNIT, SUMM_REPORT_FILE) && opened;
    if (REPORT_KIND_VSS) opened = open_report(VSS_UNIT, VSS_REPORT_FILE) && opened;
    if (REPORT_KIND_LATEX) {
        opened = open_report(LATEX_UNIT, LATEX_REPORT_FILE) && opened;
        // Unlike the report files, this name carries no stem, so it does not follow the archive's
        // folder.
        opened = open_report(PREAMBLE_UNIT, "preambule.tex") && opened;
    }
    if (!opened) {
        close_report_files();
        // Needed besides the call above: if no file at all could be opened, there was no unit to
        // discard and the flag would still be false.
        report_lost = true;
        return false;
    }
    if (REPORT_KIND_HTML) {
        ReportKindScope kind(true, false);
        html_head();
    }
    if (REPORT_KIND_TXT) text_head();
    if (REPORT_KIND_LATEX) {
        // The preamble is closed with the report it belongs to (closing), so that a report
        // refused on the way leaves none behind.
        ReportKindScope kind(false, true);
        LATEX_PREAMBULE("report");
    }
    // Done ahead of the Report_header test, so REPORT_DATE is filled even when no header lines are
    // written.
    MACROS_MODULE::GET_DATE_AND_TIME(REPORT_DATE);
    const std::string date = base::trim(REPORT_DATE);
    // Without a header the HTML and LaTeX reports get just a rule, and the identification block is
    // skipped. This still counts as success.
    if (!Report_header) {
        if (REPORT_KIND_HTML) w(HTML_UNIT, "<hr>");
        if (REPORT_KIND_LATEX) w(LATEX_UNIT, "\\rule{\\linewidth}{0.5pt}");
        return true;
    }
    // Only an exact "?" is turned away here, so a blank name does reach the code below.
    if (base::trim(USER.name) != "?" && base::trim(USER.first_name) != "?") {
        const std::string first = base::trim(USER.first_name), last = base::trim(USER.name);
        // An empty name has no first character to read, so a blank takes its place. "ab" and "cd"
        // give "A.C.".
        REPORT_INITIALS = std::string(1, base::upper(first.empty() ? ' ' : first[0])) + "." +
                          std::string(1, base::upper(last.empty() ? ' ' : last[0])) + ".";
        if (REPORT_KIND_HTML) {
            w(HTML_UNIT, "<hr>");
            w(HTML_UNIT, "<p class=\"header\">HTML structural report created by " + html(REPORT_INITIALS) + " [" +
                             html(base::trim(USER.team)) + "]  -   Date: " + html(date) + "<br>");
        }
        if (REPORT_KIND_TXT) {
            w(TEXT_UNIT, "! Date: " + date);
            w(TEXT_UNIT, "!");
        }
        if (REPORT_KIND_LATEX) {
            w(LATEX_UNIT, "\\header{\\rule{\\linewidth}{0.5pt}}");
            w(LATEX_UNIT, "\\hspace*{0.1cm} \\header{\\LaTeX~ structural report created by " + latex(REPORT_INITIALS) + " [" +
                              latex(USER.team) + "]  -   Date: " + latex(date) + "} \\\\");
        }
    } else {
        if (REPORT_KIND_HTML) {
            w(HTML_UNIT, "<hr>");
            w(HTML_UNIT, " <p class=\"header\"> Date: " + html(date) + "<br>");
        }
        if (REPORT_KIND_LATEX) w(LATEX_UNIT, "\\header{Date: " + latex(date) + "} \\\\");
    }
    // Comes after the date lines because it continues the paragraph opened there and ends it.
    identification_block();
    return true;
}

}  // namespace STRUCTURAL_REPORT_MODULE

namespace {

// What the report's reading of its archive and its tables set in the session's own records: the
// archive's group and operators, its CIF items, block name and acquisition lines, the programs
// it names. The report is of the file it reports; the structure held, and every file and panel
// of the session, stay as they were, whichever way the report ends.
class SessionKept {
public:
    // The values stand in the same order as the template arguments of values_; a record added here
    // needs its type at the same place there.
    SessionKept()
        : values_(GLOBAL_VARIABLES::CIF_PARAMETER, GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE, GLOBAL_VARIABLES::CIF_BLOCK_NAME,
                  GLOBAL_VARIABLES::ACQ_LINE, GLOBAL_VARIABLES::ACQ_LINES_NB, GLOBAL_VARIABLES::N_OP,
                  GLOBAL_VARIABLES::OP_STRING, GLOBAL_VARIABLES::SYMM_OP_AS_TEXT, GLOBAL_VARIABLES::SYMM_OP_AS_MATRIX,
                  GLOBAL_VARIABLES::STRUCTURE_SOLUTION, GLOBAL_VARIABLES::STRUCTURE_REFINEMENT) {}
    // Restoring in the destructor covers an early return, a normal end and an exception alike.
    // values_ goes last, so the records it lists have the final word over anything the group's
    // restore sets.
    ~SessionKept() {
        group_.put_back();
        values_.put_back();
    }
    // A copy would put the same records back a second time when it is destroyed, possibly over
    // later changes.
    SessionKept(const SessionKept&) = delete;
    SessionKept& operator=(const SessionKept&) = delete;

private:
    MODEL_MATRIX::KeptGroup group_;
    STRUCTURE_READ::KeptValues<GLOBAL_VARIABLES::CIF_PARAMETER_RECORD, GLOBAL_VARIABLES::CIF_DEVICE_RECORD, std::string,
                               MATH_MODULE::OneBased<std::string, 50>, int, int, MATH_MODULE::OneBased<std::string, 192>,
                               bool, bool, GLOBAL_VARIABLES::CITATION_RECORD, GLOBAL_VARIABLES::CITATION_RECORD>
        values_;
};

}  // namespace

// Keeps the session's records, reads the archive, writes the header and then the body, and lets
// the files and the archive's lines go. True means that no report file was lost on the way.
bool CREATE_STRUCTURAL_REPORT() {
    using namespace STRUCTURAL_REPORT_MODULE;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_structural_report");
    // Must stand before GET_CIF_PARAMETERS, which changes these records. As a local of the whole
    // function it is destroyed after the files are closed and the archive is released.
    const SessionKept session;
    // The settings road (neither the command line nor the keyword): a long text holds all
    // seven tables and the symmetry footnotes.
    if (GLOBAL_VARIABLES::REPORT_KIND_TXT && !GLOBAL_VARIABLES::KEYWORD_REPORT) {
        for (bool& t : GLOBAL_VARIABLES::REPORT_TABLE) t = true;
        GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE = true;
    }
    // A refused archive (missing, unreadable, no CIF data block) has said why and changed
    // nothing.
    if (!GET_CIF_PARAMETERS()) return false;
    // Clears what an earlier report may have left. It follows the archive check because a refused
    // archive returns without using the flag.
    report_lost = false;
    try {
        if (CREATE_REPORT_HEADER()) CREATE_REPORT();
    } catch (...) {
        // Open files and the archive's lines are dealt with before the exception goes on; the
        // session's records are put back as the stack unwinds.
        close_report_files();
        release_archive();
        throw;
    }
    // Also reached when the header returned false, where it finds nothing open. After a body that
    // ran, it deals with any unit still open.
    close_report_files();
    // The archive's lines are needed by this report only.
    release_archive();
    // Read after the close above, since discarding a unit there can still set the flag.
    return !report_lost;
}
