// Salted password hashes (PBKDF2-HMAC-SHA-256) and the random values the server generates.
// Stored form: "pbkdf2-sha256$<iterations>$<salt, hex>$<derived key, hex>". Only this form is ever
// written to a database file; the clear password is known only to the configuration file.
#pragma once

#include <string>
#include <string_view>

namespace korvo::server {

std::string hashPassword(std::string_view password);

// True when `password` matches `stored`; false for a wrong password or a malformed stored value.
bool verifyPassword(std::string_view password, std::string_view stored);

// `length` characters drawn uniformly from `alphabet` with the system's random source.
std::string randomText(std::size_t length, std::string_view alphabet);

// `bytes` random bytes written as lower-case hex.
std::string randomHex(std::size_t bytes);

} // namespace korvo::server
