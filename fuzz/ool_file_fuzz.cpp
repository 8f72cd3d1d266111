// The ".OOL" file of an expert's command line ("mirvante job.ool"): the program started with
// the file named, its first line taken as the command line and run as a keyword script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"

int mirvante_program_main(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("mirvante.ini", std::string(fuzz_support::kSettings) + "[OPTIONS]\nExpertMode = 1\n");
    fuzz_support::write_file("job.ool", fuzz_support::text_of(data, size));
    char program[] = "mirvante";
    char file[] = "job.ool";
    char* argv[] = {program, file, nullptr};
    mirvante_program_main(2, argv);
    return 0;
}
