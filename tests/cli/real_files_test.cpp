// Every file of the real-file corpus (tests/data/real: CIF and SHELX files from other programs and
// databases) read as a user reads it, one row per file found in the folder at run time, and the
// model compared with the independent readers (cctbx, gemmi, PyCifRW through tests/tools): the
// cell and its su's, the group of the file's own operators, and every site's element,
// coordinates, occupancy, multiplicity and U; then every file written from it read back by them.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli_run.h"
#include "deposition_road.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using model_reader::Model;
using model_reader::Site;
using test_support::created_file;
using test_support::lines_of;

const std::string kReal = std::string(MIRVANTE_TEST_DATA) + "/real";

// Rows that do not hold yet, each with the fault that stops it. A listed row is still run; its
// failures are printed, not counted, and a listed row that holds fails, so that it is taken off
// this list once its fault is mended.
const std::map<std::string, std::string> kAwaitingMend = {};

// Files whose formula and Z give a cell content that their sites do not: the content a
// crystallographer expects is the file's own (formula times Z). Caffeine's molecule lies over
// three orientations about the threefold axis with every occupancy left at 1, so its sites count
// 18 molecules in the cell; 6 (the file's Z) is what the density of caffeine allows.
const std::map<std::string, std::map<std::string, double>> kContentOfTheFile = {
    {"cif/caffeine.cif", {{"c", 48}, {"h", 60}, {"n", 24}, {"o", 12}}},
};

// Files that the program refuses, with the line it must give: only files that are truly not what
// their kind promises (a reflection CIF without atoms; reflection files in other formats under
// the .hkl name, an XDS integration file and a reflection CIF, which FILE does not read).
const std::map<std::string, std::string> kRefused = {
    {"cif/paracetamol_monomethanolate_data_single_crystal.cif", "    > No atoms founded in the CIF file !"},
    {"shelx/INTEGRATE.HKL", "        Error reading line 1 ! Program will stop reading file."},
    {"shelx/cu3182Isup2.hkl", "        Error reading line 1 ! Program will stop reading file."},
};

// Files whose operators put their group in an origin that no symbol names, with the point where
// the origin of their symbol's table row lies in their coordinates (cctbx reads the group of
// Pmmm_shifted_origin.cif as "P m m m (a,b,c-1/4)"). A PDB file gives its group by the CRYST1
// symbol alone, so the PDB written from them holds the atoms moved into that origin, by that
// point, and gemmi reads it in the table's operators, which are not compared there.
const std::map<std::string, std::array<double, 3>> kOriginNoSymbolNames = {{"cif/Pmmm_shifted_origin.cif", {0, 0, 0.25}}};

// The structure whose cell and group a reflection file of the corpus belongs to.
const std::map<std::string, std::string> kPartners = {
    {"shelx/thpp.hkl", "shelx/thpp.ins"},
};

