#include "src/create_LTX.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_LTX/frame.h"
#include "src/create_report.h"
#include "src/external_applications.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"

void CREATE_LTX_LINE(std::string& line) {
    // The backslash goes first, so that the backslashes of the later escapes stay as they are;
    // the name with its comma goes before the bare name.
    line = STRINGS_MODULE::REPLACE_STRING(line, "\\", "\\bs ");
    line = STRINGS_MODULE::REPLACE_STRING(line, "_", "\\_");
    line = STRINGS_MODULE::REPLACE_STRING(line, "#", "\\#");
    line = STRINGS_MODULE::REPLACE_CAR(line, "MIRVANTE,", "\\mrv ,");
    line = STRINGS_MODULE::REPLACE_STRING(line, "MIRVANTE", "\\mrv~");
}

namespace {

constexpr std::string_view MASTER_FILE = "mirvante_manual.tex";
constexpr std::string_view PREAMBLE_FILE = "preambule.tex";
constexpr std::string_view PDF_FILE = "mirvante_manual.pdf";

struct GuideSection {
    void (*writer)();
    std::string_view target;
    std::string_view include;
};

// The sections in the order in which they are written and included.
const std::array<GuideSection, 9> SECTIONS = {{
    {MRV_MANUAL_INTRODUCTION, "\\hypertarget{Introduction}{}", "\\input{MRV_introduction}"},
    {MRV_MANUAL_LIST_KW, "\\hypertarget{List of MIRVANTE keywords}{}", "\\input{MRV_manual_list_KW}"},
    {MRV_MANUAL_KW_DETAILS, "\\hypertarget{Details of MIRVANTE keywords}{}", "\\input{MRV_manual_KW_details}"},
    {MRV_MANUAL_LIST_CMD_ARG, "\\hypertarget{List of MIRVANTE command line arguments}{}",
     "\\input{MRV_manual_list_CMD_arg}"},
    {MRV_MANUAL_LIST_NEWS, "\\hypertarget{What's new ?}{}", "\\input{MRV_manual_list_news}"},
    {MRV_MANUAL_INI, "\\hypertarget{mirvante.ini setting file}{}", "\\input{MRV_manual_ini}"},
    {MRV_MANUAL_CFL_EXAMPLES, "\\hypertarget{Examples of .CFL input files}{}", "\\input{MRV_manual_CFL_examples}"},
    {MRV_MANUAL_HOWTOS, "\\hypertarget{How to's ...}{}", "\\input{MRV_manual_howtos}"},
    {MRV_MANUAL_DOWNLOADS, "\\hypertarget{MIRVANTE download and links}{}", "\\input{MRV_manual_downloads}"},
}};

// The table of contents, one item per section in the same order (the eighth ends with a blank).
constexpr std::array<std::string_view, 9> CONTENTS = {{
    "\\item \\hyperlink{Introduction}{Introduction}",
    "\\item \\hyperlink{List of MIRVANTE keywords}{List of \\mrv~ keywords}",
    "\\item \\hyperlink{Details of MIRVANTE keywords}{Details of \\mrv~ keywords}",
    "\\item \\hyperlink{List of MIRVANTE command line arguments}{List of \\mrv~ command line arguments}",
    "\\item \\hyperlink{What's new ?}{What's new ?}",
    "\\item \\hyperlink{mirvante.ini setting file}{\\file{mirvante.ini} setting file}",
    "\\item \\hyperlink{Examples of .CFL input files}{Examples of \\texttt{.CFL} input files}",
    "\\item \\hyperlink{How to's ...}{How to's ...} ",
    "\\item \\hyperlink{MIRVANTE download and links}{\\mrv~ download and links}",
}};

// The master document's records; a record that cannot be written marks the file as failed.
class MasterFile {
public:
    bool open() {
        if (base::open_unit(LTX_GUIDE::MASTER_UNIT, std::string(MASTER_FILE), base::OpenMode::Whole) == 0) return true;
        base::close_unit(LTX_GUIDE::MASTER_UNIT);
        return false;
    }
    // A build that stops before the end leaves the earlier master document as it was.
    void discard() { base::discard_unit(LTX_GUIDE::MASTER_UNIT); }
    void line(std::string_view text) {
        if (base::write_line(LTX_GUIDE::MASTER_UNIT, text) != 0) failed_ = true;
    }
    // Closes, the file taking its name only complete; false when a record (also one the
    // preamble writer put here), the flush, the close or the rename failed.
    bool close() {
        if (failed_) {
            discard();
            return false;
        }
        return base::close_unit(LTX_GUIDE::MASTER_UNIT) == 0;
    }

private:
    bool failed_ = false;
};

// Writes every guide file; false (the failed file noted) when one could not be written.
bool write_guide_files() {
    MasterFile master;
    if (!master.open()) {
        LTX_GUIDE::note_failure(MASTER_FILE);
        return false;
    }
    if (!LTX_GUIDE::open_section(PREAMBLE_FILE)) {
        master.discard();
        return false;
    }
    LATEX_PREAMBULE("notice");
    // The product name's macro of the shared preamble is \cc; the guide's texts say \mrv.
    master.line("\\providecommand{\\mrv}{\\cc}");
    if (!LTX_GUIDE::close_section(PREAMBLE_FILE)) {
        master.discard();
        return false;
    }

    master.line("\\titre{}{M~I~R~V~A~N~T~E~~~user's guide}");
    master.line("\\begin{center}");
    TEXT_MODULE::DEF_TITLE_LINES();
    for (const std::string& title : TEXT_MODULE::LTX_TITLE_LINE) master.line(base::trim_view(title));
    master.line("\\end{center}");
    master.line("\\newpage");
    master.line("\\SousTitre{Table of contents}");
    master.line("\\hypersetup{linkcolor=gris50}   % permet de modifier la couleur des liens");
    master.line("\\begin{itemize}");
    for (const std::string_view item : CONTENTS) master.line(item);
    master.line("\\end{itemize}");
    master.line("");

    for (const GuideSection& section : SECTIONS) {
        section.writer();
        if (!LTX_GUIDE::failed_file().empty()) {
            master.discard();
            return false;
        }
        master.line("\\newpage");
        master.line(section.target);
        master.line(section.include);
        master.line("");
    }
    master.line("");
    master.line("\\end{document}");
    if (!master.close()) {
        LTX_GUIDE::note_failure(MASTER_FILE);
        return false;
    }
    return true;
}

std::filesystem::file_time_type written_at(std::string_view name, bool& exists) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(std::filesystem::path(name), ec);
    exists = !ec && std::filesystem::is_regular_file(std::filesystem::path(name), ec);
    return time;
}

}  // namespace

