// The session CIF after a second structure read holds nothing of the first: read by gemmi, it is
// the session CIF of the second structure read alone, item for item (the aniso loop, the
// crystal's colour, description and size of the first structure gone), in both orders, for
// every pair of the real CIFs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real(const std::string& name) { return test_support::real_cif_text(name); }

// A value the reader gives as unknown ("?").
bool unknown(const std::string& values) { return values == R"([""])"; }

// A file of the shared corpus (a CIF, or a SHELX or PCR file) and the keyword that reads it.
std::string real_file(const std::string& name) {
    if (name.ends_with(".cif")) return real(name);
    const std::string folder = name.ends_with(".pcr") ? "/pcr/" : "/real/shelx/";
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + folder + name);
}
std::string read_keyword(const std::string& name) {
    if (name.ends_with(".pcr")) return "READ_PCR ";
    if (name.ends_with(".ins") || name.ends_with(".res")) return "READ_INS ";
    return "READ_CIF ";
}

// The data names of the session CIF of the reads given, with their values as gemmi reads them;
// the session's clock aside. ACTA opens the session CIF after `acta_after` of the reads.
std::map<std::string, std::string> session_cif(const std::vector<std::string>& files, std::size_t acta_after = 0) {
    Folder dir;
    std::string script;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i == acta_after) script += "ACTA\n";
        dir.write(files[i], real_file(files[i]));
        script += read_keyword(files[i]) + files[i] + "\n";
    }
    const RunResult r = dir.run({}, script + "END\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(dir.has("mirvante.cif")) << r.out;
    const cif_reader::Reading reading = cif_reader::read((dir.path() / "mirvante.cif").string());
    EXPECT_EQ(reading.status, 0) << reading.out;
    std::map<std::string, std::string> values = reading.values;
    for (auto it = values.begin(); it != values.end();)
        it = it->first.find("date") != std::string::npos || it->first.find("time") != std::string::npos ? values.erase(it)
                                                                                                         : std::next(it);
    return values;
}

// ACTA before both reads, or between them (the items it writes at its opening for the structure
// held are that structure's, which the next read replaces); the first structure from a CIF, a
// SHELX file or a PCR file.
TEST(SessionCifSecondStructure, HoldsTheItemsOfTheSecondStructureAlone) {
    struct Case {
        std::string first, second;
        std::size_t acta_after;
    };
    const std::vector<Case> cases = {
        {"BaTiO3.cif", "NaCl.cif", 0},     {"NaCl.cif", "BaTiO3.cif", 0}, {"cu3182sup1.cif", "NaCl.cif", 0},
        {"NaCl.cif", "cu3182sup1.cif", 0}, {"BaTiO3.cif", "NaCl.cif", 1}, {"cu3182sup1.cif", "NaCl.cif", 1},
        {"NaCl.cif", "BaTiO3.cif", 1},     {"thpp.ins", "NaCl.cif", 1},   {"corundum.pcr", "NaCl.cif", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " then " + c.second + (c.acta_after == 0 ? ", ACTA first" : ", ACTA between"));
        const std::map<std::string, std::string> both = session_cif({c.first, c.second}, c.acta_after);
        const std::map<std::string, std::string> alone = session_cif({c.second});
        for (const auto& [name, value] : both) {
            const auto found = alone.find(name);
            if (found == alone.end()) {
                // An item the second file lacks may stand as unknown, never with the first's value.
                EXPECT_TRUE(unknown(value)) << name << " " << value;
                continue;
            }
            EXPECT_EQ(value, found->second) << name;
        }
        for (const auto& [name, value] : alone) EXPECT_TRUE(both.contains(name)) << name << " missing";
    }
}

// The first structure's aniso loop and crystal items go (the issue's three values of BaTiO3.cif).
TEST(SessionCifSecondStructure, TheFirstStructuresAnisoLoopAndCrystalItemsGo) {
    const std::map<std::string, std::string> values = session_cif({"BaTiO3.cif", "NaCl.cif"});
    EXPECT_FALSE(values.contains("_atom_site_aniso_label"));
    for (const char* name : {"_exptl_crystal_colour", "_exptl_crystal_size_max"}) {
        const auto found = values.find(name);
        if (found != values.end()) EXPECT_TRUE(unknown(found->second)) << name;
    }
    const std::map<std::string, std::string> cu_then_nacl = session_cif({"cu3182sup1.cif", "NaCl.cif"});
    EXPECT_FALSE(cu_then_nacl.contains("_atom_site_aniso_label"));
}

