// Logos, the pictures of the X-ray study section and the structure-visualization section.
#include "src/create_report/pictures_section.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

using REPORT_FILES::HTML_UNIT;
using REPORT_FILES::LATEX_UNIT;

// Writes the logos and up to three pictures into the HTML and LaTeX reports. report_pictures fills
// PICTURE_SLOTS through search_slot, builds the tags and converts the drawing to PNG for LaTeX.
// report_structure_visualization reads the same slots, so it must run after it. report_logo_line
// notes the files it copies in LOGO_COPIES, and remove_report_logo_copies later deletes exactly
// those.
constexpr std::size_t NAME_LENGTH = 32;
// Written in lower case because the logo name is lowered before the comparison. A logo with one of
// these names is stretched to a fixed width.
constexpr std::string_view SPACERS[] = {"vide.png", "vide.jpg", "empty.png", "empty.jpg"};
// Indexed by slot number, so the order must stay that of PICTURE_SLOTS: 0 crystal picture, 1
// diffraction frame, 2 drawing.
constexpr std::string_view EMBEDDED[] = {
    " file (crystal picture) has been embedded into the structural report.",
    " file (diffraction frame) has been embedded into the structural report.",
    " file (ORTEP drawing) has been embedded into the structural report.",
};

void w(int unit, std::string_view text) { base::write_line(unit, text); }

// Names resolve as the file queries do (a name may match without regard to case).
bool same_bytes(const std::string& a, const std::string& b) {
    const auto ra = base::resolve_existing(a), rb = base::resolve_existing(b);
    // A file that cannot be resolved or opened counts as different, so the caller leaves the logo
    // out instead of relying on an unknown file.
    if (!ra || !rb) return false;
    std::ifstream fa(*ra, std::ios::binary), fb(*rb, std::ios::binary);
    if (!fa || !fb) return false;
    // With both end iterators given, std::equal also returns false for files of different length,
    // so no size test is needed. Two empty files are equal.
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

void embedded_message(std::string_view name, int slot) {
    // The name is cut before it is padded, so that a long one does not push the text out of its
    // column.
    IO_MODULE::WRITE_INFO("    . " + base::pad(base::cut(base::trim(name), NAME_LENGTH), NAME_LENGTH) +
                          std::string(EMBEDDED[slot]));
}

// The converter started with its own words, its option words and the two names as separate
// arguments, and waited for; true when the PNG is there afterwards.
bool convert_to_png(const std::string& gif, const std::string& png) {
    const MIRVANTE_MODULE::APPLICATION_RECORD& convert = MIRVANTE_MODULE::MY_CONVERT;
    std::vector<std::string> argv = base::split_words(base::trim(convert.COMMAND));
    // With no command configured the conversion is skipped, but a PNG of that name already in the
    // folder still gives true.
    if (!argv.empty()) {
        for (std::string& word : base::split_words(base::trim(convert.OPTIONS))) argv.push_back(std::move(word));
        argv.push_back(gif);
        argv.push_back(png);
        base::run_program(argv);
    }
    return base::file_exists(png);
}

// Fills one slot. If its option is switched off, no search runs and the slot ends with an empty
// name and a false flag.
void search_slot(int slot, std::string_view job) {
    using namespace GLOBAL_VARIABLES;
    PictureSlotsRecord& p = PICTURE_SLOTS;
    std::string picture;
    bool found = false;
    if (slot == 0 && Report_crystal_picture) GET_IMG_FILE_TO_INCLUDE(job, "pict", picture, found);
    if (slot == 1 && Report_diffraction_frame) GET_IMG_FILE_TO_INCLUDE(job, "sfrm", picture, found);
    if (slot == 2 && Report_structure_ortep) {
        IO_MODULE::WRITE_INFO("");
        if (CHECKCIF_FILE_EXIST) GET_ORTEP_FILE_FROM_CHECKCIF_HTML(picture);
        // The name from the CheckCIF page is empty unless the file was copied, so a non-empty one
        // needs no further test. Otherwise the ordinary search takes over.
        if (!base::trim(picture).empty()) {
            found = true;
        } else {
            GET_ORTEP_FILE_TO_INCLUDE(job, picture, found);
        }
    }
    p.IMG_FILE_[slot] = base::trim(picture);
    p.IMG_FOUND[slot] = found;
}

}  // namespace

