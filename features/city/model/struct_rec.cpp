/*
 * Converts a building record between its 41 wire bytes and TStructRec. Read and Bytes use the same
 * fixed offsets, so a field moved in one must move in the other, or a record written back differs
 * from the one received.
 */
#include "features/city/model/struct_rec.h"

#include <bit>

#include "platform/bytes.h"

namespace {

// Joins two little-endian halves, low word first; going byte by byte also avoids an unaligned
// read, as the double starts at offset 11.
double CityRecDouble(const uint8_t* p) {
  const uint64_t bits = uint64_t(platform::LoadLE32(p)) | uint64_t(platform::LoadLE32(p + 4)) << 32;
  return std::bit_cast<double>(bits);
}

void CityRecPutDouble(uint8_t* p, double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  platform::StoreLE32(p, uint32_t(bits));
  platform::StoreLE32(p + 4, uint32_t(bits >> 32));
}

}  // namespace

bool TStructRec::Read(std::span<const uint8_t> Bytes, TStructRec& r) {
  // Checked before any field is set, so a short input leaves r as it was.
  if (Bytes.size() < kSize) return false;
  const uint8_t* b = Bytes.data();
  r.Kind = platform::LoadLE16(b);
  r.X = b[2];
  r.Y = b[3];
  r.Level = b[4];
  r.Variant = b[5];
  r.State = b[6];
  // Low byte first: 0x2C, 0x01 at offsets 7 and 8 give 300.
  r.Hp = platform::LoadLE16(b + 7);
  r.Kept9 = {b[9], b[10]};
  r.TimeMark = CityRecDouble(b + 11);
  r.PictureParam = b[19];
  r.FireState = b[20];
  r.Kept21 = b[21];
  r.Stock = std::bit_cast<float>(platform::LoadLE32(b + 22));
  r.Kept26 = b[26];
  r.AuxWord = platform::LoadLE16(b + 27);
  for (size_t i = 0; i < r.Kept29.size(); ++i)
    r.Kept29[i] = b[29 + i];
  r.Kept40 = b[40];
  return true;
}

std::array<uint8_t, TStructRec::kSize> TStructRec::Bytes() const {
  std::array<uint8_t, kSize> out{};
  uint8_t* b = out.data();
  platform::StoreLE16(b, Kind);
  b[2] = X;
  b[3] = Y;
  b[4] = Level;
  b[5] = Variant;
  b[6] = State;
  platform::StoreLE16(b + 7, Hp);
  b[9] = Kept9[0];
  b[10] = Kept9[1];
  CityRecPutDouble(b + 11, TimeMark);
  b[19] = PictureParam;
  b[20] = FireState;
  b[21] = Kept21;
  platform::StoreLE32(b + 22, std::bit_cast<uint32_t>(Stock));
  b[26] = Kept26;
  platform::StoreLE16(b + 27, AuxWord);
  for (size_t i = 0; i < Kept29.size(); ++i)
    b[29 + i] = Kept29[i];
  b[40] = Kept40;
  return out;
}
