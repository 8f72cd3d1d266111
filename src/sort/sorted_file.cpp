// One reflection of a sorted or shell file, in the layout of the file it came from.
//
// Lines are built in place in a fixed buffer (no formatter per field): a sort of a million
// reflections writes them all. Every write is checked, in every layout, so that a full disk
// never gives a short file announced as created.
#include <array>
#include <cstddef>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace {

// Nothing here opens or closes this unit, so it must be open before the first reflection is
// written.
constexpr int SORTED_UNIT = 12;

void report_short_failure() { IO_MODULE::REFUSE(" >> Wrong writing format. Writing file routine is stopped."); }

}  // namespace

// Writes reflection I, counted from 1, in the first layout whose flag is set: cosines, M91, M95,
// else the plain form. The caller learns the outcome from OK.
void WRITE_SORTED_FILE(int I, bool& OK) {
    using namespace HKL_MODULE;
    using GLOBAL_VARIABLES::IER;
    GLOBAL_VARIABLES::HKL_FORMAT = GLOBAL_VARIABLES::SHELX_HKL_FORMAT;
    // Cleared first, so that each early return below reports failure.
    OK = false;
    const std::size_t i = static_cast<std::size_t>(I);
    // The divided sigma goes to the file only; SIG_F2 keeps its value.
    const float s = SIG_F2(i) / GLOBAL_VARIABLES::SIGMA_DIVIDER;
    // The longest record built here is the cosine one: 3*4 + 2*8 + 4 + 6*8 = 80 characters.
    std::array<char, 128> buf;
    char* p = buf.data();
    if (GLOBAL_VARIABLES::HKL_WITH_COS_DIR) {
        p = base::put_I(p, H(i), 4);
        p = base::put_I(p, K(i), 4);
        p = base::put_I(p, L(i), 4);
        p = base::put_F_whole(p, F2(i), 8, 2);
        p = base::put_F_whole(p, s, 8, 2);
        p = base::put_I(p, CODE(i), 4);
        for (std::size_t c = 1; c <= 6; ++c) p = base::put_F(p, COS_DIR(i, c), 8, 5);
        IER = base::write_line(SORTED_UNIT, {buf.data(), static_cast<std::size_t>(p - buf.data())});
        if (IER != 0) {
            std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
            m = base::fmt_I(I, 8) + " (" + base::fmt_I(H(i), 4) + base::fmt_I(K(i), 4) + base::fmt_I(L(i), 4) + ")";
            // Drops the padding of the I8 field: reflection 1234 gives "1234 (   1   0  -2)".
            m = base::trim(m.substr(m.find_first_not_of(' ')));
            IO_MODULE::REFUSE("  >> Wrong writing format at line " + m + ". Writing file routine is stopped.");
            return;
        }
    } else if (GLOBAL_VARIABLES::HKL_FILE_M91) {
        p = base::put_I(p, H(i), 4);
        p = base::put_I(p, K(i), 4);
        p = base::put_I(p, L(i), 4);
        p = base::put_F_whole(p, F2(i), 9, 1);
        p = base::put_F_whole(p, s, 9, 1);
        std::string line(buf.data(), static_cast<std::size_t>(p - buf.data()));
        // The kept rest of the input record can be longer than buf, hence the string.
        line += HKL_LINE.trimmed(i);
        IER = base::write_line(SORTED_UNIT, line);
        if (IER != 0) {
            report_short_failure();
            return;
        }
    } else if (GLOBAL_VARIABLES::HKL_FILE_M95) {
        // An M95 reflection takes two records. Flag 1 opens the first, flags 2 and 3 close it, and
        // the sixth COS_DIR value is not written.
        std::string line = base::fmt_I(HKL_FLAG(i, 1), 6) + base::fmt_I(H(i), 4) + base::fmt_I(K(i), 4) +
                           base::fmt_I(L(i), 4);
        for (std::size_t c = 1; c <= 4; ++c) line += base::fmt_F(COS_DIR(i, c), 7, 2);
        line += base::fmt_E(F2(i), 15, 6) + base::fmt_E(s, 15, 6) + base::fmt_F(COS_DIR(i, 5), 10, 3) +
                base::fmt_I(HKL_FLAG(i, 2), 2) + base::fmt_I(HKL_FLAG(i, 3), 2);
        IER = base::write_line(SORTED_UNIT, line);
        // The second record is tried only after the first succeeds. Its status stays out of IER,
        // so a failure here shows in OK alone.
        const int second = IER == 0 ? base::write_line(SORTED_UNIT, HKL_LINE.trimmed(i)) : 0;
        if (IER != 0 || second != 0) {
            report_short_failure();
            return;
        }
    } else {
        // Same columns as the cosine layout up to the code, 32 characters in all.
        p = base::put_I(p, H(i), 4);
        p = base::put_I(p, K(i), 4);
        p = base::put_I(p, L(i), 4);
        p = base::put_F_whole(p, F2(i), 8, 2);
        p = base::put_F_whole(p, s, 8, 2);
        p = base::put_I(p, CODE(i), 4);
        IER = base::write_line(SORTED_UNIT, {buf.data(), static_cast<std::size_t>(p - buf.data())});
        if (IER > 0) {
            report_short_failure();
            return;
        }
    }
    OK = true;
}
