// Seeds of the blocked-players list reader (the first byte is the key): a
// whole list, one with malformed lines and a cut last line, and an empty one.
#include <string>

#include "fixtures/social_blocked_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteBlockedListSeeds(const std::string& root) {
  auto put = [&](const std::string& name, uint8_t key, const std::string& s) {
    fixtures::Bytes bytes{key};
    bytes.insert(bytes.end(), s.begin(), s.end());
    WriteSeed(root, "blocked_list_file", name, bytes);
  };
  const uint8_t key = 0x1F;
  put("whole", key,
      fixtures::BlockedListFileBytes(
          {fixtures::BlockedListLine("Ann", 600001), fixtures::BlockedListLine("Cid", -3)}, key));
  put("malformed", key,
      fixtures::BlockedListFileBytes({"no equals", "", "Bob=12x", "Big=99999999999"}, key,
                                     fixtures::BlockedListLine("Cut", 12)));
  put("empty", key, "");
}

}  // namespace fuzzseeds
