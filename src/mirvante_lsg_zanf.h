// Space-group lists and tests, and the star of a propagation vector.
//
// The classification tests answer by the International Tables number or by a text field of
// the space-group record; each first sets its answer OK to false and reports no error (a
// number outside 1 .. 230 or an unknown text is simply in no set). The listings print
// through IO_MODULE::WRITE_INFO.
//
// WRITE_SPACE_GROUP, the routine of the listings unit that writes the group lines of LIST_SG,
// lives in this unit's file beside its only caller.
//
// Space-group lists and tests, star of k.
#pragma once

#include <string_view>

#include "src/math_mod.h"

// The polar mark of the LIST_SG group lines and legend: the section sign, in UTF-8.
inline constexpr std::string_view POLAR_MARK = "\xC2\xA7";

// LIST_SG: a title chosen by the class filters (LIST_SG_CHIRAL, LIST_SG_ENANTIO,
// LIST_SG_POLAR), one block per crystal system selected in LIST_SG_SYSTEM (title line, the
// group lines of WRITE_SPACE_GROUP, an empty line), the legend of the marks that were shown,
// and for a listing restricted to one class its summary line. SPG is left as it was.
void LIST_SPACE_GROUPS();

// The group lines of LIST_SG for the numbers FIRST .. LAST: each group is built in a record
// of its own (SPG is left as it was) and kept when it passes the centric, lattice, Laue and class filters; the class counters count
// the groups of their class among those still kept at their test. A line shows the running
// number, the group number, the marks "+" (chiral), "*" (enantiomorphic) and POLAR_MARK
// (polar), each unless the listing is restricted to that class, the symbol, Laue class, point
// group and, with LIST_SG_MULT, the general multiplicity. A range with no line gives
// "  >> No space group founded with the required conditions." and an empty line.
void WRITE_SPACE_GROUP(int& RUNNING, const int& FIRST, const int& LAST, int& N_ENANTIO, int& N_CHIRAL, int& N_POLAR);

// The legend of the LIST_SG marks: the enantiomorphic, chiral and polar lines for the classes
// that were counted and not filtered, then the inversion-centre line and a line of one blank.
void list_sg_legend(int N_ENANTIO, int N_CHIRAL, int N_POLAR);

// True when the first character of the symbol is an accepted lattice letter (LIST_SG_BRAVAIS,
// in the order P, A, B, C, I, F, R).
void TEST_BRAVAIS(std::string_view SPACE_GROUP, bool& OK);

// True when the Laue-class text is accepted by an index of LIST_SG_LAUE that is on: "-1",
// "2/m", "mmm", "4/m", "4/mmm", "-3" (indices 6 and 7), "-31m" or "-3m1" (8), "-31m" (9),
// "-3m1" (10), "6/m", "6/mmm", "m-3", "m-3m". Trailing blanks do not count, leading ones do;
// the rhombohedral-axes texts "-3 R" and "-3m R" match no index.
void TEST_LAUE(std::string_view LAUE, bool& OK);

// Enantiomorphic groups (11 pairs), chiral (Sohncke) groups (65), and the groups of the point
// groups 1, 2, 3, 4 and 6 (20), by number.
void TEST_ENANTIO(int SG_NUM, bool& OK);
void TEST_CHIRAL(int SG_NUM, bool& OK);
void TEST_POLAR(int SG_NUM, bool& OK);

// True for the polar point groups, with their setting spellings: "1", "2", "m", "mm2", "m2m",
// "2mm", "4", "4mm", "3", "3m1", "31m", "3m", "6", "6mm".
void TEST_POLAR_2(std::string_view GP, bool& OK);

// For cubic groups: an empty line, "   > h,k,l cyclically permutable !!" (195 .. 206) or
// "   > h,k,l permutable." (207 .. 230), an empty line. Nothing for other numbers.
void TEST_HKL_EQUIV_CONDITION(int SG_NUM);

// LIST_LAUE: the heading and the 14 Laue classes, "   [ 1]   triclinic                -1" ...
void LIST_LAUE_CLASS();

// (The three routines below are built in src/mirvante_lsg_zanf/star.cpp.)

// Star of QVEC in SPG: the library's listing of the group of k (headed "PROPAGATION VECTOR
// GROUP INFORMATION") echoed line by line from an in-memory unit; IER holds the status of the
// last read. Nothing without k (KEYWORD_QVEC) and a group (KEYWORD_SPGR).
void STAR_K_ZANF();

// The program's own star: " * Qvect : " and k, then the image k R of k under each of the
// first min(n, NB_SYMM_OP) stored operators (n the reduced count, doubled for a centric
// group) with its matrix, then the arms: the images not equivalent to an earlier one.
void STAR_K_VQ();

// SAME becomes true when D is a reciprocal-lattice vector of SPG: each component within 1e-4
// of an integer n_i and n.t integral for every centring vector t. Never set to false.
// K_ALONG_AXIS is not needed by this test.
void CHECK_EQUIV_K(const MATH_MODULE::OneBased<float, 3>& D, bool K_ALONG_AXIS, bool& SAME);

// Rebuilds SPG as the centrosymmetric group of the cell's lattice letter and the Laue class (5
// characters, respelled with blanks into SG_LAUE): "mmm" gives "P m m m"; 2/m is put on the
// unique axis of the current symbol ("P 1 1 2/m"); lattice R keeps the symbol. A symbol the
// library refuses leaves SPG unchanged and shows the library's message. Then the three lines
// of the centric Rint pass.
void CREATE_CENTRIC_SG(std::string_view laue_class);
