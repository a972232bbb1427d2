#include "actors/fixed_actions.h"

#include <algorithm>
#include <vector>

#include "platform/byte_cursor.h"
#include "platform/files.h"

TFixedActionMgr* FixedActionMgr = nullptr;

namespace {

struct ShortFile {};

// The largest file the 20 records can use: the count, then per record the
// key, two lengths and two texts of at most 255 bytes.
constexpr uint64_t kMostBytesRead = 4 + TFixedActionMgr::kRecords * (2 + 1 + 255 + 1 + 255);

// The texts are stored last character first.
std::string ReversedText(platform::ByteCursor<ShortFile>& in) {
  const uint8_t length = in.U8();
  std::string text = in.Text(length);
  std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace

TFixedActionMgr::TFixedActionMgr() {
  Load();
}

void TFixedActionMgr::Load() {
  records_.fill(TRecord{});
  const std::optional<std::string> path = platform::ResolvePath(kFile);
  if (!path) return;
  const std::optional<std::vector<uint8_t>> bytes =
      platform::ReadFileRange(*path, 0, kMostBytesRead);
  if (bytes) LoadBytes(*bytes);
}

void TFixedActionMgr::LoadBytes(std::span<const uint8_t> bytes) {
  records_.fill(TRecord{});
  platform::ByteCursor<ShortFile> in(bytes);
  try {
    const int32_t n = in.I32();
    const size_t count = n <= 0 ? 0 : std::min<size_t>(size_t(n), kRecords);
    for (size_t i = 0; i < count; ++i) {
      TRecord& r = records_[i];
      r.Key = in.U16();
      r.StartText = ReversedText(in);
      r.EndText = ReversedText(in);
    }
  } catch (const ShortFile&) {
    // A cut file keeps what was read before the cut.
  }
}

std::string TFixedActionMgr::Lookup(uint8_t type, uint16_t key) const {
  if (key == 0) return {};
  for (const TRecord& r : records_) {
    if (r.Key != key) continue;
    if (type == 1) return r.StartText;
    if (type == 2) return r.EndText;
    return {};
  }
  return {};
}
