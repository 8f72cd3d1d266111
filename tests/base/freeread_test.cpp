// The free-format reader against the Fortran runtime's list-directed READ of an internal
// record (gfortran's libgfortran). The table was produced by a Fortran program reading each
// record into the listed targets; here it is data.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"

namespace {

// Targets: i int, k long long, f float, d double, l logical, c text of 12 characters.
// Expected values in target order: "-" for a target left as it was; reals in C's "%a" form
// (exact), logicals "T"/"F", texts trimmed and closed by "|".
struct ReadCase {
    // One letter for each read call, in order. read_case uses the same index for this string and
    // for its results, so a letter without a case in its switch would add no result and shift
    // those after it.
    const char* targets;
    // Within a record, "3*7" gives 7 to three targets, "1,,3" skips the second target, and "/"
    // ends the list with the remaining targets untouched and status 0.
    const char* record;
    // The status after the last target. Reading goes on after a failure or the end, so this also
    // relies on the reader keeping its first nonzero status.
    int status;  // 0, 1 for any error, -1 for the end
    // One entry for each letter of targets, including those after the point where reading stopped.
    // C leaves the leading digit of "%a" open for subnormal numbers, so rows such as
    // "0x0.0000000000001p-1022" hold for a library that writes a leading 0 there.
    std::vector<std::string> values;
};

// A comma closes an item, and text that merely runs out does not. "1,," closes 1 and one skipped
// item, so the third target meets the end and the status is -1, while ",,," closes three skipped
// items and gives 0. Likewise in "1 2 ," the comma belongs to the 2, and only "1 2 ,," closes a
// third item. A repeat count is unsigned digits before the first "*": "3**" repeats the text "*",
// but "-3*a" is plain text.
const ReadCase kCases[] = {
    {"iii", "1 2 3", 0, {"1", "2", "3"}},
    {"iii", "+5 -0 007", 0, {"5", "0", "7"}},
    {"iii", "  7  8   9  ", 0, {"7", "8", "9"}},
    {"iii", "1,2,3", 0, {"1", "2", "3"}},
    {"iii", "1 , 2 , 3", 0, {"1", "2", "3"}},
    {"iii", "1,,3", 0, {"1", "-", "3"}},
    {"iii", ",,3", 0, {"-", "-", "3"}},
    {"iii", "1,,", -1, {"1", "-", "-"}},
    {"iii", ",,,", 0, {"-", "-", "-"}},
    {"iii", ",", -1, {"-", "-", "-"}},
    {"iii", "", -1, {"-", "-", "-"}},
    {"iii", "   ", -1, {"-", "-", "-"}},
    {"iii", "/", 0, {"-", "-", "-"}},
    {"iii", "1/2", 0, {"1", "-", "-"}},
    {"iii", "1 2/", 0, {"1", "2", "-"}},
    {"iii", "1/", 0, {"1", "-", "-"}},
    {"iii", "3*", 0, {"-", "-", "-"}},
    {"iii", "3*7", 0, {"7", "7", "7"}},
    {"iii", "2*7", -1, {"7", "7", "-"}},
    {"iii", "2*,3", 0, {"-", "-", "3"}},
    {"iii", "2*/", 0, {"-", "-", "-"}},
    {"iii", "1,2*", 0, {"1", "-", "-"}},
    {"iii", "1 2*5", 0, {"1", "5", "5"}},
    {"iii", "0*7", 1, {"-", "-", "-"}},
    {"iii", "*5", 1, {"-", "-", "-"}},
    {"iii", "2**5", 1, {"-", "-", "-"}},
    {"iii", "2*5*3", 1, {"-", "-", "-"}},
    {"iii", "1 2 3 4", 0, {"1", "2", "3"}},
    {"iii", "-5,+6, 7", 0, {"-5", "6", "7"}},
    {"iii", "1\t2\t3", 0, {"1", "2", "3"}},
    {"iii", "1;2;3", 1, {"-", "-", "-"}},  // a ";" is no separator here, unlike that runtime
    {"iii", "1 2 ,", -1, {"1", "2", "-"}},
    {"iii", "1 2,", -1, {"1", "2", "-"}},
    {"iii", "1 2 ,,", 0, {"1", "2", "-"}},
    {"iii", ", 2 3", 0, {"-", "2", "3"}},
    {"iii", " ,2 3", 0, {"-", "2", "3"}},
    {"i", "5.", 1, {"-"}},
    {"i", "5e1", 1, {"-"}},
    {"i", "1.5", 1, {"-"}},
    {"i", "12abc", 1, {"-"}},
    {"i", "-", 1, {"-"}},
    {"i", "+", 1, {"-"}},
    {"i", "x", 1, {"-"}},
    {"i", "'5'", 1, {"-"}},
    {"i", "\"5\"", 1, {"-"}},
    {"i", "2147483647", 0, {"2147483647"}},
    {"i", "-2147483648", 0, {"-2147483648"}},
    {"i", "2147483648", 1, {"-"}},
    {"i", "-2147483649", 1, {"-"}},
    {"i", "99999999999999999999", 1, {"-"}},
    {"i", "1x", 1, {"-"}},
    {"i", "--5", 1, {"-"}},
    {"i", "+-5", 1, {"-"}},
    {"i", "5-", 1, {"-"}},
    {"i", "0", 0, {"0"}},
    {"i", "-0", 0, {"0"}},
    {"i", "00000000000000000000001", 0, {"1"}},
    {"i", "1/", 0, {"1"}},
    {"i", "/", 0, {"-"}},
    {"i", "(1)", 1, {"-"}},
    {"iii", "1 x 3", 1, {"1", "-", "-"}},
    {"iii", "1 2 x", 1, {"1", "2", "-"}},
    {"k", "9223372036854775807", 0, {"9223372036854775807"}},
    {"k", "-9223372036854775808", 0, {"-9223372036854775808"}},
    {"k", "9223372036854775808", 1, {"-"}},
    {"kkk", "1 -2 3", 0, {"1", "-2", "3"}},
    {"f", "1.5", 0, {"0x1.8p+0"}},
    {"f", "1.5d3", 0, {"0x1.77p+10"}},
    {"f", "1.5D3", 0, {"0x1.77p+10"}},
    {"f", "1.5E-4", 0, {"0x1.3a92a4p-13"}},
    {"f", "1.5e+4", 0, {"0x1.d4cp+13"}},
    {"f", ".5", 0, {"0x1p-1"}},
    {"f", "5.", 0, {"0x1.4p+2"}},
    {"f", "+5", 0, {"0x1.4p+2"}},
    {"f", "-.5", 0, {"-0x1p-1"}},
    {"f", "1.5+3", 0, {"0x1.77p+10"}},
    {"f", "1.5-3", 0, {"0x1.89374cp-10"}},
    {"f", "1.5q3", 0, {"0x1.77p+10"}},
    {"f", "1.5Q3", 0, {"0x1.77p+10"}},
    {"f", "1.5e", 1, {"-"}},
    {"f", "1.5e+", 1, {"-"}},
    {"f", "1.5d", 1, {"-"}},
    {"f", "e5", 1, {"-"}},
    {"f", ".", 1, {"-"}},  // a failed item leaves its target unchanged here, unlike that runtime
    {"f", "-", 1, {"-"}},
    {"f", "+", 1, {"-"}},
    {"f", "1.5(3)", 1, {"-"}},
    {"f", "inf", 0, {"inf"}},
    {"f", "Inf", 0, {"inf"}},
    {"f", "-inf", 0, {"-inf"}},
    {"f", "infinity", 0, {"inf"}},
    {"f", "+Infinity", 0, {"inf"}},
    {"f", "INFINITY", 0, {"inf"}},
    {"f", "infin", 1, {"-"}},
    {"f", "nan", 0, {"nan"}},
    {"f", "NaN", 0, {"nan"}},
    {"f", "-nan", 0, {"-nan"}},
    {"f", "nan()", 0, {"nan"}},
    {"f", "nan(0x1)", 0, {"nan"}},
    {"f", "nan(abc)", 0, {"nan"}},
    {"f", "1.5x", 1, {"-"}},
    {"f", "1..5", 1, {"-"}},
    {"f", "0x1p3", 1, {"-"}},
    {"f", "3*1.5", 0, {"0x1.8p+0"}},
    {"f", "1.5e400", 0, {"inf"}},
    {"f", "-1.5e400", 0, {"-inf"}},
    {"f", "1e-400", 0, {"0x0p+0"}},
    {"f", "1.5e38", 0, {"0x1.c363ccp+126"}},
    {"f", "3.4028235e38", 0, {"0x1.fffffep+127"}},
    {"f", "3.4028236e38", 0, {"inf"}},
    {"f", "3.40282357e38", 0, {"inf"}},
    {"f", "1e-45", 0, {"0x1p-149"}},
    {"f", "7e-46", 0, {"0x0p+0"}},
    {"f", "7.1e-46", 0, {"0x1p-149"}},
    {"f", "1.00000005960464477539062499", 0, {"0x1p+0"}},
    {"f", "1.000000059604644775390625", 0, {"0x1p+0"}},
    {"f", "1.00000005960464477539062501", 0, {"0x1.000002p+0"}},
    {"f", "1.0000000596046447753906251", 0, {"0x1.000002p+0"}},
    {"f", "0.1", 0, {"0x1.99999ap-4"}},
    {"f", "123.45", 0, {"0x1.edccccp+6"}},
    {"f", "6.78", 0, {"0x1.b1eb86p+2"}},
    {"f", "T", 1, {"-"}},
    {"f", "'1.5'", 1, {"-"}},
    {"f", "1.5 d3", 0, {"0x1.8p+0"}},
    {"f", "1E5", 0, {"0x1.86ap+16"}},
    {"f", "1.e5", 0, {"0x1.86ap+16"}},
    {"f", ".e5", 1, {"-"}},  // a failed item leaves its target unchanged here, unlike that runtime
    {"f", "1.5e3.", 1, {"-"}},
    {"f", "15", 0, {"0x1.ep+3"}},
    {"f", "-0", 0, {"-0x0p+0"}},
    {"f", "-0.0", 0, {"-0x0p+0"}},
    {"f", "0.000000000000000000000000000000000000000000000001", 0, {"0x0p+0"}},
    {"f", "100000000000000000000000000000000000000", 0, {"0x1.2ced32p+126"}},
    {"f", "16777217", 0, {"0x1p+24"}},
    {"f", "1,5", 0, {"0x1p+0"}},
    {"f", "1.5,", 0, {"0x1.8p+0"}},
    {"f", "1.5/", 0, {"0x1.8p+0"}},
    {"f", "1.5e+03", 0, {"0x1.77p+10"}},
    {"f", "1.5e-0003", 0, {"0x1.89374cp-10"}},
    {"f", "1.5E 3", 1, {"-"}},
    {"f", "1.5+", 1, {"-"}},
    {"fff", "1.5 2.5 3.5", 0, {"0x1.8p+0", "0x1.4p+1", "0x1.cp+1"}},
    {"fff", "1 2,3", 0, {"0x1p+0", "0x1p+1", "0x1.8p+1"}},
    {"fff", "2*1.5 3", 0, {"0x1.8p+0", "0x1.8p+0", "0x1.8p+1"}},
    {"fff", "1.5 x 3", 1, {"0x1.8p+0", "-", "-"}},
    {"d", "1.5", 0, {"0x1.8p+0"}},
    {"d", "1.5d3", 0, {"0x1.77p+10"}},
    {"d", "0.1", 0, {"0x1.999999999999ap-4"}},
    {"d", "1.5+300", 0, {"0x1.1eb2d66005835p+997"}},
    {"d", "1.5-300", 0, {"0x1.01297d23ab683p-996"}},
    {"d", "2.2250738585072011e-308", 0, {"0x0.fffffffffffffp-1022"}},
    {"d", "4.9e-324", 0, {"0x0.0000000000001p-1022"}},
    {"d", "2.4703282292062327e-324", 0, {"0x0p+0"}},
    {"d", "2.4703282292062328e-324", 0, {"0x0.0000000000001p-1022"}},
    {"d", "1.7976931348623157e308", 0, {"0x1.fffffffffffffp+1023"}},
    {"d", "1.7976931348623159e308", 0, {"inf"}},
    {"d", "9007199254740993", 0, {"0x1p+53"}},
    {"d", "1.5q3", 0, {"0x1.77p+10"}},
    {"d", "inf", 0, {"inf"}},
    {"d", "nan", 0, {"nan"}},
    {"d", "1.5(3)", 1, {"-"}},
    {"d", "123456789012345678901234567890", 0, {"0x1.8ee90ff6c373ep+96"}},
    {"d", "0.1000000000000000055511151231257827021181583404541015625", 0, {"0x1.999999999999ap-4"}},
    {"ddd", "1 2 3", 0, {"0x1p+0", "0x1p+1", "0x1.8p+1"}},
    {"ddd", "1.5,,3", 0, {"0x1.8p+0", "-", "0x1.8p+1"}},
    {"l", "T", 0, {"T"}},
    {"l", "F", 0, {"F"}},
    {"l", "t", 0, {"T"}},
    {"l", "f", 0, {"F"}},
    {"l", ".T.", 0, {"T"}},
    {"l", ".F.", 0, {"F"}},
    {"l", ".TRUE.", 0, {"T"}},
    {"l", ".false.", 0, {"F"}},
    {"l", "true", 0, {"T"}},
    {"l", "false", 0, {"F"}},
    {"l", "Tx", 0, {"T"}},
    {"l", "Fx", 0, {"F"}},
    {"l", ".Tx", 0, {"T"}},
    {"l", "TRUE.", 0, {"T"}},
    {"l", "1", 1, {"-"}},
    {"l", "0", 1, {"-"}},
    {"l", "x", 1, {"-"}},
    {"l", "'T'", 1, {"-"}},
    {"l", ".", 1, {"-"}},
    {"l", ".x", 1, {"-"}},
    {"l", "T/", 0, {"T"}},
    {"l", ".t", 0, {"T"}},
    {"l", ".f", 0, {"F"}},
    {"l", "T.", 0, {"T"}},
    {"l", "T)", 0, {"T"}},
    {"l", "Tx/", 0, {"T"}},
    {"l", "yes", 1, {"-"}},
    {"lll", "T,F,T", 0, {"T", "F", "T"}},
    {"lll", "3*T", 0, {"T", "T", "T"}},
    {"lll", "T F", -1, {"T", "F", "-"}},
    {"lll", "2*F T", 0, {"F", "F", "T"}},
    {"lll", ".true. .false. t", 0, {"T", "F", "T"}},
    {"lll", "T x F", 1, {"T", "-", "-"}},
    {"c", "abc", 0, {"abc|"}},
    {"c", "'a b'", 0, {"a b|"}},
    {"c", "\"a,b\"", 0, {"a,b|"}},
    {"c", "'it''s'", 0, {"it's|"}},
    {"c", "\"say \"\"hi\"\"\"", 0, {"say \"hi\"|"}},
    {"c", "abc/def", 0, {"abc|"}},
    {"c", "a'b", 0, {"a'b|"}},
    {"c", "'abc'def", 1, {"-"}},
    {"c", "'abc' def", 0, {"abc|"}},
    {"c", "'unterminated", 0, {"unterminated|"}},
    {"c", "\"unterminated", 0, {"unterminated|"}},
    {"c", "12345678901234567890", 0, {"123456789012|"}},
    {"c", "'12345678901234567890'", 0, {"123456789012|"}},
    {"c", "3*ab", 0, {"ab|"}},
    {"c", "2*'x y'", 0, {"x y|"}},
    {"c", "ab,cd", 0, {"ab|"}},
    {"c", ",ab", 0, {"-"}},
    {"c", "'', x", 0, {"|"}},
    {"c", "''", 0, {"|"}},
    {"c", "\"\"", 0, {"|"}},
    {"c", "''''", 0, {"'|"}},
    {"c", "a\"b\"c", 0, {"a\"b\"c|"}},
    {"c", "a,b", 0, {"a|"}},
    {"c", "/abc", 0, {"-"}},
    {"c", "'a/b'", 0, {"a/b|"}},
    {"c", "1.5", 0, {"1.5|"}},
    {"c", "T", 0, {"T|"}},
    {"c", "2*", 0, {"-"}},
    {"c", "abc;def", 0, {"abc;def|"}},  // a ";" is no separator here, unlike that runtime
    {"c", "a\tb", 0, {"a|"}},
    {"c", "'a\tb'", 0, {"a\tb|"}},
    {"c", "*", 0, {"*|"}},
    {"c", "3*", 0, {"-"}},
    {"c", "a*b", 0, {"a*b|"}},
    {"c", "3*'a'", 0, {"a|"}},
    {"c", "3**", 0, {"*|"}},
    {"c", "-3*a", 0, {"-3*a|"}},
    {"ccc", "ab 'c d' \"e\"\"f\"", 0, {"ab|", "c d|", "e\"f|"}},
    {"ccc", "a,b,c", 0, {"a|", "b|", "c|"}},
    {"ccc", "a b", -1, {"a|", "b|", "-"}},
    {"ccc", "2*ab cd", 0, {"ab|", "ab|", "cd|"}},
    {"ccc", "2*'a b' x", 0, {"a b|", "a b|", "x|"}},
    {"ccc", "'a','b','c'", 0, {"a|", "b|", "c|"}},
    {"ccc", "'a''b' 'c' d", 0, {"a'b|", "c|", "d|"}},
    {"ccc", "'x'y z", 1, {"-", "-", "-"}},
    {"ccc", "a/b c", 0, {"a|", "-", "-"}},
    {"ifdlc", "1 2.5 3.5 T name", 0, {"1", "0x1.4p+1", "0x1.cp+1", "T", "name|"}},
    {"ifdlc", "1,2.5,3.5,T,'a name'", 0, {"1", "0x1.4p+1", "0x1.cp+1", "T", "a name|"}},
    {"ifdlc", "1 2.5 3.5 T", -1, {"1", "0x1.4p+1", "0x1.cp+1", "T", "-"}},
    {"ifdlc", "1 2.5 x T name", 1, {"1", "0x1.4p+1", "-", "-", "-"}},
    {"ifdlc", "1 2.5 3.5 5 name", 1, {"1", "0x1.4p+1", "0x1.cp+1", "-", "-"}},
    {"ifdlc", "1 , , , , x", 0, {"1", "-", "-", "-", "x|"}},
    {"ifdlc", "1 2.5 /", 0, {"1", "0x1.4p+1", "-", "-", "-"}},
    {"ifdlc", "5*", 0, {"-", "-", "-", "-", "-"}},
    {"iiiff", "   1   2   3  123.45    6.78", 0, {"1", "2", "3", "0x1.edccccp+6", "0x1.b1eb86p+2"}},
    {"iiiff", "1 2 3 4.5", -1, {"1", "2", "3", "0x1.2p+2", "-"}},
    {"iiiff", "1 2 3.0 4 5", 1, {"1", "2", "-", "-", "-"}},
    {"cic", "abc 5 def", 0, {"abc|", "5", "def|"}},
    {"cic", "abc x def", 1, {"abc|", "-", "-"}},
    {"cic", "'a' 5 'b'", 0, {"a|", "5", "b|"}},
    {"cic", "5 5 5", 0, {"5|", "5", "5|"}},
    {"ici", "5 abc 6", 0, {"5", "abc|", "6"}},
    {"ici", "5 'a b' 6", 0, {"5", "a b|", "6"}},
    {"ici", "5,,6", 0, {"5", "-", "6"}},
    {"ici", "5 / 6", 0, {"5", "-", "-"}},
    {"fi", "1.5 2", 0, {"0x1.8p+0", "2"}},
    {"fi", "1.5 2.5", 1, {"0x1.8p+0", "-"}},
    {"if", "1 2", 0, {"1", "0x1p+1"}},
    {"if", "1.5 2", 1, {"-", "-"}},
    {"c", "0*a", 1, {"-"}},
    {"i", "5'a'", 1, {"-"}},
    {"c", "'abc',x", 0, {"abc|"}},
    {"c", "'abc'/", 0, {"abc|"}},
    {"i", "2*'5'", 1, {"-"}},
    {"iii", "99999999999*5", 1, {"-", "-", "-"}},
    {"iii", "2147483648*5", 1, {"-", "-", "-"}},
    {"d", "1.5e-400", 0, {"0x0p+0"}},
    {"d", "-1.5e-400", 0, {"-0x0p+0"}},
    {"d", "1e400", 0, {"inf"}},
    {"iii", "1,/", 0, {"1", "-", "-"}},
    {"iii", "1, ,3", 0, {"1", "-", "3"}},
    {"iii", "1 ,, 3", 0, {"1", "-", "3"}},
    {"iii", "1,\t,3", 0, {"1", "-", "3"}},
    {"i", "5", 0, {"5"}},
    {"i", "05*7", 0, {"7"}},
    {"c", "05*abc", 0, {"abc|"}},
    {"c", "2*\"a\"\"b\"", 0, {"a\"b|"}},
    {"ccc", "'a'\"b\"'c'", 1, {"-", "-", "-"}},
    {"ccc", "'a''' b", -1, {"a'|", "b|", "-"}},
    {"c", "ab'", 0, {"ab'|"}},
    {"c", "'", 0, {"|"}},
    {"c", "\"", 0, {"|"}},
    {"c", "' '", 0, {"|"}},
    {"c", "'  x  '", 0, {"  x|"}},
    {"c", "  abc  ", 0, {"abc|"}},
    {"c", "abc,", 0, {"abc|"}},
    {"f", "1.5e3x", 1, {"-"}},
    {"f", "1.5d+3", 0, {"0x1.77p+10"}},
    {"f", "1.5D-3", 0, {"0x1.89374cp-10"}},
    {"f", "1.5d-", 1, {"-"}},
    {"f", "+.5e1", 0, {"0x1.4p+2"}},
    {"f", "-5.e-1", 0, {"-0x1p-1"}},
    {"f", "1e+5", 0, {"0x1.86ap+16"}},
    {"f", "00001.5", 0, {"0x1.8p+0"}},
    {"f", "1.5e0000000000000000000000000000001", 0, {"0x1.ep+3"}},
    {"f", "1e2147483648", 0, {"inf"}},
    {"f", "1e-2147483649", 0, {"0x0p+0"}},
    {"f", "0e99999999", 0, {"0x0p+0"}},
    {"f", "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000001e100", 0, {"0x1.d1a94ap+39"}},
    {"f", "nan(", 1, {"-"}},
    {"f", "nan()x", 1, {"-"}},
    {"f", "inf5", 1, {"-"}},
    {"f", "infinityx", 1, {"-"}},
    {"f", "Infinit", 1, {"-"}},
    {"f", "-Infinity", 0, {"-inf"}},
    {"l", ".TRUE", 0, {"T"}},
    {"l", ".", 1, {"-"}},
    {"l", "F,T", 0, {"F"}},
    {"l", "T'x'", 0, {"T"}},
    {"l", "f/", 0, {"F"}},
    {"l", "FALSE", 0, {"F"}},
    {"l", "+T", 1, {"-"}},
    {"ifdlc", ",2.5", -1, {"-", "0x1.4p+1", "-", "-", "-"}},
    {"ifdlc", "1 2*", -1, {"1", "-", "-", "-", "-"}},
};

// Prints the exact bits of a value, so that -0 and 0 or two neighbouring numbers cannot pass for
// each other. A float is widened to double without change: 0.1 read as a float shows
// 0x1.99999ap-4, and as a double 0x1.999999999999ap-4. The longest finite result has 24
// characters, well within the buffer.
std::string hex(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// Reads the record into fresh targets that start at marker values, and describes each
// target afterwards. A logical is read twice, from false and from true, to see that it was
// left alone.
std::vector<std::string> read_case(const ReadCase& c, int& status) {
    std::vector<std::string> out;
    // A bool has no spare value to serve as a marker, so the record is read once with each start
    // value and the two outcomes are compared at the end.
    bool logical_start[2] = {false, true};
    std::vector<std::string> logical_seen[2];
    for (int pass = 0; pass < 2; ++pass) {
        // A new reader for each pass, since position and status carry over from one read to the
        // next.
        base::FreeReader r(c.record);
        std::vector<std::string> seen;
        // The loop does not stop at a failure. The reads after it must leave their targets alone,
        // and each still adds its entry, which keeps the results in step with the letters.
        for (const char* t = c.targets; *t; ++t) {
            switch (*t) {
                case 'i': {
                    // -777 marks a target that was not written. A record that really held -777
                    // would be reported as "-", so new rows must avoid that value.
                    int v = -777;
                    r.read(v);
                    seen.push_back(v == -777 ? "-" : std::to_string(v));
                    break;
                }
                case 'k': {
                    long long v = -777;
                    r.read(v);
                    seen.push_back(v == -777 ? "-" : std::to_string(v));
                    break;
                }
                case 'f': {
                    float v = -777.0f;
                    r.read(v);
                    // -777 is exact in a float, so the comparison is reliable. A NaN compares
                    // unequal to it and goes on to hex, which prints "nan" or "-nan".
                    seen.push_back(v == -777.0f ? "-" : hex(v));
                    break;
                }
                case 'd': {
                    double v = -777.0;
                    r.read(v);
                    seen.push_back(v == -777.0 ? "-" : hex(v));
                    break;
                }
                case 'l': {
                    bool v = logical_start[pass];
                    r.read(v);
                    seen.push_back(v ? "T" : "F");
                    break;
                }
                case 'c': {
                    // The marker has five characters and a text that was read is padded to 12, so
                    // even a record holding the word unset could not be mistaken for an untouched
                    // target.
                    std::string v = "unset";
                    r.read(v, 12, true);
                    // The closing "|" tells an empty text from an untouched target: '' gives "|"
                    // and a skipped item gives "-". It also shows that leading blanks survive the
                    // trim, as in "  x|".
                    seen.push_back(v == "unset" ? "-" : base::trim(v) + "|");
                    // With the third argument true, a text that was read fills the full width:
                    // longer ones are cut and shorter ones padded with blanks.
                    EXPECT_TRUE(v == "unset" || v.size() == 12) << c.record;
                    break;
                }
            }
        }
        // Both passes read the same record and differ only in how the logicals start, so the
        // status of the first one serves for the case.
        if (pass == 0) status = r.status();
        logical_seen[pass] = seen;
    }
    // A logical that kept its start value in both passes was not touched.
    for (std::size_t i = 0; i < logical_seen[0].size(); ++i) {
        // Only logicals need the comparison; the other kinds already carry "-" from their marker.
        const bool logical = c.targets[i] == 'l';
        // For "T F" into three logicals the passes see T F F and T F T. The first two agree and
        // were read; the third followed its start value and becomes "-".
        if (logical && logical_seen[0][i] == "F" && logical_seen[1][i] == "T")
            out.push_back("-");
        else
            out.push_back(logical_seen[0][i]);
    }
    return out;
}

TEST(FreeReader, ReadsAsTheFortranRuntime) {
    for (const ReadCase& c : kCases) {
        int status = 0;
        const std::vector<std::string> got = read_case(c, status);
        // The table does not fix which positive code an error gives, so any of them is folded to
        // 1. Zero and the negative end status are compared as they are.
        EXPECT_EQ(status > 0 ? 1 : status, c.status) << c.targets << " <- [" << c.record << "]";
        EXPECT_EQ(got, c.values) << c.targets << " <- [" << c.record << "]";
    }
}

TEST(FreeReader, StopsAtTheFirstFailureOrEnd) {
    int a = 1, b = 2, c = 3;
    // The 7 is stored before the failure at x and is not taken back, so a caller that sees an
    // error may already have some targets changed.
    EXPECT_GT(base::read_free("7 x 9", a, b, c), 0);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);  // the item after the failed one is not read

    base::FreeReader r("4");
    int x = 0, y = 5;
    EXPECT_EQ(r.read(x), 0);
    // Running out of text is negative, where a malformed item is positive. The target keeps its 5
    // in this case too.
    EXPECT_LT(r.read(y), 0);
    EXPECT_EQ(y, 5);
    EXPECT_LT(r.read(y), 0);  // the end stays
    // Both the end of the text and a slash leave targets untouched, but only the slash does so
    // with status 0. This flag tells the two apart.
    EXPECT_FALSE(r.ended_by_slash());
}

TEST(FreeReader, SlashEndsTheList) {
    base::FreeReader r("1, 2 / 3");
    int v[3] = {0, 0, 0};
    // The third read returns 0 although nothing is stored: the slash has ended the list, and the 3
    // after it is never used. A zero status alone therefore does not prove that a target got a
    // value.
    for (int& x : v) EXPECT_EQ(r.read(x), 0);
    EXPECT_TRUE(r.ended_by_slash());
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 0);
    // A slash inside quotes is text.
    std::string s, t = "keep";
    // The first slash stands inside quotes and stays in the text. The second ends the unquoted c,
    // so d is not read.
    EXPECT_EQ(base::read_free("'a/b' c/d", s, t), 0);
    EXPECT_EQ(s, "a/b");
    EXPECT_EQ(t, "c");
}

