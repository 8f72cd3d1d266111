// The edits of an instruction file on request: the ABIN card and the 511 code, the weighting
// scheme of a result file, the place of the HFIX lines and the removal of riding atoms.
//
// Each edit reads the whole file into memory, lines carried whole, and writes its result to a
// new file of the target's folder that is then renamed over the target: the old file stays
// as it was when anything fails, and no scratch file of a fixed name is used.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/files.h"
#include "src/read_INS/services.h"
#include "src/write_debug.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"

namespace {

using READ_INS_FILES::replace_file;

constexpr int kEditUnit = 24;

// The card of a line: its first four columns, upper-cased, blank-padded.
std::string card_key(std::string_view line) { return base::pad(base::to_upper(base::cut(line, 4)), 4); }

// The first five characters, upper-cased, of the line without its blanks and underscores.
std::string condensed_key(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '_') continue;
        out += base::upper(c);
        if (out.size() == 5) break;
    }
    return out;
}

// Every line of the file, or nothing when it cannot be read.
std::optional<std::vector<std::string>> read_lines(const std::string& name) {
    if (base::open_unit(kEditUnit, name, base::OpenMode::Old) != 0) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    int status = 0;
    while ((status = base::read_line(kEditUnit, line)) == 0) lines.push_back(line);
    base::close_unit(kEditUnit);
    if (status > 0) return std::nullopt;
    return lines;
}

// The file named by the READ_INS, ABIN or REMOVE_511 keyword, as found on disk.
std::string edited_file() {
    const std::string name = base::trim(GLOBAL_VARIABLES::FILENAME_IN.INS);
    return base::resolve_existing(name).value_or(name);
}

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

bool unreadable(const std::string& name) {
    IO_MODULE::REFUSE_FRAMED("   !! " + name + " can not be read !!");
    return true;
}

// The last line of the card that begins at line i: the lines that go on with it as the reader
// joins a card (a line after "=" that begins with a blank), and no card after them.
std::size_t card_end(const std::vector<std::string>& lines, std::size_t i) {
    while (i + 1 < lines.size() && StructureFile_Tools::Shx_Continued(lines[i], lines[i + 1])) ++i;
    return i;
}

// The lines as the cards SHELX reads, as every writer of a SHELX file gives them
// (StructureFile_Tools::Shx_Card_Lines): each card with the lines that go on with it, and the
// "=" of a card that no continuation follows dropped, so that a card an edit put after it (or
// a line an edit took away from under it) does not become its continuation.
std::vector<std::string> closed_cards(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
        int end = i;
        std::vector<std::string> card = StructureFile_Tools::Shx_Card_Lines(lines, i, &end);
        // A card that was closed keeps its lines as the edit gave them.
        bool same = card.size() == static_cast<std::size_t>(end - i + 1);
        for (int k = i; same && k <= end; ++k)
            same = base::trim_view(lines[static_cast<std::size_t>(k - 1)]) == card[static_cast<std::size_t>(k - i)];
        if (same)
            out.insert(out.end(), lines.begin() + (i - 1), lines.begin() + end);
        else
            for (std::string& l : card) out.push_back(std::move(l));
        i = end;
    }
    return out;
}

// Each line as the card it belongs to is written (StructureFile_Tools::Shx_Card_Lines), the
// cards taken as they stand in the file read; none for a line that the copy drops. An edit that
// takes lines away writes these, so that a line does not become the continuation of a card
// whose "=" continued nothing before (or of one a blank line ended).
std::vector<std::optional<std::string>> card_forms(const std::vector<std::string>& lines) {
    std::vector<std::optional<std::string>> forms(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int end = static_cast<int>(i + 1);
        std::vector<std::string> card = StructureFile_Tools::Shx_Card_Lines(lines, static_cast<int>(i + 1), &end);
        for (std::size_t k = 0; k < card.size() && i + k < static_cast<std::size_t>(end); ++k)
            forms[i + k] = std::move(card[k]);
        i = static_cast<std::size_t>(end - 1);
    }
    return forms;
}

bool replace_with_cards(const std::string& name, const std::vector<std::string>& lines) {
    return replace_file(name, closed_cards(lines));
}

// An L.S. card whose last word is the code 511 (a number that merely ends in 511 is kept).
bool ends_with_511(std::string_view line) {
    const std::string_view t = base::trim_view(line);
    if (t.size() < 4 || !t.ends_with("511")) return false;
    const char before = t[t.size() - 4];
    return before == ' ' || before == ',';
}

}  // namespace

