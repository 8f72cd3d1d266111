// The CIF block writer, the experiment-description CIF, the deposition CIF with its
// buffer file, and the CIF-based exports of a structure read in batch.
//
//
// CIF block writer (the section-key table and its section writers; the output CIF following the
// model, `follow_model.cpp`: what the content, the beam and the structure give now, and '?' for
// what a read replaced with none), experiment and deposition CIF (the experiment description
// "import.cif": create_CIF/import_*.cpp, one file per block), author and publication-text blocks
// with accent escapes, the viewer CIF, "struct.cif", frame-file headers (the READ_SFRM listing, the
// experiment features of import.cif), the team codes.
//
// src/create_CIF/deposition.cpp: The deposition roads: the buffer file listing the folder's CIFs
// (no shell) and the global CIF of the listed structures with the authors of authors_list.txt.
//
// src/create_CIF/cif_from_struct.cpp, cel_ace.cpp, pat_prf.cpp (shared part header
// structure_export.h): The CIF, PowderCell and CaRIne files of a structure read from a file, named
// after that file unless the keyword's line named one (`export_names.h`, shared with the CREATE_CFL
// and CREATE_TIDY writers and the keyword arms), written whole under a temporary name, and the
// simulated pattern of the batch road.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The CIF text rules and the output CIF's filter, on which every writer here builds.
#include "src/cif_writing.h"

// The data-collection CIF of the diffractometer files: "P4P" writes "P4P.cif" (and says
// " > P4P.cif file has been created."), "IMPORT" the sections that follow the experiment
// description of "import.cif"; each section by its key of WRITE_CIF_FILE, in a fixed order
// chosen by CELL_ESD_KNOWN (or the cell texts a file gave), KEYWORD_WAVE and the diffractometer
// flags. "P4P.cif" is closed at the end and the CIF target given back; "import.cif", written
// whole, stays the target for its reflection loop, whose writer (READ_SHELX_HKL, READ_RAW_FILE)
// closes it, so that it takes its name only complete. When the opening key leaves the target
// where it was (the file could not be opened), nothing more is written. (Code:
// create_CIF/p4p.cpp.)
void CREATE_CIF_P4P_IMPORT(std::string_view section);
// After every keyword: "P4P.cif", written by this run while the cell in use is still the one
// it describes, names the group the data collection now states (the group in use, when the cell
// holds it, typed or read after the P4P file as before it; else the file's own): its two space
// group items are written again in place, the file whole, quietly. (Code: create_CIF/p4p.cpp.)
void P4P_CIF_FOLLOWS_THE_GROUP();
// Where CREATE_CIF_P4P_IMPORT sends its section keys: WRITE_CIF_FILE when null (tests record
// the keys here).
inline void (*P4P_IMPORT_KEY_WRITER)(std::string_view key) = nullptr;

// Writes the experiment description and opens "import.cif" on its own unit as the CIF target.
void CREATE_IMPORT_CIF();

// Opens the file anew on the unit as the current CIF target (CIF_MODULE::OPEN_CIF_TARGET).
// When it cannot be opened it says "", "  !! <file_name> cannot be written !!", "" and gives
// false, the target unchanged. (Code: create_CIF/target.cpp.)
bool open_cif_file(int unit, const std::string& file_name);

// The acquisition lines ACQ_LINE(1 .. ACQ_LINES_NB - 1), each whole, then CIF_DOT_LINE and an
// empty line; WRITE_TWIN the same with the twin lines TWIN.LINE(1 .. NB_LINE - 1). The last
// stored line is the header's rule and is not written. (Code: create_CIF/datacol.cpp.)
void WRITE_DATACOL_ACQ();
void WRITE_TWIN();

// The viewer CIF of the structure read from the file, of the kind given ("cif", "ins", ...):
// named after the file, in its folder, the last path component cut at its first "." (the
// whole component when it has none), then "_", the kind and "_pml.CIF" ("v1.2/job.cif" gives
// "v1.2/job_cif_pml.CIF"). Stores the name in FILENAME_OUT.CIF_PYMOL and writes the file
// with CREATE_CIF_FILE_FOR_PYMOL. (Code: create_CIF/pymol.cpp.)
void CREATE_CIF_PYMOL_FILE(std::string_view file_name, std::string_view extension);
// Writes the viewer CIF named by FILENAME_OUT.CIF_PYMOL as the current CIF target: the
// space group with its operators, the cell and the atom sites, between rules of 55 "#". The
// block is named after the sample identifier, or after the file when the identifier is blank
// or "?". Reports the file, or that it cannot be written.
void CREATE_CIF_FILE_FOR_PYMOL();

// Replaces the accented letters of the table ACCENTS (two-byte UTF-8) by their CIF escapes
// ("\'e"); the text keeps its whole length, every other byte is left as it is. (Code:
// create_CIF/author.cpp, as the author writers below.)
void VERIF_CIF_CHARACTER(std::string& text);

