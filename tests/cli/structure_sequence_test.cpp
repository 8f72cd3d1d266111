// Whole-program runs of one structure read after another. A read replaces the model and all that
// came from the earlier file, so whatever the writers write, the listings list and CONN and
// SF_HKL compute after it is, byte for byte, what the same read gives in a fresh run with the
// same keywords after it. A MAT on the first model changes that model only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::lines_of;
using test_support::RunResult;

const std::string kMat = "MAT 0 0 1 1 0 0 0 1 0";

// The keywords run after the reads: every listing, the numbers computed from the model, and every
// writer, each once under its own default name.
const std::vector<std::string> kTail = {"LST_ATOMS",   "WRITE_CELL", "WRITE_SYM_OP", "WRITE_SG",   "CONN ALL MAX=3.0",
                                        "SF_HKL 1 1 1", "CREATE_CIF", "CREATE_INS",   "CREATE_PCR", "CREATE_CEL",
                                        "CREATE_ACE",  "CREATE_PDB", "CREATE_FST",   "CREATE_TIDY", "CREATE_CFL"};

// The files a run writes beside the model's outputs, which the comparison leaves aside.
const std::set<std::string> kAside = {"mirvante.cfl", "mirvante.log", "mirvante.ini"};

enum class Reader { Cif, Ins, Pdb, Cel, Ace, Pcr };

struct ReaderName {
    Reader reader;
    const char* name;
};
const ReaderName kReaders[] = {{Reader::Cif, "Cif"}, {Reader::Ins, "Ins"}, {Reader::Pdb, "Pdb"},
                               {Reader::Cel, "Cel"}, {Reader::Ace, "Ace"}, {Reader::Pcr, "Pcr"}};

// A structure file of the corpus: its name in the run folder, the keyword that reads it, the
// structure it holds (two files of one structure are no pair of two structures).
struct Input {
    std::string file;
    Reader reader;
    std::string keyword;
    std::string structure;
};

std::string read_line(const Input& in) { return in.keyword + " " + in.file + "\n"; }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Every run gets the whole corpus in its folder, so that two runs differ only in what they read;
// the files are put there with one old time stamp, so that a file a run rewrote shows as written.
const auto kPlacedTime = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);

struct Corpus {
    std::map<std::string, std::string> files;
    std::vector<Input> inputs;
    std::string error;  // why the corpus could not be made
};

void place(const test_support::RunFolder& dir, const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) {
        dir.write(name, text);
        std::filesystem::last_write_time(dir.path() / name, kPlacedTime);
    }
}

// What a run wrote: every file of the folder that was not put there unchanged, the journal and
// the log aside.
std::map<std::string, std::string> written(const test_support::RunFolder& dir,
                                           const std::map<std::string, std::string>& placed) {
    std::map<std::string, std::string> out;
    for (const std::string& name : dir.left()) {
        if (kAside.count(name)) continue;
        if (placed.count(name) && std::filesystem::last_write_time(dir.path() / name) == kPlacedTime) continue;
        out[name] = dir.text(name);
    }
    return out;
}

