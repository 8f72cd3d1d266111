#include "src/mirvante_inst.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "base/Console.h"
#include "base/Env.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/external_applications.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

namespace {

// Every file of these services is opened on this unit, one at a time.
constexpr int INST_UNIT = 22;
constexpr std::string_view NUMOR_MARK = "MIRVANTE instance numor = ";
constexpr std::string_view VERSION_MARK = "MIRVANTE version:";

// Rewritten in place, not replaced by a new file: the counter shows the date on which its
// file was created. A write that fails is told with its cause; the next start then finds no
// count and starts it again.
void write_counter(const std::string& file, const std::string& line) {
    int status = base::open_unit(INST_UNIT, file, base::OpenMode::Replace);
    if (status == 0) status = base::write_line(INST_UNIT, line);
    const int closed = base::close_unit(INST_UNIT);
    if (status == 0) status = closed;
    if (status != 0) IO_MODULE::WRITE_FILE_ERROR(file, status);
}

// The version text of the version file, read on INST_UNIT; nothing when the file has no
// marker line or no version after it.
std::optional<std::string> read_server_version(const std::string& file) {
    std::optional<std::string> version;
    if (base::open_unit(INST_UNIT, file, base::OpenMode::Old) == 0) {
        std::string line;
        while (base::read_line(INST_UNIT, line) == 0) {
            const int p = base::index(line, VERSION_MARK);
            if (p == 0) continue;
            // Every blank after the colon is skipped, so "version:26.07" keeps its first digit.
            version = base::strip(base::substr_from(line, p + static_cast<int>(VERSION_MARK.size())));
            if (version->empty()) version.reset();
            break;
        }
    }
    base::close_unit(INST_UNIT);
    return version;
}

// Downloads the version file into a fresh private file; its path, or nothing when the
// address is not https or the download failed.
std::optional<std::string> fetch_version_file(const std::string& url) {
    if (!base::starts_with(url, "https://")) return std::nullopt;
    std::optional<std::string> file = base::make_temp_file("mirvante_ver");
    if (!file) return std::nullopt;
    const int status = base::run_program({"curl", "--silent", "--fail", "--max-time", "30", "--output", *file, url});
    if (status != 0) {
        base::remove_file(*file);
        return std::nullopt;
    }
    return file;
}

void save_hint(std::string_view what) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("      Please save the " + std::string(what) + " in the " +
                          base::trim(MIRVANTE_MODULE::MIRVANTE.folder) + " folder" +
                          (base::starts_with(what, "mirvante.zip") ? " and unzip it to extract the .exe file." : "."));
}

void open_download(const std::string& url) {
    IO_MODULE::WRITE_INFO("      [" + base::trim(url) + "]");
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(url);
}

}  // namespace

void MIRVANTE_INST() {
    using MIRVANTE_MODULE::MIRVANTE;
    // Without an installation folder there is no place for the counter: it would land at the
    // root of the file system.
    if (base::is_blank(MIRVANTE.folder)) return;
    MIRVANTE.inst_file = base::join_path(base::trim_view(MIRVANTE.folder), "mirvante.inst");

    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(MIRVANTE.inst_file, exists, "said");
    if (!exists) {
        write_counter(MIRVANTE.inst_file, "1");
        return;
    }

    MACROS_MODULE::GET_FILE_FEATURES(MIRVANTE.inst_file, "creation_date");
    std::string since = GLOBAL_VARIABLES::FILE_FEATURES.DATES[0];
    // Where the file system keeps no creation date, the last change is the best date known.
    if (base::is_blank(since)) {
        MACROS_MODULE::GET_FILE_FEATURES(MIRVANTE.inst_file, "last_modif_date");
        since = GLOBAL_VARIABLES::FILE_FEATURES.DATES[1];
    }

    std::string line;
    int status = base::open_unit(INST_UNIT, MIRVANTE.inst_file, base::OpenMode::Old);
    if (status == 0) status = base::read_line(INST_UNIT, line);
    base::close_unit(INST_UNIT);
    if (status == 0) {
        status = base::index(line, NUMOR_MARK) > 0 ? base::read_free(base::substr_from(line, 26), MIRVANTE.inst_numor)
                                                    : base::read_free(line, MIRVANTE.inst_numor);
    }
    GLOBAL_VARIABLES::IER = status;

    if (status != 0) {
        // A damaged counter is told once and started again, rather than asking for Enter at
        // every later start.
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("    >>> " + MIRVANTE.inst_file + " holds no instance numor: the count starts again.");
        IO_MODULE::WRITE_INFO("");
        write_counter(MIRVANTE.inst_file, "1");
        return;
    }

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  . MIRVANTE instance numor = " + base::fmt_I(MIRVANTE.inst_numor, 6) + "    (since " +
                          base::trim(since) + ")");
    // The wait takes no keyword of a script (IO_MODULE::WAIT_FOR_ENTER).
    if (MACROS_MODULE::MULTIPLE(MIRVANTE.inst_numor, 1000)) IO_MODULE::WAIT_FOR_ENTER();
    write_counter(MIRVANTE.inst_file,
                  std::string(NUMOR_MARK) + base::fmt_I(static_cast<long long>(MIRVANTE.inst_numor) + 1, 6));
}

