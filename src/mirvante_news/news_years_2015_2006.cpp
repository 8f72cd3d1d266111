// The version history, years 2015 to 2006.
#include "src/mirvante_news/news_data.h"

namespace MIRVANTE_NEWS {

// The returned span has size 0, so a range-for over it makes no pass and needs no test first.
std::span<const NewsLine> news_2015() { return {}; }
std::span<const NewsLine> news_2014() { return {}; }
std::span<const NewsLine> news_2013() { return {}; }
std::span<const NewsLine> news_2012() { return {}; }
std::span<const NewsLine> news_2011() { return {}; }
std::span<const NewsLine> news_2010() { return {}; }
std::span<const NewsLine> news_2009() { return {}; }
std::span<const NewsLine> news_2008() { return {}; }
std::span<const NewsLine> news_2007() { return {}; }
// Nothing is allocated, and the result can be copied freely.
std::span<const NewsLine> news_2006() { return {}; }

}  // namespace MIRVANTE_NEWS
