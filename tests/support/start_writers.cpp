/*
 * Builds two kinds of line-based file contents in memory, one length-prefixed and XORed, one plain
 * text.
 */
#include "tests/support/start_writers.h"

namespace fixtures {

Bytes MakeAgreementDat(const std::vector<std::string>& lines, uint8_t key) {
  Bytes out;
  for (const std::string& line : lines) {
    // The length byte itself is not XORed; a line of 300 characters is stored as 255.
    const size_t n = line.size() < 255 ? line.size() : 255;
    out.push_back(uint8_t(n));
    for (size_t i = 0; i < n; ++i)
      out.push_back(uint8_t(uint8_t(line[i]) ^ key));
  }
  return out;
}

Bytes MakeTextLines(const std::vector<std::string>& lines) {
  Bytes out;
  for (const std::string& line : lines) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

}  // namespace fixtures
