// Whole-program runs of a PCR file's occupancies: READ_PCR takes each atom's occupancy as the file
// gives it (Occ x M / m), whatever the first atom's, and every writer after it writes the
// occupancies cctbx reads from the structure the file came from.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The Occ column of the atom lines of a PCR file, by label (upper case).
std::map<std::string, double> pcr_occ(const std::string& text) {
    std::map<std::string, double> occ;
    bool in = false;
    for (const std::string& line : test_support::lines_of(text)) {
        if (line.rfind("!Atom", 0) == 0) {
            in = true;
            continue;
        }
        if (!in || line.rfind("!", 0) == 0) {
            if (in && !occ.empty()) break;
            continue;
        }
        const std::vector<std::string> w = test_support::words_of(line);
        if (w.size() >= 7 && std::isalpha(static_cast<unsigned char>(w[0][0]))) occ[upper(w[0])] = std::stod(w[6]);
    }
    return occ;
}

std::map<std::string, double> occupancies(const model_reader::Model& m) {
    std::map<std::string, double> occ;
    for (const model_reader::Site& s : m.sites) occ[upper(s.label)] = s.occupancy;
    return occ;
}

void expect_same(const std::string& what, const std::map<std::string, double>& want,
                 const std::map<std::string, double>& got, double tolerance) {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [label, occ] : want) {
        ASSERT_EQ(got.count(label), 1u) << label;
        EXPECT_NEAR(got.at(label), occ, tolerance) << label;
    }
}

}  // namespace

// The partly inverse spinel of tests/data/cif/spinel_partly_inverse.cif typed as ATOM lines, in
// the file's order and with a shared site first: the PCR file CREATE_PCR writes gives each atom
// its Occ (occupancy x m / M, M = 192, by cctbx's multiplicities), and READ_PCR of it, then
// LST_ATOMS, CREATE_CIF, CREATE_INS and CREATE_PCR, gives back the occupancies cctbx reads from
// the CIF: the CIF and the instruction file read by cctbx, the listing and the PCR file again.
TEST(PcrOccupancies, EachAtomKeepsItsOccupancyThroughReadPcrAndEveryWriter) {
    const std::vector<model_reader::Model> cif =
        model_reader::read({"cif", std::string(MIRVANTE_TEST_DATA) + "/cif/spinel_partly_inverse.cif"});
    if (cif[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(cif[0].status, 0) << cif[0].text;
    const std::map<std::string, double> want = occupancies(cif[0]);
    ASSERT_EQ(want.size(), 5u);
    std::map<std::string, double> share;
    for (const model_reader::Site& s : cif[0].sites) share[upper(s.label)] = s.occupancy * s.multiplicity / 192.0;

    const std::map<std::string, std::string> typed = {
        {"MG1", "ATOM Mg1 MG 0.125 0.125 0.125 0.5 0.782\n"}, {"AL1", "ATOM Al1 AL 0.125 0.125 0.125 0.5 0.218\n"},
        {"AL2", "ATOM Al2 AL 0.5 0.5 0.5 0.5 0.891\n"},       {"MG2", "ATOM Mg2 MG 0.5 0.5 0.5 0.5 0.109\n"},
        {"O1", "ATOM O1 O 0.2624 0.2624 0.2624 0.5 1.0\n"}};
    for (const std::vector<std::string>& order : {std::vector<std::string>{"MG1", "AL1", "AL2", "MG2", "O1"},
                                                  std::vector<std::string>{"MG2", "O1", "AL1", "MG1", "AL2"}}) {
        SCOPED_TRACE(order.front() + " first");
        Folder dir;
        std::string script = "CELL 8.0832 8.0832 8.0832 90 90 90\nSPGR F d -3 m :2\n";
        for (const std::string& label : order) script += typed.at(label);
        RunResult r = dir.run({}, script + "CREATE_PCR\nEND\n");
        ASSERT_TRUE(dir.has("mirvante_.pcr")) << r.out;
        expect_same("the PCR file of the typed atoms", share, pcr_occ(dir.text("mirvante_.pcr")), 0.00001);

        dir.write("sp.pcr", dir.text("mirvante_.pcr"));
        r = dir.run({}, "READ_PCR sp.pcr\nLST_ATOMS\nCREATE_CIF b.cif\nCREATE_INS\nCREATE_PCR\nEND\n");
        EXPECT_EQ(r.status, 0) << r.out;

        // LST_ATOMS: "   n   label   type   x y z  Biso  Occ  occupancy  multiplicity".
        std::map<std::string, double> listed;
        const std::size_t from = r.out.find("Input command: LST_ATOMS");
        ASSERT_NE(from, std::string::npos) << r.out;
        for (const std::string& l : test_support::lines_of(r.out.substr(from))) {
            const std::vector<std::string> w = test_support::words_of(l);
            if (w.size() == 10 && want.count(upper(w[1])) && !listed.count(upper(w[1])))
                listed[upper(w[1])] = std::stod(w[8]);
        }
        expect_same("LST_ATOMS", want, listed, 0.0001);

        const std::string ins = test_support::created_file(r.out, ".ins");
        ASSERT_FALSE(ins.empty()) << r.out;
        const std::vector<model_reader::Model> written = model_reader::read({"cif", dir.file("b.cif"), "ins", dir.file(ins)});
        ASSERT_EQ(written[0].status, 0) << written[0].text << r.out;
        expect_same("CREATE_CIF", want, occupancies(written[0]), 0.0001);
        ASSERT_EQ(written[1].status, 0) << written[1].text;
        expect_same("CREATE_INS", want, occupancies(written[1]), 0.0001);
        const std::string pcr = test_support::created_file(r.out, ".pcr");
        ASSERT_FALSE(pcr.empty()) << r.out;
        expect_same("CREATE_PCR", share, pcr_occ(dir.text(pcr)), 0.00001);
    }
}
