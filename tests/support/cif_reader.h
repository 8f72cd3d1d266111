// The independent-reader check of a written CIF: tests/tools/cif_read.py run with
// /usr/bin/python3 on the file. Its output holds one line per data name,
// "<name in lower case>": [values...], so a test compares the lines of the names it asks for.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace cif_reader {

struct Reading {
    int status = -1;  // 0 read, 2 refused, 77 no reader installed, -1 not run
    std::string out;  // the JSON text
    // The line of each data name: its JSON array of values.
    std::map<std::string, std::string> values;
};

inline Reading read(const std::string& path) {
    Reading r;
    const test_support::ToolRun run = test_support::run_tool("cif_read.py", {path}, 127);
    r.status = run.status;
    r.out = run.out;
    std::size_t at = 0;
    while (at < r.out.size()) {
        std::size_t end = r.out.find('\n', at);
        if (end == std::string::npos) end = r.out.size();
        const std::string line = r.out.substr(at, end - at);
        at = end + 1;
        if (line.size() < 4 || line[0] != '"' || line[1] != '_') continue;
        const std::size_t colon = line.find("\": [");
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 3);
        if (!value.empty() && value.back() == ',') value.pop_back();
        r.values[line.substr(1, colon - 1)] = value;
    }
    return r;
}

// Every data name of `expected` is read with the values given (a JSON array as the reader
// prints it).
inline void expect_values(const Reading& reading, const std::map<std::string, std::string>& expected) {
    for (const auto& [name, values] : expected) {
        const auto found = reading.values.find(name);
        if (found == reading.values.end()) {
            ADD_FAILURE() << name << " not read\n" << reading.out;
            continue;
        }
        EXPECT_EQ(found->second, values) << name;
    }
}

// The texts of a column as the reader prints them (its JSON array), in the file's order; none
// when the name is not read.
inline std::vector<std::string> texts(const Reading& reading, const std::string& name) {
    std::vector<std::string> out;
    const auto found = reading.values.find(name);
    if (found == reading.values.end()) return out;
    const std::string& json = found->second;
    for (std::size_t at = json.find('"'); at != std::string::npos; at = json.find('"', at + 1)) {
        std::string text;
        for (++at; at < json.size() && json[at] != '"'; ++at) {
            if (json[at] != '\\' || at + 1 == json.size()) {
                text += json[at];
                continue;
            }
            // A line end or tab of a text field is the character itself.
            const char e = json[++at];
            text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        }
        out.push_back(text);
    }
    return out;
}

// The rows of a loop under these names (lower case), one per row, in the file's order; an
// inapplicable "." (which the reader gives as no value) as ".".
inline std::vector<std::vector<std::string>> rows(const Reading& reading, const std::vector<std::string>& names) {
    std::vector<std::vector<std::string>> columns, out;
    for (const std::string& n : names) columns.push_back(texts(reading, n));
    for (std::size_t r = 0; !columns.empty() && r < columns.front().size(); ++r) {
        std::vector<std::string> row;
        for (const std::vector<std::string>& c : columns) row.push_back(r >= c.size() ? "(none)" : c[r].empty() ? "." : c[r]);
        out.push_back(row);
    }
    return out;
}

// Each block of a reading (the reader's JSON, one data name a line) with its names' values, in
// the file's order; the dates of a run left out.
inline std::vector<std::pair<std::string, std::map<std::string, std::string>>> blocks_of(const Reading& reading) {
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> blocks;
    std::size_t at = 0;
    while (at < reading.out.size()) {
        std::size_t end = reading.out.find('\n', at);
        if (end == std::string::npos) end = reading.out.size();
        const std::string line = reading.out.substr(at, end - at);
        at = end + 1;
        if (line.rfind("{\"block\": \"", 0) == 0) {
            blocks.emplace_back(line.substr(11, line.find('"', 11) - 11), std::map<std::string, std::string>{});
            continue;
        }
        const std::size_t colon = line.find("\": [");
        if (blocks.empty() || line.size() < 4 || line[0] != '"' || colon == std::string::npos) continue;
        const std::string name = line.substr(1, colon - 1);
        std::string value = line.substr(colon + 3);
        if (!value.empty() && value.back() == ',') value.pop_back();
        if (name.find("date") == std::string::npos) blocks.back().second[name] = value;
    }
    return blocks;
}

// Each name whose values differ between two blocks, with both, but the names left aside.
inline std::string differences(const std::map<std::string, std::string>& want,
                               const std::map<std::string, std::string>& got, const std::set<std::string>& aside = {}) {
    std::string said;
    for (const auto& [name, value] : want) {
        if (aside.count(name)) continue;
        const auto found = got.find(name);
        if (found == got.end()) said += name + ": " + value + " | (none)\n";
        else if (found->second != value) said += name + ": " + value + " | " + found->second + "\n";
    }
    for (const auto& [name, value] : got)
        if (!want.count(name) && !aside.count(name)) said += name + ": (none) | " + value + "\n";
    return said;
}

}  // namespace cif_reader

// Reads the file with the independent readers; the test is skipped when none is installed.
#define READ_WITH_INDEPENDENT_READER(reading, path)                                          \
    const cif_reader::Reading reading = cif_reader::read(path);                              \
    if ((reading).status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader is installed";   \
    ASSERT_EQ((reading).status, 0) << (reading).out
