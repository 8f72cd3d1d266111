// An installation's style-sheet file copied by WRITE_HTML_CSS into a page.
#include <cstddef>
#include <cstdint>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/create_HTML.h"
#include "src/mirvante_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("mirvante.css", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        // Set after the Run is built, because its constructor runs MIRVANTE_INIT and reads the
        // settings.
        MIRVANTE_MODULE::MIRVANTE.css_file = "mirvante.css";
        if (base::open_unit(47, "page.html", base::OpenMode::Replace) != 0) return;
        // The page goes to unit 47, so this number must match the one opened above and closed
        // below.
        WRITE_HTML_CSS(47, "mirvante");
        base::close_unit(47);
    });
    return 0;
}
