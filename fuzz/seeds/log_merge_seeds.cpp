// Seeds of the older message log merge (kind byte, cut byte, the files'
// bytes): friend letters split over the unread and the read file with a
// repeated one, guild letters with a cut last record, house letters with a
// system sender, a length byte past its field and a date that is no date.
#include <cstdint>
#include <limits>
#include <string>

#include "fixtures/social_blocked_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteLogMergeSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, uint8_t kind, uint8_t cut,
                        const std::string& files) {
    fixtures::Bytes bytes{uint8_t(kind - 1), cut};
    bytes.insert(bytes.end(), files.begin(), files.end());
    WriteSeed(root, "log_merge", name, bytes);
  };
  using fixtures::OldFriendLogRecord;
  using fixtures::OldHouseLogRecord;
  const std::string a = OldFriendLogRecord(600001, "new", 45000.5);
  const std::string b = OldFriendLogRecord(600002, "same", 45000.25);
  seed("friends", 1, 127, a + b + b + OldFriendLogRecord(600003, "old", 44000.0));
  seed("guild_cut", 2, 0, a + b.substr(0, 100));
  seed("house", 3, 255,
       OldHouseLogRecord(100, "System", "notice", 45001.0) +
           OldHouseLogRecord(600004, "Ann", "hello", 45002.75));
  seed("long_length_byte", 1, 255, OldFriendLogRecord(600005, "x", 45000.0, 250));
  seed("no_date", 1, 255,
       OldFriendLogRecord(600006, "nan", std::numeric_limits<double>::quiet_NaN()) +
           OldFriendLogRecord(600007, "far", 1e300));
}

}  // namespace fuzzseeds