std::string png_name_of(std::string_view picture) {
    const std::string name = base::trim(picture);
    const std::size_t dot = name.rfind('.');
    // Only the last point counts: "a.b.gif" becomes "a.b.png". A name without a point gives just
    // "png".
    return (dot == std::string::npos ? std::string() : name.substr(0, dot + 1)) + "png";
}

std::string html_attribute(std::string_view text) {
    std::string r;
    for (const char c : TYPO_MODULE::escape_html(text)) {
        // Needed because report_logo_line puts the name between single quotes, where an apostrophe
        // would end the attribute. It is replaced after the general escaping, so that the "&" of
        // the entity is not escaped in turn: "l'eau.png" becomes "l&#39;eau.png".
        if (c == '\'') r += "&#39;";
        else r.push_back(c);
    }
    return r;
}

// These characters have a meaning of their own in LaTeX; a "%" in the name, for example, would
// start a comment and hide the closing brace of the tag. An empty name passes, so callers test for
// a found picture first.
bool latex_usable_name(std::string_view name) { return name.find_first_of("%#{}\\~") == std::string_view::npos; }

std::string report_logo_line() {
    using namespace GLOBAL_VARIABLES;
    const std::string folder = base::trim(MIRVANTE_MODULE::MIRVANTE.folder);
    std::string line;
    int shown = 0;
    // The count is held between 0 and 5: a negative NB_LOGO shows nothing, and 8 is treated as 5.
    // LOGO is indexed from 1.
    for (int i = 1; i <= std::min(std::max(NB_LOGO, 0), 5); ++i) {
        const std::string logo = base::trim(LOGO(i));
        // The copy goes next to the report under its bare name only.
        if (folder.empty() || logo.empty() || base::file_part(logo) != logo || logo == "." || logo == "..") continue;
        const std::string full = base::join_path(base::join_path(folder, "img"), logo);
        if (!base::file_exists(full)) continue;
        if (base::file_exists(logo)) {
            // An identical file already in the folder is shown but not added to LOGO_COPIES, so a
            // file that was there before the run is not deleted later.
            if (!same_bytes(full, logo)) {
                IO_MODULE::WRITE_INFO("    . " + logo + ": a different file of that name is in the current folder, logo left out.");
                continue;
            }
        } else {
            if (!base::copy_file(full, logo)) continue;
            // A logo listed twice, or copied again later in the run, is noted once.
            if (std::find(LOGO_COPIES.begin(), LOGO_COPIES.end(), logo) == LOGO_COPIES.end())
                LOGO_COPIES.push_back(logo);
        }
        const std::string lower = base::to_lower(logo);
        const bool spacer = std::find(std::begin(SPACERS), std::end(SPACERS), lower) != std::end(SPACERS);
        // Counts the logos shown, not the loop index: if logo 1 is skipped, logo 2 still opens the
        // paragraph.
        line += (shown++ == 0 ? "<p class='retrait_1'>" : "&nbsp;&nbsp;");
        line += std::string("<img ") + (spacer ? "width=800 height=35" : "height=35") + " src='" + html_attribute(logo) + "'>";
    }
    return line;
}

void remove_report_logo_copies() {
    for (const std::string& name : LOGO_COPIES) base::remove_file(name);
    // Emptied so that a second call does not delete a file of the same name created in the
    // meantime.
    LOGO_COPIES.clear();
}

