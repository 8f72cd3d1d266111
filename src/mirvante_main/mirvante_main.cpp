// The program: starts, runs, and ends in order. Every stop below main arrives here as
// base::ProgramStop, and an allocation that failed unreported as std::bad_alloc, which is
// reported as a failed creation and stops the same way; the exit status is 0, or non-zero after a
// stop on failure.
//
// src/mirvante_main/: `main` and the start-up sequence (not in the library); the crystal-system
// symbol helper.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/command_line.h"
#include "src/first_argument.h"
#include "src/mirvante_end.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_inst.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "src/write_mod.h"

namespace {

// A standard descriptor the program was started without is opened on /dev/null, so that no
// file opened later (the log, a temporary) takes its number and receives the console's lines.
void occupy_closed_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// The start-up sequence, then the road chosen by the command line; every road ends the
// program, so this never returns normally. The log is not opened here: the road opens it,
// so that the start-up messages reach the console only.
[[noreturn]] void MIRVANTE_PROGRAM() {
    using namespace GLOBAL_VARIABLES;
    using MIRVANTE_MODULE::CREATE_LOG_file;

    IO_MODULE::REPORT_RUN_FILE_FAILURES();
    DEF_TRANSFORMATION_MATRIX();
    MIRVANTE_INIT();
    COMPILER_TYPE();
    // What the settings set here (expert mode, set-up display, user, update check, log and
    // debug switches) steers the rest of the start-up.
    READ_MIRVANTE_INI("1");

    if (SHOW_SETUP && EXPERT_MODE && MESSAGES_ON_SCREEN) {
        if (LAB_USER) MIRVANTE_INST();
        MESSAGE_TEXT = base::cut(". MIRVANTE user : " + base::trim(USER.name), 512);
        IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
        GET_LOGIN();
    }
    if (MIRVANTE_MODULE::CHECK_UPDATE) CHECK_MIRVANTE_UPDATE("EXE");

    INPUT_FILENAME.clear();
    INPUT_ARG.clear();
    CMD_LINE.clear();
    NEW_CMD_LINE.clear();
    for (std::string& word : CMD_ARG) word.clear();
    ARG_KEYWORD = false;
    LEN_CMD_LINE = 0;
    KW_ONLINE = false;
    COMMAND_LINE(CMD_LINE, NB_ARG, CMD_ARG, LEN_CMD_LINE, KW_ONLINE);
    // A script is never scanned for option words and does not come back.
    if (KW_ONLINE) MIRVANTE_KW_ONLINE(CMD_LINE);

    COMMAND_LINE_OPTIONS(NB_ARG, LEN_CMD_LINE, ARG_KEYWORD);
    // The settings read again may change what the option words set, except where the words
    // fixed it.
    READ_MIRVANTE_INI("2");
    if (!PATTERN_MODE) MESSAGES_ON_SCREEN = true;
    // Only the run that holds the folder's log notes its command line; another one stops at
    // the log's opening.
    if (EXPERT_MODE && CREATE_LOG_file && base::hold_file_lock("mirvante.log") == 0)
        WRITE_MIRVANTE_CMD_LOG(base::trim(CMD_LINE));

    FIRST_ARGUMENT_ACTIONS();
}

}  // namespace

int main(int argc, char** argv) {
    occupy_closed_standard_descriptors();
    base::remove_temporaries_on_signals();
    MIRVANTE_MODULE::ARRAY_CREATION_FAILED = WRITE_ALLOC_ERROR;
    for (int i = 1; i < argc; ++i) GLOBAL_VARIABLES::PROGRAM_ARGUMENTS.emplace_back(argv[i]);
    return run_to_the_end(MIRVANTE_PROGRAM);
}
