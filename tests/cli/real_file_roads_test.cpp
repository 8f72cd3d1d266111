// Every real CIF taken along the roads on which the program carries a structure into another form
// and back, and the structure at the end found to be the input's, as cctbx reads both, whatever
// the setting each file is in: the count of each element in the cell and every site's neighbours
// (tests/support/structure_match.h), and, after a transformation, every site's displacement tensor.
// Two R structures on rhombohedral axes written in the form of real files join the corpus.
//   - Written as a CEL, ACE, PDB or SHELX file, then read back in a fresh run and written as a CIF:
//     one row per file and format.
//   - Taken to the other axes of its R group (RHOMB_HEX, HEX_RHOMB), or to the c,a,b cell by MAT
//     when it has anisotropic atoms, then written as a CIF and as an instruction file: one row per
//     file, keyword and file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_match.h"

namespace {

namespace fs = std::filesystem;
using model_reader::Model;
using structure_match::Tolerance;

const std::string kData = MIRVANTE_TEST_DATA;

// The corpus files that hold no structure (a reflection CIF): the corpus test holds their refusal.
const std::vector<std::string> kNoAtoms = {"paracetamol_monomethanolate_data_single_crystal.cif"};

// The neighbours compared lie within 3.5 A; the readings reach a little beyond, so that a
// neighbour at the edge pairs with its own on the other side of it.
constexpr double kRadius = 3.5;
constexpr double kReach = 3.7;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The file that a keyword of a run says it created whose name ends so (case ignored), "" when none;
// the viewer CIF ("_pml.cif") is never taken.
std::string created(const std::string& out, const std::string& keyword, const std::string& ending) {
    const std::size_t typed = out.rfind(">> Input command: " + keyword);
    if (typed == std::string::npos) return {};
    const std::size_t next = out.find(">> Input command: ", typed + 1);
    return test_support::created_file(out.substr(typed, next == std::string::npos ? next : next - typed), ending);
}

// The end of a run's output, for a message.
std::string tail(const std::string& out, std::size_t size = 2500) {
    return out.size() <= size ? out : "..." + out.substr(out.size() - size);
}

std::string row_name(const std::string& text) {
    std::string name;
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The CIFs of the corpus that hold a structure, and two R structures on rhombohedral axes (the
// corpus has its one R structure, caffeine, on hexagonal axes), under tests/data.
std::vector<std::string> structures() {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(kData + "/real/cif")) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && lower(e.path().extension().string()) == ".cif" &&
            std::find(kNoAtoms.begin(), kNoAtoms.end(), name) == kNoAtoms.end())
            files.push_back("real/cif/" + name);
    }
    std::sort(files.begin(), files.end());
    files.push_back("cif/arsenic_rhombohedral.cif");
    files.push_back("cif/ilmenite_rhombohedral.cif");
    return files;
}

// ---------------------------------------------------------------------------------------------
// Written in another format and read back.

struct Format {
    const char* name;
    const char* create;
    const char* ending;  // of the file written
    const char* read;
    Tolerance tolerance;
};

// A PDB file gives its coordinates in 3 decimals of an angstrom and its angles in 2 decimals,
// which over a cell of 40 A move a distance by up to 0.003 A; the others give fractional
// coordinates in 5 or more decimals.
const Format kFormats[] = {
    {"CEL", "CREATE_CEL", ".CEL", "READ_CEL", {.distance = 0.003}},
    {"ACE", "CREATE_ACE", ".ACE", "READ_ACE", {.distance = 0.003}},
    {"PDB", "CREATE_PDB", ".pdb", "READ_PDB", {.distance = 0.005}},
    {"INS", "CREATE_INS", ".ins", "READ_INS", {.distance = 0.003}},
};

struct FormatRow {
    std::string file;
    const Format* format;
};

std::vector<FormatRow> format_rows() {
    std::vector<FormatRow> rows;
    for (const std::string& f : structures())
        for (const Format& format : kFormats) rows.push_back({f, &format});
    return rows;
}

void PrintTo(const FormatRow& row, std::ostream* os) { *os << row.file << " " << row.format->name; }

class WrittenAndReadBack : public ::testing::TestWithParam<FormatRow> {};

TEST_P(WrittenAndReadBack, HoldsTheInputsStructure) {
    const FormatRow& row = GetParam();
    const Format& format = *row.format;
    const std::string name = fs::path(row.file).filename().string();
    const std::string road = name + " through " + format.create + " and " + format.read;

    test_support::RunFolderWithEmptySettings dir;
    fs::copy_file(kData + "/" + row.file, dir.file(name));
    const test_support::RunResult write = dir.run({}, "READ_CIF " + name + "\n" + format.create + "\nEND\n");
    const std::string file = created(write.out, format.create, format.ending);
    ASSERT_NE(file, "") << road << ": " << format.create << " wrote no file\n" << tail(write.out);

    test_support::RunFolderWithEmptySettings again;
    fs::copy_file(dir.file(file), again.file(file));
    const test_support::RunResult read = again.run({}, std::string(format.read) + " " + file + "\nCREATE_CIF\nEND\n");
    const std::string cif = created(read.out, "CREATE_CIF", ".cif");
    ASSERT_NE(cif, "") << road << ": no CIF written from what " << format.read << " read\n" << tail(read.out);

    const std::vector<Model> m = model_reader::read_near({"cif", kData + "/" + row.file, "cif", again.file(cif)}, kReach);
    if (m[0].status == 77 || m[1].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << name << ": cctbx refuses the input\n" << m[0].text;
    Tolerance t = format.tolerance;
    t.radius = kRadius;
    const std::vector<std::string> found = structure_match::differences(m[0], m[1], t);
    EXPECT_TRUE(found.empty()) << road << ": the structure read back (" << m[1].group << ") is not the input's ("
                               << m[0].group << "):\n" << structure_match::joined(found);
}

INSTANTIATE_TEST_SUITE_P(Corpus, WrittenAndReadBack, ::testing::ValuesIn(format_rows()),
                         [](const ::testing::TestParamInfo<FormatRow>& info) {
                             return row_name(fs::path(info.param.file).filename().string() + "_" + info.param.format->name);
                         });

// ---------------------------------------------------------------------------------------------
// Transformed, then written.

// The value of a CIF item on its own line, bare or quoted, "" when the file gives none there.
std::string item_value(const std::string& path, const std::string& item) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || lower(name) != lower(item)) continue;
        std::string rest;
        std::getline(words, rest);
        rest.erase(0, rest.find_first_not_of(" \t"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        if (rest.size() >= 2 && (rest.front() == '\'' || rest.front() == '"')) rest = rest.substr(1, rest.size() - 2);
        return rest;
    }
    return {};
}