TEST(FreeReader, TextTargets) {
    std::string s;
    EXPECT_EQ(base::read_free("'it''s here'", s), 0);
    EXPECT_EQ(s, "it's here");
    // Without a width the target takes the length of the item, here shrinking from nine characters
    // to six.
    EXPECT_EQ(base::read_free("abcdef", s), 0);
    EXPECT_EQ(s, "abcdef");
    base::FreeReader r("abcdef xy");
    // The width cuts the stored text, not the item: "ef" is dropped with the rest of the word, and
    // the next read starts at xy.
    EXPECT_EQ(r.read(s, 4), 0);
    EXPECT_EQ(s, "abcd");
    // The third argument asks for blanks up to the width, so the two characters of xy become four.
    EXPECT_EQ(r.read(s, 4, true), 0);
    EXPECT_EQ(s, "xy  ");
    // A repeated quoted text with doubled quotes keeps its value for every repeat.
    std::string a, b, c;
    // Undoubling the quotes turns the source 'x''y' into x'y. The second target must get that
    // finished value, not the raw text or one undoubled again, and the z after it shows that the
    // position has moved past the whole repeat.
    EXPECT_EQ(base::read_free("2*'x''y' z", a, b, c), 0);
    EXPECT_EQ(a, "x'y");
    EXPECT_EQ(b, "x'y");
    EXPECT_EQ(c, "z");
}

