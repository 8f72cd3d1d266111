// The shared part of the harnesses (see support.h).
#include "support.h"

#include <errno.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Console.h"
#include "base/Env.h"
#include "base/Units.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"

// No program is ever started while fuzzing: a line may name an editor, a browser or a shell
// command. These take the place of the C library's spawners in the harness programs only;
// the program sees a program that could not be started.
extern "C" int posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                           char* const[], char* const[]) {
    return ENOENT;
}
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOENT;
}

namespace fuzz_support {
namespace {

namespace fs = std::filesystem;

// The root of the private folder, removed with what it holds when the harness ends.
fs::path& private_root() {
    static fs::path root;
    return root;
}
void remove_private_root() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(ec), ec);
    if (!private_root().empty()) fs::remove_all(private_root(), ec);
}

// The private working folder, made once per process and the current folder from then on;
// HOME points into it and PATH is one empty folder, so nothing outside is read or run.
const fs::path& working_folder() {
    static const fs::path folder = [] {
        std::string templ = (fs::temp_directory_path() / "mirvante-fuzz-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        const fs::path root(templ);
        private_root() = root;
        std::atexit(remove_private_root);
        fs::create_directory(root / "home");
        fs::create_directory(root / "bin");
        fs::create_directory(root / "run");
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("PATH", (root / "bin").c_str(), 1);
        ::unsetenv("MIRVANTE");
        ::unsetenv("QUENDRAL");
        fs::current_path(root / "run");
        return root / "run";
    }();
    return folder;
}

void empty_working_folder() {
    std::error_code ec;
    fs::current_path(working_folder(), ec);
    for (const auto& entry : fs::directory_iterator(working_folder(), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

void write_file(const std::string& name, const std::string& content) {
    std::ofstream out(working_folder() / name, std::ios::binary);
    out << content;
}

Run::Run(std::string keyboard, bool settings) : in_(std::move(keyboard)) {
    base::close_all_units();
    empty_working_folder();
    base::clear_env_overrides();
    base::console::set_output(&out_);
    base::console::set_input(&in_);
    MIRVANTE_INIT();
    if (settings) {
        write_file("mirvante.ini", kSettings);
        READ_MIRVANTE_INI("2");
    }
}

Run::~Run() {
    base::console::end_pending();
    base::close_all_units();
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    MIRVANTE_MODULE::DEALLOCATE_PGF_DATA_ARRAYS();
    base::console::flush();
    base::console::set_output(nullptr);
    base::console::set_input(nullptr);
    GLOBAL_VARIABLES::PROGRAM_ARGUMENTS.clear();
}

}  // namespace fuzz_support
