// Internal to StructureFile_Tools: the PCR layout shared by the phase reader and the phase-block
// locator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zanf/StructureFile_Tools.h"

namespace StructureFile_Tools::detail {

// Line k (1-based) with its leading blanks removed, cut to 180 characters; "" for a blank line
// or beyond the span.
std::string_view pcr_text(Lines lines, int k);

// A line (as pcr_text gives it) that is neither blank nor a "!" comment.
bool pcr_data_line(std::string_view text);

// The phase count of a PCR file (single-pattern: the third number of the first data line from
// line 2 on with at least four numbers; multi-pattern, an "NPATT " line: the first number of
// the line after "!Nph") and the first line of each phase (the first line after a "Data for
// PHASE" line that does not begin with "!"). Returns the failure message, "" on success; starts
// holds the starts found either way.
std::string pcr_phase_starts(Lines lines, int n_lines, int& n_phases, std::vector<int>& starts);

}  // namespace StructureFile_Tools::detail
