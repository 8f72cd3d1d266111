// The distance, angle and torsion values between named atoms, taken from the geometry loops
// of the input CIF by their item names, in whatever order the loop gives them. The three
// routines differ only by the table below.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file/cif_extract.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using CIF_EXTRACT_TOOLS::CIF_UNIT;

// A loop field is held in 16 characters; the labels shown in the statistics in 4.
constexpr std::size_t FIELD_LEN = 16;
constexpr std::size_t LABEL_LEN = 4;
// Decimals CREATE_VAL_ESD_STRING can write.
constexpr int MAX_DIGITS = 5;

struct Family {
    std::vector<std::string_view> names;  // the labels compared, then the value
    std::string_view count_text, min_label, max_label, mean_label;
    std::size_t label_width;
    std::string_view unit;
    bool long_bond_mark;
    std::string_view row_kind;  // names a row cut short
    int n_atoms() const { return static_cast<int>(names.size()) - 1; }
};

const Family kDistances{{"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance"},
                        "Number of distances : ",
                        ". d_min (",
                        ". d_max (",
                        ". d_mean",
                        22,
                        " A",
                        true,
                        "bond"};
const Family kAngles{{"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2",
                      "_geom_angle_atom_site_label_3", "_geom_angle"},
                     "Number of angles : ",
                     ". angle_min (",
                     ". angle_max (",
                     ". angle_mean",
                     36,
                     " deg.",
                     false,
                     "angle"};
const Family kTorsions{{"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2",
                        "_geom_torsion_atom_site_label_3", "_geom_torsion_atom_site_label_4", "_geom_torsion"},
                       "Number of torsion angles : ",
                       ". torsion angle_min (",
                       ". torsion angle_max (",
                       ". torsion angle_mean",
                       48,
                       " deg.",
                       false,
                       "torsion"};

// One selected row.
struct Entry {
    float value = 0.0f;
    float esd = -999.0f;  // no uncertainty given
    std::string atoms;    // the first four characters of each label, joined by " - "
    std::string text;     // the value field as the CIF holds it
};

// Case-blind prefix test: the atom text (trailing blanks left out) begins the label.
bool label_matches(std::string_view atom, std::string_view label) {
    const std::string a = base::to_upper(base::trim_view(atom));
    if (a.size() > label.size()) return false;
    return base::to_upper(label.substr(0, a.size())) == a;
}

// Digits behind the first "." up to the "(" or the end of the number, at most five; 0 without
// a ".". A value given without uncertainty ("0.950") counts its own decimals.
int decimal_count(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    int n = 0;
    for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++n;
    return n > MAX_DIGITS ? MAX_DIGITS : n;
}

// The value of a field when it gives a number (quoted or not, its uncertainty in parentheses aside).
bool read_number(std::string_view text, float& value) { return Text_Tools::Cif_Number(text, value); }

std::string value_text(float value, float esd, int digits) {
    std::string s;
    CREATE_VAL_ESD_STRING(value, esd, digits, s);
    return base::trim(base::adjustl(s));
}

void report(const Family& f, const std::vector<Entry>& rows) {
    const int count = static_cast<int>(rows.size());
    IO_MODULE::WRITE_INFO("");
    std::string line = "   ";
    line += f.count_text;
    // Right-aligned in three columns; a larger count is written whole rather than as "***".
    if (count <= 999) base::append_I(line, count, 3);
    else line += std::to_string(count);
    IO_MODULE::WRITE_INFO(line);
    if (count < 2) return;

    std::size_t i_min = 0, i_max = 0;
    float sum = 0.0f, sum_sq = 0.0f;
    int n_esd = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].value < rows[i_min].value) i_min = k;
        if (rows[k].value > rows[i_max].value) i_max = k;
        sum += rows[k].value;
        // An entry without uncertainty adds nothing to the uncertainty of the mean.
        if (rows[k].esd >= 0.0f) {
            sum_sq += rows[k].esd * rows[k].esd;
            ++n_esd;
        }
    }
    const float mean = sum / static_cast<float>(count);
    const float mean_esd = n_esd > 0 ? std::sqrt(sum_sq / static_cast<float>(n_esd)) : -1.0f;

    const int n_digit = decimal_count(rows[i_min].text);
    int n_digit_max = n_digit;
    if (decimal_count(rows[i_max].text) > n_digit_max) n_digit_max = decimal_count(rows[i_max].text);

    const std::string values[3] = {value_text(rows[i_min].value, rows[i_min].esd, n_digit),
                                   value_text(rows[i_max].value, rows[i_max].esd, decimal_count(rows[i_max].text)),
                                   value_text(mean, mean_esd, n_digit_max)};
    std::size_t long_max = 0;
    for (const std::string& v : values) long_max = v.size() > long_max ? v.size() : long_max;

    const std::string labels[3] = {std::string(f.min_label) + base::trim(rows[i_min].atoms) + ") ",
                                   std::string(f.max_label) + base::trim(rows[i_max].atoms) + ")  ",
                                   std::string(f.mean_label)};
    for (int k = 0; k < 3; ++k) {
        const std::string out = "   " + base::pad(base::cut(labels[k], f.label_width), f.label_width) + ": " +
                                base::pad(values[k], long_max) + std::string(f.unit);
        IO_MODULE::WRITE_INFO(base::trim(out));
    }
}

