// A structure read that gives no structure: the model kept whole through the read, and the
// items the file lacked said. Used by the readers that take a file's items as they meet them
// (PowderCell, CaRIne, PDB, the tidying program's output) and by the PCR reader; what named
// the file read, given back by a read that gives no structure. Then the end of such a read, the
// end of a transformation that left no whole structure, and the refusals of the keywords and
// writers while it lasts.
//
// The one start of every structure read (`STRUCTURE_READ::start_model`): the model and the record
// of the file read before give way as in a fresh run, the beam (wavelength and anode), the Z and
// the crystal given before a file's own stand again; the one routine that gives a Z to every place
// that shows or uses it (`take_z`: `Z_UNIT`, its whole part and the formula unit's count of the Z
// and molecular panels), for every reader that gives one; a structure read that gives no structure:
// the model kept whole through the read and put back, the items the file lacked said, and a cell no
// crystal can have said, naming the record that gives it (`said_impossible_cell`); the one test a
// typed cell and a file's cell meet (`cell_fault`); the one end of the flag that a UB matrix was
// read with the cell in use, for every road that gives another cell (`cell_without_its_ub_matrix`);
// the values a diffractometer or cell-file reader sets as it meets its lines, kept to be given back
// when it refuses the file (`KeptValues`); the one keeper of what a read may change (the model
// blocks, the cell report, the experiment, the sample name, the reading layout, the names of the
// files read and the output CIF), taken by every reader that may refuse its file after it began to
// take it and given back whole when it does (`KeptRead`: the reflection files and their trial,
// `KeptModel`, CELL, the CIF of UB_MATRIX); what named the file read (each reader's flag and input
// name, the input switches, the reading options), kept when a reading keyword takes a name and
// given back by a read that gives no structure or is not made, so that the model kept keeps its
// names and its refusals (`read_asked`, `nothing_asked`, `read_is_asked`, `read_not_made`,
// `gave_no_structure`, `read_renamed` for READ_CIF's CLEAR copy); the CIF the last READ_CIF read,
// whose own items CIF_EXTRACT and the WRITE_BONDS family read whether or not it gave a structure
// (`cif_read_for_items`, `items_cif`); the end of a read that gave no structure (where the model
// holds no cell, group or atom, the writers refuse, naming the file) or of a transformation that
// left no whole structure, and the refusals while the latter lasts (`structure_file_refused`,
// `structure_not_followed`, `NO_STRUCTURE_READ`, `ATOMS_LEFT_BEHIND`, `STRUCTURE_LEFT_BEHIND`,
// `ATOMS_IN_THE_OLD_CELL`) and the note of a listing that goes on without what the group gives
// (`LISTED_WITHOUT`); the refusal of the writers of species (SFAC and UNIT) while an atom has none
// (`ATOM_WITHOUT_SPECIES`); the one check of every structure writer that the model gives it something to
// write (`NOTHING_TO_WRITE`).
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "zanf/CellMetrics_Tools.h"

