#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits
// (OpenSSL's libcrypto); empty when the digest could not be computed.
std::string Sha256Hex(const void* data, size_t size);

// True when text is 64 hexadecimal digits naming the same digest (either case).
bool SameSha256(std::string_view a, std::string_view b);

}  // namespace platform
