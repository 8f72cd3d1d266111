// Whole-program runs of the LaTeX guide keyword: the files without an engine, the engine and
// the viewer as recording stand-ins, an engine that makes no PDF, guide files that cannot be
// written, and, where pdflatex is installed, the guide compiled for real.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Runner.h"
#include "cli_run.h"
#include "src/external_applications.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/pdf_check.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::kCellReportMark;
using test_support::lines_of;
using test_support::mark_cell_reports;
using test_support::read_file;
using test_support::RunResult;
using test_support::TempFolder;

const std::string kNoEngine = "    No LATEX to PDF convertor defined in the  setting file !!";
const std::string kPdfLine = "   LATEX pdf : mirvante_manual.pdf";
const std::string kNotProduced = "    !! mirvante_manual.pdf was not produced: see mirvante_manual.log !!";
const std::string kNoViewer =
    "    !! No program to show PDF files was found: mirvante_manual.pdf is in the current folder !!";

std::string unable(const std::string& file) {
    return "    !! Unable to write " + file + ": the user's guide is not complete !!";
}

// The files the help-text half of the guide consists of.
const char* const kGuideFiles[] = {"mirvante_manual.tex",         "preambule.tex",
                                   "MRV_introduction.tex",        "MRV_manual_list_KW.tex",
                                   "MRV_manual_KW_details.tex",   "MRV_manual_list_CMD_arg.tex",
                                   "MRV_manual_list_news.tex"};

// Stand-ins for the engine and the viewer, in a folder of their own: each run appends one
// line to its log (its name, argument count, arguments, folder and standard input), and the
// engine writes the PDF unless told not to. Only shell built-ins and readlink by its full path
// are used, so that they also run with a PATH that holds nothing but their folder.
class Fakes {
public:
    Fakes() {
        for (const char* r : {"/usr/bin/readlink", "/bin/readlink"})
            if (::access(r, X_OK) == 0) {
                readlink_ = r;
                break;
            }
    }
    std::string folder() const { return root_.path(); }
    std::string log() const { return read_file(root_.file("log")); }

    std::string engine(const std::string& path, bool writes_pdf = true) const {
        test_support::write_program(path, record("engine") + (writes_pdf ? ": > mirvante_manual.pdf\n" : ""));
        return path;
    }
    std::string engine_named(const std::string& name, bool writes_pdf = true) const {
        return engine(root_.file(name), writes_pdf);
    }
    void viewer() const { test_support::write_program(root_.file("xdg-open"), record("viewer")); }

    // The line a run of the engine leaves.
    std::string engine_run(const std::string& program, const std::string& folder) const {
        return "engine argc=1 0=" + program + " 1=mirvante_manual.tex dir=" + folder + " in=" +
               (readlink_.empty() ? "?" : "/dev/null");
    }
    std::string viewer_run(const std::string& folder) const {
        return "viewer argc=1 0=" + root_.file("xdg-open") + " 1=mirvante_manual.pdf dir=" + folder + " in=" +
               (readlink_.empty() ? "?" : "/dev/null");
    }

private:
    std::string record(const std::string& who) const {
        const std::string in = readlink_.empty() ? "?" : "$(" + readlink_ + " /proc/$$/fd/0)";
        return "echo \"" + who + " argc=$# 0=$0 1=$1 dir=$(pwd) in=" + in + "\" >> '" + root_.file("log") + "'\n";
    }
    TempFolder root_;
    std::string readlink_;
};

class Folder : public test_support::RunFolder {
public:
    void settings_engine(const std::string& value) const {
        write("mirvante.ini", "[EXTERNAL APPLICATIONS]\npdflatex = " + value + "\n\n");
    }
    std::string real_path() const { return std::filesystem::canonical(path()).string(); }
};

}  // namespace

TEST(LatexGuideCli, WithoutSettingsTheFilesAreWrittenAndNoProgramStarts) {
    Folder dir;
    Fakes fakes;
    fakes.engine_named("pdflatex");
    fakes.viewer();
    test_support::PathInFront path(fakes.folder());
    const RunResult r = dir.run({}, "MAN_PDF\nCELL 5 5 5\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(mark_cell_reports(r.out), {"   ", kNoEngine, "   ", "   > Enter keyword: ",
                                                    "      >> Input command: CELL 5 5 5", "<cell report>"}));
    for (const char* f : kGuideFiles) EXPECT_TRUE(dir.has(f)) << f;
    EXPECT_EQ(fakes.log(), "");
}

