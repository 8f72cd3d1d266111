// Rietveld PCR, CaRIne, PowderCell and PDB structure files.
//
// Code: src/read_PCR/pcr.cpp, src/read_PCR/carine.cpp (CaRIne), src/read_PCR/powdercell.cpp
// (PowderCell and GET_ATOM_TYP), src/read_PCR/pdb.cpp (PDB), with what these three readers
// share in src/read_PCR/structure_input.cpp. These three close the unit their caller opened.
//
// PCR, PDB, CaRIne and PowderCell structure files, the cell content rebuilt from `SITE_CONTENT`
// once a reader has its atoms (`GET_SFAC_UNIT`).
#pragma once

#include <string>
#include <string_view>

// Units on which the CaRIne and PowderCell files are open when their readers are called.
inline constexpr int ACE_INPUT_UNIT = 56;
inline constexpr int CEL_INPUT_UNIT = 57;

// Reads the PowderCell ".cel" file open on unit 57 into the shared model. False when the read
// failed (its message written): no CELL line or no readable cell, no second line, an atom line
// of fewer than 5 columns, no atom, no RGNR line last, or a group that does not build. A failed
// read leaves the model as it was and ends as one that gave no structure
// (structure_file_refused, src/kept_model.h).
bool READ_CEL_INPUT_FILE(std::string_view file_name);

// The element symbol (two characters, upper case, "H " for 1) of the atomic number, from the
// library's element table; left unchanged for a number the table does not hold.
void GET_ATOM_TYP(int atomic_number, std::string& ATOMIC_SYMBOL);

// Reads the CaRIne ".ace" file open on unit 56 into the shared model. False when the file gave
// no readable cell lengths and angles, no group that builds or no atom table with atoms (said in
// one line); the model is then left as it was, and the read ends as one that gave no structure.
bool READ_ACE_INPUT_FILE(std::string_view file_name);

// Reads the Rietveld ".pcr" file open on the unit into the shared model; with the text "CELL"
// only its cell. False when the file gave no readable cell or, read whole, no space group that
// builds or no atom (said in one line). Read whole, such a file is looked at before anything is
// taken from it: the model stays as it was and the read ends as one that gave no structure. In
// the mode "CELL" what it did give is kept.
bool READ_PCR_INPUT_FILE(int unit, std::string_view text);

// Rebuilds the cell content (SFAC species and numbers, NB_ATOMS_TYPE) from the atom list, as
// SITE_CONTENT (src/calculs.h) gives it.
void GET_SFAC_UNIT();

// Reads the PDB file already open on unit 68 into the shared model. A file without a CRYST1
// record, a group that builds from it, or an ATOM record leaves the model as it was (said), and
// the read ends as one that gave no structure.
void READ_PDB_INPUT_FILE(std::string_view file_name);
