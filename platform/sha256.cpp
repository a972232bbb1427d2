/*
 * Hashes bytes into SHA-256 text with OpenSSL's one-call digest and compares two such texts
 * regardless of letter case.
 */
#include "platform/sha256.h"

#include <openssl/evp.h>

#include <cctype>

namespace platform {

std::string Sha256Hex(const void* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // With size 0 the data pointer may be null, so a valid address replaces it.
  if (EVP_Digest(size ? data : "", size, digest, &length, EVP_sha256(), nullptr) != 1 ||
      length != 32)
    return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool SameSha256(std::string_view a, std::string_view b) {
  // The empty text Sha256Hex gives on failure therefore matches nothing, not even itself.
  if (a.size() != 64 || b.size() != 64) return false;
  for (size_t i = 0; i < 64; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // Testing ca suffices: an equal cb is then a digit too.
    if (!std::isxdigit(ca) || std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

}  // namespace platform
