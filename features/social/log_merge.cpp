#include "features/social/log_merge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "features/social/blocked_list.h"
#include "platform/files.h"

namespace {

constexpr size_t kMaxCollected = 1000;
constexpr size_t kMaxFiles = 1'000'000;
constexpr size_t kFriendRecord = 165;
constexpr size_t kHouseRecord = 183;
// No old log file comes near this; a larger one is left untouched.
constexpr uint64_t kMaxLogFileBytes = uint64_t(64) << 20;

int32_t I32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

double F64(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = bits << 8 | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// A length-prefixed string of a fixed field; the length byte is held to the
// field before anything is copied.
std::string Short(const uint8_t* p, size_t fieldSize) {
  const size_t n = std::min<size_t>(p[0], fieldSize - 1);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

// Time, sender, name and text: equal for two records that are the same
// letter. Only finite times get here, and 0 and -0 are the same time.
std::string SameLetterKey(const TMergedMessage& m) {
  const double time = m.Time == 0 ? 0.0 : m.Time;
  std::string key(sizeof time + sizeof m.SenderId, '\0');
  std::memcpy(key.data(), &time, sizeof time);
  std::memcpy(key.data() + sizeof time, &m.SenderId, sizeof m.SenderId);
  key += char(m.Name.size());
  key += m.Name;
  key += m.Text;
  return key;
}

struct Collected {
  TMergedMessage Msg;
  std::string Key;
};

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

}  // namespace

bool FormatMailTime(double t, std::string& out) {
  if (!std::isfinite(t) || t < -693593.0 || t >= 2958466.0) return false;
  const double whole = std::trunc(t);
  int64_t ms = std::llround(std::fabs(t - whole) * 86'400'000.0);
  if (ms >= 86'400'000) ms = 86'399'999;
  // Day 0 is 1899-12-30, which is 25569 days before 1970-01-01.
  int64_t y;
  unsigned mo, d;
  CivilFromDays(int64_t(whole) - 25569, y, mo, d);
  const int64_t secs = ms / 1000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02u/%02u %02d:%02d:%02d", int(y), mo, d, int(secs / 3600),
                int(secs / 60 % 60), int(secs % 60));
  out = buf;
  return true;
}

std::string OldLogFolderName(uint8_t kind, uint16_t serverFolder, uint32_t charId) {
  static const char* const kFolders[] = {"MsgFriendLog", "MsgArmyLog", "MsgMailBoxLog"};
  if (kind < 1 || kind > 3) return {};
  const int32_t k = int32_t(charId ^ SocialFileIdConstant());
  return "user\\Server" + std::to_string(serverFolder) + "\\" + kFolders[kind - 1] +
         std::to_string(k);
}

void MergeOldLog(uint8_t kind, uint16_t serverFolder, uint32_t charId,
                 const TLogMergeStore& store) {
  const std::string folder = OldLogFolderName(kind, serverFolder, charId);
  if (folder.empty()) return;
  static const char* const kMarkers[] = {"~F", "~A", "~M"};
  static const uint8_t kKinds[] = {1, 2, 0};
  const bool house = kind == 3;
  const size_t recordSize = house ? kHouseRecord : kFriendRecord;

  std::vector<Collected> collected;
  // The letters collected, by what makes two of them the same: one look-up
  // a record, however many were collected.
  std::unordered_set<std::string> seen;
  // A missing folder, or a file of its name, lists nothing.
  const std::vector<std::string> files = platform::ListFiles(folder + "\\*.Dat");
  for (size_t f = 0; f < files.size() && f < kMaxFiles; ++f) {
    const std::string name = folder + "\\" + files[f];
    std::vector<uint8_t> bytes;
    // Read only: a file that cannot be read is left as it is.
    if (!platform::ReadWholeFile(name, bytes, kMaxLogFileBytes)) continue;
    const bool unread = files[f] == "UnReadMsg.dat";
    bool allTaken = true;
    const size_t count = bytes.size() / recordSize;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* r = bytes.data() + i * recordSize;
      TMergedMessage m;
      m.SenderId = I32(r);
      if (house) {
        m.Name = Short(r + 4, 18);
        m.Text = Short(r + 22, 153);
        m.Time = F64(r + 175);
      } else {
        m.Text = Short(r + 4, 153);
        m.Time = F64(r + 157);
      }
      std::string time;
      // A record whose date is no date can never be stored; it is dropped
      // like a duplicate rather than holding its file forever.
      if (!FormatMailTime(m.Time, time)) continue;
      std::string key = SameLetterKey(m);
      if (seen.count(key) != 0) continue;
      if (collected.size() >= kMaxCollected) {
        allTaken = false;
        break;
      }
      seen.insert(std::move(key));
      char number[8];
      std::snprintf(number, sizeof number, "%.4d", int(collected.size() + 1));
      m.Kind = kKinds[kind - 1];
      m.ReadFlag = unread ? 0 : 1;
      if (m.SenderId == 100 || m.SenderId == 101) m.Kind = 3;
      collected.push_back({std::move(m), time + kMarkers[kind - 1] + number});
    }
    if (!allTaken) continue;
    std::error_code ec;
    if (const auto real = platform::ResolvePath(name)) std::filesystem::remove(*real, ec);
  }
  // Only an empty folder goes: a file left for the next merge, or one of
  // another name, keeps it.
  platform::RemoveEmptyDir(folder);

  std::vector<size_t> order(collected.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return collected[a].Key < collected[b].Key; });
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (store.MessageCount && store.MessageCount() >= 1000) break;
    try {
      if (store.Store) store.Store(collected[*it].Msg);
    } catch (...) {
      // One message the store refuses is skipped; the walk goes on.
    }
  }
}
