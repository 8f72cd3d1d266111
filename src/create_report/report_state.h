// Only the structural report unit includes this header: the working state of one report
// (what the archive CIF gave, the report files and their units, the closing tests). It stays
// out of src/mirvante_mod.h so that a change here rebuilds the report alone.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/mirvante_mod.h"

namespace STRUCTURAL_REPORT_MODULE {

// Text of 256 characters per archive item, named by the item in lower case; an item never
// met reads "?".
class CifTexts {
public:
    const std::string& operator()(std::string_view item) const;
    void set(std::string_view item, std::string_view value);
    void clear() { text_.clear(); }

private:
    std::unordered_map<std::string, std::string> text_;
};

// The archive's item texts (the design's CIF_PARAMETER and CIF_PARAMETER_DEVICE texts): every
// item the report reads, by name. share_archive_items copies them into the program's records
// (GLOBAL_VARIABLES::CIF_PARAMETER, CIF_PARAMETER_DEVICE) wherever those have a field, so that
// later actions of the run see what the archive gave.
struct ArchiveItemsRecord {
    CifTexts TEXT;
    std::string WEIGHTING_A = "?", WEIGHTING_B = "?";
    bool GEOM_BOND_LOOP = false, GEOM_ANGLE_LOOP = false, GEOM_TORSION_LOOP = false, GEOM_HBOND_LOOP = false;
};

struct ArchiveDeviceRecord {
    CifTexts TEXT;
    std::string DIFFRACTOMETER_TEXT = "? (?)";
};

inline ArchiveItemsRecord ARCHIVE_ITEMS;
inline ArchiveDeviceRecord ARCHIVE_DEVICE;

// Identification items of the archive's comment head.
inline std::string EXPERIMENT_DATE = "?";  // 48
inline std::string PROPOSER = "?";         // 64, the frame's closing "#" included
inline std::string SAMPLE_ID = "?";        // 64
inline std::string TOLVA_ID = "?";         // 16
inline std::string ROTATION_SPEED_TEXT = "?", EXPOSURE_TIME_TEXT = "?";

// The data block name, shared with the rest of the program (not cut).
inline std::string& ARCHIVE_BLOCK_NAME = GLOBAL_VARIABLES::CIF_BLOCK_NAME;

inline bool WINGX_CIF = false;
inline float SOLVENT_VOLUME = 0.0f;
inline int SOLVENT_ELECTRONS = 0;
inline std::string SOLVENT_VOLUME_LINE, SOLVENT_ELECTRONS_LINE;
inline bool SQUEEZE_APPLIED = false;
inline bool TWIN_INSTRUCTION = false, TWINNED = false, TWIN_HKLF4 = false, TWIN_HKLF5 = false;
inline float TWIN_MATRIX[3][3] = {};
inline float TWIN_BASF = -9999.0f;
inline float FLACK_VALUE = 0.0f, FLACK_ESD = 0.0f;
inline bool H_TREATMENT_GIVEN = false;

// The id of each operator of the archive's operator loop, in its order (its place in the loop,
// from 1, when the loop has no id column): a symmetry code names an operator by its id.
inline std::vector<std::string> ARCHIVE_OP_IDS;

// The archive CIF, read once into one buffer: every pass of the report runs over these lines,
// views into ARCHIVE_TEXT without their line ends.
inline std::string ARCHIVE_TEXT;
inline std::vector<std::string_view> ARCHIVE_LINES;

// Report files. Each text kind has its own name and unit, so that several text kinds of one
// report never share a file.
inline std::string HTML_REPORT_FILE, TEXT_REPORT_FILE, SUMM_REPORT_FILE, VSS_REPORT_FILE, LATEX_REPORT_FILE,
    PDF_REPORT_FILE, LATEX_OUT_FILE;
inline constexpr int SUMM_UNIT = 52;
inline constexpr int VSS_UNIT = 53;

// Working texts of the header.
inline std::string REPORT_DATE, REPORT_INITIALS, REPORT_FOLDER;

// The body's set-up.
inline std::string HOME_LINK_TEXT;
inline std::string STL_MAX_TEXT = "?";  // sin(theta max)/lambda in F6.3, "?" when not computable
inline bool CHECKCIF_FILE_EXIST = false;

// The configured browser and LaTeX program can be started (first word an existing file or a
// program on PATH).
inline bool BROWSER_DEFINED = false, PDFLATEX_DEFINED = false;

// Names the report files of the requested kinds would get for this archive name.
std::string report_stem(std::string_view archive);

// Gives back the memory of the held archive.
void release_archive();

// The lines of the archive's block whose items the report takes (its structure's block, as
// GET_CIF_PARAMETERS chose it), after the lines before the file's first block (a writer's
// banner): the loops of the tables are read there, never in another block. All the lines when
// no block was chosen.
std::vector<std::string_view> report_block_lines();

// Reads the archive into ARCHIVE_TEXT and ARCHIVE_LINES and fills the report parameters.
// False, after a message naming the file, when it is missing, cannot be read whole or is no
// CIF (cif_text_check): no report may be made of it.
bool GET_CIF_PARAMETERS();
void share_archive_items();
// Opens every report file of the kinds chosen, then writes their heads. False, after a line
// that names the file that cannot be created, with no report file written: the report stops.
bool CREATE_REPORT_HEADER();
void CREATE_REPORT();

// Parts of the body.
void write_table1();
void write_data_collection_details();
bool acquisition_shown();
// Sections written by later work on the report (pictures, paragraphs, summaries).
void report_pictures();
void report_crystal_paragraph();
void report_refinement_paragraphs();
void report_summaries();
void report_structure_visualization();

// The report files still open: completed as written when the user stops the report (keep),
// else let go, so that a report that failed on the way replaces no earlier file.
void close_report_files(bool keep = false);
// A report file could not be written whole: the report ends as not written (a one-shot report
// as a failed run). close_report_files without keep notes it too for the files it lets go.
void report_file_not_written();

// Text safe inside HTML markup (outside text only), and in a LaTeX alltt block.
std::string html(std::string_view text);
std::string alltt(std::string_view text);

}  // namespace STRUCTURAL_REPORT_MODULE
