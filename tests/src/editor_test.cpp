// The editor launcher: a fake editor put in front of PATH notes every argument it receives,
// one per line, and leaves a mark when it has finished.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "../base/console_capture.h"
#include "../base/fake_program.h"
#include "../base/output_lines.h"
#include "../base/temp_folder.h"
#include "base/Units.h"
#include "src/editor.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace {

using MIRVANTE_MODULE::MY_EDITOR;
using test_support::read_file;
using test_support::write_file;

// The fake editor: its arguments into FAKE_EDITOR_LOG, then, after a short while, the mark
// "closed" into FAKE_EDITOR_DONE, so that a caller that did not wait would miss it.
const char* const FAKE_EDITOR =
    "printf '[%s]\\n' \"$@\" >> \"$FAKE_EDITOR_LOG\"\n"
    "sleep 0.2\n"
    "echo closed > \"$FAKE_EDITOR_DONE\"\n";

const std::string NO_EDITOR = test_support::editor_not_found();

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        std::filesystem::create_directories(dir_.file("bin"));
        std::filesystem::create_directories(dir_.file("my tools"));
        install(dir_.file("bin/fake_editor"));
        install(dir_.file("my tools/fake editor"));
        ::setenv("FAKE_EDITOR_LOG", dir_.file("editor.log").c_str(), 1);
        ::setenv("FAKE_EDITOR_DONE", dir_.file("editor.done").c_str(), 1);
    }
    void TearDown() override { base::close_all_units(); }
    static void install(const std::string& path) { test_support::write_program(path, FAKE_EDITOR); }
    std::string arguments() const { return read_file(dir_.file("editor.log")); }
    bool finished() const { return std::filesystem::exists(dir_.file("editor.done")); }

    test_support::TempFolder dir_;
    test_support::PathInFront path_{dir_.file("bin")};
};

TEST_F(EditorTest, WithoutAnEditorEveryCallSaysSoAndStartsNothing) {
    test_support::InFolder here(dir_.path());
    // No settings file anywhere: the reader leaves the defaults, whose editor does not exist.
    ::unsetenv("MIRVANTE");
    ::unsetenv("QUENDRAL");
    READ_MIRVANTE_INI("2");
    ASSERT_FALSE(MY_EDITOR.EXIST);
    test_support::ConsoleCapture console;
    EDIT_A_FILE("x.txt");
    EDIT_A_FILE("x.txt");
    EXPECT_EQ(console.text(), NO_EDITOR + NO_EDITOR);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("editor.log")));
    // A settings line that gives no command: none is named.
    MY_EDITOR.COMMAND.clear();
    EDIT_A_FILE("x.txt");
    EXPECT_EQ(console.text(), NO_EDITOR + NO_EDITOR +
                                  test_support::info("") + test_support::info("  No editor is defined: nothing is opened.") +
                                  NO_EDITOR.substr(NO_EDITOR.find("\n    Give one") + 1));
}

TEST_F(EditorTest, AQuotedPathWithBlanksIsOneProgramAndTheCallerWaitsForIt) {
    MY_EDITOR.COMMAND = "\"" + dir_.file("my tools/fake editor") + "\"";
    MY_EDITOR.EXIST = true;
    test_support::ConsoleCapture console;
    EDIT_A_FILE("hatoms_out.ins");
    EXPECT_TRUE(finished());
    EXPECT_EQ(arguments(), "[hatoms_out.ins]\n");
    EXPECT_EQ(console.text(), "");
}

TEST_F(EditorTest, TheFileNameReachesTheEditorAsOneArgumentAndNoShellReadsIt) {
    test_support::InFolder here(dir_.path());
    MY_EDITOR.COMMAND = "fake_editor";
    MY_EDITOR.EXIST = true;
    EDIT_A_FILE("a b;touch PWNED");
    EDIT_A_FILE("$(touch PWNED2) `touch PWNED3` 'q\"uote'");
    // Trailing blanks are the padding of a fixed-length field and do not reach the editor.
    EDIT_A_FILE("report.txt   ");
    EXPECT_EQ(arguments(), "[a b;touch PWNED]\n[$(touch PWNED2) `touch PWNED3` 'q\"uote']\n[report.txt]\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.file("PWNED")));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("PWNED2")));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("PWNED3")));
}

TEST_F(EditorTest, OptionWordsOfTheSettingGoBeforeTheFile) {
    MY_EDITOR.COMMAND = "fake_editor -n +3";
    MY_EDITOR.EXIST = true;
    EDIT_A_FILE("cif buffer.txt");
    EXPECT_EQ(arguments(), "[-n]\n[+3]\n[cif buffer.txt]\n");
}

TEST_F(EditorTest, TheEditorLineOfTheSettingsFileIsUsed) {
    test_support::InFolder here(dir_.path());
    write_file("mirvante.ini", "[EXTERNAL APPLICATIONS]\neditor = \"" + dir_.file("my tools/fake editor") +
                                   "\"\n");
    READ_MIRVANTE_INI("2");
    ASSERT_TRUE(MY_EDITOR.EXIST);
    EDIT_A_FILE("job.p4p");
    EXPECT_EQ(arguments(), "[job.p4p]\n");

    // An editor line naming a program that does not exist: the message names that command,
    // as the settings listing shows it, and nothing is started.
    write_file("mirvante.ini", "[EXTERNAL APPLICATIONS]\neditor = " + dir_.file("bin/no_such_editor") + "\n");
    READ_MIRVANTE_INI("2");
    test_support::ConsoleCapture console;
    EDIT_A_FILE("job.p4p");
    EXPECT_EQ(console.text(), test_support::editor_not_found(dir_.file("bin/no_such_editor")));
    EXPECT_EQ(arguments(), "[job.p4p]\n");
}

}  // namespace
