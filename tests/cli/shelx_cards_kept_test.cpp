// Whole-program runs of the SHELX cards that a file passes on: hydrogen removal takes away the
// hydrogen atoms only, the split-atom file halves the occupancy an atom was refined at (its PART
// card's too), the difference peaks after END stand in no part, and an FVAR card among the atoms
// writes no atom twice; each against cctbx's reading of the input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "shelx_layout.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;

std::string real_shelx(const std::string& name) { return test_support::read_file(kData + "/real/shelx/" + name); }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Every site of a SHELX file as cctbx reads it: label -> its "site" line (type, occupancy,
// multiplicity, x, y, z, kind, Ueq) and its "uij" line; empty with status 77 when cctbx is missing.
struct Sites {
    int status = -1;
    std::map<std::string, std::string> site, uij;
    std::map<std::string, std::string> type;
    std::map<std::string, double> occ;
};

Sites cctbx_sites(const std::string& path) {
    const structure_reader::Reading r = structure_reader::read("ins", path);
    Sites s;
    s.status = r.status;
    for (const std::string& l : r.lines) {
        const std::vector<std::string> w = test_support::words_of(l);
        if (w.size() >= 4 && w[0] == "site") {
            s.site[w[1]] = l;
            s.type[w[1]] = w[2];
            s.occ[w[1]] = std::atof(w[3].c_str());
        }
        if (w.size() >= 2 && w[0] == "uij") s.uij[w[1]] = l;
    }
    return s;
}

bool cctbx_missing() { return cctbx_sites(kData + "/real/shelx/thpp.ins").status == 77; }

// The lines of a card file that are no AFIX card, no blank line and no card (with the lines that
// continue it) of an atom of SFAC number `h`.
std::vector<std::string> lines_but_hydrogen_and_afix(const std::string& text, const std::string& h) {
    std::vector<std::string> out;
    bool in_h = false;
    for (const std::string& l : test_support::lines_of(text)) {
        const std::vector<std::string> w = test_support::words_of(l);
        const bool continued = !l.empty() && l[0] == ' ';
        if (!continued) in_h = w.size() >= 2 && w[1] == h && std::isalpha(static_cast<unsigned char>(l[0]));
        if (w.empty() || in_h || (!continued && upper(w[0]) == "AFIX")) continue;
        out.push_back(l);
    }
    return out;
}

}  // namespace

