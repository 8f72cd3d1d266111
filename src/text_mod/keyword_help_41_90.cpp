// Help blocks of the keywords of help numbers 41 to 90, in the layout of the keyword help:
// a header, then items whose value starts in column 28, continuation lines indented by 27.
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE::KEYWORD_HELP {

namespace {

// The array length is deduced from the initialiser, so help lines can be added or removed without
// updating a count. Each literal needs its comma: two neighbouring literals without one are joined
// by the compiler into a single long line, with no error. The header sits at indent 2 and the
// items at indent 4. The longest label, "dependent parameter:", ends in column 26, which leaves
// one blank before the value column, so a longer label would break the alignment.
constexpr std::string_view k_DIST[] = {
    "  > DIST:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           2 atom labels",
    "    . meaning:             interatomic distance between the two atoms",
    "    . remark:              a label may carry a symmetry suffix: _$n (operator n) or",
    "                           _* (all the equivalent atoms)",
    "    . mandatory keywords:  CELL, ATOM",
    "    . related keywords:    CONN, DIST_MULT, DIST_PLUS, DIST_NEW",
    "    . identical keywords:  DIST, DISTANCE, ATOMIC_DISTANCE",
    "    . examples:            DIST Fe1 O2",
    "                           DIST C10 C9_$1",
};

// The brackets mark d_H as optional. The point described is donor + (d_H / D) * (acceptor -
// donor), where D is the donor-acceptor distance. For D = 2.80 A and d_H = 0.96 A the fraction is
// 0.343, so the hydrogen lies about a third of the way along and the D-H...A angle is 180 degrees
// by construction.
constexpr std::string_view k_DIST_DHA[] = {
    "  > DIST_DHA:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           donor_label acceptor_label [d_H]",
    "    . meaning:             position of the hydrogen atom on the donor-acceptor line,",
    "                           at the distance d_H (A) from the donor",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  DIST_DHA, DHA, POS_H, CALC_POS_H",
    "    . example:             DIST_DHA O1 N2 0.96",
};

// Here x is a fraction without unit, unlike the d of DIST_NEW and DIST_PLUS, which is a length. x
// = 0 gives atom 1, x = 0.5 the midpoint, x = 1 atom 2, and x = 1.5 a point beyond atom 2 by half
// the bond length.
constexpr std::string_view k_DIST_MULT[] = {
    "  > DIST_MULT:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           label_1 label_2 x",
    "    . meaning:             coordinates of the point of the line from atom 1 to atom 2",
    "                           whose distance to atom 1 is x times the interatomic distance",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  DIST_MULT, DIST_X",
    "    . example:             DIST_MULT C1 C2 0.5",
};

// Atom 1 stays fixed and atom 2 slides along the line. For a current distance of 1.08 A and d =
// 0.96 the vector from atom 1 to atom 2 is scaled by 0.96 / 1.08 = 0.889. The direction comes from
// the two positions, so two atoms at the same place define no line. The same point is reached by
// DIST_MULT with x = 0.889.
constexpr std::string_view k_DIST_NEW[] = {
    "  > DIST_NEW:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           label_1 label_2 d (A)",
    "    . meaning:             new coordinates of atom 2, on the line from atom 1, at the",
    "                           distance d from atom 1",
    "    . mandatory keywords:  CELL, ATOM",
    "    . example:             DIST_NEW C1 H1 0.96",
};

// The distance A-C is kept and the direction changes: C is turned about A until it falls on the
// line A-B. For A-B = 1.5 A and A-C = 3.0 A the new position is A + 2 * (B - A). The label order
// matters, since A is the fixed origin and the line is directed from A towards B.
constexpr std::string_view k_DIST_NEW_COL[] = {
    "  > DIST_NEW_COL:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           label_A label_B label_C",
    "    . meaning:             new coordinates of atom C, on the line from A to B, at the",
    "                           distance A-C",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  DIST_NEW_COL, DIST_COL",
    "    . example:             DIST_NEW_COL C1 C2 O3",
};

// d is an increment, where the d of DIST_NEW is the final distance. With C1-H1 = 0.95 A,
// "DIST_PLUS C1 H1 0.1" describes a new distance of 1.05 A, whereas "DIST_NEW C1 H1 0.1" describes
// one of 0.1 A. Keep the two meaning lines distinct when one of them is edited.
constexpr std::string_view k_DIST_PLUS[] = {
    "  > DIST_PLUS:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           label_1 label_2 d (A)",
    "    . meaning:             new coordinates of atom 2, on the line from atom 1, the",
    "                           interatomic distance being increased by d",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  DIST_PLUS, DIST_+",
    "    . example:             DIST_PLUS C1 H1 0.1",
};

// The section name [EXTERNAL APPLICATIONS] is also quoted in k_MAN_HTML for BROWSER, so a renamed
// section has to be changed in both blocks.
constexpr std::string_view k_EDIT[] = {
    "  > EDIT:",
    "    . type:                OUTPUT keyword",
    "    . argument:            file name",
    "    . meaning:             open the file in the text editor",
    "    . dependent parameter: EDITOR ([EXTERNAL APPLICATIONS] section)",
    "    . example:             EDIT structure.ins",
};

// SPGR is listed as mandatory because the equivalent positions come from the symmetry operators of
// the group. An atom on a special position has fewer distinct equivalents than one on the general
// position: in P-1 an atom at 0.1 0.2 0.3 has two, and an atom at 0 0 0 has one. The alias list
// takes two lines, and the continuation line is padded to the value column like a second example.
constexpr std::string_view k_EQUIV_ATOMS[] = {
    "  > EQUIV_ATOMS:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  ALL, PCR, PCR_MAG (or MAG), atom labels",
    "    . meaning:             Wyckoff position of the atoms and coordinates of their",
    "                           equivalent positions in the current space group",
    "    . mandatory keywords:  SPGR, ATOM",
    "    . identical keywords:  EQUIV_ATOMS, SITE_INFO, INFO_SITE, ATOM_SITE, SITE_ATOM,",
    "                           LIST_SITE_INFO, GEN_EQUIV_ATOMS, WYCKOFF, EQUIV_ATOM",
    "    . examples:            EQUIV_ATOMS Fe1",
    "                           SITE_INFO ALL",
};

// FRIEDEL makes a difference in groups without an inversion centre. In P1 the reflection 1 2 3 is
// its own sole equivalent, and the option adds -1 -2 -3. In P-1 the inversion already relates the
// two, so both belong to the list with or without the option.
constexpr std::string_view k_EQUIV_HKL[] = {
    "  > EQUIV_HKL:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           h k l [FRIEDEL]",
    "    . meaning:             list the reflections equivalent to hkl in the current space",
    "                           group (with FRIEDEL: the Friedel mates too)",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  EQUIV_HKL, EQUIV, SEARCH_EQUIV, SEARCH_EQUIV_HKL, FIND_EQUIV,",
    "                           FIND_EQUIV_HKL, HKL_EQUIV",
    "    . example:             EQUIV_HKL 1 2 3 FRIEDEL",
};

// The argument order is phi, omega, chi, with chi last, and the output puts kappa in that third
// place. k_KAPPA_TO_EULER describes the inverse conversion with the same order, so the output of
// one can be typed as the input of the other. Keep the two blocks in step.
constexpr std::string_view k_EULER_TO_KAPPA[] = {
    "  > EULER_TO_KAPPA:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           phi omega chi (deg.)",
    "    . meaning:             conversion of Eulerian goniometer angles into kappa angles",
    "    . outputs:             phi, omega, kappa (deg.)",
    "    . identical keywords:  EULER_TO_KAPPA, EULER",
    "    . example:             EULER 10. 20. 30.",
};

// The identical keywords include the single letter X, so a new keyword elsewhere cannot take that
// name without clashing with this text.
constexpr std::string_view k_EXIT[] = {
    "  > EXIT:",
    "    . type:                INPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             end of the input keywords; in the interactive mode, leave the",
    "                           keyword prompt",
    "    . identical keywords:  EXIT, X, QUIT, END, STOP",
    "    . example:             EXIT",
};

// The SHELX format 3I4,2F8.2,I4,6F8.5 adds up to 12 + 16 + 4 + 48 = 80 columns. In the example
// FMT=(3I4,2F8.2), h, k and l fill columns 1 to 12, F2 columns 13 to 20 and sig columns 21 to 28.
// MULT=x scales F2 and sig together, so F2/sig is unchanged: 100 and 4 become 50 and 2 with
// MULT=0.5, and the ratio stays 25. The NORM limit 9999.99 takes seven characters and so fits an
// F8.2 field.
constexpr std::string_view k_FILE[] = {
    "  > FILE:",
    "    . type:                INPUT keyword",
    "    . arguments:           file name, then optional arguments",
    "                           . file name: the reflection file, of extension HKL, CIF,",
    "                             SCA, RAW, MUL, M91, M95, INT or COL",
    "    . optional arguments:  . KS: KESTRANE file format",
    "                           . SHELX: SHELX format (3I4,2F8.2,I4,6F8.5)",
    "                           . FMT=format: format of the reflection lines",
    "                           . FREE: free format (h, k, l, F2, sig)",
    "                           . SEMIFREE: h, k, l in 3I4, F2 and sig in free format",
    "                           . PLOT: F2 versus sinTheta/lambda plot file",
    "                           . PLOT_ISIG: F2/sig versus theta plot file",
    "                           . NEG: negative intensities are replaced",
    "                           . EXCLUDE_NEG: negative intensities are rejected",
    "                           . OUT_n: every n-th reflection is listed",
    "                           . MAX_n: the n most intense reflections are listed",
    "                           . MAX_ALL: all the reflections, sorted by intensity",
    "                           . STAT: statistics on the reflections",
    "                           . NO_STAT: no statistics",
    "                           . NORM: the largest F2 is scaled to 9999.99",
    "                           . MULT=x: F2 and sig(F2) are multiplied by x",
    "                           . CREATE_P4P: a .P4P file is created from the file",
    "                           . CREATE_P4P_EDIT: the same, the file is then opened",
    "                             in the editor",
    "                           . EXTRACT_P4P, EXTRACT_P4P_EDIT: as CREATE_P4P",
    "    . meaning:             name of the reflection file and way of reading it",
    "    . outputs:             . number of reflections, resolution range",
    "                           . statistics on the reflections (I/sig, parity classes)",
    "                           . F2_versus_sintheta_lambda.pgf (PLOT)",
    "                           . F2_isig_versus_theta.pgf (PLOT_ISIG)",
    "                           . .P4P file (CREATE_P4P)",
    "    . dependent parameter: . hkl_format: default format of the reflection",
    "                             lines ([OPTIONS] section of the mirvante.ini file)",
    "                           . hkl_statistics: statistics after reading",
    "    . remarks:             . the type of the file is given by its extension",
    "                           . a file name without extension is a .HKL file",
    "                           . the extensions SCA (SCALEPACK), RAW and MUL (SAINT),",
    "                             M91 and M95 (JANA) are recognised",
    "                           . the file has to exist",
    "                           . the reflection keywords (SEARCH_EXTI, RINT, MERGE, SORT,",
    "                             SHELL, FIND_HKL ...) work on this file",
    "    . identical keywords:  FILE, READ_HKL, OPEN_HKL",
    "    . examples:            FILE data.hkl",
    "                           FILE data.hkl PLOT STAT",
    "                           FILE data.hkl FMT=(3I4,2F8.2)",
    "                           FILE data.hkl FREE OUT_100",
    "                           FILE data.cif MAX_20",
    "                           READ_HKL data.hkl CREATE_P4P",
    "                           FILE data.hkl SEMIFREE",
    "                           FILE data.hkl EXCLUDE_NEG MULT=0.5",
    "                           OPEN_HKL data.raw",
};

// A letter in place of an index acts as a wildcard for that index, and the numbers stay fixed. "H
// 0 0" therefore covers 1 0 0, 2 0 0 and -3 0 0 but not 1 1 0. With three numbers a single
// reflection is searched, and EQUIV and FRIEDEL widen it to its symmetry equivalents and their
// opposites, as in k_EQUIV_HKL.
constexpr std::string_view k_FIND_HKL[] = {
    "  > FIND_HKL:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           h k l [EQUIV] [FRIEDEL]",
    "                           . h, k or l may be replaced by its letter: all the",
    "                             reflections of the family (H 0 0: all the h00 reflections)",
    "    . meaning:             search the reflection in the reflection file",
    "                           . EQUIV: the equivalent reflections are searched too",
    "                           . FRIEDEL: the Friedel mates are searched too",
    "    . mandatory keyword:   FILE",
    "    . identical keywords:  FIND_HKL, SEARCH_HKL",
    "    . examples:            FIND_HKL 1 2 3 EQUIV",
    "                           FIND_HKL H 0 0",
};

constexpr std::string_view k_FIND_HKL_LIST[] = {
    "  > FIND_HKL_LIST:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           rule number (or letter), then optional arguments",
    "                           . rule number n (1 to 35): the reflections that violate the",
    "                             rule n",
    "                           . -n: the reflections that follow the rule n",
    "                           . A, B, C, F, I: the lattice centring rules 16 to 20",
    "    . optional arguments:  . ALL: all the reflections of the class",
    "                           . OUT, OUT_n: the reflections are listed (every n-th one)",
    "                           . WRITE: the reflections are written in a file",
    "                           . SUPPRESS (or REMOVE): the other reflections are",
    "                             written in a file",
    "                           . n_sig: reflections with F2/sig(F2) above n_sig",
    "    . meaning:             search the reflections of the file selected by a reflection",
    "                           condition",
    "    . remark:              reflection conditions (violation wording):",
    "                            -  1: h00 h=2n+1 21 . .",
    "                            -  2: 0k0 k=2n+1 . 21 .",
    "                            -  3: 00l l=2n+1 . . 21",
    "                            -  4: 0kl k=2n+1 b . .",
    "                            -  5: 0kl l=2n+1 c . .",
    "                            -  6: 0kl k+l=2n+1 n . .",
    "                            -  7: h0l h=2n+1 . a .",
    "                            -  8: h0l l=2n+1 . c .",
    "                            -  9: h0l h+l=2n+1 . n .",
    "                            - 10: hk0 h=2n+1 . . a",
    "                            - 11: hk0 k=2n+1 . . b",
    "                            - 12: hk0 h+k=2n+1 . . n",
    "                            - 13: hhl h+l=2n+1 . .",
    "                            - 14: hkk k+h=2n+1 . .",
    "                            - 15: hkh h+k=2n+1 . .",
    "                            - 16: hkl k+l=2n+1 (A)",
    "                            - 17: hkl h+l=2n+1 (B)",
    "                            - 18: hkl h+k=2n+1 (C)",
    "                            - 19: hkl not all odd/even (F)",
    "                            - 20: hkl h+k+l=2n+1 (I)",
    "                            - 21: h00 h/=4n 41 . .",
    "                            - 22: 0k0 k/=4n . 41 .",
    "                            - 23: 00l l/=4n . . 41",
    "                            - 24: 0kl k+l/=4n d . .",
    "                            - 25: h0l h+l/=4n . d .",
    "                            - 26: hk0 h+k/=4n . . d",
    "                            - 27: h-hl, h0l, 0kl l=2n+1",
    "                            - 28: hkl h=2n+1",
    "                            - 29: hkl k=2n+1",
    "                            - 30: hkl l=2n+1",
    "                            - 31: hkl h=2n+1 and k=2n+1",
    "                            - 32: hkl h=2n+1 and l=2n+1",
    "                            - 33: hkl k=2n+1 and l=2n+1",
    "                            - 34: hkl -h+k+l/=3n (Robv)",
    "                            - 35: hkl h-k+l/=3n (Rrev)",
    "    . outputs:             . file_exti_n.hkl (WRITE)",
    "                           . file_suppress_exti_n.hkl (SUPPRESS)",
    "    . mandatory keyword:   FILE",
    "    . related keywords:    LIST_EXTI, SEARCH_EXTI",
    "    . identical keywords:  FIND_HKL_LIST, FIND_HKL_LST, EXTRACT_HKL_LIST,",
    "                           EXTRACT_HKL_LST",
    "    . examples:            FIND_HKL_LIST 5 OUT",
    "                           FIND_HKL_LIST C WRITE",
    "                           FIND_HKL_LIST -12 ALL",
};

// A Friedel pair is hkl and -h-k-l. The two intensities are equal in a centrosymmetric structure,
// and they differ through anomalous scattering in the others, which is what the mean difference
// measures. The crystal system words are the same seven as in k_MERGE and k_LIST_SG.
constexpr std::string_view k_FRIEDEL[] = {
    "  > FRIEDEL:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   crystal system (TRIC, MONO, ORTHO, TETRA, TRIG,",
    "                           HEXA, CUB)",
    "    . meaning:             search the Friedel pairs in the reflection file and give the",
    "                           number of pairs and the mean intensity differences",
    "    . mandatory keywords:  FILE, SPGR",
    "    . identical keywords:  FRIEDEL, FRIEDEL_PAIRS",
    "    . example:             FRIEDEL",
};

// The five kinds of range describe the same quantity: sinTheta/lambda = 1/(2d) and Q = 2*pi/d.
// STL_MAX=0.5 therefore corresponds to d = 1 A and Q = 6.28 A-1. The d range runs the other way,
// so D_MIN sets the high-angle end. For the widths, STRAIN_U=0.01 gives HG = 0.1 at theta = 45
// deg., where tan(theta) = 1, and at theta = 60 deg. the size term HL is twice Y, since cos(theta)
// = 0.5. 2THETA_MAX=140. and THETA_MAX=70. describe the same limit.
constexpr std::string_view k_GEN_HKL[] = {
    "  > GEN_HKL:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           range of the reflections, then optional arguments",
    "                           . 2THETA_MIN= and 2THETA_MAX=: range in 2theta (deg.)",
    "                           . THETA_MIN= and THETA_MAX=: range in theta (deg.)",
    "                           . STL_MIN= and STL_MAX=: range in sinTheta/lambda (A-1)",
    "                           . D_MIN= and D_MAX=: range in d_hkl (A)",
    "                           . Q_MIN= and Q_MAX=: range in Q (A-1)",
    "    . optional arguments:  . OUT: the reflections are listed",
    "                           . OUT_n (or MAX_n): the n most intense reflections,",
    "                             sorted by decreasing intensity",
    "                           . OUT_ALL (or MAX_ALL): all the reflections, sorted by",
    "                             decreasing intensity",
    "                           . PAT (or PATTERN, PROF, PRF): simulation of the powder",
    "                             diffraction pattern",
    "                           . PAT_PLOT: the simulated pattern is plotted (.PRF file)",
    "                           . PAT_PLOT_XY: the simulated pattern is plotted (.XY file)",
    "                           . PAT_NO_PLOT: no plot",
    "                           . PAT_PDPF: a .PDPF file is created too",
    "                           . PAT_NORMA_x: the pattern is normalised to x counts",
    "                           . SIZE=x: particle size (A)",
    "                           . SIZE_Y=x: size broadening term Y (HL = Y/cos(theta))",
    "                           . STRAIN=x: strains",
    "                           . STRAIN_U=x: strain broadening term U",
    "                             (HG**2 = U tan**2(theta))",
    "                           . PM2K: the list is written in the PM2K input format",
    "    . meaning:             generation of the reflections of the given range for the",
    "                           current cell and space group, with their structure factors",
    "                           when the atoms are known",
    "    . outputs:             . list of the reflections: h, k, l, multiplicity, d_hkl,",
    "                             Q, theta, 2theta, structure factor, intensity",
    "                           . .PRF and .XY files of the simulated pattern (PAT)",
    "                           . .PDPF file (PAT_PDPF)",
    "                           . Debye-Scherrer film file when no pattern can be",
    "                             simulated",
    "                           . reflection list in the PM2K format (PM2K)",
    "    . mandatory keywords:  CELL, SPGR, WAVE",
    "    . optional keywords:   ATOM, BEAM",
    "    . dependent parameter: . plot_PRF, plot_XY: plot of the pattern files",
    "                           . plot_DSF: plot of the Debye-Scherrer film file",
    "                           . pdp_norma: normalisation count of the pattern",
    "                           . X_pattern_xmin, X_pattern_xmax: 2theta range of the",
    "                             X-ray pattern",
    "                           . N_pattern_xmin, N_pattern_xmax: 2theta range of the",
    "                             neutron pattern",
    "                           . X_pattern_shift: 2theta shift terms",
    "                             ([PATTERN SIMULATION] section of mirvante.ini)",
    "    . remarks:             . the range has to be given with the MIN= and MAX=",
    "                             words: the first word gives the kind of the range",
    "                           . the size and strain options are taken into account",
    "                             only after the PAT option on the same line",
    "                           . for a 2theta range, the range becomes the range of the",
    "                             simulated pattern",
    "                           . the structure factors are calculated with the X-ray or",
    "                             neutron scattering factors, following the BEAM keyword",
    "                           . without atoms, all the reflections have the same",
    "                             intensity (Debye-Scherrer film simulation)",
    "                           . the maximum follows the last MAX= word, then come the options",
    "                           . the theta and 2theta ranges need the wavelength (WAVE)",
    "    . identical keywords:  GEN_HKL, GENERATE_HKL, GENERATE_HKL_LIST",
    "    . examples:            GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140.",
    "                           GEN_HKL THETA_MIN=0. THETA_MAX=30. OUT",
    "                           GEN_HKL STL_MIN=0. STL_MAX=0.5 OUT_20",
    "                           GEN_HKL D_MIN=1. D_MAX=10. OUT_ALL",
    "                           GEN_HKL Q_MIN=0. Q_MAX=6. PM2K",
    "                           GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT",
    "                           GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT_PLOT_XY",
    "                           GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT SIZE=500.",
    "                           GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT STRAIN_U=0.01",
    "                           GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT_PDPF",
    "                           GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT_NORMA_1000",
    "                           GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT_NO_PLOT",
    "                           GENERATE_HKL D_MIN=0.8 D_MAX=5. OUT_50",
};

// The aliases cover the singular and plural forms, each with and without GET_. The charges are
// derived from the neighbours of an atom, which explains the three mandatory keywords: CELL for
// distances, SPGR to generate the symmetry-related neighbours and ATOM for the positions.
constexpr std::string_view k_GET_FORMAL_CHARGES[] = {
    "  > GET_FORMAL_CHARGES:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   DETAILS",
    "    . meaning:             formal charges of the atoms, from their neighbours",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . identical keywords:  GET_FORMAL_CHARGES, FORMAL_CHARGES, GET_FORMAL_CHARGE,",
    "                           FORMAL_CHARGE",
    "    . example:             GET_FORMAL_CHARGES DETAILS",
};

// The determinant of a matrix between two cells is the ratio of their volumes, which gives a quick
// check of a result: going to a cell of twice the volume needs a determinant of 2 in absolute
// value. A matrix found this way can be typed after MATRIX, provided its determinant is positive.
constexpr std::string_view k_GET_TRANS_MAT[] = {
    "  > GET_TRANS_MAT:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             search the transformation matrix relating two unit cells",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  GET_TRANS_MAT, GET_TRANSF_MAT, GTM, GET_MAT, SEARCH_MAT,",
    "                           SEARCH_TRANSF_MAT",
    "    . example:             GET_TRANS_MAT",
};

// No example item here: a block may leave out items that add nothing, and its array is then
// shorter.
constexpr std::string_view k_HEADER[] = {
    "  > HEADER:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the introduction text of MIRVANTE",
    "    . identical keywords:  HEADER, HEAD",
};

// The hexagonal cell of a rhombohedral lattice holds three lattice points, so the rhombohedral
// cell has a third of its volume: 900 A3 becomes 300 A3. The same change of axes is reached
// through k_MATRIX with the letters R P, and the reverse with P R.
constexpr std::string_view k_HEX_RHOMB[] = {
    "  > HEX_RHOMB:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             transformation of a hexagonal cell into the rhombohedral cell",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  HEX_RHOMB, HEXA_RHOMB, HEX_TO_RHOMB, HEXA_TO_RHOMB",
    "    . example:             HEX_RHOMB",
};

// In a cubic cell with a = 4 A, "HKL 1 1 0" has d = 4 / sqrt(2) = 2.828 A, hence sinTheta/lambda =
// 1/(2d) = 0.177 A-1 and Q = 2*pi/d = 2.22 A-1. These three need the cell alone, while theta needs
// lambda too, which is why WAVE is an optional keyword.
constexpr std::string_view k_HKL[] = {
    "  > HKL:",
    "    . type:                INPUT keyword",
    "    . arguments:           h k l (real values allowed)",
    "    . meaning:             Miller indices of a reflection, for the d_hkl calculation",
    "    . outputs:             d_hkl, Q, sinTheta/lambda, theta for known wavelength",
    "    . mandatory keyword:   CELL",
    "    . optional keywords:   WAVE, MATRIX",
    "    . identical keywords:  HKL, READ_HKL, OPEN_HKL",
    "    . example:             HKL 1 1 0",
};

// The output name is a fixed one, not built from the two input names. Both files are given on the
// keyword line, so FILE is not listed as mandatory here, in contrast to the other reflection file
// keywords of this table.
constexpr std::string_view k_HKL_DIFF[] = {
    "  > HKL_DIFF:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           2 reflection file names",
    "    . meaning:             compare the intensities of the reflections common to the two",
    "                           files",
    "    . output:              HKL_diff.hkl (differences of the intensities)",
    "    . identical keywords:  HKL_DIFF, DIFF_HKL",
    "    . example:             HKL_DIFF data_1.hkl data_2.hkl",
};

// Multiplicity is the number of equivalent reflections. For 1 1 0 it is 12 in Pm-3m and 2 in P-1,
// so the result depends on SPGR and not on the cell, and CELL is left out of the mandatory
// keywords. k_EQUIV_HKL describes the list of the reflections themselves.
constexpr std::string_view k_HKL_MULT[] = {
    "  > HKL_MULT:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           h k l",
    "    . meaning:             multiplicity of the reflection in the current space group",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  HKL_MULT, MULT_HKL, MULT, MUL_HKL, MUL, HKL_MUL",
    "    . example:             HKL_MULT 1 1 0",
};

// Twin of k_HKL_POS: the arguments, the item order and the alias pattern are the same, and the
// sign word differs. A new option of the pair has to be described in both blocks. A negative
// intensity is a measured net value below the background and is normal for weak reflections.
constexpr std::string_view k_HKL_NEG[] = {
    "  > HKL_NEG:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  ALL, OUT, WRITE, n_sig (real)",
    "    . meaning:             list the reflections of negative intensity",
    "    . output:              file_NEG.hkl with the WRITE option",
    "    . mandatory keyword:   FILE",
    "    . identical keywords:  HKL_NEG, HKL_NEGATIVE, NEG_HKL, NEGATIVE_HKL",
    "    . example:             HKL_NEG OUT",
};

// Same layout as k_HKL_NEG with the suffix _POS in the output name, so that WRITE with each
// keyword gives two distinct files from one reflection file.
constexpr std::string_view k_HKL_POS[] = {
    "  > HKL_POS:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  ALL, OUT, WRITE, n_sig (real)",
    "    . meaning:             list the reflections of positive intensity",
    "    . output:              file_POS.hkl with the WRITE option",
    "    . mandatory keyword:   FILE",
    "    . identical keywords:  HKL_POS, HKL_POSITIVE, POS_HKL, POSITIVE_HKL",
    "    . example:             HKL_POS WRITE",
};

// Moving an atom into the cell means adding integers to its coordinates: 1.25 becomes 0.25 and
// -0.10 becomes 0.90. The crystal is unchanged by such lattice translations, but distances between
// the listed positions may change, because two bonded atoms can end up at opposite sides of the
// cell.
constexpr std::string_view k_INSIDE[] = {
    "  > INSIDE:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             move the atoms into the unit cell (coordinates between 0 and 1)",
    "    . mandatory keyword:   ATOM",
    "    . example:             INSIDE",
};

// Inverse of k_EULER_TO_KAPPA, with kappa as the third argument and chi as the third output. The
// short alias KAPPA names the input angles, just as EULER does in the other block, so the
// direction of the conversion can be read from the alias.
constexpr std::string_view k_KAPPA_TO_EULER[] = {
    "  > KAPPA_TO_EULER:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           phi omega kappa (deg.)",
    "    . meaning:             conversion of kappa goniometer angles into Eulerian angles",
    "    . outputs:             phi, omega, chi (deg.)",
    "    . identical keywords:  KAPPA_TO_EULER, KAPPA",
    "    . example:             KAPPA 10. 20. 30.",
};

// The header carries the long name LIST_EXTI_RULE, while the key in BLOCKS is the alias LIST_EXTI.
// The two strings are independent, so a search for one of them will not find the other. The count
// of 35 must match the numbered rules of k_FIND_HKL_LIST.
constexpr std::string_view k_LIST_EXTI[] = {
    "  > LIST_EXTI_RULE:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             list the 35 reflection conditions used by FIND_HKL_LIST",
    "    . identical keywords:  LIST_EXTI_RULE, LIST_EXTI, LST_EXTI, LST_EXTI_RULE",
};

// Works on the intensities of the reflection file, in contrast to k_LIST_HKL_FC_MAX, which
// concerns calculated structure factors. The MAX_n and MAX_ALL options of k_FILE describe the same
// listing at the time the file is read, so "FILE data.hkl MAX_20" and LIST_HKL_MAX 20 have
// matching texts.
constexpr std::string_view k_LIST_HKL_MAX[] = {
    "  > LIST_HKL_MAX:",
    "    . type:                OUTPUT keyword",
    "    . argument:            n (integer) or MAX_ALL",
    "    . meaning:             list the n most intense reflections of the reflection file",
    "    . mandatory keyword:   FILE",
    "    . identical keywords:  LIST_HKL_MAX, LIST_HKL_FO_MAX, HKL_MAX, MAX, LIST_F2_MAX,",
    "                           F2_MAX",
    "    . example:             LIST_HKL_MAX 20",
};

// No reflection file is needed, as the structure factors come from the atoms. WAVE is mandatory
// because the range is given in theta: for a wavelength of 0.71 A, 15 deg. means sinTheta/lambda =
// 0.365 A-1 and d down to 1.37 A, while a longer wavelength covers fewer reflections.
constexpr std::string_view k_LIST_HKL_FC_MAX[] = {
    "  > LIST_HKL_FC_MAX:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   n (integer)",
    "    . meaning:             list the n reflections of largest calculated structure factor",
    "                           in the theta range 0 to 15 deg.",
    "    . mandatory keywords:  CELL, SPGR, WAVE, ATOM",
    "    . identical keywords:  LIST_HKL_FC_MAX, HKL_FC_MAX, FC_MAX, FCMAX, MAX_FC, MAXFC",
    "    . example:             LIST_HKL_FC_MAX 10",
};

// The escaped quotes in the pattern line take four characters in the source but print as two, so
// count the printed text when aligning such a line. The star stands at the end, which makes the
// pattern a prefix: among the keys of BLOCKS, HKL* covers HKL, HKL_DIFF, HKL_MULT, HKL_NEG and
// HKL_POS, but not FIND_HKL.
constexpr std::string_view k_LIST_KEYS[] = {
    "  > LIST_KEYS:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  keyword names, or a pattern ending with \"*\"",
    "    . meaning:             list the names of the keywords of MIRVANTE",
    "    . identical keywords:  LIST_KEYS, KEY, KEYS, LST_KEYS, LST_KEYWORDS, LIST_KEYWORDS",
    "    . examples:            LIST_KEYS",
    "                           KEYS CREATE*",
};

// The LAUE_n filter described in k_LIST_SG takes a class number from 1 to 14, which is more than
// the 11 Laue classes of crystallography, so the number is not one to be guessed from a textbook
// table.
constexpr std::string_view k_LIST_LAUE[] = {
    "  > LIST_LAUE:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             list the Laue classes",
    "    . identical keywords:  LIST_LAUE, LST_LAUE, LST_LAUE_CLASS, LIST_LAUE_CLASS",
    "    . example:             LIST_LAUE",
};

// The header name is LIST_MAT, while BLOCKS uses the alias LIST_MATR as the key. The numbers of
// this list are the n of "#n" in k_MATRIX, where the range 1 to 48 is stated, so a change in the
// number of built-in matrices has to reach that block too.
constexpr std::string_view k_LIST_MATR[] = {
    "  > LIST_MAT:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             list the built-in transformation matrices",
    "    . related keywords:    MATRIX, LIST_MAT_USER",
    "    . identical keywords:  LIST_MAT, LST_MAT, LST_MATR, LST_MATRIX, LIST_MATR,",
    "                           LIST_MATRIX, LIST_TRANSFORMATION_MATRIX, MAT_LST, MAT_LIST,",
    "                           MATR_LST, MATR_LIST",
    "    . example:             LIST_MAT",
};

// As with k_LIST_MATR, the header uses MAT and the key in BLOCKS uses MATR. The aliases are those
// of the built-in list with _USER added. The dependent parameter is a whole section of the setting
// file and not a single name.
constexpr std::string_view k_LIST_MATR_USER[] = {
    "  > LIST_MAT_USER:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             list the user transformation matrices of the mirvante.ini",
    "                           setting file",
    "    . dependent parameter: [USER TRANSFORMATION MATRICES] section",
    "    . related keywords:    USER_MAT, LIST_MAT",
    "    . identical keywords:  LIST_MAT_USER, LST_MAT_USER, LST_MATR_USER, LST_MATRIX_USER,",
    "                           LIST_MATR_USER, LIST_MATRIX_USER, MAT_LST_USER,",
    "                           MAT_LIST_USER, MATR_LST_USER, MATR_LIST_USER,",
    "                           LIST_TRANSFORMATION_MATRIX_USER",
    "    . example:             LIST_MAT_USER",
};

// The filter words narrow the list together. "MONO C CENTRIC" combines a crystal system, a lattice
// letter and a symmetry property, and in the standard settings it leaves C2/m and C2/c, since C2,
// Cm and Cc have no inversion centre. Single letters are lattice types here, so C does not mean
// centric.
constexpr std::string_view k_LIST_SG[] = {
    "  > LIST_SG:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  filter words",
    "                           . crystal system: TRIC, MONO, ORTHO, TETRA, TRIG, HEXA, CUB",
    "                           . Bravais lattice: P, A, B, C, I, F, R",
    "                           . LAUE_n: Laue class number n (1 to 14)",
    "                           . CENTRIC, ACENTRIC, ENANTIO, CHIRAL, POLAR, MULT",
    "    . meaning:             list the space groups",
    "    . identical keywords:  LIST_SG, LST_SG, LIST_SPACE_GROUPS",
    "    . examples:            LIST_SG",
    "                           LIST_SG MONO C CENTRIC",
};

// For Fe3+ the features are the configuration 3d5, the ground level 6S5/2 and a Lande factor of 2,
// which give an effective moment of 2 * sqrt(5/2 * 7/2) = 5.92 Bohr magnetons. The charge is part
// of the label, because Fe2+ has another configuration and another moment.
constexpr std::string_view k_MAG[] = {
    "  > MAG:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   ion label",
    "    . meaning:             magnetic features of the 3d and 4f magnetic ions: electronic",
    "                           configuration, ground level, Lande factor, effective moment",
    "    . identical keywords:  MAG, MAGNETIC, MAGNETISM",
    "    . example:             MAG Fe3+",
};

// The arguments are the same as in k_LIST_KEYS: names, or a prefix followed by a star. The
// difference lies in the output, help texts here and bare names there. Change the description of
// the pattern in both blocks.
constexpr std::string_view k_MAN[] = {
    "  > MAN:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  keyword names, or a pattern ending with \"*\"",
    "    . meaning:             write the help of the given keywords (all the keywords",
    "                           without argument)",
    "    . identical keywords:  MAN, HELP",
    "    . examples:            MAN CELL",
    "                           HELP CREATE*",
};

// BROWSE is what brings in the BROWSER parameter; the same section of the setting file holds the
// EDITOR of k_EDIT. The aliases combine HTML with MAN and HELP, the two names of k_MAN, in either
// order.
constexpr std::string_view k_MAN_HTML[] = {
    "  > MAN_HTML:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   BROWSE",
    "    . meaning:             create the HTML user's guide of MIRVANTE",
    "    . output:              mirvante.HTML",
    "    . dependent parameter: BROWSER ([EXTERNAL APPLICATIONS] section)",
    "    . identical keywords:  MAN_HTML, HTML_MAN, HTML, HELP_HTML, HTML_HELP",
    "    . example:             MAN_HTML BROWSE",
};

// The order of entry matters, because a matrix product does not commute. The determinant of the
// product is the product of the two determinants, which gives a check on the result: 2 and 1/2
// give 1, as for a change of axes followed by its inverse.
constexpr std::string_view k_MATMUL[] = {
    "  > MATMUL:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             product of two 3x3 matrices, entered at the prompt",
    "    . output:              the product matrix",
    "    . example:             MATMUL",
};

// Rows give the new axes, so "0 0 1 0 1 0 -1 0 0" reads a' = c, b' = b, c' = -a, with determinant
// 1. "A+B -A+B C" and "1 1 0 -1 1 0 0 0 1" are the same matrix, with determinant 2, so the volume
// doubles. Indices follow the axes and coordinates the inverse transpose, which keeps hx+ky+lz
// unchanged: for a' = 2a, h = 1 and x = 0.5 become 2 and 0.25, and the product stays 0.5. Lattice
// letter order is old, then new: "P R" goes from P to R.
constexpr std::string_view k_MATRIX[] = {
    "  > MATRIX:",
    "    . type:                INPUT keyword",
    "    . arguments:           transformation matrix, in one of the notations:",
    "                           . 9 elements, row by row: the new axes as combinations of",
    "                             the old axes (fractions like 1/2 allowed)",
    "                           . 12 values: the 9 elements and an origin shift",
    "                           . 3 axis expressions: the new a, b and c as expressions of",
    "                             the old axes (-C B A, A+B -A+B C)",
    "                           . #n: the matrix number n of the built-in list (1 to 48)",
    "                           . I: identity matrix",
    "                           . 2 lattice letters, or the 2 letters written together:",
    "                            - P R: primitive (rhombohedral) to R (hexagonal)",
    "                            - R P: R (hexagonal) to primitive (rhombohedral)",
    "                            - R_REV R_OBV: reverse to obverse setting",
    "                            - R_OBV R_REV: obverse to reverse setting",
    "                            - P A, A P: P to A, A to P",
    "                            - P B, B P: P to B, B to P",
    "                            - P C, C P: P to C, C to P",
    "                            - P F, F P: P (rhombohedral) to F (cubic) and back",
    "                            - P I, I P: P (rhombohedral) to I (cubic) and back",
    "                            - F R, R F: F (cubic) to R (hexagonal) and back",
    "                            - C I, I C: C to I (monoclinic or orthorhombic) and back",
    "    . optional arguments:  . UPDATE: the transformed cell and coordinates",
    "                             replace the current ones",
    "                           . NO_UPDATE: the current cell and coordinates are kept",
    "    . meaning:             transformation matrix applied to the current data",
    "    . outputs:             . the matrix and its determinant",
    "                           . the inverse matrix",
    "                           . the transformed unit cell parameters (CELL)",
    "                           . the transformed Miller indices (HKL)",
    "                           . the transformed atomic coordinates (ATOM)",
    "                           . the transformed reflection file (FILE)",
    "                           . the new space group symbol (SPGR)",
    "                           . a .INS file with the transformed structure",
    "    . optional keywords:   CELL, HKL, ATOM, FILE, SPGR",
    "    . related keywords:    LIST_MAT, USER_MAT, MATMUL, TRANSLATION",
    "    . dependent parameter: update_parameters (mirvante.ini setting file)",
    "    . remarks:             . row i of the matrix gives the new axis i as a combination",
    "                             of the old axes a, b and c",
    "                           . the new Miller indices are transformed as the axes",
    "                           . the new coordinates are transformed with the inverse",
    "                             of the transposed matrix",
    "                           . the UPDATE and NO_UPDATE words are taken into account",
    "                             with the element notation",
    "                           . a matrix of negative determinant (-I, the inversion",
    "                             of the axes to -a -b -c, among them) is refused: the",
    "                             new axes would be left-handed",
    "                           . the list of the built-in matrices is given by the",
    "                             LIST_MAT keyword",
    "    . identical keywords:  MATRIX, MAT, MATR, TRANSF",
    "    . examples:            MAT 0 0 1 0 1 0 -1 0 0",
    "                           MATRIX 1/2 1/2 0 -1/2 1/2 0 0 0 1",
    "                           MAT 1 0 0 0 1 0 0 0 1 0.5 0 0",
    "                           MAT -C B A",
    "                           MAT A+B -A+B C",
    "                           MAT #4",
    "                           MAT I",
    "                           MAT P R",
    "                           MAT CP",
    "                           MAT R_REV R_OBV",
    "                           MAT 0 1 0 1 0 0 0 0 -1 UPDATE",
    "                           MAT A P",
    "                           MATR 1 1 0 -1 1 0 0 0 1",
    "                           MATRIX #39",
};

// Several labels may share a line, and an ONLY_ word reduces the output to one feature: "Fe Cu O
// ONLY_WGT" asks for three atomic weights, about 55.85, 63.55 and 16.00. No other keyword is
// mandatory, as these are properties of the elements and not of the current structure.
constexpr std::string_view k_MENDEL[] = {
    "  > MENDEL:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           one or more element or ion labels, [option]",
    "                           . PLOT: the X-ray form factor is plotted",
    "                           . ONLY_WGT, ONLY_CR, ONLY_VDWR, ONLY_VOL, ONLY_IR, ONLY_X,",
    "                             ONLY_N, ONLY_EC, ONLY_DENSITY: only the given feature",
    "    . meaning:             features of the elements: atomic weight, radii, volume,",
    "                           density, electronic configuration, oxidation states and ionic",
    "                           radii, X-ray form factor and anomalous terms, neutron data",
    "    . examples:            MENDEL Fe",
    "                           MENDEL Fe Cu O ONLY_WGT",
};

// SPGR supplies the Laue class, which decides what counts as equivalent. In the monoclinic class
// 2/m (unique axis b), 1 2 3, -1 2 -3, 1 -2 3 and -1 -2 -3 merge into one reflection, whereas in
// the class -1 they form two groups of two. A crystal system word, as in the example, is an
// optional addition.
constexpr std::string_view k_MERGE[] = {
    "  > MERGE:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   crystal system (TRIC, MONO, ORTHO, TETRA, TRIG,",
    "                           HEXA, CUB)",
    "    . meaning:             merge the equivalent reflections of the reflection file in",
    "                           the Laue class of the current space group",
    "    . outputs:             internal agreement factor and the merged reflections",
    "    . mandatory keywords:  FILE, SPGR",
    "    . related keyword:     RINT",
    "    . example:             MERGE MONO",
};

// With b as the unique axis, the settings differ by the choice of a and c in the plane
// perpendicular to b, and b keeps its length. The matrices between them have determinant 1 in
// absolute value, because the volume of the cell is the same in the three settings.
constexpr std::string_view k_MONOCLINIC[] = {
    "  > MONOCLINIC:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             the three monoclinic settings of the cell (unique axis b)",
    "                           and the transformation matrices between them",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  MONOCLINIC, MONOC, MONOCL",
    "    . example:             MONOCLINIC",
};

// The year in the example is an argument like another and selects one year of news; the block
// holds no news itself.
constexpr std::string_view k_NEWS[] = {
    "  > NEWS:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  year, expert word",
    "                           . year: only the news of that year",
    "    . meaning:             list the news of the versions of MIRVANTE",
    "    . example:             NEWS 2026",
};

// The header reads NIGGLI_CELL and the key in BLOCKS is the shorter alias NIGGLI. A reduced cell
// is unique for a given lattice, so two cells that describe the same lattice with different axes
// lead to the same reduced parameters, which makes it useful for comparing cells.
constexpr std::string_view k_NIGGLI[] = {
    "  > NIGGLI_CELL:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             Niggli reduced cell of the current cell",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  NIGGLI_CELL, NIGGLI",
    "    . example:             NIGGLI",
};

// The test rests on the two rhombohedral conditions listed as rules 34 and 35 in k_FIND_HKL_LIST.
// The reflection 1 0 1 has -h+k+l = 0 and is present for obverse, but h-k+l = 2 makes it absent
// for reverse. For 0 1 1 the roles are exchanged. Intensity in both groups points to a twin, while
// a reflection such as 1 1 0 satisfies both conditions and tells nothing.
constexpr std::string_view k_OBV_REV[] = {
    "  > OBV_REV:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   twin law number (integer)",
    "    . meaning:             obverse-reverse twinning test on the reflection file of a",
    "                           rhombohedral crystal (hexagonal setting)",
    "    . mandatory keywords:  CELL, FILE",
    "    . identical keywords:  OBV_REV, OBVERSE_REVERSE, TWIN_OBVERSE_REVERSE, TWIN_OBV_REV,",
    "                           TWINNING_OBVERSE_REVERSE, TWINNING_OBV_REV",
    "    . example:             OBV_REV 1",
};

// Meant for a list of keywords read one after the other: the ones after PAUSE wait for the key, in
// contrast to EXIT, which ends the input.
constexpr std::string_view k_PAUSE[] = {
    "  > PAUSE:",
    "    . type:                INPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             pause in the reading of the input keywords, until the Enter",
    "                           key is pressed",
    "    . example:             PAUSE",
};

// Six is 3!, the number of orders of a, b and c. The three cyclic orders (abc, bca, cab) have
// determinant 1. An exchange of two axes such as b a c has determinant -1 unless one axis is
// reversed, and k_MATRIX gives the right-handed form b a -c as "0 1 0 1 0 0 0 0 -1".
constexpr std::string_view k_PERMUT[] = {
    "  > PERMUT:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             the six permutations of the cell axes, with their matrices",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  PERMUT, PERMUTATION, PERMUT_ABC, PERMUTATION_ABC",
    "    . example:             PERMUT",
};

// Three atoms that are not in line define the plane exactly, so their distances to it are 0 and
// the result says nothing about planarity. From four atoms on, the plane is a mean one and the
// distances become meaningful. CELL is needed to turn the fractional coordinates into lengths in
// A.
constexpr std::string_view k_PLANE[] = {
    "  > PLANE:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           3 to 20 atom labels",
    "    . meaning:             mean plane through the atoms and distances of the atoms to",
    "                           the plane",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  PLANE, PLAN",
    "    . example:             PLANE C1 C2 C3 C4 C5 C6",
};

constexpr std::string_view k_Q_HKL[] = {
    "  > QHKL:",
    "    . type:                CALCULATION keyword",
    "    . argument:            real values",
    "    . meaning:             Q(A-1) values",
    "    . outputs:             d_hkl(A), SinTheta/lambda(A-1)",
    "                           theta(deg) for known wavelength",
    "    . optional keyword:    WAVE",
    "    . identical keywords:  QHKL, Q_HKL",
    "    . example:             QHKL 3.5",
};

// One row per help block, 50 in all; counting the first row as 41, FILE is 52, MATRIX 80 and Q_HKL
// 90, so inserting or moving a row shifts the ones after it. The rows are not in strict
// alphabetical order (LIST_HKL_MAX stands before LIST_HKL_FC_MAX), so a binary search on the key
// would not work. For LIST_EXTI, LIST_MATR, LIST_MATR_USER, NIGGLI and Q_HKL the key differs from
// the name in the header of the block. A new array must be defined above this table and also get a
// row here.
constexpr HelpBlock BLOCKS[] = {
    {"DIST", k_DIST},
    {"DIST_DHA", k_DIST_DHA},
    {"DIST_MULT", k_DIST_MULT},
    {"DIST_NEW", k_DIST_NEW},
    {"DIST_NEW_COL", k_DIST_NEW_COL},
    {"DIST_PLUS", k_DIST_PLUS},
    {"EDIT", k_EDIT},
    {"EQUIV_ATOMS", k_EQUIV_ATOMS},
    {"EQUIV_HKL", k_EQUIV_HKL},
    {"EULER_TO_KAPPA", k_EULER_TO_KAPPA},
    {"EXIT", k_EXIT},
    {"FILE", k_FILE},
    {"FIND_HKL", k_FIND_HKL},
    {"FIND_HKL_LIST", k_FIND_HKL_LIST},
    {"FRIEDEL", k_FRIEDEL},
    {"GEN_HKL", k_GEN_HKL},
    {"GET_FORMAL_CHARGES", k_GET_FORMAL_CHARGES},
    {"GET_TRANS_MAT", k_GET_TRANS_MAT},
    {"HEADER", k_HEADER},
    {"HEX_RHOMB", k_HEX_RHOMB},
    {"HKL", k_HKL},
    {"HKL_DIFF", k_HKL_DIFF},
    {"HKL_MULT", k_HKL_MULT},
    {"HKL_NEG", k_HKL_NEG},
    {"HKL_POS", k_HKL_POS},
    {"INSIDE", k_INSIDE},
    {"KAPPA_TO_EULER", k_KAPPA_TO_EULER},
    {"LIST_EXTI", k_LIST_EXTI},
    {"LIST_HKL_MAX", k_LIST_HKL_MAX},
    {"LIST_HKL_FC_MAX", k_LIST_HKL_FC_MAX},
    {"LIST_KEYS", k_LIST_KEYS},
    {"LIST_LAUE", k_LIST_LAUE},
    {"LIST_MATR", k_LIST_MATR},
    {"LIST_MATR_USER", k_LIST_MATR_USER},
    {"LIST_SG", k_LIST_SG},
    {"MAG", k_MAG},
    {"MAN", k_MAN},
    {"MAN_HTML", k_MAN_HTML},
    {"MATMUL", k_MATMUL},
    {"MATRIX", k_MATRIX},
    {"MENDEL", k_MENDEL},
    {"MERGE", k_MERGE},
    {"MONOCLINIC", k_MONOCLINIC},
    {"NEWS", k_NEWS},
    {"NIGGLI", k_NIGGLI},
    {"OBV_REV", k_OBV_REV},
    {"PAUSE", k_PAUSE},
    {"PERMUT", k_PERMUT},
    {"PLANE", k_PLANE},
    {"Q_HKL", k_Q_HKL},
};

}  // namespace

// The arrays are in an unnamed namespace, so this function is the way to reach them from other
// source files. The array converts to a span of 50 rows without copying any text. BLOCKS has
// static storage duration, so the span stays valid until the program ends, and as it is constexpr
// the table is ready even for a call made during the initialisation of static objects elsewhere.
// The name carries the range of numbers, so it should change with the range.
std::span<const HelpBlock> blocks_41_to_90() { return BLOCKS; }

}  // namespace TEXT_MODULE::KEYWORD_HELP
