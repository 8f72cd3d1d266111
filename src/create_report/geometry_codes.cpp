#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_report.h"
#include "src/create_report/table_lines.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

// The word that makes CHECK_MAX name the table in its message.
std::string_view capacity_word(int table) {
    switch (table) {
        case 4: return "dist";
        case 5: return "angl";
        case 6: return "tors";
        default: return "htab";
    }
}

}  // namespace

SymmetryCodeRegistry::SymmetryCodeRegistry(int table, int capacity) : table_(table), capacity_(capacity) {}

bool SymmetryCodeRegistry::as_listed(std::string_view code) const {
    if (code.empty()) return true;
    // Torsions mark any code but "." itself; hydrogen bonds also leave an unknown acceptor bare.
    if (table_ == 6) return code == ".";
    if (table_ == 7) return code.front() == '.' || code.front() == '?';
    return code.front() == '.';
}

std::string SymmetryCodeRegistry::mark(std::string_view code) {
    const std::string_view held = trim_right(base::trim_view(code.substr(0, std::min(code.size(), TABLE_FIELD_LENGTH))));
    if (as_listed(held)) return {};

    ++occurrences_;
    if (occurrences_ > capacity_) {
        // The capacity of this report is the one the message names.
        GLOBAL_VARIABLES::MAX_GEOM = capacity_;
        CHECK_MAX(occurrences_, capacity_word(table_));
    }

    const auto [entry, added] = numbers_.try_emplace(std::string(held), static_cast<int>(op_n_.size()) + 1);
    if (added) {
        int op = 0;
        std::array<int, 3> t{};
        GET_SYM_OP(base::pad(held, TABLE_FIELD_LENGTH), op, t);
        op_n_.push_back(op);
        op_t_.push_back(t);
    }
    std::string text;
    BUILD_STRING_N(entry->second, text);
    return base::trim(text);
}

void SymmetryCodeRegistry::close(const ReportTableInputs& in) const {
    if (occurrences_ == 0) return;
    GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE = GLOBAL_VARIABLES::REPORT_TABLE(table_);
    const int last = footnotes();

    // The footnote writer follows the kind flags; each kind is written on its own.
    const bool text_report = GLOBAL_VARIABLES::TEXT_REPORT;
    if (in.html) {
        const ReportKindScope kind(true, false);
        GLOBAL_VARIABLES::TEXT_REPORT = false;
        WRITE_SYM_TRANSF(last, op_n_, op_t_);
    }
    if (in.text && GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE) {
        const ReportKindScope kind(false, false);
        GLOBAL_VARIABLES::TEXT_REPORT = true;
        WRITE_SYM_TRANSF(last, op_n_, op_t_);
    }
    if (in.latex) {
        const ReportKindScope kind(false, true);
        GLOBAL_VARIABLES::TEXT_REPORT = false;
        WRITE_SYM_TRANSF(last, op_n_, op_t_);
    }
    GLOBAL_VARIABLES::TEXT_REPORT = text_report;
}

}  // namespace STRUCTURAL_REPORT_MODULE