// A crystal size typed between the reads is the user's and stays (the colour and the aniso loop
// of the first structure go all the same); a read that gives no structure takes nothing out.
TEST(SessionCifSecondStructure, ATypedValueStaysAndAReadThatGivesNoStructureTakesNothingOut) {
    Folder dir;
    dir.write("BaTiO3.cif", real("BaTiO3.cif"));
    dir.write("NaCl.cif", real("NaCl.cif"));
    dir.write("bad.cif", "data_bad\n_cell_length_a 5\n");
    const RunResult r = dir.run({}, "ACTA\nREAD_CIF BaTiO3.cif\nSIZE 0.1 0.2 0.3\nREAD_CIF bad.cif\n"
                                    "WRITE_CELL\nREAD_CIF NaCl.cif\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const cif_reader::Reading reading = cif_reader::read((dir.path() / "mirvante.cif").string());
    ASSERT_EQ(reading.status, 0) << reading.out;
    cif_reader::expect_values(reading, {{"_exptl_crystal_size_max", "[\"0.300\"]"},
                                        {"_exptl_crystal_size_min", "[\"0.100\"]"},
                                        {"_chemical_formula_sum", "[\"Na1 Cl1\"]"}});
    EXPECT_FALSE(reading.values.contains("_atom_site_aniso_label")) << reading.out;
    const auto colour = reading.values.find("_exptl_crystal_colour");
    if (colour != reading.values.end()) EXPECT_TRUE(unknown(colour->second)) << colour->second;

    // Up to the read that gave no structure, BaTiO3's items stand.
    Folder refused;
    refused.write("BaTiO3.cif", real("BaTiO3.cif"));
    refused.write("bad.cif", "data_bad\n_cell_length_a 5\n");
    const RunResult rr = refused.run({}, "ACTA\nREAD_CIF BaTiO3.cif\nREAD_CIF bad.cif\nWRITE_CELL\nEND\n");
    EXPECT_TRUE(test_support::holds(rr.out, "No structure read from bad.cif")) << rr.out;
    const cif_reader::Reading kept = cif_reader::read((refused.path() / "mirvante.cif").string());
    ASSERT_EQ(kept.status, 0) << kept.out;
    cif_reader::expect_values(kept, {{"_exptl_crystal_colour", "[\"White\"]"}});
    EXPECT_TRUE(kept.values.contains("_atom_site_aniso_label")) << kept.out;
}

// The real CIFs (tests/data/real/cif and the two structures of one file), each text by its name,
// and NaCl.cif given the three size items a crystal of it has (so that its read writes the
// crystal items, its colour and description unknown).
std::map<std::string, std::string> corpus() {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(MIRVANTE_TEST_DATA) + "/real/cif"))
        if (e.path().extension() == ".cif") files[e.path().filename().string()] = test_support::read_file(e.path().string());
    files["two_structures.cif"] = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/two_structures.cif");
    files["NaCl_sized.cif"] = real("NaCl.cif") +
                              "_exptl_crystal_size_max 0.30\n_exptl_crystal_size_mid 0.20\n_exptl_crystal_size_min 0.10\n";
    return files;
}

// The session runs of the scripts, each in its own folder with the files it reads, a few at a
// time; the folders stay with the results for the reader.
struct SessionRun {
    std::vector<std::string> files;
    std::string script;
    std::unique_ptr<Folder> dir = std::make_unique<Folder>();
    RunResult result;
};
void run_all(std::vector<SessionRun>& runs, const std::map<std::string, std::string>& texts) {
    constexpr std::size_t workers = 3;
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&runs, &texts, w] {
            for (std::size_t i = w; i < runs.size(); i += workers) {
                for (const std::string& f : runs[i].files) runs[i].dir->write(f, texts.at(f));
                runs[i].result = runs[i].dir->run({}, runs[i].script);
            }
        });
    for (std::thread& t : threads) t.join();
}

// Every ordered pair of the real CIFs, with ACTA before both reads or between them: gemmi reads
// in the session CIF of both the items of the second structure read alone, each with its values,
// and of the first none but unknown ones (the crystal's description of cu3182sup1.cif,
// paracetamol_monomethanolate.cif or lidocainementhol.cif stood after BaTiO3.cif, the colour of
// the first stood after a NaCl.cif that gives a size).
void every_pair(bool acta_between) {
    const std::map<std::string, std::string> texts = corpus();
    std::vector<SessionRun> runs;
    std::map<std::string, std::size_t> alone;
    for (const auto& [name, text] : texts) {
        alone[name] = runs.size();
        runs.push_back({{name}, "ACTA\nREAD_CIF " + name + "\nEND\n"});
    }
    for (const auto& [first, a] : texts)
        for (const auto& [second, b] : texts) {
            // The sized NaCl is read second only.
            if (first == second || first == "NaCl_sized.cif") continue;
            const std::string reads = "READ_CIF " + first + "\n" + (acta_between ? "ACTA\n" : "") + "READ_CIF " + second + "\n";
            runs.push_back({{first, second}, (acta_between ? "" : "ACTA\n") + reads + "END\n"});
        }
    run_all(runs, texts);
    Folder lists;
    std::string listing;
    for (std::size_t i = texts.size(); i < runs.size(); ++i) {
        const SessionRun& r = runs[i];
        EXPECT_EQ(r.result.status, 0) << r.script << r.result.out;
        if (!r.dir->has("mirvante.cif")) {
            ADD_FAILURE() << r.script << "wrote no session CIF";
            continue;
        }
        listing += r.dir->file("mirvante.cif") + " " + runs[alone.at(r.files.back())].dir->file("mirvante.cif") + "\n";
    }
    lists.write("pairs.txt", listing);
    const test_support::ToolRun read = test_support::run_tool("session_cif_pairs.py", {lists.file("pairs.txt")}, 127);
    if (read.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << read.out;
    ASSERT_EQ(read.status, 0) << read.out;
    const std::size_t pairs = runs.size() - texts.size();
    EXPECT_TRUE(test_support::holds(read.out, "pairs " + std::to_string(pairs) + " differing 0")) << read.out.substr(0, 6000);
}

TEST(SessionCifSecondStructure, EveryPairOfRealFilesWithActaFirst) { every_pair(false); }

TEST(SessionCifSecondStructure, EveryPairOfRealFilesWithActaBetweenTheReads) { every_pair(true); }

}  // namespace
