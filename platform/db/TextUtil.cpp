/*
 * Trims and case-folds text byte by byte without using the locale, so the bytes of non-ASCII
 * characters pass through unchanged.
 */
#include "platform/db/TextUtil.h"

namespace korvo::db {
namespace {
char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

// Without the cast, a signed char of 0x80 or more would be negative and count as blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The result points into the caller's text and must not outlive it; trim() makes an owned copy.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string trim(std::string_view text) { return std::string(trimmed(text)); }

std::string toUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperChar(c);
    return out;
}

std::string toLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = lowerChar(c);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Folding keeps the length, so texts of different sizes cannot be equal.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i]))
            return false;
    return true;
}

} // namespace korvo::db
