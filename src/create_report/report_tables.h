// Only the structural report unit includes this header: its built-in tables (the archive
// items it reads, the diffractometer names, the contents lines, the crystal-data literals).
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace STRUCTURAL_REPORT_MODULE {

// One row of the archive item table: the item names (lower case) that share one action.
// The action of row n is chosen by its row number in parameters.cpp.
struct ItemRow {
    std::vector<const char*> names;
};

// One row of the diffractometer table: the words looked for (anywhere in the upper-cased
// value when contains, else at the start of the value as written), maker and model texts.
// The last row ("otherwise") has no words.
struct DeviceRow {
    std::vector<const char*> words;
    bool contains;
    const char* maker;
    const char* model;
};

// One entry of the report contents: anchor, HTML line, LaTeX line.
struct ContentsRow {
    const char* anchor;
    const char* html;
    const char* latex;
};

// The quoted literals of one crystal-data row, in their order, for the HTML page, the LaTeX
// document and the long text (an empty list where the row repeats the HTML literals).
struct Table1Row {
    const char* key;
    std::array<std::vector<const char*>, 3> literals;
};

struct Footnote {
    char letter;
    std::vector<const char*> pieces;
};

extern const std::vector<ItemRow> ITEM_TABLE;
extern const std::vector<DeviceRow> DEVICE_TABLE;
extern const std::vector<ContentsRow> CONTENTS_TABLE;
extern const std::vector<Table1Row> TABLE1_ROWS;
extern const std::vector<Footnote> TABLE1_FOOTNOTES_HTML;
extern const std::vector<Footnote> TABLE1_FOOTNOTES_LATEX;

// Literal k (from 0) of the crystal-data row whose key begins with row, for kind 0 (HTML),
// 1 (LaTeX) or 2 (long text).
std::string_view T1(std::string_view row, int kind, int k);

}  // namespace STRUCTURAL_REPORT_MODULE
