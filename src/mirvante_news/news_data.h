// Part header of the version history (src/mirvante_news.h): the year blocks as constant data.
#pragma once

#include <span>
#include <string_view>

namespace MIRVANTE_NEWS {

// When a history line is written.
enum class When {
    always,
    ordinary,                 // not in the expert-only view
    expert,                   // expert mode
    expert_site,              // expert mode and the site user
    expert_view,              // expert mode in the expert-only view (a repeated heading)
    ordinary_expert,          // expert mode, not in the expert-only view
    ordinary_expert_site,     // expert mode and the site user, not in the expert-only view
};

struct NewsLine {
    std::string_view text;
    When when = When::always;
};

struct YearBlock {
    std::string_view year;       // four digits
    std::string_view two_digit;  // "" when the year has no two-digit form
    bool last = false;           // selected by "LAST"
    bool withheld = false;       // left out of the expert-only view
    std::span<const NewsLine> lines;
};

// The history, newest year first.
std::span<const YearBlock> history();

// The lines of the year blocks older than the newest, one unit per range of years
// (news_years_2025_2020.cpp, news_years_2019_2016.cpp, news_years_2015_2006.cpp).
std::span<const NewsLine> news_2025();
std::span<const NewsLine> news_2024();
std::span<const NewsLine> news_2023();
std::span<const NewsLine> news_2022();
std::span<const NewsLine> news_2021();
std::span<const NewsLine> news_2020();
std::span<const NewsLine> news_2019();
std::span<const NewsLine> news_2018();
std::span<const NewsLine> news_2017();
std::span<const NewsLine> news_2016();
std::span<const NewsLine> news_2015();
std::span<const NewsLine> news_2014();
std::span<const NewsLine> news_2013();
std::span<const NewsLine> news_2012();
std::span<const NewsLine> news_2011();
std::span<const NewsLine> news_2010();
std::span<const NewsLine> news_2009();
std::span<const NewsLine> news_2008();
std::span<const NewsLine> news_2007();
std::span<const NewsLine> news_2006();

struct NewsSwitches {
    bool expert_only = false, expert = false, site = false;
};

// Whether a block is written for the selection text (compared as four characters, blank
// padded) and the switches, and whether one of its lines is.
bool selects(const YearBlock& block, std::string_view selection, const NewsSwitches& s);
bool written(When when, const NewsSwitches& s);

// Writes the opening and the selected blocks of `blocks` in the named form.
void write_news(std::string_view mode, std::span<const YearBlock> blocks, std::string_view selection,
                const NewsSwitches& s);

}  // namespace MIRVANTE_NEWS
