// The check record's block: fields that cannot overflow into their neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bytes.h"
#include "shell/frame/check_bmp.h"

namespace {

TEST(CheckBmpTest, CountedTextsAndTheCountStayInsideTheirFields) {
  TScreenshotRecord rec;
  rec.IP = std::string(30, '9');
  rec.Stamp = std::string(20, '7');
  rec.Count = 5'000;
  rec.Entries[1500] = {1, 2, 3};
  const std::vector<uint8_t> b = Tkq_CheckBmp::EncodeRecord(rec);
  ASSERT_EQ(b.size(), 18'096u);
  EXPECT_EQ(b[16], 20);
  EXPECT_EQ(b[36], '9');
  EXPECT_EQ(b[37], 15);
  EXPECT_EQ(b[52], '7');
  EXPECT_EQ(b[53], 0) << "reserved";
  EXPECT_EQ(platform::LoadLE32(&b[80]), 1'500u);
  EXPECT_EQ(platform::LoadLE32(&b[18'084]), 1u);  // entry 1500, the last bytes
  EXPECT_EQ(platform::LoadLE32(&b[18'092]), 3u);
}

}  // namespace
