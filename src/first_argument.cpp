#include "src/first_argument.h"

#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/HELP.h"
#include "src/IO_console.h"
#include "src/SIR_to_INS.h"
#include "src/create_CIF.h"
#include "src/create_LTX.h"
#include "src/create_archive_CIF.h"
#include "src/create_report.h"
#include "src/import_cif.h"
#include "src/interactive.h"
#include "src/keyword_file.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "src/mirvante_news.h"
#include "src/mirvante_seq_to_table.h"
#include "src/read_CIF_file.h"
#include "src/start_menu.h"
#include "src/text_mod.h"
#include "src/write_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

// The first word, upper-cased, and its trimmed length.
struct FirstWord {
    std::string text;
    int LONG = 0;
    // is W: the whole word is W.
    bool is(std::string_view w) const { return LONG == static_cast<int>(w.size()) && base::starts_with(text, w); }
    bool begins(std::string_view w) const { return base::starts_with(text, w); }
    // has extension W: the three characters after the last "." of the last path component,
    // or the first three characters of that component when it holds no ".".
    bool has_extension(std::string_view w) const {
        const std::string file = base::file_part(base::trim_view(text));
        const std::size_t dot = file.rfind('.');
        const std::string ext = dot == std::string::npos ? file.substr(0, 3) : file.substr(dot + 1, 3);
        return ext == w;
    }
    bool holds(std::string_view w) const { return text.find(w) != std::string::npos; }
};

std::string word(int i) { return base::trim(CMD_ARG(i)); }

// The keyword names after HELP on the command line.
void help_names(int LONG) {
    read_help_names(base::cut(base::substr_from(base::adjustl(CMD_LINE), LONG + 1), 256));
}

// The report, its kind, tables, pictures and archive.
void report_request(const FirstWord& first) {
    KEYWORD_REPORT = true;
    REPORT_KIND_HTML = true;
    LONG_REPORT = true;
    REPORT_KIND_TXT = false;
    for (bool& t : REPORT_TABLE) t = true;
    REPORT_SYMM_FOOTNOTE = true;
    REPORT_KIND_LATEX = false;
    REPORT_KIND_SUMM = false;
    REPORT_KIND_VSS = false;
    for (int i = 2; i <= NB_ARG; ++i) {
        const std::string typed = word(i);
        const std::string INPUT_ARG_2 = base::to_upper(typed);
        // The picture names keep their case: they name files.
        const std::string picture =
            typed.substr(typed.find('=') == std::string::npos ? typed.size() : typed.find('=') + 1);
        if (base::starts_with(INPUT_ARG_2, "ORTEP=")) {
            REPORT_ORTEP_FILE = picture;
        } else if (base::starts_with(INPUT_ARG_2, "FRAME=") || base::starts_with(INPUT_ARG_2, "SFRM=")) {
            REPORT_FRAME_FILE = picture;
        } else if (base::starts_with(INPUT_ARG_2, "PICT=") || base::starts_with(INPUT_ARG_2, "PICTURE=")) {
            REPORT_PICTURE_FILE = picture;
        }
    }
    if (first.begins("REPORT_TEX") || first.begins("REPORT_TXT")) {
        REPORT_KIND_TXT = true;
        REPORT_KIND_HTML = false;
        if (first.holds("TABLE")) {
            for (bool& t : REPORT_TABLE) t = false;
            for (int n = 1; n <= 7; ++n) {
                const std::string digit(1, static_cast<char>('0' + n));
                if (first.holds("TABLE_" + digit) || first.holds("TABLE" + digit)) REPORT_TABLE(n) = true;
            }
        }
    }
    if (first.begins("REPORT_SUM")) {
        REPORT_KIND_SUMM = true;
        REPORT_KIND_HTML = false;
    }
    if (first.begins("REPORT_VSS")) {
        REPORT_KIND_VSS = true;
        REPORT_KIND_HTML = false;
    }
    if (first.begins("REPORT_LATEX") || first.begins("CREATE_REPORT_LATEX") || first.begins("REPORT_PDF")) {
        REPORT_KIND_LATEX = true;
        REPORT_KIND_HTML = false;
    }
    ARCHIVE_CIF = NB_ARG >= 2 && base::to_lower(word(2)).find(".cif") != std::string::npos ? word(2) : "archive.cif";
}

