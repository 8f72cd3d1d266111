// Two decodings of one SAINT .raw line compared value by value, the reals bit for bit: the
// readers' one-pass paths are checked against the general readers this way.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "src/sort/read_shared.h"

inline ::testing::AssertionResult same_raw_values(const REFLECTION_READER::RawLine& a,
                                                  const REFLECTION_READER::RawLine& b) {
    const auto same = [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
    if (a.h != b.h || a.k != b.k || a.l != b.l)
        return ::testing::AssertionFailure() << "indices " << a.h << ' ' << a.k << ' ' << a.l << " against " << b.h
                                             << ' ' << b.k << ' ' << b.l;
    if (a.code != b.code) return ::testing::AssertionFailure() << "batch " << a.code << " against " << b.code;
    if (!same(a.f2, b.f2)) return ::testing::AssertionFailure() << "F2 " << a.f2 << " against " << b.f2;
    if (!same(a.sig, b.sig)) return ::testing::AssertionFailure() << "sigma " << a.sig << " against " << b.sig;
    for (std::size_t c = 0; c < 6; ++c)
        if (!same(a.cosines[c], b.cosines[c]))
            return ::testing::AssertionFailure() << "cosine " << c << ": " << a.cosines[c] << " against " << b.cosines[c];
    return ::testing::AssertionSuccess();
}
