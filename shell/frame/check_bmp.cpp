/*
 * Sums a picture's colours, folds selected rows into three check values, and writes a screenshot
 * record as a fixed-size block scrambled with a settings key. The pixel sums are returned on their
 * own, so the caller copies them into the record before saving it. Saving first lays the record
 * out at fixed offsets in a zeroed block, then XORs that block and writes it, leaving the record
 * itself unchanged.
 */
#include "shell/frame/check_bmp.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/singletons.h"

Tkq_CheckBmp* CheckBmp = nullptr;

namespace {

// The flag itself is never read; initialising it is what makes the TrackSingleton call run at
// program start.
[[maybe_unused]] const bool kTrackedCheckBmp = platform::TrackSingleton("CheckBmp", CheckBmp);

// Offsets of the record's fields.
enum : size_t {
  kRecPlayerId = 0,
  kRecMapNo = 4,
  kRecX = 8,
  kRecY = 12,
  kRecIP = 16,     // length byte + 20
  kRecStamp = 37,  // length byte + 15
  kRecRedSum = 56,
  kRecGreenSum = 60,
  kRecBlueSum = 64,
  kRecCheck1 = 68,
  kRecCheck2 = 72,
  kRecCheck3 = 76,
  kRecCount = 80,
  // 1,500 entries of 12 bytes from offset 96 end at 18,096, exactly the block size, so a change to
  // any of these numbers must change the others.
  kRecEntry1 = 96,  // entry 0 (84..95) is never written
  kRecEntryBytes = 12,
};
constexpr size_t kRecIPChars = 20;
constexpr size_t kRecStampChars = 15;

// Writes a length byte and then the text, with no terminator. Longer text is cut: 25 characters
// with a limit of 20 store the length 20.
void PutCountedText(uint8_t* at, const std::string& text, size_t maxChars) {
  const size_t n = std::min(text.size(), maxChars);
  at[0] = uint8_t(n);
  std::copy_n(text.begin(), n, at + 1);
}

// Bit k - 1 set for a row of table k.
std::vector<uint8_t> CheckRowMask(int32_t height) {
  std::vector<uint8_t> mask(size_t(std::max(height, 0)), 0);
  const auto mark = [&](const auto& rows, uint8_t bit) {
    for (int32_t row : rows)
      if (row < height) mask[size_t(row)] |= bit;
  };
  mark(kCheckRows1, 1);
  mark(kCheckRows2, 2);
  mark(kCheckRows3, 4);
  return mask;
}

}  // namespace

TScreenshotSums SumScreenshotPixels(const uint8_t* Bgr, int32_t Width, int32_t Height,
                                    size_t Stride) {
  TScreenshotSums s;
  // A missing or empty picture gives all zeros.
  if (!Bgr || Width <= 0 || Height <= 0) return s;
  const std::vector<uint8_t> rowMask = CheckRowMask(Height);
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* p = Bgr + size_t(y) * Stride;
    const uint8_t mask = rowMask[size_t(y)];
    for (int32_t x = 0; x < Width; ++x, p += 3) {
      s.Blue += p[0];
      s.Green += p[1];
      s.Red += p[2];
      if (mask == 0) continue;
      const uint32_t odd = uint32_t(x + y) & 1;
      // Shifts bind tighter than |, so each adjusted byte lands in its own place. In row 3, column
      // 0, odd is 1 and the bytes 10, 20, 30 become 11, 21, 31.
      const uint32_t value =
          ((p[0] & 0xFEu) | odd) | ((p[1] & 0xFEu) | odd) << 8 | ((p[2] & 0xFEu) | odd) << 16;
      if (mask & 1) s.Check1 = std::rotl(s.Check1, 5) ^ value;
      if (mask & 2) s.Check2 = std::rotl(s.Check2, 5) ^ value;
      if (mask & 4) s.Check3 = std::rotl(s.Check3, 5) ^ value;
    }
  }
  return s;
}

std::vector<uint8_t> Tkq_CheckBmp::EncodeRecord(const TScreenshotRecord& Record) {
  std::vector<uint8_t> block(kScreenshotRecordBytes, 0);
  uint8_t* b = block.data();
  platform::StoreLE32(b + kRecPlayerId, uint32_t(Record.PlayerId));
  platform::StoreLE16(b + kRecMapNo, Record.MapNo);
  platform::StoreLE32(b + kRecX, uint32_t(Record.X));
  platform::StoreLE32(b + kRecY, uint32_t(Record.Y));
  PutCountedText(b + kRecIP, Record.IP, kRecIPChars);
  PutCountedText(b + kRecStamp, Record.Stamp, kRecStampChars);
  platform::StoreLE32(b + kRecRedSum, Record.RedSum);
  platform::StoreLE32(b + kRecGreenSum, Record.GreenSum);
  platform::StoreLE32(b + kRecBlueSum, Record.BlueSum);
  platform::StoreLE32(b + kRecCheck1, Record.Check1);
  platform::StoreLE32(b + kRecCheck2, Record.Check2);
  platform::StoreLE32(b + kRecCheck3, Record.Check3);
  // The clamp keeps the loop inside both Entries and the block: a count of 1,600 is stored as
  // 1,500, a negative one as 0.
  const int32_t count = std::clamp(Record.Count, 0, kScreenshotMaxPlayers);
  platform::StoreLE32(b + kRecCount, uint32_t(count));
  for (int32_t i = 1; i <= count; ++i) {
    uint8_t* e = b + kRecEntry1 + size_t(i - 1) * kRecEntryBytes;
    const TScreenshotEntry& entry = Record.Entries[size_t(i)];
    platform::StoreLE32(e, uint32_t(entry.Id));
    platform::StoreLE32(e + 4, uint32_t(entry.X));
    platform::StoreLE32(e + 8, uint32_t(entry.Y));
  }
  return block;
}

void Tkq_CheckBmp::SaveRecord(const std::string& FileName, const TScreenshotRecord& Record) const {
  std::vector<uint8_t> block = EncodeRecord(Record);
  const uint8_t key = ScreenshotRecordKey();
  for (uint8_t& byte : block)
    byte ^= key;
  if (!platform::WriteFileAtomic(FileName, block.data(), block.size()))
    throw std::runtime_error("Cannot create file \"" + FileName + "\"");
}

uint8_t ScreenshotRecordKey() {
  // Only the low eight bits of the setting count: 300 acts as 44.
  return uint8_t(platform::ClientSettings().GetInt("screenshot.key"));
}
