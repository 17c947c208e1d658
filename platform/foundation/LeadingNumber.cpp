// The platform's readings of a number at the start of a text, and its text form of a double.
#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/foundation/Value.h"

namespace platform {

namespace {

// The set is fixed and compared by value, so the process locale cannot change it, and the bytes of
// UTF-8 text, which may be negative as char, simply fail to match.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// strtod in the C locale, whatever locale the process runs in.
double parseDoubleC(const std::string& s) {
    // Made once, on the first call, and kept for the life of the process. Under a locale with a
    // decimal comma, plain strtod would stop at the point and read "1.5" as 1.
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(s.c_str(), nullptr, c);
}

}  // namespace

// Reads blanks, one optional sign and then digits, stopping at the first other character: "
// -12abc" gives -12. Text without digits gives 0, and a value out of range saturates at the nearer
// limit.
std::int64_t leadingInteger(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so INT64_MIN is reachable.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t acc = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        int digit = text[i] - '0';
        if (!overflow) {
            // Tests before multiplying, since signed overflow is undefined. Division truncates
            // towards zero, so the bound is exact: with acc at -922337203685477580, digit 8 passes
            // and yields INT64_MIN, while digit 9 makes the bound -922337203685477579 and sets the
            // flag.
            if (acc < (kMin + digit) / 10) {
                overflow = true;
            } else {
                acc = acc * 10 - digit;
            }
        }
    }
    if (overflow)
        return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    if (negative)
        return acc;
    // "9223372036854775808" reaches kMin without setting the flag, but its negation does not fit
    // in 64 bits, so it saturates here.
    if (acc == kMin)
        return std::numeric_limits<std::int64_t>::max();
    return -acc;
}

// Saturates twice, first to 64 bits and then to int: "3000000000" gives 2147483647 rather than a
// wrapped negative number.
int leadingInt32(std::string_view text) {
    std::int64_t v = leadingInteger(text);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Finds the end of the number by hand and passes only that span to strtod, which would otherwise
// also accept "inf", "nan" and hexadecimal: "0x10" reads as 0 here.
double leadingDouble(std::string_view text) {
    std::size_t start = skipBlanks(text);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    // Digits on either side of the point are enough, so "5." and ".5" are numbers, while "-" and
    // "." give 0.
    if (digits == 0)
        return 0.0;
    // An exponent counts only when at least one digit follows it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Scans ahead with j and moves i only once a digit is found, so "2e+x" is read as 2.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    std::string number(text.substr(start, i - start));
    return parseDoubleC(number);
}

// Skips blanks, one sign and leading zeros, then lets a single character decide: "007" and "Yes"
// are true, "000", "no" and "0.5" are false.
bool leadingBool(std::string_view text) {
    std::size_t i = skipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i >= text.size())
        return false;
    char c = text[i];
    return c == 't' || c == 'T' || c == 'y' || c == 'Y' || (c >= '1' && c <= '9');
}

std::string doubleDescription(double d) {
    if (std::isnan(d))
        return "nan";
    if (std::isinf(d))
        return d < 0 ? "-inf" : "inf";
    if (d == 0)
        return std::signbit(d) ? "-0" : "0";
    // Shortest round-trip digits in scientific form: "-d.ddde±XX".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.')
            digits.push_back(c);
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);

    std::string out = negative ? "-" : "";
    // Exponents from -4 to 16 are written in plain decimal: 1e16 becomes 1 and sixteen zeros,
    // while 1e17 becomes "1e+17".
    if (exponent < -4 || exponent >= 17) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        int a = exponent < 0 ? -exponent : exponent;
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else if (exponent < 0) {
        // For 0.00012 the digits are "12" and the exponent is -4, so three zeros follow the point.
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // The point falls after exponent + 1 digits: 123.45 has digits "12345" and exponent 2,
        // hence "123" and "45". Shorter digit strings are padded with zeros and get no point.
        std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out += '.';
            out.append(digits, intDigits);
        }
    }
    return out;
}

}  // namespace platform
