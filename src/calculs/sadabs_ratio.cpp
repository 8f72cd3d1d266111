// The transmission figures of the absorption correction, read back from the comment lines
// that import.cif carries.
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr std::string_view IMPORT_CIF = "import.cif";
constexpr std::string_view RATIO_KEY = "# Ratio of minimum to maximum apparent transmission:";
constexpr std::string_view ESTIMATED_KEY = "# Estimated minimum and maximum transmission:";
constexpr std::string_view APPARENT_KEY = "# Minimum and maximum apparent transmission:";

// Calls back with each line of the file, cut to 256 characters and left-adjusted.
template <class F>
void each_line(const std::string& name, F&& take) {
    std::ifstream in(name, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        take(base::adjustl(base::cut(line, 256)));
    }
}

// The text after the first ":" of the line.
std::string_view after_colon(std::string_view line) {
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
}

}  // namespace

void GET_SADABS_RATIO() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_SADABS_RATIO");
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(IMPORT_CIF, exists, "no_out");
    if (!exists) return;
    const std::string name = base::resolve_existing(IMPORT_CIF).value_or(std::string(IMPORT_CIF));

    each_line(name, [](const std::string& line) {
        if (line.find(RATIO_KEY) == std::string::npos) return;
        IER = base::read_free(after_colon(line), SADABS.T_RATIO);
        if (SADABS.T_RATIO < 0.0f || SADABS.T_RATIO > 1.0f) SADABS.T_RATIO = -999.0f;
    });
    if (SADABS.T_RATIO >= 0.0f) return;

    each_line(name, [](const std::string& line) {
        if (line.find(ESTIMATED_KEY) == std::string::npos && line.find(APPARENT_KEY) == std::string::npos) return;
        float t_min = 0.0f;
        float t_max = 0.0f;
        base::FreeReader reader(after_colon(line), base::FreeReader::InPlace{});
        reader.read(t_min);
        reader.read(t_max);
        IER = reader.status();
        // A line that does not give both numbers says nothing about the transmission.
        if (IER != 0 || reader.ended_by_slash()) return;
        SADABS.T_MIN = t_min;
        SADABS.T_MAX = t_max;
        SADABS.T_RATIO = t_max > 0.0f ? t_min / t_max : -999.0f;
    });
}
