// The guide's sections of example command files, how-to documents and download links: fixed
// lists whose links point at the distribution server, and the guide's closing footnote.
#include <span>
#include <string>
#include <string_view>

#include "src/create_LTX.h"
#include "src/create_LTX/frame.h"
#include "src/create_LTX/sections.h"
#include "src/create_report.h"

namespace {

using namespace LTX_GUIDE;

// One example command file: the item text up to its link (ending with one blank), the file's
// name on the distribution server, and its keyword lines as shown, blanks and case kept.
struct CflExample {
    // Raw LaTeX that already opens with its own "\item", unlike the how-to and download labels, to
    // which link() adds it. Chemical formulas stand in math mode ("$Y_2O_3$") because a bare
    // underscore is an error in ordinary LaTeX text.
    std::string_view description;
    // Bare file name; MRV_MANUAL_CFL_EXAMPLES puts the server and "/zarud/mirvante/" before it.
    std::string_view file;
    // A view that owns nothing: the array behind it must outlive the table, which the
    // namespace-scope kExample...Lines arrays do.
    std::span<const std::string_view> lines;
};

// One how-to document: its file on the distribution server and the question it answers.
struct HowTo {
    // Bare file name; MRV_MANUAL_HOWTOS adds the "/zarud/mirvante/howto/" folder.
    std::string_view file;
    std::string_view label;
};

// One download: its path on the distribution server and its label.
struct Download {
    // Full path from the server's root. It begins with "/" because link() joins host and path with
    // nothing between them.
    std::string_view path;
    std::string_view label;
};

// The keyword lines are printed inside a verbatim environment, so underscores as in "SEARCH_GROUP"
// need no backslash, and the two leading blanks appear on the page as the indent.
constexpr std::string_view kExample1Lines[] = {"  FILE import.cif", "  SEARCH_GROUP get", "  RINT"};
constexpr std::string_view kExample2Lines[] = {"  SG P n m a", "  SG_INFO"};
constexpr std::string_view kExample3Lines[] = {"  CELL 5.5 5.7 7.7", "  SG P b n m", "  MAT b c a"};
constexpr std::string_view kExample4Lines[] = {"  CELL 5.43", "  SG F D -3 M", "  ATOM SI SI 1/8 1/8 1/8", "  WAVE 1.5406", "  GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT"};
// The same input as the previous example except for "SIZE=100" on its last line, so a change to
// the shared silicon lines belongs in both.
constexpr std::string_view kExample5Lines[] = {"  CELL 5.43", "  SG F D -3 M", "  ATOM SI SI 1/8 1/8 1/8", "  WAVE 1.5406", "  GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT   SIZE=100"};
constexpr std::string_view kExample6Lines[] = {"  CELL 5.43", "  SG F D -3 M", "  ATOM SI SI 1/8 1/8 1/8", "  WAVE 1.59", "  BEAM NEUT", "  GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT"};
constexpr std::string_view kExample7Lines[] = {"  TITL quartz", "  CELL 4.913   4.913   5.404  90.00  90.00 120.00", "  SG P 32 2 1", "  ATOM Si Si 0.47 0. 2/3", "  ATOM O  O  0.4146 0.78543 0.0109", "  GEN_EQUIV_ATOMS", "  SUPERCELL 2 2 2", "  WAVE X_CU", "  GEN_HKL 2theta_min=0 2theta_max= 120 PAT"};
constexpr std::string_view kExample8Lines[] = {"  CELL 10.601", "  SG I A -3", "  ATOM Y1 Y 1/4 1/4 1/4", "  ATOM Y2 Y 0.467 0. 1/4", "  ATOM O O 0.109 0.348 0.119", "  SITE_INFO", "  CONN Y1 3.", "  CONN Y2 3."};
constexpr std::string_view kExample9Lines[] = {"  CELL 10.601", "  SG I A -3", "  ATOM Y1 Y+3   1/4   1/4   1/4", "  ATOM Y2 Y+3   0.467 0.    1/4", "  ATOM O  O-2   0.109 0.348 0.119", "  SITE_INFO", "  CONN BVS"};
constexpr std::string_view kExample10Lines[] = {"  TITLE Ammonium bitartrate C4H5O6, NH4", "  WAVE X_MO", "  CELL 7.641 7.767 11.033", "  ZUNIT 4", "  CHEM C4 H9 N1 O6 ", "  SIZE 0.1 0.2 0.3   ", "  MU"};
// Table order is the printed order. A new example needs its line array declared above and one
// entry here; the span takes the array's length by itself, 3 lines for rint.cfl and 7 for
// mirvante_y2o3_bvs.cfl.
constexpr CflExample kExamples[] = {
    {"\\item Calculation of internal R factor from hkl data included in a import.cif file ", "rint.cfl", kExample1Lines},
    {"\\item Pnma space group information ", "mirvante_pnma.cfl", kExample2Lines},
    {"\\item Transformation from Pbnm to Pnma space group ", "mirvante_pbnm_pnma.cfl", kExample3Lines},
    {"\\item Simulation of a X-ray diffraction pattern for Si ", "mirvante_si_x.cfl", kExample4Lines},
    {"\\item Simulation of a X-ray diffraction pattern for Si (particles size=100A) ", "mirvante_si_x_100.cfl", kExample5Lines},
    {"\\item Simulation of a neutron diffraction pattern for Si ", "mirvante_si_n.cfl", kExample6Lines},
    {"\\item Simulation of a X-ray diffraction pattern in a supercell (quartz example) ", "supercell_quartz.cfl", kExample7Lines},
    {"\\item Atom connectivity in $Y_2O_3$ ", "mirvante_y2o3.cfl", kExample8Lines},
    {"\\item Bond valence calculation in $Y_2O_3$ ", "mirvante_y2o3_bvs.cfl", kExample9Lines},
    {"\\item X-ray absorption coefficient calculation (case of ammonium bitartrate) ", "mirvante_ambi_mu.cfl", kExample10Lines},
};
constexpr std::string_view kExamplesTitle = "\\SousTitre{Examples of \\texttt{.CFL} input files}";

constexpr HowTo kHowTos[] = {
    {"MIRVANTE_whatis.pdf", "What is MIRVANTE?"},
    {"MIRVANTE_howto_install.pdf", "Install MIRVANTE?"},
    {"MIRVANTE_howto_help.pdf", "Get help in MIRVANTE?"},
    {"MIRVANTE_howto_start.pdf", "Start with MIRVANTE?"},
    {"MIRVANTE_howto_create_import_cif_file_BAXS.pdf", "Create import.cif file on a Bruker diffractometer?"},
    {"MIRVANTE_howto_convert_CIF_INS_files.pdf", "Convert CIF/INS files?"},
    {"MIRVANTE_howto_convert_to_CIF_files.pdf", "Convert PCR or INS/RES to CIF format?"},
    {"MIRVANTE_howto_calculate_pdp.pdf", "Calculate of a powder diffraction pattern from a CIF/INS file?"},
    {"MIRVANTE_howto_create_archive_cif.pdf", "Create a final CIF archive?"},
    {"MIRVANTE_howto_extract_res_hkl.pdf", "Extract .res and .hkl from a cif file?"},
    {"MIRVANTE_howto_create_reports_tables.pdf", "Create a experiment report and tables from a CIF file?"},
    {"MIRVANTE_howto_create_a_global_cif_file.pdf", "Create a global CIF archive from several CIF files?"},
};
constexpr std::string_view kHowTosTitle = "\\SousTitre{How to's}";

// Both program entries end in "mirvante.exe"; only the "mirvante32" folder tells the 32-bit one
// apart. Labels are typeset as LaTeX, hence "\\mrv~" with a tie that keeps the blank after the
// macro.
constexpr Download kDownloads[] = {
    {"/zarud/mirvante/mirvante_setup.exe", "Automatic install of \\mrv~ (for Windows)"},
    {"/zarud/mirvante/mirvante.exe", "MIRVANTE.exe (for Windows 64 bits)"},
    {"/zarud/mirvante/mirvante32/mirvante.exe", "MIRVANTE.exe (for Windows 32 bits)"},
    {"/zarud/mirvante/mirvante.ini", "Example of MIRVANTE setting file"},
    {"/zarud/mirvante/mirvante.css", "Example of CSS file for HTML user's guide"},
    {"/zarud/mirvante/mirvante_report.css", "Example of CSS file for HTML structural report"},
};
constexpr std::string_view kForgePath = "/projects/zanflib";
constexpr std::string_view kForgeLabel = "ZANFLIB repository";
constexpr std::string_view kArticlePath = "/resources/commissions/crystallographic-computing/newsletters/1/zanflib";
constexpr std::string_view kDownloadsTitle = "\\SousTitre{\\mrv~ download and links}";

// The label of the library's article in the newsletter: its name, its title and, after "by",
// its two authors.
constexpr std::string_view kArticleTitle = "ZANF: Zonal Analysis of Numerical Frameworks by ";

constexpr std::string_view kBeginItemize = "\\begin{itemize}";
constexpr std::string_view kEndItemize = "\\end{itemize}";

// Builds one list item from four parts. With an empty `between`, the path
// "/zarud/mirvante/mirvante.ini" gives "\item \href{", the host, that path, "}{Example of MIRVANTE
// setting file}". Nothing is escaped, so path and label must already be valid LaTeX with balanced
// braces.
std::string link(std::string_view host, std::string_view path, std::string_view between, std::string_view label) {
    // The views are turned into std::string first because + cannot join a literal and a
    // string_view.
    return "\\item \\href{" + std::string(host) + std::string(path) + "}" + std::string(between) + "{" +
           std::string(label) + "}";
}

}  // namespace

