// The reflection-reader branch of final.y files: the header gives the wavelength, the cell and
// the modulation vectors, then each reflection is stored and written to the file of its kind.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/read_final_y.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"
#include "src/write_debug.h"

namespace {

constexpr int HKL_UNIT = 12;

}  // namespace

void CHECK_HKLM(int h, int k, int l, int m, float& F2, float& SIG_F2) {
    // A satellite of the main indices 0 0 0 is a reflection; 0 0 0 0 is none.
    if (m == 0) CHECK_HKL(h, k, l, F2, SIG_F2, 0, REFLECTION_READER::COS_DIR_);
    else REFLECTION_READER::CHECK_HKL_SATELLITE(h, k, l, F2, SIG_F2, 0, REFLECTION_READER::COS_DIR_);
}

bool READ_FINAL_Y_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    copy_written = false;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ final.y file and CHECK HKL");
    GET_WAVELENGTH_FROM_FINAL_Y_FILE(HKL_UNIT, WAVELENGTH);
    KEYWORD_WAVE = true;
    reflection_angles_outdated();
    // The file's cell, taken as CELL of it (without the uncertainties of the cell before); a
    // value it does not give is none of the cell in use, and a cell CELL refuses, or one given
    // in part, refuses the file.
    std::array<float, 6> cell;
    cell.fill(CELL_VALUE_NOT_GIVEN);
    GET_CELL_PARAMETERS_FROM_FINAL_Y_FILE(HKL_UNIT, cell);
    if (!take_file_cell(HKL_FILE, "the cell of its header", cell, nullptr)) return false;
    VOLUME_CALCULATION("no_out");
    bool QVEC_TYPE = false;
    int n_vectors = 0;
    GET_MODULATION_VECT(HKL_UNIT, QVEC_TYPE, n_vectors);

    HKL_OUT_FILE = QVEC_TYPE ? "final_y_mod.HKL" : "final_y.HKL";
    REFLECTION_READER::CosinesByFill zero_cosines;
    REFLECTION_READER::CopyLines copy(HKL_OUT_FILE);
    bool HKL_OK = true;
    int h = 0, k = 0, l = 0, m = 0;
    float f2 = 0.0f, sig = 0.0f;
    char line[64];
    if (QVEC_TYPE) {
        for (;;) {
            READ_MOD_REFLECTION_FROM_FINAL_Y(HKL_UNIT, h, k, l, m, f2, sig, n_vectors, HKL_OK);
            if (!HKL_OK) break;
            CHECK_HKLM(h, k, l, m, f2, sig);
            char* p = line;
            p = REFLECTION_READER::put_I4(p, h);
            p = REFLECTION_READER::put_I4(p, k);
            p = REFLECTION_READER::put_I4(p, l);
            p = REFLECTION_READER::put_I4(p, m);
            p = base::put_F_whole(p, f2, 8, 2);
            p = base::put_F_whole(p, sig, 8, 2);
            copy.add_text(std::string_view(line, static_cast<std::size_t>(p - line)));
        }
    } else {
        for (;;) {
            READ_REFLECTION_FROM_FINAL_Y(HKL_UNIT, h, k, l, f2, sig, HKL_OK);
            if (!HKL_OK || (h == 0 && k == 0 && l == 0)) break;
            CHECK_HKL(h, k, l, f2, sig, 0, REFLECTION_READER::COS_DIR_);
            // The "nocos" layout without its batch number: the decimals follow each value.
            char* p = line;
            p = REFLECTION_READER::put_I4(p, h);
            p = REFLECTION_READER::put_I4(p, k);
            p = REFLECTION_READER::put_I4(p, l);
            p = base::put_F_whole(p, f2, 8, WRITING_DECIMALS(f2));
            p = base::put_F_whole(p, sig, 8, WRITING_DECIMALS(sig));
            copy.add_text(std::string_view(line, static_cast<std::size_t>(p - line)));
        }
    }
    // A line that could not be read (its message shown) leaves the data unusable; the copy
    // is not made.
    if (!HKL_OK && IER > 0) return false;
    OK = true;
    HKL_DATA_READ = true;
    // A read that stored no reflection fails: it writes no copy.
    copy_written = HKL_MODULE::N_REF > 0 && copy.finish();
    return true;
}
