#include "server/Password.h"

#include "server/ServerError.h"
#include "server/Sha256.h"

#include <sys/random.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvo::server {

namespace {

constexpr int kIterations = 4096;
constexpr std::string_view kScheme = "pbkdf2-sha256";

void fillRandom(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    while (size > 0) {
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ServerError("Falha ao obter valores aleatórios do sistema.");
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

std::string toHex(const std::uint8_t* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// PBKDF2 with one block of output: a 32-byte key is all we store.
Digest pbkdf2(std::string_view password, std::string_view salt, int iterations)
{
    std::string first(salt);
    first += std::string("\0\0\0\1", 4);
    Digest u = hmacSha256(password, first);
    Digest result = u;
    for (int i = 1; i < iterations; ++i) {
        u = hmacSha256(password, std::string_view(reinterpret_cast<const char*>(u.data()), u.size()));
        for (std::size_t j = 0; j < result.size(); ++j)
            result[j] ^= u[j];
    }
    return result;
}

bool constantTimeEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::vector<std::string_view> splitDollar(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find('$', start)) != std::string_view::npos; start = pos + 1)
        parts.push_back(text.substr(start, pos - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::string hashPassword(std::string_view password)
{
    std::uint8_t salt[16];
    fillRandom(salt, sizeof salt);
    const std::string saltHex = toHex(salt, sizeof salt);
    const Digest key = pbkdf2(password, saltHex, kIterations);
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + saltHex + "$" + toHex(key.data(), key.size());
}

bool verifyPassword(std::string_view password, std::string_view stored)
{
    const auto parts = splitDollar(stored);
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    int iterations = 0;
    const auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    if (ec != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1 || iterations > 10'000'000)
        return false;
    const Digest key = pbkdf2(password, parts[2], iterations);
    return constantTimeEqual(toHex(key.data(), key.size()), parts[3]);
}

std::string randomText(std::size_t length, std::string_view alphabet)
{
    // Rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string out;
    out.reserve(length);
    while (out.size() < length) {
        std::uint8_t byte;
        fillRandom(&byte, 1);
        if (byte < limit)
            out += alphabet[byte % alphabet.size()];
    }
    return out;
}

std::string randomHex(std::size_t bytes)
{
    std::vector<std::uint8_t> data(bytes);
    fillRandom(data.data(), data.size());
    return toHex(data.data(), data.size());
}

} // namespace korvo::server