TEST(FreeReader, MixedTargetsAndArrays) {
    int h = 0, k = 0, l = 0;
    float i = 0, sig = 0;
    EXPECT_EQ(base::read_free("   1   2   3  123.45    6.78", h, k, l, i, sig), 0);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(l, 3);
    // Exact equality holds because the text and the literal round to the same nearest float.
    EXPECT_EQ(i, 123.45f);
    EXPECT_EQ(sig, 6.78f);

    // One element more than the first call is told to fill, so that a write past the count would
    // change the last -1.
    double v[4] = {-1, -1, -1, -1};
    // The item 2*2.5 supplies two elements, so two written items fill three places. The exponent
    // letter d is taken as e.
    EXPECT_EQ(base::read_free_array("1.5d0, 2*2.5", v, 3), 0);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 2.5);
    EXPECT_EQ(v[2], 2.5);
    EXPECT_EQ(v[3], -1);
    // Four values are asked for and two are there, so the call reports the end instead of
    // accepting a partly filled array.
    EXPECT_LT(base::read_free_array("1 2", v, 4), 0);

    // The reader copies its text: a temporary is safe.
    base::FreeReader r(std::string("12 13"));
    int a = 0, b = 0;
    r.read(a);
    r.read(b);
    EXPECT_EQ(a + b, 25);
}

