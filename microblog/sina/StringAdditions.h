#pragma once
// Small text and data operations of the Sina client: digests, GUIDs, blank tests, query
// dictionaries and version ordering.

#include <compare>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace microblog {

// The MD5 digest of the bytes (of the text's UTF-8 bytes) as 32 lower-case hexadecimal digits.
std::string md5Hash(const platform::Bytes& data);
std::string md5Hash(std::string_view text);

// A new UUID's text in the platform's hyphenated form.
std::string generateGuid();

// Every character a blank or a line break (true for the empty text).
bool isWhitespaceAndNewlines(std::string_view text);
// Empty or only blanks; a line break counts as content.
bool isEmptyOrWhitespace(std::string_view text);

// "a=1&b=2;c" -> {a: 1, b: 2}: pieces cut at "&" and ";", each "key=value" piece percent-decoded
// as UTF-8; a piece without exactly one "=", with a malformed %-escape or with bytes that are
// not UTF-8 is skipped; a later key replaces an earlier one.
platform::Dictionary queryDictionaryUsingEncoding(std::string_view query);

// The address followed by the dictionary's text entries as query pairs, in its order, each key
// and value escaped once as a query component ("?" first when the address has no query yet).
std::string stringByAddingQueryDictionary(std::string_view address,
                                          const platform::Dictionary& query);

// Orders version texts with an optional pre-release marker "a": "2.0a3" < "2.0a10" < "2.0".
// The parts before "a" compare as texts first.
std::strong_ordering versionStringCompare(std::string_view version, std::string_view other);

// Percent-escaped UTF-8 with every character but A-Z a-z 0-9 - . _ ~ escaped, so each of
// "!*'();:@&=+$,/?%#[]" and blanks become %XX.
std::string URLEncodedString(std::string_view text);

}  // namespace microblog
