// SHA-256 and HMAC-SHA-256 (FIPS 180-4, RFC 2104): what the password hashes are built on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvo::server {

using Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void update(const void* data, std::size_t size);
    Digest finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

Digest sha256(std::string_view data);
Digest hmacSha256(std::string_view key, std::string_view message);

} // namespace korvo::server
