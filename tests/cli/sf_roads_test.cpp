// The structure factors of a real structure, whatever file it came through and whatever AtomOccType
// says: each CIF is written by one writer in a run of its own, under the setting, the file read back
// by its reader (the keyword file run as a command file) under the same setting, and SF_HKL of a
// list of reflections compared with READ_CIF of the CIF under the default setting. The CEL and ACE
// layouts hold no displacement, so their |F| are compared with those of the CIF without its
// displacements. A writer that puts the structure in the standard setting of its group names the
// new axes ("a'=b, b'=c, c'=a"); the reflections are taken to those axes for the file read back.
// A SHELX file gives its default U to an atom without displacement, so that road is taken only for
// the structures that give every atom one.
//
// The other structure-factor commands share the same atom set: LIST_HKL_FC_MAX and the |Fc| of
// the GEN_HKL listing after the CEL, ACE and PDB readers under AtomOccType 1 are those of the CIF.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

namespace fs = std::filesystem;
using Hkl = std::array<int, 3>;
using Matrix = std::array<Hkl, 3>;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const std::size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t\r") + 1 - from);
}

using test_support::words_of;

std::string tail(const std::string& out, std::size_t size = 2500) {
    return out.size() <= size ? out : "..." + out.substr(out.size() - size);
}

// The lines of a text as they stand (the last without its end of line).
std::vector<std::string> raw_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The CIF without its displacements: the loop of the _atom_site_aniso_ items left out, every value
// of the isotropic displacement column of the atom loop made 0 and its kind Uiso. The atom loops
// of the files taken here give one row per line; a row that does not fails the test.
std::string without_displacements(const std::string& text, const std::string& name) {
    const std::vector<std::string> lines = raw_lines(text);
    std::string out;
    bool in_text = false;
    for (std::size_t i = 0; i < lines.size();) {
        const std::string& l = lines[i];
        if (!l.empty() && l[0] == ';') in_text = !in_text;
        if (in_text || lower(trimmed(l)) != "loop_") {
            out += l + "\n";
            ++i;
            continue;
        }
        std::vector<std::string> names;
        std::size_t j = i + 1;
        for (; j < lines.size() && trimmed(lines[j]).rfind('_', 0) == 0; ++j)
            names.push_back(lower(words_of(lines[j])[0]));
        std::size_t end = j;
        for (; end < lines.size(); ++end) {
            const std::string t = lower(trimmed(lines[end]));
            if (t.rfind('_', 0) == 0 || t == "loop_" || t.rfind("data_", 0) == 0) break;
        }
        const bool aniso = !names.empty() && names[0].rfind("_atom_site_aniso_", 0) == 0;
        std::vector<std::size_t> zero, kind;
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (names[k] == "_atom_site_u_iso_or_equiv" || names[k] == "_atom_site_b_iso_or_equiv") zero.push_back(k);
            if (names[k] == "_atom_site_adp_type" || names[k] == "_atom_site_thermal_displace_type") kind.push_back(k);
        }
        if (aniso) {
            i = end;
            continue;
        }
        if (zero.empty() && kind.empty()) {
            // Another loop: copied line by line, text fields and all.
            out += l + "\n";
            ++i;
            continue;
        }
        for (std::size_t k = i; k < j; ++k) out += lines[k] + "\n";
        for (std::size_t k = j; k < end; ++k) {
            std::vector<std::string> w = words_of(lines[k]);
            if (w.empty() || w[0][0] == '#') continue;
            if (w.size() != names.size()) {
                ADD_FAILURE() << name << ": an atom row not on one line: " << lines[k];
                return text;
            }
            for (std::size_t c : zero) w[c] = "0";
            for (std::size_t c : kind) w[c] = "Uiso";
            std::string row;
            for (const std::string& v : w) row += (row.empty() ? "" : " ") + v;
            out += row + "\n";
        }
        i = end;
    }
    return out;
}

