// The occupancy that each writer writes, whatever read the structure and whatever was asked before:
// a real CIF with special positions or partial occupancies is written by the program as a CEL, ACE,
// PDB, SHELX and PCR file; each of those (and the CIF itself) is read by its reader, and the
// instruction file, the PCR file and the CIF then written, once straight away and once after
// LST_ATOMS and CREATE_CFL, must give the input's content of the cell. The instruction files and
// CIFs are read by cctbx (tests/support/structure_match.h counts each element in the cell as
// occupancy times multiplicity). A PCR file is counted here from its Occ column: Occ is the site's
// occupancy times its multiplicity m over the general multiplicity M of the group, so that an atom
// puts Occ x M atoms in the cell; M is the number of operators of the cell in cctbx's reading of the
// input. One row per input file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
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
using structure_match::Content;

const std::string kData = MIRVANTE_TEST_DATA;

// Special positions in three groups (Ag on the 4a site of F m -3 m, 1/48 of the general position)
// and half-occupied and disordered sites (thpp's N3 and C3 at 0.5, C7A and C7B at 0.880 and 0.120).
const char* const kInputs[] = {"thpp.cif", "Ag_silver.cif", "CaTiO3.cif", "C_graphite_hex.cif"};

// A reader and the writer whose file it reads (none: the input CIF itself).
struct Road {
    const char* name;
    const char* read;
    const char* create;
    const char* ending;
};

const Road kRoads[] = {
    {"CIF", "READ_CIF", "", ""},
    {"INS", "READ_INS", "CREATE_INS", ".ins"},
    {"PCR", "READ_PCR", "CREATE_PCR", ".pcr"},
    {"CEL", "READ_CEL", "CREATE_CEL", ".cel"},
    {"ACE", "READ_ACE", "CREATE_ACE", ".ace"},
    {"PDB", "READ_PDB", "CREATE_PDB", ".pdb"},
};

// What comes between the read and the writers: nothing, or a listing and a keyword file, which
// must leave the model's occupancies as they were.
const char* const kBefore[] = {"", "LST_ATOMS\nCREATE_CFL\n"};

// The occupancy columns that the instruction and PCR files give an atom, on the roads whose files
// carry the input's digits (a CEL, ACE or PDB file gives a partial occupancy in fewer).
struct Pinned {
    const char* input;
    const char* roads;
    const char* label;
    const char* ins;
    const char* pcr;
};

const Pinned kPinned[] = {
    {"thpp.cif", "CIF", "N3", "10.500016", "0.500016"},
    {"thpp.cif", "CIF", "C7A", "10.879770", "0.87977"},
    {"thpp.cif", "CIF", "C7B", "10.120230", "0.12023"},
    {"Ag_silver.cif", "CIF INS PCR CEL ACE PDB", "Ag", "10.020833", "0.020833"},
};

std::string tail(const std::string& out, std::size_t size = 2500) {
    return out.size() <= size ? out : "..." + out.substr(out.size() - size);
}

using test_support::words_of;

bool is_number(const std::string& w) {
    std::istringstream in(w);
    double v = 0;
    return static_cast<bool>(in >> v) && in.eof();
}

