// What every harness shares: a private working folder, no outside program ever started, and
// one run of the program's units with the keyboard given and the console captured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/Stop.h"

namespace fuzz_support {

// The input as text.
inline std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Writes a file in the working folder.
void write_file(const std::string& name, const std::string& content);

// The settings file of the runs: room for 20000 reflections instead of the 1,500,000 of the
// defaults, so that a run does not spend its time making and freeing 600 MB of arrays. The
// program's rules on a full list are the same at any capacity.
inline constexpr const char* kSettings = "[ARRAYS DIMENSIONS]\nhkl_reflections = 20000\n";

// One run. On construction: the working folder (made once, private, the current folder)
// emptied, the settings file kSettings written and read (stage "2") unless told otherwise,
// the start-up state (MIRVANTE_INIT), the keyboard reading the given lines and the console
// captured. On destruction: pending records ended, every unit closed, the reflection and plot
// arrays freed and the console given back.
class Run {
public:
    explicit Run(std::string keyboard = "", bool settings = true);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    std::istringstream in_;
    std::ostringstream out_;
};

// Runs the body; an orderly stop ends it as it ends the program. Any other exception is a
// fault and is left to reach the fuzzer.
template <class F>
void until_stop(F&& body) {
    try {
        body();
    } catch (const base::ProgramStop&) {
    }
}

}  // namespace fuzz_support
