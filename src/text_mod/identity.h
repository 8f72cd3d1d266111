// Part header of TEXT_MODULE: only src/text_mod/ includes it.
// The identity texts of the title box, the CIF comment box and the introduction. Every value
// is a neutral placeholder that an installation replaces here; all are plain ASCII without
// the characters that the HTML or LaTeX guides would have to escape.
#pragma once

#include <string_view>

#include "src/mirvante_build_settings.h"

namespace TEXT_MODULE::IDENTITY {

// The two words that spell out the product name, in lower case (introduction lines 3 and 36);
// the title box shows them in capitals between parentheses.
inline constexpr std::string_view NAME_WORDS = "crystallographic calculations";
// The author's name (initial and surname) and the four initials of the CIF comment box.
inline constexpr std::string_view AUTHOR_NAME = "A. Developer";
inline constexpr std::string_view AUTHOR_INITIALS = "ADEV";
// Laboratory, team and institute codes, and the postal affiliation in one line.
inline constexpr std::string_view MAKER_CODES = "ELAB/TOLVA/EINST";
inline constexpr std::string_view AFFILIATION = "Unit 0000, Research Council, Example University, Country";
// Initials of the two authors of the crystallographic library.
inline constexpr std::string_view LIBRARY_AUTHORS_INITIALS = "A.A. and B.B.";
// The library credit of the introduction (lines 5 to 8).
inline constexpr std::string_view LIBRARY_CREDIT[4] = {
    "MIRVANTE uses the calculation potential of the crystallographic library ZANF",
    "(Zonal Analysis of Numerical Frameworks), written by A. Author",
    "(Example Institute One, Country) and B. Author",
    "(Example Institute Two, Country).",
};
// Web address of the pattern-plotting program (introduction line 65).
inline constexpr std::string_view PLOTTER_WEB = "https://www.example.org/quendral";

// The contact and web-site addresses that the HTML and LaTeX title lines carry as their own
// link targets: the same values as the identity record's CONTACT_MAIL and WEB_SITE.
inline constexpr std::string_view CONTACT_MAIL = MIRVANTE_BUILD::EMAIL;
inline constexpr std::string_view WEB_PATH = "/mirvante";

constexpr bool plain_text(std::string_view s) {
    for (char c : s) {
        if (c < ' ' || c > '~') return false;
        for (char bad : std::string_view("#$%&_{}~^\\<>"))
            if (c == bad) return false;
    }
    return true;
}

static_assert(AUTHOR_INITIALS.size() == 4, "the CIF comment box keeps 59 characters with four initials");
static_assert(NAME_WORDS.size() + 2 <= 60 && AUTHOR_NAME.size() <= 60 && MAKER_CODES.size() <= 60 &&
                  AFFILIATION.size() <= 60 && LIBRARY_AUTHORS_INITIALS.size() + 28 <= 60,
              "every text of the title box fits its 63-column frame with a blank on each side");
static_assert(16 + 24 + 2 * CONTACT_MAIL.size() + 19 + 1 + 2 <= 128 &&
                  16 + 17 + 2 * (MIRVANTE_BUILD::WEB_HOST.size() + WEB_PATH.size()) + 3 + 2 <= 128,
              "the LaTeX contact and web lines fit 128 characters with their line break");
static_assert(plain_text(NAME_WORDS) && plain_text(AUTHOR_NAME) && plain_text(AUTHOR_INITIALS) &&
                  plain_text(MAKER_CODES) && plain_text(AFFILIATION) && plain_text(LIBRARY_AUTHORS_INITIALS) &&
                  plain_text(LIBRARY_CREDIT[0]) && plain_text(LIBRARY_CREDIT[1]) && plain_text(LIBRARY_CREDIT[2]) &&
                  plain_text(LIBRARY_CREDIT[3]) && plain_text(PLOTTER_WEB),
              "identity texts go unescaped into HTML and LaTeX");

}  // namespace TEXT_MODULE::IDENTITY
