/*
 * Creates and checks password hashes and draws random text. New hashes are Argon2id strings that
 * carry their own salt and cost, so verifying needs only the password and the stored text. The
 * older PBKDF2 form is recognized by its prefix and takes a separate path, which recomputes the
 * key and compares hex. Public functions call startSodium before they use the library.
 */
#include "server/Password.h"

#include "server/ServerError.h"

#include <sodium.h>

#include <charconv>
#include <vector>

namespace korvo::server {

namespace {

// Argon2id at OWASP's first recommended setting: 19 MiB of memory, two passes.
constexpr unsigned long long kOpsLimit = 2;
// Equals 19456 KiB, the m= value in the hash text. Changing either limit makes needsRehash report
// the existing hashes as outdated.
constexpr std::size_t kMemLimit = 19u * 1024u * 1024u;

constexpr std::string_view kLegacyScheme = "pbkdf2-sha256";
// A larger stored count is rejected as malformed, which bounds the time one verification can take.
constexpr int kLegacyMaxIterations = 10'000'000;

void startSodium()
{
    // Initialized once, on first use, even with several threads. The library returns 1 when it was
    // already started, so only a negative result is a failure; that failure is remembered, and
    // each later call throws again.
    static const bool started = sodium_init() >= 0;
    if (!started)
        throw ServerError("Falha ao iniciar a biblioteca criptográfica.");
}

std::string toHex(const std::uint8_t* data, std::size_t size)
{
    // The library also writes a terminating NUL, so 32 bytes need room for 65 characters; the NUL
    // is then dropped.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

// Always returns at least one part and keeps empty ones: "a$$b" gives "a", "" and "b". The parts
// are views into `text`, which must outlive them.
std::vector<std::string_view> splitDollar(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find('$', start)) != std::string_view::npos; start = pos + 1)
        parts.push_back(text.substr(start, pos - start));
    parts.push_back(text.substr(start));
    return parts;
}

bool isLegacy(std::string_view stored) { return stored.substr(0, kLegacyScheme.size() + 1) == "pbkdf2-sha256$"; }

bool verifyLegacy(std::string_view password, std::string_view stored)
{
    const auto parts = splitDollar(stored);
    if (parts.size() != 4 || parts[0] != kLegacyScheme)
        return false;
    int iterations = 0;
    const auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    // The whole field must be a number: "1000x" stops before the end and is refused.
    if (ec != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1
        || iterations > kLegacyMaxIterations)
        return false;
    const auto key = pbkdf2Sha256(password, parts[2], iterations);
    const std::string hex = toHex(key.data(), key.size());
    // The lengths are compared first because the constant-time comparison reads the same number of
    // bytes from both sides. Stored hex must be lower-case to match.
    return hex.size() == parts[3].size() && sodium_memcmp(hex.data(), parts[3].data(), hex.size()) == 0;
}

} // namespace

// One block is enough, because the 32 bytes wanted are exactly one HMAC-SHA-256 output. An
// iteration count of 1 returns the first HMAC unchanged.
std::array<std::uint8_t, 32> pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations)
{
    startSodium();
    const auto* key = reinterpret_cast<const unsigned char*>(password.data());
    // Takes the message in two pieces so that the salt and the block number need not be joined in
    // a buffer first.
    auto hmac = [&](const unsigned char* message, std::size_t size, const unsigned char* tail, std::size_t tailSize) {
        crypto_auth_hmacsha256_state state;
        crypto_auth_hmacsha256_init(&state, key, password.size());
        crypto_auth_hmacsha256_update(&state, message, size);
        crypto_auth_hmacsha256_update(&state, tail, tailSize);
        std::array<std::uint8_t, 32> out;
        crypto_auth_hmacsha256_final(&state, out.data());
        return out;
    };
    // The block number 1 as a big-endian 32-bit value, which PBKDF2 appends to the salt.
    static constexpr unsigned char kFirstBlock[] = {0, 0, 0, 1};
    auto u = hmac(reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), kFirstBlock, sizeof kFirstBlock);
    auto result = u;
    for (int i = 1; i < iterations; ++i) {
        u = hmac(u.data(), u.size(), nullptr, 0);
        for (std::size_t j = 0; j < result.size(); ++j)
            result[j] ^= u[j];
    }
    return result;
}

// Each call draws a new salt, so the same password gives a different text every time; compare with
// verifyPassword, never with ==.
std::string hashPassword(std::string_view password)
{
    startSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw ServerError("Memória insuficiente para calcular o hash da senha.");
    return out;
}

bool verifyPassword(std::string_view password, std::string_view stored)
{
    startSodium();
    if (isLegacy(stored))
        return verifyLegacy(password, stored);
    // The constant counts the terminating NUL, so a well-formed hash is always shorter than this.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const std::string terminated(stored);   // the libsodium call reads up to a NUL
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

const std::string& unknownUserHash()
{
    // Of a random text nobody kept, with hashPassword's setting.
    static const std::string hash =
        "$argon2id$v=19$m=19456,t=2,p=1$I4309pgxIG9r6fwrztSfcg$TbwKzxqBClVv9fCubkWRQKmfWikEFjSKy4Qiv/XTCdA";
    return hash;
}

bool needsRehash(std::string_view stored)
{
    startSodium();
    if (isLegacy(stored))
        return true;
    const std::string terminated(stored);
    // The library returns -1 for text it cannot parse, so a malformed hash is also reported as
    // needing a new one.
    return crypto_pwhash_str_needs_rehash(terminated.c_str(), kOpsLimit, kMemLimit) != 0;
}

// The uniform draw avoids the bias a plain remainder would give when the alphabet's size is not a
// power of two. The alphabet must not be empty unless `length` is 0.
std::string randomText(std::size_t length, std::string_view alphabet)
{
    startSodium();
    std::string out;
    out.reserve(length);
    while (out.size() < length)
        out += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return out;
}

std::string randomHex(std::size_t bytes)
{
    startSodium();
    std::vector<std::uint8_t> data(bytes);
    randombytes_buf(data.data(), data.size());
    return toHex(data.data(), data.size());
}

} // namespace korvo::server
