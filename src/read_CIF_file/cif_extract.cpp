// CIF_EXTRACT: one request word of the keyword, routed to the geometry extractors (with one
// retry in the reverse atom order and a message when nothing is found) or to the section
// printer.
#include <string>
#include <string_view>
#include <utility>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_extract.h"

namespace CIF_EXTRACT_TOOLS {

std::string input_cif() { return base::trim(GLOBAL_VARIABLES::FILENAME_IN.CIF); }

bool input_cif_present() {
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(input_cif(), exists, "out");
    return exists;
}

}  // namespace CIF_EXTRACT_TOOLS

namespace {

// The atom texts in their current order, joined by " - ", whole (four texts of four
// characters need 25).
template <class Atoms>
std::string joined(const Atoms& atoms) {
    std::string text;
    for (const std::string& a : atoms) {
        if (!text.empty()) text += " - ";
        text += base::trim(a);
    }
    return text;
}

// The extractor, then once more with atoms first and last exchanged; the exchange stays.
template <class Atoms>
void geometry(bool (*extractor)(int&), Atoms& atoms, std::string_view what) {
    int count = 0;
    if (!extractor(count)) return;
    if (count != 0) return;
    std::swap(atoms(1), atoms(Atoms::size()));
    if (!extractor(count)) return;
    if (count != 0) return;
    IO_MODULE::WRITE_INFO_FRAMED("  No " + joined(atoms) + " " + std::string(what) + " founded in the CIF file !!");
}

}  // namespace

void CIF_EXTRACT(std::string_view section) {
    using namespace GLOBAL_VARIABLES;
    const std::string_view word = base::trim_view(section);
    static constexpr std::string_view kSections[] = {"SID",  "ACQ",   "ADP",    "SG",     "CELL",
                                                     "CHEM", "ATOMS", "DEVICE", "PELMOX", "CRYSTAL"};
    bool known = word == "DIST" || word == "ANG" || word == "TORS";
    for (std::string_view s : kSections) known = known || word == s;
    if (!known) return;
    // A CIF removed since READ_CIF is reported once, with no retry.
    if (!CIF_EXTRACT_TOOLS::input_cif_present()) return;

    CIF_EXTRACT_TOOLS::forget_short_rows();
    if (word == "DIST") geometry(CIF_EXTRACT_DIST, CIF_EXTRACT_DIST_ATOM, "bonds");
    else if (word == "ANG") geometry(CIF_EXTRACT_ANG, CIF_EXTRACT_ANG_ATOM, "angles");
    else if (word == "TORS") geometry(CIF_EXTRACT_TORS, CIF_EXTRACT_TORS_ATOM, "torsion angles");
    else CIF_EXTRACT_FROM_CIF(word);
}