TEST(FreeReader, RealsRoundOnceFromTheText) {
    // Directly to float, not through double (where this text becomes a tie and rounds down).
    float f = 0;
    // 1.000000059604644775390625 lies exactly halfway between 1 and the next float. This text is
    // larger by 1e-25, too little for a double to hold, so rounding by way of a double would land
    // on the tie and then on the even neighbour, 1.
    EXPECT_EQ(base::read_free("1.0000000596046447753906251", f), 0);
    EXPECT_EQ(hex(f), "0x1.000002p+0");
    // A tie broken by a digit far beyond the first 800.
    const std::string tie = "1.000000059604644775390625";
    // The added zeros do not change the value, so this is still an exact tie and goes to the even
    // neighbour, 1.
    EXPECT_EQ(base::read_free(tie + std::string(900, '0'), f), 0);
    EXPECT_EQ(hex(f), "0x1p+0");
    // A single 1 after the zeros puts the value above the tie and it must round up. A reader that
    // dropped far digits without noting that one was nonzero would still give 1.
    EXPECT_EQ(base::read_free(tie + std::string(900, '0') + "1", f), 0);
    EXPECT_EQ(hex(f), "0x1.000002p+0");
    // Long mantissas and exponents far out of range.
    double d = 0;
    // The digits alone mean 25e-1002, far below the smallest double, and 1e1001 is far above the
    // largest. Only together do they give 2.5, so neither part may be converted or limited on its
    // own.
    EXPECT_EQ(base::read_free("0." + std::string(1000, '0') + "25e1001", d), 0);
    EXPECT_EQ(d, 2.5);
    // This exponent, about 1e20, does not fit in 64 bits either. It must count as very large, not
    // wrap round to some small number.
    EXPECT_EQ(base::read_free("1e99999999999999999999", d), 0);
    EXPECT_EQ(hex(d), "inf");
    // A value too small for a double becomes zero with its sign kept and status 0; it is not an
    // error.
    EXPECT_EQ(base::read_free("-1e-99999999999999999999", d), 0);
    EXPECT_EQ(hex(d), "-0x0p+0");
}

