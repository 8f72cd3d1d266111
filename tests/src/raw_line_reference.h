// A SAINT .raw line as the general readers decode it, the reference of the readers' fast
// fixed-column path: h, k, l by (3I4); F2 and sigma free-format from column 13; the batch
// and the six direction cosines by (I4,6F8.5) from column 29. Returns the status of the
// first step that failed (0 when every value was taken).
#pragma once

#include <string_view>

#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "src/sort_read_shared.h"

inline int general_raw_line(std::string_view line, REFLECTION_READER::RawLine& g) {
    int status = 0;
    static const base::FormatLayout& indices = *base::compile_layout("(3I4)", status);
    static const base::FormatLayout& batch = *base::compile_layout("(I4,6F8.5)", status);
    base::FormattedReader ri(indices, line);
    ri.read(g.h);
    ri.read(g.k);
    int expected = ri.read(g.l);
    if (expected == 0) {
        base::FreeReader rf(line.size() > 12 ? line.substr(12) : std::string_view{}, base::FreeReader::InPlace{});
        rf.read(g.f2);
        expected = rf.read(g.sig);
        if (expected == 0 && rf.ended_by_slash()) expected = 1;
    }
    if (expected == 0) {
        base::FormattedReader rb(batch, line.size() > 28 ? line.substr(28) : std::string_view{});
        rb.read(g.code);
        for (float& c : g.cosines) expected = rb.read(c);
        if (expected == 0) expected = rb.status();
    }
    return expected;
}
