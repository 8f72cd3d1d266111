// A small CIF 1.1 syntax check for the files the program writes. Every test that writes a CIF
// runs it: a file that a CIF reader refuses is a fault even when each line looks right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace cif_check {

struct Error {
    int line = 0;  // 1-based line of the text where the fault was seen
    std::string message;
};

// The faults of a CIF text: a data_ heading with a name before any data, block names unique,
// data names unique in a block (case ignored), one value after a name outside a loop, a loop with
// names and a positive multiple of their count in values, quotes and text fields closed, no bare
// value that begins with _ $ [ ] or is a reserved word, lines of at most 2048 printable ASCII
// characters or tabs.
std::vector<Error> syntax_errors(std::string_view text);
// The same for a file; a file that cannot be read is one fault on line 0.
std::vector<Error> syntax_errors_of_file(const std::string& path);
// "line N: message" per fault, one per line.
std::string describe(const std::vector<Error>& errors);

}  // namespace cif_check

// EXPECT_TRUE(IsValidCif(path)): the faults of the file, with their lines, on failure.
::testing::AssertionResult IsValidCif(const std::string& path);
