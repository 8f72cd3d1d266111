// The instruction-file edits (ABIN, REMOVE_511, WGHT, HFIX, NO_H) on the fuzzed file: none may
// crash, and none may lose or alter a line it was not asked to change (the WGHT update writes
// each weighting card, continuation lines and all, as the refined card).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "zanf/StructureFile_Tools.h"

namespace {

// The lines of a file as the edits read them (one CR before a line end dropped), with their
// trailing blanks.
std::vector<std::string> raw_lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The same lines without their trailing blanks.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines = raw_lines_of(text);
    for (std::string& line : lines) line = base::trim(line);
    return lines;
}

std::vector<std::string> file_lines(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return lines_of(s.str());
}

std::string key(const std::string& line) { return base::pad(base::to_upper(base::cut(line, 4)), 4); }

// The last line of the card that begins at line i: the lines that continue it, by the rule every
// reader of SHELX files joins a card with.
std::size_t card_end(const std::vector<std::string>& lines, std::size_t i) {
    while (i + 1 < lines.size() && StructureFile_Tools::Shx_Continued(lines[i], lines[i + 1])) ++i;
    return i;
}

// Each line as an edit that rewrites the file writes it, card by card, through the one copy of a
// card that every SHELX writer makes (StructureFile_Tools::Shx_Card_Lines): without its trailing
// blanks; a card's last "=" that no line continues dropped (a title's or remark's kept), and a
// continuation line that held that "=" alone gone (no form), the line before it then ending the
// card, its own last "=" going the same way ("=" continued by " =" is one empty line).
std::vector<std::optional<std::string>> written_forms(const std::vector<std::string>& lines) {
    std::vector<std::optional<std::string>> forms(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int end = static_cast<int>(i + 1);
        const std::vector<std::string> card = StructureFile_Tools::Shx_Card_Lines(lines, static_cast<int>(i + 1), &end);
        for (std::size_t k = 0; i + k < static_cast<std::size_t>(end); ++k)
            if (k < card.size()) forms[i + k] = base::trim(card[k]);
        i = static_cast<std::size_t>(end - 1);
    }
    return forms;
}

// A line of the file before the edits, with the form a rewrite gives it.
struct Line {
    std::string text;
    std::optional<std::string> form;
};

std::vector<Line> with_forms(const std::vector<std::string>& lines) {
    const std::vector<std::optional<std::string>> forms = written_forms(lines);
    std::vector<Line> out;
    for (std::size_t i = 0; i < lines.size(); ++i) out.push_back({lines[i], forms[i]});
    return out;
}

// The line as it stands in the file, or in the form an edit that rewrote it gives it.
bool stands_as(const std::string& written, const Line& line) {
    return written == line.text || (line.form && written == *line.form);
}

// What the WGHT update makes of a result file: each WGHT card, the lines that continue it
// with it, becomes the refined card (the last WGHT card after an END card, its own continuation
// lines with it), and every other line stays in its written form; nothing without a refined card.
std::vector<std::string> with_refined_weights(const std::vector<std::string>& raw) {
    std::size_t end_seen = 0, refined = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (key(raw[i]) == "END ") end_seen = i + 1;
        if (key(raw[i]) == "WGHT" && end_seen != 0) refined = i + 1;
    }
    if (refined == 0) return {};
    const std::vector<std::optional<std::string>> forms = written_forms(raw);
    std::vector<std::string> card;
    for (std::size_t j = refined - 1; j <= card_end(raw, refined - 1); ++j)
        if (forms[j]) card.push_back(*forms[j]);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (key(raw[i]) != "WGHT") {
            if (forms[i]) out.push_back(*forms[i]);
            continue;
        }
        out.insert(out.end(), card.begin(), card.end());
        i = card_end(raw, i);
    }
    return out;
}

// The first five characters, upper-cased, of the line without its blanks and underscores: how
// the editors know an "AFIX 0" line written with blanks anywhere.
std::string condensed(const std::string& line) {
    std::string out;
    for (const char c : line) {
        if (c == ' ' || c == '_') continue;
        out += base::upper(c);
        if (out.size() == 5) break;
    }
    return out;
}

// The lines outside the L.S. cards, each card read across its '=' as the editor reads it: the
// 511 code goes from a card's last line, which may be a line that continues it.
std::vector<Line> outside_ls_cards(const std::vector<Line>& lines) {
    std::vector<std::string> texts;
    for (const Line& l : lines) texts.push_back(l.text);
    std::vector<Line> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (base::starts_with(lines[i].text, "L.S.")) {
            i = card_end(texts, i);
            continue;
        }
        kept.push_back(lines[i]);
    }
    return kept;
}