void GET_LOGIN() {
    using MIRVANTE_MODULE::MIRVANTE;
    const passwd* pw = ::getpwuid(::geteuid());
    if (pw != nullptr && pw->pw_name != nullptr && pw->pw_name[0] != '\0') {
        MIRVANTE.login = pw->pw_name;
    } else if (!base::get_env("USER").empty()) {
        MIRVANTE.login = base::get_env("USER");
    } else {
        MIRVANTE.login = "?";
    }
    IO_MODULE::WRITE_INFO("  . Login name = " + base::trim(MIRVANTE.login));

    utsname sys{};
    if (::uname(&sys) == 0) {
        MIRVANTE.os_version = std::string(sys.sysname) + " " + sys.release + " " + sys.version;
    } else {
        MIRVANTE.os_version = "?";
    }
    IO_MODULE::WRITE_INFO("  . " + base::trim(MIRVANTE.os_version));
    IO_MODULE::WRITE_INFO("");
}

void CHECK_MIRVANTE_UPDATE(std::string_view mode) {
    using MIRVANTE_MODULE::MIRVANTE;
    const std::optional<std::string> file = fetch_version_file(base::strip(MIRVANTE.url_news));
    std::optional<std::string> version;
    if (file) {
        version = read_server_version(*file);
        base::remove_file(*file);
    }
    float server_value = 0.0f;
    if (version && base::read_free(*version, server_value) != 0) version.reset();
    if (!version) {
        IO_MODULE::REMARK("  !! Problem reading MIRVANTE version on the TOLVA server !!");
        return;
    }
    MIRVANTE.server_version = *version;
    MIRVANTE.server_version_value = server_value;
    base::read_free(MIRVANTE.version, MIRVANTE.version_value);

    if (base::equal_trim(mode, "EXE")) {
        IO_MODULE::WRITE_INFO("  . MIRVANTE latest version on TOLVA server  : " + base::trim(MIRVANTE.server_version));
        IO_MODULE::WRITE_INFO("  . MIRVANTE current local version           : " + base::trim(MIRVANTE.version));
        if (MIRVANTE.server_version_value == MIRVANTE.version_value) {
            IO_MODULE::WRITE_INFO("  . Current version of MIRVANTE is the latest version deposited on the server.");
            IO_MODULE::WRITE_INFO("");
            return;
        }
        if (MIRVANTE.server_version_value < MIRVANTE.version_value) {
            IO_MODULE::WRITE_INFO("  . MIRVANTE version on the server is not the lastest one.");
            IO_MODULE::WRITE_INFO("");
            return;
        }
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  ... Connection to the MIRVANTE server to download latest version.");
        IO_MODULE::WRITE_INFO("");
        open_download(MIRVANTE.url_exe);
        save_hint("mirvante.exe file");
        base::stop_program();
    }

    GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = false;
    if (MIRVANTE.download_temp) {
        open_download(MIRVANTE.url_exe_temp);
        save_hint("mirvante.exe file");
    } else if (MIRVANTE.download_zip) {
        open_download(MIRVANTE.url_zip);
        save_hint("mirvante.zip file");
    } else if (MIRVANTE.download_beta) {
        open_download(MIRVANTE.url_exe_beta);
        save_hint("mirvante.exe file (beta latest version)");
    }
}
