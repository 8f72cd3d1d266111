// The lattice letter the panels and files state is that of the cell and group in use: a cell read
// from a CIF for its cell, with no group read or typed before, states the lattice of the file's
// group; beside a group in use, the lattice of that group when the cell holds it, else none; a
// cell typed states the lattice of the group in use it holds, or none ('?'), never one a file gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/" + name); }

// The lines of the output from the one holding `from` to the next holding `to`, as one text.
std::string section_text(const std::string& out, const std::string& from, const std::string& to) {
    std::string text;
    for (const std::string& l : test_support::section(out, from, to)) text += l + "\n";
    return text;
}

// The lattice letter of the P4P file's BRAVAIS line, and the one the last cell report states.
std::string bravais_letter(const std::string& p4p) {
    const std::size_t at = p4p.rfind("BRAVAIS ");
    if (at == std::string::npos) return "(no BRAVAIS line)";
    std::string line = p4p.substr(at, p4p.find('\n', at) - at);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line.substr(line.rfind(' ') + 1);
}
std::string reported_letter(const std::string& out) {
    const std::string report = section_text(out, "Input command: WRITE_CELL", "Enter keyword");
    if (holds(report, ">>> Bravais lattice: unknown")) return "?";
    const std::string mark = ">>> Bravais lattice: ";
    const std::size_t at = report.find(mark);
    if (at == std::string::npos) return "(no lattice line)";
    return report.substr(at + mark.size(), report.find('\n', at) - at - mark.size());
}

// The lattice of each shared CIF's group, as cctbx gives it:
//   sgtbx.space_group_info(symbol).group().conventional_centring_type_symbol()
// of the file's _symmetry_space_group_name_H-M (or _space_group_name_H-M_alt).
struct FileLattice {
    const char* file;
    const char* lattice;
};
constexpr FileLattice SHARED_CIF_LATTICES[] = {
    {"Ag_silver.cif", "F"},     {"BaTiO3.cif", "P"},          {"C_graphite_hex.cif", "P"},
    {"CaF2_fluorite.cif", "F"}, {"CaTiO3.cif", "P"},          {"CdSe_cadmoselite.cif", "P"},
    {"CeO2.cif", "F"},          {"NaCl.cif", "F"},            {"Ni.cif", "F"},
    {"PbS_galena.cif", "F"},    {"PbTe.cif", "F"},            {"Si.cif", "F"},
    {"Si_setting2.cif", "F"},   {"SrTiO3_tausonite.cif", "P"}, {"TiO2_anatase.cif", "I"},
    {"TiO2_rutile.cif", "P"},   {"ZnS_sphalerite.cif", "F"},  {"ZnS_wurtzite.cif", "P"},
    {"Zn_zinc.cif", "P"},       {"caffeine.cif", "R"},        {"cu3182sup1.cif", "P"},
    {"lidocainementhol.cif", "P"}, {"paracetamol_monomethanolate.cif", "P"},
    {"paracetamol_monomethanolate_data_single_crystal.cif", "P"}, {"thpp.cif", "P"},
};

// CELL of a CIF, with no group before, states the lattice of the file's group in the cell report
// and the P4P file; a cell typed next states none.
TEST(StatedLattice, ACellReadFromACifStatesTheLatticeOfItsGroup) {
    for (const FileLattice& c : SHARED_CIF_LATTICES) {
        SCOPED_TRACE(c.file);
        Folder dir;
        dir.write(c.file, real(std::string("cif/") + c.file));
        dir.write("thpp.hkl", real("shelx/thpp.hkl"));
        const RunResult r = dir.run({}, std::string("CELL ") + c.file +
                                            "\nFILE thpp.hkl CREATE_P4P\nWRITE_CELL\nREAD_P4P job_thpp.P4P\nEND\n");
        EXPECT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(dir.has("job_thpp.P4P")) << r.out;
        EXPECT_EQ(bravais_letter(dir.text("job_thpp.P4P")), c.lattice);
        EXPECT_EQ(reported_letter(r.out), c.lattice) << r.out;
        // The data-collection CIF of that P4P file names a group of the same lattice.
        ASSERT_TRUE(dir.has("P4P.cif")) << r.out;
        const std::string p4p_cif = dir.text("P4P.cif");
        const std::string item = "_space_group_name_H-M_alt";
        const std::size_t at = p4p_cif.find(item);
        ASSERT_NE(at, std::string::npos) << p4p_cif;
        const std::size_t value = p4p_cif.find_first_not_of(" '", at + item.size());
        EXPECT_EQ(p4p_cif.substr(value, 1), c.lattice) << p4p_cif.substr(at, 60);
    }
}

