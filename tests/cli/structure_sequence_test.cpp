// Whole-program runs of one structure read after another. A read replaces the model and all that
// came from the earlier file, so whatever the writers write, the listings list and CONN and
// SF_HKL compute after it is, byte for byte, what the same read gives in a fresh run with the
// same keywords after it. A MAT on the first model changes that model only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::console_by_keyword;
using test_support::first_line_difference;
using test_support::lines_of;
using test_support::RunResult;

const std::string kMat = "MAT 0 0 1 1 0 0 0 1 0";

// The keywords run after the reads: every listing, the figures made from the cell content (weight,
// density, Z, absorption), the numbers computed from the model, and every writer, each once under
// its own default name.
const std::vector<std::string> kTail = {
    "LST_ATOMS",  "WRITE_CELL", "WRITE_SYM_OP", "WRITE_SG",   "WRITE_CHEM", "WRITE_Z",     "MU",
    "CONN ALL MAX=3.0", "SF_HKL 1 1 1", "CREATE_CIF", "CREATE_INS", "CREATE_PCR", "CREATE_CEL", "CREATE_ACE",
    "CREATE_PDB", "CREATE_FST", "CREATE_TIDY",  "CREATE_CFL"};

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
const auto kPlacedTime =
    std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));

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
        // A CIF with its experiment: the wavelength of its radiation and the crystal's size.
        {"cif/paracetamol_monomethanolate.cif", "paracetamol.cif", Reader::Cif, "READ_CIF", "paracetamol"},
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

// The command file a run may be given in place of its standard input.
const std::string kCommandFile = "job.cfl";

// Runs the reads, then the keywords given (the tail unless others are given), in a folder
// holding the corpus and the files given: typed, or from a command file named on the command line.
Outcome run(const std::string& reads, const std::vector<std::string>& keywords = kTail,
            const std::map<std::string, std::string>& extra = {}, bool command_file = false) {
    test_support::RunFolderWithEmptySettings dir;
    std::string script = reads;
    for (const std::string& k : keywords) script += k + "\n";
    script += "END\n";
    std::map<std::string, std::string> placed = corpus().files;
    placed.insert(extra.begin(), extra.end());
    if (command_file) placed[kCommandFile] = script;
    place(dir, placed);
    const RunResult r = command_file ? dir.run({kCommandFile}, "") : dir.run({}, script);
    Outcome o;
    o.status = r.status;
    o.out = r.out;
    const std::vector<std::string> lines = lines_of(r.out);
    std::string first = keywords.front();
    first = "Input command: " + first.substr(0, first.find(' '));
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(first) != std::string::npos; });
    o.tail.assign(at, lines.end());
    o.files = written(dir, placed);
    return o;
}

// A run made once per test program: the tests share the runs of a read alone and of a case.
const Outcome& run_once(const std::string& reads, const std::vector<std::string>& keywords = kTail,
                        const std::map<std::string, std::string>& extra = {}) {
    static std::map<std::string, Outcome> runs;
    std::string key = reads;
    for (const std::string& k : keywords) key += "\t" + k;
    for (const auto& [name, text] : extra) key += "\t" + name + "\t" + text;
    auto it = runs.find(key);
    if (it == runs.end()) it = runs.emplace(key, run(reads, keywords, extra)).first;
    return it->second;
}

