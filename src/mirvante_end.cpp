#include "src/mirvante_end.h"

#include <array>
#include <new>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "zanf/Numeric_Tools.h"

using IO_MODULE::OOL_JOURNAL_UNIT;

void PAUSE_ROUTINE() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" Press <Enter> key to continue.");
    // Whatever was typed at a terminal is discarded and never run; a script's line that is no
    // Enter is its next keyword and stays. End of input or an error counts as Enter.
    GLOBAL_VARIABLES::IER = IO_MODULE::WAIT_FOR_ENTER();
}

void WRITE_ALLOC_ERROR(std::string_view name) {
    IO_MODULE::WRITE_INFO("! Problem to allocate memory for " + base::trim(name) +
                          " array. Program will be stopped!");
    PAUSE_ROUTINE();
    base::stop_on_failure();
}

void stop_if_sort_had_no_room(std::string_view name) {
    if (Numeric_Tools::Numeric_Error &&
        base::trim_view(Numeric_Tools::Numeric_Error_Message) == base::trim_view(Numeric_Tools::SORT_NO_ROOM_MESSAGE))
        WRITE_ALLOC_ERROR(name);
}

int run_to_the_end(void (*program)()) {
    bool failed = false;
    try {
        try {
            program();
        } catch (const std::bad_alloc&) {
            // Its own storage is given back by now; the report needs little.
            WRITE_ALLOC_ERROR("work");
        }
    } catch (const base::ProgramStop& stop) {
        failed = stop.failed;
    }
    base::console::end_pending();
    base::close_all_units();
    base::console::flush();
    return failed ? base::FAILED_RUN_STATUS : 0;
}

namespace {

// The closing lines of a run and the end of its one-line journal.
void end_of_run_lines() {
    using namespace GLOBAL_VARIABLES;
    using IO_MODULE::WRITE_INFO;
    // The files the lines below name are on the disk as far as they go before they are named.
    IO_MODULE::FLUSH_RUN_FILES();
    WRITE_INFO("");
    WRITE_INFO("");
    if (MIRVANTE_MODULE::CREATE_LOG_file) {
        WRITE_INFO("   All MIRVANTE results are stored in mirvante.log file. ");
    } else {
        WRITE_INFO("   MIRVANTE results are not stored in mirvante.log file. ");
        WRITE_INFO("   Please write \"LOG_file=1\" in the mirvante.ini setting file ([OPTIONS] section)");
        WRITE_INFO("   to activate this option.");
    }
    WRITE_INFO("");
    if (KEYWORD_ACTA) {
        WRITE_INFO("");
        WRITE_INFO("");
        if (ARCHIVE_COMPLETION && Include_HKL_file) {
            WRITE_INFO("   Results in CIF format are stored in archive_mirvante_hkl.cif file. ");
        } else if (ARCHIVE_COMPLETION) {
            WRITE_INFO("   Results in CIF format are stored in archive_mirvante.cif file. ");
        } else if (base::unit_status(CIF_MODULE::OUTPUT_CIF_UNIT) != 0) {
            // Said when it failed: it holds part of them only.
            WRITE_INFO("   mirvante.cif is cut short: it holds part of the results in CIF format only. ");
        } else {
            WRITE_INFO("   Results in CIF format are stored in mirvante.cif file. ");
        }
        WRITE_INFO("");
    }
    // The closing delimiter makes the one-line journal a complete one-line keyword script.
    if (MIRVANTE_MODULE::CREATE_OOL && base::unit_is_open(OOL_JOURNAL_UNIT)) {
        base::write_line(OOL_JOURNAL_UNIT, " \\");
    }
    MACROS_MODULE::DEL_FORT();
    // The log whole under its name, or said to be cut.
    IO_MODULE::CLOSE_LOG();
}

}  // namespace

void END_OF_PROGRAM() {
    end_of_run_lines();
    base::stop_program();
}

void END_OF_FAILED_RUN() {
    end_of_run_lines();
    base::stop_on_failure();
}

void CommandListSteps::take(base::StepResult result) const {
    if (result == base::StepResult::NotDone) base::mark_run_failed();
}

void CommandListSteps::after_step() const { take(since_start_.result()); }

void COMPILER_TYPE() {
#if defined(__clang__)
    MIRVANTE_MODULE::MIRVANTE.compiler = "Clang C++ compiler " __clang_version__;
#elif defined(__GNUC__)
    MIRVANTE_MODULE::MIRVANTE.compiler = "GNU C++ compiler " __VERSION__;
#else
    MIRVANTE_MODULE::MIRVANTE.compiler = "C++ compiler";
#endif
    MIRVANTE_MODULE::MIRVANTE.option = "?";
}

std::string build_date_text(std::string_view date, std::string_view time) {
    static constexpr std::array<std::string_view, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (date.size() != 11 || time.size() != 8) return "?";
    int month = 0;
    for (int m = 0; m < 12; ++m) {
        if (date.substr(0, 3) == months[static_cast<std::size_t>(m)]) month = m + 1;
    }
    int day = 0;
    int year = 0;
    if (month == 0 || base::read_free(date.substr(4), day, year) != 0) return "?";
    return base::fmt_I(day, 2, 2) + "-" + base::fmt_I(month, 2, 2) + "-" + base::fmt_I(year, 4, 4) +
           " at " + std::string(time);
}

void MIRVANTE_ZANF_VERSIONS() {
    // Fixed when this unit is compiled: the build's date and time.
    MIRVANTE_MODULE::MIRVANTE.compile_date = build_date_text(__DATE__, __TIME__);
    MIRVANTE_MODULE::ZANF_VERSION = "5.0 (" + std::string(MIRVANTE_BUILD::CITED_AUTHORS) + ")";
    MIRVANTE_MODULE::MIRVANTE.architecture = "64 bits";
}
