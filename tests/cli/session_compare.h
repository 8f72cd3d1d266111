// Two whole-program sessions compared: each script runs in a fresh folder holding the same
// files, and what the keywords of the common tail printed and what the runs wrote is compared,
// keyword by keyword and file by file. A keyword that changes nothing (a refused one, a listing)
// leaves the tail as the same session without it gives; a fresh start leaves it as a fresh
// session gives.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace test_support {

// Files placed in a run folder, by name.
using PlacedFiles = std::map<std::string, std::string>;

// Files of tests/data/real (paths below it, such as "cif/NaCl.cif"), each under its own name.
inline PlacedFiles real_test_files(const std::vector<std::string>& paths) {
    PlacedFiles files;
    for (const std::string& p : paths)
        files[std::filesystem::path(p).filename().string()] =
            read_file(std::string(MIRVANTE_TEST_DATA) + "/real/" + p);
    return files;
}

// The keywords that show the model and what hangs on it: the cell, the group, the atoms, the
// content figures, absorption, a structure factor, the agreement of the reflections held, and
// the two structure writers.
inline const std::vector<std::string>& model_dump_keywords() {
    static const std::vector<std::string> k = {"WRITE_CELL", "SG_INFO",  "LST_ATOMS",  "WRITE_CHEM", "MU",
                                               "SF_HKL 1 1 0", "RINT", "CREATE_CIF", "CREATE_INS"};
    return k;
}

// What a session gave: its exit status and whole console, the console from the tail's first
// keyword on, and the files it wrote (the journal and the log aside).
struct SessionOutcome {
    int status = -1;
    std::string out;
    std::vector<std::string> tail;
    std::map<std::string, std::string> files;
};

// The console line that echoes a keyword typed.
inline std::string command_echo(const std::string& keyword_line) {
    return "Input command: " + keyword_line.substr(0, keyword_line.find(' '));
}

// Runs the lines of `before`, then the keywords of `tail`, then END, in a fresh folder with an
// empty settings file and the files placed.
inline SessionOutcome run_session(const PlacedFiles& placed, const std::vector<std::string>& before,
                                  const std::vector<std::string>& tail = model_dump_keywords()) {
    RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : placed) dir.write(name, text);
    std::string script;
    std::size_t echoes_before = 0;
    for (const std::string& l : before) {
        script += l + "\n";
        if (!tail.empty() && command_echo(l) == command_echo(tail.front())) ++echoes_before;
    }
    for (const std::string& k : tail) script += k + "\n";
    script += "END\n";
    const RunResult r = dir.run({}, script);
    SessionOutcome o;
    o.status = r.status;
    o.out = r.out;
    const std::vector<std::string> lines = lines_of(r.out);
    if (!tail.empty()) {
        // The tail begins at the echo of its first keyword after those the lines before gave.
        const std::string first = command_echo(tail.front());
        std::size_t seen = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(first) == std::string::npos) continue;
            if (seen++ == echoes_before) {
                o.tail.assign(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
                break;
            }
        }
    }
    static const std::set<std::string> aside = {"mirvante.cfl", "mirvante.log", "mirvante.ini"};
    for (const std::string& name : dir.left()) {
        if (aside.count(name)) continue;
        const auto placed_at = placed.find(name);
        if (placed_at != placed.end() && dir.text(name) == placed_at->second) continue;
        o.files[name] = dir.text(name);
    }
    return o;
}

// The first line where two texts part, with the line of each.
inline std::string first_line_difference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    std::ostringstream s;
    s << "line " << (i + 1) << " (of " << got.size() << " / " << want.size() << "):\n"
      << "      got:  " << (i < got.size() ? got[i] : "<end>") << "\n"
      << "      want: " << (i < want.size() ? want[i] : "<end>") << "\n";
    return s.str();
}

// The console of a tail, one section per keyword echoed (a keyword typed twice keeps both).
inline std::map<std::string, std::vector<std::string>> console_by_keyword(const std::vector<std::string>& tail) {
    std::map<std::string, std::vector<std::string>> sections;
    std::map<std::string, int> seen;
    std::string key = "?";
    for (const std::string& l : tail) {
        const auto at = l.find(">> Input command: ");
        if (at != std::string::npos) {
            key = l.substr(at + 18);
            if (seen[key]++) key += " #" + std::to_string(seen[key]);
        }
        sections[key].push_back(l);
    }
    return sections;
}

// Every way one session differs from the other: the exit status, the set of files written, each
// file line by line, the tail's console keyword by keyword. Empty when they agree.
inline std::string session_differences(const SessionOutcome& got, const SessionOutcome& want) {
    std::ostringstream s;
    if (got.status != want.status) s << "  exit status " << got.status << ", want " << want.status << "\n";
    if (want.tail.empty()) s << "  the tail's first keyword is not echoed in the session compared with\n";
    for (const auto& [name, text] : got.files)
        if (!want.files.count(name)) s << "  written, not in the other session: " << name << "\n";
    for (const auto& [name, text] : want.files)
        if (!got.files.count(name)) s << "  written in the other session only: " << name << "\n";
    for (const auto& [name, text] : got.files) {
        const auto w = want.files.find(name);
        if (w != want.files.end() && w->second != text)
            s << "  file " << name << " differs at " << first_line_difference(lines_of(text), lines_of(w->second));
    }
    const auto g = console_by_keyword(got.tail), w = console_by_keyword(want.tail);
    for (const auto& [key, lines] : w) {
        const auto it = g.find(key);
        if (it == g.end()) s << "  console: no output of " << key << "\n";
        else if (it->second != lines) s << "  console of " << key << " differs at " << first_line_difference(it->second, lines);
    }
    for (const auto& [key, lines] : g)
        if (!w.count(key)) s << "  console: output of " << key << " in this session only\n";
    return s.str();
}

}  // namespace test_support