// Writes cell item i (1..7: a, b, c, alpha, beta, gamma, volume) on the CIF output unit: its
// data name padded to 36 columns, then the value of UNIT_CELL with its uncertainty in units
// of the last decimal (CREATE_VAL_ESD_STRING; four decimals, three for the volume). Another
// i writes nothing. (Code: create_CIF/cell.cpp.)
void WRITE_CIF_CELL_PARAMETER(int i);

// The cell texts of CIF_PARAMETER a file gave become "?" where they are no longer the text of
// the cell held (its six values and the volume worked out from them), so that the cell
// written is the one in use. (Code: create_CIF/cell.cpp.)
void CELL_TEXTS_OF_THE_CELL_HELD();

// Gives the cell lengths that the crystal system of SPG ties to another the text of that one
// without its uncertainty, when its CIF_PARAMETER text carries one ("("): b and c the text of
// a for a cubic group, and for a tetragonal, hexagonal or trigonal one the second of the two
// lengths the cell holds equal (b on the standard axes, c when a is unique) the text of the
// first. A length the cell does not hold equal keeps its own text; nothing else changes.
// (Code: create_CIF/cell.cpp.)
void CHECK_CELL_PARAM();

// Writes the author block, "data_global" with the contact author and the author loop, on the
// unit, from USER, whose name, first name, address, e-mail, web address and ORCID it escapes
// in place (the name also upper-cased). With section_fields false the empty title and
// abstract fields are left out, for a block that WRITE_CIF_TEXT completes.
void WRITE_CIF_AUTHOR(int unit, bool section_fields = true);
// Writes the publication text fields on the unit: title, abstract with the moiety formula,
// and the refinement paragraph (hydrogen treatment, solvent correction when squeezed).
void WRITE_CIF_TEXT(int unit);
// Writes one CIF text field on the unit: each part of the address (parts separated by two
// backslashes) on a line of two blanks and the part; address_2 and address_3, unless they
// begin with "?", after an empty line each.
void WRITE_CIF_ADDRESS(int unit, std::string_view address, std::string_view address_2, std::string_view address_3);

// Appends the block of the section key ("ATOMS_HEADER", "ATOMS_HEADER_LOOP", "ATOM", ...) to
// the open output CIF, through CIF_OUTPUT while the target is the output CIF.
void WRITE_CIF_FILE(std::string_view key);

// The output CIF's own filter (CIF_OUTPUT) and what the lower units write into it are in
// src/cif_writing.h; what follows from the model stands here, as it writes the sections again.
namespace CIF_OUTPUT {
// After a keyword: the items of the output CIF that follow from the model (the cell and its
// volume, Z, the group and its operators, the atoms, the reflections' index
// and theta range, F(000), mu and the density) are written again where the values the session
// holds differ from what it holds; the cell, Z, group and density are written with the atoms
// it holds, and the wavelength in use always. While a transformation has left the atoms or the
// group behind (no structure is written until the next one), the group, the atoms and the
// geometry between them are taken out of the file, which keeps the cell and its content; the
// next whole structure is written whole. (Code: create_CIF/follow_model.cpp.)
void follow_model();
// What the follower remembers of the output CIF and of the model it last wrote forgotten, as
// at start-up: for an output CIF begun again (RESET).
void forget_followed();
}  // namespace CIF_OUTPUT

// The geometry keys of WRITE_CIF_FILE (create_CIF/geom.cpp): "DIST" and "ANG" write the
// header of the bond or angle loop, "DIST_values" the NB_CIF_DIST stored bond rows of
// CALCUL_CONNECT (CIF_DIST_TEXT), each trimmed; false for any other key.
bool WRITE_CIF_GEOMETRY_BLOCK(std::string_view key);

// The deposition tools (create_CIF/deposition.cpp).
// Writes the bare names of the current folder's ".cif" files (any case), sorted without
// regard to case, one per line, into the buffer file CIF_BUFFER and opens it in the editor;
// without any, says so and leaves no buffer file. A buffer name that ends in .cif (any case),
// or that reaches one of the files listed (MACROS_MODULE::OUTPUT_IS_AN_INPUT), is refused by
// name before anything is written or removed. False when the name is refused or the buffer
// cannot be written (named with the cause; the buffer of an earlier run stays), so that the
// one-shot action ends as failed.
bool CREATE_CIF_BUFFER_FILE();
// The global CIF of the files listed in CIF_BUFFER (global_cif_name): title, list of the
// files, "data_global" with the authors of "authors_list.txt" (else the settings user), then
// each listed CIF from its first data block, framed and closed by its compound end marker.
// 100 or more listed files end the run before anything is written. False when no global CIF
// was written: the buffer cannot be read, it lists too many files, or the file cannot be
// written (each said).
bool CREATE_GLOBAL_CIF_FILE();
// The global CIF of a buffer: its name up to the first "." of its last path component (the
// whole name without one) followed by "_global.cif", the folder kept.
std::string global_cif_name(std::string_view buffer);
// USER.name "family, first names" becomes the family name upper-cased and USER.first_name
// the first names: with several words each capitalised and the text beginning with a blank,
// the letter after the first "-" upper-cased. Without a comma the whole line upper-cased is
// the family name and the first names are empty.
void GET_NAME_FIRSTNAME();