namespace STRUCTURE_READ {

// What a structure file must give, each item with whether the file gave it. When one is
// missing, " Error reading <file>: no <item>, no <item>." between empty lines, naming every
// missing item in the order given, and true.
using StructureItems = std::initializer_list<std::pair<bool, std::string_view>>;
bool said_missing(std::string_view file, StructureItems items);

// Why a structure file gives no model: " Error reading <file>: <fault>." between empty lines,
// the one form of every structure reader's refusal (the two above included).
void said_refused(std::string_view file, std::string_view fault);

// The fault CELL finds in a cell ("Wrong cell parameters values !!", "Wrong angles values !!"),
// the one test of a typed cell and of a file's: CellMetrics_Tools::Impossible_Cell, then a
// length below SHORTEST_CELL_LENGTH ("a = 0.05: a length must be 0.1 A at least"). Parameter
// -1 when CELL takes the cell.
inline constexpr float SHORTEST_CELL_LENGTH = 0.1f;
CellMetrics_Tools::Cell_Fault cell_fault(const std::array<float, 6>& cell);

// A cell CELL refuses (cell_fault), given by a structure, reflection or cell file: " Error
// reading <file>: <record>, <reason>." between empty lines, and true; record names where the
// file gives the cell ("the CRYST1 record", "the CELL card"), record_of, when given instead,
// the item of the faulty parameter (0..5, 6 for the angles together). The reader then takes
// nothing of the file's cell: the model stays as it was.
bool said_impossible_cell(std::string_view file, std::string_view record, const std::array<float, 6>& cell);
bool said_impossible_cell(std::string_view file, const std::function<std::string(int)>& record_of,
                          const std::array<float, 6>& cell);

// The cell in use now comes from another road than the file its UB matrix was read from (a
// structure read, a file's cell, a cell typed or read by CELL): the matrix is no longer that of
// the cell, and the cell report neither prints it nor takes its cell over (UB_MATRIX_KNOWN
// false). The one end of that flag; the UB readers set it again after it.
void cell_without_its_ub_matrix();

// Values a reader may change as it meets a file's lines, as they stood before it: a file the
// reader then refuses gives them back (put_back), so that it changes nothing of the model.
template <class... T>
class KeptValues {
public:
    explicit KeptValues(T&... values) : places_(values...), kept_(values...) {}
    void put_back() { places_ = kept_; }

private:
    std::tuple<T&...> places_;
    std::tuple<T...> kept_;
};

// The reader a structure model comes from: its keyword flag and input name are the record the
// writers name their files from and the input line of a written CIF is made of.
enum class Source { cif, ins, pcr, cel, ace, pdb, tidy };

// A structure file named to be read (a reading keyword took its name, or the program was given
// it): what names it (each reader's keyword flag and input name, the input switches and the
// reading options) is kept as it stands before it is changed, so that a read of FILE that then
// gives no structure (structure_file_refused) or is not made (read_not_made) gives it back, and
// the model it leaves keeps the names and flags of the files it came from. Asked for one read:
// the next structure read or the next file named takes its place.
void read_asked(std::string_view file);
// A reading keyword refused its file (no name, a missing file, an extension it does not read):
// it named nothing, and no read is asked.
void nothing_asked();
// True while the read of FILE is asked and not yet made: the keyword that named it was not
// refused.
bool read_is_asked(std::string_view file);
// The read asked for FILE is not made (its file cannot be opened, its cards cannot be counted):
// what named it is given back, saying nothing.
void read_not_made(std::string_view file);
// True when the last structure read of FILE ended as one that gave no structure
// (structure_file_refused); false once a structure read starts taking a file's items.
bool gave_no_structure(std::string_view file);
// The read asked for FILE is made of COPY, a file written in its place (READ_CIF's CLEAR):
// a read of COPY that gives no structure gives back what named the files before FILE.
void read_renamed(std::string_view file, std::string_view copy);

// The CIF whose own items CIF_EXTRACT and the WRITE_BONDS family read: the one the last READ_CIF
// read (at the prompt, in a command file, on the command line), whether or not it gave a
// structure. Blank at start-up and once a structure read of another kind (or of a refinement's
// FCF) starts taking a file's items; a read of another kind that then gives no structure gives
// it back with the model.
void cif_read_for_items(std::string_view file);
const std::string& items_cif();

// The one start of every structure read, once the reader takes its file's items: the model and
// all that came with it from the file read before give way, as in a fresh run, the refusals a
// transformation left too. The atoms with
// their tensors, coordinate uncertainties and orbit, the cell and group with what a MAT,
// SUPERCELL or TRANSLATION made of them, the cell content, formula and the figures made of
// them, the title, the beam, Z and crystal a file gave, the CIF items and SHELX cards of a
// file, and the record of the files read before: only the file of `source` stays named. What
// the user gave (a WAVE, a ZUNIT, a SIZE, the settings) stands again as it stood before the
// first file gave its own. A read that then gives no structure puts the model back whole
// (KeptModel).
void start_model(Source source);

// The wavelength with its anode (the Z; the crystal's size, shape, colour and faces) the model
// now holds is the structure file's: the next structure read starts from the one given before.
void file_gave_wavelength();
// The wavelength now in use was given by the user (a keyword, the settings, a data file): it
// stands at the next structure read, even when it equals the one the last file gave.
void user_gave_wavelength();
void file_gave_z();
void file_gave_crystal();
// The Z (the crystal's size) now in use was typed: it stands at the next structure read, even
// when it equals the one the last file gave.
void user_gave_z();
void user_gave_crystal();

// Z, to every place that shows or uses it: Z_UNIT, its whole part Z_UNIT_INT (the density
// and the atom counts of the cell) and the formula unit's count that the Z and molecular
// panels show (MOLECULE.Z_UNIT).
void take_z(float z);

// The start-up state (MIRVANTE_INIT): no structure file has given a wavelength, Z or crystal
// yet, none is asked to be read and none was refused.
void no_file_read();

// What a read may change, as it stood before it: the blocks of the model a structure read or a
// data file's header writes in (the cell and what was derived of it, the library cell, the
// group and the content, the CIF items, the UB matrix), taken whole, the cell
// report, the experiment, the sample name and the reading layout a reflection file's header
// gives, the names of the files read (which the writers name their files from), and the
// session's output CIF, which a reader writes its sections into as it meets its items. The
// one keeper of every reader that may refuse its file after it began to take it (a structure
// file, a reflection file and the trial of one, a cell file or a typed cell, the CIF of a UB
// matrix): a file refused gives all of it back (put_back), so that the step changes nothing.
class KeptRead {
public:
    KeptRead();
    ~KeptRead();
    KeptRead(const KeptRead&) = delete;
    KeptRead& operator=(const KeptRead&) = delete;
    void put_back() const;

private:
    struct State;
    std::unique_ptr<const State> kept_;
};

// The model as it stands before a reader that takes its items as it meets them, and the start
// of that read (start_model): the model block (atoms, group symbol and flags, content, Z), the
// cell record and crystal system, the library cell, the space group, the site multiplicities and
// all that start_model clears. A file that then turns out to lack its cell, group or atoms must
// not leave one of them beside the others of the model before.
class KeptModel {
public:
    explicit KeptModel(Source source);
    ~KeptModel();
    KeptModel(const KeptModel&) = delete;
    KeptModel& operator=(const KeptModel&) = delete;
    // The model as it was, its refusals included, and the read ended as one that gave no
    // structure (structure_file_refused below).
    void put_back(std::string_view file) const;

private:
    // Half a megabyte: held apart from the reader's stack.
    struct State;
    std::unique_ptr<const State> kept_;
};

}  // namespace STRUCTURE_READ

// GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE names the keyword of a transformation a part of the
// model could not follow (structure_not_followed, FAILED_BY_TRANSFORMATION set), or the file of
// a read that gave no structure where the model held none (FAILED_BY_TRANSFORMATION clear); it
// is blank once a structure read starts taking a file's items, a SHELX file is read whole, a
// cell, a space group or an atom is typed, or the program is reset; while the group is left
// behind (GROUP_OF_THE_OLD_CELL), an atom typed does not blank it (see src/transf.h). While it
// is set, a structure file written would describe no structure, or pass nothing off as the
// file's: the structure writers write nothing.
//
// The end of a structure read that gave no structure, the model left as it was before it:
// "   !! No structure read from <file>: the model is left as it was !!" framed. The model is
// the one before, whole, with the refusals it had: what named the file is given back
// (read_asked), so that the writers name their files and write as they did before the read.
// Where that model holds no cell, group or atom, the writers refuse, naming the file, as
// NO_STRUCTURE_READ says. Every structure reader whose file lacks the cell, the group or the
// atoms it needs ends so.
void structure_file_refused(std::string_view file_name);

// The end of a transformation by KEYWORD that a part of the model cannot follow while the rest
// went to the new setting (PARTS, such as "The atoms", names what stays behind): "   !! <parts>
// can not follow the transformation: no structure is written until the next one !!" framed,
// and the structure writers refuse as after a read that gave no structure, until the next
// structure.
void structure_not_followed(std::string_view keyword, std::string_view parts);

// True while FAILED_STRUCTURE_FILE is set, after "  No whole structure after <transformation> :
// <keyword> can not be performed !" between empty lines ("  No structure read from <file> :
// <keyword> can not be performed !" after a read that gave no structure where none was held).
bool NO_STRUCTURE_READ(std::string_view keyword);

// True while an atom of the model has no species (a blank type: a PDB record whose element
// columns are blank and whose name gives no element), after "  Atom <label> has no species :
// <keyword> can not be performed !" between empty lines ("  Atom <label> and <n> other atoms
// have no species ..." for more): the SFAC and UNIT cards of a file would hold a blank species
// and its atoms no number of them.
bool ATOM_WITHOUT_SPECIES(std::string_view keyword);

// What a structure writer needs of the model besides the cell, which every structure file states:
// the group, the atoms, and a species for each atom (a file whose atoms carry no species, as the
// tidying input and the viewer file, writes an atom without one).
struct WriterNeeds {
    bool group = false;
    bool atoms = false;
    bool species = true;
};
// The one check of every structure writer before it names or writes its file: true, the step not
// done, while the model gives the writer by KEYWORD nothing to write: a read gave no structure or a
// transformation left a part behind (NO_STRUCTURE_READ); no cell is held ("  Cell parameters are
// missing : <keyword> can not be performed !" between empty lines: the file would state a cell of
// zeros); no group or no atom where the writer needs them ("Space group is missing", "Atoms are
// missing" in the same line); or, where the writer needs species, an atom has none
// (ATOM_WITHOUT_SPECIES). The writer then
// writes nothing and replaces nothing.
bool NOTHING_TO_WRITE(std::string_view keyword, WriterNeeds needs = {});

// True while a transformation left a part of the model behind (FAILED_BY_TRANSFORMATION, set by
// structure_not_followed and GROUP_LEFT_BEHIND), after the line NO_STRUCTURE_READ writes then:
// the fractions are those of the old cell, so a keyword that computes from the atoms with the
// cell or the group (structure factors, distances, angles, connectivity, sites) computes
// nothing, as the writers write nothing, until the next structure.
bool ATOMS_LEFT_BEHIND(std::string_view keyword);

// True while a transformation left a part of the model behind, as ATOMS_LEFT_BEHIND, saying
// nothing.
bool STRUCTURE_LEFT_BEHIND();

// For a listing that goes on while a transformation left a part of the model behind, listing
// what stays true: false, saying nothing, when the structure is whole; otherwise true after
// "  No whole structure after <transformation> : <what> !" framed, WHAT naming what is not listed.
bool LISTED_WITHOUT(std::string_view what);

// True while a transformation left the atoms' fractions in the old cell (structure_not_followed
// with ATOMS_OF_THE_OLD_CELL): a typed SPGR does not end the refusal, for it gives the atoms no
// cell of theirs; the next structure read, a typed cell, or the atoms typed again (which start a
// new atom list) ends it. Says nothing.
bool ATOMS_IN_THE_OLD_CELL();
