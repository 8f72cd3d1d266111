// The version history, years 2019 to 2016.
#include "src/mirvante_news/news_data.h"

namespace MIRVANTE_NEWS {

std::span<const NewsLine> news_2019() { return {}; }
std::span<const NewsLine> news_2018() { return {}; }
std::span<const NewsLine> news_2017() { return {}; }
std::span<const NewsLine> news_2016() { return {}; }

}  // namespace MIRVANTE_NEWS