bool has_anisotropic_atoms(const std::string& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (lower(line).find("_atom_site_aniso_u_11") != std::string::npos ||
            lower(line).find("_atom_site_aniso_b_11") != std::string::npos)
            return true;
    return false;
}

// Whether the file names an R group by its symbol or its Hall symbol.
bool names_an_r_group(const std::string& path) {
    for (const char* item : {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M", "_space_group_name_Hall",
                             "_symmetry_space_group_name_Hall"}) {
        std::string v = item_value(path, item);
        v.erase(0, v.find_first_not_of("- "));
        if (!v.empty() && std::toupper(static_cast<unsigned char>(v[0])) == 'R') return true;
    }
    return false;
}

// Whether its cell is on hexagonal axes (gamma 120), else on rhombohedral ones.
bool on_hexagonal_axes(const std::string& path) {
    return std::abs(std::stod("0" + item_value(path, "_cell_angle_gamma")) - 120) < 0.5;
}

struct TransformRow {
    std::string file;  // under tests/data
    std::string keyword;
    std::string label;   // of the keyword in the row's name
    bool instructions;   // the instruction file written, else the CIF
};

std::vector<TransformRow> transform_rows() {
    std::vector<TransformRow> rows;
    for (const std::string& f : structures()) {
        const std::string path = kData + "/" + f;
        for (bool ins : {false, true}) {
            if (names_an_r_group(path)) {
                const bool hex = on_hexagonal_axes(path);
                rows.push_back({f, hex ? "HEX_RHOMB" : "RHOMB_HEX", hex ? "HEX_RHOMB" : "RHOMB_HEX", ins});
            }
            if (has_anisotropic_atoms(path)) rows.push_back({f, "MAT 0 0 1 1 0 0 0 1 0", "MAT_cab", ins});
        }
    }
    return rows;
}

void PrintTo(const TransformRow& row, std::ostream* os) {
    *os << row.file << " " << row.keyword << " " << (row.instructions ? "INS" : "CIF");
}

class Transformed : public ::testing::TestWithParam<TransformRow> {};

TEST_P(Transformed, WritesTheInputsStructureAndTensors) {
    const TransformRow& row = GetParam();
    const std::string name = fs::path(row.file).filename().string();
    const char* ending = row.instructions ? ".ins" : ".cif";
    const std::string road = name + " after " + row.keyword + ", " + (row.instructions ? "CREATE_INS" : "CREATE_CIF");

    test_support::RunFolderWithEmptySettings dir;
    fs::copy_file(kData + "/" + row.file, dir.file(name));
    const test_support::RunResult r = dir.run(
        {}, "READ_CIF " + name + "\n" + row.keyword + "\n" + (row.instructions ? "CREATE_INS" : "CREATE_CIF") + "\nEND\n");
    const std::string file = created(r.out, row.instructions ? "CREATE_INS" : "CREATE_CIF", ending);
    // A writer may refuse a model that the keyword could not carry whole, with its message; what
    // it writes is the input's structure.
    ASSERT_NE(file, "") << road << ": no file written\n" << tail(r.out);

    const std::vector<Model> m =
        model_reader::read_near({"cif", kData + "/" + row.file, row.instructions ? "ins" : "cif", dir.file(file)}, kReach);
    if (m[0].status == 77 || m[1].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << name << ": cctbx refuses the input\n" << m[0].text;
    // The rows were chosen from the file's text: cctbx's reading bears them out.
    if (row.label == "MAT_cab") {
        ASSERT_TRUE(std::any_of(m[0].sites.begin(), m[0].sites.end(), [](const model_reader::Site& s) { return s.aniso; }))
            << name << " has no anisotropic atom as cctbx reads it: its row is not one of this keyword";
    } else {
        ASSERT_EQ(m[0].group.substr(0, 1), "R") << name << " has no R group as cctbx reads it (" << m[0].group << ")";
    }
    // The files written give fractional coordinates and U in 5 decimals.
    const Tolerance t{.radius = kRadius, .distance = 0.003, .tensors = true};
    const std::vector<std::string> found = structure_match::differences(m[0], m[1], t);
    EXPECT_TRUE(found.empty()) << road << ": the structure written (" << m[1].group << ") is not the input's ("
                               << m[0].group << "):\n" << structure_match::joined(found);
}

INSTANTIATE_TEST_SUITE_P(Corpus, Transformed, ::testing::ValuesIn(transform_rows()),
                         [](const ::testing::TestParamInfo<TransformRow>& info) {
                             return row_name(fs::path(info.param.file).filename().string() + "_" + info.param.label + "_" +
                                             (info.param.instructions ? "INS" : "CIF"));
                         });

}  // namespace
