// The instruction-file edits (ABIN, REMOVE_511, WGHT, HFIX, NO_H) on the fuzzed file: none may
// crash, and none may lose or alter a line it was not asked to change (the WGHT update writes
// each weighting card, continuation lines and all, as the refined card).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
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

// Line i as an edit that rewrites the file writes it: without its trailing blanks, and, when it
// ends a card with a "=" that no line continues, as the one copy of a card that every SHELX
// writer makes gives it (that "=" dropped, a title's or remark's kept), so that no card goes out
// open above the next.
std::string written_form(const std::vector<std::string>& lines, std::size_t i) {
    if (i + 1 < lines.size() && StructureFile_Tools::Shx_Continued(lines[i], lines[i + 1])) return base::trim(lines[i]);
    const std::vector<std::string> alone{lines[i]};
    const std::vector<std::string> card = StructureFile_Tools::Shx_Card_Lines(alone, 1);
    return card.empty() ? std::string() : base::trim(card.front());
}

// The lines whose last "=" no line continues, each with its written form; a file that no edit
// rewrote keeps them as they were.
std::map<std::string, std::string> dangling_forms(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> forms;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (written_form(lines, i) != base::trim(lines[i])) forms[base::trim(lines[i])] = written_form(lines, i);
    return forms;
}

std::map<std::string, std::string> dangling;

// The line as it stands in the file, or in the form an edit that rewrote it gives it.
bool stands_as(const std::string& written, const std::string& line) {
    if (written == line) return true;
    const auto form = dangling.find(line);
    return form != dangling.end() && written == form->second;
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
    std::vector<std::string> card;
    for (std::size_t j = refined - 1; j <= card_end(raw, refined - 1); ++j) card.push_back(written_form(raw, j));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (key(raw[i]) != "WGHT") {
            out.push_back(written_form(raw, i));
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
std::vector<std::string> outside_ls_cards(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (base::starts_with(lines[i], "L.S.")) {
            i = card_end(lines, i);
            continue;
        }
        kept.push_back(lines[i]);
    }
    return kept;
}

void require(bool ok) {
    if (!ok) std::abort();
}

// Every line of kept that passes the filter stands, in order, in the result.
template <class Keep>
void kept_in_order(const std::vector<std::string>& before, const std::vector<std::string>& after, Keep keep) {
    std::size_t j = 0;
    for (const std::string& line : before) {
        if (!keep(line)) continue;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    const std::vector<std::string> before = lines_of(text);
    dangling = dangling_forms(before);

    for (const bool remove_511 : {false, true}) {
        edit(text, remove_511 ? +[] { READ_INS_AND_ADD_ABIN(true); } : +[] { READ_INS_AND_ADD_ABIN(false); });
        const std::vector<std::string> after = file_lines("job.ins");
        std::size_t ls = 0;
        for (const std::string& line : before) ls += base::starts_with(line, "L.S.");
        require(after.size() == before.size() || (!remove_511 && after.size() == before.size() + ls));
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
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (key(before[i]) != "HFIX" && key(before[i]) != "AFIX") {
                kept.push_back(before[i]);
                continue;
            }
            while (i + 1 < before.size() && !before[i].empty() && before[i].back() == '=') ++i;
        }
        const std::vector<std::string> after = file_lines("job.ins");
        kept_in_order(kept, after, [](const std::string&) { return true; });
    }

    edit(text, [] { READ_INS_AND_REMOVE_H(); });
    {
        const std::vector<std::string> after = file_lines("job.ins");
        bool afix = false;
        for (const std::string& line : before) afix = afix || key(line) == "AFIX" || condensed(line) == "AFIX0";
        kept_in_order(before, after, [afix](const std::string& l) { return !afix && !base::is_blank(l); });
        // The HKLF and END cards after the last line that opens a group stay.
        std::size_t last_afix = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (key(before[i]) == "AFIX") last_afix = i + 1;
        std::vector<std::string> tail(before.begin() + last_afix, before.end());
        kept_in_order(tail, after, [](const std::string& l) { return key(l) == "HKLF" || key(l) == "END "; });
    }
    return 0;
}
