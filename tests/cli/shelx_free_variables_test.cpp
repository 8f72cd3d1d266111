// Whole-program runs of SHELX files whose occupancies come from free variables: every FVAR card
// read as one list, a PART card's occupancy given to its atoms, the occupancies every reader
// gives and every writer writes as cctbx reads the file; a file with an atom on a free variable
// it does not give is refused by name; and the edits of an instruction file after a card whose
// "=" continues nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "sf_listing.h"
#include "shelx_layout.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/cif_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;

std::string thpp() { return test_support::read_file(kData + "/real/shelx/thpp.ins"); }

// thpp.ins with its FVAR card and the occupancies of C7a and C7b replaced.
std::string thpp_with(const std::string& fvar, const std::string& c7a, const std::string& c7b,
                      const std::string& part1 = "PART 1\n", const std::string& part2 = "PART 2\n") {
    std::string t = test_support::changed_text(thpp(), "FVAR 0.35838 0.87977 0.5\n", fvar);
    t = test_support::changed_text(t, "PART 1\n", part1);
    t = test_support::changed_text(t, "PART 2\n", part2);
    t = test_support::changed_text(t, "0.21212  21.00000", "0.21212  " + c7a);
    return test_support::changed_text(t, "0.21920 -21.00000", "0.21920 " + c7b);
}

struct Fixture {
    std::string name, text;
};

std::vector<Fixture> fixtures() {
    std::vector<Fixture> f = {
        // Two FVAR cards: C7a and C7b on free variable 4, the first value of the second card.
        {"two_cards.ins", thpp_with("FVAR 0.35838 0.87977\nFVAR 0.5 0.9\n", "41.00000", "-41.00000")},
        // One card of 12 values continued after "=", the atoms on the 12th.
        {"twelve.ins", thpp_with("FVAR 0.35838 0.87977 0.5 0.61 0.62 0.63 0.64 0.65 =\n 0.66 0.67 0.68 0.7\n",
                                 "121.00000", "-121.00000")},
        // The occupancy on the PART cards, the atoms at 11.
        {"part_sof.ins", thpp_with("FVAR 0.35838 0.87977 0.5\n", "11.00000", "11.00000", "PART 1 21\n", "PART 2 -21\n")},
    };
    for (const char* name : {"disordered_part_sof.ins", "free_variables_8.ins", "free_variables_11.ins", "free_variables_14.ins"})
        f.push_back({name, test_support::read_file(kData + "/shelx/" + name)});
    return f;
}

