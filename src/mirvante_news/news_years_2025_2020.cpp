// The version history, years 2025 to 2020.
#include "src/mirvante_news/news_data.h"

namespace MIRVANTE_NEWS {

// An empty span is a valid value: put in a YearBlock, it lets the block be selected yet writes no
// line.
std::span<const NewsLine> news_2025() { return {}; }
std::span<const NewsLine> news_2024() { return {}; }
std::span<const NewsLine> news_2023() { return {}; }
std::span<const NewsLine> news_2022() { return {}; }
std::span<const NewsLine> news_2021() { return {}; }
std::span<const NewsLine> news_2020() { return {}; }

}  // namespace MIRVANTE_NEWS
