// Tables 2 to 7 of the structural report (coordinates, displacement parameters, bonds,
// angles, torsions, hydrogen bonds) with the symmetry-code footnotes of the geometry tables,
// written from the archive CIF held in memory into every report kind being written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace STRUCTURAL_REPORT_MODULE {

struct ReportTableInputs {
    const std::vector<std::string_view>* archive_lines = nullptr;  // the archive CIF, lines whole
    std::string archive_name;                                  // as given, for the messages
    bool html = false, text = false, latex = false;            // kinds written (text: the long text)
    std::string home_link_text;                                // HTML link text back to "Home"
    int max_geom = 2000;                                       // MAX_geom of the settings
    std::string block_name;                                    // ARCHIVE_BLOCK_NAME, for the text titles
};

// Each returns false when the report has to end (an archive line that cannot be read): the
// message is written, and the caller closes the report files. More symmetry-coded atoms in one
// geometry table than max_geom stop the program through CHECK_MAX, which closes every unit.
// The long text gets the tables that OPTIONS.REPORT_TABLE selects.
bool REPORT_ATOM_TABLES(const ReportTableInputs& in);
bool REPORT_GEOMETRY_TABLES(const ReportTableInputs& in);

}  // namespace STRUCTURAL_REPORT_MODULE