// The exports of a structure read from a file (create_CIF/cif_from_struct.cpp, cel_ace.cpp).
// Each names its file after the first kind of structure file read in its order (the name of
// that file cut in its last path component, the folder kept), writes it whole under a
// temporary name renamed over it at the end, and says "", "   >> <name> file has been
// created.", "". When the file cannot be written: "", "  !! <name> can not be written
// (<cause>) !!", "" and the earlier file is kept.
// The CaRIne ".ACE" file (single-byte text with tabs) after a CIF, SHELX, PCR or PowderCell
// file: "<stem>_cif.ACE" ... "<stem>_cel.ACE", the stem cut at the last "."; without such a
// file read, "", " ! A CIF file has to be read first !", "" and nothing written.
void CREATE_ACE_FROM_CIF();

// The PowderCell ".CEL" file after a CIF, SHELX, PCR or CaRIne file, named and refused as the
// ACE file. An atom type that names no element gets atomic number 0, said once per type.
void CREATE_CEL_FROM_CIF();

// The CIF of a structure read from a SHELX, PCR, PowderCell or CaRIne file: "<stem>_ins.CIF"
// ... "<stem>_ace.CIF", the stem cut at the first "."; else the name given on its line, or the
// name CREATE_CIF wrote last, or "mirvante_.cif" (kept in FILENAME_OUT.CIF once written; never a
// name given with FILE= to another writer). With nothing to write (NOTHING_TO_WRITE: no cell
// held) it is refused, naming itself, and writes nothing. The
// data block is the sample identifier, or the file's own name, as one word. Written on a unit
// of its own as the current CIF target, so an output CIF open before stays open. With
// CREATE_CIF_VIEW the CIF viewer is started with the file name as its one added argument.
void CREATE_CIF_FROM_STRUCT();

// The simulated powder pattern of the structure read in batch (create_CIF/pat_prf.cpp): the
// request of the PDP keyword with the range, wavelength and zero shifts of the X-ray pattern
// settings, or of the neutron ones when the beam of PDP_SIMU begins "neutrons"; then
// GENERATE_HKL, which makes every check.
void CREATE_PAT_PRF();

// Writes "struct.cif" in the current folder for the structure-solution programs: cell content,
// cell, measurement, crystal, formula, space group and programs; the block is named after
// HKL_FILE's last path component up to its first "." ("data_struct" when that is blank).
// Quotes the computing texts it writes in CIF_PARAMETER_DEVICE, except the structure-solution
// one, which is quoted in the file only. (Code: create_CIF/struct_cif.cpp.)
void CREATE_STRUCT_CIF();

// Lists the header of the frame file named with READ_SFRM (FILENAME_IN.SFRM), in full or,
// when SFRM_FULL_HEADER is false, condensed, and keeps its values in EXPERIMENT. A file that
// cannot be opened or read lists nothing. (Code: create_CIF/sfrm_listing.cpp.)
void READ_SFRM_HEADER();

// The experiment description of import.cif from the frame files of the parent folder: the
// date, temperatures, source, program and detector of the first frame of scan 1 (into
// EXPERIMENT and the CIF texts of the device and the cell measurement), and the scan values
// of the first frame of every effective scan (the scan table). Corrects the sample ID from
// the frame names when they do not match it. (Code of the next four:
// create_CIF/experiment_features.cpp.)
void GET_EXPERIMENT_FEATURES();
// The first frame file of the parent folder whose name matches the stem and "_*.sfrm", or,
// for a scan, the stem, its two-digit number and "_*.sfrm" (names sorted without regard to
// case): "../" and its name into sfrm_file, which is left unchanged when there is none.
void GET_FIRST_SFRM(std::string_view stem, std::string& sfrm_file);
void GET_FIRST_SFRM_SCAN(std::string_view stem, int scan, std::string& sfrm_file);
// Rewrites the first 24 characters of a frame date: "-" becomes "/", and the first English
// month abbreviation found (exact case) becomes its two-digit number.
void REPLACE_MONTH_NUMOR(std::string& date);

// The laboratory identifier of the sample ("yy-nnnn"): the first line of "../TOLVA_ID" when
// that file exists; else the next number of the installation's counter file (MIRVANTE.folder
// + "/TOLVA_ID", held locked while it is read and rewritten), written to "../TOLVA_ID" and
// back into the counter. On entry the first two characters are the experiment's year. (Code
// of the next four: create_CIF/tolva_id.cpp.)
void GET_TOLVA_ID(std::string& tolva_id);
// True when the team code is one of MIRVANTE_BUILD::ORVE_TEAM_CODES (case kept, trailing
// blanks ignored).
void TEST_ORVE(std::string_view team_code, bool& answer);
// The team code of the person of the staff file, names compared without regard to case; the
// team is left as it was when the name is not listed.
void GET_TEAM_ORVE(std::string_view proposer_name, std::string& team);
// Reads the staff file "ORVE_effectif.txt" of the installation folder into the staff table.
void ORVE_EFFECTIFS();
