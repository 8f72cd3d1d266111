// Everything the console receives while the capture lives.
#pragma once

#include <sstream>
#include <string>

#include "base/Console.h"

namespace test_support {

class ConsoleCapture {
public:
    ConsoleCapture() { base::console::set_output(&out_); }
    ~ConsoleCapture() {
        // Text still held by the console must reach out_ before it is detached, or it would go to
        // the next output.
        base::console::flush();
        base::console::set_output(nullptr);
    }
    // The console keeps the address of out_, so a capture cannot be copied.
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    std::string text() {
        base::console::flush();
        return out_.str();
    }

private:
    std::ostringstream out_;
};

}  // namespace test_support
