// The CIF of a structure read from a SHELX, PCR, PowderCell or CaRIne file, and what the
// three structure exports share: their file names, the end message and the echoed lines.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/atome_mod/atom_names.h"
#include "src/create_CIF.h"
#include "src/create_CIF/export_names.h"
#include "src/create_CIF/structure_export.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace STRUCTURE_EXPORT {

std::string output_name(std::initializer_list<InputKind> kinds, Stem stem) {
    for (const InputKind& kind : kinds) {
        if (!kind.read) continue;
        const std::string whole = base::trim(kind.name);
        const std::string folder = base::folder_part(whole);
        const std::string file = base::file_part(whole);
        const std::size_t dot = stem == Stem::first_dot ? file.find('.') : file.rfind('.');
        std::string name = dot != std::string::npos ? file.substr(0, dot) : stem == Stem::first_dot ? "" : file;
        name += kind.suffix;
        return folder.empty() ? name : base::join_path(folder, name);
    }
    return {};
}

void created(std::string_view name) { created(name, TableOriginAtoms(false)); }

void created(std::string_view name, const TableOriginAtoms& atoms) {
    atoms.report_created("   >> " + base::trim(name) + " file has been created.");
}

void FileLines::add(std::string_view line) {
    const std::string_view kept = line.substr(0, static_cast<std::size_t>(base::len_trim(line)));
    if (lines_ > 0) text_ += '\n';
    text_ += kept;
    if (echo_) {
        if (lines_ == 0) IO_MODULE::WRITE_INFO(".........");
        IO_MODULE::WRITE_INFO(kept);
    }
    ++lines_;
}

bool FileLines::write(const std::string& name) {
    if (echo_ && lines_ > 0) IO_MODULE::WRITE_INFO(".........");
    // A file the program holds open is refused by the opening, as for every writer.
    return CREATE_CFL_MODULE::write_whole_file(name, text_);
}

}  // namespace STRUCTURE_EXPORT

namespace {

constexpr int EXPORT_CIF_UNIT = 38;

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// The file name the export writes: the name given on CREATE_CIF's line, or else one made after
// the structure file read, or else the name CREATE_CIF was given or wrote last. A name given
// with FILE= to another keyword is not taken: it names that writer's file, which the CIF would
// replace.
std::string cif_output_name() {
    using STRUCTURE_EXPORT::InputKind;
    // The name given on the keyword's line is the file asked for.
    if (!EXPORT_NAMES::CIF.empty()) return std::exchange(EXPORT_NAMES::CIF, std::string());
    const std::string named = STRUCTURE_EXPORT::output_name({InputKind{KEYWORD_READ_INS, FILENAME_IN.INS, "_ins.CIF"},
                                                             InputKind{KEYWORD_READ_PCR, FILENAME_IN.PCR, "_pcr.CIF"},
                                                             InputKind{KEYWORD_READ_CEL, FILENAME_IN.CEL, "_cel.CIF"},
                                                             InputKind{KEYWORD_READ_ACE, FILENAME_IN.ACE, "_ace.CIF"}},
                                                            STRUCTURE_EXPORT::Stem::first_dot);
    if (!named.empty()) return named;
    // The CIF's own name, the one CREATE_CIF recorded or wrote last: the name of the FILE=
    // option that every writer shares may name another writer's file.
    return base::is_blank(FILENAME_OUT.CIF) ? std::string("mirvante_.cif") : base::trim(FILENAME_OUT.CIF);
}

// The data block's name: the sample identifier, or without one the file's own name without
// its folder and extension; blanks and other characters a block name cannot hold become "_".
std::string block_name(const std::string& file) {
    const std::string_view sample = base::trim_view(CIF_PARAMETER.sample_ID);
    if (!sample.empty() && sample != "?") return cif_block_name(sample);
    return cif_block_name(base::strip_extension(base::file_part(file)));
}

// The line naming the file the structure was read from, when it is a SHELX, PCR or CEL file.
std::optional<std::string> input_line() {
    if (KEYWORD_READ_INS) return "# input .INS file : " + base::trim(FILENAME_IN.INS);
    if (KEYWORD_READ_PCR) return "# input .PCR file : " + base::trim(FILENAME_IN.PCR);
    if (KEYWORD_READ_CEL) return "# input .CEL file : " + base::trim(FILENAME_IN.CEL);
    return std::nullopt;
}

void write_sections(const std::string& file) {
    const int unit = CIF_MODULE::CIF_UNIT;
    WRITE_CIF(unit, "");
    WRITE_CIF(unit, "# CIF file created by MIRVANTE");
    if (const std::optional<std::string> line = input_line()) WRITE_CIF(unit, *line);
    WRITE_CIF(unit, "");
    WRITE_CIF(unit, "data_" + block_name(file));
    WRITE_CIF(unit, "");
    WRITE_CIF_SECTION("SPACE GROUP AND UNIT CELL INFORMATION");
    // What the structure held lacks is said as the file is written without it: the writer's own
    // refusal (NOTHING_TO_WRITE) has already kept a structure with nothing to write from here.
    if (KEYWORD_SPGR) {
        WRITE_CIF_FILE("SPACE_GROUP");
    } else {
        IO_MODULE::REMARK("   . Unknown space group !");
    }
    if (KEYWORD_CELL) {
        WRITE_CIF_FILE("CELL_PARAM");
    } else {
        IO_MODULE::REMARK("   . Unknown cell parameters  !");
    }
    if (NB_ATOM != 0) {
        for (const char* key : {"ATOMS_HEADER", "ATOMS_HEADER_LOOP", "ATOM", "ATOMS_ANISO_HEADER", "ATOMS_ANISO"})
            WRITE_CIF_FILE(key);
    } else {
        IO_MODULE::REMARK("   . Unknown atomic coordinates  !");
    }
    WRITE_CIF(unit, "");
}

// While the CIF is written: the file, open whole (base::OpenMode::Whole) as the current CIF
// target. Whatever ends the writing (a stop thrown on the way included), the target before it
// is current again and the first atom of the atom-site block is what it was; a file not
// committed never takes its name.
class Writing {
public:
    explicit Writing(const std::string& file) {
        base::close_unit(EXPORT_CIF_UNIT);
        opened_ = CIF_MODULE::OPEN_WHOLE_CIF_TARGET(EXPORT_CIF_UNIT, file);
        open_ = opened_ == 0;
        // Every atom of the model, also after atoms typed while ACTA wrote them one by one.
        CIF_FIRST_ATOM = 1;
    }
    ~Writing() {
        if (open_) {
            base::discard_unit(EXPORT_CIF_UNIT);
            CIF_MODULE::CLOSE_CIF_TARGET();
        }
        CIF_FIRST_ATOM = first_atom_;
    }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

