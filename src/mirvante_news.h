// The version history, on the console, in the news text file and in the two guides.
//
// The version history as year blocks (the newest year in news_history.cpp, older years in
// news_years_*.cpp, all constant data), its selection and its four output forms (the LaTeX form
// written on the guide's section unit, its lines made verbatim-safe by
// `STRINGS_MODULE::VERBATIM_SAFE`).
#pragma once

#include <string_view>

// Writes the version history in the form named by `mode` ("screen", "text", "html" or
// "latex", any case): the console, unit 2, unit 47 or unit 51, opened by the caller.
void WRITE_MIRVANTE_NEWS(std::string_view mode);

// Writes one history line in the named form. A line beginning with "." is a dated heading:
// its text (without the point and the last character) becomes a date span in html and a
// \keyword between verbatim blocks in latex. A form word that names no form writes nothing.
void WRITE_MIRVANTE_NEWS_LINE(std::string_view INPUT_STRING, std::string_view INPUT_LINE);
