/*
 * Puts the counts of a formula between tildes for the "CIF" mode; another mode, like the report
 * call, just writes a message, and then the output string is left as it was.
 */
#include "src/create_report.h"

#include "base/Text.h"
#include "src/IO_console.h"

void CREATE_STRUCTURAL_REPORT() {
    IO_MODULE::WRITE_INFO("> CREATE_STRUCTURAL_REPORT is not available yet.");
}

void TRANSF_MOIETY_STRING(std::string_view mode, std::string_view formula, std::string& output) {
    if (base::trim_view(mode) != "CIF") {
        IO_MODULE::WRITE_INFO("> TRANSF_MOIETY_STRING is not available yet.");
        return;
    }
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto count = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    const std::string_view f = base::trim_view(formula);
    output.clear();
    for (std::size_t i = 0; i < f.size();) {
        // A number is marked when it directly follows a letter: "C12 H22.5" becomes "C~12~
        // H~22.5~", while the leading 2 of "2(H2 O)" is copied unchanged.
        if (i > 0 && letter(f[i - 1]) && f[i] >= '0' && f[i] <= '9') {
            std::size_t end = i;
            while (end < f.size() && count(f[end])) ++end;
            output += '~';
            output += f.substr(i, end - i);
            output += '~';
            i = end;
        } else {
            output += f[i++];
        }
    }
}
