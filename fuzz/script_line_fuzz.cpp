// The command line of the program, among them the one-line keyword script
// ("mirvante ;CELL 5 5 5 90 90 90; SPGR P m -3 m;"): the first line of the input split into
// words at blanks, as a shell gives them, and the program run with them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support.h"

int mirvante_program_main(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line = fuzz_support::text_of(data, size);
    line = line.substr(0, line.find('\n'));
    std::vector<std::string> words = {"mirvante"};
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        const std::size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    fuzz_support::Run run;
    mirvante_program_main(static_cast<int>(words.size()), argv.data());
    return 0;
}
