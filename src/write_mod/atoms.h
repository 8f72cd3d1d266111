// Interface part of write_mod: the services of the atom list, the XYZ, SHAPE and PDB writers
// and the supercell that the dispatcher, the batch runner and the tests call besides the
// actions declared in src/write_mod.h.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace WRITE_MOD {

// The name given with FILE= on the CREATE_XYZ or CREATE_PDB line being run: set by the
// dispatcher just before it calls the writer, which takes it (and clears it) in place of the
// name rule. Blank: the name rule.
inline std::string GIVEN_OUTPUT_NAME;

// The name rule of the XYZ and PDB files: the input name cut at the last "." of its last path
// component (base::output_name with NameCut::last_dot), then the tag and the suffix:
// ("data.v1/job", "_ins", "_A.XYZ") gives "data.v1/job_ins_A.XYZ".
std::string name_from_input(std::string_view input, std::string_view tag, std::string_view suffix);

// The output name of the current structure: the input file of the first structure kind read
// (CIF, SHELX, PCR, CEL, ACE) through the name rule, or "mirvante_XYZ" and the suffix.
std::string structure_output_name(std::string_view suffix);

// The element written for an atom type in an XYZ file: the species without its charge when it
// is a one- or two-letter element symbol, in its conventional case ("CL", "Cl-" give "Cl");
// otherwise the first four characters of the type. Blank-padded to 4.
std::string xyz_species(std::string_view type);
// The element of a PDB record (columns 77-78): the first two characters of the species
// without its charge, upper case, right-justified (" O", "FE").
std::string pdb_element(std::string_view type);

// LIBRARY_ATOMS holds the current atoms: the same count as NB_ATOM and, in order, labels equal
// to the first 20 characters of ATOM_LABEL. Only then are its charges and U values used.
bool library_atoms_match();

// The star mark of an anisotropy ratio <U1>/<U3> and its class (0 four stars ... 3 one star,
// -1 none): each bound is strict, so a ratio of exactly 10 has three stars.
struct AnisotropyMark {
    const char* text;
    int star_class;
};
AnisotropyMark anisotropy_mark(float ratio);

// The CIF file (absolute name) that has received the atom loop, and the one that has received
// the anisotropic loop, of the atom list: a CIF data block may hold each loop once.
inline std::string ATOM_LOOP_CIF;
inline std::string ANISO_LOOP_CIF;

// ---- Supercell -------------------------------------------------------------------------

// The cell of the supercell SUP_CELL of the current cell: a, b, c and their uncertainties
// times the multipliers, the angles as they are, the volume times their product. The model's
// own cell is never changed by a supercell.
struct SupercellCell {
    std::array<float, 6> param{}, esd{};
    float volume = 0.0f;
};
SupercellCell supercell_cell();

// Limit test: false, with the limit message when DETAILS_ON_SCREEN is on, when count is
// greater than limit.
void TEST_NUMBER_OF_ATOMS(long long count, int limit, bool& ok);

// The label of an image: the label without trailing blanks, "_" and the running number in as
// many digits as it has (O1 and 7 give O1_7). The result is never cut: a label that leaves no
// room within 32 characters for the suffix still keeps it whole.
void GET_NEW_LABEL(std::string_view label, int running_number, std::string& new_label);

// Layout of an image line, chosen from the style word.
enum class ImageLayout { plain, pcr_ins };
void GET_FORMAT_(int running_number, std::string_view label, std::string& new_label, ImageLayout& layout,
                 std::string_view style);

// One generated atom: prints its image line (type at type_width characters) and, when the
// store was rebuilt by this generation, fills slot running_number of the supercell store.
void WRITE_SUPERCELL_COORD(int running_number, int image_number, std::string_view label, std::string_view type,
                           int type_width, float occupancy, const std::array<float, 3>& coord, bool store_rebuilt);

// The supercell of the current structure (the dispatcher and the batch runner): every atom of
// the cell, each atom of the list with its images under the group, repeated by the
// multipliers. With PCR or INS asked, the whole supercell is then written in P 1 to its own
// file ("supercell.pcr", "supercell.ins"); the model stays as it was.
void generate_supercell_of_model();

}  // namespace WRITE_MOD
