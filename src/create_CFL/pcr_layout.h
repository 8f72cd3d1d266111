// Internal part of create_CFL (only pcr.cpp and pcr_data.cpp include it): the rows of the
// two PCR layouts.
#pragma once

#include <array>
#include <vector>

namespace CREATE_CFL_MODULE {

// When a row is written.
enum class PcrWhen { always, mpo_clear, mpo_set, ref_clear, ref_set, atoms, no_atoms, pv, tch, title, no_title };

// One row of a layout: its number in the layout, its condition and its fixed texts in the
// order they stand on the line (null past the last one); the writer puts the row's numbers
// between them.
struct PcrRow {
    int no;
    PcrWhen when;
    std::array<const char*, 3> text;
};

// The rows in file order, the variants of a line side by side: 55 entries for the 49 lines
// of the single-pattern layout, 65 for the 62 of the multi-pattern layout (the last four of
// each only with the preferred-orientation option).
extern const std::vector<PcrRow> PCR_SINGLE_ROWS;
extern const std::vector<PcrRow> PCR_MULTI_ROWS;

}  // namespace CREATE_CFL_MODULE
