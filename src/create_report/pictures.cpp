// The pictures of the report: crystal photograph, diffraction frame, ellipsoid drawing.
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_report.h"
#include "src/create_report/free_text.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"

namespace {

// Finds the image files for the report and returns each name, for the photograph, frame and
// drawing searches together with a found flag. A name set in the global variables is tried first,
// then a line of report.img, then names built from the job name or fixed ones. A photograph or
// frame found as PNG through the list or the built names also goes through the converter, so that
// a JPG can be used. The drawing can instead be copied out of a saved CheckCIF page into the
// current folder. Callers must read the flag before the name, which may still hold a file that was
// not found.
constexpr std::string_view PICTURE_LIST = "report.img";
constexpr std::string_view CHECKCIF_PAGE = "checkCIF_PLATON page 2.htm";
constexpr std::string_view CHECKCIF_FOLDER = "checkCIF_PLATON page 2_fichiers/";
// The page refers to its folder as a URL, with %20 for a space, so this text differs from
// CHECKCIF_FOLDER, the name on disk.
constexpr std::string_view CHECKCIF_PICTURE_REFERENCE = "checkCIF_PLATON%20page%202_fichiers/platon_";
constexpr int LIST_UNIT = 22;
constexpr std::size_t NAME_LENGTH = 32;

// Names may arrive padded with blanks, so both tests use the trimmed text; a blank name counts as
// absent.
bool exists(std::string_view name) { return !base::trim(name).empty() && base::file_exists(base::trim(name)); }

void search_message(std::string_view name, std::string_view outcome) {
    IO_MODULE::WRITE_INFO("    . Search for " + base::pad(name, NAME_LENGTH) + std::string(outcome));
}

// The text after the first "=" of a line.
std::string after_equals(const std::string& line) { return base::substr_from(line, base::index(line, "=") + 1); }

// The converter started with its own words, its option words and the two file names as
// separate arguments: no name or setting can change what is run.
void run_converter(std::string_view png_file, std::string_view jpg_file) {
    const MIRVANTE_MODULE::APPLICATION_RECORD& convert = MIRVANTE_MODULE::MY_CONVERT;
    std::vector<std::string> argv = base::split_words(base::trim(convert.COMMAND));
    // Without a configured command nothing is started, and the caller keeps the PNG unless a JPG
    // is already there.
    if (argv.empty()) return;
    for (std::string& w : base::split_words(base::trim(convert.OPTIONS))) argv.push_back(std::move(w));
    argv.push_back(base::trim(png_file));
    argv.push_back(base::trim(jpg_file));
    // The outcome is not passed back: the caller looks for the JPG afterwards.
    base::run_program(argv);
}

// A name read from a saved web page may only name a file of the page folder.
bool is_bare_file_name(std::string_view name) {
    // "." and ".." hold no slash but name folders, hence the separate tests. "platon_Ite.gif"
    // passes, "a/b.gif" does not.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

void GET_IMG_FILE_TO_INCLUDE(std::string_view job, std::string_view INPUT_STRING, std::string& IMG_FILE,
                             bool& FILE_EXIST) {
    using namespace GLOBAL_VARIABLES;
    // Taking substr from position 0 is valid even for a text shorter than four characters, which
    // then matches neither kind.
    const bool pict = INPUT_STRING.substr(0, 4) == "pict";
    const bool sfrm = INPUT_STRING.substr(0, 4) == "sfrm";
    const std::string& named = pict ? REPORT_PICTURE_FILE : REPORT_FRAME_FILE;
    // "?" counts as no name given, just as a blank does.
    const bool was_named = (pict || sfrm) && !base::trim(named).empty() && base::trim(named) != "?";

    if (was_named) {
        IMG_FILE = base::trim(named);
        const std::string kind_text = pict ? "cristal picture" : "diffraction frame";
        // A named file that exists is returned as it stands, without conversion, whatever its
        // format.
        if (exists(IMG_FILE)) {
            search_message(IMG_FILE, ": file founded (" + kind_text + ").");
            FILE_EXIST = true;
            return;
        }
        search_message(IMG_FILE, ": file not founded (" + kind_text + ").");
    }
    FILE_EXIST = false;

    std::string png_file, jpg_file;
    bool from_list = false;
    std::vector<std::string> lines;
    if (base::file_exists(PICTURE_LIST) && REPORT_TEXT::read_lines(std::string(PICTURE_LIST), LIST_UNIT, lines)) {
        for (const std::string& line : lines) {
            // The upper-case copy serves the keyword test; the file name is taken from the
            // original line and keeps its case.
            const std::string upper = STRINGS_MODULE::U_CASE(line);
            const bool hit = pict ? (base::index(upper, "CRYSTAL=") > 0 || base::index(upper, "PICTURE=") > 0)
                                  : sfrm && (base::index(upper, "FRAME=") > 0 || base::index(upper, "SFRM=") > 0);
            if (!hit) continue;
            // The loop goes on after a hit, so with several matching lines the last one decides.
            png_file = base::pad(after_equals(line), NAME_LENGTH);
            const int point = base::index(png_file, ".");
            // Positions count from 1: in "photo.png" the point is at 6, characters 1 to 5 give
            // "photo", and the JPG name is "photo.jpg".
            jpg_file = base::substr(png_file, 1, point - 1) + ".jpg";
            from_list = true;
        }
        // A list without a line for this picture leaves the default names to be tried.
        if (from_list) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO(std::string("   > ") + (pict ? "Crystal picture file " : "Diffraction frame file ") +
                                  base::trim(png_file) + " extracted from report.img file.");
        }
    }
    if (!from_list) {
        const std::string suffix = pict ? "" : "_sfrm";
        if (!was_named) {
            png_file = std::string(job) + suffix + ".png";
            jpg_file = std::string(job) + suffix + ".jpg";
        } else {
            png_file = base::cut(base::trim(named), NAME_LENGTH);
            const int png = base::index(named, ".png");
            // A PNG that was named but not found can still be replaced by its JPG: for "photo.png"
            // the index is 6, characters 1 to 6 give "photo." and the result is "photo.jpg". The
            // names built from the job are not tried in this case.
            jpg_file = base::substr(named, 1, png) + "jpg";
        }
    }

    IMG_FILE = "?";
    if (exists(png_file)) {
        // The conversion must come before the test for the JPG. A LaTeX report then takes the PNG
        // and other reports the JPG; without a JPG the PNG serves both.
        run_converter(png_file, jpg_file);
        if (exists(jpg_file))
            IMG_FILE = base::trim(LATEX_REPORT ? png_file : jpg_file);
        else
            IMG_FILE = base::trim(png_file);
        FILE_EXIST = true;
        return;
    }
    if (exists(jpg_file)) IMG_FILE = base::trim(jpg_file);
    FILE_EXIST = IMG_FILE != "?" && exists(IMG_FILE);
}

void GET_ORTEP_FILE_FROM_CHECKCIF_HTML(std::string& ORTEP_FILE) {
    // Without the page the caller's ORTEP_FILE stays as it was; past this point it ends as the
    // name of a copied file or empty.
    if (!base::file_exists(CHECKCIF_PAGE)) return;
    ORTEP_FILE.clear();
    std::vector<std::string> lines;
    REPORT_TEXT::read_lines(std::string(CHECKCIF_PAGE), LIST_UNIT, lines);
    for (const std::string& line : lines) {
        if (base::index(line, CHECKCIF_PICTURE_REFERENCE) == 0) continue;
        const int from = base::index(line, "platon_");
        // The last two characters of the trimmed line are dropped, so a line ending in
        // platon_Ite.gif"> yields platon_Ite.gif. A later reference in the page replaces an
        // earlier one.
        const std::string part = base::substr(line, from, base::len_trim(line) - 2);
        if (const auto item = REPORT_TEXT::first_item(part)) ORTEP_FILE = *item;
    }
    const std::string name = base::trim(ORTEP_FILE);
    const std::string source = std::string(CHECKCIF_FOLDER) + name;
    // The order matters: the name is checked before it is used in a path, and it is returned only
    // once the copy has succeeded, which lets search_slot take it as found.
    if (is_bare_file_name(name) && base::file_exists(source) && base::copy_file(source, name)) {
        ORTEP_FILE = name;
    } else {
        ORTEP_FILE.clear();
    }
}

void GET_ORTEP_FILE_TO_INCLUDE(std::string_view job, std::string& ORTEP_FILE, bool& FILE_EXIST) {
    using namespace GLOBAL_VARIABLES;
    FILE_EXIST = false;
    const std::string named = base::trim(REPORT_ORTEP_FILE);
    if (!named.empty() && named != "?") {
        ORTEP_FILE = named;
        if (exists(ORTEP_FILE)) {
            search_message(ORTEP_FILE, ": file founded.");
            FILE_EXIST = true;
            return;
        }
        search_message(ORTEP_FILE, ": file not founded.");
    }

    std::vector<std::string> lines;
    if (base::file_exists(PICTURE_LIST) && REPORT_TEXT::read_lines(std::string(PICTURE_LIST), LIST_UNIT, lines)) {
        for (const std::string& line : lines) {
            const std::string upper = STRINGS_MODULE::U_CASE(line);
            if (base::index(upper, "STRUCTURE=") == 0 && base::index(upper, "ORTEP=") == 0) continue;
            ORTEP_FILE = base::trim(after_equals(line));
            if (exists(ORTEP_FILE)) {
                IO_MODULE::WRITE_INFO("   > Crystal structure file " + ORTEP_FILE + " extracted from report.img file.");
                FILE_EXIST = true;
                return;
            }
            // Only the first matching line counts here; if its file is absent, the default names
            // below are tried.
            break;
        }
    }

    const std::string temperature_value = base::trim(CIF_PARAMETER_DEVICE.diffrn_ambient_temperature);
    const int bracket = base::index(temperature_value, "(");
    // The uncertainty in brackets is cut off: "100(2)" has its bracket at 4, so characters 1 to 3
    // give "100" and the first name tried ends in "_100K_ortep.gif".
    const std::string temperature = bracket > 0 ? base::substr(temperature_value, 1, bracket - 1) : temperature_value;
    const std::string j(job);
    const std::string names[] = {j + "_" + temperature + "K_ortep.gif", j + ".gif", "platon_ortep.gif", "ortep.gif",
                                 "platon_jobte.gif", "platon_" + j + "te.gif", "platon_Ite.gif"};
    // The order of the names is their priority. If none exists, ORTEP_FILE keeps the last one
    // tried while FILE_EXIST stays false.
    for (const std::string& name : names) {
        ORTEP_FILE = name;
        if (exists(name)) {
            search_message(name, ": file founded.");
            FILE_EXIST = true;
            return;
        }
        search_message(name, ": file not founded.");
    }
}
