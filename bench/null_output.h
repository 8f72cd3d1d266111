// A stream that drops what is written to it: the console output of the benchmarked runs.
#pragma once

#include <ostream>
#include <streambuf>

namespace bench_support {

struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

inline std::ostream& null_stream() {
    static NullBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

}  // namespace bench_support
