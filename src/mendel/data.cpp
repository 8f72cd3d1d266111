// The element data listings: the entry steps shared by every data kind, the choice of the
// branch, and the plot steps the branches share.
#include <cerrno>
#include <span>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/macros.h"
#include "src/mendel.h"
#include "src/mendel/data.h"
#include "src/mirvante_mod.h"
#include "src/neutrons_mod.h"
#include "src/plot_files.h"
#include "src/write_debug.h"
#include "src/xrays_mod.h"
#include "zanf/ElementData_Tables.h"

namespace MENDEL_DATA {

namespace {

using MIRVANTE_MODULE::PGF_DATA;

// A view of points 1..n, not a copy: n is not checked against the array size, and the view must
// not be used once the plot arrays have been made anew.
std::span<const float> plot_values(const MIRVANTE_MODULE::Array1D<float>& a, int n) {
    return {a.data(), static_cast<std::size_t>(n)};
}

}  // namespace

// Each flag is set right after its fill, so a second listing reuses the tables until the flags are
// cleared elsewhere.
void fill_element_tables() {
    using namespace GLOBAL_VARIABLES;
    if (!ATOMIC_LABEL_DEFINED) {
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
        ATOMIC_LABEL_DEFINED = true;
    }
    if (!ATOMIC_FEATURES_DEFINED) {
        ATOMIC_DATA::DEF_ATOMIC_FEATURES();
        ATOMIC_FEATURES_DEFINED = true;
    }
    NEUTRONS_DATA::ensure_neutron_data();
    XRAYS_DATA::ensure_xray_data();
}

// The trimmed view points into MESSAGE_TEXT, so the line is stored there first; each call
// overwrites the previous message.
void print_line(std::string line) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = std::move(line);
    IO_MODULE::WRITE_INFO(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

void refuse_line(std::string line) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = std::move(line);
    IO_MODULE::REFUSE(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

void remark_line(std::string line) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = std::move(line);
    IO_MODULE::REMARK(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

// With warn true the launch is called even when QUENDRAL_EXE is blank, which is how the missing
// program gets told. A caller writing several files passes true for the first one only, so the
// warning comes once.
void show_plot(bool written, bool warn) {
    if (!written) return;
    if (!warn && base::is_blank(MIRVANTE_MODULE::QUENDRAL_EXE)) return;
    LAUNCH_QUENDRAL();
}

bool write_single_plot(std::string_view name, int n, std::string_view kind) {
    // The writer gets no name argument: the name travels through this global and must be set
    // before the call.
    GLOBAL_VARIABLES::PGF_FILE_NAME = std::string(name);
    return CREATE_PGF_FILE(plot_values(PGF_DATA.X, n), plot_values(PGF_DATA.Y, n), PGF_DATA.STRING, n, kind);
}

PatternFile::PatternFile(std::string_view name) : name_(name) {
    GLOBAL_VARIABLES::PGF_FILE_NAME = name_;
    // A pattern file of a fixed name is not written over a file read in this run.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name_)) {
        // open_ stays false here, so line() and points() do nothing and finish() gives false.
        status_ = EPERM;
        return;
    }
    status_ = base::open_unit(PLOT_UNIT, name_, base::OpenMode::Whole);
    open_ = status_ == 0;
    if (!open_) IO_MODULE::WRITE_INFO("  >> " + name_ + " cannot be written !");
}

// open_ is still true only when finish() was never reached; the unfinished file is then dropped
// and the unit released.
PatternFile::~PatternFile() {
    if (open_) base::discard_unit(PLOT_UNIT);
}

// After a first failure nothing more is written, so status_ keeps its original cause.
void PatternFile::line(std::string_view text) {
    if (open_ && status_ == 0) status_ = base::write_line(PLOT_UNIT, text);
}

void PatternFile::points(int n) {
    if (open_ && status_ == 0 &&
        !CREATE_PGF_FILE_MULTI(PLOT_UNIT, plot_values(PGF_DATA.X, n), plot_values(PGF_DATA.Y, n), PGF_DATA.STRING, n)) {
        status_ = base::unit_status(PLOT_UNIT);
        // The writer can report a failure while the unit's status is 0; EIO keeps that failure
        // from looking like success in finish().
        if (status_ == 0) status_ = EIO;
    }
}

bool PatternFile::finish() {
    line("# END OF FILE");
    if (!open_) return false;
    // Cleared before the close so that the destructor does not discard a unit already dealt with.
    open_ = false;
    // The earlier status goes in, so a file with a failed line is discarded rather than kept; what
    // comes back also covers a failure of the close itself.
    status_ = base::close_or_discard(PLOT_UNIT, status_);
    if (status_ != 0) IO_MODULE::WRITE_INFO("  >> " + name_ + " cannot be written !");
    return status_ == 0;
}

}  // namespace MENDEL_DATA

// The preparation comes before the choice of kind because the branches read the element tables and
// write into the plot arrays without checking either.
void WRITE_DATA(std::string_view kind) {
    using namespace MENDEL_DATA;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_data (" + base::trim(kind) + ")");
    MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(PLOT_CAPACITY);
    fill_element_tables();
    ElementData_Tables::Fill_ChemInfo_Table();
    // Kind words are compared as written, case included: "Neutrons" is no kind.
    if (base::equal_trim(kind, "neutrons")) {
        list_neutrons();
    } else if (base::equal_trim(kind, "neutrons_RE_ALL")) {
        list_rare_earth(true);
    } else if (base::equal_trim(kind, "neutrons_RE")) {
        list_rare_earth(false);
    } else if (base::equal_trim(kind, "xrays")) {
        list_xrays();
    } else {
        // The result is ignored: a word that is no property leaves only the preparation done, with
        // no message.
        list_property(kind);
    }
}