TEST(LatexGuideCli, EngineRunsTwiceInTheFolderAndThePdfIsShown) {
    Folder dir;
    Fakes fakes;
    const std::string engine = fakes.engine_named("engine");
    fakes.viewer();
    dir.settings_engine(engine);
    test_support::PathInFront path(fakes.folder());
    const RunResult r = dir.run({}, "MAN_PDF\nCELL 5 5 5\n");
    EXPECT_EQ(r.status, 0);
    const std::string run = fakes.engine_run(engine, dir.real_path());
    EXPECT_EQ(fakes.log(), run + "\n" + run + "\n" + fakes.viewer_run(dir.real_path()) + "\n");
    EXPECT_TRUE(in_order(mark_cell_reports(r.out), {"   ", kPdfLine, "<cell report>"}));
    EXPECT_EQ(count_of(r.out, kNoEngine), 0);
    EXPECT_EQ(count_of(r.out, kNotProduced), 0);
}

TEST(LatexGuideCli, QuotedEnginePathWithABlankRuns) {
    Folder dir;
    Fakes fakes;
    const std::string folder = fakes.folder() + "/dir with blank";
    std::filesystem::create_directory(folder);
    const std::string engine = fakes.engine(folder + "/fake pdflatex");
    fakes.viewer();
    dir.settings_engine("\"" + engine + "\"");
    test_support::PathInFront path(fakes.folder());
    const RunResult r = dir.run({}, "MAN_PDF\n");
    const std::string run = fakes.engine_run(engine, dir.real_path());
    EXPECT_EQ(fakes.log(), run + "\n" + run + "\n" + fakes.viewer_run(dir.real_path()) + "\n");
    EXPECT_TRUE(in_order(r.out, {kPdfLine}));
}

// The usual setting is the bare command, found on PATH; with no viewer there the PDF is named.
TEST(LatexGuideCli, BareEngineNameOnPathCountsAsConfigured) {
    Folder dir;
    Fakes fakes;
    const std::string engine = fakes.engine_named("pdflatex");
    dir.settings_engine("pdflatex");
    const RunResult r = dir.run({}, "MAN_PDF\nCELL 5 5 5\n", {{"PATH", fakes.folder()}});
    const std::string run = fakes.engine_run(engine, dir.real_path());
    EXPECT_EQ(fakes.log(), run + "\n" + run + "\n");
    EXPECT_TRUE(in_order(mark_cell_reports(r.out), {kPdfLine, kNoViewer, "<cell report>"}));
}

TEST(LatexGuideCli, EngineNamingAMissingFileIsNotConfigured) {
    Folder dir;
    dir.settings_engine(dir.file("no such engine"));
    const RunResult r = dir.run({}, "MAN_PDF\n");
    EXPECT_TRUE(in_order(r.out, {"   ", "    No LATEX to PDF convertor defined in the mirvante.ini setting file !!", "   "}));
}

// Without a fresh PDF nothing is announced and no viewer starts: none at all, or one left
// from an earlier build.
TEST(LatexGuideCli, EngineThatMakesNoPdfIsToldAndNothingIsShown) {
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "an old PDF in the folder" : "no PDF");
        Folder dir;
        Fakes fakes;
        dir.settings_engine(fakes.engine_named("engine", false));
        fakes.viewer();
        if (stale) {
            dir.write("mirvante_manual.pdf", "%PDF old");
            std::filesystem::last_write_time(dir.file("mirvante_manual.pdf"),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
        }
        test_support::PathInFront path(fakes.folder());
        const RunResult r = dir.run({}, "MAN_PDF\nCELL 5 5 5\n");
        EXPECT_TRUE(in_order(mark_cell_reports(r.out), {"   ", kNotProduced, "   ", "<cell report>"}));
        EXPECT_EQ(count_of(r.out, kPdfLine), 0);
        EXPECT_FALSE(holds(fakes.log(), "viewer"));
        EXPECT_EQ(count_of(fakes.log(), fakes.engine_run(fakes.folder() + "/engine", dir.real_path())), 2);
    }
}