// Values from consecutive records, as the runtime reads an internal file of several records.
struct RecordsCase {
    // The records are read as one list, and the end of a record separates items as a blank does,
    // without adding a skipped item of its own.
    std::vector<std::string> records;
    int status;
    std::vector<float> values;  // four targets that start at -777
};

// In {"1,", ",2", "3 4"} the first comma closes the 1, so the comma that opens the next record
// closes a skipped item: the second target stays, 2 and 3 follow, and the 4 is left unread. In
// {"1,", "2", "3 4"} no second comma comes, and 2 goes to the second target. Three lone commas
// skip three targets, so the fourth meets the end.
const RecordsCase kRecordsCases[] = {
    {{"1", ",2", "3 4"}, 0, {1, 2, 3, 4}},  // a comma opening a record ends the item before
    {{"1,", ",2", "3 4"}, 0, {1, -777, 2, 3}},
    {{"1,", "2", "3 4"}, 0, {1, 2, 3, 4}},
    {{"", "1 2", "3 4"}, 0, {1, 2, 3, 4}},  // a record without items is skipped
    {{"1 2", "", "3"}, -1, {1, 2, 3, -777}},
    {{"3*5", "", "7"}, 0, {5, 5, 5, 7}},
    {{"1 2*", "", "7"}, 0, {1, -777, -777, 7}},
    {{"1 /", "2", "3 4"}, 0, {1, -777, -777, -777}},
    {{"1 2 3 4 5", "6"}, 0, {1, 2, 3, 4}},
    {{"1 x", "6", "3"}, 1, {1, -777, -777, -777}},
    {{"1,,", "6", "3"}, 0, {1, -777, 6, 3}},
    {{",", ",", ","}, -1, {-777, -777, -777, -777}},
    {{}, -1, {-777, -777, -777, -777}},
};

