// The ARCHIVE.CIF road: the archive of a sample folder completed into archive_mirvante.cif,
// its loops aligned with every value kept, as an independent reader sees them.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "src/read_CIF_file/realign.h"
#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::lines_of;

const std::string kFixture = std::string(MIRVANTE_TEST_DATA) + "/archive/ARCHIVE.CIF";
const std::string kRule = "#" + std::string(76, '-') + "#";

// The loops of a CIF: the first name of each and its rows, each row as its values.
struct Loop {
    std::string first;
    std::vector<std::string> rows;
    bool operator==(const Loop&) const = default;
};
std::vector<Loop> loops_of(const std::string& text) {
    std::vector<Loop> loops;
    bool open = false, header = false;
    for (const std::string& line : lines_of(text)) {
        const std::size_t at = line.find_first_not_of(' ');
        const std::string t = at == std::string::npos ? "" : line.substr(at);
        if (t.rfind("loop_", 0) == 0) {
            loops.emplace_back();
            open = header = true;
            continue;
        }
        if (!open) continue;
        if (header && !t.empty() && t[0] == '_') {
            if (loops.back().first.empty()) loops.back().first = t.substr(0, t.find(' '));
            continue;
        }
        header = false;
        if (t.empty() || t[0] == '_' || t[0] == '#') {
            open = false;
            continue;
        }
        std::string row;
        for (const auto& v : ARCHIVE_REALIGN::split_values(t)) row += std::string(v.text) + "|";
        loops.back().rows.push_back(row);
    }
    return loops;
}

class ArchiveRoad : public ::testing::Test {
protected:
    test_support::RunFolder run_{"ab12_20210305"};

    std::string complete() {
        run_.write("ARCHIVE.CIF", test_support::read_file(kFixture));
        const test_support::RunResult r = run_.run({"ARCHIVE.CIF"}, "y\n");
        EXPECT_EQ(r.status, 0) << r.out;
        return run_.text("archive_mirvante.cif");
    }
};

TEST_F(ArchiveRoad, CompletedArchiveHeaderAndEnd) {
    const std::vector<std::string> out = lines_of(complete());
    const std::vector<std::string> in = lines_of(test_support::read_file(kFixture));
    ASSERT_GT(out.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 4), std::vector<std::string>(in.begin(), in.begin() + 4));
    EXPECT_EQ(std::vector<std::string>(out.begin() + 4, out.begin() + 13),
              (std::vector<std::string>{
                  kRule, "#  CIF file completed and formatted by MIRVANTE (26.06)" + std::string(22, ' ') + "#",
                  "#  Date of experiment : 20210305" + std::string(45, ' ') + "#", kRule, "", kRule, kRule, "",
                  "data_AB12"}));
    EXPECT_EQ(std::vector<std::string>(out.end() - 3, out.end()),
              (std::vector<std::string>{kRule, "#===END OF CIF FILE FOR AB12" + std::string(49, ' ') + "#", kRule}));
    const std::string text = test_support::read_file(run_.file("archive_mirvante.cif"));
    EXPECT_TRUE(test_support::in_order(text, {"_chemical_formula_moiety" + std::string(16, ' ') + "'C7 H6 O2'",
                                              "_chemical_formula_sum" + std::string(19, ' ') + "'C7 H6 O2'",
                                              "_refine_ls_hydrogen_treatment" + std::string(11, ' ') + "mixed"}));
}

