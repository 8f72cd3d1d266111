// The style block of the program's HTML pages: the user's guide and the structural report.
#include <array>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_HTML.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

// The built-in block, written when the installation has no style-sheet file for the page.
constexpr std::array<std::string_view, 40> kStyleRows = {
    "<style TYPE='text/css'>",
    "  .title_main { font-family:'Trebuchet MS',Arial; font-size:24px; color:#AA0000; margin-left:50px; margin-right:50px; text-align:center; font-weight:bold; }",
    "  .title_1    { font-family:'Trebuchet MS',Arial; font-size:20px; color:#880000; margin-left:20px; background-color:#f5f5f5; }",
    "  .title_2    { font-family:'Trebuchet MS',Arial; font-size:20px; color:#880000; margin-left:50px; margin-right:50px; background-color:#f5f5f5; }",
    "  .title_3    { font-family:'Courier new';        font-size:14px; color:#660000; font-weight:bold; margin-left:30px;}",
    "  .date    { font-family: 'Courier new';        font-size:14px; color:#660000; font-weight:bold; margin-left:30px; background-color:#f5f5f5;}   ",
    "  .founds   { color:#AAAAAA; font-size:12px;}",
    "  .header   { font-family:'Trebuchet MS',Arial; font-size:10px; color:#CCCCCC; margin-left:50px; line-height: 10pt;}",
    "  .retrait_1  { font-family: Calibri, 'Trebuchet MS',Arial; font-size:14px;  margin-left:50px; margin-right:50px; text-align:justify; line-height:18.0pt;  }",
    "  .retrait_2  { font-family:'Trebuchet MS',Arial; font-size:14px; margin-left:50px; margin-right:50px; text-align:justify; line-height:18.0pt; color:#AAAAAA; }",
    "  .retrait_st  { font-family: Calibri, 'Trebuchet MS',Arial; font-size:14px;  margin-left:100px; margin-right:50px; text-align:justify; line-height:18.0pt;  }",
    "  .item       { font-family:'Trebuchet MS',Arial; font-size:14px; color:#aa0000;}",
    "  .item_1     { background-color:#f5f5f5;}",
    "  .item_2     { font-family:'Trebuchet MS',Arial; font-size:16px; color:#aa0000;}",
    "  .ligne_1    { background-color : #FAFAFA; margin-left:100px;}",
    "  .ligne_2    { background-color : #EEEEEE; margin-left:100px;}",
    "  .ligne_0    { margin-left:100px;}",
    "  .color_grey1{color:#323232;}",
    "  .cadre { background:#fafafa; border: 1px solid #F9F9F9;",
    "           margin-top: 0px; margin-left: 25px; margin-right: 25px; padding-right: 0px;",
    "           -moz-border-radius: 10px;",
    "    -webkit-border-radius: 10px;",
    "           -border-radius: 10px;}",
    "  hr {border-color: #CCC; background-color: #CCC; height:1px; padding: 0; border:0; margin-left:50px; margin-right:50px;}",
    "",
    " a:link,",
    "  a:active",
    "    { color:#666666;",
    "      text-decoration:none;",
    "      background-color:transparent;}",
    "  a:visited",
    "    { color:#666666;",
    "      text-decoration:none;",
    "      background-color:transparent;}",
    "  a:hover",
    "    { color:rgb(92,92,92);",
    "      text-decoration:none;",
    "      font-weight:bold;",
    "      background-color:transparent;}",
    "</style>",
};

}  // namespace

namespace {

// The style-sheet file is read on a unit of its own, apart from the page being written.
constexpr int CSS_UNIT = 83;
constexpr std::size_t CSS_LINE_LENGTH = 1024;

// Copies the lines of the style-sheet file, less blank lines and lines whose first non-blank
// character is "/" or "*" (comment lines), with their trailing blanks removed. False when the
// file cannot be opened; a read that fails ends the copy.
bool copy_style_file(int unit, const std::string& name) {
    if (base::open_unit(CSS_UNIT, name, base::OpenMode::Old) != 0) {
        base::close_unit(CSS_UNIT);
        return false;
    }
    std::string line;
    while (base::read_line(CSS_UNIT, line) == 0) {
        if (line.size() > CSS_LINE_LENGTH) line.resize(CSS_LINE_LENGTH);
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        if (line[first] == '/' || line[first] == '*') continue;
        base::write_line(unit, base::trim_view(line));
    }
    base::close_unit(CSS_UNIT);
    return true;
}

}  // namespace

void WRITE_HTML_CSS(int unit, std::string_view kind) {
    const std::string mode = base::trim(kind);
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_HTML_css (" + mode + ")");
    std::string name;
    if (mode == "mirvante") {
        name = base::trim(MIRVANTE_MODULE::MIRVANTE.css_file);
    } else if (mode == "report") {
        name = base::trim(MIRVANTE_MODULE::MIRVANTE.report_css_file);
    }
    // A style-sheet file that exists but cannot be read gives the built-in block.
    if (!name.empty() && base::file_exists(name)) {
        if (const auto found = base::resolve_existing(name); found && copy_style_file(unit, *found)) return;
    }
    for (std::string_view row : kStyleRows) base::write_line(unit, row);
}