void report_pictures() {
    using namespace GLOBAL_VARIABLES;
    PictureSlotsRecord& p = PICTURE_SLOTS;
    // Clears what an earlier report left, since the tags are tested for emptiness below and the
    // visualization section trusts the flags.
    p = {};
    const std::string job = base::trim(ARCHIVE_BLOCK_NAME);
    for (int k = 0; k < 3; ++k) search_slot(k, job);
    if (!p.IMG_FOUND[0] && !p.IMG_FOUND[1] && !p.IMG_FOUND[2]) {
        IO_MODULE::WRITE_INFO("");
        return;
    }
    for (int k = 0; k < 3; ++k) {
        if (!p.IMG_FOUND[k]) continue;
        p.IMG_HTML_TAG[k] = "<img height=250 src=\"" + html_attribute(p.IMG_FILE_[k]) + "\">";
        // The drawing is left out here because its LaTeX tag needs the PNG, which does not exist
        // yet.
        if (k < 2 && latex_usable_name(p.IMG_FILE_[k]))
            p.IMG_LATEX_TAG[k] = "\\includegraphics[height=90.pt]{" + p.IMG_FILE_[k] + "} \\hspace*{0.5cm} ";
    }
    if (REPORT_KIND_HTML) {
        ReportKindScope kind(true, false);
        w(HTML_UNIT, "");
        w(HTML_UNIT, "<br>");
        // The tag of a picture that was not found is empty, so only the spaces remain in its
        // place.
        w(HTML_UNIT, "<center>" + p.IMG_HTML_TAG[0] + "&nbsp;&nbsp;&nbsp;" + p.IMG_HTML_TAG[1] + "&nbsp;&nbsp;&nbsp;" +
                         p.IMG_HTML_TAG[2] + "&nbsp;&nbsp;&nbsp;" + "</center>");
    }
    if (REPORT_KIND_LATEX) {
        ReportKindScope kind(false, true);
        // A found picture with an empty LaTeX tag can only mean that its name failed the test
        // above.
        for (int k = 0; k < 2; ++k)
            if (p.IMG_FOUND[k] && p.IMG_LATEX_TAG[k].empty())
                IO_MODULE::REMARK(" !! " + p.IMG_FILE_[k] + ": file name not usable in LaTeX, picture left out");
        if (p.IMG_FOUND[2]) {
            // Converted here, before any LaTeX line names the PNG: a drawing that could not be
            // converted is left out of the document.
            p.ORTEP_PNG_FILE = png_name_of(p.IMG_FILE_[2]);
            // On this path ORTEP_PNG_MADE stays false, so the visualization section leaves the
            // drawing out of the LaTeX document too.
            if (!latex_usable_name(p.IMG_FILE_[2]) || !latex_usable_name(p.ORTEP_PNG_FILE)) {
                IO_MODULE::REMARK(" !! " + p.IMG_FILE_[2] + ": file name not usable in LaTeX, picture left out");
            } else {
                IO_MODULE::WRITE_INFO("      ... Conversion of " + p.IMG_FILE_[2] + " into " + p.ORTEP_PNG_FILE);
                IO_MODULE::WRITE_INFO("");
                p.ORTEP_PNG_MADE = convert_to_png(p.IMG_FILE_[2], p.ORTEP_PNG_FILE);
                if (p.ORTEP_PNG_MADE)
                    p.IMG_LATEX_TAG[2] = "\\includegraphics[height=90.pt]{" + p.ORTEP_PNG_FILE + "}";
                else
                    IO_MODULE::REFUSE("  !! " + p.IMG_FILE_[2] + " could not be converted into " + p.ORTEP_PNG_FILE +
                                          " !!");
            }
        }
        const std::string tags = p.IMG_LATEX_TAG[0] + p.IMG_LATEX_TAG[1] + p.IMG_LATEX_TAG[2];
        // Without any usable tag no figure is written, which avoids an empty one in the document.
        if (!tags.empty()) {
            w(LATEX_UNIT, "");
            w(LATEX_UNIT, "\\begin{figure}[h]");
            w(LATEX_UNIT, "\\centering");
            w(LATEX_UNIT, tags);
            w(LATEX_UNIT, "\\end{figure}");
        }
    }
    IO_MODULE::WRITE_INFO("");
    for (int k = 0; k < 3; ++k) {
        if (!p.IMG_FOUND[k]) continue;
        if (k < 2) {
            // A LaTeX-only report gives no message for a picture whose name was refused.
            if (REPORT_KIND_HTML || !p.IMG_LATEX_TAG[k].empty()) embedded_message(p.IMG_FILE_[k], k);
            continue;
        }
        if (REPORT_KIND_HTML) embedded_message(p.IMG_FILE_[2], 2);
        // A report in both formats can give two messages for the drawing, one for the file found
        // and one for its PNG.
        if (REPORT_KIND_LATEX && p.ORTEP_PNG_MADE) embedded_message(p.ORTEP_PNG_FILE, 2);
    }
}