// An element as cctbx names it, from a species column ("AG", "Ca", "O2-").
std::string element_of(const std::string& type) {
    std::string e;
    for (char c : type) {
        if (!std::isalpha(static_cast<unsigned char>(c)) || e.size() == 2) break;
        e += static_cast<char>(e.empty() ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    }
    return e;
}

// The atom lines of a PCR file: after the "!Atom" header, each line that begins with a label
// (the code, beta and code lines that follow an atom begin with numbers), up to the next comment.
std::vector<std::vector<std::string>> pcr_atoms(const std::string& text) {
    std::vector<std::vector<std::string>> atoms;
    bool in = false;
    for (const std::string& line : test_support::lines_of(text)) {
        if (line.rfind("!Atom", 0) == 0) {
            in = true;
        } else if (in && line.rfind("!", 0) == 0 && !atoms.empty()) {
            break;
        } else if (in && line.rfind("!", 0) != 0) {
            const std::vector<std::string> w = words_of(line);
            if (w.size() >= 7 && !is_number(w[0])) atoms.push_back(w);
        }
    }
    return atoms;
}

// The content of the cell that a PCR file gives: Occ x M for each atom.
Content pcr_content(const std::string& text, int general) {
    Content content;
    for (const auto& w : pcr_atoms(text)) content[element_of(w[1])] += std::stod(w[6]) * general;
    return content;
}

int operator_count(const Model& m) {
    if (m.ops.empty()) return 0;
    int n = 1;
    for (char c : m.ops) n += c == ';';
    return n;
}

// The word of the line of an atom (its first word, case ignored) at a place, "" when none.
std::string column_of(const std::vector<std::vector<std::string>>& lines, const std::string& label, std::size_t at) {
    const auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    for (const auto& w : lines)
        if (w.size() > at && upper(w[0]) == upper(label)) return w[at];
    return {};
}

std::vector<std::vector<std::string>> line_words(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    for (const std::string& line : test_support::lines_of(text)) lines.push_back(words_of(line));
    return lines;
}

// One run of a road: the folder it ran in, the files it wrote and what it printed.
struct Written {
    const Road* via = nullptr;
    std::string road;
    std::unique_ptr<test_support::RunFolderWithEmptySettings> dir;
    std::string ins, pcr, cif, out;
};

class OccupancyRoads : public ::testing::TestWithParam<const char*> {};

TEST_P(OccupancyRoads, EveryWrittenFileGivesTheInputsCellContent) {
    const std::string input = GetParam();
    const std::string path = kData + "/real/cif/" + input;

    // The files of the other formats, written from the CIF.
    test_support::RunFolderWithEmptySettings first;
    fs::copy_file(path, first.file(input));
    std::string script = "READ_CIF " + input + "\n";
    for (const Road& road : kRoads)
        if (*road.create != '\0') script += std::string(road.create) + "\n";
    const test_support::RunResult made = first.run({}, script + "END\n");

    std::vector<Written> runs;
    for (const Road& road : kRoads) {
        std::string source = input;
        if (*road.create != '\0') {
            source = test_support::created_file(made.out, road.ending);
            ASSERT_NE(source, "") << input << ": " << road.create << " wrote no file\n" << tail(made.out);
        }
        for (const char* before : kBefore) {
            Written w;
            w.via = &road;
            w.road = input + " through " + road.name + (*before != '\0' ? " after LST_ATOMS and CREATE_CFL" : "");
            w.dir = std::make_unique<test_support::RunFolderWithEmptySettings>();
            fs::copy_file(first.file(source), w.dir->file(source));
            w.out = w.dir->run({}, std::string(road.read) + " " + source + "\n" + before +
                                       "CREATE_INS\nCREATE_PCR\nCREATE_CIF\nEND\n")
                        .out;
            w.ins = test_support::created_file(w.out, ".ins");
            w.pcr = test_support::created_file(w.out, ".pcr");
            w.cif = test_support::created_file(w.out, ".cif");
            EXPECT_TRUE(!w.ins.empty() && !w.pcr.empty() && !w.cif.empty())
                << w.road << ": a file was not written (INS '" << w.ins << "', PCR '" << w.pcr << "', CIF '" << w.cif
                << "')\n" << tail(w.out);
            runs.push_back(std::move(w));
        }
    }

    // One reading of the input and of every instruction file and CIF written.
    std::vector<std::string> words = {"cif", path};
    for (const Written& w : runs) {
        if (!w.ins.empty()) words.insert(words.end(), {"ins", w.dir->file(w.ins)});
        if (!w.cif.empty()) words.insert(words.end(), {"cif", w.dir->file(w.cif)});
    }
    const std::vector<Model> m = model_reader::read(words);
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << input << ": cctbx refuses the input\n" << m[0].text;
    const Content content = structure_match::cell_content(m[0]);
    const int general = operator_count(m[0]);
    ASSERT_GT(general, 0) << input << ": cctbx gives its group no operators\n" << m[0].text;

    std::size_t at = 1;
    const auto check = [&](const Written& w, const char* kind, const std::string& file) {
        if (file.empty()) return;
        const Model& back = m[at++];
        std::vector<std::string> found;
        if (back.status != 0)
            found.push_back("cctbx refuses it (status " + std::to_string(back.status) + "): " + back.text.substr(0, 400));
        else
            found = structure_match::content_differences(content, structure_match::cell_content(back));
        EXPECT_TRUE(found.empty()) << w.road << ", the " << kind << " " << file << ":\n"
                                   << structure_match::joined(found) << tail(w.out);
    };
    for (const Written& w : runs) {
        check(w, "instruction file", w.ins);
        check(w, "CIF", w.cif);
        if (!w.pcr.empty()) {
            const std::vector<std::string> found =
                structure_match::content_differences(content, pcr_content(w.dir->text(w.pcr), general));
            EXPECT_TRUE(found.empty()) << w.road << ", the PCR file " << w.pcr << " (Occ x " << general << "):\n"
                                       << structure_match::joined(found) << w.dir->text(w.pcr);
        }
    }

    // The columns as SHELX and the PCR's refinement program read them.
    for (const Pinned& p : kPinned) {
        if (input != p.input) continue;
        const std::vector<std::string> roads = words_of(p.roads);
        for (const Written& w : runs) {
            if (std::find(roads.begin(), roads.end(), w.via->name) == roads.end()) continue;
            if (!w.ins.empty()) {
                EXPECT_EQ(column_of(line_words(w.dir->text(w.ins)), p.label, 5), p.ins)
                    << w.road << ": the occupancy of " << p.label << " in " << w.ins << "\n" << w.dir->text(w.ins);
            }
            if (!w.pcr.empty()) {
                EXPECT_EQ(column_of(pcr_atoms(w.dir->text(w.pcr)), p.label, 6), p.pcr)
                    << w.road << ": the Occ of " << p.label << " in " << w.pcr << "\n" << w.dir->text(w.pcr);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, OccupancyRoads, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c != '\0' && *c != '.'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