const Outcome& alone(const Input& b) { return run_once(read_line(b)); }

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
            s << "  file " << name << " differs at " << first_line_difference(lines_of(text), lines_of(w->second));
    }
    const auto g = console_by_keyword(got.tail), w = console_by_keyword(want.tail);
    for (const auto& [key, lines] : w) {
        auto it = g.find(key);
        if (it == g.end()) s << "  console: no output of " << key << "\n";
        else if (it->second != lines) s << "  console of " << key << " differs at " << first_line_difference(it->second, lines);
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

// A case of a road of the faults: the reads before the keywords, and the reads of the same file
// alone (with the keywords typed before it, where the case has some).
struct Road {
    std::string after, alone;
};

// The steps before the last read of a case.
std::string before_last_read(const std::string& reads) {
    const auto end = reads.find_last_of('\n', reads.size() - 2);
    return end == std::string::npos ? std::string() : reads.substr(0, end + 1);
}

// Runs a case and its read alone with the same keywords after them, expects every file, listing
// and number alike, and gives both runs for the checks of the fault the road names.
std::pair<const Outcome&, const Outcome&> expect_as_alone(const Road& c,
                                                          const std::vector<std::string>& keywords = kTail,
                                                          const std::map<std::string, std::string>& extra = {}) {
    std::pair<const Outcome&, const Outcome&> runs{run_once(c.after, keywords, extra),
                                                   run_once(c.alone, keywords, extra)};
    EXPECT_EQ(runs.second.status, 0) << runs.second.out;
    EXPECT_EQ(runs.second.out.find("No structure read from"), std::string::npos) << runs.second.out;
    const std::string d = differences(runs.first, runs.second, before_last_read(c.after));
    std::string steps = c.after.substr(0, c.after.size() - 1);
    std::replace(steps.begin(), steps.end(), '\n', ',');
    EXPECT_TRUE(d.empty()) << "[" << steps << "]\n" << d;
    return runs;
}

// The names of the files a run wrote whose extension is this one, in any case.
std::vector<std::string> written_with(const Outcome& o, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& [name, text] : o.files) {
        const std::string n = lower(name);
        if (n.size() > extension.size() && n.compare(n.size() - extension.size(), extension.size(), extension) == 0)
            names.push_back(name);
    }
    return names;
}

// The text of the one file a run wrote with this extension; empty when it wrote none or several.
std::string written_text(const Outcome& o, const std::string& extension) {
    const std::vector<std::string> names = written_with(o, extension);
    EXPECT_EQ(names.size(), 1u) << extension;
    return names.size() == 1 ? o.files.at(names.front()) : std::string();
}

