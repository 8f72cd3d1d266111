// Distances, difference vectors and connectivity.
//
// The DIST, DIFF and CLONE actions, GENERATE_EQUIV_ATOM, GET_SYM_OP_NB and GET_OPR live in
// mirvante_dist/keywords.cpp; the bond-report readers, the CIF row writers and
// GET_SYM_OP_LIGAND in mirvante_dist/texts.cpp.
//
// Distances, difference vectors, connectivity.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "src/math_mod.h"
#include "zanf/Atom_Tools.h"

// The images of atom atom_index (1 to 2000) under every current operator (SYMM_OP_ROT,
// SYMM_OP_TRANS) and every lattice translation, seen from X1; each operator's image is left
// in OP_ATOM_COORD. Mode "dist" (the first four characters of INPUT_STRING, case counting):
// translations -2..2, and for each image strictly between CONN_DMIN and CONN_DMAX the first
// atom's line, the image's line with its translation and operator text, the distance line and
// a blank line. Mode "diff": translations -1..1, every image as a numbered block with the
// difference vector from X1. Labels are printed in six columns (whole in the difference
// line); nothing is reduced into the cell, nothing is said when nothing qualifies, and any
// other mode prints nothing.
void GENERATE_EQUIV_ATOM(std::string_view LABEL_1, std::string_view LABEL_2, const std::array<float, 3>& X1,
                         int atom_index, std::string_view INPUT_STRING);

// The real that follows the first "=" (GET_DISTANCE) or ":" (GET_ANGLE) of a bond-report
// line, up to the first "(" after it or, when there is none (a value without uncertainty),
// to the end of the line; IER takes the status of the read, and a failed read leaves the
// value as it was. (d12 =  2.34260  d23 = ... gives 2.3426.)
void GET_DISTANCE(std::string_view READ_LINE, float& DIST);
void GET_ANGLE(std::string_view READ_LINE, float& ANGLE);

// The uncertainty of a value(esd) text: the integer between "(" and ")" over 10 to the number
// of characters between the first "." and the "(" ("2.123(12)" gives 0.012). IER takes the
// status of the integer read; 0 when it fails.
float GET_ESD_R(std::string_view text);

// The smallest and largest of the first N values (the first position wins a tie; NaN never
// taken; +-3.4028235e38 when N < 1), each also as a text with the uncertainty of its own
// position: F9.n and "(digits)" with n = |nint(log10 u)| + 1 and digits nint(u 10^n) when
// u > 1e-6 and the digits are not 0, else the value alone as F9.4. Leading blanks kept.
void GET_MIN_MAX(std::span<const float> X, std::span<const float> ESD_X, int N, float& X_MIN, float& X_MAX,
                 std::string& X_MIN_STRING, std::string& X_MAX_STRING);

// EXCLUDED becomes true when the leading letters of the label (its first 6 characters,
// left-adjusted) are the species excluded by the CONN request (CONN_NO_SPECIES), compared
// whole and without regard to case (Hg1 is not H); otherwise it is left as it was.
void TEST_EXCLUDED_LINE(std::string_view LABEL, bool& EXCLUDED);

// The position (1 to the general multiplicity) of the operator text in the SYMOPSYMB of SPG,
// compared trimmed; number is left as it was when none matches.
void GET_SYM_OP_NB(std::string_view INPUT_STRING, int& number);

// One row of the output CIF's bond loop (unit 41) from a neighbour line of the bond report:
// the two labels of the atom-site loop (SITE_LABELS by atom number, as
// ATOM_NAMES::cif_site_labels gives them, or those of the model when none are given) of the
// central atom and of the neighbour whose numbers lead the line, or, for a number that names
// no atom, the label between the line's parentheses (8 characters at most); each written whole
// in at least 4 columns and quoted when it is not a bare CIF value, two blanks after each, the
// distance as F10.5, and the site code of the neighbour right-aligned in 8 columns and " ?":
// "." for x,y,z without translation, else the operator number, "_" and 5 + each translation
// ("2_565"); "?" when the operator is not one of SPG or a translation lies outside -5..+4.
// SITE_CODE, when given, receives the code written. A bond is one row: none is written when
// the loop holds the same bond listed from its other atom (the labels swapped and the code of
// the central atom's image as the report gives it, whatever the distance's last digit). A line
// whose marks or values do not read gives no row (IER keeps the status of the last read).
void WRITE_DIST_CIF(std::string_view READ_LINE, std::string* SITE_CODE = nullptr,
                    std::span<const std::string> SITE_LABELS = {});
