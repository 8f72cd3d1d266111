/*
 * Checks the spelling of a space-group symbol and keeps an accepted one in a fresh record. The
 * lattice letter and any setting suffix are dealt with first, then the rest is cut at its blanks
 * into one to three directions that are tested character by character. A refusal is reported only
 * through the module's error state, which is cleared at the start, so the flag speaks of the
 * latest call.
 */
#include "zanf/SpaceGroup_Tools.h"

#include <algorithm>
#include <vector>

#include "base/Text.h"

namespace SpaceGroup_Tools {

namespace {

// The blank-separated words of a text.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = text.find_first_not_of(' ');
    while (pos != std::string_view::npos) {
        // After the last word find returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        words.push_back(text.substr(pos, end - pos));
        pos = text.find_first_not_of(' ', end);
    }
    return words;
}

}  // namespace

void Clear_Sym_Error() {
    Err_SpaceGroup = false;
    Err_SpaceGroup_Mess.assign(Err_SpaceGroup_Mess_Length, ' ');
}

void Set_Sym_Error(std::string_view message) {
    Err_SpaceGroup = true;
    Err_SpaceGroup_Mess = base::pad(base::cut(message, Err_SpaceGroup_Mess_Length), Err_SpaceGroup_Mess_Length);
}

void Set_SpaceGroup(std::string_view symbol, SpaceGroup_Record& SPG) {
    Clear_Sym_Error();
    const std::string given = base::strip(symbol);
    // The tests use this upper-case copy, so ":h" passes as ":H"; the record keeps the case of
    // given.
    std::string text = base::to_upper(given);
    const std::string wrong = " Wrong space-group symbol: " + std::string(base::trim_view(symbol));

    if (text.empty() || std::string_view("PABCFIR").find(text.front()) == std::string_view::npos) {
        Set_Sym_Error(wrong);
        return;
    }
    // A setting suffix belongs to the whole symbol, not to a direction.
    if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
        const std::string suffix = text.substr(colon);
        if (suffix != ":1" && suffix != ":2" && suffix != ":R" && suffix != ":H") {
            Set_Sym_Error(wrong);
            return;
        }
        text.erase(colon);
    }
    // The words are views into text, so text must not change from here on. "P N M A" gives N, M
    // and A.
    const std::vector<std::string_view> directions = words_of(std::string_view(text).substr(1));
    if (directions.empty() || directions.size() > 3) {
        Set_Sym_Error(wrong);
        return;
    }
    for (std::string_view direction : directions) {
        for (std::size_t j = 0; j < direction.size(); ++j) {
            const char c = direction[j];
            if (std::string_view("123456ABCDMNP/-").find(c) == std::string_view::npos) {
                Set_Sym_Error(" The symbol: " + std::string(1, c) + " is not allowed");
                return;
            }
            // A 5 after a digit is a screw subscript (65); as an axis it does not exist.
            const bool axis_position = j == 0 || direction[j - 1] == '-';
            if (c == '5' && axis_position) {
                Set_Sym_Error(" The fivefold axis is not allowed");
                return;
            }
        }
    }
    SPG = SpaceGroup_Record{};
    SPG.HM_SYMBOL = base::cut(given, 20);
}

}  // namespace SpaceGroup_Tools