// Completing the archive CIF is confirmed first; any answer but yes stops the run. An input
// that ends before the answer leaves the archive asked for unmade: the run has failed.
void archive_question() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >>  Do you really want to modify and complete the current archive.CIF file ?");
    std::string line;
    std::string ANS;
    IO_MODULE::READ_YES_NO_ANSWER(line);
    if (GLOBAL_VARIABLES::IER != 0) {
        IO_MODULE::SAY_INPUT_ENDED();
        base::stop_on_failure();
    }
    base::read_free(line, ANS);
    const char c = base::char_at(ANS, 1);
    if (c != 'Y' && c != 'y') base::stop_program();
    ARG_ARCHIVE_CIF = true;
    ARCHIVE_COMPLETION = true;
    ARCHIVE_CIF = "ARCHIVE.CIF";
}

// The CIFs an archive is built from, and the embedding switches among them.
void archive_list() {
    if (NB_ARG == 1) {
        NB_INPUT_CIF_FILE = 2;
        INPUT_CIF_FILE(1) = "job.cif";
        INPUT_CIF_FILE(2) = "import.cif";
    } else {
        NB_INPUT_CIF_FILE = 0;
        bool full = false;
        for (int i = 2; i <= NB_ARG; ++i) {
            const std::string w = word(i);
            const std::string upper = base::to_upper(w);
            if (upper == "RES") Include_RES_file = true;
            if (upper == "NO_RES") Include_RES_file = false;
            if (upper == "HKL") Include_HKL_file = true;
            if (upper == "NO_HKL") Include_HKL_file = false;
            if (upper == "FCF") Include_FCF_file = true;
            if (upper == "NO_FCF") Include_FCF_file = false;
            if (NB_INPUT_CIF_FILE == FIRST_ARGUMENT::MAX_INPUT_CIF) {
                full = true;
                continue;
            }
            INPUT_CIF_FILE(++NB_INPUT_CIF_FILE) = base::strip_extension(w) + ".cif";
        }
        if (full) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REMARK("  !! At most " + base::fmt_I(FIRST_ARGUMENT::MAX_INPUT_CIF, 0) +
                                  " CIF files can be given: the further ones are not used !!");
            IO_MODULE::WRITE_INFO("");
        }
        if (NB_ARG == 2 && CIF_SINGLE_CRYSTAL) {
            NB_INPUT_CIF_FILE = 2;
            INPUT_CIF_FILE(2) = "import.cif";
        }
    }
    ARCHIVE_ON_SCREEN = ON_SCREEN;
    ON_SCREEN = false;
}

// The options of SOLVE_TO_INS.
void solve_options() {
    SOLVE_ANIS = false;
    SOLVE_FIRST = false;
    for (int i = 2; i <= NB_ARG; ++i) {
        const std::string w = word(i);
        const std::string upper = base::to_upper(w);
        if (base::starts_with(upper, "ANIS")) {
            SOLVE_ANIS = true;
            SOLVE_ANIS_TEXT = base::cut(w, 8);
            if (SOLVE_ANIS_TEXT == "ANIS_") SOLVE_ANIS_TEXT = "ANIS";
        }
        if (base::starts_with(upper, "FIRST")) SOLVE_FIRST = true;
    }
}

// The first word names the input file.
void input_file_name() {
    INPUT_FILENAME = word(1);
    if (base::file_part(INPUT_FILENAME).find('.') == std::string::npos) {
        INPUT_FILENAME += ".cfl";
        INPUT_CFL = true;
    } else {
        // A command file of any name does only what its keywords ask, as a .cfl does.
        INPUT_CFL = KEYWORD_FILE_DRIVER::is_command_file(INPUT_FILENAME);
    }
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(INPUT_FILENAME, exists, "out");
    if (!exists) INPUT_FILENAME.clear();
}

void title() { WRITE_MIRVANTE_TITLE(); }

// A documentation text takes over the log unit. The file is the action's product: one that
// cannot be created (named) ends the run as failed before the text is written.
void documentation_file(const char* name) {
    if (!START_MENU::open_documentation_file(name)) base::stop_on_failure();
}
// The name of the documentation file being written, as it is in its folder.
std::string documentation_name() { return base::file_part(base::unit_file_name(IO_MODULE::LOG_UNIT)); }

