// A session at the prompt with CIF output on: the cell, the space group and the wavelength
// reach "mirvante.cif" as items a CIF reader takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

TEST(ActaCif, CellSpaceGroupAndWavelengthOfAPromptSession) {
    test_support::RunFolderWithEmptySettings dir;
    const test_support::RunResult r =
        dir.run({}, "ACTA\nCELL 5.4321 6.1234 7.3456 90 95.12 90\nSPGR P 21/c\nWAVE 0.71073\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(test_support::in_order(
        cif, {"data_mirvante", "_cell_length_a                         5.43210", "_cell_angle_beta                      95.12000",
              "_cell_measurement_temperature           ?", "_space_group_crystal_system              monoclinic",
              "_space_group_name_H-M_alt                'P 1 21/c 1'", "_space_group_name_Hall                   '-P 2ybc'",
              "_space_group_IT_number                    14", "loop_", "  _space_group_symop_operation_xyz", "'x,y,z'",
              "'-x,y+1/2,-z+1/2'", "'-x,-y,-z'", "'x,-y+1/2,z+1/2'", "", "_diffrn_radiation_wavelength               0.70932"}));  // the Mo line it is locked to
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
}

// Keywords that write into the output CIF, each asked twice or more in one session: the data
// block keeps each data name once, with the later value, the later model loop, or the rows of
// every request added to its bond loop; the independent readers take the file.
TEST(ActaCif, EachDataNameOnceInTheBlockWhateverTheRequests) {
    struct Case {
        std::string name, script;
        std::map<std::string, std::string> values;  // data name: its values as the reader prints them
        std::string said;                           // a console line, when one is expected
    };
    const std::string kFeO = "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\n";
    const std::string kFe = "ATOM FE1 FE+3 0 0 0.3553\nATOM O1 O-2 0.3059 0 0.25\n";
    const Case cases[] = {
        {"space group twice and bonds of the same atoms again",
         kFeO + "SPGR R -3 c\n" + kFe + "CONN\nCONN FE1\nCONN FE1\nCONN O1 ANG\nATOM O2 O-2 0.1 0.1 0.1\n",
         // The ten bonds of FE1 once, then the four of the twelve of O1 that are not FE1's seen
         // from their other atom; the atom typed last joins its loop.
         {{"_space_group_it_number", R"(["167"])"},
          {"_geom_bond_site_symmetry_2",
           R"(["10_555", "31_445", "31_545", "31_555", "", "2_555", "3_555", "28_555", "29_545", "30_445",)"
           R"( "2_555", "16_554", "17_554", "18_444"])"},
          {"_atom_site_label", R"(["FE1", "O1", "O2"])"}},
         ""},
        {"a SHELX file, twice", "READ_INS thpp.ins\nREAD_INS thpp.ins\n",
         {{"_exptl_crystal_f_000", R"(["464.0"])"}}, ""},
        {"later values replace earlier ones",
         "CELL 5 6 7 90 95 90\nCELL 5.1 6 7 90 95 90\nWAVE 0.71073\nWAVE 1.54\nZUNIT 4\nZUNIT 2\n"
         "SIZE 0.1 0.2 0.3\nSIZE 0.2 0.2 0.3\n",
         {{"_cell_length_a", R"(["5.10000"])"},
          {"_diffrn_radiation_wavelength", R"(["1.54059"])"},
          {"_exptl_crystal_size_min", R"(["0.200"])"}},
         ""},
        {"structure files and a reflection file, twice",
         "READ_CIF thpp.cif\nREAD_CIF thpp.cif\nREAD_PCR corundum.pcr\nREAD_PCR corundum.pcr\n"
         "CELL 10.512 8.934 16.287 90 103.45 90\nFILE mono.hkl\nFILE mono.hkl\n",
         {},
         ""},
        {"composition, absorption and references, twice",
         "CELL 5 6 7 90 95 90\nSPGR P 21/c\nCHEM C6 H6\nCHEM C6 H6\nZUNIT 4\nWAVE 0.71073\nMU\nMU\n"
         "WRITE_REF APEX\nWRITE_REF APEX\nWRITE_DEVICE\nWRITE_REF SHELX\n",
         {},
         ""},
        {"atoms, their displacements and angles after a SHELX file",
         "READ_INS thpp.ins\nLST_ATOMS\nWRITE_ADP\nWRITE_ADP\nCONN F1 ANG\nCONN F1 ANG\n", {}, ""},
        // The images of the atoms have a column more than the atom loop already written: they
        // stay in the listing, and a later atom still joins the loop.
        {"images of the atoms beside their loop",
         "CELL 5 6 7 90 95 90\nSPGR P 21/c\nATOM C1 C 0.1 0.2 0.3\nAPPLY_OP\nATOM C2 C 0.3 0.2 0.3\n",
         {{"_atom_site_label", R"(["C1", "C2"])"}},
         "     >> mirvante.cif already holds _atom_site_label in another form: these values are in the listing only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, fixture] : std::vector<std::pair<std::string, std::string>>{
                 {"thpp.ins", "shelx/thpp.ins"}, {"thpp.cif", "cif/thpp.cif"}, {"corundum.pcr", "pcr/corundum.pcr"},
                 {"mono.hkl", "mono.hkl"}})
            dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + fixture));
        const test_support::RunResult r = dir.run({}, "ACTA\n" + c.script + "END\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        if (!c.said.empty()) {
            EXPECT_TRUE(test_support::holds(r.out, c.said)) << r.out;
        }
        const cif_reader::Reading reading = cif_reader::read(dir.file("mirvante.cif"));
        if (reading.status == 77) continue;  // no independent reader installed
        EXPECT_EQ(reading.status, 0) << reading.out;
        cif_reader::expect_values(reading, c.values);
    }
}

