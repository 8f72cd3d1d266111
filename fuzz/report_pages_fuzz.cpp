// The files the structural report reads besides its own output: the saved validation page,
// the picture list and the item values of the archive CIF.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "fuzz/support.h"
#include "src/create_report.h"

// Writes the same text under three names, then runs the page, picture and CIF readers on it in
// turn within one until_stop body, the archive unit being opened only for the last.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::write_file("checkCIF_PLATON page 2.htm", text);
    fuzz_support::write_file("report.img", text);
    fuzz_support::write_file("archive.cif", text);
    fuzz_support::until_stop([] {
        std::string code, counts, file;
        bool found = false;
        for (const char* mode : {"CKCF", "SUMM", "VSS", "HTML", "LATX"}) READ_CHECKCIF_HTML(mode, code, counts);
        GET_ORTEP_FILE_FROM_CHECKCIF_HTML(file);
        GET_ORTEP_FILE_TO_INCLUDE("job", file, found);
        GET_IMG_FILE_TO_INCLUDE("job", "pict", file, found);
        GET_IMG_FILE_TO_INCLUDE("job", "sfrm", file, found);
        if (base::open_unit(REPORT_FILES::ARCHIVE_CIF_UNIT, "archive.cif", base::OpenMode::Old) != 0) return;
        std::string value;
        // The fixed bound of 64 ends the loop whatever the file holds, and the loop itself does
        // not rewind the unit. Each call gets a new string of 256 blanks, while value carries over
        // from the call before.
        for (int i = 0; i < 64; ++i) GET_CIF_VALUE(REPORT_FILES::ARCHIVE_CIF_UNIT, std::string(256, ' '), value);
        base::close_unit(REPORT_FILES::ARCHIVE_CIF_UNIT);
    });
    return 0;
}
