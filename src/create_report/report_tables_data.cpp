// Built-in texts of the structural report: the archive items it reads, the diffractometer
// names, the contents lines and the literals of the crystal-data table.
// Transcribed once by a throw-away extraction script; tests check counts and spot values.
#include "src/create_report/report_tables.h"

namespace STRUCTURAL_REPORT_MODULE {

// Supplies the fixed wording and lookup words of the report, so that the code which reads the
// archive and writes the pages only joins these pieces with values. The tables are separate, but
// the contents anchors, the row keys and the footnote letters are names that other parts rely on.
// Including the header is required: its extern declarations give these const vectors external
// linkage, which they would otherwise lack. They are filled during program start-up, so
// initializers of globals in other files must not read them. In the item table the position of a
// row selects its action, so a row inserted in the middle shifts those after it.
const std::vector<ItemRow> ITEM_TABLE = {
    // 1: value into the `CIF_PARAMETER` text of the same item
    {{"_chemical_formula_moiety"}},
    // 2: value, same item
    {{"_chemical_formula_sum"}},
    // 3: value, same item
    {{"_chemical_formula_weight"}},
    // 4: value into the `CIF_PARAMETER` text of `_space_group_crystal_system`, only while that text is "?"
    {{"_symmetry_cell_setting", "_space_group_crystal_system"}},
    // 5: value into the `CIF_PARAMETER` text of `_space_group_name_h-m_alt` (the Hermann-Mauguin symbol), only while that text is "?"
    {{"_symmetry_space_group_name_h-m", "_space_group_name_h-m", "_space_group_name_h-m_alt"}},
    // 6: value into the `CIF_PARAMETER` text of `_space_group_it_number`
    {{"_symmetry_int_tables_number", "_space_group_it_number"}},
    // 7: `SYMM_ID` on
    {{"_symmetry_equiv_pos_site_id", "_space_group_symop_id"}},
    // 8: operator loop (below)
    {{"_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz"}},
    // 9: value, same item
    {{"_cell_length_a", "_cell_length_b", "_cell_length_c", "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma", "_cell_volume", "_cell_formula_units_z"}},
    // 10: value, same item
    {{"_exptl_crystal_density_diffrn"}},
    // 11: value, same item
    {{"_cell_measurement_reflns_used", "_cell_measurement_theta_min", "_cell_measurement_theta_max"}},
    // 12: value, same item
    {{"_diffrn_reflns_number", "_reflns_number_total", "_diffrn_reflns_av_r_equivalents"}},
    // 13: value into the `CIF_PARAMETER` text of `_diffrn_reflns_av_uneti/neti` (R sigma)
    {{"_diffrn_reflns_av_sigmai/neti", "_diffrn_reflns_av_uneti/neti"}},
    // 14: value, same item
    {{"_refine_ls_number_parameters", "_refine_ls_number_restraints"}},
    // 15: value, same item; then `MACROS_MODULE::GET_VALUE_ESD` splits it into `FLACK_VALUE` and `FLACK_ESD`
    {{"_refine_ls_abs_structure_flack"}},
    // 16: value, same item
    {{"_refine_ls_wr_factor_gt", "_refine_ls_r_factor_gt", "_refine_ls_r_factor_all", "_refine_ls_wr_factor_ref", "_refine_ls_goodness_of_fit_ref"}},
    // 17: value, same item; `WEIGHTING_A` = characters 20 to 25 of it; when it holds "P]", `WEIGHTING_B` = characters 32 to 37
    {{"_refine_ls_weighting_details"}},
    // 18: value, same item
    {{"_reflns_number_gt"}},
    // 19: value, same item
    {{"_refine_diff_density_max", "_refine_diff_density_min", "_refine_diff_density_rms"}},
    // 20: value into the `CIF_PARAMETER_DEVICE` text of the item; then `DIFFRACTOMETER_TEXT` (below)
    {{"_diffrn_measurement_device_type"}},
    // 21: value into the `CIF_PARAMETER_DEVICE` text of the same item
    {{"_diffrn_detector", "_computing_structure_refinement", "_diffrn_ambient_temperature", "_diffrn_radiation_type", "_diffrn_radiation_probe", "_diffrn_radiation_source", "_diffrn_radiation_monochromator", "_diffrn_radiation_wavelength"}},
    // 22: value, same item; when it does not begin with "?", `H_TREATMENT_GIVEN` on
    {{"_refine_ls_hydrogen_treatment"}},
    // 23: value, same item
    {{"_diffrn_reflns_theta_min", "_diffrn_reflns_theta_max"}},
    // 24: value, same item
    {{"_diffrn_reflns_limit_h_min", "_diffrn_reflns_limit_h_max", "_diffrn_reflns_limit_k_min", "_diffrn_reflns_limit_k_max", "_diffrn_reflns_limit_l_min", "_diffrn_reflns_limit_l_max"}},
    // 25: value, same item
    {{"_exptl_crystal_size_max", "_exptl_crystal_size_mid", "_exptl_crystal_size_min"}},
    // 26: `CIF_FIELD_VALUE` itself, same item (no continuation line; a "#" stays in the value)
    {{"_exptl_crystal_colour", "_exptl_crystal_description"}},
    // 27: value, same item
    {{"_exptl_crystal_f_000", "_diffrn_measured_fraction_theta_max", "_exptl_absorpt_coefficient_mu", "_exptl_absorpt_correction_type", "_exptl_absorpt_correction_t_min", "_exptl_absorpt_correction_t_max"}},
    // 28: `SQUEEZE_APPLIED` on
    {{"_platon_squeeze_void_nr"}},
    // 29: value into the `CIF_PARAMETER_DEVICE` text of the same item
    {{"_diffrn_source_voltage", "_diffrn_source_current"}},
    // 30: `GEOM_BOND_LOOP`, `GEOM_ANGLE_LOOP`, `GEOM_TORSION_LOOP`, `GEOM_HBOND_LOOP` on
    {{"_geom_bond_publ_flag", "_geom_angle_publ_flag", "_geom_torsion_publ_flag", "_geom_hbond_publ_flag"}},
};

// Rows with contains set are compared with the upper-cased value, so their words must be in
// capitals; a mixed-case word there could not match. The other rows are compared with the value as
// written, so case and spelling, as in "CCD Saphire", decide which archives they recognise. For
// example, "Bruker Smart X2S" becomes "BRUKER SMART X2S", which contains "X2S" and gives
// "Bruker-AXS" with "SMART X2S benchtop". The row without words has to stay last, since it stands
// for every value not recognised and gives "?" for maker and model.
const std::vector<DeviceRow> DEVICE_TABLE = {
    {{"APEXII", "APEX-II"}, true, "Bruker-AXS", "APEXII Kappa-CCD"},
    {{"D8", "VENTURE"}, true, "Bruker-AXS", "D8 Venture"},
    {{"X2S"}, true, "Bruker-AXS", "SMART X2S benchtop"},
    {{"KAPPACCD", "KCCD"}, true, "Nonius", "KappaCCD (Nonius)"},
    {{"CCD Saphire"}, false, "Oxford Diffraction", "Xcalibur Saphire 3"},
    {{"XtaLAB Synergy"}, false, "Rigaku", "XtaLAB Synergy Dualflex"},
    {{}, false, "?", "?"},
};

// Each anchor is written three times in its row: alone, after "#" in the HTML link and as the
// first argument of \hyperlink. All three must change together, along with the target in the body,
// or the link leads nowhere. Anchors are case-sensitive, while HTML tag names are not, so a link
// may close with either </A> or </a>. The list items need no closing tag, because HTML lets </li>
// be left out. Backslashes are doubled for C++: "\\item" reaches the LaTeX file as \item.
const std::vector<ContentsRow> CONTENTS_TABLE = {
    {"XrayStudy", "<li><a href=\"#XrayStudy\">X-ray crystallographic study</A>", "\\item \\hyperlink{XrayStudy}{X-ray crystallographic study}"},
    {"DataCollection", "<li><a href=\"#DataCollection\">Data collection strategy details</A>", "\\item \\hyperlink{DataCollection}{Data collection strategy details}"},
    {"StructuralData", "<li><a href=\"#StructuralData\">Structural data</a>", "\\item \\hyperlink{StructuralData}{Structural data}"},
    {"AtomicCoordinates", "<li><a href=\"#AtomicCoordinates\">Atomic coordinates</a>", "\\item \\hyperlink{AtomicCoordinates}{Atomic coordinates}"},
    {"ADP", "<li><a href=\"#ADP\">Atomic displacement parameters</a>", "\\item \\hyperlink{ADP}{Atomic displacement parameters}"},
    {"BondLengths", "<li><a href=\"#BondLengths\">Bond lengths</A>", "\\item \\hyperlink{BondLengths}{Bond lengths}"},
    {"Angles", "<li><a href=\"#Angles\">Angles</A>", "\\item \\hyperlink{Angles}{Angles}"},
    {"TorsionAngles", "<li><a href=\"#TorsionAngles\">Torsion angles</A>", "\\item \\hyperlink{TorsionAngles}{Torsion angles}"},
    {"HydrogenBonds", "<li><a href=\"#HydrogenBonds\">Hydrogen Bonds</A>", "\\item \\hyperlink{HydrogenBonds}{Hydrogen bonds}"},
    {"StructureVisualization", "<li><a href=\"#StructureVisualization\">Structure Visualization</A>", "\\item \\hyperlink{StructureVisualization}{Structure visualization}"},
    {"Checkcif", "<li><a href=\"#Checkcif\">Condensed CHECKCIF</A>", "\\item \\hyperlink{Checkcif}{Condensed CHECKCIF}"},
};

// T1 finds a row by the start of its key, so callers need enough of it: "2" also begins "20", "24"
// and others, and "9 Cell angles" fits two rows. Literal numbers differ between kinds: in row 4
// the kelvin unit is literal 1 for HTML but literal 0 for LaTeX. An empty list means the HTML
// literals are used. Trailing spaces align the values: "Reflections collected / unique" has 30
// characters and 9 spaces, making 39. The split in "\xC5""3" is required, because a hex escape
// would otherwise take the 3 as another digit.
const std::vector<Table1Row> TABLE1_ROWS = {
    {"1 Empirical formula", {{{"Empirical formula                      "}, {"Empirical formula                      ", "\\(\\mathtt{", "}\\)"}, {"Empirical formula                      "}}}},
    {"2 Extended formula, only when the trimmed moiety formula differs from the trimmed sum formula", {{{"Extended  formula                      "}, {"Extended  formula                      ", "\\(\\mathtt{", "}\\)"}, {}}}},
    {"3 Formula weight", {{{"Formula weight                         ", " g/mol"}, {}, {}}}},
    {"4 Temperature", {{{"Temperature                            ", " <i>K</i>"}, {" K"}, {" K"}}}},
    {"5 Radiation type", {{{"Radiation type                         "}, {}, {}}}},
    {"6 Wavelength", {{{"Wavelength                             ", " \xC5"" "}, {" \\AA "}, {" \xC5"" "}}}},
    {"7 Crystal system, space group", {{{"Crystal system, space group            ", ", ", " (I.T.#", ") "}, {", ", "\\(\\mathtt{", "}\\)", " (I.T.#", ") "}, {", ", " (I.T.#", ") "}}}},
    {"8 Cell lengths", {{{"Unit cell dimensions                   ", "a = ", " \xC5""", "b = ", " \xC5""", "c = ", " \xC5"""}, {" \\AA ", " \xC5"""}, {"Unit cell dimensions                   ", "a = ", " \xC5"", ", "b = ", " \xC5"", ", "c = ", " \xC5"", "}}}},
    {"9 Cell angles, monoclinic", {{{"                                       &beta; = ", " \xB0"""}, {"\\(\\mathtt{\\beta }\\) = ", " \\degre "}, {"                                       beta = ", " \xB0"""}}}},
    {"9 Cell angles, other systems", {{{"                                       &alpha; = ", " \xB0""", "                                       &beta; = ", " \xB0""", "                                       &gamma; = ", " \xB0"""}, {"\\(\\mathtt{\\alpha}\\) = ", " \\degre ", "\\(\\mathtt{\\beta}\\) = ", " \\degre ", "\\(\\mathtt{\\gamma}\\) = ", " \\degre "}, {"                                       alpha = ", " \xB0"", ", "beta = ", " \xB0"", ", "gamma = ", " \xB0"""}}}},
    {"10 Volume", {{{"Volume                                 ", " \xC5""<sup>3</sup>"}, {" \\AA\\(\\mathtt{\\sp{3}}\\)"}, {" \xC5""3"}}}},
    {"11 Z and density", {{{"<i>Z</i>, Calculated density                  ", ", ", " g.cm<sup>-3</sup>"}, {"Z, Calculated density                  ", ", ", " \\(\\mathtt{g.cm\\sp{-3}}\\)"}, {"Z, Calculated density                  ", ", ", " g.cm-3"}}}},
    {"12 Absorption coefficient", {{{"Absorption coefficient                 ", " mm<sup>-1</sup>"}, {" \\(\\mathtt{mm\\sp{-1}}\\)"}, {" mm-1"}}}},
    {"13 F(000)", {{{"<i>F</i>(000)                                 "}, {"F(000)                                 "}, {}}}},
    {"14 Crystal size", {{{"Crystal size                           ", " x ", " x ", " mm"}, {}, {}}}},
    {"15 Crystal colour", {{{"Crystal color                          "}, {}, {}}}},
    {"16 Crystal description", {{{"Crystal description                    "}, {}, {}}}},
    {"17 Diffractometer", {{{"Diffractometer                         "}, {}, {}}}},
    {"18 Detector", {{{"Detector                               "}, {}, {}}}},
    {"19 Theta range", {{{"&theta; range for data collection            ", " to ", "\xB0"""}, {"\\(\\mathtt{\\theta}\\) range for data collection            ", " to ", "\\degre"}, {"Theta range for data collection        ", " to ", "\xB0"""}}}},
    {"20 (sin theta/lambda) max", {{{"(sin&theta;/&lambda;)<sub>max</sub> (\xC5""<sup>-1</sup>)"}, {"\\(\\mathtt{(sin\\theta/\\lambda)\\sb{max}}\\) \\AA \\(\\mathtt{\\sp{-1}}\\) \\hspace*{0.07cm}"}, {"(sinTheta/lambda)max (\xC5""-1)"}}}},
    {"21-23 Index limits, three lines", {{{"h<sub>min</sub>, h<sub>max</sub>", ", ", "k<sub>min</sub>, k<sub>max</sub>", "l<sub>min</sub>, l<sub>max</sub>"}, {"h\\(\\mathtt{\\sb{min}}\\), h\\(\\mathtt{\\sb{max}}\\)", ", "}, {"h_min, h_max                           ", ", ", "k_min, k_max                           ", "l_min, l_max                           "}}}},
    {"24 Reflections", {{{"Reflections collected / unique         ", " / ", "?", " [R<sub>int</sub><sup>a</sup> = ", ", R<sub>sigma</sub> = ", "]"}, {" [\\(\\mathtt{\\sp{a}}\\)R(int) = ", ", R(sigma) = ", "]"}, {" [R(int) = ", "; Rsigma = ", "]"}}}},
    {"25 Observed reflections", {{{"Reflections [I>2&sigma;]                     "}, {"Reflections [\\(\\mathtt{I>2\\sigma}\\)]                   "}, {"Reflections [I>2sigma(I)]              "}}}},
    {"26 Completeness", {{{"Completeness to &theta;<sub>max</sub>                    "}, {"Completeness to \\(\\mathtt{\\theta\\sb{max}}\\)                    "}, {"Completeness to theta_max              "}}}},
    {"27 Absorption correction", {{{"Absorption correction type             "}, {}, {}}}},
    {"28 Transmission, only when the first four characters of `_exptl_absorpt_correction_type` are not \"none\"", {{{"Max. and min. transmission             ", ", "}, {}, {}}}},
    {"29 Refinement method", {{{"SHELXL", "Refinement method                      ", "Full-matrix least-squares on <i>F</i><sup>2</sup>", "Refinement method                      ?"}, {"SHELXL", "Full-matrix least-squares on \\(\\mathtt{F\\sp{2}}\\)", "Refinement method                      ?"}, {"SHELXL", "Full-matrix least-squares on F^2", "?"}}}},
    {"30 H-atom treatment, only when `H_TREATMENT_GIVEN`", {{{"mixed", "H-atom treatment                       ", "H-atom parameters treated by a mixture of ", "independant and constrainted refinement", "H-atom treatment                       ", "H-atom parameters constrained"}, {"mixed", "H-atom treatment                       H-atom parameters treated by a mixture of", "                                       independant and constrainted refinement"}, {"mixed", "H-atom treatment                       H-atom parameters treated by a mixture of ", "                                       independant and constrainted refinement"}}}},
    {"31 Solvent treatment, only when `SQUEEZE_APPLIED`", {{{"Squeezed data                          yes", " \xC5""3"}, {" A3", " \xC5""3"}, {}}}},
    {"32 Data, restraints, parameters", {{{"Data / restraints / parameters         ", " / ", " / "}, {}, {}}}},
    {"32s Short form (HTML only, see the order)", {{{"Unique reflections                     ", "Refined parameters                     "}, {}, {}}}},
    {"33 Flack parameter, only when the first character of `_refine_ls_abs_structure_Flack` is not \"?\"", {{{"Flack parameter                        "}, {}, {}}}},
    {"34 Goodness of fit", {{{"<sup>b</sup>S (Goodness-of-fit)                    "}, {"\\(\\mathtt{\\sp{b}}\\)Goodness-of-fit                        "}, {"Goodness-of-fit                        "}}}},
    {"35 R indices, observed", {{{"Final <i>R</i> indices [I>2&sigma;)                 ", "<i>R</i>1<sup><i>c</i></sup> = ", ", <i>wR</i>2<sup><i>d</i></sup> = "}, {"Final R indices [\\(\\mathtt{(I>2\\sigma}\\)]              \\,", "\\(\\mathtt{\\sp{c}R\\sb{1}}\\) = ", ", \\(\\mathtt{\\sp{d}wR\\sb{2}}\\) = "}, {"Final R indices [I>2sigma(I)]          ", "R1  = ", ", wR2  = "}}}},
    {"36 R indices, all data", {{{"Final <i>R</i> indices [all data]             "}, {"Final R indices [all data]             "}, {"Final R indices [all data]             ", "R1  = ", ", wR2  = "}}}},
    {"37 Weighting scheme, only when the `STRUCTURE_REFINEMENT` name is exactly \"SHELXL\"", {{{"<sup>e</sup>Shelxl weighting scheme parameters     a = ", "?", ", b = "}, {"\\(\\mathtt{\\sp{e}}\\)Shelxl weighting scheme parameters     \\,a = ", ", b = "}, {"Shelxl weighting scheme parameters     a = ", "?", ", b = "}}}},
    {"38 Residual density", {{{"&Delta;&rho;<sub>min</sub>, &Delta;&rho;<sub>max</sub>", ", ", " e<sup>-</sup>.\xC5""<sup>-3</sup>"}, {"\\(\\mathtt{\\Delta\\rho\\sb{min}}\\), \\(\\mathtt{\\Delta\\rho\\sb{max}}\\)", ", ", "  \\(\\mathtt{\\overline{e}}\\).\\AA\\(\\mathtt{\\sp{-3}}\\)"}, {"Largest diff. hole and peak           ", " and ", "  e.\xC5""-3"}}}},
};

// The letters answer the superscripts in the crystal-data labels: a in the reflections row, b at
// the goodness of fit, c and d at the observed R indices, e at the weighting scheme. Each letter
// is also written inside the first piece, so both must change together. The pieces of a note are
// consecutive parts of one formula and keep their order. As a worked case for c, observed values
// 10 and 20 with calculated 9 and 22 give (1 + 2) / 30 = 0.1. In e, MAX replaces a negative
// observed square by 0: with -3 observed and 6 calculated, P = (12 + 0) / 3 = 4.
const std::vector<Footnote> TABLE1_FOOTNOTES_HTML = {
    {'a', {"<sup><i>a</i></sup><i>R<sub>int</sub></i>&nbsp;=&nbsp;&#8721; &#124;F<sub>o</sub><sup>2</sup> ", "&nbsp;-&nbsp;< F<sub>o</sub><sup>2</sup>>&#124; / &#8721;[F<sub>o</sub><sup>2</sup>]<br>"}},
    {'b', {"<sup><i>b</i></sup><i>S</i> = {&#8721; [<i>w</i>(F<sub>o</sub><sup>2</sup> ", " -  F<sub>c</sub><sup>2</sup>)<sup>2</sup>] / (<i>n</i> - <i>p</i>)}<sup>1/2</sup> <br>"}},
    {'c', {"<sup><i>c</i></sup><i>R</i>1 = &#8721; &#124; &#124;<i>F<sub>o</sub></i>&#124; - &#124;", "<i>F<sub>c</sub></i>&#124; &#124; / &#8721; &#124;<i>F<sub>o</sub></i>&#124;<br>"}},
    {'d', {"<sup><i>d</i></sup><i>wR</i>2 = {&#8721; [<i>w</i>(<i>F<sub>o</sub></i><sup>2</sup> - ", " <i>F<sub>c</sub></i><sup>2</sup>)<sup>2</sup>] / &#8721; ", "[<i>w</i>(<i>F<sub>o</sub></i><sup>2</sup>)<sup>2</sup>]}<sup>1/2</sup> <br>"}},
    {'e', {"<sup><i>e</i></sup><i>w</i> = 1 / [&sigma;<sup>2</sup>(<i>F</i><sub>o</sub><sup>2</sup>) + a<i>P</i><sup>2</sup> + ", "b<i>P</i>] where <i>P</i> = [2<i>F</i><sub>c</sub><sup>2</sup> + ", "MAX(<i>F</i><sub>o</sub><sup>2</sup>, 0)] /3"}},
};

// Same letters as the HTML notes, typeset in math mode. The two pieces of d must be joined
// directly: the first stops after the numerator of \frac and the second starts with its
// denominator, and the \left and \right braces also lie in different pieces. In e each piece
// closes its own math, with the word "with" as plain text between them. For d, one reflection with
// w = 1, observed square 100 and calculated 90 gives the root of 100 / 10000, that is 0.1. For b,
// a weighted sum of 200 with n = 150 and p = 100 gives the root of 4, so S = 2.
const std::vector<Footnote> TABLE1_FOOTNOTES_LATEX = {
    {'a', {"\\hspace{1.0cm} $\\mathsf{^a R_{int}=\\frac{\\sum \\mid {F_o^2 - \\langle F_o^2 \\rangle} \\mid}{\\sum F_o^2}}$"}},
    {'b', {"\\hspace{1.0cm} $\\mathsf{^b S = \\left\\{ \\frac{\\sum \\lbrack w(F_o^2 - F_c^2)^2 \\rbrack}{n-p} \\right\\}^{1/2}}$"}},
    {'c', {"\\hspace{1.0cm} $\\mathsf{^c R_1 = \\frac{\\sum{\\mid F_o\\mid - \\mid F_c\\mid}}{\\sum{\\mid F_o\\mid}}}$"}},
    {'d', {"\\hspace{1.0cm} $\\mathsf{^d wR_2 = \\left\\{ \\frac{\\sum{\\lbrack w(F_o^2 -  F_c^2)^2\\rbrack}}", "{\\sum{\\lbrack w(F_o^2)^2 \\rbrack}} \\right\\} ^{1/2}}$"}},
    {'e', {"\\hspace{1.05cm} $\\mathsf{^e w = 1. / \\lbrack\\sigma^2(F_o^2) + (aP)^2 + bP \\rbrack}$ with ", "$\\mathsf{P = \\lbrack 2F_c^2 + Max(F_o^2, 0)\\rbrack / 3}$"}},
};

}  // namespace STRUCTURAL_REPORT_MODULE