TEST_F(ArchiveRoad, RowsAlignedInTheirColumns) {
    const std::string text = complete();
    const std::string types = "'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'";
    EXPECT_TRUE(test_support::in_order(
        text,
        {"C   C    0.0033  0.0016  " + types, "O   O   -0.0106  0.0060  " + types,
         "O1   O   0.12345(12)  0.23456(13)  0.34567(14)  0.0234(3)   Uani 1         1    d   . . . . .",
         "O2   O  -0.0512(2)    0.4123(2)    0.2811(1)    0.0301(4)   Uani 1         1    d   . . . . .",
         "O1   0.0223(6)    0.0245(6)    0.0231(6)   -0.0012(5)    0.0031(5)    0.0004(5)",
         "O1   C1   1.2345(16)  .           ?", "O1   C1   O2   123.45(12)   .       .       ?",
         "C1   O2   H2    99.9(19)    .       .       ?",
         "O1   C1   O2   H2   -178.2(3)     .       .       .       .       ?",
         "O1   C1   O2   H2      5.1(3)     .       .       .       2_655   ?",
         "O2   H2   O1   0.86(3)     1.79(3)     2.6452(15)  171(3)      3_566"}));
    // The riding hydrogen keeps its calc flag apart from the next value.
    for (const std::string& line : lines_of(text)) {
        if (line.rfind("H1 ", 0) != 0) continue;
        EXPECT_EQ(ARCHIVE_REALIGN::split_values(line).size(), 15u) << line;
        EXPECT_NE(line.find("calc R U . . ."), std::string::npos) << line;
    }
}

// Realigning changes the spacing only: every loop keeps its names and its values row by row,
// and each data name stands once in the block.
TEST_F(ArchiveRoad, LoopsKeepTheirValuesAndNamesStandOnce) {
    const std::string text = complete();
    const std::vector<Loop> before = loops_of(test_support::read_file(kFixture));
    const std::vector<Loop> after = loops_of(text);
    ASSERT_EQ(before.size(), 8u);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(after[k], before[k]) << before[k].first;
    std::set<std::string> names;
    bool field = false;
    for (const std::string& line : lines_of(text)) {
        if (!line.empty() && line[0] == ';') field = !field;
        if (field) continue;
        const std::string t = line.substr(std::min(line.size(), line.find_first_not_of(' ')));
        if (t.empty() || t[0] != '_') continue;
        EXPECT_TRUE(names.insert(t.substr(0, t.find(' '))).second) << t;
    }
    EXPECT_TRUE(IsValidCif(run_.file("archive_mirvante.cif")));
}

