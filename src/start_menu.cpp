#include "src/start_menu.h"

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Lines.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/HELP.h"
#include "src/IO_console.h"
#include "src/external_applications.h"
#include "src/fixed_order_runner.h"
#include "src/interactive.h"
#include "src/keys_cif_check.h"
#include "src/keyword_file.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_news.h"

namespace {

void write_menu() {
    for (const char* line :
         {"", "  ****           MIRVANTE main menu          ****", "", "     1. Interactive mode",
          "     2. Read keywords list from input file", "     3. User's guide", "     4. List of keywords",
          "     5. List of command line arguments", "     6. What's new in Mirvante ?", "     7. Mirvante web site",
          "     8. Update Mirvante", "     9. Mirvante tutorials", "    10. Examples of .CFL input files",
          "    11. Examples of one line scripts", "     0. Stop", "", "    Enter your choice [def=1] : "}) {
        IO_MODULE::WRITE_INFO(line);
    }
}

[[noreturn]] void stop_choice() {
    MACROS_MODULE::DEL_FORT();
    base::stop_program();
}

// Choices 3 to 6: the text is written into its file (and onto the screen), the log then
// continues after what it held before the choice.
void documentation_choice(int choice) {
    using namespace GLOBAL_VARIABLES;
    static constexpr const char* files[] = {"mirvante_manual.txt", "MIRVANTE_keys.txt", "MIRVANTE_cla.txt",
                                            "MIRVANTE_news.txt"};
    const bool stored = START_MENU::open_documentation_file(files[choice - 3]);
    WRITE_MIRVANTE_TITLE();
    switch (choice) {
        case 3:
            write_requested_help();
            write_cla_list(41);
            break;
        case 4:
            KEYS_ON_LINE();
            break;
        case 5:
            write_cla_list(40);
            break;
        default:
            IO_MODULE::WRITE_INFO("");
            WRITE_MIRVANTE_NEWS("screen");
            break;
    }
    // The closing line names the file by the name it has (an earlier one of another case
    // is the one written).
    const std::string written = base::file_part(base::unit_file_name(IO_MODULE::LOG_UNIT));
    base::close_unit(IO_MODULE::LOG_UNIT);
    if (MIRVANTE_MODULE::CREATE_LOG_file) {
        // The log goes on after the lines written before the choice.
        // The lock taken with the log is still this run's.
        IER = base::hold_file_lock("mirvante.log");
        if (IER == 0) IER = base::open_unit(IO_MODULE::LOG_UNIT, "mirvante.log", base::OpenMode::Append);
    }
    // A file that could not be created is named no holder of the text.
    switch (stored ? choice : 0) {
        case 0:
            break;
        case 3:
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   MIRVANTE manual stored in " + written + " file. ");
            break;
        case 4:
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   MIRVANTE keys stored in " + written + " file. ");
            break;
        case 5:
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   MIRVANTE commands line arguments stored in " + written + " file. ");
            break;
        default:
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   MIRVANTE news in " + written + " file. ");
            break;
    }
    PAUSE_ROUTINE();
    WRITE_MIRVANTE_TITLE();
}

[[noreturn]] void update_choice() {
    using namespace MIRVANTE_MODULE;
    IO_MODULE::WRITE_INFO("  ... Connection to the MIRVANTE server to download lastest version.");
    IO_MODULE::WRITE_INFO("      [" + base::trim(MIRVANTE.url_exe) + "]");
    GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = false;
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(base::trim(MIRVANTE.url_exe));
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("      Please save the mirvante.exe file in the " + base::trim(MIRVANTE.folder) + " folder.");
    base::stop_program();
}

}  // namespace

namespace START_MENU {

std::string menu_choice(std::string_view line) {
    std::string choice = base::to_upper(base::trim(base::adjustl(base::cut(line, 4))));
    return base::is_empty_line(choice) ? std::string("1") : choice;
}

bool open_documentation_file(std::string_view name) {
    base::close_unit(IO_MODULE::LOG_UNIT);
    const std::string file = base::resolve_existing(name).value_or(std::string(name));
    GLOBAL_VARIABLES::IER = base::open_unit(IO_MODULE::LOG_UNIT, file, base::OpenMode::Replace);
    if (GLOBAL_VARIABLES::IER == 0) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  !! " + file + " cannot be created (" + base::status_text(GLOBAL_VARIABLES::IER) + ") !!");
    IO_MODULE::WRITE_INFO("");
    return false;
}

}  // namespace START_MENU

void start_menu() {
    using namespace GLOBAL_VARIABLES;
    for (;;) {
        std::string MENU_CHOICE = "1";
        if (!SKIP_START_MENU) {
            write_menu();
            // The answer is read as every answer line is; the end of input stops the program
            // as "0" does, so that a closed input never loops.
            std::string line;
            if (IO_MODULE::READ_ANSWER_LINE(line) != 0) {
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::WRITE_INFO("   > End of input: no choice read, the program stops.");
                stop_choice();
            }
            MENU_CHOICE = START_MENU::menu_choice(line);
        }
        if (MENU_CHOICE == "0" || MENU_CHOICE == "X" || MENU_CHOICE == "XX" || MENU_CHOICE == "EXIT") {
            stop_choice();
        } else if (MENU_CHOICE == "1") {
            KEYBOARD_SESSION = true;
            INTERACTIVE_MODE("keyboard");
        } else if (MENU_CHOICE == "2") {
            KEYBOARD_SESSION = false;
            RESET();
            // The file's keywords are a command list: a refused one is said, the list runs on,
            // and the run, which goes on at the menu, ends failed.
            const CommandListSteps steps;
            READ_KEYWORDS_FROM_FILE("");
            RUN_KEYWORDS();
            steps.after_step();
            if (FIXED_ORDER_RUNNER::list_ends_program()) END_OF_PROGRAM();
        } else if (MENU_CHOICE == "3" || MENU_CHOICE == "4" || MENU_CHOICE == "5" || MENU_CHOICE == "6") {
            documentation_choice(MENU_CHOICE[0] - '0');
        } else if (MENU_CHOICE == "7") {
            BROWSE_LOCAL_FILE = false;
            EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(base::trim(MIRVANTE_MODULE::MIRVANTE.web));
        } else if (MENU_CHOICE == "8") {
            update_choice();
        } else if (MENU_CHOICE == "9") {
            MIRVANTE_HOWTOS();
        } else if (MENU_CHOICE == "10") {
            MIRVANTE_CFL_FILES();
        } else if (MENU_CHOICE == "11") {
            MIRVANTE_SCRIPTS();
        }
    }
}