void READ_INS_AND_ADD_ABIN(bool remove_511) {
    if (GLOBAL_VARIABLES::DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "Read_INS_and_ADD_ABIN");
    const std::string name = edited_file();
    const std::optional<std::vector<std::string>> lines = read_lines(name);
    if (!lines && unreadable(name)) return;

    // The code is the last word of an L.S. card, on the card's last line; ABIN goes after that
    // line, not between the card and its continuation.
    bool abin_present = false, code511_present = false, ls_present = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (!remove_511 && base::starts_with(line, "ABIN")) abin_present = true;
        if (remove_511 && base::starts_with(line, "L.S.") &&
            ends_with_511(StructureFile_Tools::Shx_Card_Lines(*lines, static_cast<int>(i + 1)).back()))
            code511_present = true;
    }

    std::vector<std::string> out;
    out.reserve(lines->size() + 2);
    bool modified = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        if (!base::starts_with((*lines)[i], "L.S.")) {
            out.emplace_back(base::trim_view((*lines)[i]));
            continue;
        }
        ls_present = true;
        // The whole card, closed: ABIN after a "=" that no continuation follows would be read
        // as that continuation.
        int end = static_cast<int>(i + 1);
        std::vector<std::string> card = StructureFile_Tools::Shx_Card_Lines(*lines, static_cast<int>(i + 1), &end);
        i = static_cast<std::size_t>(end - 1);
        std::string& line = card.back();
        if (ends_with_511(line)) {
            // The text before the code, its separating blank included.
            line = std::string(base::trim_view(line).substr(0, base::trim_view(line).size() - 3));
            if (code511_present) modified = true;
        }
        for (std::string& l : card) out.push_back(std::move(l));
        if (!remove_511 && !abin_present) {
            out.emplace_back("ABIN");
            modified = true;
        }
    }

    if (modified) {
        if (!replace_with_cards(name, out)) return;
        framed(remove_511 ? "    511 code has been removed in the " + name + " file."
                          : "    ABIN keyword has been added in the " + name + " file.");
    } else if (remove_511) {
        IO_MODULE::WRITE_INFO("");
    } else if (abin_present) {
        framed("    ABIN keyword is already present in the " + name + " file.");
    } else if (!ls_present) {
        framed("    No L.S. card in " + name + ": ABIN keyword not added.");
    }
}

void READ_RES_AND_UPDATE_WGHT() {
    const std::string name = edited_file();
    const std::optional<std::vector<std::string>> lines = read_lines(name);
    if (!lines && unreadable(name)) return;

    // The refined weighting card: the last WGHT card that follows an END card.
    std::size_t end_line = 0, wght_line = 0;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string key = card_key((*lines)[i]);
        if (key == "END ") end_line = i + 1;
        if (key == "WGHT" && end_line != 0) wght_line = i + 1;
    }
    if (wght_line == 0) {
        IO_MODULE::REFUSE_FRAMED("    > Weighting scheme can not be updated !");
        return;
    }

    // The instruction file beside the result file: its last component cut at its first ".".
    const std::string file = base::file_part(name);
    const std::string folder = base::folder_part(name);
    const std::string stem = file.substr(0, file.find('.'));
    const std::string ins = folder.empty() ? stem + ".ins" : base::join_path(folder, stem + ".ins");

    // Every WGHT card, its continuation lines with it, becomes the refined card, lines and all.
    const std::vector<std::string> wght = StructureFile_Tools::Shx_Card_Lines(*lines, static_cast<int>(wght_line));
    std::vector<std::string> out;
    out.reserve(lines->size());
    for (std::size_t i = 0; i < lines->size(); ++i) {
        if (card_key((*lines)[i]) != "WGHT") {
            out.emplace_back(base::trim_view((*lines)[i]));
            continue;
        }
        out.insert(out.end(), wght.begin(), wght.end());
        i = card_end(*lines, i);
    }
    if (!replace_with_cards(ins, out)) return;
    framed("    > Weighting scheme has been updated in " + ins + " file");
}

void READ_INS_AND_RELOCATE_HFIX() {
    const std::string name = edited_file();
    const std::optional<std::vector<std::string>> lines = read_lines(name);
    if (!lines && unreadable(name)) return;

    // An HFIX or AFIX card goes with the lines that continue it, as the reader joins a card: a
    // continuation left behind would continue the card before it, and a card after a "=" that
    // no continuation follows stays where it is.
    const std::size_t n = lines->size();
    const std::vector<std::optional<std::string>> forms = card_forms(*lines);
    std::vector<bool> moved(n, false);
    std::vector<std::string_view> hfix;
    std::size_t hfix_cards = 0;
    bool fvar = false, merg = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string key = card_key((*lines)[i]);
        if (key == "FVAR") fvar = true;
        if (key == "MERG") merg = true;
        if (key != "HFIX" && key != "AFIX") continue;
        // HFIX lines already among the instructions: the file is left as it is.
        if (key == "HFIX" && !fvar) return;
        if (key == "HFIX") ++hfix_cards;
        for (std::size_t j = i;; ++j) {
            moved[j] = true;
            if (key == "HFIX" && forms[j]) hfix.push_back(*forms[j]);
            if (j + 1 == n || !StructureFile_Tools::Shx_Continued((*lines)[j], (*lines)[j + 1])) {
                i = j;
                break;
            }
        }
    }

    // Without a MERG line the block goes right before the first FVAR line, so no HFIX line
    // is lost.
    // The block goes after the whole MERG card, the lines that go on with it included.
    std::vector<std::string> out;
    out.reserve(n);
    bool placed = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (moved[i]) continue;
        const std::string& line = (*lines)[i];
        const std::string key = card_key(line);
        if (!merg && !placed && key == "FVAR") {
            out.insert(out.end(), hfix.begin(), hfix.end());
            placed = true;
        }
        const std::size_t end = card_end(*lines, i);
        for (; i <= end; ++i)
            if (forms[i]) out.push_back(*forms[i]);
        i = end;
        if (key == "MERG") out.insert(out.end(), hfix.begin(), hfix.end());
    }
    if (!replace_with_cards(name, out)) return;
    framed("    > " + base::fmt_I(static_cast<long long>(hfix_cards), 4) +
           " HFIX instructions have been relocated before the atoms list [" + name + " file.]");
}

