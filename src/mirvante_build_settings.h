// Values fixed when the program is built: the maker's web server, the author credit, the
// contact address, the DOI resolver, the names of people in citation texts and the report
// logos of the installation. Every value here is a neutral placeholder; an installation that
// wants its own values changes them in this one place (or defines the macro when compiling).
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

}  // namespace MIRVANTE_BUILD
