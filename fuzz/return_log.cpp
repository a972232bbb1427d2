// The return log's file reader: whatever the bytes, no line holds a line
// end, the lines hold no more than the file, and the lines written back and
// read again are the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/ui/auto_play_return_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = ReadReturnLog(data, size);
  size_t held = 0;
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    held += line.size();
  }
  if (held > size || lines.size() > size) __builtin_trap();
  std::string written;
  for (const std::string& line : lines)
    written += line + "\r\n";
  const auto* again = reinterpret_cast<const uint8_t*>(written.data());
  if (ReadReturnLog(again, written.size()) != lines) __builtin_trap();
  return 0;
}
