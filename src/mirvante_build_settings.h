// Values fixed when the program is built: the maker's web server, the author credit, the
// contact address, the DOI resolver, the names of people in citation texts and the report
// logos of the installation. Every value here is a neutral placeholder; an installation that
// wants its own values changes them in this one place (or defines the macro when compiling).
//
// Values fixed at build time (header only).
#pragma once

#include <array>
#include <string_view>

#ifndef MIRVANTE_BUILD_WEB_HOST
#define MIRVANTE_BUILD_WEB_HOST "https://www.example.org"
#endif
#ifndef MIRVANTE_BUILD_AUTHOR
#define MIRVANTE_BUILD_AUTHOR "The MIRVANTE developers (Example Crystallography Laboratory)"
#endif
#ifndef MIRVANTE_BUILD_AUTHOR_SHORT
#define MIRVANTE_BUILD_AUTHOR_SHORT "MIRVANTE developers"
#endif
#ifndef MIRVANTE_BUILD_EMAIL
#define MIRVANTE_BUILD_EMAIL "mirvante@example.org"
#endif
#ifndef MIRVANTE_BUILD_DOI_RESOLVER
#define MIRVANTE_BUILD_DOI_RESOLVER "https://doi.org/"
#endif

namespace MIRVANTE_BUILD {

// Scheme and host of the maker's web server; the paths below it are fixed.
inline constexpr std::string_view WEB_HOST = MIRVANTE_BUILD_WEB_HOST;
// Author credit line of the version panel, the guides and the reports.
inline constexpr std::string_view AUTHOR = MIRVANTE_BUILD_AUTHOR;
// Short form of the author credit used in the program's own citation.
inline constexpr std::string_view AUTHOR_SHORT = MIRVANTE_BUILD_AUTHOR_SHORT;
inline constexpr std::string_view EMAIL = MIRVANTE_BUILD_EMAIL;
// Prefix of every DOI address in the citation texts.
inline constexpr std::string_view DOI_RESOLVER = MIRVANTE_BUILD_DOI_RESOLVER;

// Authors of the cited papers and programs (placeholders).
inline constexpr std::string_view CITED_AUTHOR = "A. Author";
inline constexpr std::string_view CITED_AUTHORS = "A. Author, B. Author";
inline constexpr std::string_view CITED_AUTHORS_ET_AL = "A. Author et al.,";

// Report logos 2, 4 and 5: institute and team, national research organisation, university.
inline constexpr std::string_view REPORT_LOGO_INSTITUTE = "institute_logo.png";
inline constexpr std::string_view REPORT_LOGO_ORGANISATION = "organisation_logo.png";
inline constexpr std::string_view REPORT_LOGO_UNIVERSITY = "university_logo.png";

// Literature blocks of the program family's Rietveld program and pattern-plotting program:
// reference line, title line and DOI (the DOI is placed after the resolver).
inline constexpr std::string_view KESTRANE_REFERENCE = "A. Author, Journal reference of the KESTRANE program";
inline constexpr std::string_view KESTRANE_TITLE = "KESTRANE: title of the paper describing the Rietveld program";
inline constexpr std::string_view KESTRANE_DOI = "10.0000/kestrane";
inline constexpr std::string_view QUENDRAL_REFERENCE = "A. Author, Conference reference of the Quendral program";
inline constexpr std::string_view QUENDRAL_TITLE = "Quendral: title of the paper describing the pattern-plotting program";
inline constexpr std::string_view QUENDRAL_DOI = "10.0000/quendral";

// Structural report: the staff surname whose reports show the data collection strategy
// details (compared with as many leading characters of the user's name as it has), and the
// surnames of the laboratory staff (placeholders).
inline constexpr std::string_view ACQ_REPORT_USER = "STAFFNAME";
inline constexpr std::array<std::string_view, 3> REPORT_STAFF = {"STAFFNAME", "STAFFTWO", "STAFFTHREE"};

// Team codes of the institute the laboratory belongs to (site data, placeholders); the
// laboratory's own code is "TOLVA". Compared with case, trailing blanks ignored.
inline constexpr std::array<std::string_view, 11> ORVE_TEAM_CODES = {
    "TOLVA", "TEAMA", "TEAMB", "TEAMC", "TEAMD", "TEAME", "TEAMF", "TEAMG", "TEAMH", "TEAMI", "TEAMJ"};

// Structural report: the texts the refinement releases write in _computing_structure_refinement
// (compared whole after trimming) and their two stored citations.
inline constexpr std::string_view SHELXL_2014_TEXTS[] = {"SHELXL-2014/7 (Sheldrick, 2014)", "SHELXL-2016/6 (Sheldrick, 2016)",
                                                         "SHELXL-2019/2 (Sheldrick, 2019)"};
inline constexpr std::string_view SHELXL_97_TEXT = "SHELXL-97 (Sheldrick, 1997)";
inline constexpr std::string_view SHELXL_2014_CITATION = "G. M. Sheldrick, Acta Cryst. C71 (2015) 3-8.";
inline constexpr std::string_view SHELXL_97_CITATION = "G. M. Sheldrick, Acta Cryst. A64 (2008) 112-122.";

// Structural report: the papers cited for the WinGX suite and the solvent treatment, in HTML
// and LaTeX markup with their DOIs, and the deposition centre's structure-retrieval address
// (without a final "/").
struct ReportCitation {
    std::string_view html, latex, doi;
};
inline constexpr ReportCitation WINGX_CITATION = {
    "L. J. Farrugia, <i>J. Appl. Cryst.</i> <b>2012</b>, <i>45</i>, 849-854.",
    "L. J. Farrugia, \\textit{J. Appl. Cryst.} \\textbf{2012}, \\textit{45}, 849-854.", "10.1107/S0021889812029111"};
inline constexpr ReportCitation SQUEEZE_CITATION = {
    "A. L. Spek, <i>Acta Cryst.</i> <b>2015</b>, <i>C71</i>, 9-18.",
    "A. L. Spek, \\textit{Acta Cryst.} \\textbf{2015}, \\textit{C71}, 9-18.", "10.1107/S2053229614024929"};
inline constexpr ReportCitation BYPASS_CITATION = {
    "P. van der Sluis, A. L. Spek, <i>Acta Cryst.</i> <b>1990</b>, <i>A46</i>, 194-201.",
    "P. van der Sluis, A. L. Spek, \\textit{Acta Cryst.} \\textbf{1990}, \\textit{A46}, 194-201.",
    "10.1107/S0108767389011189"};
inline constexpr ReportCitation PLATON_CITATION = {
    "A. L. Spek, <i>J. Appl. Cryst.</i> <b>2003</b>, <i>36</i>, 7-13.",
    "A. L. Spek, \\textit{J. Appl. Cryst.} \\textbf{2003}, \\textit{36}, 7-13.", "10.1107/S0021889802022112"};
inline constexpr std::string_view DEPOSITION_ADDRESS = "https://www.ccdc.cam.ac.uk/structures";

}  // namespace MIRVANTE_BUILD
