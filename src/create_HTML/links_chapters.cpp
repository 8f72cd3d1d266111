// The example command files, how-to and link chapters of the HTML guide: fixed entries that
// point at the maker's web site, and two outside links about the crystallographic library.
#include <string>
#include <vector>

#include "src/create_HTML/guide_file.h"
#include "src/mirvante_build_settings.h"

namespace CREATE_HTML {

namespace {

// This string has to stay above the three lists. Namespace-scope objects of one source file are
// initialised in the order of their definitions, so a list placed before it would build its links
// from a string not yet constructed. The entries append paths that begin with "/", so a host
// ending in "/" would put a double slash in each link.
const std::string HOST(MIRVANTE_BUILD::WEB_HOST);

// The library's repository and the newsletter article that introduced it.
constexpr const char* LIBRARY_REPOSITORY = "https://repository.example.org/zanflib";
constexpr const char* LIBRARY_ARTICLE = "https://newsletter.example.org/zanflib";

// Each entry is finished HTML and is written as it stands, so a reserved character meant to be
// seen must be spelled as an entity here. The list items have no closing tag, which HTML allows.
// Every entry but the last ends in a paragraph tag, and the writer adds that one after its loop;
// an entry appended at the end therefore needs the tag put on the entry before it.
const std::vector<std::string> kExamples = {
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/rint.cfl\">  Calculation of internal R factor from hkl data included in a import.cif file</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_pnma.cfl\">  Pnma space group information</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_pbnm_pnma.cfl\">  Transformation from Pbnm to Pnma space group</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_si_x.cfl\">  Simulation of a X-ray diffraction pattern for Si</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_si_x_100.cfl\">  Simulation of a X-ray diffraction pattern for Si (particles size=100A)</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_si_n.cfl\">  Simulation of a neutron diffraction pattern for Si</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/supercell_quartz.cfl\">  Simulation of a X-ray diffraction pattern in a supercell (quartz example)</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_y2o3.cfl\">  Atom connectivity in Y2O3</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_y2o3_bvs.cfl\">  Bond valence calculation in Y2O3</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_ambi_mu.cfl\">  X-ray absorption coefficient calculation (case of ammonium bitartrate)</a>",
};

// Here every entry, the last included, carries its own paragraph tag, unlike the download entries,
// whose tags come from the loop that writes them. An entry moved from one list to the other has to
// lose or gain that tag.
const std::vector<std::string> kHowtos = {
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_whatis.pdf\"> What is MIRVANTE?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_install.pdf\"> Install MIRVANTE?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_help.pdf\"> Get help in MIRVANTE?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_start.pdf\"> Start with MIRVANTE?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_create_import_cif_file_BAXS.pdf\"> Create import.cif file on a Bruker diffractometer?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_convert_CIF_INS_files.pdf\"> Convert CIF/INS files?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_convert_to_CIF_files.pdf\"> Convert PCR or INS/RES files to CIF format?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_calculate_pdp.pdf\"> Calculate of a powder diffraction pattern from a CIF/INS file?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_create_archive_cif.pdf\"> Create a final CIF archive?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_extract_res_hkl.pdf\"> Extract .res and .hkl from a cif file?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_create_reports_tables.pdf\"> Create a experiment report and tables from a CIF file?</a><p>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/howto/MIRVANTE_howto_create_a_global_cif_file.pdf\"> Create a global CIF archive from several CIF files?</a><p>",
};

// Entries 1 to 6 of the links chapter.
const std::vector<std::string> kDownloads = {
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_setup.exe\">Automatic install of MIRVANTE (for Windows)</a>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante.exe\">MIRVANTE.exe (for Windows 64 bits)</a>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante32/mirvante.exe\">MIRVANTE.exe (for Windows 32 bits)</a>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante.ini\">Example of MIRVANTE setting file</a>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante.css\">Example of CSS file for HTML user's guide</a>",
    " <li class=\"item\"><a href=\"" + HOST + "/zarud/mirvante/mirvante_report.css\">Example of CSS file for HTML structural report</a>",
};

}  // namespace

// The three chapters go out in one pass, each as an anchor with its title followed by one list. No
// call is checked here: the writer keeps a failure in its flag, so the caller can ask failed()
// once after the chapters.
void write_example_and_link_chapters(GuideWriter& out) {
    // The anchor name is what a link to #mirvante_cfl jumps to, so a new name has to be given to
    // such links as well. The two adjacent literals form one string, and the title goes out in a
    // single call.
    out.line("<A NAME=\"mirvante_cfl\"></A><p class=\"title_1\">&nbsp;&nbsp;Examples of <font face=\"courier\"><b>.CFL</b>"
             "</font> input files :<br></p>");
    out.line("<ul>");
    for (const std::string& line : kExamples) out.line(line);
    out.line("<p>");
    out.line("</ul>");
    out.line("<br>");

    out.line("<A NAME='mirvante_howto1'></A><p class='title_1'>&nbsp;&nbsp;How to's :<br></p>");
    out.line("<ul>");
    for (const std::string& line : kHowtos) out.line(line);
    out.line("<p>");
    out.line("</ul>");
    out.line("<br>");

    out.line("<A NAME=\"mirvante_links\"></A><p class=\"title_1\">&nbsp;&nbsp;MIRVANTE links :<br></p>");
    out.line("<ul>");
    // The six entries give twelve lines, since the paragraph tag follows each of them on a line of
    // its own.
    for (const std::string& line : kDownloads) {
        out.line(line);
        out.line("<p>");
    }
    // The link constants are plain character pointers, and two pointers cannot be joined with "+".
    // Turning the first piece into a std::string makes the whole expression a string
    // concatenation.
    out.line(std::string(" <li class=\"item\"><a href=\"") + LIBRARY_REPOSITORY + "\" target=\"_blank\">ZANFLIB repository</a>");
    out.line("<p>");
    out.line(std::string(" <li class=\"item\"><a href=\"") + LIBRARY_ARTICLE + "\" target=\"_blank\">ZANFLIB:</A>");
    // This line opens no new list item, so the text continues the item of the article link above
    // it.
    out.line(" <font color=\"black\">Zonal Analysis of Numerical Frameworks, by " + std::string(MIRVANTE_BUILD::CITED_AUTHORS) + "</font>");
    out.line("</ul>");
    out.line("");
}

}  // namespace CREATE_HTML