void routine_banner(const char* what) {
    WRITE_MIRVANTE_TEXT("MIRVANTE routine : ", "1");
    WRITE_MIRVANTE_TEXT(what, "3");
}

}  // namespace

namespace FIRST_ARGUMENT {

void show_arguments() {
    if (EXPERT_MODE && DETAILS_ON_SCREEN && MESSAGES_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  . MIRVANTE setting file : " + base::trim(MIRVANTE_MODULE::MIRVANTE.ini_file));
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  . MIRVANTE arguments : ");
        for (int i = 1; i <= NB_ARG; ++i) IO_MODULE::WRITE_INFO("     . arg. " + base::fmt_I(i, 2) + ": " + word(i));
    }
    if (ARG_CREATE_ARCHIVE && EXPERT_MODE && MESSAGES_ON_SCREEN) {
        const auto yn = [](bool v) { return v ? std::string("Y") : std::string("N"); };
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  . Create_archive options  : ");
        IO_MODULE::WRITE_INFO("        - include res file   : " + yn(Include_RES_file));
        IO_MODULE::WRITE_INFO("        - include hkl file   : " + yn(Include_HKL_file));
        IO_MODULE::WRITE_INFO("        - include fcf file   : " + yn(Include_FCF_file));
        IO_MODULE::WRITE_INFO("        - include VRF syntax : " + yn(Include_VRF));
        IO_MODULE::WRITE_INFO("        - include squeeze    : " + yn(INCLUDE_SQUEEZE));
    }
}

// The spellings of the manual's argument that its help lists, with the -h and --help of
// every console program (the word arrives upper-cased).
bool is_manual_word(const FirstWord& first) {
    static constexpr std::string_view words[] = {"HELP",  "H",      "?",      "MAN",     "M",  "/MAN", "-MAN",  "--MAN",
                                                 "/M",    "-M",     "/HELP",  "-HELP",   "--HELP", "/H", "-H", "/?"};
    for (std::string_view w : words)
        if (first.is(w)) return true;
    return false;
}

void recognise_first_argument() {
    if (LEN_CMD_LINE == 0) return;
    FirstWord first;
    first.text = base::cut(base::to_upper(word(1)), 256);
    first.LONG = base::len_trim(first.text);
    INPUT_ARG = first.text;

    bool action = true;
    if (is_manual_word(first)) {
        KEYWORD_HELP = true;
        help_names(first.LONG);
        MANUAL_OUTPUT = true;
    } else if (first.begins("HTML") || first.begins("HTM_BROWSE")) {
        KEYWORD_MAN_HTML = true;
        if (first.begins("HTML_BROWSE") || first.begins("HTM_BROWSE")) BROWSE_HTML = true;
    } else if (first.is("MENU")) {
        SKIP_START_MENU = false;
        INPUT_ARG.clear();
        action = false;
    } else if (first.is("SKIP_MENU")) {
        SKIP_START_MENU = true;
        INPUT_ARG.clear();
        action = false;
    } else if (first.begins("MAN_HTML") || first.begins("HELP_HTML")) {
        KEYWORD_MAN_HTML = true;
        BROWSE_HTML = true;
    } else if (first.begins("MAN_PDF") || first.begins("PDF_MAN") || first.begins("HELP_PDF") ||
               first.begins("PDF_HELP")) {
        KEYWORD_MAN_PDF = true;
    } else if (first.is("NEWS")) {
        ARG_NEWS = true;
    } else if (first.is("KEY") || first.is("KEYS")) {
        KEYWORD_KEY = true;
        // The keys file is a documentation copy, as the manual is.
        MANUAL_OUTPUT = true;
    } else if (first.is("CLA")) {
        ARG_CLA = true;
    } else if (first.is("P4P")) {
        P4P_INPUT = true;
        FILENAME_IN.P4P.clear();
    } else if (first.has_extension("P4P")) {
        P4P_INPUT = true;
        if (base::is_blank(FILENAME_IN.P4P)) FILENAME_IN.P4P = word(1);
    } else if (first.has_extension("RAW")) {
        RAW_INPUT = true;
        FILENAME_IN.RAW = word(1);
    } else if (first.begins("REPORT") || first.begins("CREATE_REPORT")) {
        report_request(first);
    } else if (first.is("EXTRACT") || first.is("EXTRACT_OLEX")) {
        ARG_EXTRACT = true;
        ARG_EXTRACT_OLEX = first.is("EXTRACT_OLEX");
        ARCHIVE_CIF = NB_ARG >= 2 ? word(2) : "archive.cif";
    } else if (first.is("EXTRACT_CIF")) {
        ARG_EXTRACT_CIF = true;
        if (NB_ARG >= 2) MULTI_CIF_FILE = word(2);
    } else if (first.is("ADD_HKL")) {
        ARG_ADD_HKL = true;
        if (NB_ARG >= 3) {
            ARCHIVE_CIF = word(2);
            HKL_CIF_FILE = word(3);
        }
    } else if (first.is("CREATE_GLOBAL_CIF") || first.is("CGC") || first.is("CREATE_CIF_BUFFER")) {
        if (first.is("CREATE_CIF_BUFFER")) {
            ARG_CIF_BUFFER = true;
        } else {
            ARG_GLOBAL_CIF = true;
        }
        CIF_BUFFER_FILE = NB_ARG >= 2 ? word(2) : "CIF_files.buf";
    } else if (first.is("ARCHIVE.CIF") && !create_PAT_PRF) {
        archive_question();
    } else if (first.is("CREATE_ARCHIVE")) {
        archive_list();
        ARG_CREATE_ARCHIVE = true;
    } else if (first.begins("SOLVE_TO_INS") || first.begins("CREATE_INS")) {
        ARG_SOLVE_TO_INS = true;
        solve_options();
    } else {
        action = false;
        if (!ARG_KEYWORD) input_file_name();
    }
    if (action) ARG_KEYWORD = true;
}

void open_log() {
    base::close_unit(IO_MODULE::LOG_UNIT);
    if (!MIRVANTE_MODULE::CREATE_LOG_file) return;
    // The log is the run's for its whole length: another run of this folder that holds it
    // stops this one here, before it writes (or empties) anything, with the message that asks
    // to end the other one (status -1). The journals and mirvante.cif are opened only after.
    IER = base::hold_file_lock("mirvante.log");
    if (IER == 0) IER = base::open_unit(IO_MODULE::LOG_UNIT, "mirvante.log", base::OpenMode::Replace);
    if (IER != 0) MACROS_MODULE::STOP_MIRVANTE(IER);
}

void run_recorded_actions() {
    if (KEYWORD_HELP) {
        documentation_file("MIRVANTE_manual.txt");
        title();
        WRITE_HELP();
        base::stop_program();
    }
    if (KEYWORD_KEY) {
        documentation_file("MIRVANTE_keys.txt");
        title();
        WRITE_KEYWORD();
        base::stop_program();
    }
    if (KEYWORD_MAN_HTML) {
        title();
        if (!WRITE_MIRVANTE_HTML()) base::stop_on_failure();
        base::stop_program();
    }
    if (KEYWORD_MAN_PDF && LAB_USER) {
        if (!CREATE_MIRVANTE_PDF()) base::stop_on_failure();
        base::stop_program();
    }
    if (ARG_CLA && MESSAGES_ON_SCREEN) {
        documentation_file("MIRVANTE_cla.txt");
        title();
        write_cla_list(41);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("MIRVANTE commands line arguments are stored in the " + documentation_name() + " file.");
        IO_MODULE::WRITE_INFO("");
        base::stop_program();
    }
    if (ARG_NEWS) {
        documentation_file("MIRVANTE_news.txt");
        title();
        WRITE_MIRVANTE_NEWS("text");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("MIRVANTE news are stored in the " + documentation_name() + " file.");
        IO_MODULE::WRITE_INFO("");
        base::stop_program();
    }
    if (DETAILS_ON_SCREEN && MESSAGES_ON_SCREEN) title();
    // A one-shot action whose file cannot be read (or whose result cannot be written) ends the
    // run as failed, so that a calling script tells it from a run that did its work.
    if (SEQ_INPUT) {
        if (!SEQ_TABLES()) base::stop_on_failure();
        base::stop_program();
    }
    if (P4P_INPUT) import_p4p_collection();
    if (RAW_INPUT) import_raw_file();
    if (KEYWORD_REPORT) {
        WRITE_MIRVANTE_TEXT("MIRVANTE routine : ", "1");
        if (REPORT_KIND_HTML) {
            WRITE_MIRVANTE_TEXT("creation of experimental report (HTML format)", "3");
        } else if (REPORT_KIND_TXT) {
            WRITE_MIRVANTE_TEXT("creation of experimental report (text format)", "3");
        } else if (REPORT_KIND_SUMM) {
            WRITE_MIRVANTE_TEXT("creation of experimental report summary (text format)", "3");
        } else if (REPORT_KIND_VSS) {
            WRITE_MIRVANTE_TEXT("creation of experimental report summary (very short summary)", "3");
        } else if (REPORT_KIND_LATEX) {
            WRITE_MIRVANTE_TEXT("creation of experimental report (LATEX format)", "3");
        }
        if (!CREATE_STRUCTURAL_REPORT()) END_OF_FAILED_RUN();
        END_OF_PROGRAM();
    }
    if (ARG_EXTRACT) {
        routine_banner("extraction of .RES and .HKL file from a .CIF file");
        if (!(ARG_EXTRACT_OLEX ? EXTRACT_FROM_CIF_OLEX() : EXTRACT_FROM_CIF())) END_OF_FAILED_RUN();
        base::stop_program();
    }
    if (ARG_EXTRACT_CIF) {
        routine_banner("extraction of .CIF files from a multiple structures .CIF file");
        if (base::is_blank(MULTI_CIF_FILE)) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE(" A global multiple CIF file name has to be given as argument for this purpose !!");
            IO_MODULE::WRITE_INFO("");
            base::stop_on_failure();
        }
        EXTRACT_CIFS_FROM_CIF();
        base::stop_program();
    }
    if (ARG_ADD_HKL) {
        WRITE_MIRVANTE_TEXT("MIRVANTE routine : Add .HKL file to a .CIF file", "0");
        ADD_HKL_INTO_CIF();
        base::stop_program();
    }
    if (ARG_GLOBAL_CIF) {
        routine_banner("creation of a multiple structure global .CIF file");
        if (!CREATE_GLOBAL_CIF_FILE()) base::stop_on_failure();
        base::stop_program();
    }
    if (ARG_CIF_BUFFER) {
        WRITE_MIRVANTE_TEXT("MIRVANTE routine : ", "1");
        WRITE_MIRVANTE_TEXT("creation of a buffer file for further creation ", "2");
        WRITE_MIRVANTE_TEXT("of a multiple structure CIF file", "3");
        if (!CREATE_CIF_BUFFER_FILE()) base::stop_on_failure();
        base::stop_program();
    }
    if (ARG_SOLVE_TO_INS) {
        routine_banner("creation of .INS file from solving programs");
        if (!CREATE_INS_FROM_SOLVE()) END_OF_FAILED_RUN();
        END_OF_PROGRAM();
    }
    if (ARG_ARCHIVE_CIF) {
        WRITE_MIRVANTE_TEXT("MIRVANTE routine : changes in archive CIF file", "0");
        if (!READ_AND_MODIF_ARCHIVE(11)) END_OF_FAILED_RUN();
        END_OF_PROGRAM();
    }
    if (ARG_CREATE_ARCHIVE) {
        WRITE_MIRVANTE_TEXT("MIRVANTE routine : creation of archive CIF file", "0");
        READ_CIF_AND_CREATE_ARCHIVE();
        END_OF_PROGRAM();
    }
}

void hand_over() {
    if (base::is_blank(INPUT_ARG)) start_menu();
    // A command file does only what its keywords ask: the creation switches of the settings
    // are for structure files.
    if (INPUT_CFL) INIT_CREATE();
    // A file named on the command line that is missing (said) is asked for again; a run that
    // then reads no file has done nothing it was asked to do.
    const bool named_file_missing = base::is_blank(INPUT_FILENAME);
    READ_KEYWORDS_FROM_FILE(base::trim(INPUT_FILENAME));
    if (named_file_missing && base::is_blank(INPUT_FILENAME)) END_OF_FAILED_RUN();
    END_OF_PROGRAM();
}

}  // namespace FIRST_ARGUMENT

void FIRST_ARGUMENT_ACTIONS() {
    FIRST_ARGUMENT::recognise_first_argument();
    FIRST_ARGUMENT::open_log();
    if (LEN_CMD_LINE != 0) FIRST_ARGUMENT::show_arguments();
    FIRST_ARGUMENT::run_recorded_actions();
    FIRST_ARGUMENT::hand_over();
}