// The new axes a writer names ("a'=-a, b'=-b, c'=a+c"), as the rows of the matrix that takes
// indices to them; the identity when it names none. False when the words cannot be read.
bool new_axes(const std::string& out, Matrix& p) {
    p = {Hkl{1, 0, 0}, Hkl{0, 1, 0}, Hkl{0, 0, 1}};
    const std::size_t at = out.find("a'=");
    if (at == std::string::npos) return true;
    const std::string rest = out.substr(at, out.find('\n', at) - at);
    for (int row = 0; row < 3; ++row) {
        const std::string key = std::string(1, static_cast<char>('a' + row)) + "'=";
        const std::size_t from = rest.find(key);
        if (from == std::string::npos) return false;
        std::size_t k = from + key.size();
        p[static_cast<std::size_t>(row)] = {0, 0, 0};
        bool any = false;
        while (k < rest.size() && rest[k] != ',' && rest[k] != ' ') {
            int sign = 1;
            if (rest[k] == '+' || rest[k] == '-') sign = rest[k++] == '-' ? -1 : 1;
            int n = 0;
            bool digits = false;
            while (k < rest.size() && std::isdigit(static_cast<unsigned char>(rest[k]))) {
                n = 10 * n + (rest[k++] - '0');
                digits = true;
            }
            if (k >= rest.size() || rest[k] < 'a' || rest[k] > 'c') return false;
            p[static_cast<std::size_t>(row)][static_cast<std::size_t>(rest[k++] - 'a')] += sign * (digits ? n : 1);
            any = true;
        }
        if (!any) return false;
    }
    return true;
}

Hkl times(const Matrix& p, const Hkl& h) {
    Hkl r{};
    for (std::size_t i = 0; i < 3; ++i) r[i] = p[i][0] * h[0] + p[i][1] * h[1] + p[i][2] * h[2];
    return r;
}

std::string named(const Hkl& h) {
    return std::to_string(h[0]) + " " + std::to_string(h[1]) + " " + std::to_string(h[2]);
}

// The reflections of the list, in the input's axes: both signs of h against l for the monoclinic
// structures, and some that the centred groups take away.
const std::vector<Hkl> kReflections = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1},  {2, 0, 0}, {0, 2, 0},  {0, 0, 2},
                                       {1, 1, 2}, {2, 1, 1}, {1, 2, 1},  {2, 2, 0}, {3, 1, 1},  {0, 0, 4},
                                       {1, 3, 2}, {2, 1, 3}, {1, 0, -2}, {1, 0, 2}, {-2, 1, 3}, {3, 2, 1}};

// Every road computes at one wavelength, the copper line: a file that carries a wavelength (the
// PCR file) and one that does not give the same dispersion terms.
std::string sf_lines(const std::vector<Hkl>& list) {
    std::string s = "WAVE XCU\n";
    for (const Hkl& h : list) s += "SF_HKL " + named(h) + "\n";
    return s;
}

// What SF_HKL printed: |Fc| of each reflection listed, and the reflections said to be absent.
struct Factors {
    std::map<Hkl, double> f;
    std::vector<Hkl> absent;
};

bool is_int(const std::string& w) {
    std::size_t k = w[0] == '-' ? 1 : 0;
    if (k >= w.size()) return false;
    for (; k < w.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(w[k]))) return false;
    return true;
}

// The word read as a number; false for a field of asterisks or two fields run together.
bool as_number(const std::string& w, double& v) {
    char* end = nullptr;
    v = std::strtod(w.c_str(), &end);
    return !w.empty() && end == w.c_str() + w.size();
}

Factors factors_of(const std::string& out) {
    Factors r;
    for (const std::string& l : test_support::lines_of(out)) {
        const std::size_t absent = l.find("Reflection (");
        if (absent != std::string::npos && l.find("is absent") != std::string::npos) {
            std::istringstream in(l.substr(absent + 12));
            Hkl h{};
            in >> h[0] >> h[1] >> h[2];
            r.absent.push_back(h);
            continue;
        }
        // number h k l mult [theta] stl d |Fc| phase A B |Fc|^2
        const std::vector<std::string> w = words_of(l);
        if (w.size() != 12 && w.size() != 13) continue;
        double f = 0;
        if (!std::all_of(w.begin(), w.begin() + 5, is_int) || !as_number(w[w.size() == 13 ? 8 : 7], f)) continue;
        r.f[{std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3])}] = f;
    }
    return r;
}

const char* setting_file(int occ_type) { return occ_type == 1 ? "[OPTIONS]\nAtomOccType = 1\n" : ""; }

// A writer and the reader of its file ("" for a keyword file, run as a command file).
struct Road {
    const char* name;
    const char* create;
    const char* ending;
    const char* read;
    bool displacements;  // the file holds them
    double digits;       // the |F| its digits allow, as a share of the largest |F| of the list
};

// A PDB file gives its coordinates in 3 decimals of an angstrom, the others in 4 to 6 decimals of
// the cell.
const Road kRoads[] = {
    {"CEL", "CREATE_CEL", ".cel", "READ_CEL", false, 1e-4}, {"ACE", "CREATE_ACE", ".ace", "READ_ACE", false, 1e-4},
    {"PDB", "CREATE_PDB", ".pdb", "READ_PDB", true, 1.5e-3}, {"PCR", "CREATE_PCR", ".pcr", "READ_PCR", true, 1e-4},
    {"CFL", "CREATE_CFL", ".cfl", "", true, 1e-4},            {"INS", "CREATE_INS", ".ins", "READ_INS", true, 1e-4},
    {"CIF", "CREATE_CIF", ".cif", "READ_CIF", true, 1e-4},
};

