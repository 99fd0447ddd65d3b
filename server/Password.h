// Password hashes and the random values the server generates.
//
// A hash is written as libsodium's Argon2id string ("$argon2id$v=19$m=19456,t=2,p=1$salt$key":
// 19 MiB, two passes, OWASP's recommended setting). Folders created before keep the older form
// "pbkdf2-sha256$<iterations>$<salt, hex>$<key, hex>" (PBKDF2-HMAC-SHA-256, the hex text of the
// salt as salt): it still verifies, and needsRehash tells the login to write it anew. Only hashes
// are ever written to a database file; the clear password is known only to the configuration.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvo::server {

std::string hashPassword(std::string_view password);

// True when `password` matches `stored` (either form); false for a wrong password or a
// malformed stored value.
bool verifyPassword(std::string_view password, std::string_view stored);

// The stored hash is of the older form or of another work factor than hashPassword's.
bool needsRehash(std::string_view stored);

// A hash no password matches, with hashPassword's work factor: an unknown user's login costs
// the same verification as a known one's.
const std::string& unknownUserHash();

// The first 32 bytes of PBKDF2-HMAC-SHA-256: what the older form stores.
std::array<std::uint8_t, 32> pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations);

// `length` characters drawn uniformly from `alphabet` with the system's random source.
std::string randomText(std::size_t length, std::string_view alphabet);

// `bytes` random bytes written as lower-case hex.
std::string randomHex(std::size_t bytes);

} // namespace korvo::server
