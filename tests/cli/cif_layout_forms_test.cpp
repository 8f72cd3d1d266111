// Whole-program runs of shared CIFs rewritten as other programs lay out CIF 1.1: values in
// double quotes, comments after values, tabs, the cell on the next line or in a text field,
// data names in capitals and in lower case, atom rows in long lines, a one-row loop written as
// pairs. Each rewrite is read as the unchanged file is read: every keyword's console and every
// file written the same, and the CIF written read by cctbx as the unchanged file.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/model_reader.h"

namespace {

using test_support::RunResult;

std::string base_trim(const std::string& s) {
    const std::size_t from = s.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : s.substr(from, s.find_last_not_of(' ') - from + 1);
}

std::string shared(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name);
}

// Every data name that opens a line, its case changed.
std::string names_cased(const std::string& text, bool upper) {
    std::istringstream in(text);
    std::string out, l;
    while (std::getline(in, l)) {
        std::size_t at = l.find_first_not_of(' ');
        if (at != std::string::npos && l[at] == '_')
            for (; at < l.size() && l[at] != ' '; ++at)
                l[at] = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(l[at]))
                                                : std::tolower(static_cast<unsigned char>(l[at])));
        out += l + "\n";
    }
    return out;
}

// The blanks between each data name that opens a line and its value made one tab.
std::string tabbed(const std::string& text) {
    return std::regex_replace(text, std::regex("(^|\n)(_[^ \t\n]+) +(?=[^ \n])"), "$1$2\t");
}

// Each cell item's value moved: "next" to the next line, "field" into a text field, "quoted"
// between double quotes.
std::string cell_moved(const std::string& text, const std::string& how) {
    const std::regex item("(^|\n)(_cell_(length|angle)_[a-z]+)[ \t]+([^ \t\n]+)");
    const std::string to = how == "next" ? "$1$2\n   $4" : how == "field" ? "$1$2\n;\n$4\n;" : "$1$2 \"$4\"";
    return std::regex_replace(text, item, to);
}

// The rows of the atom-site loop (the one whose first name is _atom_site_label), each padded
// to 59 characters and set five to a line: lines of 299 characters.
std::string atom_rows_packed(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i] + "\n";
        if (base_trim(lines[i]) != "loop_" || i + 1 >= lines.size() || base_trim(lines[i + 1]) != "_atom_site_label") continue;
        ++i;
        for (; i < lines.size() && base_trim(lines[i]).rfind('_', 0) == 0; ++i) out += lines[i] + "\n";
        std::string packed;
        int in_line = 0;
        for (; i < lines.size() && !base_trim(lines[i]).empty() && base_trim(lines[i]).rfind('_', 0) != 0 &&
               base_trim(lines[i]) != "loop_";
             ++i) {
            std::string row = base_trim(lines[i]);
            if (row.size() < 59) row.resize(59, ' ');
            packed += (in_line ? " " : "") + row;
            if (++in_line == 5) {
                out += packed + "\n";
                packed.clear();
                in_line = 0;
            }
        }
        if (!packed.empty()) out += packed + "\n";
        --i;
    }
    return out;
}

// The one-row loop whose first name is `first` written as pairs, gemmi's Pdbx style.
std::string loop_as_pairs(const std::string& text, const std::string& first) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (base_trim(lines[i]) == "loop_" && i + 1 < lines.size() && base_trim(lines[i + 1]) == first) {
            std::vector<std::string> names;
            std::size_t j = i + 1;
            for (; base_trim(lines[j]).rfind('_', 0) == 0; ++j) names.push_back(base_trim(lines[j]));
            std::istringstream row(lines[j]);
            for (const std::string& n : names) {
                std::string v;
                row >> v;
                out += n + " " + v + "\n";
            }
            i = j;
            continue;
        }
        out += lines[i] + "\n";
    }
    return out;
}

