// Text markup of the structural report, named colours of the element table and colour
// settings of the reports.
//
// TYPO_MODULE wraps a text in fixed-width, italic or bold markup: the HTML form while
// HTML_REPORT is on, the LaTeX form while LATEX_REPORT is on (LaTeX when both are). With
// neither switch on no markup is built and the result is the plain text. The result is blank
// filled to its field (256 characters for TYPEWRITER, 48 for ITALIC and BOLD), and is as long
// as the markup needs when that is longer: the closing markup is never cut off.
//
// The markup functions do not escape: their callers pass markup of their own
// ("[<sub>+</sub>solvent]"). Text that comes from outside (a CIF value, a file name) is
// escaped where it enters a report, with escape_html or escape_latex.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "src/mirvante_mod.h"

namespace TYPO_MODULE {

inline constexpr std::size_t TW_TEXT_LENGTH = 256;
inline constexpr std::size_t ITALIC_TEXT_LENGTH = 48;
inline constexpr std::size_t BOLD_TEXT_LENGTH = 48;

// "<font face="courier">" text "</font>" / "\texttt{" text "}".
std::string TYPEWRITER(std::string_view text);
// "<i>" text "</i>" / "\textit{" text "}".
std::string ITALIC(std::string_view text);
// "<b>" text "</b>" / "\textbf{" text "}".
std::string BOLD(std::string_view text);

// The text with & < > " written as &amp; &lt; &gt; &quot;, for an HTML page.
std::string escape_html(std::string_view text);
// The text with the ten LaTeX special characters written so that they print as themselves:
// # $ % & _ { } as \# \$ \% \& \_ \{ \}, and ~ ^ \ as \textasciitilde{} \textasciicircum{}
// \textbackslash{}.
std::string escape_latex(std::string_view text);

}  // namespace TYPO_MODULE

namespace COULEUR_MODULE {

struct ColourName {
    int n;
    std::string_view name;
    std::string_view text;
};

// The viewer colour names of the element table and their components, in search order. Some
// values do not look like their names ("White" is [255,200,50]); they are the ones the element
// table has always used.
inline constexpr std::array<ColourName, 24> COLOUR_NAMES = {{
    {1, "Aquamarine", "[127,255,212]"},
    {2, "Brown", "[175,89,62]"},
    {3, "CoolCopper", "[173,132,88]"},
    {4, "Coral", "[229,29,46]"},
    {5, "DarkOrchid", "[153,50,204]"},
    {6, "Feldspar", "[133,143,148]"},
    {7, "Flesh", "[241,145,103]"},
    {8, "Gray75", "[191,191,191]"},
    {9, "Green", "[42,63,41]"},
    {10, "LightBlue", "[173,216,230]"},
    {11, "MediumAquamarine", "[102,205,170]"},
    {12, "NeonPink", "[25,63,104]"},
    {13, "OldGold", "[207, 181, 59]"},
    {14, "Orchid", "[226,156,210]"},
    {15, "Orange", "[255,136,0]"},
    {16, "Pink", "[255,192,203]"},
    {17, "Plum", "[62,27,36]"},
    {18, "Red", "[196,52,45]"},
    {19, "SkyBlue", "[135,206,235]"},
    {20, "Silver", "[199,209,218]"},
    {21, "SlateBlue", "[106,90,205]"},
    {22, "White", "[255,200,50]"},
    {23, "Yellow", "[236,162,12]"},
    {24, "YellowGreen", "[154,205,50]"},
}};
// The text of any other name.
inline constexpr std::string_view DEFAULT_RGB = "[25,25,25]";
// Length of COULEUR_RGB.
inline constexpr std::size_t COULEUR_RGB_LENGTH = 16;

// COULEUR_RGB: the text of the colour whose name equals the trimmed name exactly (case
// matters, a leading blank counts), else "[25,25,25]"; blank-padded to 16 characters.
void GET_RGB(std::string_view colour_name, std::string& COULEUR_RGB);

}  // namespace COULEUR_MODULE

namespace MACROS_MODULE {

// Reads a colour setting into the record: COLOR_TYPE beginning with "hexa" takes the first six
// characters of the colour text as a hexadecimal number (the text must be all hexadecimal
// digits, as VERIF_HEXA_CAR checks; "fff" is 4095), any other type one free-format decimal
// integer. The value is held to 0..16777215, split into RED, GREEN and BLUE, and HTML_STRING
// becomes "rgb(" R "," G "," B ")" with each component in 3 columns, blank-padded to 40
// characters; HEXA_STRING and LATEX_STRING are not touched. ok tells whether a colour was read:
// a text that is not a colour leaves ok false and the record as it was. The read status goes
// to IER (a rejected hexadecimal text is not read and leaves IER alone).
void RGB(std::string_view COLOR_TYPE, std::string_view colour_text, GLOBAL_VARIABLES::COLOR_RECORD& colour, bool& ok);

}  // namespace MACROS_MODULE