void require(bool ok) {
    if (!ok) std::abort();
}

// Every line of before that passes the filter, and that a rewrite keeps, stands, in order, in the
// result.
template <class Keep>
void kept_in_order(const std::vector<Line>& before, const std::vector<std::string>& after, Keep keep) {
    std::size_t j = 0;
    for (const Line& line : before) {
        if (!line.form || !keep(line.text)) continue;
        while (j < after.size() && !stands_as(after[j], line)) ++j;
        require(j < after.size());
        ++j;
    }
}

void edit(const std::string& text, void (*body)()) {
    fuzz_support::Run run;
    fuzz_support::write_file("job.ins", text);
    GLOBAL_VARIABLES::FILENAME_IN.INS = "job.ins";
    fuzz_support::until_stop(body);
}

// The lines that hydrogen removal may take away, card by card: blank lines, the cards of hydrogen
// (or deuterium) atoms (Shx_Atom_Species names H or D among the species of the SFAC cards) and
// the AFIX cards (a card AFIX in column 1, or one that reads AFIX 0 however spaced), each with
// the lines that continue it.
std::vector<bool> removable_by_remove_h(const std::vector<std::string>& lines) {
    std::vector<std::string> species;
    int n_species = 0, first = 1;
    StructureFile_Tools::Scan_Shx_Sfac(lines, first, static_cast<int>(lines.size()), n_species, species, nullptr,
                                       StructureFile_Tools::Card_Rule::First_Word);
    species.resize(static_cast<std::size_t>(n_species));
    std::vector<bool> may_go(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t last = card_end(lines, i);
        const std::string element = base::to_upper(
            StructureFile_Tools::Shx_Atom_Species(StructureFile_Tools::Shx_Card(lines, static_cast<int>(i + 1)), species));
        const bool goes = element == "H" || element == "D" || key(lines[i]) == "AFIX" ||
                          condensed(lines[i]) == "AFIX0" || base::is_blank(lines[i]);
        for (std::size_t j = i; j <= last; ++j) may_go[j] = goes;
        i = last;
    }
    return may_go;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    const std::vector<std::string> plain = lines_of(text);
    const std::vector<Line> before = with_forms(plain);
    std::size_t written = 0;
    for (const Line& l : before) written += l.form.has_value();

    for (const bool remove_511 : {false, true}) {
        edit(text, remove_511 ? +[] { READ_INS_AND_ADD_ABIN(true); } : +[] { READ_INS_AND_ADD_ABIN(false); });
        const std::vector<std::string> after = file_lines("job.ins");
        std::size_t ls = 0;
        for (const std::string& line : plain) ls += base::starts_with(line, "L.S.");
        // Left as it was, or rewritten card by card (an ABIN card after each L.S. card).
        require(after.size() == before.size() || after.size() == written ||
                (!remove_511 && after.size() == written + ls));
        kept_in_order(outside_ls_cards(before), after, [](const std::string&) { return true; });
    }

    {
        fuzz_support::Run run;
        fuzz_support::write_file("job.res", text);
        GLOBAL_VARIABLES::FILENAME_IN.INS = "job.res";
        fuzz_support::until_stop([] { READ_RES_AND_UPDATE_WGHT(); });
        // A continued card becomes the refined card, whose lines may be fewer or more: the file
        // is the result file with its cards replaced, or (no refined card) not written.
        const std::vector<std::string> after = file_lines("job.ins");
        require(after == with_refined_weights(raw_lines_of(text)));
    }

    edit(text, [] { READ_INS_AND_RELOCATE_HFIX(); });
    {
        // The HFIX and AFIX cards move or go with the lines that continue them.
        std::vector<Line> kept;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (key(plain[i]) != "HFIX" && key(plain[i]) != "AFIX") {
                kept.push_back(before[i]);
                continue;
            }
            while (i + 1 < plain.size() && !plain[i].empty() && plain[i].back() == '=') ++i;
        }
        const std::vector<std::string> after = file_lines("job.ins");
        kept_in_order(kept, after, [](const std::string&) { return true; });
    }

    edit(text, [] { READ_INS_AND_REMOVE_H(); });
    {
        // Only hydrogen atoms go (with the AFIX cards of the groups left without an atom, and
        // blank lines): every other line stays, in order.
        const std::vector<std::string> after = file_lines("job.ins");
        const std::vector<bool> may_go = removable_by_remove_h(plain);
        std::vector<Line> kept;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!may_go[i] && !base::is_blank(plain[i])) kept.push_back(before[i]);
        kept_in_order(kept, after, [](const std::string&) { return true; });
    }
    return 0;
}
