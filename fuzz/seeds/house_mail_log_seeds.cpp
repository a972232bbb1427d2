// Seeds of the house mailbox's older log: two letters and the same one
// again, a letter of the system's sender, a record cut short and a date
// that is no date.
#include <limits>
#include <string>

#include "fixtures/social_blocked_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteHouseMailLogSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, const std::string& file) {
    WriteSeed(root, "house_mail_log", name, fixtures::Bytes(file.begin(), file.end()));
  };
  using fixtures::OldHouseLogRecord;
  const std::string ann = OldHouseLogRecord(600004, "Ann", "hello", 45002.75);
  seed("letters", ann + OldHouseLogRecord(600005, "Bo", "come by", 45003.5) + ann);
  seed("system", OldHouseLogRecord(100, "System", "notice", 45001.0));
  seed("cut", ann + ann.substr(0, 90));
  seed("no_date", OldHouseLogRecord(600006, "Cy", "nan", std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace fuzzseeds