struct Input {
    const char* file;
    bool every_atom_displaced;  // so that its SHELX file holds the input's displacements
};

// Special positions in cubic, tetragonal and R groups, the standard settings of other axes (CaTiO3
// in P b n m, thpp in P 21/n), anisotropic atoms, hydrogen atoms.
const Input kInputs[] = {
    {"NaCl.cif", false},         {"Ni.cif", false},       {"CaTiO3.cif", true},
    {"thpp.cif", true},          {"ZnS_sphalerite.cif", false}, {"BaTiO3.cif", true},
    {"paracetamol_monomethanolate.cif", true}, {"Ag_silver.cif", false}, {"caffeine.cif", false},
    {"TiO2_anatase.cif", false},
};

// SF_HKL of the list after READ_CIF of the file in the folder, under the default setting.
Factors cif_factors(const std::string& name, const std::string& text, std::string& out) {
    Folder dir;
    dir.write(name, text);
    out = dir.run({}, "READ_CIF " + name + "\n" + sf_lines(kReflections) + "END\n").out;
    return factors_of(out);
}

class SfRoads : public ::testing::TestWithParam<Input> {};

TEST_P(SfRoads, EveryWrittenFileGivesTheStructureFactorsOfItsCif) {
    const Input& input = GetParam();
    const std::string name = input.file;
    const std::string text = test_support::read_file(kData + "/real/cif/" + name);

    std::string out_with, out_without;
    const Factors with = cif_factors(name, text, out_with);
    const Factors without = cif_factors(name, without_displacements(text, name), out_without);
    ASSERT_GE(with.f.size(), 5u) << name << ": SF_HKL gave too few reflections\n" << tail(out_with);
    ASSERT_EQ(without.f.size(), with.f.size()) << tail(out_without);

    for (const Road& road : kRoads) {
        if (std::string(road.name) == "INS" && !input.every_atom_displaced) continue;
        const Factors& expected = road.displacements ? with : without;
        double largest = 0;
        for (const auto& [h, f] : expected.f) largest = std::max(largest, f);
        for (int occ_type : {0, 1}) {
            const std::string what = name + " through " + road.create + " and " +
                                     (*road.read != '\0' ? road.read : "the command file") + " under AtomOccType " +
                                     std::to_string(occ_type);
            Folder write;
            write.write("mirvante.ini", setting_file(occ_type));
            write.write(name, text);
            const std::string written = write.run({}, "READ_CIF " + name + "\n" + road.create + "\nEND\n").out;
            const std::string file = test_support::created_file(written, road.ending);
            ASSERT_NE(file, "") << what << ": no file written\n" << tail(written);
            Matrix p{};
            ASSERT_TRUE(new_axes(written, p)) << what << ": the new axes cannot be read\n" << tail(written);

            std::vector<Hkl> list;
            for (const Hkl& h : kReflections) list.push_back(times(p, h));
            Folder read;
            read.write("mirvante.ini", setting_file(occ_type));
            std::string out;
            if (*road.read != '\0') {
                read.write(file, write.text(file));
                out = read.run({}, std::string(road.read) + " " + file + "\n" + sf_lines(list) + "END\n").out;
            } else {
                std::string commands;
                for (const std::string& l : raw_lines(write.text(file)))
                    if (lower(trimmed(l)) != "end") commands += l + "\n";
                read.write(file, commands + sf_lines(list) + "END\n");
                out = read.run({file}, "").out;
            }
            const Factors got = factors_of(out);
            for (std::size_t k = 0; k < kReflections.size(); ++k) {
                const Hkl& h = kReflections[k];
                const Hkl& there = list[k];
                const auto said = [](const std::vector<Hkl>& list, const Hkl& r) {
                    return std::find(list.begin(), list.end(), r) != list.end();
                };
                const bool absent = said(expected.absent, h);
                const bool absent_there = said(got.absent, there);
                EXPECT_EQ(absent_there, absent) << what << ": (" << named(h) << ") as (" << named(there) << ")\n"
                                                << tail(out);
                if (absent) continue;
                const auto e = expected.f.find(h);
                const auto g = got.f.find(there);
                ASSERT_NE(e, expected.f.end()) << name << ": no |F| of (" << named(h) << ")\n" << tail(out_with);
                if (g == got.f.end()) {
                    ADD_FAILURE() << what << ": no |F| of (" << named(there) << ")\n" << tail(out);
                    continue;
                }
                EXPECT_NEAR(g->second, e->second, road.digits * largest)
                    << what << ": |F(" << named(h) << ")|, as (" << named(there) << ") in " << file;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, SfRoads, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<Input>& info) {
                             std::string n;
                             for (const char* c = info.param.file; *c != '\0' && *c != '.'; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// |Fc| by reflection of the rows of a listing: the lines after the header that holds the text, up
// to the first blank one after them; h k l and |Fc| are the words at the places given.
std::map<Hkl, double> listed(const std::string& out, const std::string& header, std::size_t h_at, std::size_t f_at) {
    std::map<Hkl, double> rows;
    const std::vector<std::string> lines = test_support::lines_of(out);
    std::size_t i = 0;
    while (i < lines.size() && lines[i].find(header) == std::string::npos) ++i;
    for (++i; i < lines.size(); ++i) {
        const std::vector<std::string> w = words_of(lines[i]);
        if (w.empty() && rows.empty()) continue;
        if (w.empty()) break;
        double f = 0;
        const auto h = w.begin() + static_cast<std::ptrdiff_t>(h_at);
        if (w.size() <= f_at || !std::all_of(h, h + 3, is_int) || !as_number(w[f_at], f)) {
            rows[{999, 999, 999}] = -1;  // a row that cannot be read
            continue;
        }
        rows[{std::stoi(h[0]), std::stoi(h[1]), std::stoi(h[2])}] = f;
    }
    return rows;
}

const char* const kFcMaxHeader = "# index      h   k   l   Mult";
const char* const kGenHeader = "h   k   l   Mult        2Theta";

// Rock salt on its special positions, through the files that hold chemical occupancies, under the
// setting that types them in the crystallographic form: the strongest reflections at low angle
// and the GEN_HKL listing give the CIF's |Fc| under the default setting.
TEST(SfRoadsCommands, MostIntenseAndGeneratedReflectionsTakeTheSameOccupancy) {
    const std::string name = "NaCl.cif";
    const std::string text = test_support::read_file(kData + "/real/cif/" + name);
    const std::string commands = "WAVE 1.5406\nLIST_HKL_FC_MAX\nGEN_HKL 2THETA_MIN=0 2THETA_MAX=80 OUT\nEND\n";
    Folder reference;
    reference.write(name, text);
    const std::string ref_out = reference.run({}, "READ_CIF " + name + "\n" + commands).out;
    const std::map<Hkl, double> fc_max = listed(ref_out, kFcMaxHeader, 2, 8);
    const std::map<Hkl, double> generated = listed(ref_out, kGenHeader, 1, 8);
    ASSERT_FALSE(fc_max.empty()) << tail(ref_out);
    ASSERT_GE(generated.size(), 5u) << tail(ref_out);

    for (const Road& road : kRoads) {
        if (road.displacements && std::string(road.name) != "PDB") continue;
        const std::string what = name + " through " + road.create + " and " + road.read + " under AtomOccType 1";
        Folder dir;
        dir.write("mirvante.ini", setting_file(1));
        dir.write(name, text);
        const std::string written = dir.run({}, "READ_CIF " + name + "\n" + road.create + "\nEND\n").out;
        const std::string file = test_support::created_file(written, road.ending);
        ASSERT_NE(file, "") << what << ": no file written\n" << tail(written);
        const std::string out = dir.run({}, std::string(road.read) + " " + file + "\n" + commands).out;
        double largest = 0;
        for (const auto& [h, f] : generated) largest = std::max(largest, f);
        const double tolerance = road.digits * largest;
        for (const auto& [kind, header, h_at, expected] :
             {std::tuple{"LIST_HKL_FC_MAX", kFcMaxHeader, std::size_t{2}, &fc_max},
              std::tuple{"GEN_HKL", kGenHeader, std::size_t{1}, &generated}}) {
            const std::map<Hkl, double> got = listed(out, header, h_at, 8);
            EXPECT_EQ(got.size(), expected->size()) << what << ", " << kind << "\n" << tail(out);
            for (const auto& [h, f] : *expected) {
                const auto g = got.find(h);
                if (g == got.end()) {
                    ADD_FAILURE() << what << ", " << kind << ": no |Fc| of (" << named(h) << ")\n" << tail(out);
                    continue;
                }
                EXPECT_NEAR(g->second, f, tolerance) << what << ", " << kind << ": |Fc(" << named(h) << ")|";
            }
        }
    }
}

}  // namespace
