// The settings file "mirvante.ini" in the current folder: the program started without
// words, which reads it at both stages of the start-up and goes on to the start menu, the
// keyboard at its end. Then the same text as the structure-program settings "wingx.ini" of
// the folder WINGXDIR names, read for the job name and structure folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Env.h"
#include "fuzz/support.h"
#include "src/macros.h"

int mirvante_program_main(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    {
        fuzz_support::Run run("", false);
        fuzz_support::write_file("mirvante.ini", text);
        char program[] = "mirvante";
        char* argv[] = {program, nullptr};
        mirvante_program_main(1, argv);
    }
    {
        fuzz_support::Run run;
        fuzz_support::write_file("wingx.ini", text);
        base::set_env_override("WINGXDIR", std::string("."));  // until the next run clears it
        std::string job, folder;
        fuzz_support::until_stop([&] { MACROS_MODULE::GET_WINGX_JOB(job, folder); });
    }
    return 0;
}
