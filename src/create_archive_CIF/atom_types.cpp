// The atom-type loop of the archive: a header chosen by the beam kind and the flavour of the
// refinement CIF, and the rows laid out or copied.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/scan_input.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file/realign.h"

namespace ARCHIVE_BUILDER {

namespace {

using ARCHIVE_REALIGN::Field;
using ARCHIVE_REALIGN::Value;

constexpr std::size_t kLongestValue = 16;

std::vector<std::string_view> header_of_kind(bool x_rays) {
    if (x_rays && (SHELXL_CIF || OLEX2_CIF))
        return {"_atom_type_description", "_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion_imag",
                "_atom_type_scat_source"};
    if (x_rays && JANA_CIF)
        return {"_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion_imag", "_atom_type_scat_source"};
    if (x_rays && KS_CIF)
        return {"_atom_type_scat_Cromer_Mann_a1", "_atom_type_scat_Cromer_Mann_b1",  "_atom_type_scat_Cromer_Mann_a2",
                "_atom_type_scat_Cromer_Mann_b2", "_atom_type_scat_Cromer_Mann_a3",  "_atom_type_scat_Cromer_Mann_b3",
                "_atom_type_scat_Cromer_Mann_a4", "_atom_type_scat_Cromer_Mann_b4",  "_atom_type_scat_Cromer_Mann_c",
                "_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion_imag", "_atom_type_scat_source"};
    if (!x_rays && KS_CIF) return {"_atom_type_scat_length_neutron", "_atom_type_scat_source"};
    return {};
}

// A symbol or description as the row gives it, the quotes of a quoted one-word value taken
// off; false when it cannot stand bare.
bool bare_word(const Value& v, std::string& word) {
    std::string_view t = v.text;
    if (v.quoted) {
        if (t.size() < 3 || t.back() != t.front()) return false;
        t = t.substr(1, t.size() - 2);
        if (t.find_first_of(" \t'\"") != std::string_view::npos || t.front() == '_' || t.front() == '#' ||
            t.front() == '$' || t.front() == '[' || t.front() == ']' || t.front() == ';' || t == "." || t == "?")
            return false;
    }
    if (t.size() > kLongestValue) return false;
    word = t;
    return true;
}

// A line of the rows that holds only a comment.
bool comment_line(std::string_view row) {
    const std::size_t at = row.find_first_not_of(" \t");
    return at != std::string_view::npos && row[at] == '#';
}

// Symbol, description and the two dispersion terms laid out so that the imaginary term starts
// in column 18 and the source in column 26, then the source text; the lines as read when the
// row does not carry four plain values and a source. Ends the rows (false) when the source
// line is missing.
bool dispersion_row(const std::vector<std::string_view>& rows, std::size_t& at, std::vector<std::string>& out) {
    const std::string_view row = rows[at];
    const std::vector<Value> values = ARCHIVE_REALIGN::split_values(row);
    const std::size_t I3 = row.find("'International Tables");
    // The source stands on the row when the row holds more than the four values.
    const bool ON_ONE_LINE = I3 != std::string_view::npos || values.size() > 4;
    if (values.size() < 4) {
        out.emplace_back(row);
        return true;
    }
    std::string_view source;
    std::string_view next;
    // Comment lines between the values and their source are written after the row.
    std::vector<std::string_view> comments;
    if (ON_ONE_LINE) {
        source = I3 != std::string_view::npos ? row.substr(I3) : row.substr(static_cast<std::size_t>(values[4].text.data() - row.data()));
    } else {
        while (at + 1 < rows.size() && comment_line(rows[at + 1])) comments.push_back(rows[++at]);
        if (at + 1 >= rows.size()) return false;
        next = rows[++at];
        source = next;
    }
    source = base::trim_view(source.substr(std::min(source.size(), source.find_first_not_of(" \t"))));
    std::vector<std::string> words(4);
    bool plain = bare_word(values[0], words[0]) && bare_word(values[1], words[1]);
    for (std::size_t k = 2; k < 4 && plain; ++k)
        plain = !values[k].quoted && values[k].text.size() <= kLongestValue && (words[k] = values[k].text, true);
    if (!plain) {
        out.emplace_back(row);
        for (const std::string_view c : comments) out.emplace_back(c);
        if (!ON_ONE_LINE) out.emplace_back(next);
        return true;
    }
    const bool minus = base::char_at(words[2], 1) == '-';
    std::vector<Field> fields = {{0, 4, true}, {0, 4, true}};
    if (minus) fields.insert(fields.end(), {{0, 8, true}, {0, 1, false}, {0, 8, true}});
    else fields.insert(fields.end(), {{0, 1, false}, {0, 8, true}, {0, 8, true}});
    fields.push_back({0, static_cast<int>(source.size()), true});
    out.push_back(ARCHIVE_REALIGN::lay_out(fields, {words[0], words[1], words[2], words[3], source}));
    for (const std::string_view c : comments) out.emplace_back(c);
    return true;
}

}  // namespace

void ATOM_TYPE_LOOP(ScanInput& input) {
    using namespace GLOBAL_VARIABLES;
    if (ARCHIVE_ON_SCREEN) IO_MODULE::WRITE_INFO(extracted_prefix("_atom_type_") + input.name());
    const bool x_rays = BEAM_X_RAYS;
    const std::vector<std::string_view> items = header_of_kind(x_rays);
    // A kind without a header of its own, or a loop whose header goes on after the line that
    // called, keeps the input's header, so that the rows stay described by their own names.
    if (items.empty() || input.head_goes_on()) {
        copy_loop_as_read(input, input.loop_head());
        return;
    }
    std::vector<std::string> rows;
    const bool dispersion = x_rays && (SHELXL_CIF || OLEX2_CIF);
    const std::vector<std::string_view> input_rows = read_rows(input);
    for (std::size_t at = 0; at < input_rows.size(); ++at) {
        const std::string_view row = input_rows[at];
        // A comment among the rows stays as it stands.
        if (comment_line(row)) {
            rows.emplace_back(row);
        } else if (dispersion) {
            if (!dispersion_row(input_rows, at, rows)) break;
        } else if (x_rays) {
            std::string copy(row);
            copy[0] = base::upper(copy[0]);
            rows.push_back(std::move(copy));
        } else if (BEAM_NEUTRONS) {
            rows.emplace_back(row);
        }
    }
    if (rows.empty()) return;
    write_archive("loop_");
    write_archive("    _atom_type_symbol");
    for (const std::string_view item : items) write_archive("    " + std::string(item));
    for (const std::string& r : rows) write_archive(r);
    // The Jana and KESTRANE X-ray rows end with two empty lines.
    if (x_rays && !dispersion) write_archive("");
    write_archive("");
}

}  // namespace ARCHIVE_BUILDER
