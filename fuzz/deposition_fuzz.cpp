// The deposition tools: the input, cut at its first two lines "%%", becomes the authors file
// "authors_list.txt", a CIF "a.cif" and the buffer file that lists it with the names of its
// own lines; the global CIF is written from them, then the buffer is made again from the
// folder. The embedded-file reader runs on the same text as the .res, .fab and .fcf files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"

namespace {

std::string part(const std::string& text, int n) {
    std::size_t from = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = text.find("\n%%\n", from);
        if (at == std::string::npos) return "";
        from = at + 4;
    }
    const std::size_t end = text.find("\n%%\n", from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace GLOBAL_VARIABLES;
    const std::string text = fuzz_support::text_of(data, size);
    {
        fuzz_support::Run run;
        fuzz_support::write_file("authors_list.txt", part(text, 0));
        fuzz_support::write_file("a.cif", part(text, 1));
        fuzz_support::write_file("CIF_files.buf", "a.cif\n" + part(text, 2) + "\na.cif\n");
        CIF_BUFFER = "CIF_files.buf";
        fuzz_support::until_stop([] { CREATE_GLOBAL_CIF_FILE(); });
        fuzz_support::until_stop([] { CREATE_CIF_BUFFER_FILE(); });
    }
    {
        fuzz_support::Run run;
        INPUT_CIF_FILE(1) = "job.cif";
        for (const char* kind : {"res", "fab", "fcf"}) fuzz_support::write_file(std::string("job.") + kind, text);
        fuzz_support::write_file("archive.cif", "data_job\n");
        CIF_MODULE::OPEN_CIF_TARGET(41, "archive.cif", true);
        fuzz_support::until_stop([] {
            for (const char* kind : {"res", "hkl", "fab", "fcf"}) INCLUDE_FILE_INTO_CIF(kind);
        });
        CIF_MODULE::CLOSE_CIF_TARGET();
    }
    return 0;
}