TEST(StatedLattice, ACellStatesTheLatticeOfTheGroupInUseOrNone) {
    struct Case {
        const char* name;
        std::string script;
        std::string lattice;  // of the BRAVAIS line and the last cell report
    };
    const std::string tail = "FILE thpp.hkl CREATE_P4P\nWRITE_CELL\nEND\n";
    const std::vector<Case> cases = {
        // No group in use: the typed monoclinic cell states no lattice, not CeO2's F.
        {"CeO2's cell, then a typed cell", "CELL CeO2.cif\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n" + tail, "?"},
        // A P4P file's BRAVAIS Cubic F, then a typed monoclinic cell: no "monoclinic F".
        {"a P4P's cubic F, then a typed cell", "CELL c.p4p\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n" + tail, "?"},
        // Nothing read: the typed cell states no lattice, not the start-up P.
        {"a typed cell alone", "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n" + tail, "?"},
        // thpp's P 1 21/n 1 is in use, and the cubic metric holds it: its lattice, not NaCl's F.
        {"thpp, then NaCl's cell", "READ_INS thpp.ins\nCELL NaCl.cif\n" + tail, "P"},
        // NaCl's F m -3 m is in use, and the monoclinic metric cannot hold it: no lattice, neither
        // NaCl's F nor thpp's P of a group not in use.
        {"NaCl, then thpp's cell", "READ_CIF NaCl.cif\nCELL thpp.cif\n" + tail, "?"},
        // A PCR file's cell (read for its cell alone) after NaCl's: no lattice, not NaCl's F.
        {"NaCl's cell, then a PCR file's cell", "CELL NaCl.cif\nCELL corundum.pcr\n" + tail, "?"},
        // A data-collection CIF named import.cif with NaCl's F m -3 m: its lattice, as any CIF's.
        {"CELL of an F m -3 m import.cif", "CELL import.cif\n" + tail, "F"},
        // Anatase's I 41/a m d in use, a typed cell its metric holds: its lattice.
        {"anatase, then its cell typed", "READ_CIF TiO2_anatase.cif\nCELL 3.7852 9.5139\n" + tail, "I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.write("CeO2.cif", real("cif/CeO2.cif"));
        dir.write("NaCl.cif", real("cif/NaCl.cif"));
        dir.write("import.cif", real("cif/NaCl.cif"));
        dir.write("corundum.pcr", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/pcr/corundum.pcr"));
        dir.write("thpp.cif", real("cif/thpp.cif"));
        dir.write("TiO2_anatase.cif", real("cif/TiO2_anatase.cif"));
        dir.write("thpp.ins", real("shelx/thpp.ins"));
        dir.write("thpp.hkl", real("shelx/thpp.hkl"));
        dir.write("c.p4p", test_support::replaced_once(
                               test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p"),
                               "BRAVAIS Monoclinic P", "BRAVAIS Cubic F"));
        const RunResult r = dir.run({}, c.script);
        EXPECT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(dir.has("job_thpp.P4P")) << r.out;
        EXPECT_EQ(bravais_letter(dir.text("job_thpp.P4P")), c.lattice) << dir.text("job_thpp.P4P");
        EXPECT_EQ(reported_letter(r.out), c.lattice) << r.out;
        EXPECT_FALSE(holds(dir.text("job_thpp.P4P"), "monoclinic     F")) << dir.text("job_thpp.P4P");
    }
}

// A reflection CIF whose symbol builds no group leaves the group in use: the lattice stated is
// that group's, not the letter of the file's symbol.
TEST(StatedLattice, AReflectionCifWhoseSymbolBuildsNoGroupStatesTheLatticeOfTheGroupInUse) {
    Folder dir;
    dir.write("thpp.ins", real("shelx/thpp.ins"));
    dir.write("h.cif", test_support::replaced_once(
                           test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/hexagonal_reflections.cif"),
                           "'P 63/m m c'", "'F 63/x'"));
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nFILE h.cif\nWRITE_CELL\nWRITE_SG\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string report = section_text(r.out, "Input command: WRITE_CELL", "Enter keyword");
    EXPECT_TRUE(holds(report, ">>> Bravais lattice: P\n")) << r.out;
    EXPECT_TRUE(holds(r.out, ". Hermann-Mauguin symbol: P 1 21/n 1")) << r.out;
}

}  // namespace
