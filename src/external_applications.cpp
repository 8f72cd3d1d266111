/*
 * Starts outside programs: a browser, a LaTeX engine, a PDF viewer and a word processor. The
 * launchers with a configured command split it into words, append the file or address as one last
 * argument and hand the vector to base::run_program or its variant without input. A negative
 * status means the program did not start; LAUNCH_BROWSER tests it itself, while LAUNCH_PDFLATEX
 * and LAUNCH_WORD leave it to run_and_report. program_found only looks for a program without
 * starting it, and show_pdf relies on its answer.
 */
#include "src/external_applications.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace EXTERNAL_APPLICATIONS_MODULE {

std::string file_address(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : path) {
        // The unsigned cast keeps bytes above 127 from turning negative where char is signed; c >>
        // 4 would then index outside hex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += ch;
        } else {
            url += '%';
            // High four bits first, then the low four: a blank is byte 32, so 2 and 0 give "%20".
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void LAUNCH_BROWSER(std::string_view target) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "launch_browser");
    const std::string& command = MIRVANTE_MODULE::MY_BROWSER.COMMAND;
    std::vector<std::string> argv = base::split_words(base::trim_view(command));
    if (base::char_at(command, 1) == '?' || argv.empty() || argv.front().empty()) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("    Please define a browser in the " +
                              base::trim(MIRVANTE_MODULE::MIRVANTE.ini_file) + " setting file !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    if (GLOBAL_VARIABLES::BROWSE_LOCAL_FILE) {
        // The folder is joined on before encoding; its slashes survive because file_address leaves
        // "/" as it is.
        argv.push_back(file_address(base::join_path(base::current_folder(), base::trim_view(target))));
    } else {
        argv.push_back(base::trim(target));
    }
    // The browser's exit status means nothing here; only a browser that did not start at
    // all is worth telling.
    if (base::run_program(argv) < 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("  !! The browser " + argv.front() + " could not be started !!");
        IO_MODULE::WRITE_INFO("");
    }
}

namespace {

// Runs the program; a program that did not start at all is told, its exit status is not.
void run_and_report(const std::vector<std::string>& argv, bool without_input = false) {
    const int status = without_input ? base::run_program_without_input(argv) : base::run_program(argv);
    if (status < 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("  !! The program " + argv.front() + " could not be started !!");
        IO_MODULE::WRITE_INFO("");
    }
}

}  // namespace

void LAUNCH_PDFLATEX(std::string_view tex_file) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "launch_pdflatex");
    std::vector<std::string> argv = base::split_words(base::trim_view(MIRVANTE_MODULE::MY_PDFLATEX.COMMAND));
    // Only a blank command is turned away here; one beginning with "?" is refused by
    // program_found, so the caller must ask it first.
    if (argv.empty() || argv.front().empty()) return;
    argv.push_back(base::trim(tex_file));
    run_and_report(argv, true);
    run_and_report(argv, true);
}

void show_pdf(std::string_view pdf_file) {
    const std::string file = base::trim(pdf_file);
    if (program_found("xdg-open")) {
        base::run_program_without_input({"xdg-open", file});
    } else {
        IO_MODULE::REMARK("  !! No program to show PDF files was found: " + file + " is in the current folder !!");
    }
}

bool program_found(std::string_view command) {
    const std::vector<std::string> words = base::split_words(command);
    if (words.empty() || words[0].empty() || words[0][0] == '?') return false;
    const std::string& program = words[0];
    if (program.find('/') != std::string::npos) return base::file_exists(program);
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest(path);
    while (true) {
        const auto colon = rest.find(':');
        // With no colon left, substr takes the whole rest, so the last folder is still tried
        // before the loop ends. "/usr/bin::/opt" gives "/usr/bin", an empty entry searched as ".",
        // then "/opt".
        const std::string folder(rest.substr(0, colon));
        std::error_code ec;
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        // The error_code form does not throw: a folder that cannot be read counts as a miss and
        // the search goes on.
        if (std::filesystem::is_regular_file(candidate, ec)) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

void LAUNCH_WORD(std::string_view file_name) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "launch_WORD");
    std::vector<std::string> argv = base::split_words(base::trim_view(MIRVANTE_MODULE::MY_WORD.COMMAND));
    if (argv.empty() || argv.front().empty()) return;
    // A blank name adds no argument, so the word processor starts with its configured words alone.
    if (!base::is_blank(file_name)) argv.push_back(base::join_path(base::current_folder(), base::trim_view(file_name)));
    run_and_report(argv);
}

}  // namespace EXTERNAL_APPLICATIONS_MODULE
