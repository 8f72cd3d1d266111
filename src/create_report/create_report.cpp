/*
 * Sets the two global report-kind flags for the life of a scope object and restores the earlier
 * values on destruction, so scopes can nest.
 */
#include "src/create_report.h"

#include "src/mirvante_mod.h"

ReportKindScope::ReportKindScope(bool html, bool latex)
    : html_(GLOBAL_VARIABLES::HTML_REPORT), latex_(GLOBAL_VARIABLES::LATEX_REPORT) {
    GLOBAL_VARIABLES::HTML_REPORT = html;
    GLOBAL_VARIABLES::LATEX_REPORT = latex;
}

ReportKindScope::~ReportKindScope() {
    GLOBAL_VARIABLES::HTML_REPORT = html_;
    GLOBAL_VARIABLES::LATEX_REPORT = latex_;
}
