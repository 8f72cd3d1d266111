// The report units opened on files of the test's folder, and read back.
#pragma once

#include <string>

#include "../app_fixture.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace test_support {

// An application test with the four report files open: report.html (47), report.txt (49),
// report.tex (50) and preambule.tex (51). No report kind is set.
class ReportFilesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::HTML_REPORT = GLOBAL_VARIABLES::LATEX_REPORT = GLOBAL_VARIABLES::TEXT_REPORT = false;
        base::open_unit(REPORT_FILES::HTML_UNIT, "report.html", base::OpenMode::Replace);
        base::open_unit(REPORT_FILES::TEXT_UNIT, "report.txt", base::OpenMode::Replace);
        base::open_unit(REPORT_FILES::LATEX_UNIT, "report.tex", base::OpenMode::Replace);
        base::open_unit(REPORT_FILES::PREAMBLE_UNIT, "preambule.tex", base::OpenMode::Replace);
    }
    void TearDown() override {
        GLOBAL_VARIABLES::HTML_REPORT = GLOBAL_VARIABLES::LATEX_REPORT = GLOBAL_VARIABLES::TEXT_REPORT = false;
        AppTest::TearDown();
    }
    // The whole file written so far on the unit (the unit is closed first).
    static std::string written(int unit) {
        const std::string name = base::unit_file_name(unit);
        base::close_unit(unit);
        return read_file(name);
    }
    static std::string html() { return written(REPORT_FILES::HTML_UNIT); }
    static std::string text() { return written(REPORT_FILES::TEXT_UNIT); }
    static std::string latex() { return written(REPORT_FILES::LATEX_UNIT); }
    static std::string preamble() { return written(REPORT_FILES::PREAMBLE_UNIT); }
};

}  // namespace test_support
