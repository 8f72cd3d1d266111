#include "src/kept_model.h"

#include <string>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "zanf/CellMetrics_Tools.h"

namespace STRUCTURE_READ {

void said_refused(std::string_view file, std::string_view fault) {
    IO_MODULE::WRITE_INFO_FRAMED(" Error reading " + std::string(base::trim_view(file)) + ": " + std::string(fault) + ".");
}

bool said_missing(std::string_view file, StructureItems items) {
    std::string missing;
    for (const auto& [given, item] : items)
        if (!given) missing += (missing.empty() ? "no " : ", no ") + std::string(item);
    if (missing.empty()) return false;
    said_refused(file, missing);
    return true;
}

bool said_impossible_cell(std::string_view file, const std::function<std::string(int)>& record_of,
                          const std::array<float, 6>& cell) {
    const CellMetrics_Tools::Cell_Fault fault = CellMetrics_Tools::Impossible_Cell(cell);
    if (fault.parameter < 0) return false;
    said_refused(file, record_of(fault.parameter) + ", " + fault.reason);
    return true;
}

bool said_impossible_cell(std::string_view file, std::string_view record, const std::array<float, 6>& cell) {
    return said_impossible_cell(file, [&](int) { return std::string(record); }, cell);
}

struct KeptModel::State {
    GLOBAL_VARIABLES::ModelBlock model = GLOBAL_VARIABLES::MODEL;
    GLOBAL_VARIABLES::UNIT_CELL_RECORD cell = GLOBAL_VARIABLES::UNIT_CELL;
    std::string crystal_system = GLOBAL_VARIABLES::CRYSTAL_SYSTEM;
    CellMetrics_Tools::Cell_Type library_cell = GLOBAL_VARIABLES::LIBRARY_CELL;
    SpaceGroup_Tools::SpaceGroup_Record group = GLOBAL_VARIABLES::SPG;
    GLOBAL_VARIABLES::SiteReportBlock sites = GLOBAL_VARIABLES::SITE_REPORT;
};

KeptModel::KeptModel() : kept_(std::make_unique<const State>()) {}

KeptModel::~KeptModel() = default;

void KeptModel::put_back(std::string_view file) const {
    using namespace GLOBAL_VARIABLES;
    MODEL = kept_->model;
    UNIT_CELL = kept_->cell;
    CRYSTAL_SYSTEM = kept_->crystal_system;
    LIBRARY_CELL = kept_->library_cell;
    SPG = kept_->group;
    SITE_REPORT = kept_->sites;
    structure_file_refused(file);
}

}  // namespace STRUCTURE_READ
