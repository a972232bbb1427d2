// Seeds of the return log's file reader: as written, with other line ends,
// cut short, and longer than the log keeps.
#include <string>
#include <vector>

#include "fixtures/return_log_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteReturnLogSeeds(const std::string& root) {
  const std::string t = "return_log";
  auto seed = [&](const std::string& name, const std::string& bytes) {
    WriteSeed(root, t, name, fixtures::Bytes(bytes.begin(), bytes.end()));
  };
  const std::vector<std::string> five = {
      "2026/1/2 03:04:05No supplies, return to Saved", "2026/1/2 03:04:00Overkilled, returning",
      "2026/1/2 03:03:00Time is up, returned to Saved", "2026/1/2 03:02:00",
      "2026/1/2 03:01:00Partner died too much,  return to Saved"};
  seed("five_lines", fixtures::ReturnLogBytes(five));
  seed("line_feeds", fixtures::ReturnLogBytes(five, "\n"));
  seed("no_last_end", fixtures::ReturnLogBytes(five, ""));
  seed("seven_lines", fixtures::ReturnLogBytes({"a", "b", "c", "d", "e", "f", "g"}));
  seed("empty_lines_and_big5", fixtures::ReturnLogBytes({"", "\xA4\x40\xA4\x41", "", "x\r"}));
}

}  // namespace fuzzseeds