void report_structure_visualization() {
    using namespace GLOBAL_VARIABLES;
    const PictureSlotsRecord& p = PICTURE_SLOTS;
    // Without a drawing the user may stop the program; otherwise the function returns early, and
    // the condensed CHECKCIF part is not written either.
    if (!p.IMG_FOUND[2]) {
        IO_MODULE::REMARK("    . No suitable ortep.gif file in the current folder !!");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO_NO_ADVANCE("    > Continue (y/n)? ");
        std::string answer;
        IO_MODULE::READ_YES_NO_ANSWER(answer);
        // The end of input goes on, and so does an empty answer (a script's line that is no
        // answer is left for the keyword reader).
        if (IER == 0 && !base::trim(answer).empty() && base::to_upper(base::trim(answer).substr(0, 1)) == "N") {
            close_report_files(true);  // the page as written so far
            base::stop_program();
        }
        return;
    }
    const std::string home = "<p class=\"retrait_1\"><a href=\"#Home\">" + base::trim(HOME_LINK_TEXT) + "</A></p>";
    std::string levels = "GGGG", counts = "A999-B999-C999-G999";
    if (REPORT_KIND_HTML) {
        ReportKindScope kind(true, false);
        w(HTML_UNIT, home);
        w(HTML_UNIT, "");
        w(HTML_UNIT, "<a name=\"StructureVisualization\"></A>");
        w(HTML_UNIT, "<br>");
        w(HTML_UNIT, "<p class='title_2'>&nbsp;&nbsp;Structure visualization</p>");
        w(HTML_UNIT, "<center><img width=600 src=\"" + html_attribute(p.IMG_FILE_[2]) + "\"></center>");
        w(HTML_UNIT, home);
        if (CHECKCIF_FILE_EXIST) {
            w(HTML_UNIT, "");
            w(HTML_UNIT, "<a name=\"Checkcif\"></A>");
            w(HTML_UNIT, "<br>");
            w(HTML_UNIT, "<p class='title_2'>&nbsp;&nbsp;Condensed CHECKCIF</p>");
            READ_CHECKCIF_HTML("HTML", levels, counts);
            w(HTML_UNIT, home);
        }
    }
    if (REPORT_KIND_LATEX) {
        ReportKindScope kind(false, true);
        // Depends on the conversion done in report_pictures. The CHECKCIF part below does not, and
        // is written even when the drawing is missing.
        if (p.ORTEP_PNG_MADE) {
            w(LATEX_UNIT, "");
            w(LATEX_UNIT, "\\newpage");
            w(LATEX_UNIT, "\\hypertarget{StructureVisualization}{}");
            w(LATEX_UNIT, "\\SousTitre{Structure visualization}");
            w(LATEX_UNIT, "");
            w(LATEX_UNIT, "\\begin{figure}[h]");
            w(LATEX_UNIT, " \\centering");
            w(LATEX_UNIT, " \\includegraphics[width=350.pt]{" + p.ORTEP_PNG_FILE + "}");
            w(LATEX_UNIT, "\\end{figure}");
        }
        if (CHECKCIF_FILE_EXIST) {
            w(LATEX_UNIT, "");
            w(LATEX_UNIT, "\\newpage");
            w(LATEX_UNIT, "\\hypertarget{Checkcif}{}");
            w(LATEX_UNIT, "\\SousTitre{Condensed CHECKCIF}");
            w(LATEX_UNIT, "");
            // Set again so that the LaTeX pass starts from the same values as the HTML pass,
            // whatever that call left in them.
            levels = "GGGG";
            counts = "A999-B999-C999-G999";
            READ_CHECKCIF_HTML("LATX", levels, counts);
        }
    }
}

}  // namespace STRUCTURAL_REPORT_MODULE
