#include "src/mirvante_mod2.h"

#include <iterator>

namespace ACCENTS_MODULE {

namespace {

// Transcribed by a script from Python's unicodedata (letter, NFD base letter and mark) and
// html.entities.codepoint2name; the marks follow the accent codes of the CIF 1.1 text
// conventions.
const AccentRow kAccents[] = {
    {"\xc3\xa0", "\\`a", "&agrave;", "&#224;"},  // à
    {"\xc3\xa1", "\\'a", "&aacute;", "&#225;"},  // á
    {"\xc3\xa2", "\\^a", "&acirc;", "&#226;"},  // â
    {"\xc3\xa3", "\\~a", "&atilde;", "&#227;"},  // ã
    {"\xc3\xa4", "\\\"a", "&auml;", "&#228;"},  // ä
    {"\xc3\xa5", "\\%a", "&aring;", "&#229;"},  // å
    {"\xc3\xa7", "\\,c", "&ccedil;", "&#231;"},  // ç
    {"\xc3\xa8", "\\`e", "&egrave;", "&#232;"},  // è
    {"\xc3\xa9", "\\'e", "&eacute;", "&#233;"},  // é
    {"\xc3\xaa", "\\^e", "&ecirc;", "&#234;"},  // ê
    {"\xc3\xab", "\\\"e", "&euml;", "&#235;"},  // ë
    {"\xc3\xac", "\\`i", "&igrave;", "&#236;"},  // ì
    {"\xc3\xad", "\\'i", "&iacute;", "&#237;"},  // í
    {"\xc3\xae", "\\^i", "&icirc;", "&#238;"},  // î
    {"\xc3\xaf", "\\\"i", "&iuml;", "&#239;"},  // ï
    {"\xc3\xb1", "\\~n", "&ntilde;", "&#241;"},  // ñ
    {"\xc3\xb2", "\\`o", "&ograve;", "&#242;"},  // ò
    {"\xc3\xb3", "\\'o", "&oacute;", "&#243;"},  // ó
    {"\xc3\xb4", "\\^o", "&ocirc;", "&#244;"},  // ô
    {"\xc3\xb5", "\\~o", "&otilde;", "&#245;"},  // õ
    {"\xc3\xb6", "\\\"o", "&ouml;", "&#246;"},  // ö
    {"\xc3\xb9", "\\`u", "&ugrave;", "&#249;"},  // ù
    {"\xc3\xba", "\\'u", "&uacute;", "&#250;"},  // ú
    {"\xc3\xbb", "\\^u", "&ucirc;", "&#251;"},  // û
    {"\xc3\xbc", "\\\"u", "&uuml;", "&#252;"},  // ü
    {"\xc3\x80", "\\`A", "&Agrave;", "&#192;"},  // À
    {"\xc3\x81", "\\'A", "&Aacute;", "&#193;"},  // Á
    {"\xc3\x82", "\\^A", "&Acirc;", "&#194;"},  // Â
    {"\xc3\x83", "\\~A", "&Atilde;", "&#195;"},  // Ã
    {"\xc3\x84", "\\\"A", "&Auml;", "&#196;"},  // Ä
    {"\xc3\x85", "\\%A", "&Aring;", "&#197;"},  // Å
    {"\xc3\x88", "\\`E", "&Egrave;", "&#200;"},  // È
    {"\xc3\x89", "\\'E", "&Eacute;", "&#201;"},  // É
    {"\xc3\x8a", "\\^E", "&Ecirc;", "&#202;"},  // Ê
    {"\xc3\x8b", "\\\"E", "&Euml;", "&#203;"},  // Ë
    {"\xc3\x8c", "\\`I", "&Igrave;", "&#204;"},  // Ì
    {"\xc3\x8d", "\\'I", "&Iacute;", "&#205;"},  // Í
    {"\xc3\x8e", "\\^I", "&Icirc;", "&#206;"},  // Î
    {"\xc3\x8f", "\\\"I", "&Iuml;", "&#207;"},  // Ï
    {"\xc3\x91", "\\~N", "&Ntilde;", "&#209;"},  // Ñ
    {"\xc3\x92", "\\`O", "&Ograve;", "&#210;"},  // Ò
    {"\xc3\x93", "\\'O", "&Oacute;", "&#211;"},  // Ó
    {"\xc3\x94", "\\^O", "&Ocirc;", "&#212;"},  // Ô
    {"\xc3\x95", "\\~O", "&Otilde;", "&#213;"},  // Õ
    {"\xc3\x96", "\\\"O", "&Ouml;", "&#214;"},  // Ö
    {"\xc3\x99", "\\`U", "&Ugrave;", "&#217;"},  // Ù
    {"\xc3\x9a", "\\'U", "&Uacute;", "&#218;"},  // Ú
    {"\xc3\x9b", "\\^U", "&Ucirc;", "&#219;"},  // Û
    {"\xc3\x9c", "\\\"U", "&Uuml;", "&#220;"},  // Ü
};

}  // namespace

void DEF_ACCENTS() { ACCENTS.assign(std::begin(kAccents), std::end(kAccents)); }

}  // namespace ACCENTS_MODULE
