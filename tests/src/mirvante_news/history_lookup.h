// Helpers of the year-block tests: a block found by its year, and the kinds of line.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "src/mirvante_news/news_data.h"

namespace news_test {

inline const MIRVANTE_NEWS::YearBlock& block_of(std::string_view year) {
    for (const auto& block : MIRVANTE_NEWS::history())
        if (block.year == year) return block;
    ADD_FAILURE() << "no block for " << year;
    return MIRVANTE_NEWS::history().front();
}

inline bool is_heading(std::string_view text) { return !text.empty() && text.front() == '.'; }
inline bool is_item(std::string_view text) { return text.starts_with("  # ") || text.starts_with("   # "); }

}  // namespace news_test
