// The egg machines' prizes in the sample installation: every prize of both
// machines has its item record with a name and its icon, and a sample
// written before them gains both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/sample_install.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_egg_prizes.h"
#include "fixtures/table_writers.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "tests/support/sample/sample_copy.h"

namespace {

// Walks the game's own prize slots and holds the fixture's prize list, the item table and the icon
// names against them, so a prize changed in only one place fails here.
TEST(SampleEggPrizes, EveryPrizeOfBothMachinesHasItsNamedRecordAndIcon) {
  TFItem items;
  tables::ListNoticeSink notices;
  items.LoadFromBytes(fixtures::SampleItemTable().Write(), {}, notices);
  std::set<std::string> icons;
  for (const fixtures::NamedPicture& p : fixtures::SampleEggPrizePictures())
    icons.insert(p.Name);
  for (const uint8_t type : {uint8_t(6), uint8_t(37)}) {
    // Slots count from 1 while the fixture's list counts from 0: slot 1 reads element 0.
    for (int32_t slot = 1; slot <= TTrunEggGame::kPrizes; ++slot) {
      SCOPED_TRACE(std::to_string(type) + " slot " + std::to_string(slot));
      const uint16_t id = TTrunEggGame::PrizeItem(type, slot);
      const fixtures::EggPrize& prize = fixtures::SampleEggPrizes(type)[size_t(slot - 1)];
      EXPECT_EQ(prize.Id, id);
      const uint16_t n = items.IndexOf(id);
      // Index 0 stands for an id without a record; the assertion ends the whole test there, before
      // the index is used for the picture number.
      ASSERT_NE(n, 0);
      EXPECT_EQ(items.GetName(id), prize.Name);
      EXPECT_LE(items.GetName(id).size(), 14u) << "the machine cuts names at 14 bytes";
      EXPECT_EQ(icons.count(std::to_string(items.PictureNumber(n, 0))), 1u);
    }
  }
}

TEST(SampleEggPrizes, ASampleWrittenBeforeThePrizesGainsThem) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  const fixtures::Bytes now = fixtures::SampleItemTable().Write();
  // The prizes are the table's last records.
  const size_t prizes = 2 * TTrunEggGame::kPrizes * size_t(tables::kItemLayout.RecordSize);
  // Keeps the cut below inside the buffer, with at least one byte left to write.
  ASSERT_GT(now.size(), prizes);
  dir.Write("Data/Item.Dat", fixtures::Bytes(now.begin(), now.end() - ptrdiff_t(prizes)));
  const std::filesystem::path icon = root / "menu" / "skins" / "default" / "5504.bmp";
  // The copied sample already has this icon, so without the removal the last check would prove
  // nothing.
  std::filesystem::remove(icon);
  WriteSampleInstallation(dir.Path());
  std::ifstream in(root / "Data" / "Item.Dat", std::ios::binary);
  // Comparing the whole file shows that the prizes return and that the records before them keep
  // their bytes and order.
  EXPECT_EQ(fixtures::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            now);
  EXPECT_TRUE(std::filesystem::exists(icon));
}

}  // namespace