// The occupancy of every atom label (upper case) of a SHELX file as cctbx reads it; every atom
// of a file in P 1 gives its images' label, the same occupancy each.
std::map<std::string, double> cctbx_occupancies(const std::string& path) {
    const structure_reader::Reading r = structure_reader::read("ins", path);
    std::map<std::string, double> occ;
    if (r.status == 77) return occ;
    std::string text;
    for (const std::string& l : r.lines) text += l + "\n";
    EXPECT_EQ(r.status, 0) << path << "\n" << text;
    for (const std::string& l : r.lines) {
        const std::vector<std::string> w = test_support::words_of(l);
        if (w.size() >= 4 && w[0] == "site") occ[w[1]] = std::atof(w[3].c_str());
    }
    return occ;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Each label of `given` (a writer's reading) has the occupancy of the input; every atom of the
// input is there when `whole`.
void expect_occupancies(const std::string& what, const std::map<std::string, double>& input,
                        const std::map<std::string, double>& given, bool whole = true) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(given.empty());
    for (const auto& [label, occ] : given) {
        const auto in = input.find(upper(label));
        if (in == input.end()) {
            ADD_FAILURE() << label << " is no atom of the input";
            continue;
        }
        EXPECT_NEAR(occ, in->second, 0.0015) << label;
    }
    if (whole) {
        EXPECT_EQ(given.size(), input.size());
    }
}

// The occupancy column of LST_ATOMS: "   n   label   type   x y z  Biso  occ ...".
std::map<std::string, double> listed_occupancies(const std::string& out, const std::map<std::string, double>& input) {
    std::map<std::string, double> occ;
    const std::size_t from = out.find("Input command: LST_ATOMS");
    for (const std::string& l : test_support::lines_of(out.substr(from == std::string::npos ? out.size() : from))) {
        const std::vector<std::string> w = test_support::words_of(l);
        if (w.size() < 9 || !input.count(upper(w[1]))) continue;
        if (!occ.count(upper(w[1]))) occ[upper(w[1])] = std::atof(w[7].c_str());
    }
    return occ;
}

// The file with every atom's occupancy the fixed value (10 + occupancy) that cctbx reads from it
// and its PART cards without their occupancy: the same structure without a free variable.
std::string with_fixed_occupancies(const std::string& text, const std::map<std::string, double>& occ) {
    std::string out;
    for (const std::string& l : test_support::lines_of(text)) {
        std::vector<std::string> w = test_support::words_of(l);
        std::string line = l;
        if (!l.empty() && l[0] != ' ' && w.size() >= 3 && upper(w[0]) == "PART") {
            line = w[0] + " " + w[1];
        } else if (!l.empty() && l[0] != ' ' && w.size() >= 6 && occ.count(upper(w[0]))) {
            char fixed[32];
            std::snprintf(fixed, sizeof fixed, "%.5f", 10.0 + occ.at(upper(w[0])));
            w[5] = fixed;
            line.clear();
            for (const std::string& word : w) line += (line.empty() ? "" : " ") + word;
        }
        out += line + "\n";
    }
    return out;
}

// Each image of a file in P 1 as cctbx reads it (its own label, its atom's label) with its
// occupancy. That reader refuses a RESI card, so the file it reads has none, each image named
// "A<n>".
std::vector<std::pair<std::string, double>> p1_occupancies(Folder& dir, const std::string& name) {
    std::string text;
    std::map<std::string, std::string> atom_of;
    int n = 0;
    for (const std::string& l : test_support::lines_of(dir.text(name))) {
        const std::vector<std::string> w = test_support::words_of(l);
        if (!w.empty() && upper(w[0]) == "RESI") continue;
        if (w.size() == 7 && l[0] != ' ' && w[1].find_first_not_of("0123456789") == std::string::npos) {
            const std::string image = "A" + std::to_string(++n);
            atom_of[image] = upper(w[0]);
            text += image + l.substr(w[0].size()) + "\n";
            continue;
        }
        text += l + "\n";
    }
    dir.write("p1_read.ins", text);
    std::vector<std::pair<std::string, double>> out;
    for (const auto& [image, occ] : cctbx_occupancies(dir.file("p1_read.ins"))) out.emplace_back(atom_of[image], occ);
    return out;
}

// The numbers of every FVAR card of a SHELX text, each card with its continuation lines, in order.
std::vector<double> fvar_values(const std::string& text) {
    std::vector<double> v;
    bool open = false;
    for (const std::string& l : test_support::lines_of(text)) {
        const std::vector<std::string> w = test_support::words_of(l);
        const bool card = !w.empty() && l[0] != ' ' && upper(w[0]) == "FVAR";
        if (!card && !(open && !l.empty() && l[0] == ' ')) {
            open = false;
            continue;
        }
        open = !w.empty() && w.back() == "=";
        for (std::size_t k = card ? 1 : 0; k < w.size(); ++k)
            if (w[k] != "=") v.push_back(std::atof(w[k].c_str()));
    }
    return v;
}

bool cctbx_missing() {
    const structure_reader::Reading r = structure_reader::read("ins", kData + "/shelx/disordered_part_sof.ins");
    return r.status == 77;
}

}  // namespace