// sucrose_p1.res, whose O8b and O23b stand in AFIX 9 and AFIX 6 groups beside their hydrogen
// atoms: REMOVE_H takes every hydrogen atom of the groups away and nothing else. cctbx reads the
// file it leaves with every atom of the input that is not H, each as it read it in the input,
// and each of their cards stands in order; the groups of O8b and O23b keep their AFIX cards.
TEST(ShelxCardsKept, HydrogenRemovalRemovesHydrogenAtomsOnly) {
    if (cctbx_missing()) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    Folder dir;
    const std::string input = real_shelx("sucrose_p1.res");
    ASSERT_FALSE(input.empty());
    dir.write("t.ins", input);
    const Sites before = cctbx_sites(dir.file("t.ins"));
    ASSERT_EQ(before.status, 0);
    const RunResult r = dir.run({}, "READ_INS t.ins REMOVE_H\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "    > Hydrogen atoms have been removed from t.ins file.")) << r.out;
    const std::string out = dir.text("t.ins");
    EXPECT_EQ(test_support::layout_fault(out), "");

    const Sites after = cctbx_sites(dir.file("t.ins"));
    ASSERT_EQ(after.status, 0) << out;
    int kept = 0;
    for (const auto& [label, line] : before.site) {
        if (before.type.at(label) == "H") {
            EXPECT_EQ(after.site.count(label), 0u) << label << " rides in a group and goes";
            continue;
        }
        ++kept;
        ASSERT_EQ(after.site.count(label), 1u) << label << " is lost";
        EXPECT_EQ(after.site.at(label), line);
        if (before.uij.count(label)) EXPECT_EQ(after.uij.at(label), before.uij.at(label));
    }
    EXPECT_EQ(kept, 46);
    EXPECT_EQ(after.site.size(), 46u);
    EXPECT_TRUE(after.site.count("O8B") && after.site.count("O23B"));

    // Every card but the hydrogen atoms' and the AFIX cards, in order, and the AFIX cards of
    // the two groups that keep an atom.
    EXPECT_TRUE(test_support::in_order(out, lines_but_hydrogen_and_afix(input, "2"))) << out;
    EXPECT_TRUE(holds(out, "\nAFIX 9\nO8b   3    -0.76628 -0.93928 -0.82039  11.00000  0.05160  0.02855  0.03871 =\n"
                           " -0.01053  0.02288 -0.01908\nAFIX 0\n")) << out;
    EXPECT_TRUE(holds(out, "\nAFIX 6\nO23b  3    -0.34956 -0.73832 -1.09225  11.00000  0.04818  0.03527  0.02641 =\n"
                           " -0.00480  0.01477 -0.00751\nAFIX 0\n")) << out;
    EXPECT_FALSE(holds(out, "AFIX 147")) << out;
}

// The groups one by one: a group of riding H atoms goes whole; a rigid ring keeps its AFIX
// cards and atoms while the riding H inside it and its own AFIX card go; a D atom rides as H
// does; an H atom outside any group stays; a group that holds an atom of another element keeps
// its cards; a stray AFIX 0 goes; the HKLF and END cards stay.
TEST(ShelxCardsKept, EachGroupKeepsItsAtomsThatAreNotHydrogen) {
    const std::string head = "TITL t\nCELL 0.71073 10 11 12 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 1\nSFAC C H O D\n"
                             "UNIT 8 8 2 2\nL.S. 4\nFVAR 1.0\n";
    const struct {
        std::string name, atoms, expected;
    } cases[] = {
        {"riding group", "C1 1 0.1 0.2 0.3 11.0 0.02\nAFIX 43\nH1 2 0.15 0.25 0.35 11.0 -1.2\nAFIX 0\n",
         "C1 1 0.1 0.2 0.3 11.0 0.02\n"},
        {"rigid ring with a riding H",
         "AFIX 66\nC1 1 0.1 0.2 0.3 11.0 0.02\nAFIX 43\nH1 2 0.15 0.25 0.35 11.0 -1.2\nAFIX 65\n"
         "C2 1 0.2 0.2 0.3 11.0 0.02\nAFIX 0\n",
         "AFIX 66\nC1 1 0.1 0.2 0.3 11.0 0.02\nAFIX 65\nC2 1 0.2 0.2 0.3 11.0 0.02\nAFIX 0\n"},
        {"deuterium", "O1 3 0.1 0.2 0.3 11.0 0.02\nAFIX 147\nD1 4 0.15 0.25 0.35 11.0 -1.5 =\n 0.0\nAFIX 0\n",
         "O1 3 0.1 0.2 0.3 11.0 0.02\n"},
        {"hydroxyl group", "AFIX 9\nO1 3 0.1 0.2 0.3 11.0 0.02\nH1 2 0.15 0.25 0.35 11.0 -1.5\nAFIX 0\n",
         "AFIX 9\nO1 3 0.1 0.2 0.3 11.0 0.02\nAFIX 0\n"},
        {"free H, stray AFIX 0", "C1 1 0.1 0.2 0.3 11.0 0.02\nH1 2 0.15 0.25 0.35 11.0 0.03\nAFIX 0\n",
         "C1 1 0.1 0.2 0.3 11.0 0.02\nH1 2 0.15 0.25 0.35 11.0 0.03\n"},
        {"group cut by HKLF", "C1 1 0.1 0.2 0.3 11.0 0.02\nAFIX 23\nH1 2 0.15 0.25 0.35 11.0 -1.2\n",
         "C1 1 0.1 0.2 0.3 11.0 0.02\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.write("t.ins", head + c.atoms + "HKLF 4\nEND\n");
        dir.run({}, "READ_INS t.ins REMOVE_H\nEND\n");
        EXPECT_EQ(dir.text("t.ins"), head + c.expected + "HKLF 4\nEND\n");
    }
}

// READ_LST SPLIT of an atom whose occupancy is its PART card's: each half takes half that share,
// on its free variable, as cctbx reads it, whatever the atom's own code; a plain code halves as
// before. The file the split atoms make, pasted in place of the atom, reads in cctbx with each
// half at half the occupancy cctbx reads for the atom.
TEST(ShelxCardsKept, SplitHalvesTheOccupancyThePartCardGives) {
    if (cctbx_missing()) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    const std::string thpp = real_shelx("thpp.ins");
    const std::string c7a = "C7a   1     0.30537  0.70214  0.21212  21.00000";
    const struct {
        std::string part, code, half;
    } cases[] = {
        {"PART 1 21", "11.00000", "   20.5000"},
        {"PART 1", "21.00000", "   20.5000"},
        {"PART 1 -21", "11.00000", "  -20.5000"},
        {"PART 1 10.6", "11.00000", "   10.3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part + " / " + c.code);
        std::string ins = test_support::changed_text(thpp, "PART 1\n", c.part + "\n");
        ins = test_support::changed_text(ins, c7a, "C7a   1     0.30537  0.70214  0.21212  " + c.code);
        ASSERT_FALSE(ins.empty());
        Folder dir;
        dir.write("t.ins", ins);
        const Sites input = cctbx_sites(dir.file("t.ins"));
        ASSERT_EQ(input.status, 0);
        // The listing echoes the instruction file, then the table that marks the atom.
        std::string lst;
        for (const std::string& l : test_support::lines_of(ins)) lst += " " + l + "\n";
        lst += "   0.0712  0.0301  0.0205   C7a may be split into   0.3000  0.7000  0.2100  and   0.3100  0.7040  "
               "0.2140\n";
        dir.write("t.lst", lst);
        dir.run({}, "READ_LST t.lst SPLIT\nEND\n");
        const std::string split = dir.text("t_split.ins");
        EXPECT_TRUE(holds(split, "C7aa   1    0.3000    0.7000    0.2100" + c.half + "   0.05\n")) << split;
        EXPECT_TRUE(holds(split, "C7ab   1    0.3100    0.7040    0.2140" + c.half + "   0.05\n")) << split;

        // The atom's card, its continuation line with it, gives way to the split file's blocks.
        std::string pasted;
        bool atom = false;
        for (const std::string& l : test_support::lines_of(ins)) {
            if (atom && !l.empty() && l[0] == ' ') continue;
            atom = l.rfind("C7a ", 0) == 0;
            pasted += atom ? split.substr(split.find("PART 1\n")) : l + "\n";
        }
        dir.write("pasted.ins", pasted);
        const Sites halves = cctbx_sites(dir.file("pasted.ins"));
        ASSERT_EQ(halves.status, 0) << pasted;
        ASSERT_EQ(halves.occ.count("C7AA"), 1u) << pasted;
        EXPECT_NEAR(halves.occ.at("C7AA"), input.occ.at("C7A") / 2.0, 0.001);
        EXPECT_NEAR(halves.occ.at("C7AB"), input.occ.at("C7A") / 2.0, 0.001);
    }
}

// A result file whose last PART card gives a sof and stays open to HKLF: the atoms before END
// take it, as cctbx reads them; the difference peaks after END, read with Q_PEAKS, stand in no
// part and keep their own occupancy, as cctbx reads the peaks' cards in no part.
TEST(ShelxCardsKept, DifferencePeaksAfterEndStandInNoPart) {
    if (cctbx_missing()) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    std::string res = test_support::changed_text(real_shelx("thpp.ins"), "PART 1\n", "PART 1 21\n");
    res = test_support::changed_text(res, "0.21212  21.00000", "0.21212  11.00000");
    res = test_support::changed_text(res, "PART 0\nC14", "C14");
    res = test_support::changed_text(res, "PART 2\n", "");
    res = test_support::changed_text(res, "PART 0\nC3", "C3");
    const std::string peaks = "Q1    1   0.2000  0.3000  0.4000  11.00000  0.05    0.41\n"
                              "Q2    1   0.2500  0.3500  0.4500  10.50000  0.05    0.30\n";
    res = test_support::changed_text(res, "HKLF 4\nEND\n", "HKLF 4\nEND\n\n" + peaks);
    ASSERT_FALSE(res.empty());
    Folder dir;
    dir.write("q.res", res);
    // cctbx reads no card after END, and takes no peak among the atoms: the peaks' cards as it
    // reads them in no part, as atoms (named so, without their heights), before HKLF.
    const std::string as_atoms = "X1    1   0.2000  0.3000  0.4000  11.00000  0.05\n"
                                 "X2    1   0.2500  0.3500  0.4500  10.50000  0.05\n";
    dir.write("peaks.ins", test_support::changed_text(res, "HKLF 4\nEND\n\n" + peaks, "PART 0\n" + as_atoms + "HKLF 4\nEND\n"));
    const Sites expected = cctbx_sites(dir.file("peaks.ins"));
    ASSERT_EQ(expected.status, 0);
    ASSERT_NEAR(expected.occ.at("C14"), 0.87977, 0.001);
    ASSERT_NEAR(expected.occ.at("X1"), 1.0, 1e-6);

    const RunResult r = dir.run({}, "READ_INS q.res Q_PEAKS\nCREATE_CIF q.cif\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("q.cif")) << r.out;
    const std::vector<model_reader::Model> cif = model_reader::read({"cif", dir.file("q.cif")});
    ASSERT_EQ(cif[0].status, 0) << cif[0].text;
    std::map<std::string, double> written;
    for (const model_reader::Site& s : cif[0].sites) written[upper(s.label)] = s.occupancy;
    EXPECT_EQ(written.size(), expected.occ.size());
    for (const auto& [label, occ] : expected.occ) {
        const std::string name = label[0] == 'X' ? "Q" + label.substr(1) : label;
        ASSERT_EQ(written.count(name), 1u) << name << cif[0].text;
        EXPECT_NEAR(written.at(name), occ, 0.0015) << name;
    }
}

// thpp.ins with its FVAR card again after F1, F2 and N8 (SHELX joins every FVAR card into one
// list): CREATE_INS and the file MAT writes in the new setting hold every atom once, each free
// variable once and in order, and cctbx reads them with the occupancies it reads from the input.
TEST(ShelxCardsKept, AnFvarCardAmongTheAtomsWritesNoAtomTwice) {
    if (cctbx_missing()) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    std::string ins;
    const std::string fvar = "FVAR 0.35838 0.87977 0.5\n";
    std::string pending;
    for (const std::string& l : test_support::lines_of(real_shelx("thpp.ins"))) {
        // After the whole card of each of the three atoms.
        if (!pending.empty() && (l.empty() || l[0] != ' ')) {
            ins += fvar;
            pending.clear();
        }
        ins += l + "\n";
        if (l.rfind("F1 ", 0) == 0 || l.rfind("F2 ", 0) == 0 || l.rfind("N8 ", 0) == 0) pending = l;
    }
    ASSERT_EQ(test_support::count_of(ins, "FVAR 0.35838 0.87977 0.5"), 4) << ins;
    Folder dir;
    dir.write("t.ins", ins);
    const Sites input = cctbx_sites(dir.file("t.ins"));
    ASSERT_EQ(input.status, 0);
    const RunResult r = dir.run({}, "READ_INS t.ins\nCREATE_INS\nMAT 0 0 1 1 0 0 0 1 0\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const std::string name : {"mirvante.ins", "t_trans.ins"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dir.has(name)) << r.out;
        const std::string text = dir.text(name);
        EXPECT_EQ(test_support::layout_fault(text), "");
        for (const std::string atom : {"F1 ", "F2 ", "N8 ", "C7A "}) {
            int lines = 0;
            for (const std::string& l : test_support::lines_of(text)) lines += upper(l).rfind(atom, 0) == 0;
            EXPECT_EQ(lines, 1) << atom << text;
        }
        // The numbers of every FVAR card, its continuation lines with it.
        std::vector<double> values;
        bool fvar_card = false;
        for (const std::string& l : test_support::lines_of(text)) {
            const std::vector<std::string> w = test_support::words_of(l);
            const bool continued = fvar_card && !l.empty() && l[0] == ' ';
            fvar_card = continued || (!w.empty() && w[0] == "FVAR");
            if (!fvar_card) continue;
            for (std::size_t k = continued ? 0 : 1; k < w.size(); ++k)
                if (w[k] != "=") values.push_back(std::atof(w[k].c_str()));
        }
        ASSERT_EQ(values.size(), 12u) << text;
        const double card[3] = {0.35838, 0.87977, 0.5};
        for (std::size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(values[k], card[k % 3], 1e-5);
        const Sites written = cctbx_sites(dir.file(name));
        ASSERT_EQ(written.status, 0) << text;
        EXPECT_EQ(written.occ.size(), input.occ.size());
        for (const auto& [label, occ] : input.occ) {
            ASSERT_EQ(written.occ.count(label), 1u) << label;
            EXPECT_NEAR(written.occ.at(label), occ, 0.0015) << label;
        }
    }
}