TEST(FreeReader, ConsecutiveRecords) {
    for (const RecordsCase& c : kRecordsCases) {
        // -777 is again the marker for an untouched target, this time left in the values and
        // compared directly.
        std::vector<float> v(4, -777);
        // The count is the number of targets, not of records: reading goes on through the records
        // until four targets are served, so v must have room for four.
        const int status = base::read_free_records(c.records, v.data(), 4);
        EXPECT_EQ(status > 0 ? 1 : status, c.status) << testing::PrintToString(c.records);
        EXPECT_EQ(v, c.values) << testing::PrintToString(c.records);
    }
    // The same call also fills int and double arrays, taking the kind from the pointer.
    std::vector<int> iv(3, 0);
    EXPECT_EQ(base::read_free_records({"10", "20", "30"}, iv.data(), 3), 0);
    EXPECT_EQ(iv, (std::vector<int>{10, 20, 30}));
    std::vector<double> dv(2, 0);
    EXPECT_EQ(base::read_free_records({"1d-3", "2.5"}, dv.data(), 2), 0);
    EXPECT_EQ(dv, (std::vector<double>{1e-3, 2.5}));
    // A text item ends with its record, an unclosed quote too.
    const std::vector<std::string> words = {"'a b", "c'"};
    base::FreeReader r(words);
    std::string s, t;
    r.read(s);
    r.read(t);
    EXPECT_EQ(s, "a b");
    EXPECT_EQ(t, "c'");
}