// Every fixture: thpp.ins with two FVAR cards, with one continued card of 12 values and with the
// occupancy on its PART cards, iotbx's own disordered file (PART 1 41 over atoms coded 31 and
// 21), and the files cctbx writes from three real structures with 8, 11 and 14 free variables.
// What LST_ATOMS lists, the structure factors, and what CREATE_INS, CREATE_INS P1, the file in
// the new setting after MAT, SOLVE_TO_INS's job.ins and CREATE_CIF write are the occupancies
// cctbx reads from the input, and cctbx reads every written instruction file.
TEST(ShelxFreeVariables, EveryReaderAndWriterGivesTheOccupanciesOfTheInput) {
    if (cctbx_missing()) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        ASSERT_FALSE(f.text.empty());
        Folder dir;
        dir.write(f.name, f.text);
        const std::map<std::string, double> input = cctbx_occupancies(dir.file(f.name));
        ASSERT_FALSE(input.empty());

        const std::string reflections = "SF_HKL 1 1 1\nSF_HKL 2 1 3\nSF_HKL 0 4 1\n";
        const RunResult r =
            dir.run({}, "READ_INS " + f.name + "\nLST_ATOMS\n" + reflections + "CREATE_CIF out.cif\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0) << r.out;
        expect_occupancies("LST_ATOMS", input, listed_occupancies(r.out, input));

        // The structure factors are those of the same structure at the occupancies cctbx reads.
        dir.write("fixed.ins", with_fixed_occupancies(f.text, input));
        expect_occupancies("the file of fixed occupancies", input, cctbx_occupancies(dir.file("fixed.ins")));
        const RunResult fixed = dir.run({}, "READ_INS fixed.ins\n" + reflections + "END\n");
        for (const std::string hkl : {"1 1 1", "2 1 3", "0 4 1"}) {
            const double want = test_support::listed_f(fixed.out, hkl);
            ASSERT_GT(want, 0.0) << hkl << fixed.out;
            EXPECT_NEAR(test_support::listed_f(r.out, hkl), want, 1e-3 * want) << hkl;
        }

        const cif_reader::Reading cif = cif_reader::read(dir.file("out.cif"));
        const std::vector<std::string> labels = cif_reader::texts(cif, "_atom_site_label");
        const std::vector<std::string> occupancies = cif_reader::texts(cif, "_atom_site_occupancy");
        ASSERT_EQ(labels.size(), occupancies.size()) << cif.out;
        std::map<std::string, double> in_cif;
        for (std::size_t k = 0; k < labels.size(); ++k) in_cif[labels[k]] = std::atof(occupancies[k].c_str());
        expect_occupancies("CREATE_CIF", input, in_cif);

        // Each writer that carries the free variables holds every one once, in order.
        const std::vector<double> fvar = fvar_values(f.text);
        ASSERT_GE(fvar.size(), 2u);
        ASSERT_TRUE(dir.has("mirvante.ins")) << r.out;
        EXPECT_EQ(test_support::layout_fault(dir.text("mirvante.ins")), "");
        EXPECT_EQ(fvar_values(dir.text("mirvante.ins")), fvar);
        // The file says that it gives the shares of the free variables (an atom's code or its
        // PART card's) as fixed values.
        EXPECT_TRUE(holds(dir.text("mirvante.ins"), "free-variable occupancies")) << dir.text("mirvante.ins");
        expect_occupancies("CREATE_INS", input, cctbx_occupancies(dir.file("mirvante.ins")));

        Folder p1_dir;
        p1_dir.write(f.name, f.text);
        const RunResult p1 = p1_dir.run({}, "READ_INS " + f.name + "\nCREATE_INS P1\nEND\n");
        EXPECT_EQ(p1.status, 0) << p1.out;
        ASSERT_TRUE(p1_dir.has("mirvante.ins")) << p1.out;
        EXPECT_EQ(test_support::layout_fault(p1_dir.text("mirvante.ins")), "");
        const std::vector<std::pair<std::string, double>> images = p1_occupancies(p1_dir, "mirvante.ins");
        EXPECT_FALSE(images.empty());
        for (const auto& [atom, occ] : images) {
            ASSERT_EQ(input.count(atom), 1u) << atom;
            EXPECT_NEAR(occ, input.at(atom), 0.0015) << "CREATE_INS P1, " << atom;
        }

        const RunResult mat = dir.run({}, "READ_INS " + f.name + "\nMAT 0 0 1 1 0 0 0 1 0\nEND\n");
        EXPECT_EQ(mat.status, 0) << mat.out;
        const std::string stem = f.name.substr(0, f.name.find('.'));
        ASSERT_TRUE(dir.has(stem + "_trans.ins")) << mat.out;
        const std::string trans = dir.text(stem + "_trans.ins");
        EXPECT_EQ(test_support::layout_fault(trans), "");
        // The FVAR card is written once, with every free variable.
        EXPECT_EQ(trans.find("\nFVAR"), trans.rfind("\nFVAR")) << trans;
        EXPECT_EQ(fvar_values(trans), fvar) << trans;
        expect_occupancies("MAT", input, cctbx_occupancies(dir.file(stem + "_trans.ins")));

        // SOLVE_TO_INS takes the file as a solution, the cell from struct.cif.
        Folder solve;
        solve.write("import.res", f.text);
        solve.write("import.hkl", "   1   1   1   10.00    1.00\n");
        const RunResult cif_cell = dir.run({}, "READ_INS " + f.name + "\nCREATE_CIF struct.cif\nEND\n");
        solve.write("struct.cif", dir.text("struct.cif"));
        const RunResult s = solve.run({"SOLVE_TO_INS"}, "\n\n\n\n");
        ASSERT_TRUE(solve.has("job.ins")) << cif_cell.out << s.out;
        EXPECT_EQ(test_support::layout_fault(solve.text("job.ins")), "");
        EXPECT_EQ(fvar_values(solve.text("job.ins")), fvar) << solve.text("job.ins");
        expect_occupancies("SOLVE_TO_INS", input, cctbx_occupancies(solve.file("job.ins")), false);
    }
}