void READ_INS_AND_REMOVE_H() {
    const std::string name = edited_file();
    const std::optional<std::vector<std::string>> lines = read_lines(name);
    if (!lines && unreadable(name)) return;

    // The species of the SFAC cards, numbered as SHELX numbers them: an atom card's SFAC number
    // tells whether it is a hydrogen (or deuterium) atom.
    std::vector<std::string> species;
    int n_species = 0, first = 1;
    StructureFile_Tools::Scan_Shx_Sfac(*lines, first, static_cast<int>(lines->size()), n_species, species, nullptr,
                                       StructureFile_Tools::Card_Rule::First_Word);
    species.resize(static_cast<std::size_t>(n_species));
    // Whether the card at line i is an atom card, and whether its species is H or D.
    const auto atom_kind = [&](std::size_t i, bool& hydrogen) {
        const std::string card = StructureFile_Tools::Shx_Card(*lines, static_cast<int>(i + 1));
        const std::string element = base::to_upper(StructureFile_Tools::Shx_Atom_Species(card, species));
        hydrogen = element == "H" || element == "D";
        std::vector<std::string> words(1);
        int n = 0;
        Text_Tools::Split_Words(card, words, n);
        return n > 0 && std::isalpha(static_cast<unsigned char>(words[0][0])) &&
               !StructureFile_Tools::Shx_Instruction(words[0]);
    };

    // Card by card, each with the lines that continue it. Inside an AFIX group (from a card AFIX
    // with a code other than 0 in column 1 to the AFIX 0 card, however spaced, or to the HKLF or
    // END card) a hydrogen atom goes, its continuation lines with it; every other atom and card
    // stays. An AFIX card stays while an atom that stays follows it in its group, an AFIX 0 card
    // while it closes an AFIX card that stays; blank lines go.
    enum class Kind { other, opens, closes };
    struct Card {
        std::size_t first, last;
        Kind kind;
        bool keep;
    };
    std::vector<Card> cards;
    bool afix = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        const std::size_t last = card_end(*lines, i);
        const std::string key = card_key(line);
        const std::string condensed = condensed_key(line);
        Card c{i, last, Kind::other, !base::is_blank(line)};
        bool hydrogen = false;
        if (key == "AFIX" && condensed != "AFIX0") {
            c.kind = Kind::opens;
            afix = true;
        } else if (condensed == "AFIX0") {
            c.kind = Kind::closes;
            afix = false;
        } else if (key == "HKLF" || key == "END ") {
            // A group that no AFIX 0 line closes ends at the HKLF or END card.
            afix = false;
        } else if (afix && atom_kind(i, hydrogen) && hydrogen) {
            c.keep = false;
        }
        cards.push_back(c);
        i = last;
    }
    bool opened = false;  // an AFIX card that stays since the last AFIX 0 card
    for (std::size_t c = 0; c < cards.size(); ++c) {
        Card& card = cards[c];
        if (card.kind == Kind::closes) {
            card.keep = opened;
            opened = false;
            continue;
        }
        if (card.kind != Kind::opens) continue;
        bool atom = false;
        for (std::size_t d = c + 1; d < cards.size() && cards[d].kind == Kind::other && !atom; ++d) {
            const std::string key = card_key((*lines)[cards[d].first]);
            if (key == "HKLF" || key == "END ") break;
            bool hydrogen = false;
            atom = cards[d].keep && atom_kind(cards[d].first, hydrogen);
        }
        card.keep = atom;
        opened = opened || atom;
    }

    const std::vector<std::optional<std::string>> forms = card_forms(*lines);
    std::vector<std::string> out;
    out.reserve(lines->size());
    for (const Card& card : cards) {
        if (!card.keep) continue;
        for (std::size_t i = card.first; i <= card.last; ++i)
            if (!base::is_blank((*lines)[i]) && forms[i]) out.push_back(*forms[i]);
    }
    if (!replace_with_cards(name, out)) return;
    framed("    > Hydrogen atoms have been removed from " + name + " file.");
}
