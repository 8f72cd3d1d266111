// StructureFile_Tools: the phases of a CIF or PCR file with the name and line range of each.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Pcr.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools {

namespace {

constexpr std::string_view kTooMany = " => Too many phases in this file ";

// Puts the shared error state and the outputs in a known condition, so a return on an error leaves
// no names or ranges from an earlier call. Going through Locate_Phase_Blocks runs this twice,
// which changes nothing because nothing has been stored in between.
void start(int& n_phases, std::span<std::string> names, std::span<std::array<int, 2>> ranges) {
    Clear_StructureFile_Error();
    n_phases = 0;
    for (std::string& name : names) name.clear();
    for (std::array<int, 2>& range : ranges) range = {0, 0};
}

// The file's lines cut to length; 0 (and the message) when it has none or cannot be read.
int read_lines(std::string_view file_name, std::size_t length, std::vector<std::string>& lines) {
    const std::string name = base::trim(file_name);
    const int count = Text_Tools::Count_File_Lines(name);
    if (count > 0) {
        Text_Tools::Read_File_Lines(name, count, lines, length);
        if (!Text_Tools::Err_Text) {
            lines.resize(static_cast<std::size_t>(count));
            return count;
        }
    }
    Set_StructureFile_Error("No lines were read for " + name + " !!");
    return 0;
}

}  // namespace

void Locate_Phase_Blocks(std::string_view file_name, int& n_phases, std::span<std::string> names,
                         std::span<std::array<int, 2>> ranges) {
    start(n_phases, names, ranges);
    const std::size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos) {
        Set_StructureFile_Error("No extension was found in the name of the file!");
        return;
    }
    // Takes at most three characters after the last dot, in either case: "a.cif" and "a.Cif2" both
    // give "CIF", while a name ending in a dot gives "" and is refused below.
    const std::string extension = base::to_upper(file_name.substr(dot + 1, 3));
    if (extension == "CIF")
        Locate_Cif_Phase_Blocks(file_name, n_phases, names, ranges);
    else if (extension == "PCR")
        Locate_Pcr_Phase_Blocks(file_name, n_phases, names, ranges);
    else
        Set_StructureFile_Error("Extension for this file not valid!");
}

void Locate_Cif_Phase_Blocks(std::string_view file_name, int& n_phases, std::span<std::string> names,
                             std::span<std::array<int, 2>> ranges) {
    start(n_phases, names, ranges);
    std::vector<std::string> lines;
    const int n_lines = read_lines(file_name, 150, lines);
    if (n_lines == 0) return;
    // Both spans are indexed by the same phase number, so the shorter one sets the limit.
    const int capacity = static_cast<int>(std::min(names.size(), ranges.size()));
    // A global block is a phase when it holds a structure (Cif_Scan::holds_structure).
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    // The views point into lines, which therefore must not be changed while they are in use.
    const Text_Tools::Cif_Scan scan(views);
    for (int i = 1; i <= n_lines; ++i) {
        const std::string_view t = base::trim_view(lines[static_cast<std::size_t>(i - 1)]);
        const std::string_view text = t.substr(std::min(t.find_first_not_of(' '), t.size()));
        if (text.empty() || text[0] == '#') continue;
        // Block headers ignore case in CIF, data_global among them.
        if (base::to_lower(text).find("data_global") != std::string::npos) {
            // The scan counts lines from 0 and this loop from 1. A line that merely mentions
            // data_global is skipped, as is a global block without a structure; its lines then
            // stay in the range of the phase before it. The test for none must come first, since b
            // indexes blocks.
            const std::size_t b = scan.block_of_line(static_cast<std::size_t>(i - 1));
            if (b == Text_Tools::Cif_Scan::none || scan.blocks()[b].line != static_cast<std::size_t>(i - 1) ||
                !scan.holds_structure(b))
                continue;
        }
        if (!Text_Tools::Cif_Line_Opens_Block(text)) continue;
        if (n_phases > 0) ranges[static_cast<std::size_t>(n_phases - 1)][1] = i - 1;
        if (n_phases == capacity) {
            Set_StructureFile_Error(kTooMany);
            return;
        }
        // Drops the five characters of "data_" to leave the block's name.
        names[static_cast<std::size_t>(n_phases)] = base::trim(text.substr(5));
        ranges[static_cast<std::size_t>(n_phases)] = {i, 0};
        ++n_phases;
    }
    // An end of 0 marks a range still open, which then runs to the end of the file.
    if (n_phases > 0 && ranges[static_cast<std::size_t>(n_phases - 1)][1] == 0)
        ranges[static_cast<std::size_t>(n_phases - 1)][1] = n_lines;
}

void Locate_Pcr_Phase_Blocks(std::string_view file_name, int& n_phases, std::span<std::string> names,
                             std::span<std::array<int, 2>> ranges) {
    start(n_phases, names, ranges);
    std::vector<std::string> lines;
    const int n_lines = read_lines(file_name, 80, lines);
    if (n_lines == 0) return;
    // Every range is preset to the whole file, including those that get no phase, and keeps that
    // value if no phase count is found.
    for (std::array<int, 2>& range : ranges) range = {1, n_lines};
    int count = 0;
    std::vector<int> starts;
    const std::string failure = detail::pcr_phase_starts(lines, n_lines, count, starts);
    if (count == 0) {
        Set_StructureFile_Error(failure);
        return;
    }
    const int capacity = static_cast<int>(std::min(names.size(), ranges.size()));
    // This is the announced count, limited by capacity. When fewer starts are found, n_phases
    // still includes the phases not located, whose names stay empty.
    n_phases = std::min(count, capacity);
    const int found = std::min(static_cast<int>(starts.size()), n_phases);
    for (int p = 0; p < found; ++p) {
        const int first = starts[static_cast<std::size_t>(p)];
        names[static_cast<std::size_t>(p)] = std::string(base::trim_view(detail::pcr_text(lines, first)));
        ranges[static_cast<std::size_t>(p)][0] = first;
        // After a failure the last lines keep their preset.
        if (failure.empty())
            ranges[static_cast<std::size_t>(p)][1] = p + 1 < found ? starts[static_cast<std::size_t>(p + 1)] - 1 : n_lines;
    }
    if (!failure.empty())
        Set_StructureFile_Error(failure);
    else if (count > capacity)
        Set_StructureFile_Error(kTooMany);
}

}  // namespace StructureFile_Tools