void MRV_MANUAL_CFL_EXAMPLES() {
    // One name serves both open_section and close_section, so the two calls cannot drift apart.
    constexpr std::string_view file = "MRV_manual_CFL_examples.tex";
    // When the section does not open, nothing is written and close_section is not called.
    if (!open_section(file)) return;
    section_line(kExamplesTitle);
    // An empty line ends the paragraph in LaTeX, which keeps the title apart from the list.
    section_line("");
    section_line(kBeginItemize);
    // True for the first table entry alone. The extra blank shows only in the .tex source, since
    // TeX reads a run of blanks in ordinary text as one.
    bool first = true;
    for (const CflExample& example : kExamples) {
        // The first item's link is set off by one more blank than the others'.
        section_line(std::string(example.description) + (first ? " " : "") + "\\href{" + std::string(DISTRIBUTION_SERVER) +
                     "/zarud/mirvante/" + std::string(example.file) + "} {[.cfl]}");
        first = false;
        section_line("\\begin{verbatim}");
        // Between the two verbatim markers LaTeX interprets nothing, so no example line may itself
        // contain "\end{verbatim}".
        for (std::string_view line : example.lines) verbatim_line(line);
        section_line("\\end{verbatim}");
    }
    // Closes the list only after the last example; each "\item" and its verbatim block must lie
    // inside it.
    section_line(kEndItemize);
    close_section(file);
}

