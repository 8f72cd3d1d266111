// Looking at a console output or a file line by line.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of a text from the first line holding `from` up to (not including) the first later
// line holding `to`.
inline std::vector<std::string> section(const std::string& text, const std::string& from, const std::string& to) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines_of(text)) {
        if (!in && l.find(from) != std::string::npos) in = true;
        else if (in && l.find(to) != std::string::npos) break;
        if (in) out.push_back(l);
    }
    return out;
}

// True when every expected line occurs in the output, in the order given.
inline ::testing::AssertionResult in_order(const std::string& out, const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = lines_of(out);
    std::size_t at = 0;
    for (const std::string& e : expected) {
        while (at < lines.size() && lines[at] != e) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing \"" << e << "\" in:\n" << out;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// True when each text occurs in the output, within a line or across lines, each after the one
// before it.
inline ::testing::AssertionResult texts_in_order(const std::string& out, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& t : texts) {
        at = out.find(t, at);
        if (at == std::string::npos) return ::testing::AssertionFailure() << "missing \"" << t << "\" in order in:\n" << out;
        at += t.size();
    }
    return ::testing::AssertionSuccess();
}

// How many lines of the output are this line.
inline int count_of(const std::string& out, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines_of(out)) n += l == line;
    return n;
}

// True when the text occurs anywhere in the output.
inline bool holds(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// The anode line a run's message says a wavelength was locked to ("... is locked to the Mo
// K-alpha1 line 0.70932 A ..."), the last one said; "" when the run said none.
inline std::string locked_wavelength(const std::string& out) {
    const std::size_t said = out.rfind(" is locked to the ");
    if (said == std::string::npos) return "";
    const std::size_t line = out.find(" line ", said);
    const std::size_t unit = line == std::string::npos ? line : out.find(" A", line + 6);
    return unit == std::string::npos ? "" : out.substr(line + 6, unit - line - 6);
}

// The file that a line "... > NAME ... has been created" of an output names whose name ends so
// (case ignored), "" when none; a name ending "_pml.cif" (the viewer CIF written beside a CIF) is
// only taken when that ending is asked for.
inline std::string created_file(const std::string& out, const std::string& ending) {
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string e = lower(ending);
    for (const std::string& l : lines_of(out)) {
        const std::size_t end = l.find(" has been created");
        const std::size_t mark = l.rfind("> ", end);
        if (end == std::string::npos || mark == std::string::npos) continue;
        std::istringstream in(l.substr(mark + 2, end - mark - 2));
        std::string name;
        in >> name;
        const std::string n = lower(name);
        if (n.size() <= e.size() || n.compare(n.size() - e.size(), e.size(), e) != 0) continue;
        if (e != "_pml.cif" && n.size() > 8 && n.compare(n.size() - 8, 8, "_pml.cif") == 0) continue;
        return name;
    }
    return {};
}

// A console line as the program writes it: the text after two blanks, or three blanks alone
// for a blank text.
inline std::string info(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? "   \n" : "  " + text + "\n";
}

// A notice between two blank lines, as the interpreters frame their messages.
inline std::string framed(const std::string& text) { return info("") + info(text) + info(""); }

// What opening a file in the editor says when the editor command of the settings is not found
// (the defaults' command unless another is given), between blank lines.
inline std::string editor_not_found(const std::string& command = "\"C:\\Program Files (x86)\\Notepad++\\notepad++.exe\"") {
    return info("") + info("  The editor " + command + " is not found: nothing is opened.") +
           info("  Give one with the editor key of the mirvante.ini setting file ([EXTERNAL APPLICATIONS]") +
           info("  section) or with the SET EDITOR keyword (SET EDITOR nano).") + info("");
}

// The keyword prompt: a blank line, then the question.
inline std::string prompt_lines() { return info(" ") + info(" > Enter keyword: "); }

// The echo of a keyword line at the prompt.
inline std::string input_echo(const std::string& line) { return framed("    >> Input command: " + line); }

// What a whole-program run's console shows between the echo of a typed line (as the console
// echoes it, upper case) and the next prompt; "<not typed>" when the line is not echoed.
inline std::string answer_to(const std::string& out, const std::string& echoed) {
    const std::string echo = "      >> Input command: " + echoed + "\n";
    const std::size_t from = out.find(echo);
    if (from == std::string::npos) return "<not typed>";
    const std::size_t start = from + echo.size();
    const std::size_t end = out.find("> Enter keyword:", start);
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The answer of an action whose own routine is not built yet.
inline std::string not_yet(const std::string& name) { return info("> " + name + " is not available yet."); }

// The read-error lines of a keyword (written without the info indent).
inline std::string read_error_lines(const std::string& keyword) {
    return " \n   >> Error reading file at line: " + keyword + " !\n \n";
}

// The full cell report (mode "out"), whose lines the cell-report tests check, stands in other
// tests as one marker line: every report, from the blank line before its banner to the last
// row of its reciprocal metric tensor, becomes kCellReportMark.
inline const std::string kCellReportMark = "<cell report>\n";
inline std::string mark_cell_reports(std::string out) {
    for (std::size_t from = out.find("   \n            Crystallographic unit cell \n"); from != std::string::npos;
         from = out.find("   \n            Crystallographic unit cell \n", from + kCellReportMark.size())) {
        const std::size_t tensor = out.find("              >>> reciprocal metric tensor:  \n", from);
        if (tensor == std::string::npos) break;
        std::size_t to = tensor;
        for (int k = 0; k < 5 && to != std::string::npos; ++k) to = out.find('\n', to) + 1;
        out = out.substr(0, from) + kCellReportMark + out.substr(to);
    }
    return out;
}

// The words of a line, cut at white space.
inline std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace test_support
