// The settings file "mirvante.ini" in the current folder: the program started without
// words, which reads it at both stages of the start-up and goes on to the start menu, the
// keyboard at its end.
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"

int mirvante_program_main(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run("", false);
    fuzz_support::write_file("mirvante.ini", fuzz_support::text_of(data, size));
    char program[] = "mirvante";
    char* argv[] = {program, nullptr};
    mirvante_program_main(1, argv);
    return 0;
}