std::string extension(const std::string& name) {
    std::string e = fs::path(name).extension().string();
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

bool is_structure(const std::string& rel) {
    const std::string e = extension(rel);
    return e == ".cif" || e == ".ins" || e == ".res";
}

// The structure files of the corpus (CIF, INS, RES), or its other files, as "sub/name", sorted.
std::vector<std::string> corpus(bool structures) {
    std::vector<std::string> rows;
    for (const char* sub : {"cif", "shelx"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(kReal + "/" + sub, ec)) {
            if (!e.is_regular_file()) continue;
            const std::string rel = std::string(sub) + "/" + e.path().filename().string();
            if (is_structure(rel) == structures) rows.push_back(rel);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::string row_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Holds the failures of a row awaiting its mend: printed at the end, and one failure if none came.
class AwaitingGuard {
public:
    explicit AwaitingGuard(const std::string& rel) {
        if (const auto it = kAwaitingMend.find(rel); it != kAwaitingMend.end()) fault_ = it->second;
        if (fault_.empty()) return;
        reporter_.emplace(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results_);
    }
    AwaitingGuard(const AwaitingGuard&) = delete;
    AwaitingGuard& operator=(const AwaitingGuard&) = delete;
    ~AwaitingGuard() {
        if (!reporter_) return;
        reporter_.reset();
        int failed = 0;
        for (int k = 0; k < results_.size(); ++k) failed += results_.GetTestPartResult(k).failed();
        if (failed == 0) {
            ADD_FAILURE() << "this row holds now: take it off its list (" << fault_ << ")";
            return;
        }
        std::cout << "awaiting its mend (" << fault_ << "): " << failed << " checks fail\n";
        for (int k = 0; k < results_.size() && k < 8; ++k)
            if (results_.GetTestPartResult(k).failed()) std::cout << "  " << results_.GetTestPartResult(k).message() << "\n";
    }

private:
    std::string fault_;
    ::testing::TestPartResultArray results_;
    std::optional<::testing::ScopedFakeTestPartResultReporter> reporter_;
};

double periodic(double a, double b) {
    const double d = a - b;
    return std::fabs(d - std::round(d));
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What a written file holds of the model, and so what is compared.
struct Holds {
    bool cell = true, sus = true, group = true, occupancy = true, multiplicity = true, u = true, u_given_only = false;
    std::size_t label = 64;   // the characters of the label kept
    double xyz = 2e-4;        // the coordinates' tolerance (fractional)
    double su = 1e-6;         // the cell su's tolerance beyond 1 % (ZERR has 4 decimals)
};

// A reading for a message: its lines without the long operator list.
std::string shown(const Model& m) {
    std::string text;
    for (const std::string& l : lines_of(m.text))
        if (l.compare(0, 4, "ops ") != 0) text += l + "\n";
    return text;
}

void compare(const Model& ref, const Model& got, const Holds& h, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(got.status, 0) << shown(got);
    for (std::size_t k = 0; k < 6 && h.cell; ++k) {
        EXPECT_NEAR(got.cell[k], ref.cell[k], k < 3 ? 2e-4 * ref.cell[k] : 0.01) << "cell " << k << "\n" << shown(got);
        if (h.sus) {
            EXPECT_NEAR(got.su[k], ref.su[k], h.su + 0.01 * ref.su[k]) << "cell su " << k;
        }
    }
    if (h.group) {
        const auto count = [](const std::string& ops) { return ops.empty() ? 0 : std::count(ops.begin(), ops.end(), ';') + 1; };
        EXPECT_TRUE(got.ops == ref.ops) << "the group: " << got.group << " (" << count(got.ops) << " operators) against "
                                        << ref.group << " (" << count(ref.ops) << ")";
    }
    ASSERT_EQ(got.sites.size(), ref.sites.size()) << shown(got);
    for (std::size_t i = 0; i < ref.sites.size(); ++i) {
        const Site& r = ref.sites[i];
        const Site& g = got.sites[i];
        SCOPED_TRACE("site " + r.label);
        if (h.label > 0) {
            EXPECT_EQ(lower(g.label), lower(r.label.substr(0, h.label)));
        }
        EXPECT_EQ(lower(g.element), lower(r.element));
        for (std::size_t c = 0; c < 3; ++c) EXPECT_LT(periodic(g.xyz[c], r.xyz[c]), h.xyz) << g.xyz[c] << " " << r.xyz[c];
        if (h.occupancy) {
            EXPECT_NEAR(g.occupancy, r.occupancy, 1e-3);
        }
        if (h.multiplicity) {
            EXPECT_EQ(g.multiplicity, r.multiplicity);
        }
        // An instruction file needs a U where the input gives none: its start value is no fault.
        if (!h.u || (h.u_given_only && !r.aniso && r.u[0] == 0)) continue;
        EXPECT_EQ(g.aniso, r.aniso);
        if (g.aniso != r.aniso) continue;
        for (std::size_t k = 0; k < (r.aniso ? 6u : 1u); ++k) EXPECT_NEAR(g.u[k], r.u[k], 1.5e-4) << "U " << k;
    }
}

// A site of the program's atom list on the console.
struct Listed {
    std::string label, type;
    double xyz[3] = {}, occupancy = 0;
    int multiplicity = 0;
};

// The rows of the atom list printed after a structure file is read: label, type, x, y, z,
// occupancy, multiplicity, U.
std::vector<Listed> listed_atoms(const std::string& out) {
    std::vector<Listed> atoms;
    bool in_list = false;
    for (const std::string& line : lines_of(out)) {
        if (line.find(". ATOM LIST:") != std::string::npos || line.find(". FVAR:") != std::string::npos) {
            in_list = true;
            atoms.clear();
            continue;
        }
        if (!in_list) continue;
        if (line.find("Occ(%)") != std::string::npos || line.find("FVAR:") != std::string::npos ||
            line.find_first_not_of(' ') == std::string::npos) {
            if (!atoms.empty()) in_list = false;
            continue;
        }
        // After a CIF: label, type, x, y, z, occupancy, multiplicity, U; after a SHELX file: the
        // atom's number, label, type, x, y, z, site factor, U_eq, multiplicity, occupancy, U.
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        const bool shelx = !w.empty() && w[0].find_first_not_of("0123456789") == std::string::npos;
        Listed a;
        try {
            if (w.size() < (shelx ? 10u : 7u)) throw std::invalid_argument("short");
            const std::size_t at = shelx ? 1 : 0;
            a.label = w[at];
            a.type = w[at + 1];
            for (std::size_t c = 0; c < 3; ++c) a.xyz[c] = std::stod(w[at + 2 + c]);
            a.occupancy = std::stod(w[shelx ? 9 : 5]);
            a.multiplicity = std::stoi(w[shelx ? 8 : 6]);
        } catch (const std::exception&) {
            in_list = false;
            continue;
        }
        atoms.push_back(a);
    }
    return atoms;
}

void compare_listing(const Model& ref, const std::string& out) {
    SCOPED_TRACE("the atom list on the console");
    const std::vector<Listed> atoms = listed_atoms(out);
    ASSERT_EQ(atoms.size(), ref.sites.size()) << out;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const Site& r = ref.sites[i];
        SCOPED_TRACE("site " + r.label);
        EXPECT_EQ(lower(atoms[i].label), lower(r.label));
        // The type's element: its leading letters (a charge such as Ca2+ follows them).
        const std::string& t = atoms[i].type;
        const std::size_t letters = std::find_if(t.begin(), t.end(), [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); }) - t.begin();
        EXPECT_EQ(lower(t.substr(0, letters)), lower(r.element)) << t;
        for (std::size_t c = 0; c < 3; ++c) EXPECT_LT(periodic(atoms[i].xyz[c], r.xyz[c]), 2e-4);
        EXPECT_NEAR(atoms[i].occupancy, r.occupancy, 1e-3);
        EXPECT_EQ(atoms[i].multiplicity, r.multiplicity);
    }
}

// The SFAC and UNIT cards as a count per type.
std::map<std::string, double> cell_content(const Model& ins) {
    std::istringstream types(ins.sfac), numbers(ins.unit);
    std::map<std::string, double> content;
    std::string type;
    double n = 0;
    while (types >> type && numbers >> n) content[lower(type)] = n;
    return content;
}

// The cell content of an instruction file against the model's: for a SHELX input its own UNIT
// (an author's count, kept), for a file listed above its formula times Z, else per element the
// sum of occupancy times multiplicity.
void compare_content(const std::string& rel, const Model& ref, const Model& ins) {
    SCOPED_TRACE("SFAC/UNIT of the instruction file");
    std::map<std::string, double> content;
    if (const auto it = kContentOfTheFile.find(rel); it != kContentOfTheFile.end()) {
        content = it->second;
    } else if (!ref.unit.empty()) {
        content = cell_content(ref);
    } else {
        for (const Site& s : ref.sites) content[lower(s.element)] += s.occupancy * s.multiplicity;
    }
    std::map<std::string, double> written = cell_content(ins);
    for (const auto& [element, count] : content)
        EXPECT_NEAR(written[element], count, 0.011 + 1e-3 * count) << element << ": SFAC " << ins.sfac << ", UNIT " << ins.unit;
}

// The lines of a written file that are not comments, for comparing two writings of one model.
std::vector<std::string> body(const std::string& text) {
    std::vector<std::string> kept;
    for (const std::string& l : lines_of(text))
        if (l.compare(0, 1, "#") != 0 && l.compare(0, 3, "REM") != 0) kept.push_back(l);
    return kept;
}

// The density that the first ">> Density (g/cm3)" line of a run gives, -1 when none does.
double density_shown(const std::string& out) {
    const std::size_t at = out.find(">> Density (g/cm3)");
    const std::size_t eq = at == std::string::npos ? at : out.find('=', at);
    return eq == std::string::npos ? -1.0 : std::strtod(out.c_str() + eq + 1, nullptr);
}

class RealStructureFile : public ::testing::TestWithParam<std::string> {};

TEST_P(RealStructureFile, ReadAndWrittenAsTheIndependentReadersReadIt) {
    const std::string rel = GetParam();
    const std::string input = fs::path(rel).filename().string();
    const bool cif = extension(rel) == ".cif";
    test_support::RunFolderWithEmptySettings dir;
    fs::copy_file(kReal + "/" + rel, dir.file(input));

    const Model ref = model_reader::read({cif ? "cif" : "ins", dir.file(input)})[0];
    if (ref.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    const auto refused = kRefused.find(rel);
    if (refused != kRefused.end()) {
        // The independent reader finds no structure in it either.
        EXPECT_EQ(ref.status, 2) << shown(ref);
        const test_support::RunResult r = dir.run({}, (cif ? "READ_CIF " : "READ_INS ") + input + "\nEND\n");
        EXPECT_TRUE(test_support::holds(r.out, refused->second + "\n")) << r.out;
        return;
    }
    ASSERT_EQ(ref.status, 0) << "the independent reader refuses " << rel << ": " << shown(ref);

    AwaitingGuard guard(rel);
    const std::string read = cif ? "READ_CIF " + input : "READ_INS " + input;
    const test_support::RunResult r =
        dir.run({}, read + "\nCREATE_CIF\nCREATE_INS\nCREATE_PDB\nCREATE_XYZ\nCREATE_CEL\nCREATE_ACE\n" + read +
                        " PYMOL\nCELL " + input + "\nEND\n");
    EXPECT_EQ(r.status, 0);
    if (ref.no_sites) {
        // A file of cards without atoms gives no structure: the model stays the empty one of a
        // fresh run, and each writer says it has no structure of the file to write.
        EXPECT_TRUE(test_support::holds(r.out, "No structure read from " + input + ": the model is left as it was"))
            << r.out;
        EXPECT_TRUE(test_support::holds(r.out, "No structure read from " + input + " : CREATE_XYZ can not be performed !"))
            << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
        const std::string stem = std::filesystem::path(input).stem().string();
        for (const std::string& name : dir.left()) {
            if (name != input) {
                EXPECT_EQ(name.find(stem), std::string::npos) << name;
            }
        }
        return;
    }
    compare_listing(ref, r.out);
    if (ref.density >= 0) {
        // A CIF that gives its formula and Z is analysed once read: the density they make.
        SCOPED_TRACE("the density of the formula and Z");
        EXPECT_GT(ref.density, 0) << "cctbx does not parse the formula: " << shown(ref);
        EXPECT_NEAR(density_shown(r.out), ref.density, 6e-4 + 1e-3 * ref.density) << r.out.substr(0, 6000);
    }
    {
        // CELL with the file reads its cell alone.
        SCOPED_TRACE("CELL " + input);
        const std::size_t asked = r.out.find("Input command: CELL ");
        const std::size_t at = asked == std::string::npos ? asked : r.out.find("CELL PARAMETERS:", asked);
        ASSERT_NE(at, std::string::npos) << r.out;
        std::istringstream in(r.out.substr(at + 16, r.out.find('\n', at) - at - 16));
        for (std::size_t k = 0; k < 6; ++k) {
            double v = 0;
            ASSERT_TRUE(in >> v) << r.out.substr(at, 120);
            EXPECT_NEAR(v, ref.cell[k], k < 3 ? 2e-4 * ref.cell[k] : 0.01) << k;
        }
    }

    const std::string out_cif = created_file(r.out, ".cif");
    const std::string out_ins = created_file(r.out, ".ins");
    const std::string out_pdb = created_file(r.out, ".pdb");
    const std::string out_xyz = created_file(r.out, ".xyz");
    const std::string out_pml = created_file(r.out, "_pml.cif");
    for (const std::string& f : {out_cif, out_ins, out_pdb, out_xyz, out_pml}) ASSERT_NE(f, "") << r.out;

    for (const std::string& f : {out_cif, out_pml}) {
        EXPECT_TRUE(IsValidCif(dir.file(f)));
        const cif_reader::Reading back = cif_reader::read(dir.file(f));
        if (back.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader";
        EXPECT_EQ(back.status, 0) << f << ": " << back.out;
    }
    const std::vector<Model> back =
        model_reader::read({"cif", dir.file(out_cif), "ins", dir.file(out_ins), "pdb", dir.file(out_pdb), "cif",
                            dir.file(out_pml)});
    for (const Model& m : back)
        if (m.status == 77) MIRVANTE_READER_MISSING("python3-cctbx python3-gemmi") << "cctbx or gemmi is not installed";
    compare(ref, back[0], Holds{}, "the CIF written, read by cctbx");
    compare(ref, back[1], Holds{.u_given_only = true, .label = 4, .su = 5.1e-5}, "the INS written, read by cctbx");
    compare_content(rel, ref, back[1]);
    // A PDB file holds no su's and no U on the crystal axes, and its coordinates in 3 decimals of an angstrom.
    Model in_table_origin = ref;
    const auto origin = kOriginNoSymbolNames.find(rel);
    if (origin != kOriginNoSymbolNames.end())
        for (Site& site : in_table_origin.sites)
            for (std::size_t c = 0; c < 3; ++c) site.xyz[c] -= origin->second[c];
    compare(in_table_origin, back[2],
            Holds{.sus = false, .group = origin == kOriginNoSymbolNames.end(), .u = false, .label = 4,
                  .xyz = 1.5e-3 / std::min({ref.cell[0], ref.cell[1], ref.cell[2]})},
            "the PDB written, read by gemmi");
    compare(ref, back[3], Holds{.sus = false, .occupancy = false, .u = false}, "the viewer CIF, read by cctbx");

    const structure_reader::Reading xyz = structure_reader::read("xyz", dir.file(out_xyz));
    if (xyz.status == 77) MIRVANTE_READER_MISSING("python3-pymatgen") << "pymatgen is not installed";
    ASSERT_EQ(xyz.status, 0);
    ASSERT_EQ(xyz.lines.size(), ref.sites.size());
    for (std::size_t i = 0; i < ref.sites.size(); ++i)
        EXPECT_EQ(lower(xyz.lines[i].substr(5, xyz.lines[i].find(' ', 5) - 5)), lower(ref.sites[i].element)) << xyz.lines[i];

    // The PowderCell and CaRIne files, read back by the program: the cell and each site's element
    // (the formats hold no label, and the group by its number alone). A structure written in the
    // setting its number builds has another cell, whose distances number_setting_files_test checks.
    const bool carried = test_support::holds(r.out, "the cell and the atoms are written in");
    for (const std::string& ending : {std::string(".CEL"), std::string(".ACE")}) {
        const std::string f = created_file(r.out, ending);
        ASSERT_NE(f, "") << r.out;
        test_support::RunFolderWithEmptySettings again;
        fs::copy_file(dir.file(f), again.file(f));
        const test_support::RunResult a = again.run({}, (ending == ".CEL" ? "READ_CEL " : "READ_ACE ") + f + "\nCREATE_CIF\nEND\n");
        const std::string c = created_file(a.out, ".cif");
        ASSERT_NE(c, "") << a.out;
        compare(ref, model_reader::read({"cif", again.file(c)})[0], Holds{.cell = !carried, .sus = false, .group = false, .occupancy = false, .multiplicity = false, .u = false, .label = 0, .xyz = 1},
                "the " + ending + " file read back");
    }

    // Given on the command line, the file gives the same files as the keywords (none of its own kind).
    test_support::RunFolder line;
    line.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_CIF = 1\ncreate_INS = 1\ncreate_PDB = 1\n");
    fs::copy_file(kReal + "/" + rel, line.file(input));
    const test_support::RunResult l = line.run({input}, "");
    EXPECT_EQ(l.status, 0);
    std::vector<std::pair<std::string, std::string>> files = {{".pdb", out_pdb}};
    files.emplace_back(cif ? ".ins" : ".cif", cif ? out_ins : out_cif);
    for (const auto& [ending, keyword_file] : files) {
        const std::string f = created_file(l.out, ending);
        ASSERT_NE(f, "") << l.out;
        if (ending != ".ins") {
            EXPECT_EQ(body(line.text(f)), body(dir.text(keyword_file))) << f << " against " << keyword_file;
            continue;
        }
        // The two roads may list the operators of one group in another order and with other
        // centring translations: the cards but those, and the group cctbx reads, are the same.
        const auto without_symm = [](std::vector<std::string> lines) {
            std::erase_if(lines, [](const std::string& l) { return l.rfind("SYMM", 0) == 0; });
            return lines;
        };
        EXPECT_EQ(without_symm(body(line.text(f))), without_symm(body(dir.text(keyword_file)))) << f << " against " << keyword_file;
        compare(ref, model_reader::read({"ins", line.file(f)})[0], Holds{.u_given_only = true, .label = 4, .su = 5.1e-5},
                "the INS written from the command line, read by cctbx");
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealStructureFile, ::testing::ValuesIn(corpus(true)), row_name);

class RealReflectionFile : public ::testing::TestWithParam<std::string> {};

// FILE reads every reflection cctbx reads; with its structure's cell and group, RINT gives the
// agreement of the equivalents as cctbx's merge does.
TEST_P(RealReflectionFile, ReadAsTheIndependentReadersReadIt) {
    const std::string rel = GetParam();
    const std::string input = fs::path(rel).filename().string();
    test_support::RunFolderWithEmptySettings dir;
    fs::copy_file(kReal + "/" + rel, dir.file(input));
    const auto partner = kPartners.find(rel);
    std::string structure, read;
    if (partner != kPartners.end()) {
        structure = fs::path(partner->second).filename().string();
        fs::copy_file(kReal + "/" + partner->second, dir.file(structure));
        read = (extension(structure) == ".cif" ? "READ_CIF " : "READ_INS ") + structure + "\n";
    }
    const Model ref =
        model_reader::read({"hkl", dir.file(input) + (structure.empty() ? "" : "," + dir.file(structure))})[0];
    if (ref.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(ref.status, 0) << ref.text;

    if (const auto refused = kRefused.find(rel); refused != kRefused.end()) {
        const test_support::RunResult r = dir.run({}, "FILE " + input + "\nEND\n");
        EXPECT_TRUE(test_support::holds(r.out, refused->second + "\n")) << r.out;
        return;
    }
    AwaitingGuard guard(rel);
    const test_support::RunResult r = dir.run({}, read + "FILE " + input + "\n" + (structure.empty() ? "" : "RINT\n") + "END\n");
    EXPECT_EQ(r.status, 0);
    // The first count of the run is the list read.
    long count = -1;
    double rint = -1;
    for (const std::string& l : lines_of(r.out)) {
        const std::size_t colon = l.find(':');
        const std::size_t equal = l.find('=');
        if (count < 0 && l.find("Total number of reflections") != std::string::npos && colon != std::string::npos)
            count = std::stol(l.substr(colon + 1));
        if (l.find(". R_int (%)") != std::string::npos && equal != std::string::npos) rint = std::stod(l.substr(equal + 1));
    }
    EXPECT_EQ(count, ref.reflections) << r.out;
    if (ref.rint < 0) return;
    EXPECT_NEAR(rint / 100.0, ref.rint, 5e-5) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealReflectionFile, ::testing::ValuesIn(corpus(false)), row_name);

// Every bond and hydrogen-bond row of the CIF (D...A and H...A) holds the distance that gemmi
// computes from the file's own cell, operators (by their ids) and the row's symmetry codes
// (tests/tools/geometry_read.py): a code that names another operator gives another atom.
void expect_geometry_of_its_own_symmetry(const std::string& path, const std::string& what) {
    const test_support::ToolRun run = test_support::run_tool("geometry_read.py", {path}, 127);
    if (run.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
    ASSERT_EQ(run.status, 0) << run.out;
    for (const std::string& line : lines_of(run.out)) {
        std::istringstream words(line);
        std::string kind, first, second, code, listed, computed;
        if (!(words >> kind >> first >> second >> code >> listed >> computed)) continue;
        const double value = std::strtod(listed.c_str(), nullptr);
        const double distance = std::strtod(computed.c_str(), nullptr);
        // The listed digits and the rounding of the coordinates: 0.01 A; a wrong operator moves
        // an atom by a lattice-sized length.
        EXPECT_TRUE(std::isfinite(distance) && std::fabs(distance - value) <= 0.01) << what << ": " << line;
    }
}

}  // namespace

class RealArchive : public ::testing::TestWithParam<std::string> {};

// The deposition archive built from each real CIF (with no import.cif beside it) is a CIF that
// gemmi and PyCifRW read, whatever the loop orders, text fields and quoting of its input, and it
// holds the input's atoms.
TEST_P(RealArchive, IsACifTheIndependentReadersRead) {
    const std::string rel = GetParam();
    test_support::RunFolderWithEmptySettings dir;
    fs::copy_file(kReal + "/" + rel, dir.file("job.cif"));
    const test_support::RunResult r = dir.run({"CREATE_ARCHIVE", "job"}, "y\n");
    EXPECT_EQ(r.status, 0);
    const std::string archive = dir.file("mirvante_archive.cif");
    ASSERT_TRUE(fs::exists(archive)) << r.out;
    EXPECT_TRUE(IsValidCif(archive));
    const cif_reader::Reading back = cif_reader::read(archive);
    if (back.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader";
    EXPECT_EQ(back.status, 0) << back.out;
    if (kRefused.count(rel) != 0) return;
    EXPECT_EQ(back.values.count("_atom_site_fract_x"), 1u) << "the archive lost the atoms of " << rel;
    // The archive's model is the input's: its group (the operators the coordinates were refined
    // in, whatever origin the bare symbol leaves unsaid), cell and sites, as cctbx reads both. A
    // length that the symmetry makes equal to a is written without its su, so su's are not
    // compared here.
    const std::vector<Model> models = model_reader::read({"cif", dir.file("job.cif"), "cif", archive});
    for (const Model& m : models)
        if (m.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(models[0].status, 0) << models[0].text;
    compare(models[0], models[1], Holds{.sus = false}, "the archive, read by cctbx");
    expect_geometry_of_its_own_symmetry(archive, "the archive of " + rel);
}

std::vector<std::string> corpus_cifs() {
    std::vector<std::string> rows = corpus(true);
    std::erase_if(rows, [](const std::string& rel) { return extension(rel) != ".cif"; });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealArchive, ::testing::ValuesIn(corpus_cifs()), row_name);

namespace {

// The experiment items that the archive takes from its refinement CIF: the crystal, the cell
// measurement, the diffractometer and its radiation, and the transmissions.
constexpr const char* kExperimentItems[] = {
    "_exptl_crystal_description",      "_exptl_crystal_colour",           "_cell_measurement_temperature",
    // The temperature of the data collection and the absorption correction made.
    "_diffrn_ambient_temperature",     "_exptl_absorpt_correction_type",
    "_cell_measurement_reflns_used",   "_cell_measurement_theta_min",     "_cell_measurement_theta_max",
    "_diffrn_measurement_device_type", "_diffrn_measurement_method",      "_diffrn_detector",
    "_diffrn_radiation_wavelength",    "_diffrn_radiation_type",          "_diffrn_radiation_source",
    "_diffrn_radiation_monochromator", "_exptl_absorpt_correction_t_min", "_exptl_absorpt_correction_t_max",
    // The moiety formula as given: the sum alone loses a solvent of crystallisation.
    "_chemical_formula_moiety",
};

// R(sigma) under its current name holds the input's value, under the current or the older name.
void expect_r_sigma_of(const cif_reader::Reading& input, const cif_reader::Reading& back) {
    auto given = input.values.find("_diffrn_reflns_av_uneti/neti");
    if (given == input.values.end() || given->second == R"(["?"])")
        given = input.values.find("_diffrn_reflns_av_sigmai/neti");
    if (given == input.values.end() || given->second == R"(["?"])") return;
    const auto found = back.values.find("_diffrn_reflns_av_uneti/neti");
    ASSERT_NE(found, back.values.end()) << "R(sigma) is lost";
    EXPECT_EQ(found->second, given->second) << "R(sigma)";
}

// A value as the reader prints it (a JSON array) without the line ends and blanks that open or
// close a text of one value: a text field and a quoted text of the same words are one value.
std::string experiment_value(std::string json) {
    if (json.size() < 4 || json.rfind("[\"", 0) != 0 || json.compare(json.size() - 2, 2, "\"]") != 0) return json;
    std::string text = json.substr(2, json.size() - 4);
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string edge : {"\\n", " "}) {
            if (text.rfind(edge, 0) == 0) text.erase(0, edge.size()), cut = true;
            if (text.size() >= edge.size() && text.compare(text.size() - edge.size(), edge.size(), edge) == 0)
                text.erase(text.size() - edge.size()), cut = true;
        }
    }
    return "[\"" + text + "\"]";
}

// Every experiment item the input gives a value holds that value in the CIF read back: the
// wavelength too, as the input writes it, whatever anode line the session locked it to.
void expect_experiment_of(const cif_reader::Reading& input, const cif_reader::Reading& back) {
    for (const char* item : kExperimentItems) {
        const auto given = input.values.find(item);
        if (given == input.values.end() || given->second == R"(["?"])" || given->second == R"(["."])") continue;
        const auto found = back.values.find(item);
        ASSERT_NE(found, back.values.end()) << item << " is lost";
        EXPECT_EQ(experiment_value(found->second), experiment_value(given->second)) << item;
    }
}

// The crystal sizes and the cell volume the input gives hold their numbers in the CIF read back,
// whatever their digits: a size below a micrometre is not rounded, a large volume not cut.
void expect_sizes_and_volume_of(const cif_reader::Reading& input, const cif_reader::Reading& back) {
    // The number of a value as the reader prints it (a JSON array of one text), its su left out.
    const auto number = [](const std::string& json) -> std::optional<double> {
        if (json.rfind("[\"", 0) != 0) return std::nullopt;
        const std::string text = json.substr(2);
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return std::nullopt;
        return v;
    };
    for (const char* item : {"_exptl_crystal_size_max", "_exptl_crystal_size_mid", "_exptl_crystal_size_min",
                             "_cell_volume"}) {
        const auto given = input.values.find(item);
        if (given == input.values.end()) continue;
        const std::optional<double> value = number(given->second);
        if (!value) continue;
        const auto found = back.values.find(item);
        ASSERT_NE(found, back.values.end()) << item << " is lost";
        const std::optional<double> written = number(found->second);
        ASSERT_TRUE(written.has_value()) << item << " " << found->second << " for " << given->second;
        EXPECT_NEAR(*written, *value, 1e-6 * std::fabs(*value)) << item << " " << found->second << " for " << given->second;
    }
}

}  // namespace

class RealArchiveGeometry : public ::testing::TestWithParam<std::string> {};

// The names whose columns the archive road must keep as gemmi reads them in the input: the
// atoms, and every bond and angle row (its labels and its value).
const char* const kRoadColumns[] = {
    "_atom_site_label",           "_atom_site_fract_x",           "_atom_site_fract_y",
    "_atom_site_fract_z",         "_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2",
    "_geom_bond_distance",        "_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2",
    "_geom_angle_atom_site_label_3", "_geom_angle",
};

// The archive of each real CIF, its completion and the global CIF that gathers it read in gemmi
// and PyCifRW, each with the input's atoms, the input's bond and angle rows and the input's
// values of the experiment items.
TEST_P(RealArchiveGeometry, TheRoadKeepsTheAtomsTheBondsAndAnglesAndTheExperiment) {
    const std::string rel = GetParam();
    // A file without atoms gives no archive road (the test above holds its refusal).
    if (kRefused.count(rel) != 0) return;
    test_support::RunFolderWithEmptySettings dir;
    fs::copy_file(kReal + "/" + rel, dir.file("job.cif"));
    const cif_reader::Reading input = cif_reader::read(dir.file("job.cif"));
    if (input.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader";
    ASSERT_EQ(input.status, 0) << input.out;

    const test_support::DepositionRun run = test_support::run_deposition_road(dir);
    ASSERT_EQ(run.archive.status, 0) << run.archive.out;
    EXPECT_EQ(run.completion.status, 0) << run.completion.out;
    EXPECT_EQ(run.global.status, 0) << run.global.out;

    for (const char* written : test_support::kDepositionFiles) {
        SCOPED_TRACE(written);
        ASSERT_TRUE(fs::exists(dir.file(written))) << run.archive.out << run.completion.out << run.global.out;
        const cif_reader::Reading back = cif_reader::read(dir.file(written));
        ASSERT_EQ(back.status, 0) << back.out;
        expect_sizes_and_volume_of(input, back);
        for (const char* name : kRoadColumns) {
            const auto in = input.values.find(name);
            const auto out = back.values.find(name);
            EXPECT_EQ(out == back.values.end() ? "(none)" : out->second, in == input.values.end() ? "(none)" : in->second)
                << name;
        }
        expect_experiment_of(input, back);
        expect_r_sigma_of(input, back);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealArchiveGeometry, ::testing::ValuesIn(corpus_cifs()), row_name);

namespace {

// The listed rows of a command: the lines after its echo up to the next prompt, as words.
std::vector<std::vector<std::string>> listed_rows(const std::string& out, const std::string& keyword) {
    std::vector<std::vector<std::string>> rows;
    bool in = false;
    for (const std::string& l : lines_of(out)) {
        if (!in) {
            in = l == "      >> Input command: " + keyword;
            continue;
        }
        if (l.find("> Enter keyword") != std::string::npos) break;
        std::istringstream words(l);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

}  // namespace

class RealGeometryListing : public ::testing::TestWithParam<std::string> {};

// Every geometry loop of each real CIF, in whatever item order the file gives it and however it
// ends, listed row by row with the labels and values the independent reader finds under their
// names; a file without the loop says so.
TEST_P(RealGeometryListing, EveryRowByItsItemNames) {
    const std::string rel = GetParam();
    test_support::RunFolderWithEmptySettings dir;
    fs::copy_file(kReal + "/" + rel, dir.file("job.cif"));
    const cif_reader::Reading reading = cif_reader::read(dir.file("job.cif"));
    if (reading.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader";
    ASSERT_EQ(reading.status, 0) << reading.out;
    const struct {
        const char* keyword;
        std::vector<std::string> names;
        const char* none;
    } kinds[] = {
        {"WRITE_BONDS",
         {"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance"},
         "No bonds founded"},
        {"WRITE_ANGLES",
         {"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2", "_geom_angle_atom_site_label_3",
          "_geom_angle"},
         "No angles founded"},
        {"WRITE_TORSION",
         {"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2", "_geom_torsion_atom_site_label_3",
          "_geom_torsion_atom_site_label_4", "_geom_torsion"},
         "No torsion angles founded"},
        {"WRITE_HTAB",
         {"_geom_hbond_atom_site_label_d", "_geom_hbond_atom_site_label_h", "_geom_hbond_atom_site_label_a",
          "_geom_hbond_distance_dh", "_geom_hbond_distance_ha", "_geom_hbond_distance_da", "_geom_hbond_angle_dha",
          "_geom_hbond_site_symmetry_a"},
         "No hydrogen bonds founded"},
    };
    const test_support::RunResult r = dir.run(
        {}, "READ_CIF job.cif\nEXPERT\nWRITE_BONDS\nWRITE_ANGLES\nWRITE_TORSION\nWRITE_HTAB\nxx\n");
    EXPECT_EQ(r.status, 0);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.keyword);
        const std::vector<std::vector<std::string>> expected = cif_reader::rows(reading, kind.names);
        const std::vector<std::vector<std::string>> listed = listed_rows(r.out, kind.keyword);
        if (expected.empty()) {
            ASSERT_EQ(listed.size(), 1u) << r.out;
            EXPECT_NE(listed[0].size(), 0u);
            EXPECT_NE(r.out.find(kind.none), std::string::npos);
        } else {
            EXPECT_EQ(listed, expected) << r.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealGeometryListing, ::testing::ValuesIn(corpus_cifs()), row_name);
