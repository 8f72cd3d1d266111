// The independent-reader check of a written atom or instruction file: tests/tools/structure_read.py
// run with /usr/bin/python3 as "structure_read.py <kind> <file>" (kind "pdb", "pdb_uij", "pdb_group", "xyz",
// "mcif", "ins" or "ins_cell"; "ins_f" with the reflections after the file).
// Its output holds one fact per line; status 77 says that the reader is not installed, so that
// a test leaves that check out and says so.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace structure_reader {

struct Reading {
    int status = -1;  // 0 read, 2 refused, 77 no reader installed, -1 not run
    std::vector<std::string> lines;
};

// More words after the file (the reflections of "ins_f", as "h,k,l") go to the tool after it.
inline Reading read(const std::string& kind, const std::string& path, const std::vector<std::string>& more = {}) {
    std::vector<std::string> words = {kind, path};
    words.insert(words.end(), more.begin(), more.end());
    const test_support::ToolRun run = test_support::run_tool("structure_read.py", words, 77);
    Reading r;
    r.status = run.status;
    r.lines = test_support::lines_of(run.out);
    return r;
}

// The instruction file at path as cctbx reads it: what the tool printed, or nothing (said on
// the output) when cctbx is not installed, which fails the test in CI; a refusal fails it too.
inline std::string ins_text(const std::string& path) {
    const Reading c = read("ins", path);
    std::string text;
    for (const std::string& l : c.lines) text += l + "\n";
    if (c.status == 77) {
        if (test_support::in_ci()) ADD_FAILURE() << "cctbx is not installed in CI: apt-get install python3-cctbx";
        std::cout << "cctbx is not installed: " << std::filesystem::path(path).filename().string()
                  << " is not read by it\n";
        return {};
    }
    EXPECT_EQ(c.status, 0) << text;
    return text;
}

}  // namespace structure_reader
