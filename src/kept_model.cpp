#include "src/kept_model.h"

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/read_INS/services.h"

namespace STRUCTURE_READ {

bool said_missing(std::string_view file, StructureItems items) {
    std::string missing;
    for (const auto& [given, item] : items)
        if (!given) missing += (missing.empty() ? "no " : ", no ") + std::string(item);
    if (missing.empty()) return false;
    IO_MODULE::WRITE_INFO_FRAMED(" Error reading " + std::string(base::trim_view(file)) + ": " + missing + ".");
    return true;
}

KeptModel::KeptModel()
    : model_(GLOBAL_VARIABLES::MODEL),
      cell_(GLOBAL_VARIABLES::UNIT_CELL),
      crystal_system_(GLOBAL_VARIABLES::CRYSTAL_SYSTEM),
      library_cell_(GLOBAL_VARIABLES::LIBRARY_CELL),
      group_(GLOBAL_VARIABLES::SPG),
      sites_(GLOBAL_VARIABLES::SITE_REPORT) {}

void KeptModel::put_back(std::string_view file) const {
    using namespace GLOBAL_VARIABLES;
    MODEL = model_;
    UNIT_CELL = cell_;
    CRYSTAL_SYSTEM = crystal_system_;
    LIBRARY_CELL = library_cell_;
    SPG = group_;
    SITE_REPORT = sites_;
    structure_file_refused(file);
}

}  // namespace STRUCTURE_READ
