// Every question reads its answer as a keyword line is read: the blanks, tabs and carriage
// returns that begin or end the line are no part of it. A script written with CR LF or CR CR LF
// line ends, or by an editor that leaves a tab, answers as one with plain LF ends does: the
// yes/no questions, the file prompt, the choosers and the questions asked again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

const std::string kNoAnswer = "No answer in the input";

// The line end and lead of an answer line.
struct Form {
    const char* name;
    std::string (*line)(const std::string& answer);
};
const std::vector<Form> kForms = {
    {"LF", [](const std::string& a) { return a + "\n"; }},
    {"CR LF", [](const std::string& a) { return a + "\r\n"; }},
    {"CR CR LF", [](const std::string& a) { return a + "\r\r\n"; }},
    {"CR tab", [](const std::string& a) { return a + "\r\t\n"; }},
    {"leading tab", [](const std::string& a) { return "\t" + a + "\n"; }},
};

// One question: the files of its folder, the words of the run, the script around the answer and
// what tells that the answer was taken.
struct Question {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, fixture path under tests/data
    std::vector<std::string> words;
    std::string before, answer, after;
    int status;
    std::function<void(const Folder&, const RunResult&)> answered;
};

const std::vector<Question>& questions() {
    static const std::vector<Question> q = {
        // The yes/no question of CREATE_ARCHIVE when an input CIF is missing.
        {"CREATE_ARCHIVE continue",
         {{"thpp.cif", "real/cif/thpp.cif"}},
         {"CREATE_ARCHIVE", "thpp"},
         "",
         "y",
         "",
         0,
         [](const Folder& dir, const RunResult& r) {
             EXPECT_TRUE(holds(r.out, "Do you want to continue (y/n[=def]) ?")) << r.out;
             EXPECT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
         }},
        // The confirmation of ARCHIVE.CIF (its answer read as a free-format item).
        {"ARCHIVE.CIF confirmation",
         {{"ARCHIVE.CIF", "archive/ARCHIVE.CIF"}},
         {"ARCHIVE.CIF"},
         "",
         "y",
         "",
         0,
         [](const Folder& dir, const RunResult& r) {
             EXPECT_TRUE(holds(r.out, "Do you really want to modify and complete the current archive.CIF file ?")) << r.out;
             EXPECT_TRUE(dir.has("archive_mirvante.cif")) << r.out;
         }},
        // The file prompt after a first argument that names no file: the name typed is read.
        {"input file prompt",
         {{"TiO2_rutile.cif", "real/cif/TiO2_rutile.cif"}},
         {"nosuch.cif"},
         "",
         "TiO2_rutile.cif",
         "",
         0,
         [](const Folder&, const RunResult& r) {
             EXPECT_TRUE(holds(r.out, ">> Enter input file (.CFL):")) << r.out;
             EXPECT_FALSE(holds(r.out, "TiO2_rutile.cif\r")) << r.out;
             EXPECT_FALSE(holds(r.out, ">>> TiO2_rutile.cif does not exist")) << r.out;
             EXPECT_TRUE(holds(r.out, ">>> nosuch.cif does not exist !")) << r.out;
         }},
        // The report's question whether to go on without an ORTEP picture (the yes/no reader).
        {"report continue",
         {{"caffeine.cif", "real/cif/caffeine.cif"}},
         {},
         "CREATE_REPORT caffeine.cif\n",
         "y",
         "WRITE_CELL\nEND\n",
         0,
         [](const Folder& dir, const RunResult& r) {
             EXPECT_TRUE(holds(r.out, "    > Continue (y/n)? ")) << r.out;
             EXPECT_TRUE(dir.has("caffeine_structural_report.html")) << r.out;
         }},
        // The chooser among the P4P files of the folder (a question asked again).
        {"P4P chooser",
         {{"a.p4p", "p4p/sample_0m.p4p"}, {"b.p4p", "p4p/monoclinic_542.p4p"}},
         {},
         "READ_P4P\n",
         "2",
         "WRITE_CELL\nEND\n",
         0,
         [](const Folder&, const RunResult& r) {
             EXPECT_TRUE(holds(r.out, "Select .P4P file:")) << r.out;
             EXPECT_TRUE(holds(r.out, ". P4P file: b.p4p")) << r.out;
         }},
        // The matrices of MATMUL (numbers, asked again until they read).
        {"MATMUL matrix",
         {},
         {},
         "MATMUL\n1 0 0 0 1 0 0 0 1\n",
         "0 1 0 1 0 0 0 0 -1",
         "END\n",
         0,
         [](const Folder&, const RunResult& r) {
             EXPECT_TRUE(holds(r.out, "Enter matrix #2")) << r.out;
             EXPECT_FALSE(holds(r.out, "wrong input for matrix")) << r.out;
         }},
        // The start menu's choice: 0 stops the program.
        {"start menu",
         {},
         {"MENU"},
         "",
         "0",
         "",
         0,
         [](const Folder&, const RunResult& r) { EXPECT_FALSE(holds(r.out, "End of input: no choice read")) << r.out; }},
    };
    return q;
}

TEST(AnswerLineForms, EveryQuestionTakesItsAnswerWhateverTheLineEndAndLead) {
    for (const Question& q : questions()) {
        for (const Form& f : kForms) {
            SCOPED_TRACE(std::string(q.name) + ", " + f.name);
            Folder dir;
            for (const auto& [name, path] : q.files) dir.write(name, fixture(path));
            const RunResult r = dir.run(q.words, q.before + f.line(q.answer) + q.after);
            EXPECT_EQ(r.status, q.status) << r.out;
            EXPECT_FALSE(holds(r.out, kNoAnswer)) << r.out;
            q.answered(dir, r);
        }
    }
}

// "n" with any of these line ends is still no: CREATE_ARCHIVE makes no archive, and a leading tab
// reads as the same answer on both archive roads.
TEST(AnswerLineForms, NoIsNoWhateverTheLineEndAndLead) {
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.name);
        Folder dir;
        dir.write("thpp.cif", fixture("real/cif/thpp.cif"));
        const RunResult r = dir.run({"CREATE_ARCHIVE", "thpp"}, f.line("n"));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_FALSE(holds(r.out, kNoAnswer)) << r.out;
        EXPECT_FALSE(dir.has("mirvante_archive.cif")) << r.out;
        Folder archive;
        archive.write("ARCHIVE.CIF", fixture("archive/ARCHIVE.CIF"));
        const RunResult a = archive.run({"ARCHIVE.CIF"}, f.line("n"));
        EXPECT_EQ(a.status, 0) << a.out;
        EXPECT_FALSE(archive.has("archive_mirvante.cif")) << a.out;
    }
}

}  // namespace
