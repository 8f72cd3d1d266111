// The checksum of a text file open on unit 22.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"

// Sums the byte values of the lines left on the unit, which must already be open, then closes it
// and reports the total under the given name.
void CHECKSUM_CALCULATION(std::string_view name) {
    constexpr int UNIT = 22;
    constexpr std::size_t LINE_LEN = 256;
    // The sum wraps modulo 2^32 and is shown signed.
    std::uint32_t checksum = 0;
    std::string read_line;
    while (base::read_line(UNIT, read_line) == 0) {
        // The cut comes before the trim, so blanks that end the first 256 characters are not
        // counted either.
        const std::string_view kept = base::trim_view(std::string_view(read_line).substr(0, std::min(read_line.size(), LINE_LEN)));
        // Without the cast, bytes above 127 could count as negative where char is signed. Order
        // has no effect: "AB" and "BA" both add 131.
        for (char c : kept) checksum += static_cast<unsigned char>(c);
    }
    base::close_unit(UNIT);
    IO_MODULE::WRITE_INFO("");
    GLOBAL_VARIABLES::MESSAGE_TEXT =
        std::string(name) + " CHECKSUM = " + base::fmt_I(static_cast<std::int32_t>(checksum), 16);
    IO_MODULE::WRITE_INFO(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
    IO_MODULE::WRITE_INFO("");
}