// cu3182sup1.cif's operator loop and wavelength item as the file writes them.
const std::string kOperators =
    "loop_\n    _symmetry_equiv_pos_as_xyz\n    'x, y, z'\n    '-x+1/2, -y, z+1/2'\n    '-x, y+1/2, -z+1/2'\n"
    "    'x+1/2, -y+1/2, -z'\n";
const std::string kWavelength = "_diffrn_radiation_wavelength     0.71073";

// The names of the loop that opens with _atom_site_type_symbol and its first row, all on its
// "loop_" line.
std::string atom_header_on_loop_line(const std::string& text) {
    const std::size_t at = text.find("loop_\n    _atom_site_type_symbol\n");
    if (at == std::string::npos) return text;
    std::size_t end = text.find('\n', at);
    std::string joined = "loop_";
    for (;;) {
        const std::size_t next = text.find('\n', end + 1);
        const std::string line = base_trim(text.substr(end + 1, next - end - 1));
        joined += " " + line;
        end = next;
        if (line.rfind('_', 0) != 0) break;
    }
    return text.substr(0, at) + joined + text.substr(end);
}

struct Rewrite {
    const char* name;
    const char* file;
    std::function<std::string(const std::string&)> rewrite;
    std::vector<std::string> shown;  // lines the unchanged file's session shows, for this form
};

const std::vector<Rewrite>& rewrites() {
    using test_support::changed_text;
    static const std::vector<Rewrite> table = {
        {"double quotes", "NaCl.cif", [](const std::string& t) { return changed_text(t, "'Na Cl'", "\"Na Cl\""); },
         {"       . Molecular formula:            Na1 Cl1", "       . F000 =    112.0 e-",
          "     >> Density (g/cm3)                                     =     2.165"}},
        {"a comment after the formula and a cell edge", "TiO2_rutile.cif",
         [](const std::string& t) {
             return changed_text(changed_text(t, "'Ti O2'", "'Ti O2' # note"), "_cell_length_a 4.593",
                                 "_cell_length_a 4.593 # edge");
         },
         {"       . Molecular formula:            Ti1 O2"}},
        {"tabs between names and values", "cu3182sup1.cif", tabbed, {}},
        {"the cell on the next line", "NaCl.cif", [](const std::string& t) { return cell_moved(t, "next"); },
         {"    . CELL:     5.6393    5.6393    5.6393   90.0000   90.0000   90.0000"}},
        {"the cell in text fields", "NaCl.cif", [](const std::string& t) { return cell_moved(t, "field"); }, {}},
        {"the cell in double quotes", "NaCl.cif", [](const std::string& t) { return cell_moved(t, "quoted"); }, {}},
        {"names in capitals", "cu3182sup1.cif", [](const std::string& t) { return names_cased(t, true); }, {}},
        {"names in lower case", "cu3182sup1.cif", [](const std::string& t) { return names_cased(t, false); },
         {"     C11C   C          0.12730   0.11640   0.86156   1.00000   4   0.01220   0.00750   0.01340   0.01550  "
          "-0.00180   0.00090  -0.00150"}},
        {"atom rows in lines of 299 characters", "thpp.cif", atom_rows_packed, {}},
        {"one atom as pairs", "Ni.cif", [](const std::string& t) { return loop_as_pairs(t, "_atom_site_label"); },
         {"     Ni     Ni         0.00000   0.00000   0.00000   1.00000   4   0.00000"}},
        {"a one-row aniso loop as pairs", "BaTiO3.cif",
         [](const std::string& t) { return loop_as_pairs(t, "_atom_site_aniso_label"); },
         {"     Ba1    Ba         0.00000   0.00000   0.00000   1.00000   1   0.00730   0.00550   0.00550   0.01080   "
          "0.00000   0.00000   0.00000"}},
        // A loop's names run to its first value over comment and blank lines, whatever their
        // category; its rows begin where the first value stands.
        {"a comment and a blank line before an operator name of another category", "cu3182sup1.cif",
         [](const std::string& t) {
             return changed_text(t, kOperators,
                                 "loop_\n    _symmetry_equiv_pos_site_id\n# the operators\n\n"
                                 "    _space_group_symop_operation_xyz\n    1 'x, y, z'\n    2 '-x+1/2, -y, z+1/2'\n"
                                 "    3 '-x, y+1/2, -z+1/2'\n    4 'x+1/2, -y+1/2, -z'\n");
         },
         {"       . Molecular formula:            C17 H20 N4 O5"}},
        {"the first atom row on the last name's line", "cu3182sup1.cif",
         [](const std::string& t) {
             return changed_text(t, "    _atom_site_disorder_group\n    C C11C", "    _atom_site_disorder_group C C11C");
         },
         {}},
        {"the atom names and the first row on the loop_ line", "cu3182sup1.cif",
         [](const std::string& t) { return atom_header_on_loop_line(t); }, {}},
        // Blanks and tabs before an item are white space, and quotes delimit a value.
        {"a tab before the formula and Z", "cu3182sup1.cif",
         [](const std::string& t) {
             return changed_text(changed_text(t, "_chemical_formula_sum", "\t_chemical_formula_sum"),
                                 "_cell_formula_units_Z", " \t_cell_formula_units_Z");
         },
         {"       . Molecular formula:            C17 H20 N4 O5"}},
        {"a quoted wavelength", "cu3182sup1.cif",
         [](const std::string& t) { return changed_text(t, kWavelength, "_diffrn_radiation_wavelength     \"0.71073\""); },
         {}},
        // The wavelength of a loop is read by its name, with two columns or three.
        {"a wavelength loop of two columns", "cu3182sup1.cif",
         [](const std::string& t) {
             return changed_text(t, kWavelength, "loop_\n_diffrn_radiation_wavelength_id\n_diffrn_radiation_wavelength\n1 0.71073");
         },
         {}},
        {"a wavelength loop of three columns", "cu3182sup1.cif",
         [](const std::string& t) {
             return changed_text(t, kWavelength,
                                 "loop_\n_diffrn_radiation_wavelength_id\n_diffrn_radiation_wavelength\n"
                                 "_diffrn_radiation_wavelength_wt\n1 0.71073 1.0");
         },
         {}},
    };
    return table;
}

