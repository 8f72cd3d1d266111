// Logos, the pictures of the X-ray study section and the structure-visualization section of
// the structural report. Only the report unit includes this header.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace STRUCTURAL_REPORT_MODULE {

// What the pictures step of one report found, read again by the structure visualization.
struct PictureSlotsRecord {
    std::array<std::string, 3> IMG_FILE_;
    std::array<bool, 3> IMG_FOUND = {false, false, false};
    std::array<std::string, 3> IMG_HTML_TAG, IMG_LATEX_TAG;  // any length
    std::string ORTEP_PNG_FILE;
    bool ORTEP_PNG_MADE = false;  // the converter made ORTEP_PNG_FILE for the LaTeX document
};
inline PictureSlotsRecord PICTURE_SLOTS;

// Logo files this run copied into the current folder; only these are ever deleted.
inline std::vector<std::string> LOGO_COPIES;

// Copies the logos found in the installation's img/ folder next to the report and returns the
// HTML logo line (empty when no logo is shown). A file of the same name already in the
// current folder is used when it is byte-identical and otherwise left untouched, its logo left
// out with a message.
std::string report_logo_line();
// Deletes the logo copies this run made (after a LaTeX report has become a PDF).
void remove_report_logo_copies();

// The PNG name of a picture: the name up to and including its last "." followed by "png".
std::string png_name_of(std::string_view picture);
// Text safe inside a quoted HTML attribute.
std::string html_attribute(std::string_view text);
// A file name LaTeX can read in \includegraphics as given.
bool latex_usable_name(std::string_view name);

}  // namespace STRUCTURAL_REPORT_MODULE