bool has_line(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What one keyword of the tail printed.
std::string printed_by(const Outcome& o, const std::string& keyword) {
    std::string text;
    auto sections = console_by_keyword(o.tail);
    for (const std::string& l : sections[keyword]) text += l + "\n";
    return text;
}

bool holds(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Tensors come only from the file read last: NaCl's CEL and ACE files, read after thpp's CIF or
// instruction file with their anisotropic atoms, give isotropic atoms; so does caffeine's PDB file
// after thpp's with its ANISOU records; and caffeine's CEL file after a PDB file with B values
// gives its atoms no U of the PDB atoms.
TEST(StructureSequence, TensorsOfTheEarlierFileAreGone) {
    const Road cases[] = {
        {"READ_CIF thpp.cif\nREAD_CEL NaCl_cif.CEL\n", "READ_CEL NaCl_cif.CEL\n"},
        {"READ_CIF thpp.cif\nREAD_ACE NaCl_cif.ACE\n", "READ_ACE NaCl_cif.ACE\n"},
        {"READ_INS thpp.ins\nREAD_CEL NaCl_cif.CEL\n", "READ_CEL NaCl_cif.CEL\n"},
        {"READ_PDB thpp_cif_A.PDB\nREAD_PDB caffeine_cif_A.PDB\n", "READ_PDB caffeine_cif_A.PDB\n"},
        {"READ_PDB thpp_cif_A.PDB\nREAD_CEL caffeine_cif.CEL\n", "READ_CEL caffeine_cif.CEL\n"},
    };
    ASSERT_TRUE(corpus().error.empty()) << corpus().error;
    ASSERT_TRUE(holds(corpus().files.at("thpp_cif_A.PDB"), "\nANISOU    1   F1 ")) << "thpp's PDB file has no tensors";
    for (const Road& c : cases) {
        SCOPED_TRACE(c.after);
        const auto [after, alone] = expect_as_alone(c);
        EXPECT_FALSE(holds(written_text(after, ".cif"), "_atom_site_aniso_U_11"));
        EXPECT_FALSE(holds(written_text(after, ".pdb"), "\nANISOU"));
        // An anisotropic atom card goes on over a second line; the atoms come after FVAR.
        const std::string ins = written_text(after, ".ins");
        const std::string atoms = ins.substr(std::min(ins.size(), ins.find("\nFVAR")));
        EXPECT_FALSE(holds(atoms, "=\n")) << ins;
        // No atom of the PDB file written carries the B of thpp's F1.
        EXPECT_FALSE(holds(written_text(after, ".pdb"), " 2.33 ")) << written_text(after, ".pdb");
    }
}

// A small protein entry: atoms named as residues name them, B values, no ANISOU records.
const std::string kProteinPdb =
    "CRYST1   10.000   11.000   12.000  90.00 110.00  90.00 P 1 21 1      2\n"
    "ATOM      1  N   SER A   1       1.100   2.200   3.300  1.00 15.00           N\n"
    "ATOM      2  CA  SER A   1       2.300   2.000   3.100  1.00 15.00           C\n"
    "ATOM      3  C   SER A   1       3.000   3.200   3.600  1.00 15.00           C\n"
    "ATOM      4  O   SER A   1       2.600   4.300   3.300  1.00 15.00           O\n"
    "ATOM      5  CB  SER A   1       2.900   1.200   4.200  1.00 15.00           C\n"
    "ATOM      6  OG  SER A   1       2.200   0.100   4.600  1.00 15.00           O\n"
    "ATOM      7  N   GLY A   2       4.200   2.900   4.100  1.00 16.00           N\n"
    "ATOM      8  CA  GLY A   2       5.000   3.900   4.800  1.00 16.00           C\n"
    "ATOM      9  C   GLY A   2       6.300   3.300   5.300  1.00 16.00           C\n"
    "ATOM     10  O   GLY A   2       6.500   2.100   5.200  1.00 16.00           O\n"
    "TER      11      GLY A   2\n"
    "END\n";

// The species, the cell content and the formula are the second file's: after thpp's CIF, NaCl's
// CEL file lists no cell content (as alone) and a protein entry no fluorine.
TEST(StructureSequence, SpeciesAndCellContentAreTheSecondFilesOwn) {
    {
        const auto [after, alone] = expect_as_alone({"READ_CIF thpp.cif\nREAD_CEL NaCl_cif.CEL\n", "READ_CEL NaCl_cif.CEL\n"});
        const std::string listed = printed_by(after, "LST_ATOMS");
        EXPECT_FALSE(holds(listed, "Cell content")) << listed;
        EXPECT_FALSE(holds(listed, "occuped by")) << listed;
        EXPECT_FALSE(holds(listed, "Reduced chemical formula")) << listed;
    }
    {
        const auto [after, alone] = expect_as_alone({"READ_CIF thpp.cif\nREAD_PDB protein.pdb\n", "READ_PDB protein.pdb\n"},
                                                    kTail, {{"protein.pdb", kProteinPdb}});
        const std::string listed = printed_by(after, "LST_ATOMS");
        EXPECT_TRUE(holds(listed, "   1   N        N        0.23011")) << listed;
        EXPECT_FALSE(holds(listed, "Fluorine")) << listed;
        EXPECT_FALSE(holds(listed, " F1")) << listed;
        EXPECT_FALSE(holds(listed, "sites occuped by      ")) << listed;
    }
}

// Each writer writes one file, named from the file read last, as alone, and leaves a file named
// from the earlier one as it was.
TEST(StructureSequence, EachWriterNamesOneFileFromTheFileReadLast) {
    {
        // A file that the name from the earlier file would overwrite.
        const std::map<std::string, std::string> kept = {{"NaCl_cif_cel.CIF", "data_kept\n"}};
        const auto [after, alone] =
            expect_as_alone({"READ_CEL NaCl_cif.CEL\nREAD_CIF thpp.cif\n", "READ_CIF thpp.cif\n"}, kTail, kept);
        EXPECT_EQ(written_with(after, ".cif"), std::vector<std::string>{"mirvante_.cif"});
        EXPECT_TRUE(holds(printed_by(after, "CREATE_CIF"), ">> mirvante_.cif file has been created."));
        EXPECT_FALSE(after.files.count("NaCl_cif_cel.CIF")) << "the earlier file's name was written over";
        EXPECT_EQ(written_with(after, ".ins"), std::vector<std::string>{"thpp_CIF.INS"});
    }
    {
        const auto [after, alone] = expect_as_alone({"READ_CIF thpp.cif\nREAD_CEL NaCl_cif.CEL\n", "READ_CEL NaCl_cif.CEL\n"});
        EXPECT_TRUE(holds(printed_by(after, "CREATE_CEL"), "! A CIF file has to be read first !"))
            << printed_by(after, "CREATE_CEL");
        for (const char* name : {"thpp_cif.CEL", "thpp_cif.ACE", "thpp_cif_A.PDB", "thpp_.pcr"})
            EXPECT_FALSE(after.files.count(name)) << name;
        EXPECT_TRUE(written_with(after, ".cel").empty());
    }
    {
        const auto [after, alone] = expect_as_alone({"READ_INS thpp.ins\nREAD_CIF caffeine.cif\n", "READ_CIF caffeine.cif\n"});
        EXPECT_EQ(written_with(after, ".pcr"), std::vector<std::string>{"caffeine_.pcr"});
        EXPECT_FALSE(after.files.count("thpp_ins.CIF"));
        EXPECT_EQ(written_with(after, ".cif").size(), 1u);
    }
}

// The title, Z, the data block and the wavelength come from the file read last or from what the
// user typed, never from the earlier file.
TEST(StructureSequence, TitleZDataBlockAndWavelengthAreTheSecondFilesOwn) {
    {
        // caffeine's PCR file gives 1.54060; thpp.cif gives no wavelength.
        const auto [after, alone] = expect_as_alone({"READ_PCR caffeine_.pcr\nREAD_CIF thpp.cif\n", "READ_CIF thpp.cif\n"});
        const std::string ins = written_text(after, ".ins");
        EXPECT_TRUE(holds(ins, "\nCELL  0.71073 ")) << ins;
        EXPECT_FALSE(holds(written_text(after, ".cfl"), "1.54060")) << written_text(after, ".cfl");
    }
    {
        // caffeine.cif gives Z = 6; thpp.cif gives none.
        const auto [after, alone] = expect_as_alone({"READ_CIF caffeine.cif\nREAD_CIF thpp.cif\n", "READ_CIF thpp.cif\n"});
        EXPECT_FALSE(holds(written_text(after, ".ins"), "\nZERR")) << written_text(after, ".ins");
        EXPECT_FALSE(holds(written_text(after, ".cfl"), "ZUNIT")) << written_text(after, ".cfl");
    }
    {
        const auto [after, alone] = expect_as_alone({"READ_PCR NaCl_.pcr\nREAD_CEL caffeine_cif.CEL\n", "READ_CEL caffeine_cif.CEL\n"});
        EXPECT_FALSE(holds(written_text(after, ".ins"), "PCR FILE CREATED BY MIRVANTE")) << written_text(after, ".ins");
    }
    {
        const auto [after, alone] = expect_as_alone({"READ_CIF thpp.cif\nREAD_CEL NaCl_cif.CEL\n", "READ_CEL NaCl_cif.CEL\n"});
        EXPECT_TRUE(has_line(written_text(after, ".cif"), "data_NaCl_cif_cel")) << written_text(after, ".cif");
    }
    {
        // paracetamol's CIF gives the wavelength of its Mo radiation (taken as the anode's line,
        // 0.70932) and its crystal's size; NaCl.cif gives neither.
        const auto [after, alone] = expect_as_alone({"READ_CIF paracetamol.cif\nREAD_CIF NaCl.cif\n", "READ_CIF NaCl.cif\n"});
        EXPECT_TRUE(holds(written_text(after, ".ins"), "\nCELL  0.71073 ")) << written_text(after, ".ins");
        EXPECT_FALSE(holds(written_text(after, ".cfl"), "SIZE")) << written_text(after, ".cfl");
        EXPECT_FALSE(holds(written_text(after, ".cfl"), "WAVE")) << written_text(after, ".cfl");
    }
    {
        // A crystal size typed before the file that gave its own stands again for the next.
        const auto [after, alone] = expect_as_alone({"SIZE 0.3 0.2 0.1\nREAD_CIF paracetamol.cif\nREAD_CIF NaCl.cif\n",
                                                     "SIZE 0.3 0.2 0.1\nREAD_CIF NaCl.cif\n"});
        EXPECT_TRUE(has_line(written_text(after, ".cfl"), "SIZE    0.300  0.200  0.100")) << written_text(after, ".cfl");
    }
    // What the user typed keeps its effect on the file read after it, typed after the earlier
    // file or before it (caffeine's PCR file gives its own wavelength, which thpp.cif does not).
    for (const std::string& earlier : {std::string("READ_CEL NaCl_cif.CEL\nWAVE 0.5\nZUNIT 8\n"),
                                       std::string("WAVE 0.5\nZUNIT 8\nREAD_PCR caffeine_.pcr\n")}) {
        const auto [after, alone] =
            expect_as_alone({earlier + "READ_CIF thpp.cif\n", "WAVE 0.5\nZUNIT 8\nREAD_CIF thpp.cif\n"});
        const std::string ins = written_text(after, ".ins");
        EXPECT_TRUE(holds(ins, "\nCELL  0.50000 ")) << ins;
        EXPECT_TRUE(holds(ins, "\nZERR     8.00 ")) << ins;
        EXPECT_TRUE(has_line(written_text(after, ".cfl"), "WAVE   0.50000")) << written_text(after, ".cfl");
    }
    {
        // So does the P1 switch of APPLY_OP, which holds for every later CREATE_INS.
        const auto [after, alone] = expect_as_alone(
            {"READ_CIF thpp.cif\nAPPLY_OP P1\nREAD_CEL NaCl_cif.CEL\n", "APPLY_OP P1\nREAD_CEL NaCl_cif.CEL\n"});
        EXPECT_TRUE(has_line(written_text(after, ".ins"), "LATT -1")) << written_text(after, ".ins");
    }
}

// The cards of an instruction file are kept for a file of that structure only: a CIF read after
// thpp.ins gets the program's own cards, as alone.
TEST(StructureSequence, ShelxCardsStayWithTheirFile) {
    {
        const Outcome own = run("READ_INS thpp.ins\n");
        EXPECT_TRUE(has_line(written_text(own, ".ins"), "EXYZ N3 C3")) << written_text(own, ".ins");
    }
    const auto [after, alone] = expect_as_alone({"READ_INS thpp.ins\nREAD_CIF caffeine.cif\n", "READ_CIF caffeine.cif\n"});
    const std::string ins = written_text(after, ".ins");
    for (const char* card : {"EXYZ N3 C3", "MORE -3", "PLAN  20", "FMAP 2", "WGHT 0.1", "FVAR 0.35838 0.87977 0.5"})
        EXPECT_FALSE(has_line(ins, card)) << card << "\n" << ins;
    for (const char* card : {"BOND $H", "SHEL 20. 0.77", "WPDB -2", "WGHT 0.2", "FVAR 0.1"})
        EXPECT_TRUE(has_line(ins, card)) << card << "\n" << ins;
    const auto [after_res, alone_nacl] = expect_as_alone({"READ_RES sucrose_p1.res\nREAD_CIF NaCl.cif\n", "READ_CIF NaCl.cif\n"});
    EXPECT_FALSE(holds(written_text(after_res, ".ins"), "OLEX2")) << written_text(after_res, ".ins");
}

// SF_HKL and CONN compute from the second model alone: NaCl's |Fc| undamped by thpp's tensors,
// caffeine's distances without the esds of CaTiO3's coordinates, anatase's |Fc| at the default
// wavelength rather than sucrose's.
TEST(StructureSequence, NumbersAreComputedFromTheSecondModelOnly) {
    {
        const auto [after, alone] = expect_as_alone({"READ_CIF thpp.cif\nREAD_CEL NaCl_cif.CEL\n", "READ_CEL NaCl_cif.CEL\n"});
        const std::string sf = printed_by(after, "SF_HKL 1 1 1");
        EXPECT_TRUE(holds(sf, "   18.02440   ")) << sf;
        EXPECT_FALSE(holds(sf, "16.90762")) << sf;
    }
    {
        const auto [after, alone] = expect_as_alone({"READ_CIF CaTiO3.cif\nREAD_CEL caffeine_cif.CEL\n", "READ_CEL caffeine_cif.CEL\n"});
        const std::string conn = printed_by(after, "CONN ALL MAX=3.0");
        EXPECT_TRUE(holds(conn, "(  C   )-(  C   ): 1.34877 ")) << conn.substr(0, 3000);
        EXPECT_FALSE(holds(conn, "1.3488(14)")) << conn.substr(0, 3000);
    }
    {
        std::vector<std::string> keywords = {"SF_HKL 1 0 1"};
        keywords.insert(keywords.end(), kTail.begin(), kTail.end());
        const auto [after, alone] =
            expect_as_alone({"READ_RES sucrose_p1.res\nREAD_CIF TiO2_anatase.cif\n", "READ_CIF TiO2_anatase.cif\n"}, keywords);
        const std::string sf = printed_by(after, "SF_HKL 1 0 1");
        EXPECT_TRUE(holds(sf, "   60.68330   ")) << sf;
        EXPECT_FALSE(holds(sf, "0.71000")) << sf;
        EXPECT_FALSE(holds(sf, "61.41009")) << sf;
    }
}

// MAT, SUPERCELL and TRANSLATION change the model they act on, not the next one read: NaCl's CEL
// file after thpp.cif and one of them gives what it gives alone, and caffeine's PCR file read again
// after a MAT is in its own axes again.
TEST(StructureSequence, AKeywordThatChangedTheEarlierModelLeavesNothing) {
    for (const std::string& change : {kMat, std::string("SUPERCELL 2 1 1"), std::string("TRANSLATION 0.5 0.5 0.5")}) {
        SCOPED_TRACE(change);
        const auto [after, alone] =
            expect_as_alone({"READ_CIF thpp.cif\n" + change + "\nREAD_CEL NaCl_cif.CEL\n", "READ_CEL NaCl_cif.CEL\n"});
        EXPECT_FALSE(holds(written_text(after, ".cif"), "_atom_site_aniso_U_11"));
        EXPECT_FALSE(holds(written_text(after, ".cif"), "0.02121"));
    }
    const auto [after, alone] = expect_as_alone({"READ_PCR caffeine_.pcr\n" + kMat + "\nREAD_PCR caffeine_.pcr\n", "READ_PCR caffeine_.pcr\n"});
    EXPECT_TRUE(holds(printed_by(after, "WRITE_CELL"), ">>> Bravais lattice: R")) << printed_by(after, "WRITE_CELL");
    EXPECT_TRUE(has_line(written_text(after, ".cel"), "CELL    14.9372   14.9372    6.8980   90.0000   90.0000  120.0000"))
        << written_text(after, ".cel");
}

// A command file named on the command line reads its structures through the same readers: NaCl's
// CEL file after thpp.cif gives what it gives alone.
TEST(StructureSequence, ACommandFileReadsOneStructureAfterAnother) {
    const std::string after = "READ_CIF thpp.cif\nREAD_CEL NaCl_cif.CEL\n", alone = "READ_CEL NaCl_cif.CEL\n";
    const Outcome got = run(after, kTail, {}, true), want = run(alone, kTail, {}, true);
    ASSERT_FALSE(want.tail.empty()) << want.out;
    EXPECT_TRUE(holds(printed_by(want, "SF_HKL 1 1 1"), "   18.02440   ")) << want.out;
    const std::string d = differences(got, want, "READ_CIF thpp.cif\n");
    EXPECT_TRUE(d.empty()) << d;
}

}  // namespace