// The site code that WRITE_DIST_CIF would write for the neighbour of the line, without
// writing anything; empty when the line gives no row.
std::string DIST_SITE_CODE(std::string_view READ_LINE);

// One row of the output CIF's angle loop from an angle line of the bond report: the three
// labels of the atom-site loop of the atoms numbered in ATOMS, in the order of the line (a 0
// keeps the label of the line's parentheses; SITE_LABELS as for WRITE_DIST_CIF), written as in
// the bond rows, the first 12 characters of the text
// after the ":" (left-adjusted, uncertainty kept), then the site codes of the first and third
// atoms, each in 8 columns, and "?", two blanks between the first items. The angle lines carry
// no codes: the caller passes those of the two ligands' distance lines ("." when absent:
// ".       .       ?"). A line without its three parentheses or its ":" gives no row.
void WRITE_ANG_CIF(std::string_view READ_LINE, std::string_view SITE_1 = ".", std::string_view SITE_3 = ".",
                   const std::array<int, 3>& ATOMS = {}, std::span<const std::string> SITE_LABELS = {});

// The rotational part of each operator row. Mode "mat" (any first character but "s"): from
// the coefficients of x, y, z of ROT row i, each cut toward zero, 1 giving the letter ("+"
// before it after a first term), -1 "-" and the letter, others nothing (x-y, -x+y; a row
// without +-1 is blank). Mode "s...": component text i with the digits 1 to 6 and "/"
// deleted, then every "+" that stands first or before no letter and every "-" before no
// letter (1/2+x, x+1/2 and x-1/2 give x; -x-1/2 gives -x).
void GET_OPR(const MATH_MODULE::OneBased<std::string, 3>& S, const MATH_MODULE::Mat3& ROT,
             MATH_MODULE::OneBased<std::string, 3>& SR, std::string_view INPUT_STRING);

// The operator of a ligand from the tail of its neighbour line, "(tx,ty,tz)  operator": each
// component whose total translation (operator + lattice) exceeds 0.1 in size is rebuilt as
// that translation (F5.2) and the rotational part, the others are written as read; the
// decimals of halves, thirds, quarters and sixths become fractions ((0,0,-1) with x,y,z+1/2
// gives (x,y,-1/2+z)). The translation is read between the opening character and the first
// ")". What does not read (no ")", fewer than three integers or components) counts as a zero
// translation or a blank component, and IER is then non-zero; else 0.
void GET_SYM_OP_LIGAND(std::string_view INPUT_STRING, std::string& SYMOP_LIGAND);

// DISTANCES CALCULATIONS: for each recorded DIST request (at most 500) the two positions,
// their distance in the current cell and the vector between them; then, by the variant flag
// in force, the new atom of DIST_PLUS, DIST_NEW (with its DFIX line), DIST_DHA or DIST_MULT
// (PLUS, NEW and DHA leave their factor in DIST_MULT_COEF), or the colinear atom A4 of
// DIST_COL with its DFIX line. Two atoms at one position give no new atom (told so, the
// factor unchanged). A second label ending in "_*" lists the equivalents of that atom within
// the connectivity range instead (GENERATE_EQUIV_ATOM "dist"; no variant step) and loses the
// ending in the table for good. A label that does not resolve skips its request after the
// resolver's message; no atoms at all: " ... ATOM list not defined ...".
void CALCUL_DISTANCES();

// ATOMIC VECTOR DIFFERENCE CALCULATIONS: for each recorded DIFF request (at most 500) the two
// positions and the difference vector from the first to the second, or with "_*" the
// numbered blocks of GENERATE_EQUIV_ATOM "diff" (the ending is removed from the table).
void CALCUL_DIFFERENCES();

// CONN: the neighbours of the requested atom, of every atom of a species (ALL_) or of every
// atom (ALL) within CONN_DMIN..CONN_DMAX, read back from the library's bond report, with the
// block statistics, angles and tau indices, the summary by species and, as asked, the bond
// distributions and bond-valence sums. The bond report and the bond-valence summary live in
// private temporary files (CONN_REPORT_FILE, CONN_SUMMARY_FILE) that the action removes at
// every end, early ends included; with KEEP_TARVELON_OUT they are first copied to
// "tarvelon.out" and "summary.bvs" in the current folder. A refused space group ends the
// action with the library's message before anything is written. Code:
// src/mirvante_dist/conn.cpp (driver), src/mirvante_dist/conn_read.cpp (report reader).
void CALCUL_CONNECTIVITY_ATOM();