// The text of a CIF with the rows of its loops whose first name begins with one of the
// prefixes left out; with `names` the loop's names stay, a loop without rows.
std::string without_rows(const std::string& text, const std::vector<std::string>& prefixes, bool names) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    enum { outside, header, rows } at = outside;
    bool drop = false;
    std::vector<std::string> head;
    auto trimmed = [](const std::string& l) {
        const std::size_t b = l.find_first_not_of(' ');
        return b == std::string::npos ? std::string() : l.substr(b);
    };
    while (std::getline(in, line)) {
        const std::string t = trimmed(line);
        if (t == "loop_") {
            at = header;
            head = {line};
            continue;
        }
        if (at == header) {
            if (!t.empty() && t[0] == '_') {
                head.push_back(line);
                continue;
            }
            drop = std::any_of(prefixes.begin(), prefixes.end(),
                               [&](const std::string& p) { return head.size() > 1 && trimmed(head[1]).rfind(p, 0) == 0; });
            if (!drop || names)
                for (const std::string& h : head) out += h + "\n";
            at = rows;
        }
        if (at == rows) {
            if (t.empty() || t[0] == '_' || t[0] == '#' || t.rfind("data_", 0) == 0) {
                at = outside;
            } else {
                if (!drop) out += line + "\n";
                continue;
            }
        }
        out += line + "\n";
    }
    return out;
}

// The CIF with the labels O1, O2 and H1 renamed "#O1", "O'2" and "_H1", quoted as a CIF
// needs them, wherever they stand as a value.
std::string with_odd_labels(const std::string& text) {
    const std::map<std::string, std::string> odd = {{"O1", "'#O1'"}, {"O2", "\"O'2\""}, {"H1", "'_H1'"}};
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string renamed;
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            const auto found = odd.find(line.substr(at, end - at));
            renamed += found == odd.end() ? line.substr(at, end - at) : found->second;
            if (end < line.size()) renamed += ' ';
            at = end + 1;
        }
        out += renamed + "\n";
    }
    return out;
}

