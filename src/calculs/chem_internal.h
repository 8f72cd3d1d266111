// Internal to src/calculs: only its own files, tests and benchmarks include it.
// Helpers shared by the composition, void, absorption and cell files of src/calculs (not an
// interface of the unit).
#pragma once

#include <string>
#include <string_view>

namespace CALCULS_CHEM {

// Detailed output is on: ON_SCREEN and DETAILS_ON_SCREEN.
bool details();
// One console line, trailing blanks removed.
void say(const std::string& text);
// say as a refusal (the step not done) and as a remark (the step's result left alone).
void refuse_say(const std::string& text);
void remark_say(const std::string& text);
// Fw.d of a listing; a figure of an accepted value that the field cannot hold (the molecular
// weight of 99999.99 atoms, the volume of a 5 mm crystal) takes the width it needs instead of
// asterisks.
std::string whole(float v, int w, int d);
// Iw of a listing, the same way.
std::string whole(long long v, int w);
// The entry trace at level 2 when the debug trace is on.
void trace(std::string_view name);
// First character of BEAM_TYPE ("x" X-rays, "n" neutrons).
char beam_kind();
// The element labels and atomic features of the element table, each filled once per run.
void fill_element_table();
// The symbol of an element-table slot, trimmed.
std::string symbol_of_slot(int slot);
// The neutron table holds nothing of the element of that slot (its values are all 0): a sum
// over the content without it is partial.
bool no_neutron_data(int slot);
// The element-table slot of species i of the content: the row its type names now, which is
// NUM_ATOM(i) once the species is identified, and 0 for a species of no row (a symbol the table
// lacks, such as a file's "Xx"), never a slot that an earlier content left in NUM_ATOM (the
// identification stops at the first unknown symbol and leaves the later slots as they were).
int species_slot(int i);
// The species of the content of no row, blank-separated ("" when every species has one).
std::string species_without_row();
// Said by a sum over the content that needs the table and leaves such species out, once for
// the sum: "  !! Xx: not in the element table: left out of the <sum> !!" (nothing when
// every species has a row).
void say_left_out_of(std::string_view sum);
// The element name of a species' type (GET_SPECIES_FROM_LABEL) and the type's element letters,
// the content left as it is: a listing never takes the charge off an ion type of the model.
std::string species_of_type(const std::string& type, std::string& species);

}  // namespace CALCULS_CHEM
