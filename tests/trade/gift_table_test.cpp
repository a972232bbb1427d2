// The gift exchange table: its file read (short files, blank entries) and
// rewritten without blanks, the server's revision check that blanks the cards
// it omits, the details update that reuses a blank entry before growing, and
// the 16-bit limit of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "features/trade/gift_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/gift_card_writers.h"
#include "platform/debug_log.h"
#include "platform/files.h"

namespace {
namespace gift_table_cases {

using fixtures::GiftCardEntry;

const GiftCardEntry kCardA{41001, 1, {{20001, 1}, {20002, 120}}};
const GiftCardEntry kCardB{41002, 2, {{20003, 4}}};
const GiftCardEntry kCardC{41003, 1, {{20004, 1}}};

GiftItemData Data(const GiftCardEntry& e) {
  GiftItemData d;
  d.CardId = e.CardId;
  d.Revision = e.Revision;
  d.GiftCount = uint8_t(e.Gifts.size());
  for (const fixtures::GiftCardGift& g : e.Gifts)
    d.Gifts.push_back({g.ItemId, g.Count});
  return d;
}

std::string Str(const fixtures::Bytes& b) {
  return std::string(b.begin(), b.end());
}

TGiftTable TableOf(const std::vector<GiftCardEntry>& entries) {
  TGiftTable t;
  t.ReadFileBytes(Str(fixtures::GiftTableFileBytes(entries)));
  return t;
}

class GiftTableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetDeveloperLog(&log_);
  }
  void TearDown() override {
    platform::SetDeveloperLog(nullptr);
    platform::ForgetDirectoryCache();
  }
  std::string FileOnDisk() {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(TGiftTable::kFileName, bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }

  fixtures::TempDir dir_;
  platform::DebugLog log_;
};

TEST_F(GiftTableFile, AFileGivesOnlyTheWholeEntriesItHolds) {
  const fixtures::Bytes two = fixtures::GiftTableFileBytes({kCardA, kCardB});
  // The entries of A and B end after 2 + 10 and 2 + 10 + 7 bytes.
  const auto cut = [&two](size_t size, int32_t count) {
    fixtures::Bytes b(two.begin(), two.begin() + std::ptrdiff_t(size));
    b[0] = uint8_t(count);
    b[1] = uint8_t(count >> 8);
    return b;
  };
  const struct {
    const char* Name;
    fixtures::Bytes File;
    size_t Want;
  } cases[] = {
      {"as written", two, 2},
      {"a larger count, both whole", cut(two.size(), 5), 2},
      {"the last byte of B missing", cut(two.size() - 1, 2), 1},
      {"B's head only", cut(12 + 3, 2), 1},
      {"A's last gift cut", cut(11, 2), 0},
      {"a count of one", cut(two.size(), 1), 1},
      {"a count of none", cut(two.size(), 0), 0},
      {"half a count", fixtures::Bytes{2}, 0},
      // 41,001 entries announced, the first one's 78 gifts far past the end.
      {"a damaged table",
       {0x29, 0xa0, 0x03, 0x02, 0x21, 0x4e, 0x01, 0x22, 0x4e, 0x78, 0x00,
        0x00, 0x00, 0x00, 0x2a, 0xa0, 0x01, 0x01, 0x23, 0x4e, 0x04},
       0},
  };
  for (const auto& c : cases) {
    dir_.Write(fixtures::kGiftTableRelativeName, c.File);
    platform::ForgetDirectoryCache();
    TGiftTable t;
    t.Load();
    ASSERT_EQ(t.Count(), c.Want) << c.Name;
    EXPECT_EQ(t.Ready, std::vector<uint8_t>(c.Want, 0)) << c.Name;
    if (c.Want == 0) continue;
    EXPECT_EQ(t.Entries[0].CardId, kCardA.CardId) << c.Name;
    ASSERT_NE(t.Entries[0].Gift(2), nullptr) << c.Name;
    EXPECT_EQ(t.Entries[0].Gift(2)->Count, 120) << c.Name;
    EXPECT_EQ(t.Entries[0].Gift(3), nullptr) << c.Name;
  }
}

TEST_F(GiftTableFile, BlankEntriesReadAreDroppedByTheNextSave) {
  dir_.Write(fixtures::kGiftTableRelativeName, fixtures::GiftTableFileBytes({kCardA, {}, kCardB}));
  platform::ForgetDirectoryCache();
  TGiftTable t;
  t.Load();
  ASSERT_EQ(t.Count(), 3u);
  EXPECT_TRUE(t.Entries[1].Blank());
  ASSERT_TRUE(t.Save());
  EXPECT_EQ(FileOnDisk(), Str(fixtures::GiftTableFileBytes({kCardA, kCardB})));
}

TEST_F(GiftTableFile, AMissingOrUnreadableFileStartsEmpty) {
  TGiftTable t;
  t.Entries.push_back(Data(kCardA));
  t.Load();
  EXPECT_EQ(t.Count(), 0u);
  // A folder where the file should be cannot be read: empty, and logged.
  dir_.Write("Data/Gec.Dat/x", fixtures::Bytes{1});
  platform::ForgetDirectoryCache();
  t.Load();
  EXPECT_EQ(t.Count(), 0u);
  EXPECT_FALSE(t.Save());
}

TEST(GiftTable, TheRevisionListBlanksOmittedCardsAndAsksForMissingOrStaleOnes) {
  TGiftTable t = TableOf({kCardA, kCardB, kCardC});
  GiftCardEntry newerA = kCardA;
  newerA.Revision = 5;
  const std::vector<uint16_t> ask =
      t.CheckRevisions({{kCardB.CardId, kCardB.Revision}, {41009, 1}, {newerA.CardId, 5}});
  EXPECT_EQ(ask, (std::vector<uint16_t>{41009, kCardA.CardId}));
  // C was not named: blank, its gifts emptied, its gift count kept.
  const GiftItemData& c = t.Entries[2];
  EXPECT_TRUE(c.Blank());
  EXPECT_EQ(c.Revision, 0);
  EXPECT_EQ(c.GiftCount, 1);
  EXPECT_EQ(c.Gifts[0].ItemId, 0);
  EXPECT_EQ(c.Gifts[0].Count, 0);
  // A stays (listed, only out of date) until its details come.
  EXPECT_EQ(t.Entries[0].CardId, kCardA.CardId);
  EXPECT_EQ(t.FileBytes(), Str(fixtures::GiftTableFileBytes({kCardA, kCardB})));
}

// One card 30,000 times at a revision the server never names, against
// 30,000 pairs of that card: every pair is a miss that once walked every entry.
TEST(GiftTable, TheRevisionCheckStaysLinearForOneCardOfManyEntries) {
  constexpr size_t kEntries = 30'000;
  TGiftTable t;
  t.Entries.assign(kEntries, Data({41001, 1, {}}));
  t.Ready.assign(kEntries, 0);
  const std::vector<TGiftRevision> pairs(kEntries, TGiftRevision{41001, 2});
  EXPECT_EQ(t.CheckRevisions(pairs).size(), kEntries);
  EXPECT_LE(t.CheckSteps, 4 * (kEntries + pairs.size()));
  EXPECT_TRUE(std::none_of(t.Entries.begin(), t.Entries.end(),
                           [](const GiftItemData& e) { return e.Blank(); }));
  // A pair that names the revision stops at the first entry of it: the later
  // entries of the card are not listed by it, and become blank.
  t.Entries[5].Revision = 2;
  EXPECT_TRUE(t.CheckRevisions({{41001, 2}}).empty());
  EXPECT_LE(t.CheckSteps, 4 * (kEntries + 1));
  EXPECT_FALSE(t.Entries[5].Blank());
  EXPECT_FALSE(t.Entries[0].Blank());
  EXPECT_TRUE(t.Entries[6].Blank());
  EXPECT_TRUE(t.Entries.back().Blank());
}

TEST(GiftTable, DetailsUpdateTheCardReuseTheFirstBlankAndThenGrow) {
  TGiftTable t = TableOf({kCardA, {}, kCardB, {}});
  GiftItemData newA = Data(kCardA);
  newA.Revision = 7;
  newA.GiftCount = 3;
  newA.Gifts.push_back({20009, 9});
  const GiftItemData d = Data({41004, 1, {{20005, 2}}});
  const GiftItemData e = Data({41005, 1, {}});
  const GiftItemData f = Data({41006, 3, {{20006, 1}}});
  ASSERT_TRUE(t.Update({d, newA, e, f}));
  ASSERT_EQ(t.Count(), 5u);
  EXPECT_EQ(t.Entries[0].Revision, 7);
  EXPECT_EQ(t.Entries[0].Gift(3)->ItemId, 20009);
  EXPECT_EQ(t.Entries[1].CardId, 41004);
  EXPECT_EQ(t.Entries[3].CardId, 41005);
  EXPECT_EQ(t.Entries[4].CardId, 41006);
  EXPECT_EQ(t.Ready, (std::vector<uint8_t>{1, 1, 0, 1, 1}));
  // Fewer gifts than before: the count falls, the file holds only those.
  newA.GiftCount = 1;
  newA.Gifts.resize(1);
  ASSERT_TRUE(t.Update({newA}));
  EXPECT_EQ(t.Entries[0].GiftCount, 1);
  EXPECT_EQ(t.Entries[0].Gift(2), nullptr);
  TGiftTable again;
  again.ReadFileBytes(t.FileBytes());
  EXPECT_EQ(again.Entries[0].GiftCount, 1);
}

TEST(GiftTable, AFullTableTakesNoNewCardButStillUpdatesItsOwn) {
  TGiftTable t;
  t.Entries.resize(TGiftTable::kMaxEntries);
  // Cards 1..65,534, the last one twice: no blank entry, one card id free.
  for (size_t i = 0; i < t.Entries.size(); ++i)
    t.Entries[i].CardId = uint16_t(std::min<size_t>(i + 1, 65'534));
  t.Ready.assign(t.Entries.size(), 0);
  GiftItemData known = Data(kCardA);
  known.CardId = 65'535;
  EXPECT_FALSE(t.Update({Data({1, 9, {}}), known}));
  known.CardId = 1;
  EXPECT_TRUE(t.Update({known}));
  EXPECT_EQ(t.Count(), TGiftTable::kMaxEntries);
  EXPECT_EQ(t.Entries[0].Revision, kCardA.Revision);
  // A revision list of every card but the last keeps all others.
  std::vector<TGiftRevision> all;
  for (uint16_t id = 1; id < 65'535; ++id)
    all.push_back({id, t.Entries[id - 1].Revision});
  EXPECT_TRUE(t.CheckRevisions(all).empty());
  EXPECT_TRUE(t.Entries.back().Blank());
  EXPECT_FALSE(t.Entries[65'533].Blank());
}

}  // namespace gift_table_cases
}  // namespace
