/*
 * Masks secrets in two passes over a text. The first replaces each given secret value, in its
 * plain and escaped forms, longest form first. The second scans for the known keys and masks
 * whatever value follows each, so it also covers values the caller did not list. Both passes work
 * on copies and keep no state between calls.
 */
#include "platform/foundation/Redaction.h"

#include <algorithm>

#include "platform/foundation/HexDigit.h"
#include "platform/foundation/PercentEscape.h"

namespace platform {

namespace {

constexpr std::string_view kMask = "***";
// Entries must be lower case, because matchesAt folds the text but not the word it looks for.
constexpr std::string_view kSecretKeys[] = {"sig", "app_key", "userpassword", "access_token"};

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lowering the text side is also what lets the pattern "%3d" match "%3D".
bool matchesAt(std::string_view text, std::size_t i, std::string_view word) {
    if (i + word.size() > text.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lower(text[i + k]) != word[k])
            return false;
    }
    return true;
}

// `escaped`: the key and its value sit inside an escaped text (a URL inside a query value, its
// "=" written "%3D"), where "%26" separates the pairs. Outside that, "%26" is an escaped "&"
// that belongs to the value (a password holding "&"), so the mask runs on over it.
bool isValueEnd(std::string_view text, std::size_t i, bool escaped) {
    switch (text[i]) {
        case '&':
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '"':
        case '\'':
        case ',':
        case ';':
        case '#':
        case ')':
        case '}':
        case ']':
        case '<':
        case '>':
            return true;
        default:
            return escaped && matchesAt(text, i, "%26");
    }
}

std::size_t skipSpaces(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

// When a secret key starts at `i`, the range [begin, end) of its value; else false.
bool valueRange(std::string_view text, std::size_t i, std::string_view key, std::size_t& begin,
                std::size_t& end) {
    // The key starts a word: nothing before it but a non-word character or an escaped one.
    bool afterTriplet =
        i >= 3 && text[i - 3] == '%' && isHexDigit(text[i - 2]) && isHexDigit(text[i - 1]);
    // In "a%3D1%26sig%3D2" the character before "sig" is the word character "6", but it ends the
    // triplet "%26" and so counts as a separator.
    if (i > 0 && isWordChar(text[i - 1]) && !afterTriplet)
        return false;
    if (!matchesAt(text, i, key))
        return false;
    std::size_t j = i + key.size();
    // Keeps "sig" from matching the start of "signature=".
    if (j < text.size() && isWordChar(text[j]))
        return false;
    bool quotedKey = i > 0 && (text[i - 1] == '"' || text[i - 1] == '\'');
    if (quotedKey && j < text.size() && text[j] == text[i - 1])
        ++j;
    j = skipSpaces(text, j);
    bool escaped = false;
    if (j < text.size() && (text[j] == '=' || text[j] == ':')) {
        ++j;
    } else if (matchesAt(text, j, "%3d")) {
        j += 3;
        escaped = true;
    } else {
        return false;
    }
    j = skipSpaces(text, j);
    if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
        char quote = text[j];
        begin = j + 1;
        end = begin;
        // A backslash skips the character after it, so an escaped quote does not end the value.
        // With no closing quote the range runs to the end of the text.
        while (end < text.size() && text[end] != quote) {
            end += (text[end] == '\\' && end + 1 < text.size()) ? 2 : 1;
        }
        end = std::min(end, text.size());
        return true;
    }
    // An unquoted value may be empty: "sig=&x=1" gives an empty range and becomes "sig=***&x=1".
    begin = j;
    end = j;
    while (end < text.size() && !isValueEnd(text, end, escaped))
        ++end;
    return true;
}

std::string maskKeyValues(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Everything before this index has already been written to `out` or replaced by the mask.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (std::string_view key : kSecretKeys) {
            std::size_t begin = 0, end = 0;
            if (valueRange(text, i, key, begin, end)) {
                // For "sig=123&x=1" the range is [4, 7): "sig=" is copied, then the mask, and
                // `copied` becomes 7. Setting `i` to 6 lets the loop's increment resume at the
                // "&", and the final append adds "&x=1".
                out.append(text, copied, begin - copied);
                out += kMask;
                copied = end;
                i = end - 1;
                break;
            }
        }
    }
    out.append(text, copied, std::string_view::npos);
    return out;
}

std::string replaceAll(std::string text, std::string_view what) {
    // An empty needle is found at every position, so the loop below would not end.
    if (what.empty())
        return text;
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), kMask);
        // Continues behind the inserted mask. Otherwise a secret such as "*" would be found inside
        // it again and again.
        pos += kMask.size();
    }
    return text;
}

}  // namespace

std::string maskSecrets(std::string_view text, const std::vector<std::string>& secretValues) {
    std::string out(text);
    if (!secretValues.empty()) {
        std::vector<std::string> forms;
        for (const auto& s : secretValues) {
            if (s.empty())
                continue;
            forms.push_back(s);
            forms.push_back(escapeQueryComponent(s));
            forms.push_back(escapeFormField(s));
        }
        // Longest first, so a secret that contains another is masked whole.
        std::sort(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() > b.size() : a < b;
        });
        // std::unique drops only adjacent duplicates, which the sort's tie-break by content
        // guarantees. Duplicates arise when escaping leaves a secret unchanged.
        forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
        for (const auto& f : forms)
            out = replaceAll(std::move(out), f);
    }
    // Running last, this pass also clears what the first left of a longer value: with the secret
    // "abc", "sig=abcdef" becomes "sig=***def" and then "sig=***".
    return maskKeyValues(out);
}

}  // namespace platform
