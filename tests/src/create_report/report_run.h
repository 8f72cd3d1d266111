// Structural reports made in the test's folder from small archives.
#pragma once

#include <string>

#include "../app_fixture.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace test_support {

inline const std::string kDemoCif = std::string(MIRVANTE_TEST_DATA) + "/report/demo.cif";

class ReportRunTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        REPORT_KIND_HTML = REPORT_KIND_TXT = REPORT_KIND_SUMM = REPORT_KIND_VSS = REPORT_KIND_LATEX = false;
        for (bool& t : REPORT_TABLE) t = true;
        REPORT_SYMM_FOOTNOTE = true;
        KEYWORD_REPORT = true;
        LONG_REPORT = true;
        // A fresh run: no item of an earlier test's archive.
        STRUCTURAL_REPORT_MODULE::ARCHIVE_ITEMS = {};
        STRUCTURAL_REPORT_MODULE::ARCHIVE_DEVICE = {};
    }
    // Reads the archive text (written as name, in a data block of its own) through the
    // report's reader.
    void read(const std::string& text, const std::string& name = "archive.cif") {
        write_file(name, "data_report\n" + text);
        GLOBAL_VARIABLES::ARCHIVE_CIF = name;
        STRUCTURAL_REPORT_MODULE::GET_CIF_PARAMETERS();
    }
    // A whole report of the kinds asked, from the archive text.
    void report(const std::string& text, bool html, bool txt, bool latex, const std::string& name = "demo.cif") {
        using namespace GLOBAL_VARIABLES;
        write_file(name, text);
        ARCHIVE_CIF = name;
        REPORT_KIND_HTML = html;
        REPORT_KIND_TXT = txt;
        REPORT_KIND_LATEX = latex;
        CREATE_STRUCTURAL_REPORT();
    }
    static std::string demo() { return read_file(kDemoCif); }
};

}  // namespace test_support