bool CREATE_MIRVANTE_PDF() {
    LTX_GUIDE::reset_failure();
    if (!write_guide_files()) {
        base::discard_unit(LTX_GUIDE::SECTION_UNIT);
        IO_MODULE::REFUSE_FRAMED("  !! Unable to write " + LTX_GUIDE::failed_file() + ": the user's guide is not complete !!");
        return false;
    }

    // Found on PATH as well as named by a path: the usual setting is the bare command.
    if (!EXTERNAL_APPLICATIONS_MODULE::program_found(MIRVANTE_MODULE::MY_PDFLATEX.COMMAND)) {
        GLOBAL_VARIABLES::MESSAGE_TEXT = base::cut("  No LATEX to PDF convertor defined in the " +
                                                       base::trim(MIRVANTE_MODULE::MIRVANTE.ini_file) + " setting file !!",
                                                   512);
        IO_MODULE::WRITE_INFO_FRAMED(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
        return true;
    }

    // The master file's time comes from the same clock as the PDF's: a PDF not written after
    // it is a leftover of an earlier build, not this build's.
    bool master_there = false;
    const auto started = written_at(MASTER_FILE, master_there);
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_PDFLATEX(MASTER_FILE);
    bool pdf_there = false;
    const auto made = written_at(PDF_FILE, pdf_there);
    if (!pdf_there || (master_there && made < started)) {
        IO_MODULE::REFUSE_FRAMED("  !! " + std::string(PDF_FILE) + " was not produced: see mirvante_manual.log !!");
        return false;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" LATEX pdf : " + std::string(PDF_FILE));
    EXTERNAL_APPLICATIONS_MODULE::show_pdf(PDF_FILE);
    return true;
}