bool extract(const Family& f, const std::string* atoms, int& COUNT) {
    COUNT = 0;
    base::close_unit(CIF_UNIT);
    if (!MACROS_MODULE::open_input_file(CIF_UNIT, CIF_EXTRACT_TOOLS::input_cif())) return false;

    // Storage grows with the rows selected: no limit on their number.
    std::vector<Entry> rows;
    const int n_atoms = f.n_atoms();
    std::vector<std::string> fields(f.names.size());
    CIF_EXTRACT_TOOLS::for_each_geometry_loop(f.names, [&](const Text_Tools::Cif_Loop& loop,
                                                            const std::vector<CIF_EXTRACT_TOOLS::GeometryRow>& found) {
        std::vector<std::size_t> columns;
        for (const std::string_view name : f.names) columns.push_back(static_cast<std::size_t>(loop.column(name)));
        for (const CIF_EXTRACT_TOOLS::GeometryRow& row : found) {
            // A row cut short gives what it holds of the labels and the value.
            int n_read = 0;
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const bool held = columns[k] < row.values.size();
                fields[k] = held ? base::strip(base::cut(row.values[columns[k]], FIELD_LEN)) : std::string();
                n_read += held ? 1 : 0;
            }
            if (n_read < n_atoms + 1) {
                if (CIF_EXTRACT_TOOLS::first_naming(row.text))
                    IO_MODULE::WRITE_INFO("! " + std::string(f.row_kind) + " " + fields[0] + ": " +
                                          std::to_string(n_read) + " of " + std::to_string(n_atoms + 1) +
                                          " values; skipped");
                continue;
            }
            bool selected = true;
            for (int j = 0; j < n_atoms && selected; ++j)
                selected = label_matches(atoms[j], fields[static_cast<std::size_t>(j)]);
            if (!selected) continue;

            Entry e;
            e.text = fields[static_cast<std::size_t>(n_atoms)];
            // A value that is not a number ("?", ".") is not a geometry value.
            if (!read_number(e.text, e.value)) continue;
            float v = 0.0f;
            MACROS_MODULE::GET_VALUE_ESD(e.text, v, e.esd);
            for (int j = 0; j < n_atoms; ++j) {
                if (j > 0) e.atoms += " - ";
                e.atoms += base::pad(base::cut(fields[static_cast<std::size_t>(j)], LABEL_LEN), LABEL_LEN);
            }
            std::string mark;
            if (f.long_bond_mark && base::equal_trim(base::to_upper(base::trim_view(atoms[0])), "C") &&
                base::equal_trim(base::to_upper(base::trim_view(atoms[1])), "C") && e.value > 1.65f)
                mark = "****";
            IO_MODULE::WRITE_INFO("   " + row.text + mark);
            rows.push_back(std::move(e));
        }
    });
    base::close_unit(CIF_UNIT);

    COUNT = static_cast<int>(rows.size());
    if (COUNT > 0) report(f, rows);
    return true;
}

}  // namespace

bool CIF_EXTRACT_DIST(int& COUNT) { return extract(kDistances, &GLOBAL_VARIABLES::CIF_EXTRACT_DIST_ATOM(1), COUNT); }
bool CIF_EXTRACT_ANG(int& COUNT) { return extract(kAngles, &GLOBAL_VARIABLES::CIF_EXTRACT_ANG_ATOM(1), COUNT); }
bool CIF_EXTRACT_TORS(int& COUNT) { return extract(kTorsions, &GLOBAL_VARIABLES::CIF_EXTRACT_TORS_ATOM(1), COUNT); }
