// Whole-program runs of CELL with a SHELX instruction file after a structure read: the group of
// the file's LATT and SYMM cards is the model's with its whole set of operators, so that the
// operator listing and the P 1 expansion of the atoms held are cctbx's expansion of those atoms
// in that group (tests/tools/structure_read.py ins_p1). The cell files were made with cctbx
// (tests/tools/make_shelx_cell_groups.py); thpp2.ins is a copy of thpp.ins (P 1 21/n 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string data(const std::string& path) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + path); }

// An atom of the cell: its type and its position reduced to the cell.
struct Image {
    std::string type;
    std::array<double, 3> xyz{};
};

double reduced(double v) { return v - std::floor(v); }

// The images a reading printed: "p1 <type> x y z" (ins_p1) or "site <label> <type> <occ> <mult>
// x y z ..." (ins).
std::vector<Image> images_of(const std::vector<std::string>& lines, const std::string& tag) {
    std::vector<Image> images;
    for (const std::string& l : lines) {
        std::istringstream in(l);
        std::string word, label, occ, mult;
        in >> word;
        if (word != tag) continue;
        Image im;
        if (tag == "site") in >> label;
        in >> im.type;
        if (tag == "site") in >> occ >> mult;
        for (double& v : im.xyz) {
            in >> v;
            v = reduced(v);
        }
        images.push_back(im);
    }
    return images;
}

int order_of(const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
        if (l.rfind("order ", 0) == 0) return std::stoi(l.substr(6));
    return -1;
}

// Each expected image is one written (types and positions, to the file's five decimals, across
// the cell's edges), and there are as many.
void expect_same_images(const std::vector<Image>& got, const std::vector<Image>& want, const std::string& text) {
    ASSERT_EQ(got.size(), want.size()) << text;
    std::vector<bool> used(got.size(), false);
    for (const Image& w : want) {
        bool found = false;
        for (std::size_t i = 0; i < got.size() && !found; ++i) {
            if (used[i] || got[i].type != w.type) continue;
            bool near = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const double d = std::fabs(got[i].xyz[k] - w.xyz[k]);
                near = near && std::min(d, 1.0 - d) < 2e-4;
            }
            if (near) found = used[i] = true;
        }
        EXPECT_TRUE(found) << w.type << " " << w.xyz[0] << " " << w.xyz[1] << " " << w.xyz[2] << "\n" << text;
    }
}

// The file named by the one "... file has been created." line of the output; empty when none.
std::string created_file(const std::string& out) {
    const std::string tail = " file has been created.";
    const std::size_t end = out.find(tail);
    if (end == std::string::npos) return {};
    const std::size_t start = out.rfind(">> ", end);
    return start == std::string::npos ? std::string() : out.substr(start + 3, end - start - 3);
}

// A P 1 file whose images stand in residues (RESI n, the same labels in each) as cctbx's SHELX
// reader takes it: without the RESI cards (it wants a class on them), each atom of a residue
// labelled apart (A001, A002, ...).
std::string without_residues(const std::string& text) {
    std::string out;
    bool in_residue = false;
    int k = 0;
    for (const std::string& l : test_support::lines_of(text)) {
        if (l.rfind("RESI", 0) == 0) {
            in_residue = true;
            continue;
        }
        if (l.rfind("HKLF", 0) == 0) in_residue = false;
        if (in_residue && !l.empty() && l[0] != ' ') {
            char label[8];
            std::snprintf(label, sizeof label, "A%03d", ++k);
            out += label + l.substr(l.find(' ')) + "\n";
        } else {
            out += l + "\n";
        }
    }
    return out;
}

// Cards that name no group (an operator of infinite order), in a SHELX file's own form.
const std::string kNoGroup =
    "TITL no group\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nZERR 4 0.0001 0.0002 0.0001 0 0.001 0\n"
    "LATT -1\nSYMM X+0.3,Y,Z\nSFAC C\nUNIT 4\n\nL.S. 4\nFVAR 0.35838\n\n"
    "C1    1     0.12340  0.23450  0.34560  11.00000  0.02000\nHKLF 4\nEND\n";

}  // namespace

// The issue's session (READ_INS thpp.ins, CELL of a copy) and the groups of other cards: the
// listing gives the group's operators (4, 1, 4) and CREATE_INS P1 the atoms of thpp in it, as
// cctbx expands them; cards that name no group leave thpp's group and say so.
TEST(ShelxCellGroup, TheGroupOfTheCardsComesWithItsOperators) {
    const struct {
        std::string file, text, group_of;  // group_of: the file whose cards give the group expected
        bool said_unknown;
    } cases[] = {
        {"thpp2.ins", data("shelx/thpp.ins"), "thpp2.ins", false},
        {"cell_group_p1.res", data("shelx/cell_group_p1.res"), "cell_group_p1.res", false},
        {"cell_group_cc.ins", data("shelx/cell_group_cc.ins"), "cell_group_cc.ins", false},
        {"no_group.res", kNoGroup, "thpp.ins", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Folder dir;
        dir.write("thpp.ins", data("shelx/thpp.ins"));
        dir.write(c.file, c.text);
        const RunResult r = dir.run({}, "READ_INS thpp.ins\nCELL " + c.file + "\nWRITE_SYM_OP\nCREATE_INS P1\nEND\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(holds(r.out, "     >> " + c.file +
                                   ": its LATT and SYMM cards name no space group: the space group in use stays P 1 21/n 1"),
                  c.said_unknown)
            << r.out;
        const std::string written = created_file(r.out);
        ASSERT_FALSE(written.empty()) << r.out;

        const structure_reader::Reading want = structure_reader::read("ins_p1", dir.file("thpp.ins"), {dir.file(c.group_of)});
        if (want.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(want.status, 0);
        const std::size_t listing = r.out.find("Input command: WRITE_SYM_OP");
        const std::string ops = r.out.substr(listing, r.out.find("Input command: CREATE_INS") - listing);
        int listed = 0;
        for (std::size_t at = ops.find(". SYMMETRY OPERATOR #"); at != std::string::npos;
             at = ops.find(". SYMMETRY OPERATOR #", at + 1))
            ++listed;
        EXPECT_EQ(listed, order_of(want.lines)) << ops;

        dir.write("p1_atoms.ins", without_residues(dir.text(written)));
        const structure_reader::Reading got = structure_reader::read("ins", dir.file("p1_atoms.ins"));
        ASSERT_EQ(got.status, 0);
        EXPECT_TRUE(holds(dir.text(written), "\nLATT -1\n")) << dir.text(written);
        expect_same_images(images_of(got.lines, "site"), images_of(want.lines, "p1"), dir.text(written));
    }
}