// What is left after some reads is counted from the text, a repeat count as its r items:
// a reader that spelt the items out would never get through the last rows (over 10^11 of
// them), let alone hold them.
struct RestCase {
    const char* record;
    // Counted in values, not in written items, so the reads may stop in the middle of a repeat.
    int read;  // integers read first
    // Needs 64 bits: one hundred repeats of 2,147,483,647 make 214,748,364,700. Skipped items
    // count too, so "6,,8" is three.
    long long items;
    // True in the rows whose remaining text has a repeat count, where the number of items can
    // differ from what the text seems to show.
    bool repeated;
    // The remaining text as it was written, without blanks at its ends and without the slash that
    // ends the list or what follows it.
    const char* text;
};

std::string many_repeats() {
    std::string s = "1 2 3 4 5";
    // 2147483647 is the largest count that an int holds. The table of records above shows that one
    // more is refused.
    for (int i = 0; i < 100; ++i) s += " 2147483647*9";
    return s;
}

TEST(FreeReader, WhatIsLeftIsCountedWithoutSpellingRepeatsOut) {
    // The cases keep only pointers into these two strings, so both must be named, outlive the
    // table and stay unchanged.
    const std::string huge = many_repeats();
    // "1 2 3 4 5" and the blank after it take ten characters, so the rest begins at the first
    // repeat count.
    const std::string huge_rest = huge.substr(10);
    // In "   1 2000000000*0 1 2 3" the five reads take the 1 and four zeros. That leaves
    // 1,999,999,996 zeros and the three last numbers, 1,999,999,999 in all, while the text still
    // quotes the repeat with its full count.
    const RestCase cases[] = {
        {"1 2 3 4 5", 5, 0, false, ""},
        {"1 2 3 4 5 6", 5, 1, false, "6"},
        {"1 2 3 4 5   a,  'b c' ,7  ", 5, 3, false, "a,  'b c' ,7"},
        {"1 2 3 4 5 / 6 7", 5, 0, false, ""},
        {"1 2 3 4 5 6 / 7", 5, 1, false, "6"},
        {"1 2 3 4 5 3*7 8", 5, 4, true, "3*7 8"},
        {"1 2 3 4 5 2*", 5, 2, true, "2*"},
        {"1 2 3 4 5 6,,8", 5, 3, false, "6,,8"},
        // The repeat that gave the last values read is quoted whole, its values left counted.
        {"   1 2000000000*0 1 2 3", 5, 1999999999, true, "2000000000*0 1 2 3"},
        {"1 2147483647*0", 3, 2147483645, true, "2147483647*0"},
        {huge.c_str(), 5, 214748364700LL, true, huge_rest.c_str()},
    };
    for (const RestCase& c : cases) {
        base::FreeReader r(c.record);
        int v = 0;
        // Each of these reads must succeed, or the counts below would start from the wrong place;
        // hence ASSERT.
        for (int i = 0; i < c.read; ++i) ASSERT_EQ(r.read(v), 0) << c.record;
        // Must come after the reads: it counts from where they stopped and uses up what is left.
        const base::FreeReader::Rest rest = r.skip_rest();
        EXPECT_EQ(rest.items, c.items) << c.record;
        EXPECT_EQ(rest.repeated, c.repeated) << c.record;
        EXPECT_EQ(std::string(rest.text), c.text) << c.record;
        // Nothing is left after it.
        EXPECT_TRUE(r.read(v) != 0 || r.ended_by_slash()) << c.record;
    }
}

}  // namespace

