// A check whose independent reader (a Python module, pdflatex, Chromium, VTK) is not
// installed. On a developer's machine the check is skipped with its own message; in CI
// (CI=true), where the set-up installs every reader, a missing reader fails the check and
// names the Debian package to install, so that a reader lost from the set-up cannot turn the
// read-back checks into silent skips.
//
//     if (!have_gemmi()) MIRVANTE_READER_MISSING("python3-gemmi") << "python3-gemmi is not installed";
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace test_support {

inline bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// In CI, the failure names the package; on a developer's machine the skip keeps the check's
// own message alone.
inline std::string reader_missing_text(const char* package) {
    if (!in_ci()) return {};
    return std::string("a reader this check needs is not installed; in CI the set-up installs it: apt-get install ") +
           package + ". ";
}

}  // namespace test_support

// The skip and the failure are one statement (no "else" that an enclosing "if" could take).
#define MIRVANTE_READER_MISSING(package)                                                                  \
    return ::testing::internal::AssertHelper(                                                             \
               ::test_support::in_ci() ? ::testing::TestPartResult::kFatalFailure                         \
                                       : ::testing::TestPartResult::kSkip,                                \
               __FILE__, __LINE__, ::test_support::reader_missing_text(package).c_str()) = ::testing::Message()
