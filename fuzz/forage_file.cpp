// The forage window's choice file: whatever the file holds, the reader gives
// no choice or four ids, and a choice read back after writing is the same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "features/mall/forage_file.h"
#include "fuzz/fuzz_install.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  constexpr uint32_t kId = 4242;
  install.Put("User/4242Forage", data, size);
  platform::ForgetDirectoryCache();
  const std::optional<forage_file::TChoice> read = forage_file::Read(kId);
  if (!read) __builtin_trap();  // the file is there: a choice, empty when bad
  // A file far too large is not read (a bad file); otherwise the file reads
  // as its bytes decode.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<forage_file::TChoice> decoded =
      size <= 64 * 1024 ? forage_file::Decode(bytes, forage_file::Key()) : std::nullopt;
  if (decoded.value_or(forage_file::TChoice{}) != *read) __builtin_trap();
  forage_file::TChoice again = *read;
  again[0] = 0;
  if (!forage_file::Write(kId, again)) __builtin_trap();
  if (forage_file::Read(kId) != again) __builtin_trap();
  return 0;
}
