// Interface part of create_CFL, included by its callers beside src/create_CFL.h: the inputs
// of the structure-solution programs (SIR97, SHELXS/T, SUPERFLIP, EDMA) and the pieces their
// writers share.
//
// The structure-solution inputs of SOLVE and SIR (SIR97, SHELXS/T, SUPERFLIP, EDMA and the combined
// SUPERFLIP/EDMA file), their keyword guard `MANDATORY_KEYWORD`, the shared cell, symmetry,
// centring and composition lines, and their fixed lines as tables; an interface part that callers
// include beside `src/create_CFL.h`.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SpaceGroup_Tools {
struct SpaceGroup_Record;
}

// Tells (result) whether the data of the keyword ("CELL", "SPGR", "FILE" or "CHEM") needed for
// an input file of the program are present (for FILE, the reflections of the file read); when
// they are not, the refusal is shown between empty lines. Any other keyword gives false and
// shows nothing.
void MANDATORY_KEYWORD(std::string_view keyword, std::string_view program, bool& result);

// Writes "mirvante_SHELXT.ins", the SHELXS/SHELXT instruction file of the current model.
void CREATE_SHELXT_FILE();
// Writes the SUPERFLIP input, named after the title (or "mirvante_SUPERFLIP.in").
void CREATE_SUPERFLIP_FILE();
// Writes the EDMA input, named after the title (or "mirvante_EDMA.in").
void CREATE_EDMA_FILE();
// Writes the one input of SUPERFLIP and EDMA (or "mirvante_SPF.in") and the symmetry reminder.
void CREATE_SUPERFLIP_EDMA_FILE();

namespace CREATE_CFL_MODULE {

// ---- The fixed lines of the files, kept as tables ----------------------------------------

// What a row of a SUPERFLIP/EDMA table writes: its text alone, or its text followed by the
// piece named.
enum class SpfRow { Text, Title, Density, Cell, Wave, SpaceGroup, Symmetry, CentringZero, CentringAll, Composition, Export, Fbegin };
// When a row is written.
enum class SpfWhen { Always, Protein, NotProtein, Jana, NotJana, Titled, Untitled };
struct SpfLineRow {
    int no;  // the line number of the layout (a block counts from its first line)
    SpfRow kind;
    SpfWhen when;
    const char* text;
};
extern const std::span<const SpfLineRow> SUPERFLIP_ROWS;
extern const std::span<const SpfLineRow> EDMA_ROWS;
extern const std::span<const SpfLineRow> SUPERFLIP_EDMA_ROWS;

// The lines of the SIR97 job file: a text, possibly followed by the piece named.
enum class SirPiece { Text, Base, Job, Cell, Space, Content, Reflections, Shelx };
struct SirLineRow {
    int no;
    SirPiece kind;
    const char* text;
};
extern const std::span<const SirLineRow> SIR_ROWS;

// A refusal of MANDATORY_KEYWORD: head + program + tail.
struct KeywordRefusal {
    const char* keyword;
    const char* head;
    const char* tail;
};
extern const std::span<const KeywordRefusal> KEYWORD_REFUSALS;

// The reminder after the combined file (the first line gets the group symbol and
// " space group." after it); each is shown after five blanks.
extern const std::span<const char* const> SPF_REMINDER;

// ---- Shared pieces ---------------------------------------------------------------------

// The four checks of every solution-input writer, in order, stopping at the first refusal.
bool solve_inputs_allowed(std::string_view program);
// The same four checks, silent: whether a solution-input writer would write its file.
bool solve_inputs_present();

// The title of the solution inputs: MAIN_TITLE, or for a blank one SAMPLE_JOB (unless "job");
// the same without its blanks, as the SUPERFLIP/EDMA files give it. The model keeps its own title.
std::string solve_title();
std::string solve_title_without_blanks();
// The file-name rule of the SUPERFLIP/EDMA writers: the title without its blanks, made safe as a
// file name in the current folder: each "/" and control character becomes "_", and a stem "." or
// ".." is "_". Empty when the title is blank.
std::string solve_file_stem();

// "cell " and the six parameters as F10.4; "lambda " and the wavelength as F10.5.
std::string spf_cell_line();
std::string spf_wave_line();
// "symmetry", one 48-character line per operator of the group without centring (the
// inversion images included for a centric group), "endsymmetry".
std::vector<std::string> spf_symmetry_block(const SpaceGroup_Tools::SpaceGroup_Record& spg);
// "centers", the centring vectors, "endcenters". With the zero line, "   0.0   0.0   0.0"
// stands for the first vector and the others follow; otherwise every vector is converted.
std::vector<std::string> spf_centring_block(const SpaceGroup_Tools::SpaceGroup_Record& spg, bool zero_line);
// "composition " and the formula, or the commented example when no formula is known.
std::string spf_composition_line();

// Writes the lines whole under a temporary name and renames it over name; false, with the
// earlier file kept and the failure shown, when that fails.
bool write_solution_file(const std::string& name, const std::vector<std::string>& lines);

}  // namespace CREATE_CFL_MODULE