// The exponent every hand reader of a number text takes through read_exponent: its sign and
// digits, held to what a double can mean however many digits it has, and where it ends.
TEST(ReadExponent, HeldToTheBoundAndEndingAfterItsDigits) {
    // A limited value still ends after its last digit: the minus sign and 23 nines give an end of
    // 24. Otherwise the caller would take the leftover digits for something else. 99999 comes back
    // as it is and 100000 as the bound, while leading zeros do not count towards the size.
    const struct {
        const char* text;
        bool read;
        int value;
        std::size_t end;
    } cases[] = {
        {"5", true, 5, 1},
        {"+12", true, 12, 3},
        {"-307)", true, -307, 4},
        {"-2147483648", true, -base::EXPONENT_BOUND, 11},
        {"2147483647", true, base::EXPONENT_BOUND, 10},
        {"-99999999999999999999999", true, -base::EXPONENT_BOUND, 24},
        {"0000000000000000000000012", true, 12, 25},
        {"100000", true, base::EXPONENT_BOUND, 6},
        {"99999", true, 99999, 5},
        {"", false, -1, 0},
        {"-", false, -1, 0},
        {"+x", false, -1, 0},
        {"x5", false, -1, 0},
    };
    for (const auto& c : cases) {
        // Adds the text of the row to the failure messages below, which otherwise would not say
        // which case they belong to.
        SCOPED_TRACE(c.text);
        std::size_t at = 0;
        // A failed read must leave both variables alone. That is why the refused rows expect -1
        // and position 0, even for "+x", where a sign comes before the fault.
        int value = -1;
        EXPECT_EQ(base::read_exponent(c.text, at, value), c.read);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(at, c.end);
    }
    // Read from where the exponent begins in a number text.
    std::size_t at = 4;
    int value = 0;
    // Position 4 is the minus sign just after "0.3E". The sign and ten digits take 11 characters,
    // so reading ends at 15, on the opening parenthesis, which is left for the caller.
    EXPECT_TRUE(base::read_exponent("0.3E-2147483648(2)", at, value));
    EXPECT_EQ(value, -base::EXPONENT_BOUND);
    EXPECT_EQ(at, 15u);
}