std::vector<std::string> session_keywords() {
    std::vector<std::string> k = {"READ_CIF s.cif", "SITE_INFO"};
    for (const std::string& w : test_support::model_dump_keywords()) k.push_back(w);
    return k;
}

}  // namespace

// Every rewrite is read as the unchanged file: the reading, the site report, the model keywords
// and the files they write are the same, and the CIF written from the rewrite is read by cctbx
// with the cell and the sites of the unchanged file.
TEST(CifLayoutForms, EachRewriteIsReadAsTheUnchangedFile) {
    for (const Rewrite& w : rewrites()) {
        SCOPED_TRACE(w.name);
        const std::string original = shared(w.file);
        const std::string text = w.rewrite(original);
        ASSERT_FALSE(text.empty());
        ASSERT_NE(text, original);
        const test_support::SessionOutcome want = test_support::run_session({{"s.cif", original}}, {}, session_keywords());
        const test_support::SessionOutcome got = test_support::run_session({{"s.cif", text}}, {}, session_keywords());
        EXPECT_EQ(test_support::session_differences(got, want), "") << got.out;
        EXPECT_TRUE(test_support::in_order(want.out, w.shown)) << want.out;
        EXPECT_FALSE(test_support::holds(got.out, "No atoms founded")) << got.out;

        // The CIF that CREATE_CIF wrote from the rewrite, read by cctbx beside the unchanged file.
        test_support::RunFolder dir;
        dir.write("unchanged.cif", original);
        for (const auto& [name, body] : got.files)
            if (name != "s.cif" && name.size() > 4 && name.substr(name.size() - 4) == ".cif" && name != "mirvante.cif")
                dir.write("written.cif", body);
        ASSERT_TRUE(dir.has("written.cif"));
        const std::vector<model_reader::Model> m =
            model_reader::read({"cif", dir.file("unchanged.cif"), "cif", dir.file("written.cif")});
        if (m[0].status == 77) continue;
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(m[1].cell[i], m[0].cell[i], 1e-4) << i;
        ASSERT_EQ(m[1].sites.size(), m[0].sites.size());
        for (std::size_t s = 0; s < m[0].sites.size(); ++s) {
            EXPECT_EQ(m[1].sites[s].element, m[0].sites[s].element);
            EXPECT_NEAR(m[1].sites[s].occupancy, m[0].sites[s].occupancy, 1e-4);
            EXPECT_EQ(m[1].sites[s].aniso, m[0].sites[s].aniso) << m[0].sites[s].label;
            for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(m[1].sites[s].xyz[c], m[0].sites[s].xyz[c], 1e-4);
        }
    }
}

