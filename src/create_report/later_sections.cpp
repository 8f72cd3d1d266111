// Sections of the structural report that later work fills in: the summary tables.
// Until then they write nothing, so the report keeps its order and its
// other sections.
#include "src/create_report/report_state.h"

namespace STRUCTURAL_REPORT_MODULE {

void report_summaries() {}

}  // namespace STRUCTURAL_REPORT_MODULE
