// The check of a document pdflatex has compiled: the PDF is there with at least the pages it
// should have, the engine's log holds no error (a line beginning with "!", which a run in
// nonstopmode writes and may go on past), and pdftotext finds the document's title in its
// text, so that an engine that ends well on a truncated or empty document does not pass.
// Pages and text are read with poppler-utils (pdfinfo, pdftotext); without them those checks
// are skipped on a developer's machine and fail in CI.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "base/Runner.h"
#include "base/Runner.h"
#include "tests/base/fake_program.h"
#include "tests/base/temp_folder.h"
#include "tests/support/reader_missing.h"

namespace pdf_check {

// Every run of blanks and line breaks made one space, and the typeset right quote (U+2019)
// made an apostrophe: a title set over two lines or with a typographic quote still matches.
inline std::string flattened(const std::string& text) {
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        if (text.compare(i, 3, "\xE2\x80\x99") == 0) {
            out += '\'';
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The document <stem>.pdf and its log <stem>.log in folder, written by pdflatex.
inline void expect_compiled(const std::string& folder, const std::string& stem, int min_pages, const std::string& title) {
    const std::string pdf = folder + "/" + stem + ".pdf";
    ASSERT_TRUE(std::filesystem::is_regular_file(pdf)) << stem << ".pdf was not written";
    const std::string log = test_support::read_file(folder + "/" + stem + ".log");
    ASSERT_FALSE(log.empty()) << stem << ".log is missing or empty";
    std::string errors;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '!') errors += line + "\n";
    EXPECT_EQ(errors, "") << "LaTeX errors in " << stem << ".log";

    if (test_support::program_on_path("pdfinfo").empty() || test_support::program_on_path("pdftotext").empty())
        MIRVANTE_READER_MISSING("poppler-utils") << "pdfinfo or pdftotext is not installed: the pages and the text of "
                                                 << stem << ".pdf are not checked";
    const std::string info_file = folder + "/" + stem + ".pdfinfo";
    ASSERT_EQ(base::run_program_to_file({"pdfinfo", pdf}, info_file), 0) << "pdfinfo cannot read " << stem << ".pdf";
    const std::string info = test_support::read_file(info_file);
    int pages = -1;
    std::istringstream fields(info);
    for (std::string line; std::getline(fields, line);)
        if (line.rfind("Pages:", 0) == 0) pages = std::stoi(line.substr(6));
    EXPECT_GE(pages, min_pages) << stem << ".pdf\n" << info;

    const std::string text_file = folder + "/" + stem + ".pdftext";
    ASSERT_EQ(base::run_program_without_input({"pdftotext", "-enc", "UTF-8", pdf, text_file}), 0)
        << "pdftotext cannot read " << stem << ".pdf";
    EXPECT_NE(flattened(test_support::read_file(text_file)).find(flattened(title)), std::string::npos)
        << "\"" << title << "\" is not in the text of " << stem << ".pdf";
}

}  // namespace pdf_check
