// Whole-program runs of the files the program writes that one of its readers takes, read back:
// every writer of a structure file that has a reader (the instruction file of CREATE_INS, of
// CREATE_INS P1 and of a matrix, the keyword file, the PCR file, the structure CIF and the
// session's mirvante.cif) gives the model it was written from, by the structure factors SF_HKL
// computes from it, and the independent readers (cctbx for SHELX files, gemmi for CIFs) take the
// same file as that structure; a stored SHELX card goes out with its continuation lines, and none
// ends in an "=" that continues nothing; an instruction file of many species is read back whole;
// the P4P file gives back its cell and matrix lines; and the pattern files of a cell whose
// counts pass their fields (a PRF of more than 99,999 reflections, an index past three columns)
// carry every number whole, as numpy reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "sf_listing.h"
#include "shelx_layout.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"
#include "tests/support/tool_run.h"
#include "zanf/Pattern_Tools.h"

namespace {

using test_support::holds;
using test_support::layout_fault;
using test_support::listed_f;
using test_support::RunResult;
using test_support::words_of;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;

std::string fixture(const std::string& name) { return test_support::read_file(kData + "/" + name); }

// thpp.ins with its FVAR card continued over two lines, as a SHELX user writes a long one.
std::string thpp_fvar_continued() {
    return test_support::changed_text(fixture("shelx/thpp.ins"), "FVAR 0.35838 0.87977 0.5\n",
                                      "FVAR 0.35838 =\n   0.87977 0.5\n");
}

// thpp.ins with an L.S. card closed by an "=" that an empty line follows: the "=" continues
// nothing.
std::string thpp_open_ls() { return test_support::changed_text(fixture("shelx/thpp.ins"), "L.S. 4\n", "L.S. 4 =\n\n"); }

// NaCl with 25 typed atoms of other elements: 27 species, more than one SFAC line holds.
std::string many_species_atoms() {
    std::string lines;
    int i = 0;
    for (const std::string e : {"Li", "Be", "B",  "C",  "N",  "O",  "F",  "Mg", "Al", "Si", "P",  "S", "K",
                                "Ca", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge"}) {
        ++i;
        lines += "ATOM " + e + "1 " + e + " 0." + (i < 10 ? "0" : "") + std::to_string(i) + " 0.1 0.2 1.0 0.8\n";
    }
    return lines;
}

// cctbx_as_source: cctbx computes from the file written the |F| it computes from the SHELX file
// the model came from; cctbx: the |F| the program computes (for a writer of isotropic atoms, or
// a model read from a CIF); gemmi: the CIF's cell and sites.
// The instruction file as cctbx can read it: cctbx's reader stops at a RESI card (its residue
// builder wants an argument it is not given) and at two atoms of one label, which the residues
// of the P 1 file tell apart; without them, each atom between FVAR and HKLF is named by its
// place. Nothing the structure factors need changes.
std::string for_cctbx(const std::string& text) {
    std::string out;
    bool atoms = false;
    int n = 0;
    for (const std::string& l : test_support::lines_of(text)) {
        if (l.rfind("RESI", 0) == 0) continue;
        if (l.rfind("HKLF", 0) == 0) atoms = false;
        if (atoms && !l.empty() && l[0] != ' ')
            out += "X" + std::to_string(++n) + l.substr(l.find(' ')) + "\n";
        else
            out += l + "\n";
        if (l.rfind("FVAR", 0) == 0) atoms = true;
    }
    return out;
}

// 27 species in P 1, each atom far from the others.
std::string many_species_model() {
    std::string lines = "CELL 10 11 12 90 95 90\nSPGR P 1\n";
    int i = 0;
    for (const std::string e : {"Na", "Cl", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Mg", "Al", "Si", "P", "S",
                                "K",  "Ca", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge"}) {
        const int x = i % 3, y = (i / 3) % 3, z = i / 9;
        ++i;
        lines += "ATOM " + e + "1 " + e + " 0." + std::to_string(1 + 3 * x) + " 0." + std::to_string(1 + 3 * y) + " 0." +
                 std::to_string(1 + 3 * z) + " 1.2\n";
    }
    return lines;
}

enum class Reference { none, cctbx_as_source, cctbx, gemmi };

struct Row {
    std::string name;
    std::map<std::string, std::string> files;
    std::string model;    // the keywords that make the model
    std::string write;    // the writer's keywords
    std::string written;  // the file written
    std::string reader;   // the keyword that reads it back; empty: the file is run as a command file
    std::vector<std::string> hkl;
    Reference reference;
    // The reflections on the axes of the file the model was read from; empty: hkl.
    std::vector<std::string> source_hkl = {};
};

std::string sf_lines(const std::vector<std::string>& hkl) {
    std::string s = "WAVE 0.71073\n";
    for (const std::string& h : hkl) s += "SF_HKL " + h + "\n";
    return s;
}

// cctbx's |F| of the instruction file for the reflections, in their order.
std::vector<double> cctbx_f(const std::string& path, const std::vector<std::string>& hkl, bool& missing) {
    std::vector<std::string> indices;
    for (const std::string& h : hkl) {
        const std::vector<std::string> w = words_of(h);
        indices.push_back(w[0] + "," + w[1] + "," + w[2]);
    }
    const structure_reader::Reading r = structure_reader::read("ins_f", path, indices);
    missing = r.status == 77;
    std::vector<double> f;
    if (missing) return f;
    EXPECT_EQ(r.status, 0) << path;
    for (const std::string& l : r.lines) f.push_back(std::atof(words_of(l).back().c_str()));
    return f;
}

// The numbers of a CIF value list as gemmi reads them, their su's left out.
std::vector<double> cif_numbers(const cif_reader::Reading& r, const std::string& name) {
    std::vector<double> v;
    for (const std::string& t : cif_reader::texts(r, name)) v.push_back(std::atof(t.substr(0, t.find('(')).c_str()));
    return v;
}

}  // namespace

// One row per writer: the model made, the file written, then read back in a new run. SF_HKL gives
// each reflection the |F| of the model written (within the digits the file writes); the
// instruction files keep SHELX's layout and cctbx computes the same |F| from them; gemmi reads
// the CIFs with the cell and atom sites of the file they came from.
TEST(RoundTrip, EveryWrittenStructureFileGivesBackItsModel) {
    // NaCl with displacements: without them an instruction file gives its atoms SHELX's
    // default U, and another |F|.
    const std::string nacl = test_support::changed_text(
        test_support::changed_text(fixture("real/cif/NaCl.cif"), "NA1  .0  .0  .0  1.0  Uiso  0  4", "NA1  .0  .0  .0  1.0  Uiso  0.0150  4"),
        "CL2  .0  .5  .0  1.0  Uiso  0  4", "CL2  .0  .5  .0  1.0  Uiso  0.0180  4");
    const std::vector<std::string> nacl_hkl = {"1 1 1", "2 0 0", "2 2 0", "3 1 1"};
    const std::vector<std::string> thpp_hkl = {"0 1 1", "1 1 0", "2 0 0", "1 2 1", "0 4 1"};
    // The axes of MAT b,c,a: (h k l) goes to (k l h).
    const std::vector<std::string> thpp_new_hkl = {"1 1 0", "1 0 1", "0 0 2", "2 1 1", "4 1 0"};
    const Row rows[] = {
        {"CREATE_INS after an FVAR card continued", {{"thpp.ins", thpp_fvar_continued()}}, "READ_INS thpp.ins\n",
         "CREATE_INS\n", "mirvante.ins", "READ_INS", thpp_hkl, Reference::cctbx_as_source},
        {"the new setting's file after an L.S. card closed by its =", {{"thpp.ins", thpp_open_ls()}},
         "READ_INS thpp.ins\n", "MAT 0 1 0 0 0 1 1 0 0\n", "thpp_trans.ins", "READ_INS", thpp_new_hkl, Reference::cctbx,
         thpp_hkl},
        {"CREATE_INS of 27 species", {}, many_species_model(), "CREATE_INS\n", "mirvante.ins", "READ_INS",
         {"1 0 0", "0 1 1", "1 2 3"}, Reference::cctbx},
        {"CREATE_INS P1", {{"NaCl.cif", nacl}}, "READ_CIF NaCl.cif\n", "CREATE_INS P1\n", "NaCl_CIF.INS", "READ_INS",
         nacl_hkl, Reference::cctbx},
        {"CREATE_CFL", {{"NaCl.cif", nacl}}, "READ_CIF NaCl.cif\n", "CREATE_CFL\n", "NaCl_CIF.CFL", "", nacl_hkl,
         Reference::none},
        {"CREATE_PCR", {{"NaCl.cif", nacl}}, "READ_CIF NaCl.cif\n", "CREATE_PCR\n", "NaCl_.pcr", "READ_PCR", nacl_hkl,
         Reference::none},
        {"CREATE_CIF of an instruction file", {{"thpp.ins", fixture("shelx/thpp.ins")}}, "READ_INS thpp.ins\n",
         "CREATE_CIF\n", "thpp_ins.CIF", "READ_CIF", thpp_hkl, Reference::gemmi},
        {"mirvante.cif of the session", {{"thpp.cif", fixture("cif/thpp.cif")}}, "ACTA\nREAD_CIF thpp.cif\n", "",
         "mirvante.cif", "READ_CIF", thpp_hkl, Reference::gemmi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Folder dir;
        for (const auto& [name, text] : row.files) {
            ASSERT_FALSE(text.empty()) << name;
            dir.write(name, text);
        }
        const RunResult made = dir.run({}, row.model + row.write + sf_lines(row.hkl) + "END\n");
        ASSERT_EQ(made.status, 0) << made.out;
        ASSERT_TRUE(dir.has(row.written)) << made.out;
        const std::string text = dir.text(row.written);

        RunResult back;
        if (row.reader.empty()) {
            dir.write("again.cfl", text + "\n" + sf_lines(row.hkl) + "END\n");
            back = dir.run({"again.cfl"}, "");
        } else {
            back = dir.run({}, row.reader + " " + row.written + "\n" + sf_lines(row.hkl) + "END\n");
        }
        EXPECT_EQ(back.status, 0) << back.out;
        EXPECT_FALSE(holds(back.out, "No structure read")) << back.out;
        std::vector<double> f;
        for (const std::string& h : row.hkl) {
            const double before = listed_f(made.out, h), after = listed_f(back.out, h);
            ASSERT_GT(before, 0.0) << h << "\n" << made.out;
            EXPECT_NEAR(after, before, 0.002 * before + 0.01) << h << "\n" << back.out;
            f.push_back(after);
        }

        if (row.reference == Reference::cctbx || row.reference == Reference::cctbx_as_source) {
            EXPECT_EQ(layout_fault(text), "") << text;
            dir.write("for_cctbx.ins", for_cctbx(text));
            bool missing = false;
            const std::vector<double> by_cctbx = cctbx_f(dir.file("for_cctbx.ins"), row.hkl, missing);
            if (missing) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
            ASSERT_EQ(by_cctbx.size(), row.hkl.size());
            if (row.reference == Reference::cctbx_as_source) {
                // (The program's |F| of an anisotropic file differ from cctbx's by up to 1 %.)
                const std::string source = row.files.begin()->first;
                const std::vector<double> given = cctbx_f(dir.file(source), row.source_hkl.empty() ? row.hkl : row.source_hkl, missing);
                ASSERT_EQ(given.size(), by_cctbx.size());
                for (std::size_t k = 0; k < given.size(); ++k)
                    EXPECT_NEAR(by_cctbx[k], given[k], 0.002 * given[k] + 0.01) << row.hkl[k];
            } else {
                for (std::size_t k = 0; k < f.size(); ++k)
                    EXPECT_NEAR(f[k], by_cctbx[k], 0.01 * std::max(1.0, by_cctbx[k])) << row.hkl[k];
            }
        } else if (row.reference == Reference::gemmi) {
            EXPECT_TRUE(IsValidCif(dir.file(row.written)));
            READ_WITH_INDEPENDENT_READER(written, dir.file(row.written));
            const std::string source = row.files.begin()->first;
            if (source.ends_with(".cif")) {
                READ_WITH_INDEPENDENT_READER(given, dir.file(source));
                for (const std::string name : {"_cell_length_a", "_cell_length_b", "_cell_angle_beta",
                                               "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"}) {
                    const std::vector<double> a = cif_numbers(written, name), b = cif_numbers(given, name);
                    ASSERT_EQ(a.size(), b.size()) << name;
                    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1e-4) << name << " " << k;
                }
            } else {
                // Against cctbx's reading of the instruction file it came from: every site at
                // the coordinates gemmi reads (cctbx gives the labels in upper case).
                const std::string by_cctbx = structure_reader::ins_text(dir.file(source));
                std::map<std::string, std::vector<double>> sites;
                const std::vector<std::vector<std::string>> cif_sites = cif_reader::rows(
                    written, {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"});
                for (const std::vector<std::string>& c : cif_sites) {
                    std::string label = c[0];
                    for (char& ch : label) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                    for (std::size_t k = 1; k < 4; ++k) sites[label].push_back(std::atof(c[k].substr(0, c[k].find('(')).c_str()));
                }
                std::size_t n = 0;
                for (const std::string& l : test_support::lines_of(by_cctbx)) {
                    const std::vector<std::string> w = words_of(l);
                    if (w.size() < 8 || w[0] != "site") continue;
                    ++n;
                    ASSERT_EQ(sites.count(w[1]), 1u) << w[1];
                    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(sites[w[1]][k], std::atof(w[5 + k].c_str()), 1e-4) << l;
                }
                if (!by_cctbx.empty()) EXPECT_EQ(n, sites.size());
            }
        }
    }
}

// The two stored cards of the issue as the written files hold them: the FVAR card with its
// continuation line, its three free variables read back; the L.S. card without the "=" that
// continued nothing, so that PLAN stays a card of its own (the build before wrote "L.S. 4 ="
// right above "PLAN  20", and cctbx refused the FVAR file: "illegal continuation line").
TEST(RoundTrip, StoredCardsGoOutWholeOrClosed) {
    Folder dir;
    dir.write("thpp.ins", thpp_fvar_continued());
    dir.write("open.ins", thpp_open_ls());
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nCREATE_INS\nREAD_INS open.ins\nMAT 0 1 0 0 0 1 1 0 0\n"
                                    "READ_INS open.ins\nCREATE_INS\nEND\n");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("open_trans.ins")) << r.out;
    // The last CREATE_INS wrote mirvante.ins from open.ins; the first one's file is read below.
    const std::string trans = dir.text("open_trans.ins");
    EXPECT_TRUE(holds(trans, "\nL.S. 4\nPLAN  20\n")) << trans;
    EXPECT_EQ(layout_fault(trans), "") << trans;
    const std::string ls = dir.text("mirvante.ins");
    EXPECT_TRUE(holds(ls, "\nL.S. 4\n")) << ls;
    EXPECT_EQ(layout_fault(ls), "") << ls;

    const RunResult fvar = dir.run({}, "READ_INS thpp.ins\nCREATE_INS\nEND\n");
    const std::string written = dir.text("mirvante.ins");
    EXPECT_TRUE(holds(written, "\nFVAR 0.35838 =\n   0.87977 0.5\n")) << written;
    EXPECT_EQ(layout_fault(written), "") << written;
    const RunResult back = dir.run({}, "READ_INS mirvante.ins\nEND\n");
    EXPECT_TRUE(holds(back.out, ". FVAR: 0.358379990 0.879769981 0.500000000\n")) << back.out;
    const std::string cctbx = structure_reader::ins_text(dir.file("mirvante.ins"));
    if (cctbx.empty()) return;
    EXPECT_TRUE(holds(cctbx, "group P 1 21/n 1\n")) << cctbx;
}

// The instruction file of 27 species: its SFAC card goes on over two lines, and READ_INS of the
// same file takes every species and every atom (the build before refused it: "SFAC number 16
// names none of the 15 species"); cctbx reads the 27 species in the same order.
TEST(RoundTrip, InstructionFileOfManySpeciesIsReadBackWhole) {
    Folder dir;
    dir.write("NaCl.cif", fixture("real/cif/NaCl.cif"));
    const RunResult r = dir.run({}, "READ_CIF NaCl.cif\n" + many_species_atoms() + "CREATE_INS\nEND\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string text = dir.text("NaCl_CIF.INS");
    const std::string species = "Na Cl Li Be B C N O F Mg Al Si P S K Ca Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge";
    const RunResult back = dir.run({}, "READ_INS NaCl_CIF.INS\nEND\n");
    EXPECT_FALSE(holds(back.out, "No structure read")) << back.out;
    EXPECT_TRUE(holds(back.out, ">> Number of different chemical species in the compound:  27\n")) << back.out;
    EXPECT_TRUE(holds(back.out, " GE1  Ge ")) << back.out;
    const std::string cctbx = structure_reader::ins_text(dir.file("NaCl_CIF.INS"));
    if (cctbx.empty()) return;
    EXPECT_TRUE(holds(cctbx, "sfac " + species + "\n")) << cctbx << text;
}

// The P4P file of FILE ... CREATE_P4P after a SAINT P4P: the cell and the three ORT lines it
// was given, read back by READ_P4P; numpy's cell of the written matrix is the written cell.
TEST(RoundTrip, P4pFileGivesBackItsCellAndMatrix) {
    Folder dir;
    dir.write("cu6_0m.p4p", fixture("ub_digits/cu6_0m.p4p"));
    dir.write("x.hkl", "   1   0   0  100.00    1.00\n   0   1   0   50.00    1.00\n");
    const RunResult r = dir.run({}, "READ_P4P cu6_0m.p4p\nFILE x.hkl CREATE_P4P\nEND\n");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("job_x.P4P")) << r.out;
    const std::vector<std::string> written = test_support::lines_of(dir.text("job_x.P4P"));
    std::map<std::string, std::vector<double>> given, back;
    for (const std::string& l : test_support::lines_of(dir.text("cu6_0m.p4p"))) {
        const std::vector<std::string> w = words_of(l);
        if (w.empty()) continue;
        for (std::size_t k = 1; k < w.size(); ++k) given[w[0]].push_back(std::atof(w[k].c_str()));
    }
    for (const std::string& l : written) {
        const std::vector<std::string> w = words_of(l);
        if (w.empty()) continue;
        for (std::size_t k = 1; k < w.size(); ++k) back[w[0]].push_back(std::atof(w[k].c_str()));
    }
    for (const std::string key : {"CELL", "ORT1", "ORT2", "ORT3"}) {
        ASSERT_EQ(back[key].size() >= 3, true) << key;
        for (std::size_t k = 0; k < 6 && k < given[key].size(); ++k) EXPECT_NEAR(back[key][k], given[key][k], 1e-6) << key << k;
    }
    // The cell at the digits the file gave ("90.000", not "90.0000"), so that the written matrix
    // reads again as one of its own cell (the build before wrote four decimals, and the matrix,
    // whose angles are 90 only within the file's three, was refused on reading back).
    EXPECT_TRUE(holds(dir.text("job_x.P4P"), "CELL       7.2057   11.0792   41.2346    90.000    90.000    90.000"))
        << dir.text("job_x.P4P");
    const RunResult again = dir.run({}, "READ_P4P job_x.P4P\nEND\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(holds(again.out, "not taken")) << again.out;
}

// A cell whose PRF passes five digits of reflections (a = b = c = 60: 154,000 of them between 5
// and 70 degrees at Cu Ka1) and one long axis whose indices pass the three columns of the (hkl)
// field (a = 100, b = c = 4 at 0.5 A: h to 229): the counts of lines 2 and 3 are those of the
// point and reflection lines that follow, every number reads as one, and the XY file holds the
// PRF's points; the library's XY-sigma reader takes the XY file as the same points (the build
// before wrote "*****" for the count and "***" for an index of -100).
TEST(RoundTrip, PatternFilesCarryEveryCountWhole) {
    const struct {
        std::string name, lengths, wave;
        int reflections_above, index_above;
    } cases[] = {
        {"cube", "60 60 60", "1.5406", 99999, 0},
        {"needle", "100 4 4", "0.5", 0, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        const std::vector<std::string> l = words_of(c.lengths);
        dir.write(c.name + ".cif", "data_" + c.name + "\n_cell_length_a " + l[0] + "\n_cell_length_b " + l[1] +
                                       "\n_cell_length_c " + l[2] +
                                       "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                                       "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_atom_site_label\n"
                                       "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                                       "_atom_site_fract_z\nC1 C 0.1 0.2 0.3\n");
        const RunResult r = dir.run({}, "READ_CIF " + c.name + ".cif\nWAVE " + c.wave +
                                            "\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=70 PAT\nEND\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string prf = dir.file(c.name + "_pat_x.PRF"), xy = dir.file(c.name + "_pat_x.XY");
        ASSERT_TRUE(dir.has(c.name + "_pat_x.PRF")) << r.out;
        for (const std::string kind : {".PRF", ".XY"})
            for (const std::string& line : test_support::lines_of(dir.text(c.name + "_pat_x" + kind)))
                if (line.rfind("!", 0) != 0) EXPECT_EQ(line.find('*'), std::string::npos) << line;

        const test_support::ToolRun numpy = test_support::run_tool("pattern_read.py", {"lists", prf, xy}, 127);
        if (numpy.status == 77) MIRVANTE_READER_MISSING("python3-numpy") << "numpy is not installed";
        ASSERT_EQ(numpy.status, 0) << numpy.out;
        std::map<std::string, std::vector<long>> read;
        for (const std::string& line : test_support::lines_of(numpy.out)) {
            const std::vector<std::string> w = words_of(line);
            for (std::size_t k = 1; k < w.size(); ++k) read[w[0]].push_back(std::atol(w[k].c_str()));
        }
        ASSERT_EQ(read["points"].size(), 2u) << numpy.out;
        EXPECT_EQ(read["points"][0], read["points"][1]);
        EXPECT_EQ(read["reflections"][0], read["reflections"][1]);
        EXPECT_GT(read["reflections"][0], c.reflections_above);
        EXPECT_GT(read["index_max"][0], c.index_above);
        EXPECT_EQ(read["xy_points"][0], read["points"][0]);
        EXPECT_EQ(read["xy_same"][0], 1) << numpy.out;

        Pattern_Tools::Pattern_Record pattern;
        Pattern_Tools::Pattern_Error = false;
        // (The free-format reader refuses a header of more than 7 comment lines; the XY-sigma
        // reader skips the "!" lines of this one.)
        Pattern_Tools::Load_Pattern_File(xy, pattern, "XYSIGMA");
        EXPECT_FALSE(Pattern_Tools::Pattern_Error) << Pattern_Tools::Pattern_Error_Message;
        EXPECT_EQ(pattern.Npoints, read["points"][0]);
    }
}
