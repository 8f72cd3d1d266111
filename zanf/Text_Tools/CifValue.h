// Text_Tools: outside text as one CIF 1.1 value.
//
// Code: zanf/Text_Tools/CifValue.cpp.
//
// Outside text as one CIF value, block names.
#pragma once

#include <string>
#include <string_view>

namespace Text_Tools {

// The text unchanged when it already is one CIF 1.1 value (a bare word that cannot be taken
// for a data name, a comment, a reserved word or a quoted text; or a text in one kind of quote
// that no such quote followed by a blank ends early), else between apostrophes, else between
// double quotes when it holds an apostrophe followed by a blank, else as a ";" text field
// ("\n;", the text, "\n;": a text of several lines, or one that no quote can carry; a line of it
// that begins with ";" gets a blank before it). A text field given as such stays as it is.
// Trailing blanks are dropped; an empty text gives "?".
// With literal, the text is the value itself, never a value already written: a text in quotes
// keeps its quotes (it is quoted again), "?" and "." are quoted so that they do not stand for an
// unknown or missing value, double quotes come before apostrophes for a text that holds an
// apostrophe, and an empty text gives ''.
std::string Cif_Value(std::string_view text, bool literal = false);

// The same value always between quotes (or as a text field): a bare word goes between
// apostrophes; an empty text gives ''.
std::string Cif_Quoted_Value(std::string_view text);

// A block name: leading blanks dropped, every other blank and every character outside
// "!".."~" made "_", trailing blanks dropped; "?" for a blank text.
std::string Cif_Block_Name(std::string_view text);

}  // namespace Text_Tools
