/*
 * Reads a screenshot's two files into plain structs for tests to compare. ReadRecordFile undoes
 * the XOR scrambling and then picks fields from fixed offsets, while ReadBmpFile checks the
 * headers and turns the rows the right way up. Mismatches are reported as non-fatal test failures,
 * so both functions still return a value, and they leave early where reading on would run past the
 * buffer.
 */
#pragma once
// Screenshots read back the way the verifying tool reads them: the scrambled
// check record and the 24-bit BMP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"

namespace screenshots {

struct ReadEntry {
  int32_t Id, X, Y;
};

// The check record as the verifying tool reads it.
struct ReadRecord {
  std::vector<uint8_t> Plain;  // un-scrambled
  int32_t PlayerId = 0;
  uint16_t MapNo = 0;
  int32_t X = 0, Y = 0;
  std::string IP, Stamp;
  uint32_t Sums[3] = {};    // red, green, blue
  uint32_t Checks[3] = {};  // 1..3
  int32_t N = 0;
  std::vector<ReadEntry> Entries;  // 1..N
};

inline ReadRecord ReadRecordFile(const std::string& name, uint8_t key) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(platform::ReadWholeFile(name, bytes)) << name;
  EXPECT_EQ(bytes.size(), 18'096u);
  ReadRecord r;
  // EXPECT does not stop the function, so a wrong size has to return here, before the fixed
  // offsets are read. The caller gets an empty record.
  if (bytes.size() != 18'096u) return r;
  for (uint8_t& b : bytes)
    b ^= key;
  const uint8_t* p = bytes.data();
  const auto i32 = [p](size_t at) { return int32_t(platform::LoadLE32(p + at)); };
  // A length byte followed by room for the text; a length beyond the room fails the test and is
  // cut to it.
  const auto text = [p](size_t at, size_t room) {
    EXPECT_LE(p[at], room);
    return std::string(reinterpret_cast<const char*>(p + at + 1), std::min<size_t>(p[at], room));
  };
  r.PlayerId = i32(0);
  r.MapNo = platform::LoadLE16(p + 4);
  EXPECT_EQ(platform::LoadLE16(p + 6), 0) << "reserved";
  r.X = i32(8);
  r.Y = i32(12);
  r.IP = text(16, 20);
  r.Stamp = text(37, 15);
  for (int k = 0; k < 3; ++k) {
    r.Sums[k] = uint32_t(i32(56 + 4 * size_t(k)));
    r.Checks[k] = uint32_t(i32(68 + 4 * size_t(k)));
  }
  r.N = i32(80);
  EXPECT_GE(r.N, 0);
  EXPECT_LE(r.N, 1500);
  // The clamp keeps a bad N within the file. Slots are 12 bytes and counted from 1: entry 1 is at
  // 96 and entry 1500 ends at 96 + 18,000 = 18,096, the file size.
  for (int32_t i = 1; i <= std::clamp(r.N, 0, 1500); ++i) {
    const size_t at = 96 + size_t(i - 1) * 12;
    r.Entries.push_back({i32(at), i32(at + 4), i32(at + 8)});
  }
  r.Plain = std::move(bytes);
  return r;
}

// A 24-bit BMP as the verifying tool decodes it: blue, green, red, top row
// first, rows packed.
struct ReadBmp {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Bgr;
  // Points at the pixel's three bytes; x and y must lie inside the picture.
  const uint8_t* At(int32_t x, int32_t y) const {
    return &Bgr[(size_t(y) * size_t(Width) + size_t(x)) * 3];
  }
};

inline ReadBmp ReadBmpFile(const std::string& name) {
  std::vector<uint8_t> f;
  EXPECT_TRUE(platform::ReadWholeFile(name, f)) << name;
  ReadBmp bmp;
  if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') {
    ADD_FAILURE() << "not a BMP";
    return bmp;
  }
  const uint8_t* p = f.data();
  EXPECT_EQ(platform::LoadLE32(p + 2), f.size());
  EXPECT_EQ(platform::LoadLE16(p + 28), 24);
  EXPECT_EQ(platform::LoadLE32(p + 30), 0u);  // uncompressed
  bmp.Width = int32_t(platform::LoadLE32(p + 18));
  bmp.Height = int32_t(platform::LoadLE32(p + 22));  // positive: bottom row first
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
  const size_t stride = (size_t(bmp.Width) * 3 + 3) & ~size_t(3);
  const size_t offset = platform::LoadLE32(p + 10);
  // On this failure Width and Height stay set while Bgr is empty.
  if (bmp.Width <= 0 || bmp.Height <= 0 || offset + stride * size_t(bmp.Height) > f.size()) {
    ADD_FAILURE() << "bad BMP size";
    return bmp;
  }
  for (int32_t y = 0; y < bmp.Height; ++y) {
    // Row 0 of the result is the last one stored: with Height 3, y = 0 reads stored row 2.
    const uint8_t* row = p + offset + size_t(bmp.Height - 1 - y) * stride;
    bmp.Bgr.insert(bmp.Bgr.end(), row, row + size_t(bmp.Width) * 3);
  }
  return bmp;
}

}  // namespace screenshots