// The neighbours of the CONN central atom (label of ATOM_CONN) within CONN_DIST_MAX, over
// every operator of SPG and every lattice translation that can reach that distance, each
// distinct position once (no image nearer than 0.1 A); its polyhedron, and as asked the SHAPE
// input file "shape_" + label + ".dat" (characters "/", "\" and control characters of the
// label turned into "_" in the name), the polyhedron volume and centroid, and with CIF
// output the bond rows of this atom, each bond once (none that the loop holds seen from its
// other atom, written for an earlier atom of the request). Labels are resolved by text, so
// the stored DIST requests are untouched. Code: src/mirvante_dist/connect.cpp.
void CALCUL_CONNECT();

// The bond-type distributions of the bond report on unit LUN: for every ordered pair of
// upper-cased chemical symbols (at most 20) bonded in the coordination record, the sorted
// distances grouped within 0.001 A of each group's first one. Nothing for an empty list.
// Code: src/mirvante_dist/connect_pdb.cpp.
void CALC_PDB(const Atom_Tools::Atom_Set& A, float DMAX, int LUN);

// The CONN stages on the bond report (unit 22), called by CALCUL_CONNECTIVITY_ATOM; each
// returns false when the action must end now (after its own message). Code:
// src/mirvante_dist/connect_bvs.cpp.
// - conn_bvs_calculation: the bond-valence species, tables and sums of Atm_list appended to
//   the open report (summary into CONN_SUMMARY_BASE + "_sum.bvs"); false after the set-up's
//   error lines.
// - conn_bond_distributions: the bond types of the central species read back (BD), with
//   n_eff, r_eff and <r>, each group weighing its bond count; false after an overflow line
//   or more than 5000 kept distances.
// - conn_bvs_read_back: the parameter lines, the tolerance and the central atom's
//   bond-valence block (found by atom number, whole label); false after the d0 = 0.000
//   abort. Shows nothing of an atom block on the ONLY_ road (no central atom).
bool conn_bvs_calculation();
bool conn_bond_distributions();
bool conn_bvs_read_back();

// Atom i of the current model in the library's atom form: label, species, coordinates with
// their uncertainties, B, multiplicity, and the occupancy as the site's share of the cell
// (MULT over the general multiplicity). Charge and the other fields are left as they are.
void MODEL_ATOM_RECORD(int i, float general_multiplicity, Atom_Tools::Atom_Record& atom);

// The species of an atom type: the text before the charge. FE+3 gives FE, O-2 O; a sign that
// ends the type follows the charge digits, so the species is what stands before those digits
// (Fe3+ gives Fe, O2- O, K+ K, Cl- Cl). Without a sign the type itself. The result is
// trimmed and cut to length characters (2, 4 or 8 at the callers).
std::string GET_SPECIE_FROM_TYPE(std::string_view TYPE, std::size_t length = 8);
// The integer charge of an atom type: the digit after a sign in second or third place (K+1,
// FE+3, O-2), the digit before a sign in third or fourth place (S6+, Fe3+, O2-), the digits
// before a sign that ends the type (1 when there are none: K+ 1, Cl- -1), negative for "-".
// A type with a sign later than the fourth place that does not end the type leaves CHARGE as
// it was ("+") or negates it ("-"); callers set it to 0 first. IER keeps the status of the
// last digit read (0, or 1 for a character that is no digit).
void GET_CHARGE_FROM_SPECIE(std::string_view TYPE, int& CHARGE);

// CLONE GENERATION: the recorded fragment (at most 12 atoms) translated so that its first
// atom falls on the starting atom: the starting point, the translation length, and the copied
// atoms (model label + "b"; kept in CLONE_LABEL and CLONE_COORD); after a SHELX file was read
// (KEYWORD_READ_INS) they are SHELX atom lines with the starting atom's occupancy and Ueq,
// followed by the DFIX, SADI and SAME restraints tying copy and model. A label that does not
// resolve ends the run after the resolver's message.
void CALCUL_CLONE();