// A line up to the 2048 characters of a CIF line is read whole; a longer one is refused by name
// before anything is read or written, by READ_CIF and by EXTRACT alike.
TEST(CifLayoutForms, ALineLongerThanACifLineIsRefusedByName) {
    const std::string original = shared("NaCl.cif");
    const std::string kept = test_support::changed_text(original, "_journal_year      2000",
                                                        "_journal_year      2000\n#" + std::string(2047, 'x'));
    const std::string refused = test_support::changed_text(original, "_journal_year      2000",
                                                           "_journal_year      2000\n#" + std::string(2048, 'x'));
    ASSERT_FALSE(kept.empty());
    const test_support::SessionOutcome want = test_support::run_session({{"s.cif", original}}, {}, session_keywords());
    const test_support::SessionOutcome got = test_support::run_session({{"s.cif", kept}}, {}, session_keywords());
    EXPECT_EQ(test_support::session_differences(got, want), "") << got.out;

    test_support::RunFolderWithEmptySettings dir;
    dir.write("s.cif", refused);
    const std::string said = "   !! s.cif is not a CIF file: its line 16 holds 2049 characters, more than the 2048 of a "
                             "CIF line !!";
    const RunResult read = dir.run({}, "READ_CIF s.cif\nEND\n");
    EXPECT_TRUE(test_support::holds(read.out, said)) << read.out;
    EXPECT_FALSE(test_support::holds(read.out, "CELL:")) << read.out;
    const RunResult extract = dir.run({"EXTRACT", "s.cif"}, "");
    EXPECT_TRUE(test_support::holds(extract.out, said)) << extract.out;
    EXPECT_FALSE(test_support::holds(extract.out, "No .RES file")) << extract.out;
}

namespace {

// The archive that CREATE_ARCHIVE writes of the file alone, without its line of the date of
// its creation.
std::string archive_of(const std::string& text, std::string* console = nullptr) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("s.cif", text);
    // No import.cif: the archive is made of the refinement CIF alone.
    const RunResult r = dir.run({"CREATE_ARCHIVE", "s.cif"}, "y\n\n\n\n");
    if (console) *console = r.out;
    if (!dir.has("mirvante_archive.cif")) return "";
    std::istringstream in(dir.text("mirvante_archive.cif"));
    std::string out;
    for (std::string l; std::getline(in, l);)
        if (l.find("Date of archive creation") == std::string::npos) out += l + "\n";
    return out;
}

// The lines that are no comment and not blank.
std::string without_comments(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string l; std::getline(in, l);)
        if (!base_trim(l).empty() && base_trim(l).front() != '#') out += l + "\n";
    return out;
}

// The text with its "loop_" words in lower case: a loop copied as read keeps the word as the
// file writes it, in any case.
std::string loop_words_lowered(const std::string& text) {
    return std::regex_replace(text, std::regex("(^|\n)LOOP_"), "$1loop_");
}