// Every CIF a session or a command-line road writes, with an empty model or after a file that
// did not read, is one the CIF readers take: no loop without rows, no file from a failed read,
// and labels and settings texts that are no bare values quoted so that both readers read them
// back as they were.
TEST(ActaCif, EveryCifOfASessionReadsWhateverTheModel) {
    static constexpr char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x03\0\x3e\0";
    const std::string binary(kBinary, sizeof kBinary - 1);  // every byte of the literal, no more
    const std::map<std::string, std::string> files = {
        {"bin.cel", binary},
        {"bin.ace", binary},
        {"bin.cif", binary},
        {"empty.cif",
         "data_empty\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
         "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"},
        {"odd.cel", "CELL 5.6402 5.6402 5.6402 90 90 90\nnatom 3\n_Na 11 0.0 0.0 0.0 1.0 0.5\n"
                    "#Cl 17 0.5 0.5 0.5 1.0 0.6\nCl' 17 0.25 0.25 0.25 1.0 0.6\nrgnr 225\n"},
    };
    // The refinement and experiment CIFs of an archive, and an archive to complete.
    const std::string data = MIRVANTE_TEST_DATA;
    std::map<std::string, std::string> job;
    for (const char* name : {"job.cif", "import.cif", "job.res", "job.hkl"})
        job[name] = test_support::read_file(data + "/archive_build/" + name);
    const std::string archive = test_support::read_file(data + "/archive/ARCHIVE.CIF");
    // What a model without atoms, atom types, reflections or geometry lacks.
    const std::vector<std::string> lists = {"_atom_site", "_atom_type", "_geom", "_refln", "_diffrn_refln"};
    // The lists are gone from the one text, names without rows in the other.
    ASSERT_EQ(without_rows(archive, lists, false).find("_atom_site_label"), std::string::npos);
    ASSERT_TRUE(test_support::holds(without_rows(archive, lists, true), "_atom_site_label\n _atom_site_type_symbol"));
    ASSERT_FALSE(test_support::holds(without_rows(archive, lists, true), "O1 "));
    const auto with = [&](std::map<std::string, std::string> inputs, const std::string& name, const std::string& text) {
        inputs[name] = text;
        return inputs;
    };
    // A user whose names and contact texts hold blanks, quotes, a leading "_", "#" and ";".
    const std::string odd_user =
        "[USER]\nname = O'Brien \"Jr\"\nFirstName = _Ann #1\naddress = ;Lab 5, 'A' wing\nemail = #ann@example.org\n"
        "IdOrcid = ;0000 '1'\n\n[ARCHIVE_AND_REPORT]\ncif_author = 1\ncif_audit = 1\n";
    const std::map<std::string, std::string> odd_values = {
        {"_publ_contact_author_name", R"(["O'BRIEN \"JR\", _Ann #1"])"},
        {"_publ_contact_author_email", R"(["#ann@example.org"])"},
        {"_publ_contact_author_id_orcid", R"([";0000 '1'"])"},
        {"_publ_author_name", R"(["O'BRIEN \"JR\", _Ann #1"])"},
        {"_atom_site_label", R"(["#O1", "O'2", "H2", "C1", "_H1"])"},
        {"_geom_bond_atom_site_label_2", R"(["C1", "C1", "H2", "_H1"])"},
    };
    struct Case {
        std::string name, script;
        std::vector<std::string> written;  // the CIFs the session leaves
        std::string labels;                // the atom labels as the reader gives them, when any
        std::vector<std::string> args;     // a command-line road; none: a prompt session with ACTA
        std::map<std::string, std::string> inputs;  // the files of the road
        std::string settings;                       // the settings file
        std::map<std::string, std::string> values;  // data names and their values as read back
    } cases[] = {
        {"failed reads", "READ_CEL bin.cel PYMOL\nREAD_ACE bin.ace PYMOL\nREAD_CIF bin.cif PYMOL\nLST_ATOMS\n",
         {"mirvante.cif"}, "", {}, {}, "", {}},
        {"no model", "LST_ATOMS\nSPGR P 1\nLST_ATOMS\n", {"mirvante.cif"}, "", {}, {}, "", {}},
        {"a cell and a group without atoms", "READ_CIF empty.cif PYMOL\nLST_ATOMS\n",
         {"empty_cif_pml.CIF", "mirvante.cif"}, "", {}, {}, "", {}},
        {"a failed read after a model", "READ_CEL odd.cel PYMOL\nREAD_CEL bin.cel PYMOL\nLST_ATOMS\n",
         {"mirvante.cif", "odd_cel_pml.CIF"}, R"(["_Na", "#Cl", "Cl'"])", {}, {}, "", {}},
        {"an archive of a refinement without atoms or geometry", "\n", {"mirvante_archive.cif"}, "",
         {"CREATE_ARCHIVE", "job"}, with(job, "job.cif", without_rows(job["job.cif"], lists, false)), "", {}},
        {"an archive of a refinement whose lists have no rows", "\n", {"mirvante_archive.cif"}, "",
         {"CREATE_ARCHIVE", "job"}, with(job, "job.cif", without_rows(job["job.cif"], lists, true)), "", {}},
        {"an archive after a failed read", "\n", {}, "", {"CREATE_ARCHIVE", "job"},
         with(job, "job.cif", binary), "", {}},
        {"an archive of an odd user and odd labels", "\n", {"mirvante_archive.cif"}, "", {"CREATE_ARCHIVE", "job"},
         with(job, "job.cif", with_odd_labels(job["job.cif"])), odd_user, odd_values},
        {"a completed archive without atoms or geometry", "y\n", {"archive_mirvante.cif"}, "", {"ARCHIVE.CIF"},
         {{"ARCHIVE.CIF", without_rows(archive, lists, false)}}, "", {}},
        {"a completed archive whose lists have no rows", "y\n", {"archive_mirvante.cif"}, "", {"ARCHIVE.CIF"},
         {{"ARCHIVE.CIF", without_rows(archive, lists, true)}}, "", {}},
        {"a completed archive after a failed read", "y\n", {}, "", {"ARCHIVE.CIF"}, {{"ARCHIVE.CIF", binary}}, "", {}},
        {"a completed archive of an odd user and odd labels", "y\n", {"archive_mirvante.cif"}, "", {"ARCHIVE.CIF"},
         {{"ARCHIVE.CIF", with_odd_labels(archive)}}, odd_user, odd_values},
        // The report writes no CIF; the split of its archive one per block.
        {"a report of an archive without atoms or geometry", "\n", {}, "", {"REPORT", "a.cif"},
         {{"a.cif", without_rows(archive, lists, false)}}, "", {}},
        {"a report after a failed read", "\n", {}, "", {"REPORT", "a.cif"}, {{"a.cif", binary}}, "", {}},
        {"the blocks of an archive without atoms or geometry", "\n", {"01_job.cif"}, "", {"EXTRACT_CIF", "a.cif"},
         {{"a.cif", without_rows(archive, lists, false)}}, "", {}},
        {"the blocks of an archive after a failed read", "\n", {}, "", {"EXTRACT_CIF", "a.cif"}, {{"a.cif", binary}},
         "", {}},
        // The global CIF of the listed archives: one without atoms or geometry, one that is no CIF.
        {"a global CIF of archives without atoms or geometry and after a failed read", "\n",
         {"CIF_files_global.cif"}, "", {"CREATE_GLOBAL_CIF"},
         {{"CIF_files.buf", "a.cif\nbin.cif\ng.cif\n"}, {"a.cif", without_rows(archive, lists, false)},
          {"g.cif", with_odd_labels(archive)}},
         odd_user, {{"_publ_author_name", R"(["O'Brien \"Jr\", _Ann #1"])"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, content] : files) dir.write(name, content);
        for (const auto& [name, content] : c.inputs) dir.write(name, content);
        if (!c.settings.empty()) dir.write("mirvante.ini", c.settings);
        const test_support::RunResult r = dir.run(c.args, c.args.empty() ? "ACTA\n" + c.script + "xx\n" : c.script);
        // A one-shot action whose archive is no CIF fails, as a read that fails does.
        const bool fails = c.name == "failed reads" || c.name == "an archive after a failed read" ||
                           c.name == "a completed archive after a failed read" || c.name == "a report after a failed read" ||
                           c.name == "the blocks of an archive after a failed read";
        EXPECT_EQ(r.status, fails ? base::FAILED_RUN_STATUS : 0);
        std::vector<std::string> cifs;
        for (const std::string& name : dir.left()) {
            const std::string ext = name.substr(name.rfind('.') + 1);
            if ((ext == "cif" || ext == "CIF") && files.count(name) == 0 && c.inputs.count(name) == 0)
                cifs.push_back(name);
        }
        EXPECT_EQ(cifs, c.written) << r.out;
        if (c.name.find("failed read") != std::string::npos && c.written.empty()) {
            EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
        }
        for (const std::string& name : cifs) {
            EXPECT_TRUE(IsValidCif(dir.file(name))) << name;
            const cif_reader::Reading read = cif_reader::read(dir.file(name));
            if (read.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
            ASSERT_EQ(read.status, 0) << name << "\n" << read.out;
            std::map<std::string, std::string> values = c.values;
            if (!c.labels.empty()) values["_atom_site_label"] = c.labels;
            for (const auto& [item, expected] : values) {
                const auto found = read.values.find(item);
                ASSERT_NE(found, read.values.end()) << name << ": " << item << "\n" << read.out;
                EXPECT_EQ(found->second, expected) << name << ": " << item;
            }
        }
    }
}

// A SHELX file with anisotropic atoms (their U on a continuation line) beside an isotropic one:
// the CIF of the session lists each Uani atom in the aniso loop, whatever keyword lists them.
TEST(ActaCif, EveryUaniAtomHasItsAnisoRow) {
    const std::string ins =
        "TITL small\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nZERR 4 0.0001 0.0002 0.0001 0 0.001 0\n"
        "LATT 1\nSYMM 0.5-X,0.5+Y,0.5-Z\nSFAC C N F\nUNIT 8 4 4\nL.S. 4\nFVAR 0.35838 0.5 0.5\n"
        "F1    3     0.16726  0.42638 -0.23772  11.00000  0.03596  0.02944  0.01904 =\n"
        " -0.00761 -0.00298 -0.00009\n"
        "N3    2     0.22193  0.43032  0.12983  31.00000  0.02131\n"
        "PART 1\n"
        "C7a   1     0.30537  0.70214  0.21212  21.00000  0.03415  0.02081  0.02014 =\n"
        " -0.00399  0.00271  0.00061\n"
        "PART 0\nHKLF 4\nEND\n";
    for (const std::string script : {"READ_INS small.ins\n", "READ_INS small.ins\nLST_ATOMS\nWRITE_ADP\n"}) {
        SCOPED_TRACE(script);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("small.ins", ins);
        const test_support::RunResult r = dir.run({}, "ACTA\n" + script + "END\n");
        ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
        EXPECT_EQ(reading.values.at("_atom_site_adp_type"), R"(["Uani", "Uiso", "Uani"])");
        EXPECT_EQ(reading.values.at("_atom_site_aniso_label"), R"(["F1", "C7a"])");
        EXPECT_EQ(reading.values.at("_atom_site_aniso_u_11"), R"(["0.03596", "0.03415"])");
        EXPECT_EQ(reading.values.at("_atom_site_aniso_u_23"), R"(["-0.00761", "-0.00399"])");
    }
}

// The sites of a structure as cctbx reads it: each site with its neighbours
// within 3 A (element and distance), which no setting changes.
namespace {

std::string neighbours_of(const model_reader::Model& m) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(3);
    for (const model_reader::Site& site : m.sites) {
        std::string label = site.label;  // the instruction-file reader gives labels in capitals
        for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        s << label << ":";
        for (const model_reader::Neighbour& n : site.near) s << " " << n.element << " " << n.distance;
        s << "\n";
    }
    return s.str();
}

}  // namespace

// The output CIF holds, when the session ends, the values the session then holds, as one
// structure and its reflections in one setting.
TEST(ActaCif, TheCifHoldsTheValuesTheSessionEndsWith) {
    const std::string data = MIRVANTE_TEST_DATA;
    const std::map<std::string, std::string> files = {
        {"rutile.cif", test_support::read_file(data + "/real/cif/TiO2_rutile.cif")},
        {"rutile.hkl", test_support::read_file(data + "/shelx/rutile_fcalc.hkl")},
        {"thpp.ins", test_support::read_file(data + "/real/shelx/thpp.ins")}};
    const auto session = [&](const std::string& script, test_support::RunFolderWithEmptySettings& dir) {
        for (const auto& [name, text] : files) dir.write(name, text);
        const test_support::RunResult r = dir.run({}, "ACTA\n" + script + "END\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(dir.has("mirvante.cif")) << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    };

    // A change of axes after the reflections: the cell, the operators and the atoms go to the
    // new axes with the reflections and their index limits. cctbx reads rutile's neighbours
    // from it, and the reflections merge in the CIF's own cell and group to R_int 0 (in the old
    // group they would not).
    {
        SCOPED_TRACE("MAT c,a,b after the reflections");
        test_support::RunFolderWithEmptySettings dir;
        session("READ_CIF rutile.cif\nWRITE_CELL\nWAVE 0.71073\nFILE rutile.hkl\nMAT 0 0 1 1 0 0 0 1 0\n", dir);
        const std::vector<model_reader::Model> m = model_reader::read_near(
            {"cif", dir.file("rutile.cif"), "cif", dir.file("mirvante.cif")}, 3.0);
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        EXPECT_NEAR(m[1].cell[0], 2.959, 1e-4);
        EXPECT_NEAR(m[1].cell[1], 4.593, 1e-4);
        EXPECT_NEAR(m[1].cell[2], 4.593, 1e-4);
        EXPECT_EQ(neighbours_of(m[1]), neighbours_of(m[0]));
        const std::string cif = dir.file("mirvante.cif");
        const std::vector<model_reader::Model> hkl = model_reader::read({"hkl", cif + "," + cif});
        ASSERT_EQ(hkl[0].status, 0) << hkl[0].text;
        EXPECT_EQ(hkl[0].reflections, 294);
        EXPECT_NEAR(hkl[0].rint, 0.0, 1e-6);
        READ_WITH_INDEPENDENT_READER(reading, cif);
        cif_reader::expect_values(reading, {{"_diffrn_reflns_limit_h_max", R"(["3"])"},
                                            {"_diffrn_reflns_limit_l_max", R"(["5"])"}});
    }

    // A later Z: F(000) and mu of that Z, as the same cell with eight times the formula gives
    // them.
    {
        test_support::RunFolderWithEmptySettings later, whole;
        session("CELL 7.4 7.4 7.4 90 90 90\nCHEM C6 H6\nMU\nZUNIT 8\n", later);
        session("CELL 7.4 7.4 7.4 90 90 90\nCHEM C48 H48\nMU\n", whole);
        READ_WITH_INDEPENDENT_READER(got, later.file("mirvante.cif"));
        READ_WITH_INDEPENDENT_READER(want, whole.file("mirvante.cif"));
        EXPECT_EQ(got.values.at("_exptl_crystal_f_000"), R"(["336.0"])");
        EXPECT_EQ(got.values.at("_exptl_absorpt_coefficient_mu"), want.values.at("_exptl_absorpt_coefficient_mu"));
        EXPECT_EQ(got.values.at("_cell_formula_units_z"), R"(["8.0"])");
    }

    // A second wavelength: the theta range of the reflections at that wavelength (gemmi, from
    // the file's d-spacings in rutile's cell, gemmi.UnitCell(4.593, 4.593, 2.959, 90, 90, 90)
    // .calculate_d: 11.5451 to 46.1877 deg at 1.3 A, a wavelength no anode line is locked to).
    {
        test_support::RunFolderWithEmptySettings dir;
        session("READ_CIF rutile.cif\nWAVE 0.71073\nFILE rutile.hkl\nWAVE 1.3\n", dir);
        READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
        cif_reader::expect_values(reading, {{"_diffrn_radiation_wavelength", R"(["1.30000"])"},
                                            {"_diffrn_reflns_theta_min", R"(["11.55"])"},
                                            {"_diffrn_reflns_theta_max", R"(["46.19"])"}});
    }

    // A structure read writes its cell and Z with its atoms: cctbx reads the instruction file's
    // structure from the CIF.
    {
        test_support::RunFolderWithEmptySettings dir;
        session("READ_INS thpp.ins\n", dir);
        READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
        cif_reader::expect_values(reading, {{"_cell_length_a", R"j(["6.9196(1)"])j"},
                                            {"_cell_angle_beta", R"j(["90.6370(10)"])j"},
                                            {"_cell_formula_units_z", R"(["4"])"}});
        const std::vector<model_reader::Model> m =
            model_reader::read_near({"ins", dir.file("thpp.ins"), "cif", dir.file("mirvante.cif")}, 3.0);
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        EXPECT_EQ(m[1].ops, m[0].ops);
        EXPECT_EQ(neighbours_of(m[1]), neighbours_of(m[0]));
    }
}

// A structure whose equal axes a change of axes sets along other directions (the six-fold axis
// of zincite along a, the equal axes of CrCl3 along a and c at 60 degrees), written by
// CREATE_CIF and read again into a session CIF: every length and angle written is the cell's
// own, as the console printed it after the matrix, and gemmi and cctbx take the file's group
// with its cell (cctbx refuses a group its cell does not fit). The shifted group has no table
// row, so its symbol is '?' beside the operators.
TEST(ActaCif, TheCellWrittenIsTheCellsOwnOnAnyAxes) {
    struct Case {
        std::string fixture, matrix, console;
        std::array<double, 6> cell;
        std::string cctbx_group;  // cctbx's name of the written operators
    };
    const std::vector<Case> cases = {
        {"ZnO_wurtzite.cif", "0 0 1 1 0 0 0 1 0",
         "             5.2130   3.2530   3.2530 120.0000  90.0000  90.0000    V=      47.77",
         {5.213, 3.253, 3.253, 120, 90, 90}, "P 63 m c (c,a,b)"},
        {"CrCl3_R-3.cif", "-1 0 0 0 0 1 0 1 0",
         "             6.0170  17.3000   6.0170  90.0000  60.0000  90.0000    V=     542.42",
         {6.017, 17.3, 6.017, 90, 60, 90}, "R -3 :H (-a,c,b)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        test_support::RunFolderWithEmptySettings written, session;
        written.write("x.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/" + c.fixture));
        const test_support::RunResult w = written.run({}, "READ_CIF x.cif\nMAT " + c.matrix + "\nCREATE_CIF\nEND\n");
        EXPECT_NE(w.out.find("\n  " + c.console + "\n"), std::string::npos) << w.out;
        ASSERT_TRUE(written.has("mirvante_.cif")) << w.out;
        session.write("out.cif", written.text("mirvante_.cif"));
        const test_support::RunResult r = session.run({}, "ACTA\nREAD_CIF out.cif\nEND\n");
        ASSERT_TRUE(session.has("mirvante.cif")) << r.out;
        EXPECT_TRUE(IsValidCif(session.file("mirvante.cif")));
        for (const std::string& file : {written.file("mirvante_.cif"), session.file("mirvante.cif")}) {
            SCOPED_TRACE(file);
            const std::vector<model_reader::Model> m = model_reader::read({"cif", file, "cif_gemmi", file});
            if (m[0].status == 77 || m[1].status == 77) MIRVANTE_READER_MISSING("python3-cctbx python3-gemmi") << "no reader";
            ASSERT_EQ(m[0].status, 0) << m[0].text;
            ASSERT_EQ(m[1].status, 0) << m[1].text;
            EXPECT_EQ(m[0].group, c.cctbx_group);
            EXPECT_EQ(m[0].misfit, "");
            EXPECT_EQ(m[1].misfit, "") << m[1].text;
            EXPECT_EQ(m[1].ops, m[0].ops);
            for (std::size_t k = 0; k < 6; ++k) {
                EXPECT_NEAR(m[0].cell[k], c.cell[k], 1e-4) << k;
                EXPECT_NEAR(m[1].cell[k], c.cell[k], 1e-4) << k;
            }
            EXPECT_NE(test_support::read_file(file).find("_space_group_name_H-M_alt                '?'"), std::string::npos);
        }
    }
}

// A typed group moved to another origin by a matrix (C 2 2 21 by x,y,-z with the axes a and b
// exchanged: cctbx names the operators C 2 2 21 (a,b,c+1/4)): the table's symbol would name
// operators a quarter of c away from those written, so both CIFs write '?' beside the loop,
// whose group cctbx and gemmi read; the same group in the table's origin keeps its symbol.
TEST(ActaCif, TheSymbolWrittenNamesTheOperatorsWritten) {
    const std::string typed = "ACTA\nCELL 5 6 7 90 90 90\nSPGR C 2 2 21\nATOM Zn1 ZN 0.1 0.2 0.3\n";
    {
        test_support::RunFolderWithEmptySettings dir;
        const test_support::RunResult r = dir.run({}, typed + "MAT 0 1 0 1 0 0 0 0 -1\nCREATE_CIF\nEND\n");
        ASSERT_TRUE(dir.has("mirvante.cif") && dir.has("mirvante_.cif")) << r.out;
        for (const std::string& name : {"mirvante.cif", "mirvante_.cif"}) {
            SCOPED_TRACE(name);
            const std::string text = dir.text(name);
            EXPECT_NE(text.find("_space_group_name_H-M_alt                '?'"), std::string::npos) << text;
            EXPECT_TRUE(test_support::in_order(text, {"'-x,y,-z'", "'x,-y,-z+1/2'"})) << text;
            const std::vector<model_reader::Model> m =
                model_reader::read({"cif", dir.file(name), "cif_gemmi", dir.file(name)});
            if (m[0].status == 77 || m[1].status == 77) MIRVANTE_READER_MISSING("python3-cctbx python3-gemmi") << "no reader";
            ASSERT_EQ(m[0].status, 0) << m[0].text;
            EXPECT_EQ(m[0].group, "C 2 2 21 (a,b,c+1/4)");
            EXPECT_EQ(m[0].misfit, "");
            ASSERT_EQ(m[1].status, 0) << m[1].text;
            EXPECT_EQ(m[1].ops, m[0].ops);
            ASSERT_EQ(m[0].sites.size(), 1u);
            EXPECT_NEAR(std::fmod(m[0].sites[0].xyz[2] + 1.0, 1.0), 0.7, 1e-4);  // z = -0.3
        }
    }
    {
        test_support::RunFolderWithEmptySettings dir;
        const test_support::RunResult r = dir.run({}, typed + "CREATE_CIF\nEND\n");
        ASSERT_TRUE(dir.has("mirvante_.cif")) << r.out;
        EXPECT_NE(dir.text("mirvante_.cif").find("_space_group_name_H-M_alt                'C 2 2 21'"), std::string::npos);
        const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("mirvante_.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        EXPECT_EQ(m[0].group, "C 2 2 21");
    }
}