// A guide file that cannot be written (a folder of its name is in the way) ends the build
// there: the files before it stay, no engine runs, and the next keyword runs.
TEST(LatexGuideCli, GuideFileThatCannotBeWrittenEndsTheBuild) {
    for (const std::string blocked : {"mirvante_manual.tex", "preambule.tex", "MRV_manual_list_KW.tex",
                                      "MRV_manual_list_news.tex"}) {
        SCOPED_TRACE(blocked);
        Folder dir;
        Fakes fakes;
        dir.settings_engine(fakes.engine_named("engine"));
        fakes.viewer();
        std::filesystem::create_directory(dir.file(blocked));
        test_support::PathInFront path(fakes.folder());
        const RunResult r = dir.run({}, "MAN_PDF\nCELL 5 5 5\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(mark_cell_reports(r.out), {"   ", unable(blocked), "   ", "<cell report>"}));
        EXPECT_EQ(count_of(r.out, kPdfLine), 0);
        EXPECT_EQ(fakes.log(), "");
        EXPECT_TRUE(std::filesystem::is_directory(dir.file(blocked)));
        if (blocked == "MRV_manual_list_KW.tex") {
            EXPECT_EQ(lines_of(dir.text("MRV_introduction.tex")).size(), 83u);
            EXPECT_FALSE(dir.has("MRV_manual_KW_details.tex"));
            EXPECT_FALSE(holds(dir.text("mirvante_manual.tex"), "\\input{MRV_manual_list_KW}"));
        }
    }
}

TEST(LatexGuideCli, FolderWithoutWritePermissionIsTold) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
    Folder dir;
    Fakes fakes;
    dir.settings_engine(fakes.engine_named("engine"));
    ::chmod(dir.path().c_str(), 0555);
    const RunResult r = dir.run({"NO_LOG", "NO_CFL"}, "MAN_PDF\nCELL 5 5 5\n");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(in_order(mark_cell_reports(r.out), {unable("mirvante_manual.tex"), "<cell report>"}));
    EXPECT_EQ(fakes.log(), "");
}

// The generated guide compiled by pdflatex itself, where it is installed: the defaults, the
// user's own settings texts (verbatim closings, LaTeX specials), the sans-serif font and a
// news selection.
TEST(LatexGuideCli, GuideCompilesWithPdflatex) {
    if (!EXTERNAL_APPLICATIONS_MODULE::program_found("pdflatex")) MIRVANTE_READER_MISSING("texlive-latex-base") << "pdflatex is not installed";
    std::string shortcuts;
    for (int k = 0; k < 10; ++k)
        shortcuts += "s" + std::to_string(k) + " = " + (k == 0 ? "x \\end{verbatim} y" : "WRITE_CELL") + "\n";
    std::string matrices = "Mat1 = 0 1 0 0 0 1 1 0 0 ! odd \\end{verbatim} % & _ #\n";
    for (int k = 2; k <= 9; ++k) matrices += "Mat" + std::to_string(k) + " = 1 0 0 0 1 0 0 0 1 ! unit " + std::to_string(k) + "\n";
    struct Case {
        const char* name;
        std::string settings;
        std::string script;
    };
    std::vector<Case> cases = {
        {"defaults", "", "MAN_PDF\n"},
        {"matrices and shortcuts",
         "[PATTERN SIMULATION]\npdp_norma = 10000\n\n[USER TRANSFORMATION MATRICES]\n" + matrices +
             "\n[USER SHORTCUTS]\n" + shortcuts + "\n",
         "MAN_PDF\n"},
        {"sans serif", "[ARCHIVE_AND_REPORT]\nLatexSansSerif = 1\n\n", "MAN_PDF\n"},
        {"news of one year", "", "NEWS 2023\nMAN_PDF\n"},
    };
    TempFolder scratch;
    if (base::run_program_to_file({"kpsewhich", "cmbright.sty"}, scratch.file("cmb")) == 0 &&
        !read_file(scratch.file("cmb")).empty())
        cases.push_back({"cmbright", "[ARCHIVE_AND_REPORT]\nLatexCMB = 1\n\n", "MAN_PDF\n"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.write("mirvante.ini", c.settings);
        ASSERT_EQ(dir.run({}, c.script).status, 0);
        test_support::InFolder in(dir.path().string());
        for (int pass = 1; pass <= 2; ++pass)
            ASSERT_EQ(base::run_program_without_input(
                          {"pdflatex", "-interaction=nonstopmode", "-halt-on-error", "mirvante_manual.tex"}),
                      0)
                << read_file("mirvante_manual.log");
        // Over a hundred pages in full; the news of one year alone leaves about 75.
        pdf_check::expect_compiled(dir.path().string(), "mirvante_manual", 70, "M I R V A N T E user's guide");
    }
}
