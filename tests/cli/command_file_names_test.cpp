// A command file runs whatever its name: the same lines named job.cfl, job.txt, job.inp or job
// (which the driver reads as job.cfl) run line by line and leave the same products with the same
// status; a file named first whose lines are reflections is refused, naming the keyword that
// reads it, with the failed status.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;

struct Job {
    const char* what;
    std::map<std::string, std::string> inputs;  // file name, its text
    std::string lines;
};

const std::vector<Job>& jobs() {
    static const std::vector<Job> all = {
        {"a structure to SHELX instructions",
         {{"thpp.cif", test_support::real_cif_text("thpp.cif")}},
         "READ_CIF thpp.cif\nCREATE_INS\n"},
        {"reflections to R_int and a CIF",
         {{"rutile.cif", test_support::read_file(kData + "/../../examples/rutile.cif")},
          {"rutile.hkl", test_support::read_file(kData + "/../../examples/rutile.hkl")}},
         "ACTA\nREAD_CIF rutile.cif\nWAVE 0.71073\nFILE rutile.hkl\nSEARCH_SPGR TETRA\nRINT\n"},
        {"a simulated powder pattern",
         {{"Si.cif", test_support::real_cif_text("Si.cif")}},
         "READ_CIF Si.cif\nGEN_HKL 2THETA_min=5 2THETA_max=120 OUT PAT_PDPF\n"},
    };
    return all;
}

// What a run left beside its inputs: each file written with its text (the log, which names the
// command file, and the session CIF, which holds the run's date, compared by what gemmi reads).
struct Products {
    int status = -1;
    std::map<std::string, std::string> files;
};

Products run_job(const Job& job, const std::string& name, const std::string& word) {
    Folder dir;
    for (const auto& [file, text] : job.inputs) dir.write(file, text);
    dir.write(name, job.lines);
    const RunResult r = dir.run({word}, "");
    Products p;
    p.status = r.status;
    for (const std::string& file : dir.left()) {
        if (file == name || file == "mirvante.ini" || file == "mirvante.log" || job.inputs.count(file)) continue;
        if (file == "mirvante.cif") {
            const cif_reader::Reading reading = cif_reader::read(dir.file(file));
            std::string values;
            for (const auto& [block, items] : cif_reader::blocks_of(reading))
                for (const auto& [item, value] : items) values += block + " " + item + " " + value + "\n";
            p.files[file] = reading.status == 0 ? values : "(not read: " + std::to_string(reading.status) + ")";
            continue;
        }
        p.files[file] = dir.text(file);
    }
    return p;
}

// The products of the .cfl run are compared whole where two .cfl runs give the same text (a
// simulated pattern carries its own noise: its files are compared by name).
TEST(CommandFileNames, TheFirstJobsLeaveTheSameProductsWhateverTheCommandFileIsNamed) {
    for (const Job& job : jobs()) {
        SCOPED_TRACE(job.what);
        Products cfl = run_job(job, "job.cfl", "job.cfl");
        EXPECT_EQ(cfl.status, 0);
        EXPECT_FALSE(cfl.files.empty());
        const Products again = run_job(job, "job.cfl", "job.cfl");
        for (auto& [file, text] : cfl.files) {
            const auto same = again.files.find(file);
            if (same == again.files.end() || same->second != text) text.clear();
        }
        for (const auto& [name, word] : std::vector<std::pair<std::string, std::string>>{
                 {"job.txt", "job.txt"}, {"job.inp", "job.inp"}, {"job.cfl", "job"}}) {
            SCOPED_TRACE(word);
            const Products other = run_job(job, name, word);
            EXPECT_EQ(other.status, cfl.status);
            std::set<std::string> names, cfl_names;
            for (const auto& [file, text] : other.files) names.insert(file);
            for (const auto& [file, text] : cfl.files) cfl_names.insert(file);
            EXPECT_EQ(names, cfl_names);
            for (const auto& [file, text] : cfl.files) {
                const auto found = other.files.find(file);
                if (found != other.files.end() && !text.empty()) EXPECT_TRUE(found->second == text) << file;
            }
        }
    }
}

// A step not done ends the list failed, and an unknown keyword is said, whatever the name.
TEST(CommandFileNames, AStepNotDoneEndsTheListFailedWhateverItsName) {
    for (const std::string& name : {"job.cfl", "job.txt", "job.inp"}) {
        SCOPED_TRACE(name);
        Folder dir;
        dir.write("thpp.cif", test_support::real_cif_text("thpp.cif"));
        dir.write(name, "READ_CIF thpp.cif\nCREAT_INS\nCREATE_INS\n");
        const RunResult r = dir.run({name}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, "Unknown")) << r.out;
        // The list runs on after the unknown keyword: the instruction file is written.
        EXPECT_TRUE(dir.has("thpp_CIF.INS")) << r.out;
    }
}

// A reflection file named first holds no keywords: refused, naming the keyword that reads it,
// with the failed status and nothing written; no line of it is taken for a keyword.
TEST(CommandFileNames, AReflectionFileNamedFirstIsRefusedNamingTheKeywordThatReadsIt) {
    for (const auto& [name, keyword] : std::vector<std::pair<std::string, std::string>>{
             {"thpp.hkl", "FILE"}, {"t.m91", "FILE"}, {"t.fcf", "FCF_FILE"}}) {
        SCOPED_TRACE(name);
        Folder dir;
        dir.write(name, test_support::read_file(kData + "/real/shelx/thpp.hkl"));
        const RunResult r = dir.run({name}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, "!! " + name + " is a reflection file, no command file: " + keyword + " " + name +
                                     " reads it !!"))
            << r.out;
        EXPECT_FALSE(holds(r.out, "Unknown MIRVANTE keyword")) << r.out;
        EXPECT_EQ(dir.left(), (std::set<std::string>{name, "mirvante.ini", "mirvante.log"}));
    }
}

}  // namespace
