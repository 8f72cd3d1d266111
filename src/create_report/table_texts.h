// Fixed texts of the coordinate, displacement and geometry tables of the structural report.
// The bytes 0xC5 and 0xB0 are the Angstrom and degree signs of the ISO-8859-1 report files.
#pragma once

#include <array>
#include <string_view>

namespace STRUCTURAL_REPORT_MODULE::table_texts {

// The blanks are the layout: x starts at character 12 here and at character 9 in the foreign
// header, so a changed blank moves a heading away from its column.
inline constexpr std::string_view T2_HEADER_OWN = "Atom       x            y            z               occ.        U(eq)       adp";
inline constexpr std::string_view T2_HEADER_FOREIGN = "Atom    x           y           z               occ.        U(eq)       adp";
// U11 starts at character 12 here and at character 8 in the foreign header. Both name the
// components in the order 11, 22, 33, 23, 13, 12, which the values below have to follow.
inline constexpr std::string_view T3_HEADER_OWN = "Atom       U11          U22          U33          U23          U13          U12";
inline constexpr std::string_view T3_HEADER_FOREIGN = "Atom   U11            U22            U33            U23            U13            U12";
inline constexpr std::string_view HOME_LINK_CLOSE = "</A></p>";
inline constexpr std::string_view HTML_BR = "<br>";
// Stops right after "=", so the anchor name, with any quotes it needs, has to come next;
// ANCHOR_CLOSE then supplies the ">" that ends the opening tag.
inline constexpr std::string_view ANCHOR_OPEN = "<a name=";
inline constexpr std::string_view ANCHOR_CLOSE = "></A>";
inline constexpr std::string_view T2_HTML_TITLE_OPEN = "<p class='title_2'>";
// Leaves the paragraph open, so HTML_P_CLOSE has to follow. The literal is split after \xC5
// because a hex escape takes in all hex digits that come after it; the split keeps it one byte
// whatever the next text is.
inline constexpr std::string_view T2_HTML_TITLE = "&nbsp;&nbsp;Fractional atomic coordinates, site occupancy (%) and equivalent isotropic displacement  parameters (\xC5""<sup>2</sup>).<br> ";
inline constexpr std::string_view HTML_P_CLOSE = "</p>";
// Inside <pre> runs of blanks are kept, which the column headers depend on.
inline constexpr std::string_view HTML_PRE = "<pre style='font-size:14' class='color_grey1'>";
inline constexpr std::string_view T2_HTML_UEQ = "<p class='retrait_1'>U(eq) is defined as one third of the trace of the orthogonalized U<sub>ij</sub> tensor.</p>";
inline constexpr std::string_view T2_TEXT_TITLE = "Table 2: Fractional coordinates, site occupancy (%) and equivalent isotropic displacement ";
// The nine leading blanks match the length of "Table 2: ", so this line sits under the title text.
// It ends in "for ", ready for a name.
inline constexpr std::string_view T2_TEXT_FOR = "         parameters (\xC5""^2) for ";
inline constexpr std::string_view T2_TEXT_UEQ = "         U(eq) is defined as one third of the trace of the orthogonalized Uij tensor.";
// Written in order, one entry per line. The empty entries end a LaTeX paragraph, and "\\%" is
// needed because a bare percent sign starts a LaTeX comment. The last entry opens verbatim, so
// what follows is printed literally until the block is closed.
inline constexpr std::array<std::string_view, 7> T2_LATEX_HEAD = {{"\\newpage", "\\hypertarget{AtomicCoordinates}{}", "\\SousTitre{Fractional atomic coordinates, site occupancy (\\%) and equivalent isotropic displacement parameters (\\AA$\\mathsf{^2}$).}", "", "U(eq) is defined as one third of the trace of the orthogonalized $\\mathsf{U_{ij}}$ tensor.", "", "\\begin{verbatim}"}};
inline constexpr std::string_view T3_HTML_TITLE = "<p class='title_2'>&nbsp;&nbsp;Anisotropic displacement parameters (\xC5""<sup>2</sup>)</p>";
inline constexpr std::string_view T3_HTML_FORM = "<p class='retrait_1'>The anisotropic displacement factor exponent takes the form:&nbsp;&nbsp;-2&pi;<sup>2</sup> [ h<sup>2</sup> a*<sup>2</sup> U<sub>11</sub> + ... + 2 h k a* b* U<sub>12</sub> ]. </p>";
inline constexpr std::string_view T3_TEXT_TITLE = "Table 3: Anisotropic displacement parameters (\xC5""^2) for ";
inline constexpr std::string_view T3_TEXT_FORM = "         The anisotropic displacement factor exponent takes the form:";
inline constexpr std::string_view T3_TEXT_EXPONENT = "         -2pi^2 [ h^2 a*^2 U11> + ...  + 2 h k a* b* U12 ].";
inline constexpr std::string_view T3_LATEX_FORM = "The anisotropic displacement factor exponent takes the form:~$\\mathsf{-2\\pi [h^2 a^{*2} U_{11} + ... + 2hka^*b^*U_{12}]}$";
// Belongs after T3_LATEX_FORM: inside verbatim the formula would be printed as its source.
inline constexpr std::string_view LATEX_BEGIN_VERBATIM = "\\begin{verbatim}";
// The GEOM_ arrays run in parallel, indexed by table number minus 4. Table 6 has index 2, which
// gives the torsion label here, the TorsionAngles anchor and the "Table 6" title. A change of
// order in one array has to be made in all of them.
inline constexpr std::array<std::string_view, 4> GEOM_KEY_ITEMS = {{"_geom_bond_atom_site_label_1", "_geom_angle_atom_site_label_1", "_geom_torsion_atom_site_label_1", "_geom_hbond_atom_site_label_D"}};
// Opens a paragraph and a link; the link text follows, and HOME_LINK_CLOSE closes both.
inline constexpr std::string_view GEOM_HOME_LINK_OPEN = "<p class=\"retrait_1\"><a href=\"#Home\">";
inline constexpr std::array<std::string_view, 4> GEOM_HTML_ANCHORS = {{"<a name=\"BondLengths\"></A>", "<a name=\"Angles\"></A>", "<a name=\"TorsionAngles\"></A>", "<a name=\"HydrogenBonds\"></A>"}};
inline constexpr std::array<std::string_view, 4> GEOM_HTML_TITLES = {{"<br><p class='title_2'>&nbsp;&nbsp;Bond lengths [\xC5""]</p>", "<p class='title_2'>&nbsp;&nbsp;Angles [\xB0""]</p>", "<p class='title_2'>&nbsp;&nbsp;Torsion angles [\xB0""]</p>", "<p class='title_2'>&nbsp;&nbsp;Hydrogen bonds [\xC5"" and deg.] </p>"}};
inline constexpr std::string_view T7_HTML_COLUMNS = "<span class=\"ligne_0\">          Donor  H        Acceptor       D-H         H...A       D...A      D-H...A</span>";
inline constexpr std::array<std::string_view, 4> GEOM_TEXT_TITLES = {{"Table 4: Bond lengths [\xC5""] for ", "Table 5: Angles [deg] for ", "Table 6: Torsion angles [deg] for ", "Table 7: Hydrogen bonds [A and deg.] for "}};
inline constexpr std::string_view T7_TEXT_COLUMNS = "          Donor  H        Acceptor       D-H         H...A       D...A       D-H...A";
// The target names equal the anchor names in GEOM_HTML_ANCHORS. \hypertarget comes from the
// hyperref package.
inline constexpr std::array<std::string_view, 4> GEOM_LATEX_TARGETS = {{"\\hypertarget{BondLengths}{}", "\\hypertarget{Angles}{}", "\\hypertarget{TorsionAngles}{}", "\\hypertarget{HydrogenBonds}{}"}};
// \SousTitre is not a standard LaTeX command, so the preamble of the report has to define it.
inline constexpr std::array<std::string_view, 4> GEOM_LATEX_TITLES = {{"\\SousTitre{Bond length [\\AA]}", "\\SousTitre{Angles [\\degre]}", "\\SousTitre{Torsion angles [\\degre]}", "\\SousTitre{Hydrogen bonds [\\AA~ and \\degre]}"}};
inline constexpr std::string_view LATEX_NEWPAGE = "\\newpage";
inline constexpr std::string_view T7_LATEX_COLUMNS = "     Donor  H        Acceptor       D-H         H...A       D...A       D-H...A";
inline constexpr std::array<std::string_view, 4> GEOM_LATEX_END = {{"\\end{verbatim} ", "\\end{verbatim}", "\\end{verbatim}", "\\end{verbatim}"}};
// Unlike T2_LATEX_HEAD this one does not open verbatim, which leaves room for the formula line.
inline constexpr std::array<std::string_view, 5> T3_LATEX_HEAD = {{"\\newpage", "\\hypertarget{ADP}{}", "\\noindent", "\\SousTitre{Anisotropic displacement parameters (\\AA$\\mathsf{^2}$)}", ""}};

}  // namespace STRUCTURAL_REPORT_MODULE::table_texts