// With the author block and the publication texts asked for, the two share one block and
// its title and abstract stand once.
TEST_F(ArchiveRoad, AuthorBlockAndPublicationTextsShareTheirFields) {
    run_.write("ARCHIVE.CIF", test_support::read_file(kFixture));
    const test_support::RunResult r = run_.run({"ARCHIVE.CIF", "CIFDEP", "ACTA"}, "y\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string text = run_.text("archive_mirvante.cif");
    EXPECT_EQ(test_support::count_of(text, "data_global"), 1) << text;
    EXPECT_EQ(test_support::count_of(text, "_publ_section_title"), 1) << text;
    EXPECT_EQ(test_support::count_of(text, "_publ_section_abstract"), 1) << text;
    EXPECT_TRUE(IsValidCif(run_.file("archive_mirvante.cif")));
}

// The independent readers accept the completed archive and find in it, under the names of
// the core dictionary, the values of the archive.
TEST_F(ArchiveRoad, IndependentReaderFindsTheArchivesValues) {
    complete();
    READ_WITH_INDEPENDENT_READER(output, run_.file("archive_mirvante.cif"));
    READ_WITH_INDEPENDENT_READER(input, kFixture);
    std::ifstream list(std::string(MIRVANTE_TEST_DATA) + "/cif/core_names.txt");
    int compared = 0;
    for (std::string name; std::getline(list, name);) {
        if (name.empty() || name[0] == '#') continue;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto in = input.values.find(name);
        if (in == input.values.end()) continue;
        if (name.find("_chemical_formula") == 0 || name.find("_computing_") == 0 ||
            name == "_refine_ls_hydrogen_treatment")
            continue;  // given the program's values
        ++compared;
        const auto out = output.values.find(name);
        ASSERT_NE(out, output.values.end()) << name;
        EXPECT_EQ(out->second, in->second) << name;
    }
    EXPECT_GT(compared, 40);
}

// A file that is not a CIF (binary, or items before any data block) is refused by name and
// nothing is completed from it.
TEST(ArchiveRoadMissing, NoCifTextNoOutput) {
    const struct {
        std::string content, message;
    } cases[] = {
        {std::string("data_x\n_cell_length_a 5\0\x01\x02\n", 27), "it is not text (a NUL byte in line 2)"},
        {"# archive\n_cell_length_a 5.4321\ndata_x\n", "no data_ line before its first data item (line 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test_support::RunFolder run("ab12_20210305");
        run.write("ARCHIVE.CIF", c.content);
        const test_support::RunResult r = run.run({"ARCHIVE.CIF"}, "y\n");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(test_support::in_order(r.out, {"   ", "   !! ARCHIVE.CIF is not a CIF file: " + c.message + " !!", "   "}))
            << r.out;
        EXPECT_FALSE(run.has("archive_mirvante.cif"));
    }
}

// An archive cut inside its atom-site loop, or right after its header: the short row is
// completed with "?" and a loop without rows is left out, each named with its line, so that
// the completed archive stays a CIF the independent readers take.
TEST(ArchiveRoadCut, CutLoopsStayCif) {
    const std::vector<std::string> archive = lines_of(test_support::read_file(kFixture));
    std::string head;
    int n = 0;
    for (const std::string& l : archive) {
        head += l + "\n";
        ++n;
        if (l == " _atom_site_disorder_group") break;
    }
    const struct {
        std::string tail, message;
    } cases[] = {
        {"O1 O 0.1234\n", "! ARCHIVE.CIF line " + std::to_string(n + 1) + ": 3 of 15 values; the row is completed with \"?\""},
        {"", "! ARCHIVE.CIF line " + std::to_string(n - 15) + ": the loop of _atom_site_label has no rows; left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test_support::RunFolder run("ab12_20210305");
        run.write("ARCHIVE.CIF", head + c.tail);
        const test_support::RunResult r = run.run({"ARCHIVE.CIF"}, "y\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::holds(r.out, "  " + c.message)) << r.out;
        const std::string path = run.file("archive_mirvante.cif");
        EXPECT_TRUE(IsValidCif(path));
        READ_WITH_INDEPENDENT_READER(reading, path);
        EXPECT_EQ(reading.values.count("_atom_site_label"), c.tail.empty() ? 0u : 1u) << reading.out;
    }
}

// An atom-site loop whose rows hold fewer values than the layout its columns choose (the type
// symbol second and refinement flags, five names in all): each row is copied as it stands, where
// the layout read past the row's values and the run ended on an abort; the completed archive
// holds the loop's values as gemmi reads them in the input.
TEST(ArchiveRoadDamaged, AnAtomSiteRowShorterThanItsLayoutIsCopied) {
    const std::string archive =
        "data_job\n_cell_length_a 7.2345(3)\n_cell_length_b 5.1234(2)\n_cell_length_c 15.4321(6)\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 97.654(2)\n_cell_angle_gamma 90\n"
        "loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_site_symmetry_order\n"
        " _atom_site_refinement_flags\n _atom_site_occupancy\nO1 O 1 P 1\nC1 C 1 . 0.5\n";
    test_support::RunFolder run("ab12_20210305");
    run.write("ARCHIVE.CIF", archive);
    const test_support::RunResult r = run.run({"ARCHIVE.CIF"}, "y\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string path = run.file("archive_mirvante.cif");
    EXPECT_TRUE(test_support::in_order(test_support::read_file(path), {"O1 O 1 P 1", "C1 C 1 . 0.5"}));
    READ_WITH_INDEPENDENT_READER(written, path);
    READ_WITH_INDEPENDENT_READER(input, run.file("ARCHIVE.CIF"));
    for (const char* name : {"_atom_site_label", "_atom_site_type_symbol", "_atom_site_site_symmetry_order",
                             "_atom_site_refinement_flags", "_atom_site_occupancy"})
        EXPECT_EQ(written.values.count(name) ? written.values.at(name) : "(none)", input.values.at(name)) << name;
}

TEST(ArchiveRoadMissing, NoArchiveNoOutput) {
    test_support::RunFolder run("ab12_20210305");
    const test_support::RunResult r = run.run({"ARCHIVE.CIF"}, "y\n");
    EXPECT_TRUE(test_support::in_order(r.out, {"   ", "      >>> ARCHIVE.CIF does not exist !", "   "})) << r.out;
    EXPECT_FALSE(run.has("archive_mirvante.cif"));
}

}  // namespace

namespace {

// Each block of a completed archive gives the hydrogen items of its own atom sites, whatever
// the blocks beside it hold: block I of a journal's CIF (free and riding hydrogen atoms) keeps
// "mixed" and its solution item beside NaCl, NaCl takes neither from block I; a block whose
// hydrogen atoms all ride gets "constr", one without hydrogen atoms loses both items.
TEST(ArchiveRoadBlocks, EachBlockGivesTheHydrogenItemsOfItsOwnAtoms) {
    const std::string real = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";
    const std::string journal = test_support::read_file(real + "cu3182sup1.cif");
    const std::string block_i = journal.substr(0, journal.find("data_global"));
    const std::string nacl = test_support::read_file(real + "NaCl.cif");
    const std::string sites =
        "_cell_length_a 5.1\n_cell_length_b 6.2\n_cell_length_c 7.3\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
        "_cell_angle_gamma 90\n_refine_ls_hydrogen_treatment mixed\n_atom_sites_solution_hydrogens geom\n"
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_calc_flag\n";
    const std::string riding = "data_riding\n" + sites + "C1 C 0.1 0.2 0.3 d\nH1 H 0.15 0.25 0.35 calc\n";
    const std::string bare = "data_bare\n" + sites + "Na1 Na 0 0 0 d\nCl1 Cl 0.5 0.5 0.5 d\n";
    // What a block of each piece gives: the treatment and the solution item ("" for none).
    const std::map<const std::string*, std::pair<std::string, std::string>> gives = {
        {&block_i, {"[\"mixed\"]", "[\"geom\"]"}}, {&nacl, {"", ""}}, {&riding, {"[\"constr\"]", "[\"geom\"]"}},
        {&bare, {"", ""}}};
    const std::vector<std::vector<const std::string*>> orders = {
        {&block_i}, {&nacl, &block_i}, {&block_i, &nacl}, {&bare, &riding, &block_i}, {&riding, &block_i, &bare}};
    for (const auto& order : orders) {
        std::string joined;
        for (const std::string* piece : order) joined += *piece;
        SCOPED_TRACE(joined.substr(0, 200));
        test_support::RunFolder run("ab12_20210305");
        run.write("ARCHIVE.CIF", joined);
        const test_support::RunResult r = run.run({"ARCHIVE.CIF"}, "y\n");
        EXPECT_EQ(r.status, 0) << r.out;
        const std::string path = run.file("archive_mirvante.cif");
        EXPECT_TRUE(IsValidCif(path));
        READ_WITH_INDEPENDENT_READER(reading, path);
        const auto blocks = cif_reader::blocks_of(reading);
        ASSERT_EQ(blocks.size(), order.size()) << reading.out;
        for (std::size_t b = 0; b < order.size(); ++b) {
            SCOPED_TRACE(blocks[b].first);
            const auto value = [&](const std::string& name) {
                const auto it = blocks[b].second.find(name);
                return it == blocks[b].second.end() ? std::string() : it->second;
            };
            EXPECT_EQ(value("_refine_ls_hydrogen_treatment"), gives.at(order[b]).first);
            EXPECT_EQ(value("_atom_sites_solution_hydrogens"), gives.at(order[b]).second);
        }
    }
}

}  // namespace

#include "tests/cli/deposition_road.h"

namespace {

// The CIF without a column of its atom-site loop: its header line and its value in each row.
std::string without_site_column(const std::string& text, const std::string& column) {
    std::string out;
    bool header = false, rows = false;
    std::size_t k = 0, names = 0;
    for (const std::string& line : lines_of(text)) {
        const std::vector<std::string> words = test_support::words_of(line);
        const std::string first = words.empty() ? std::string() : words.front();
        if (first == "loop_") {
            header = rows = false;
            names = 0;
        } else if (first.starts_with("_atom_site_") && !first.starts_with("_atom_site_aniso") && !rows) {
            header = true;
            if (first == column) {
                k = names++;
                continue;
            }
            ++names;
        } else if (header && !first.empty() && first[0] != '_') {
            rows = true;
            std::string row = "   ";
            for (std::size_t w = 0; w < words.size(); ++w)
                if (w != k) row += " " + words[w];
            out += row + "\n";
            continue;
        } else if (header && rows) {
            header = rows = false;
        }
        out += line + "\n";
    }
    return out;
}

// Where the atom rows cannot tell how the hydrogen atoms were refined (no calc-flag column) or
// whether there are any (no type-symbol column), the file's own treatment stands, in the archive
// CREATE_ARCHIVE builds, in its completion and in the completion of the file itself; where they
// tell it, they decide (cu3182sup1.cif's rows say "mixed" whatever the file writes).
TEST(ArchiveRoadBlocks, TheFilesOwnHydrogenTreatmentStandsWhereTheRowsCannotTellIt) {
    const std::string real = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";
    const std::string cu = test_support::read_file(real + "cu3182sup1.cif");
    const std::string caffeine = test_support::replaced_once(test_support::read_file(real + "caffeine.cif"),
                                                             "_cell_measurement_temperature  278\n",
                                                             "_cell_measurement_temperature  278\n"
                                                             "_refine_ls_hydrogen_treatment refall\n");
    const std::string cu_refxyz =
        test_support::replaced_once(cu, "_refine_ls_hydrogen_treatment     mixed", "_refine_ls_hydrogen_treatment     refxyz");
    struct Case {
        const char* what;
        std::string cif;
        std::string treatment, solution;  // as gemmi reads them ("" for none)
    };
    const Case cases[] = {
        {"cu3182sup1.cif", cu, "mixed", "geom"},
        {"cu3182sup1.cif without type symbols", without_site_column(cu, "_atom_site_type_symbol"), "mixed", "geom"},
        {"cu3182sup1.cif without calc flags", without_site_column(cu, "_atom_site_calc_flag"), "mixed", "geom"},
        {"cu3182sup1.cif without either", without_site_column(without_site_column(cu, "_atom_site_calc_flag"),
                                                              "_atom_site_type_symbol"), "mixed", "geom"},
        {"cu3182sup1.cif saying refxyz, its rows mixed", cu_refxyz, "mixed", "geom"},
        {"cu3182sup1.cif saying refxyz, without calc flags", without_site_column(cu_refxyz, "_atom_site_calc_flag"),
         "refxyz", "geom"},
        {"caffeine.cif given refall", caffeine, "refall", ""},
        {"caffeine.cif given refall, without type symbols", without_site_column(caffeine, "_atom_site_type_symbol"),
         "refall", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The value gemmi reads in the structure's block (the one of the atom sites).
        const auto value = [](const std::string& path, const std::string& name) {
            const cif_reader::Reading reading = cif_reader::read(path);
            EXPECT_EQ(reading.status, 0) << reading.out;
            for (const auto& [block, values] : cif_reader::blocks_of(reading)) {
                if (!values.contains("_atom_site_label")) continue;
                const auto it = values.find(name);
                return it == values.end() ? std::string() : it->second;
            }
            return std::string("(no structure)");
        };
        const auto expect = [&](const std::string& path, const std::string& road) {
            SCOPED_TRACE(road);
            EXPECT_EQ(value(path, "_refine_ls_hydrogen_treatment"), "[\"" + c.treatment + "\"]");
            if (!c.solution.empty()) EXPECT_EQ(value(path, "_atom_sites_solution_hydrogens"), "[\"" + c.solution + "\"]");
        };
        test_support::RunFolderWithEmptySettings job;
        job.write("job.cif", c.cif);
        const test_support::DepositionRun road = test_support::run_deposition_road(job);
        EXPECT_EQ(road.archive.status, 0) << road.archive.out;
        expect(job.file("mirvante_archive.cif"), "CREATE_ARCHIVE");
        expect(job.file("archive_mirvante.cif"), "ARCHIVE.CIF of that archive");
        test_support::RunFolder own("ab12_20210305");
        own.write("ARCHIVE.CIF", c.cif);
        EXPECT_EQ(own.run({"ARCHIVE.CIF"}, "y\n").status, 0);
        expect(own.file("archive_mirvante.cif"), "ARCHIVE.CIF of the file");
    }
}

}  // namespace