    bool is_open() const { return open_; }
    // Closes the file, which takes its name only when everything reached it: 0, or the cause
    // of the failed opening, write or close.
    int commit() {
        if (!open_) return opened_;
        open_ = false;
        return CIF_MODULE::CLOSE_CIF_TARGET();
    }

private:
    int opened_ = 0;
    bool open_ = false;
    int first_atom_ = CIF_FIRST_ATOM;
};

// Writes the CIF whole under a temporary name beside it, on a unit of its own (an output CIF
// open on its unit stays open), and renames it over the name. False, with the earlier file
// kept and one message, when that fails.
bool write_cif(const std::string& file) {
    // A file the program holds open (the output CIF of ACTA) is refused by the opening.
    Writing writing(file);
    if (writing.is_open()) write_sections(file);
    const int status = writing.commit();
    if (status == 0) return true;
    IO_MODULE::REFUSE_FRAMED("  !! " + file + " can not be written (" + base::status_text(status) + ") !!");
    return false;
}

// The viewer is started with the file as one argument of its own: no shell sees the name.
void start_viewer(const std::string& file) {
    if (!CREATE_CIF_VIEW) return;
    if (!MIRVANTE_MODULE::MY_CIF_VIEWER.EXIST) {
        framed("   > CIFviewer not defined in the mirvante.ini setting file !");
        return;
    }
    std::vector<std::string> argv = base::split_words(base::trim(MIRVANTE_MODULE::MY_CIF_VIEWER.COMMAND));
    if (argv.empty()) return;
    argv.push_back(file);
    base::run_program(argv);
}

}  // namespace

void CREATE_CIF_FROM_STRUCT() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_CIF_from_struct");
    const std::string file = cif_output_name();
    if (NOTHING_TO_WRITE("CREATE_CIF")) return;
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(file)) return;
    FILENAME_OUT.CIF = file;
    if (!write_cif(file)) return;
    STRUCTURE_EXPORT::created(file);
    // The tensor rows join the sites by label: repeated labels were written as others.
    const ATOM_NAMES::UniqueNames labels = ATOM_NAMES::cif_site_labels();
    ATOM_NAMES::say_renamed(labels, "names no other atom carries");
    if (!labels.renamed.empty()) IO_MODULE::WRITE_INFO("");
    start_viewer(file);
}