// The operator rows of the symmetry loop, packed into lines of `width` characters or more.
std::string operators_packed(const std::string& text, std::size_t width) {
    const std::string head = "_symmetry_equiv_pos_as_xyz\n";
    const std::size_t from = text.find(head) + head.size();
    const std::size_t to = text.find("loop_", from);
    std::istringstream rows(text.substr(from, to - from));
    std::string packed, line;
    for (std::string r; std::getline(rows, r);) {
        line += (line.empty() ? "" : " ") + r;
        if (line.size() >= width) {
            packed += line + "\n";
            line.clear();
        }
    }
    if (!line.empty()) packed += line + "\n";
    return text.substr(0, from) + packed + text.substr(to);
}

}  // namespace

// The archive of a file rewritten in another CIF 1.1 layout holds what the archive of the
// unchanged file holds: a one-row loop as pairs (one atom site, one anisotropic row), loop_ and
// data_ in capitals, operator rows in lines of 300 characters; blank and comment lines among a
// loop's names and rows are copied, and the archive holds the same rows beside them.
TEST(CifLayoutForms, TheArchiveOfEachRewriteHoldsTheUnchangedFilesLoops) {
    struct ArchiveRewrite {
        const char* name;
        const char* file;
        std::function<std::string(const std::string&)> rewrite;
        bool comments_added;
        std::vector<std::string> held;  // lines the unchanged file's archive holds, for this form
    };
    using test_support::changed_text;
    const std::vector<ArchiveRewrite> table = {
        {"one atom as pairs", "Ni.cif", [](const std::string& t) { return loop_as_pairs(t, "_atom_site_label"); },
         false, {"_atom_site_label", "_atom_site_fract_z", "Ni 0.00000 0.00000 0.00000"}},
        {"a one-row aniso loop as pairs", "BaTiO3.cif",
         [](const std::string& t) { return loop_as_pairs(t, "_atom_site_aniso_label"); }, false,
         {"    _atom_site_aniso_U_12", "Ba1    0.0055(10)   0.0055(10)   0.0108(16)   0.000        0.000        0.000"}},
        {"loop_ and data_ in capitals", "cu3182sup1.cif",
         [](const std::string& t) {
             return std::regex_replace(std::regex_replace(t, std::regex("(^|\n)loop_"), "$1LOOP_"),
                                       std::regex("(^|\n)data_"), "$1DATA_");
         },
         false, {"data_I", "    _atom_site_disorder_group", "    _geom_bond_publ_flag", "C11C   C12C   1.396(4)    .           ?"}},
        {"blank and comment lines among names and rows", "cu3182sup1.cif",
         [](const std::string& t) {
             std::string r = changed_text(t, "    _geom_bond_atom_site_label_2\n",
                                          "    _geom_bond_atom_site_label_2\n\n# the bonds\n");
             r = changed_text(r, "    C11C C16C . 1.401(4) ?\n", "# a row\n    C11C C16C . 1.401(4) ?\n");
             r = changed_text(r, "    _atom_site_aniso_U_22\n", "    _atom_site_aniso_U_22\n# U\n\n");
             return changed_text(r, "    'C' 'C' 0.0033 0.0000\n", "    'C' 'C' 0.0033 0.0000\n# its source\n");
         },
         true, {"    _atom_site_aniso_U_23", "    _geom_bond_distance", "C11C   C16C   1.401(4)    .           ?"}},
        {"operator rows in lines of 300 characters", "Ni.cif",
         [](const std::string& t) { return operators_packed(t, 290); }, false, {"'1/2-y,1/2-z,-x'"}},
    };
    for (const ArchiveRewrite& w : table) {
        SCOPED_TRACE(w.name);
        const std::string original = shared(w.file);
        const std::string text = w.rewrite(original);
        ASSERT_FALSE(text.empty());
        ASSERT_NE(text, original);
        std::string said, said_of_rewrite;
        const std::string want = archive_of(original, &said);
        const std::string got = archive_of(text, &said_of_rewrite);
        ASSERT_FALSE(want.empty()) << said;
        EXPECT_TRUE(test_support::in_order(want, w.held)) << want;
        EXPECT_EQ(loop_words_lowered(w.comments_added ? without_comments(got) : got),
                  w.comments_added ? without_comments(want) : want);
        EXPECT_EQ(said_of_rewrite, said);
    }
}