// The real files, and the CEL, ACE, PCR and PDB files the program writes from three of the CIFs,
// made by the writers of this build so that they follow them.
Corpus make_corpus() {
    Corpus c;
    const std::string real = std::string(MIRVANTE_TEST_DATA) + "/real/";
    const struct {
        const char* path;
        const char* file;
        Reader reader;
        const char* keyword;
        const char* structure;
    } real_files[] = {
        {"cif/NaCl.cif", "NaCl.cif", Reader::Cif, "READ_CIF", "NaCl"},
        {"cif/caffeine.cif", "caffeine.cif", Reader::Cif, "READ_CIF", "caffeine"},
        {"cif/thpp.cif", "thpp.cif", Reader::Cif, "READ_CIF", "thpp"},
        {"cif/CaTiO3.cif", "CaTiO3.cif", Reader::Cif, "READ_CIF", "CaTiO3"},
        {"cif/TiO2_anatase.cif", "TiO2_anatase.cif", Reader::Cif, "READ_CIF", "anatase"},
        {"shelx/thpp.ins", "thpp.ins", Reader::Ins, "READ_INS", "thpp"},
        {"shelx/sucrose_p1.res", "sucrose_p1.res", Reader::Ins, "READ_RES", "sucrose"},
    };
    for (const auto& f : real_files) {
        c.files[f.file] = test_support::read_file(real + f.path);
        c.inputs.push_back({f.file, f.reader, f.keyword, f.structure});
    }
    const struct {
        const char* extension;
        Reader reader;
        const char* keyword;
    } made[] = {{".cel", Reader::Cel, "READ_CEL"},
                {".ace", Reader::Ace, "READ_ACE"},
                {".pcr", Reader::Pcr, "READ_PCR"},
                {".pdb", Reader::Pdb, "READ_PDB"}};
    for (const std::string structure : {"NaCl", "caffeine", "thpp"}) {
        const std::string cif = structure + ".cif";
        test_support::RunFolderWithEmptySettings dir;
        const std::map<std::string, std::string> placed = {{cif, c.files[cif]}};
        place(dir, placed);
        const RunResult r = dir.run({}, "READ_CIF " + cif + "\nCREATE_CEL\nCREATE_ACE\nCREATE_PCR\nCREATE_PDB\nEND\n");
        const auto out = written(dir, placed);
        for (const auto& m : made) {
            auto it = std::find_if(out.begin(), out.end(), [&](const auto& w) {
                const std::string n = lower(w.first);
                return n.size() > 4 && n.compare(n.size() - 4, 4, m.extension) == 0;
            });
            if (it == out.end()) {
                c.error += "no " + std::string(m.extension) + " file written from " + cif + ":\n" + r.out + "\n";
                continue;
            }
            c.files[it->first] = it->second;
            c.inputs.push_back({it->first, m.reader, m.keyword, structure});
        }
    }
    return c;
}

const Corpus& corpus() {
    static const Corpus c = make_corpus();
    return c;
}

// What a run gave: its status and whole console, the console from the first keyword after the
// reads on, and the files it wrote.
struct Outcome {
    int status = -1;
    std::string out;
    std::vector<std::string> tail;
    std::map<std::string, std::string> files;
};

// Runs the reads, then the keywords given (the tail unless others are given), in a folder
// holding the corpus.
Outcome run(const std::string& reads, const std::vector<std::string>& keywords = kTail) {
    test_support::RunFolderWithEmptySettings dir;
    place(dir, corpus().files);
    std::string script = reads;
    for (const std::string& k : keywords) script += k + "\n";
    script += "END\n";
    const RunResult r = dir.run({}, script);
    Outcome o;
    o.status = r.status;
    o.out = r.out;
    const std::vector<std::string> lines = lines_of(r.out);
    std::string first = keywords.front();
    first = "Input command: " + first.substr(0, first.find(' '));
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(first) != std::string::npos; });
    o.tail.assign(at, lines.end());
    o.files = written(dir, corpus().files);
    return o;
}

// The run of a read alone, made once per test program and input.
const Outcome& alone(const Input& b) {
    static std::map<std::string, Outcome> runs;
    auto it = runs.find(b.file);
    if (it == runs.end()) it = runs.emplace(b.file, run(read_line(b))).first;
    return it->second;
}

// The first line where two texts part, with the line of each, and how many lines each has.
std::string first_difference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    std::ostringstream s;
    s << "line " << (i + 1) << " (of " << got.size() << " / " << want.size() << " alone):\n"
      << "      after: " << (i < got.size() ? got[i] : "<end>") << "\n"
      << "      alone: " << (i < want.size() ? want[i] : "<end>") << "\n";
    return s.str();
}

// The console from the first tail keyword on, one section per keyword.
std::map<std::string, std::vector<std::string>> by_keyword(const std::vector<std::string>& tail) {
    std::map<std::string, std::vector<std::string>> sections;
    std::string key = "?";
    std::map<std::string, int> seen;
    for (const std::string& l : tail) {
        const auto at = l.find(">> Input command: ");
        if (at != std::string::npos) {
            key = l.substr(at + 18);
            if (seen[key]++) key += " #" + std::to_string(seen[key]);
        }
        sections[key].push_back(l);
    }
    return sections;
}

