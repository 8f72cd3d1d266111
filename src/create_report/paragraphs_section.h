// The crystal-study paragraph of the structural report and what it leaves for later sections.
// Only the report unit includes this header.
#pragma once

#include <string>
#include <string_view>

namespace STRUCTURAL_REPORT_MODULE {

// Radiation name in the form of each kind ("?" for a radiation other than Mo or Cu K-alpha).
struct RadiationNames {
    std::string html = "?", latex = "?", text = "?", alltt = "?";
};
inline RadiationNames RADIATION_NAME;
inline std::string MONOCHROMATOR_TEXT;
inline std::string CENTRIC_TEXT = "?";
// The archive's space group is a chiral (Sohncke) group.
inline bool SG_CHIRAL = false;

// The radiation names for an archive radiation type (only its first five characters count).
RadiationNames radiation_names(std::string_view radiation_type);
// The stored monochromator text: enclosed in single quotes unless it already is.
std::string quoted_monochromator(std::string_view text);
// The printed monochromator: between the first and last quote, "graphite" with " monochromator".
std::string monochromator_text(std::string_view stored);

}  // namespace STRUCTURAL_REPORT_MODULE
