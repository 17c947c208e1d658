#pragma once
// One hexadecimal digit, either case, as the parsers of colours, UUIDs and percent escapes
// read it.

namespace platform {

// 0 to 15, or -1 when `c` is no hexadecimal digit.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool isHexDigit(char c) {
    return hexDigitValue(c) >= 0;
}

}  // namespace platform