// The files the steps before the tail write themselves (MAT writes the instruction file of the
// model it changed), made once per test program and reads.
const std::map<std::string, std::string>& written_before(const std::string& reads) {
    static std::map<std::string, std::map<std::string, std::string>> runs;
    auto it = runs.find(reads);
    if (it == runs.end()) {
        test_support::RunFolderWithEmptySettings dir;
        place(dir, corpus().files);
        dir.run({}, reads + "END\n");
        it = runs.emplace(reads, written(dir, corpus().files)).first;
    }
    return it->second;
}

// Every way the run differs from the read alone: the set of files written, each file byte for
// byte, the console of each keyword line by line. Empty when they agree. A file the first read
// and its MAT wrote, as they write it alone, is no file of the tail.
std::string differences(const Outcome& got, const Outcome& want, const std::string& before = {}) {
    std::ostringstream s;
    if (got.status != want.status) s << "  exit status " << got.status << ", alone " << want.status << "\n";
    for (const auto& [name, text] : got.files) {
        if (want.files.count(name)) continue;
        if (!before.empty()) {
            const auto& early = written_before(before);
            auto e = early.find(name);
            if (e != early.end() && e->second == text) continue;
        }
        s << "  written, not alone: " << name << "\n";
    }
    for (const auto& [name, text] : want.files)
        if (!got.files.count(name)) s << "  written alone, not after: " << name << "\n";
    for (const auto& [name, text] : got.files) {
        auto w = want.files.find(name);
        if (w != want.files.end() && w->second != text)
            s << "  file " << name << " differs at " << first_difference(lines_of(text), lines_of(w->second));
    }
    const auto g = by_keyword(got.tail), w = by_keyword(want.tail);
    for (const auto& [key, lines] : w) {
        auto it = g.find(key);
        if (it == g.end()) s << "  console: no output of " << key << "\n";
        else if (it->second != lines) s << "  console of " << key << " differs at " << first_difference(it->second, lines);
    }
    for (const auto& [key, lines] : g)
        if (!w.count(key)) s << "  console: output of " << key << " only after the other read\n";
    return s.str();
}

// The reads of a case: A, MAT when asked, then B.
std::string reads(const Input& a, bool mat, const Input& b) {
    return read_line(a) + (mat ? kMat + "\n" : "") + read_line(b);
}

std::string case_name(const Input& a, bool mat, const Input& b) {
    return a.keyword + " " + a.file + (mat ? ", " + kMat : "") + ", " + b.keyword + " " + b.file;
}

struct ReaderPair {
    ReaderName first, second;
};

void PrintTo(const ReaderPair& p, std::ostream* os) { *os << p.first.name << " then " << p.second.name; }

std::vector<ReaderPair> reader_pairs() {
    std::vector<ReaderPair> pairs;
    for (const ReaderName& a : kReaders)
        for (const ReaderName& b : kReaders) pairs.push_back({a, b});
    return pairs;
}

class ReadAfterRead : public ::testing::TestWithParam<ReaderPair> {};

// For the two readers: every file of the first, then every file of the second that holds another
// structure (or the same file again), with and without MAT between them.
TEST_P(ReadAfterRead, GivesWhatTheSecondReadGivesAlone) {
    const Corpus& c = corpus();
    ASSERT_TRUE(c.error.empty()) << c.error;
    int cases = 0;
    for (const Input& a : c.inputs) {
        if (a.reader != GetParam().first.reader) continue;
        for (const Input& b : c.inputs) {
            if (b.reader != GetParam().second.reader) continue;
            if (a.structure == b.structure && a.file != b.file) continue;
            const Outcome& want = alone(b);
            ASSERT_EQ(want.status, 0) << want.out;
            ASSERT_EQ(want.out.find("No structure read from"), std::string::npos) << want.out;
            ASSERT_FALSE(want.tail.empty()) << want.out;
            for (const bool mat : {false, true}) {
                ++cases;
                const std::string d =
                    differences(run(reads(a, mat, b)), want, read_line(a) + (mat ? kMat + "\n" : ""));
                EXPECT_TRUE(d.empty()) << "[" << case_name(a, mat, b) << "]\n" << d;
            }
        }
    }
    EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadAfterRead, ::testing::ValuesIn(reader_pairs()),
                         [](const ::testing::TestParamInfo<ReaderPair>& info) {
                             return std::string(info.param.first.name) + "Then" + info.param.second.name;
                         });

}  // namespace
