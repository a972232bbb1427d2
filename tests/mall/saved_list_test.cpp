// The saved list: adding, moving and evicting entries; the file read back in
// order, cut or damaged; the file written whole from memory; its name from
// the character id.
#include <fstream>
#include <iterator>

#include "fixtures/mall_saved_list_writers.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/mall/cart_fixture.h"

namespace malltest {
namespace {

using fixtures::SavedListEntry;

class SavedListTest : public MallCartTest {
 protected:
  SavedListTest() {
    // Offers 1..40 of category 1, one of category 9 (kept in list 7).
    for (uint16_t n = 1; n <= 40; ++n)
      Catalogue({Offer(uint16_t(1000 + n), 1, 10, 1, n)});
    Catalogue({Offer(3000, 9, 10, 5, 77)});
  }
  std::vector<uint16_t> Items() const {
    std::vector<uint16_t> ids;
    for (const std::string& slot : mall_.SavedOrder)
      ids.push_back(mall_.Saved[size_t(std::stoi(slot))].ItemId);
    return ids;
  }
  void Add(uint16_t n, bool write = false) {
    mall_.AddSavedOffer(uint16_t(1000 + n), n, write, 1, 1);
  }
  std::string Path() const { return fixtures::SavedListPath(kMe); }
  void WriteFile(const std::string& bytes) {
    platform::CreateDir("User");
    std::ofstream(platform::InstallRoot() + Path(), std::ios::binary) << bytes;
  }
  std::string ReadFile() const {
    std::ifstream in(platform::InstallRoot() + Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static SavedListEntry Entry(uint16_t n) { return {uint16_t(1000 + n), 1, n, 1}; }
};

TEST_F(SavedListTest, TheThirtyThirdOfferEvictsTheOldest) {
  for (uint16_t n = 1; n <= 33; ++n)
    Add(n);
  EXPECT_EQ(mall_.SavedCount, 32);
  ASSERT_EQ(mall_.SavedOrder.size(), 32u);
  EXPECT_EQ(mall_.SavedOrder.back(), "1");  // the oldest's slot
  EXPECT_EQ(Items().front(), 1002);
  EXPECT_EQ(Items().back(), 1033);
}

TEST_F(SavedListTest, ASavedOfferAddedAgainMovesToTheNewestPlace) {
  Add(1);
  Add(2);
  Add(3);
  Add(1);
  EXPECT_EQ(Items(), (std::vector<uint16_t>{1002, 1003, 1001}));
  EXPECT_EQ(mall_.SavedCount, 3);
  // The category-9 offer is found in list 7; an offer gone from the
  // catalogue removes its old entry and adds nothing.
  mall_.AddSavedOffer(3000, 77, false, 5, 9);
  EXPECT_EQ(Items().back(), 3000);
  mall_.PointOffers.At(1, 2)->ItemId = 0;
  Add(2);
  EXPECT_EQ(Items(), (std::vector<uint16_t>{1003, 1001, 3000}));
  EXPECT_EQ(mall_.SavedCount, 4);
  mall_.AddSavedOffer(1005, 5, false, 1, 8);  // category 8 is never saved
  EXPECT_EQ(Items().size(), 3u);
}

TEST_F(SavedListTest, TheFileIsReadBackInOrderAsFarAsItIsWhole) {
  const auto lines = fixtures::SavedListLines({Entry(3), Entry(1), Entry(2)});
  ASSERT_EQ(lines.size(), 13u);
  struct Case {
    const char* Name;
    std::string File;
    std::vector<uint16_t> Items;
  };
  const std::string whole = fixtures::SavedListFile(lines);
  std::vector<uint16_t> badMarker = lines;
  badMarker[0] = 99;
  const Case cases[] = {
      {"whole", whole, {1003, 1001, 1002}},
      {"cut after the tenth line", whole.substr(0, 30), {1003, 1001}},
      {"cut inside a line", whole.substr(0, 38), {1003, 1001}},
      {"a length past the end", whole.substr(0, 27) + "\x09\x01", {1003, 1001}},
      {"bad marker", fixtures::SavedListFile(badMarker), {1003, 1001, 1002}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile(c.File);
    mall_.ReadSavedList();
    EXPECT_EQ(Items(), c.Items);
  }
  // Without a catalogue nothing is found; without a file nothing is read.
  WriteFile(whole);
  mall_.PointOffers.Clear();
  mall_.ReadSavedList();
  EXPECT_TRUE(Items().empty());
  std::remove((platform::InstallRoot() + Path()).c_str());
  mall_.ReadSavedList();
  EXPECT_EQ(mall_.SavedCount, 0);
}

TEST_F(SavedListTest, ASaveFromTheServerWritesTheListAsItIsInMemory) {
  WriteFile(fixtures::SavedListFile(
      fixtures::SavedListLines({Entry(1), Entry(2), Entry(3), Entry(4), Entry(5)})));
  // Not read yet in this run: the file then holds the one new entry.
  Receive(B({75, 14, 1, 1006 & 0xFF, 1006 >> 8, 6, 0, 1}));
  EXPECT_EQ(ReadFile(), fixtures::SavedListFile(fixtures::SavedListLines({Entry(6)})));
  mall_.ReadSavedList();
  Add(2, true);
  EXPECT_EQ(ReadFile(), fixtures::SavedListFile(fixtures::SavedListLines({Entry(6), Entry(2)})));
  // A cut 75/14 adds nothing.
  EXPECT_THROW(Receive(B({75, 14, 1, 1007 & 0xFF, 1007 >> 8, 7, 0})), net::RangeError);
  EXPECT_EQ(Items(), (std::vector<uint16_t>{1006, 1002}));
}

TEST_F(SavedListTest, TheFileIsNamedByTheIdFoldedWithTheConstant) {
  platform::ClientSettings().Set("mall.saved_list_id", "0x0F");
  EXPECT_EQ(mall_.SavedListFileId(), std::to_string(int32_t(kMe ^ 0x0F)));
  player_.CharId = 0x80000000u;
  platform::ClientSettings().Set("mall.saved_list_id", "1");
  EXPECT_EQ(mall_.SavedListFileId(), "-2147483647");
  platform::ClientSettings().Clear();
  player_.CharId = kMe;
  EXPECT_EQ("User/shm" + mall_.SavedListFileId() + ".asd", Path());
}

}  // namespace
}  // namespace malltest
