// The city log's line of each city event record, and 92/61 that carries it.
#include <gtest/gtest.h>

#include <string>

#include "tests/city/city_fixture.h"

namespace {

using citytest::CityFixture;
using nettest::B;

// A 15-byte event record.
std::string Event(int type, int kind, int a = 0, int b = 0, int c = 0, int d = 0) {
  // A 16-bit value goes in low byte first. The type is byte 0, the kind bytes 1 and 2, four zero
  // bytes follow, and a to d start at bytes 7, 9, 11 and 13. Event(11, 101, 5, 0, 7) has 5 at byte
  // 7 and 7 at byte 11.
  return B({type, kind & 255, kind >> 8, 0, 0, 0, 0, a & 255, a >> 8, b & 255, b >> 8, c & 255,
            c >> 8, d & 255, d >> 8});
}

class CityEventTexts : public ::testing::Test, public CityFixture {};

TEST_F(CityEventTexts, EachTypeBuildsItsLine) {
  struct Case {
    std::string Record;
    std::string Text;
  };
  // Raw bytes, compared one for one. A hex escape takes in every hex digit after it, so a plain
  // letter a to f typed right behind one would change the byte.
  const std::string by = "\xB3\x51", byPlayer = "\xB3\x51\xAA\xB1\xAE\x61";
  const std::string broke = "\xAF\x7D\xC3\x61";
  // For types 11 and 12 an amount of 0 is left out: 10, 0, 0, 2 names only gold and people. Type
  // 18 lists its totals for kind 3, zeros included, but not for kind 2.
  const Case cases[] = {
      {Event(1, 0), "City raid [Ann]Attack"},
      {Event(2, 0), "City AnnBaseAttack"},
      {Event(3, 101), "Minebroken"},
      {Event(5, 0), "Hades attacks City"},
      {Event(6, 0), "Hades attacks City"},
      {Event(7, 0), "Radar lured Hades attack on City"},
      {Event(8, 101), "Mine" + byPlayer + "[Ann] Broken"},
      {Event(9, 101), "MineHades Army" + broke},
      {Event(10, 101), "Mine" + by + "AnnGld Broken"},
      {Event(11, 101), "Auto repairMineNo resource cost"},
      {Event(11, 101, 5, 0, 7), "Auto repairMineSpent gold5pcs food7pcs "},
      {Event(12, 0, 10, 0, 0, 2), "City fought off Hades. Lost gold10pcs ,people2pcs "},
      {Event(12, 0, 0, 4, 0, 0), "City fought off Hades. Lost Ore4pcs "},
      {Event(12, 0, 1, 2, 0, 3), "City fought off Hades. Lost gold1pcs ,Ore2pcs ,people3pcs "},
      {Event(14, 101), "MineGate collapsed due to post damage "},
      {Event(15, 0, 3, 4), "Auto-protection cost3pcs Ore4pcs "},
      {Event(18, 2, 1, 2, 3), "Used on Guild"},
      {Event(18, 3, 0, 0, 0), "Used on GuildTotal loss: 0Gold0Ore0Food"},
      {Event(0, 101), ""},
      {Event(4, 101), ""},
      {Event(19, 101), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TStructManage::CityEventText(c.Record, "Ann"), c.Text) << int(c.Record[0]);
  // A record shorter than 15 bytes gives no line.
  EXPECT_EQ(TStructManage::CityEventText(std::string(14, '\x01'), "x"), "");
}

TEST_F(CityEventTexts, AnEventGoesToTheLogWithItsTime) {
  // A quarter is exact in binary, so the time can be compared with plain equality.
  const double when = 45000.25;
  // After the 61 come the 8 bytes of the time, the 15-byte record, and a name led by its length.
  std::string body = B({61});
  body.append(reinterpret_cast<const char*>(&when), 8);
  body += Event(7, 0) + B({3}) + "Ann";
  Recv(body);
  ASSERT_EQ(log_.Queue.size(), 1u);
  EXPECT_EQ(std::string(log_.Queue[0].View()), "Radar lured Hades attack on City");
  EXPECT_EQ(log_.Queue[0].Time, when);
}

}  // namespace
