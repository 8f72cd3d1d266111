// A command file named on the command line ("mirvante job.cfl"): the program as it starts,
// the file read by the keyword-file driver, the keyboard at its end.
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"

int mirvante_program_main(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("job.cfl", fuzz_support::text_of(data, size));
    char program[] = "mirvante";
    char file[] = "job.cfl";
    char* argv[] = {program, file, nullptr};
    mirvante_program_main(2, argv);
    return 0;
}