void MRV_MANUAL_HOWTOS() {
    constexpr std::string_view file = "MRV_manual_howtos.tex";
    if (!open_section(file)) return;
    section_line(kHowTosTitle);
    section_line("");
    section_line(kBeginItemize);
    // The path joined for each entry is a temporary string. It lives until the whole statement
    // ends, and by then link() has copied it into its result.
    for (const HowTo& howto : kHowTos)
        section_line(link(DISTRIBUTION_SERVER, "/zarud/mirvante/howto/" + std::string(howto.file), "", howto.label));
    section_line(kEndItemize);
    close_section(file);
}

void MRV_MANUAL_DOWNLOADS() {
    constexpr std::string_view file = "MRV_manual_downloads.tex";
    if (!open_section(file)) return;
    section_line(kDownloadsTitle);
    section_line("");
    section_line(kBeginItemize);
    // These paths are already complete, so they go to link() unchanged, without the folder prefix
    // the how-tos need.
    for (const Download& download : kDownloads)
        section_line(link(DISTRIBUTION_SERVER, download.path, "", download.label));
    // The two links on other hosts follow the table inside the same list, making eight items with
    // the six downloads.
    section_line(link(CODE_FORGE, kForgePath, "", kForgeLabel));
    // The article's link alone has a blank between its two braced groups.
    section_line(link(NEWSLETTER_SITE, kArticlePath, " ", std::string(kArticleTitle) + std::string(MIRVANTE_BUILD::CITED_AUTHORS)));
    section_line(kEndItemize);
    // The guide's closing footnote; the master document ends the document itself.
    LATEX_END("notice");
    // Comes after LATEX_END, so the footnote is ended while this section is still open.
    close_section(file);
}
