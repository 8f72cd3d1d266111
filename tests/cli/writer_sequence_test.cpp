// Whole-program runs of the structure writers one after another. A writer changes nothing in the
// model, so each writes after every other, byte for byte, the files it writes alone; the PDB
// writer takes the tensors of the model on the Cartesian axes of its coordinates, so that
// independent readers and the program's own reader take back the tensors of the structure; and
// each line of a rigid-body PCR file carries the coordinates of its own atom.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "side_by_side.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;
const std::string kReal = kData + "/real/";

// Every structure writer, each with its own default name; SIMU (an expert option) turns a SHELX
// file's EADP cards into SIMU cards.
const std::vector<std::string> kWriters = {
    "CREATE_CIF", "CREATE_INS", "CREATE_INS P1", "CREATE_INS SIMU", "CREATE_PCR", "CREATE_CEL",  "CREATE_ACE",
    "CREATE_PDB", "CREATE_XYZ", "CREATE_FST",    "CREATE_TIDY",     "CREATE_CFL", "CREATE_FHZ PCR"};

// The files of a run that are no output of the model.
const std::set<std::string> kAside = {"mirvante.cfl", "mirvante.log", "mirvante.ini"};

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool holds(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

bool has_line(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What a run gave: the console of its last keyword and the files it wrote.
struct Outcome {
    int status = -1;
    std::string out, last;
    std::map<std::string, std::string> files;
};

// The console from the last echo of the keyword on.
std::string section_of(const std::string& out, const std::string& keyword) {
    const std::vector<std::string> lines = lines_of(out);
    std::size_t at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (trimmed(lines[i]) == ">> Input command: " + keyword) at = i;
    std::string text;
    for (std::size_t i = at; i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

// Runs the steps in a folder that holds the files given, and keeps what it wrote: every file
// that was not placed there as it is.
Outcome run(const std::map<std::string, std::string>& placed, const std::string& steps, const std::string& last) {
    Folder dir;
    for (const auto& [name, text] : placed) dir.write(name, text);
    const RunResult r = dir.run({}, steps + "END\n");
    Outcome o;
    o.status = r.status;
    o.out = r.out;
    o.last = section_of(r.out, last);
    for (const std::string& name : dir.left()) {
        if (kAside.count(name)) continue;
        const auto p = placed.find(name);
        const std::string text = dir.text(name);
        if (p == placed.end() || p->second != text) o.files[name] = text;
    }
    return o;
}

// One structure as a user reads it: the files placed beside the run, the steps that read it.
struct Structure {
    std::string name;
    std::map<std::string, std::string> files;
    std::string read;
};

// thpp.ins with its two atoms of one displacement (an EADP card, which SIMU turns).
std::string thpp_ins_with_eadp() {
    std::string text = test_support::read_file(kReal + "shelx/thpp.ins");
    const std::size_t at = text.find("EXYZ N3 C3");
    if (at == std::string::npos) return text;
    const std::size_t end = text.find('\n', at);
    return text.insert(end + 1, "EADP N3 C3\n");
}

// NaCl's PowderCell file as this build writes it from the CIF: no title, no displacement.
std::string nacl_cel() {
    Folder dir;
    dir.write("NaCl.cif", test_support::read_file(kReal + "cif/NaCl.cif"));
    dir.run({}, "READ_CIF NaCl.cif\nCREATE_CEL\nEND\n");
    return dir.text("NaCl_cif.CEL");
}

std::vector<Structure> structures() {
    return {
        // Sites without a displacement: the instruction file gives them its default.
        {"ZnS_sphalerite", {{"ZnS.cif", test_support::read_file(kReal + "cif/ZnS_sphalerite.cif")}}, "READ_CIF ZnS.cif\n"},
        // Anisotropic atoms, hydrogen atoms, a molecule the connectivity search reorders.
        {"paracetamol",
         {{"paracetamol.cif", test_support::read_file(kReal + "cif/paracetamol_monomethanolate.cif")}},
         "READ_CIF paracetamol.cif\n"},
        // The kept cards of a SHELX file.
        {"thpp.ins", {{"thpp.ins", thpp_ins_with_eadp()}}, "EXPERT\nREAD_INS thpp.ins\n"},
        // A structure without a title.
        {"NaCl.cel", {{"NaCl.CEL", nacl_cel()}}, "READ_CEL NaCl.CEL\n"},
        // A volume the file gives with its uncertainty, 159.849(8), where the lengths the
        // symmetry ties to a carry none: a writer that works the volume out of the lengths would
        // store 159.848(3).
        {"Si_setting2", {{"Si.cif", test_support::read_file(kReal + "cif/Si_setting2.cif")}}, "READ_CIF Si.cif\n"},
    };
}

// The first line where two texts part.
std::string first_difference(const std::string& got, const std::string& want) {
    const std::vector<std::string> g = lines_of(got), w = lines_of(want);
    std::size_t i = 0;
    while (i < g.size() && i < w.size() && g[i] == w[i]) ++i;
    std::ostringstream s;
    s << "line " << (i + 1) << "\n      after: " << (i < g.size() ? g[i] : "<end>")
      << "\n      alone: " << (i < w.size() ? w[i] : "<end>") << "\n";
    return s.str();
}

// For every ordered pair of writers (so both orders of each two): the second one's files and
// console after the first are those it gives alone. The runs of a structure go side by side.
TEST(WriterSequence, EachWriterWritesAfterEveryOtherWhatItWritesAlone) {
    for (const Structure& s : structures()) {
        SCOPED_TRACE(s.name);
        // Each writer alone, then every ordered pair of two writers.
        std::vector<std::pair<std::string, std::string>> pairs;
        std::vector<std::function<Outcome()>> runs;
        for (const std::string& w : kWriters) runs.push_back([&s, w] { return run(s.files, s.read + w + "\n", w); });
        for (const std::string& later : kWriters)
            for (const std::string& earlier : kWriters) {
                if (earlier == later) continue;
                pairs.emplace_back(earlier, later);
                runs.push_back([&s, earlier, later] { return run(s.files, s.read + earlier + "\n" + later + "\n", later); });
            }
        const std::vector<Outcome> outcomes = test_support::run_side_by_side(runs);

        std::map<std::string, const Outcome*> alone;
        for (std::size_t i = 0; i < kWriters.size(); ++i) {
            const Outcome& o = outcomes[i];
            ASSERT_EQ(o.status, 0) << o.out;
            ASSERT_FALSE(holds(o.out, "No structure read from")) << o.out;
            alone[kWriters[i]] = &o;
        }
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const auto& [earlier, later] = pairs[p];
            const Outcome& want = *alone.at(later);
            const Outcome& got = outcomes[kWriters.size() + p];
            std::ostringstream d;
            for (const auto& [name, text] : want.files) {
                const auto g = got.files.find(name);
                if (g == got.files.end())
                    d << "  " << name << " not written\n";
                else if (g->second != text)
                    d << "  " << name << " differs at " << first_difference(g->second, text);
            }
            if (got.last != want.last) d << "  console differs at " << first_difference(got.last, want.last);
            EXPECT_TRUE(d.str().empty()) << "[" << earlier << ", then " << later << "]\n" << d.str();
        }
    }
}

// The default U of the instruction file is that file's alone: the CIF and the keyword file
// written after it give ZnS's sites no displacement, as the input does, while the instruction
// file gives them 0.03.
TEST(WriterSequence, TheInstructionFilesDefaultUStaysInThatFile) {
    const Structure zns = structures().front();
    const Outcome o = run(zns.files, zns.read + "CREATE_INS\nCREATE_CIF\nCREATE_CFL\n", "CREATE_CFL");
    ASSERT_TRUE(o.files.count("ZnS_CIF.INS")) << o.out;
    EXPECT_TRUE(has_line(o.files.at("ZnS_CIF.INS"), "Zn    1    0.000000    0.000000    0.000000   10.041667    0.030000"))
        << o.files.at("ZnS_CIF.INS");
    ASSERT_TRUE(o.files.count("mirvante_.cif")) << o.out;
    EXPECT_TRUE(has_line(o.files.at("mirvante_.cif"), "Zn   Zn     0.00000  0.00000  0.00000  0.00000 Uiso  1.00000"))
        << o.files.at("mirvante_.cif");
    ASSERT_TRUE(o.files.count("ZnS_CIF.CFL")) << o.out;
    EXPECT_FALSE(holds(o.files.at("ZnS_CIF.CFL"), "2.3687")) << o.files.at("ZnS_CIF.CFL");
}

// ---- The PDB writer's tensors -----------------------------------------------------------------

// The six numbers of each ANISOU record of a PDB text, by atom name; "-0" is 0.
std::map<std::string, std::array<int, 6>> anisou_records(const std::string& text) {
    std::map<std::string, std::array<int, 6>> records;
    for (const std::string& l : lines_of(text)) {
        if (l.compare(0, 6, "ANISOU") != 0 || l.size() < 70) continue;
        std::array<int, 6> u{};
        for (std::size_t k = 0; k < 6; ++k) u[k] = std::stoi(l.substr(28 + 7 * k, 7));
        records[trimmed(l.substr(12, 4))] = u;
    }
    return records;
}

// The PDB file gemmi wrote of thpp.cif (tests/data/pdb): its ANISOU records come back, each atom's
// six numbers as the file gives them (within the last digit the two changes of frame may move),
// read alone and after the CIF of the same structure, which gives the same file.
TEST(PdbTensors, AnisouRecordsStayThroughReadPdbAndCreatePdb) {
    const std::string input = test_support::read_file(kData + "/pdb/thpp.pdb");
    const std::map<std::string, std::string> placed = {{"thpp.pdb", input},
                                                       {"thpp.cif", test_support::read_file(kReal + "cif/thpp.cif")}};
    const std::map<std::string, std::array<int, 6>> given = anisou_records(input);
    ASSERT_EQ(given.size(), 16u);
    std::string first;
    for (const std::string& before : {std::string(), std::string("READ_CIF thpp.cif\n")}) {
        SCOPED_TRACE(before.empty() ? "READ_PDB alone" : "READ_CIF before READ_PDB");
        const Outcome o = run(placed, before + "READ_PDB thpp.pdb\nCREATE_PDB\n", "CREATE_PDB");
        std::vector<std::string> names;
        for (const auto& [name, text] : o.files)
            if (upper(name).size() > 4 && upper(name).substr(name.size() - 4) == ".PDB") names.push_back(name);
        ASSERT_EQ(names.size(), 1u) << o.out;
        const std::string& written = o.files.at(names.front());
        const std::map<std::string, std::array<int, 6>> back = anisou_records(written);
        ASSERT_EQ(back.size(), given.size()) << written;
        for (const auto& [name, u] : given) {
            const auto b = back.find(name);
            ASSERT_NE(b, back.end()) << name << "\n" << written;
            for (std::size_t k = 0; k < 6; ++k) EXPECT_LE(std::abs(b->second[k] - u[k]), 1) << name << " " << k;
        }
        if (first.empty())
            first = written;
        else
            EXPECT_EQ(written, first);
    }
}

// sucrose_p1.res (beta 103 degrees) written by CREATE_PDB: gemmi reads each ellipsoid of the file
// (its U on the crystal axes and its Ueq) as cctbx reads it from the SHELX file, and READ_PDB of
// the written file gives back the same U_ij (seen in the CIF written after it, read by cctbx),
// within what the 1e-4 A^2 of an ANISOU record allow.
TEST(PdbTensors, SucroseTensorsComeBackThroughGemmiAndReadPdb) {
    const std::map<std::string, std::string> placed = {
        {"sucrose_p1.res", test_support::read_file(kReal + "shelx/sucrose_p1.res")}};
    const Outcome written = run(placed, "READ_RES sucrose_p1.res\nCREATE_PDB\n", "CREATE_PDB");
    ASSERT_TRUE(written.files.count("sucrose_p1_ins_A.PDB")) << written.out;
    std::map<std::string, std::string> again = placed;
    again["sucrose.pdb"] = written.files.at("sucrose_p1_ins_A.PDB");
    const Outcome read_back = run(again, "READ_PDB sucrose.pdb\nCREATE_CIF\n", "CREATE_CIF");
    ASSERT_TRUE(read_back.files.count("mirvante_.cif")) << read_back.out;
    Folder dir;
    dir.write("sucrose_p1.res", placed.at("sucrose_p1.res"));
    dir.write("sucrose.pdb", again.at("sucrose.pdb"));
    dir.write("back.cif", read_back.files.at("mirvante_.cif"));

    const std::vector<model_reader::Model> m = model_reader::read({"ins", dir.file("sucrose_p1.res"), "cif", dir.file("back.cif")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    ASSERT_EQ(m[1].status, 0) << m[1].text;
    std::map<std::string, model_reader::Site> file;
    for (const model_reader::Site& s : m[0].sites)
        if (s.aniso) file[upper(s.label)] = s;
    ASSERT_GT(file.size(), 40u) << m[0].text;

    // READ_PDB of the written file: every anisotropic site with the U_ij of the SHELX file.
    std::size_t compared = 0;
    for (const model_reader::Site& s : m[1].sites) {
        const auto f = file.find(upper(s.label));
        if (f == file.end()) continue;
        ASSERT_TRUE(s.aniso) << s.label;
        ++compared;
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(s.u[k], f->second.u[k], 1.5e-4) << s.label << " U " << k;
    }
    EXPECT_EQ(compared, file.size());

    // gemmi's reading of the PDB file.
    const structure_reader::Reading g = structure_reader::read("pdb_uij", dir.file("sucrose.pdb"));
    if (g.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
    ASSERT_EQ(g.status, 0);
    // The Ueq cctbx gives each site of the SHELX file ("site <label> <type> <occ> <mult> <x> <y>
    // <z> aniso <Ueq>").
    std::map<std::string, double> ueq;
    for (const std::string& l : structure_reader::read("ins", dir.file("sucrose_p1.res")).lines) {
        std::istringstream in(l);
        std::vector<std::string> w;
        for (std::string x; in >> x;) w.push_back(x);
        if (w.size() == 10 && w[0] == "site" && w[8] == "aniso") ueq[upper(w[1])] = std::stod(w[9]);
    }
    ASSERT_EQ(ueq.size(), file.size());
    std::size_t tensors = 0, equivalents = 0;
    for (const std::string& l : g.lines) {
        std::istringstream in(l);
        std::string kind, name;
        in >> kind >> name;
        const auto f = file.find(upper(name));
        ASSERT_NE(f, file.end()) << l;
        const std::array<double, 6>& u = f->second.u;
        if (kind == "uij") {
            ++tensors;
            for (std::size_t k = 0; k < 6; ++k) {
                double v = 0;
                in >> v;
                EXPECT_NEAR(v, u[k], 1.5e-4) << l;
            }
        } else if (kind == "ueq") {
            double v = 0;
            in >> v;
            const auto e = ueq.find(upper(name));
            ASSERT_NE(e, ueq.end()) << l;
            EXPECT_NEAR(v, e->second, 1e-4) << l;
            ++equivalents;
        }
    }
    EXPECT_EQ(tensors, file.size());
    EXPECT_EQ(equivalents, file.size());
}

// ---- The rigid-body PCR files ------------------------------------------------------------------

// The name and x, y, z of each atom line of a rigid-body PCR file: the lines between the
// column heading and the tail that begin with a name.
std::vector<std::pair<std::string, std::array<double, 3>>> rigid_body_atoms(const std::string& text) {
    std::vector<std::pair<std::string, std::array<double, 3>>> atoms;
    bool in_block = false;
    for (const std::string& l : lines_of(text)) {
        if (l.compare(0, 9, "!Atom Typ") == 0) {
            in_block = true;
            continue;
        }
        if (!in_block || l.empty()) continue;
        if (l[0] == '!') {
            if (!atoms.empty()) break;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(l[0]))) continue;
        std::istringstream in(l);
        std::string name, type;
        std::array<double, 3> x{};
        in >> name >> type >> x[0] >> x[1] >> x[2];
        atoms.emplace_back(name, x);
    }
    return atoms;
}

// paracetamol_monomethanolate.cif, whose atoms the connectivity search of the Z-matrix reorders:
// in each of the three files every line carries the coordinates its own atom has in the CIF (as
// cctbx reads it).
TEST(RigidBodyPcr, EveryLineCarriesItsOwnAtomsCoordinates) {
    const std::map<std::string, std::string> placed = {
        {"paracetamol.cif", test_support::read_file(kReal + "cif/paracetamol_monomethanolate.cif")}};
    const Outcome o = run(placed, "READ_CIF paracetamol.cif\nCREATE_FHZ PCR\n", "CREATE_FHZ PCR");
    Folder dir;
    dir.write("paracetamol.cif", placed.at("paracetamol.cif"));
    const model_reader::Model cif = model_reader::read({"cif", dir.file("paracetamol.cif")})[0];
    if (cif.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(cif.status, 0) << cif.text;
    std::map<std::string, std::array<double, 3>> own;
    for (const model_reader::Site& s : cif.sites) own[s.label] = s.xyz;
    ASSERT_EQ(own.size(), 23u);
    for (const char* name : {"paracetamol_Spherical.pcr", "paracetamol_Cartesian.pcr", "paracetamol_Zmatrix.pcr"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(o.files.count(name)) << o.out;
        const auto atoms = rigid_body_atoms(o.files.at(name));
        ASSERT_EQ(atoms.size(), own.size()) << o.files.at(name);
        std::set<std::string> seen;
        for (const auto& [label, x] : atoms) {
            EXPECT_TRUE(seen.insert(label).second) << label;
            const auto c = own.find(label);
            ASSERT_NE(c, own.end()) << label;
            for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(x[k], c->second[k], 1e-5) << label << " " << k;
        }
    }
    // The line of C4 in the Z-matrix file, which came after H3 there.
    EXPECT_TRUE(holds(o.files.at("paracetamol_Zmatrix.pcr"), "\nC4   C       1.01050  0.48230  0.18545 "))
        << o.files.at("paracetamol_Zmatrix.pcr");
}

}  // namespace