// An atom on a free variable that no FVAR card gives, by its own code or by its PART card's:
// the file is refused naming the atom, as cctbx refuses it, and the structure read before stays.
TEST(ShelxFreeVariables, AnAtomOnAFreeVariableTheFileDoesNotGiveRefusesTheFile) {
    const struct {
        std::string text, said;
    } cases[] = {
        {thpp_with("FVAR 0.35838 0.87977 0.5\n", "41.00000", "-41.00000"),
         "the card of atom C7a (line 48), occupancy 41.00 names free variable 4, which the FVAR cards do not give "
         "(3 values)"},
        {thpp_with("FVAR 0.35838 0.87977 0.5\n", "11.00000", "11.00000", "PART 1 41\n", "PART 2 -41\n"),
         "the card of atom C7a (line 48), occupancy 41.00 of the PART card (line 47) names free variable 4, which the "
         "FVAR cards do not give (3 values)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ASSERT_FALSE(c.text.empty());
        Folder dir;
        dir.write("thpp.ins", thpp());
        dir.write("bad.ins", c.text);
        const RunResult r = dir.run({}, "READ_INS thpp.ins\nREAD_INS bad.ins\nLST_ATOMS\nCREATE_INS\nEND\n");
        EXPECT_TRUE(holds(r.out, c.said)) << r.out;
        // The model is thpp.ins's: C7a at its own occupancy, 0.87977.
        const std::size_t listed = r.out.find("Input command: LST_ATOMS");
        ASSERT_NE(listed, std::string::npos) << r.out;
        const std::map<std::string, double> occ = listed_occupancies(r.out, {{"C7A", 0.0}, {"C7B", 0.0}});
        ASSERT_EQ(occ.count("C7A"), 1u) << r.out.substr(listed);
        EXPECT_NEAR(occ.at("C7A"), 0.87977, 0.0001);
        const structure_reader::Reading cctbx = structure_reader::read("ins", dir.file("bad.ins"));
        if (cctbx.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        EXPECT_EQ(cctbx.status, 2);
    }
}

// ABIN after an L.S. card and the HFIX block after a MERG card, each card continued, closed or
// left with a "=" that an empty line follows: the card added stays a card of its own and the file
// is laid out as SHELX reads it; cctbx reads the file HFIX leaves as it reads the input (it knows
// no ABIN card, and refuses any file that holds one).
TEST(ShelxFreeVariables, ACardAddedAfterADanglingContinuationStaysACard) {
    const struct {
        std::string name, card, expected;
    } cases[] = {
        {"closed", "L.S. 4\n", "L.S. 4\nABIN\n"},
        {"continued", "L.S. 4 =\n 0\n", "L.S. 4 =\n 0\nABIN\n"},
        {"dangling", "L.S. 4 =\n\n", "L.S. 4\nABIN\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        const std::string text = test_support::changed_text(thpp(), "L.S. 4\n", c.card);
        ASSERT_FALSE(text.empty());
        dir.write("t.ins", text);
        const RunResult r = dir.run({}, "EXPERT_MODE\nABIN t.ins\nxx\n");
        const std::string out = dir.text("t.ins");
        EXPECT_TRUE(holds(out, "\n" + c.expected)) << out;
        EXPECT_EQ(test_support::layout_fault(out), "");
        EXPECT_TRUE(holds(r.out, "    ABIN keyword has been added in the t.ins file.")) << r.out;
    }
    const struct {
        std::string name, merg, expected;
    } merg_cases[] = {
        {"closed", "MERG 2\n", "MERG 2\nHFIX 43 C11\n"},
        {"continued", "MERG =\n 2\n", "MERG =\n 2\nHFIX 43 C11\n"},
        {"dangling", "MERG 2 =\n\n", "MERG 2\nHFIX 43 C11\n\n"},
    };
    for (const auto& c : merg_cases) {
        SCOPED_TRACE("MERG " + c.name);
        Folder dir;
        std::string text = test_support::changed_text(thpp(), "WGHT 0.1\n", "WGHT 0.1\n" + c.merg);
        text = test_support::changed_text(text, "HKLF 4\n", "HFIX 43 C11\nHKLF 4\n");
        ASSERT_FALSE(text.empty());
        dir.write("t.ins", text);
        const std::map<std::string, double> before = cctbx_occupancies(dir.file("t.ins"));
        const RunResult r = dir.run({}, "READ_INS t.ins HFIX\nxx\n");
        const std::string out = dir.text("t.ins");
        EXPECT_TRUE(holds(out, "\n" + c.expected)) << out;
        EXPECT_EQ(test_support::layout_fault(out), "");
        EXPECT_TRUE(holds(r.out, "HFIX instructions have been relocated")) << r.out;
        if (!before.empty()) {
            EXPECT_EQ(cctbx_occupancies(dir.file("t.ins")), before);
        }
    }
}

// The other edits under the same rule: hydrogen removal takes away the empty line under a
// dangling "=", and the weighting card of a result file ends in one; the card after them stays
// a card of its own.
TEST(ShelxFreeVariables, RemovalsAndCopiedCardsLeaveNoDanglingContinuation) {
    Folder dir;
    const std::string text = test_support::changed_text(thpp(), "L.S. 4\n", "L.S. 4 =\n\n");
    ASSERT_FALSE(text.empty());
    dir.write("h.ins", text);
    dir.run({}, "READ_INS h.ins NO_H\nxx\n");
    const std::string h = dir.text("h.ins");
    EXPECT_TRUE(holds(h, "\nL.S. 4\nPLAN  20\n")) << h;
    EXPECT_EQ(test_support::layout_fault(h), "");

    const std::string res = test_support::changed_text(thpp(), "END\n", "END\n\nWGHT    0.0412    0.2137 =\n");
    ASSERT_FALSE(res.empty());
    dir.write("w.res", res);
    dir.run({}, "READ_INS w.res WGHT\nxx\n");
    const std::string w = dir.text("w.ins");
    EXPECT_TRUE(holds(w, "\nWGHT    0.0412    0.2137\nFVAR 0.35838 0.87977 0.5\n")) << w;
    EXPECT_EQ(test_support::layout_fault(w), "");
}
