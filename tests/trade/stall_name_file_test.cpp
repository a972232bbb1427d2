// The per-character stall-name file: created with three defaults at first
// use, rewritten with them when it has the wrong number of lines (the name
// of that call lost), the other lines kept byte for byte on a save, and a
// name with a banned word neither loaded nor saved.
#include "features/trade/stall_name_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/trade/stall_windows.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/stall_writers.h"
#include "platform/files.h"
#include "player/player.h"

namespace {

// Loads and saves stall names in a temporary install folder and compares the whole file after each
// step, line ends included. The file belongs to the character of the global LocalPlayer and has
// one line per kind of stall: item, partner, furniture. A load without a usable name gives
// nullopt, which is not the same as an empty name.
constexpr uint32_t kChar = 1234567;
const std::string kDefaults = "Private Shop\r\nPrivate Shop\r\nPrivate Shop\r\n";
// Big5 bytes and a trailing blank, which must come back unchanged.
const std::string kPetLine = "\xa6\xdb\xb0\xca Pets ";
// The tab inside the line would be lost if a save split or trimmed the lines it does not change.
const std::string kToolLine = "Tools\t2";

class StallNameFileTest : public ::testing::Test {
 protected:
  StallNameFileTest() {
    platform::SetInstallRoot(dir_.Path());
    // Each test has a new folder, so directory listings remembered from the one before must go.
    platform::ForgetDirectoryCache();
    player_.CharId = kChar;
    LocalPlayer = &player_;
    StallWindowLinks().CheckNameText = [](std::string_view text) {
      return text.find("damn") == std::string_view::npos;
    };
  }
  ~StallNameFileTest() override {
    // Both globals refer to things of this test, and player_ dies with it.
    StallWindowLinks() = {};
    LocalPlayer = nullptr;
  }
  void Write(const std::vector<std::string>& lines) {
    fixtures::WriteStallNameFile(dir_.Path(), kChar, lines);
  }
  std::string File() const { return fixtures::ReadStallNameFile(dir_.Path(), kChar); }

  fixtures::TempDir dir_;
  TPlayer player_;
};

TEST_F(StallNameFileTest, NamesTheFileByTheSignedCharacterId) {
  EXPECT_EQ(stall_names::FileName(1234567), "User\\VN1234567VenderName.txt");
  // The id is printed as a signed number, so 0xFFFFFFFF becomes -1 in the file name.
  EXPECT_EQ(stall_names::FileName(0xFFFFFFFF), "User\\VN-1VenderName.txt");
}

TEST_F(StallNameFileTest, FirstUseCreatesTheDefaultsThenTheNextSaveStores) {
  // The call that creates the file still returns no name, although the defaults are then in it.
  EXPECT_EQ(stall_names::Load(stall_names::kItemStall), std::nullopt);
  EXPECT_EQ(File(), kDefaults);
  stall_names::Save(stall_names::kItemStall, "Fine Swords");
  EXPECT_EQ(File(), "Fine Swords\r\nPrivate Shop\r\nPrivate Shop\r\n");
  EXPECT_EQ(stall_names::Load(stall_names::kItemStall), "Fine Swords");
}

TEST_F(StallNameFileTest, SaveIntoAMissingFileOnlyCreatesTheDefaults) {
  stall_names::Save(stall_names::kPartnerStall, "Pets");
  EXPECT_EQ(File(), kDefaults);
}

TEST_F(StallNameFileTest, WrongLineCountsAreReplacedAndTheCallsNameLost) {
  const std::vector<std::vector<std::string>> files = {{"A", "B"}, {"A", "B", "C", "D"}, {}};
  for (const auto& lines : files) {
    Write(lines);
    EXPECT_EQ(stall_names::Load(stall_names::kItemStall), std::nullopt) << lines.size();
    EXPECT_EQ(File(), kDefaults) << lines.size();
    // The load has just repaired the file, so the wrong lines are written again to give the save
    // the same start.
    Write(lines);
    stall_names::Save(stall_names::kItemStall, "Lost");
    EXPECT_EQ(File(), kDefaults) << lines.size();
  }
}

TEST_F(StallNameFileTest, SavingOneLineKeepsTheOthersByteForByte) {
  Write({"Old", kPetLine, kToolLine});
  stall_names::Save(stall_names::kItemStall, "New Goods");
  EXPECT_EQ(File(), "New Goods\r\n" + kPetLine + "\r\n" + kToolLine + "\r\n");
  stall_names::Save(stall_names::kFurnitureStall, "Chairs");
  EXPECT_EQ(File(), "New Goods\r\n" + kPetLine + "\r\nChairs\r\n");
  EXPECT_EQ(stall_names::Load(stall_names::kPartnerStall), kPetLine);
}

TEST_F(StallNameFileTest, ABannedWordIsNeitherLoadedNorSaved) {
  Write({"damn shop", "Pets", "Tools"});
  // Only the requested line is checked: the banned first line does not keep the second from
  // loading, and the file stays as it is.
  EXPECT_EQ(stall_names::Load(stall_names::kItemStall), std::nullopt);
  EXPECT_EQ(stall_names::Load(stall_names::kPartnerStall), "Pets");
  stall_names::Save(stall_names::kPartnerStall, "damn pets");
  EXPECT_EQ(File(), "damn shop\r\nPets\r\nTools\r\n");
}

TEST_F(StallNameFileTest, AnEmptyLineEmptiesTheEditor) {
  Write({"", "Pets", "Tools"});
  // An empty line still counts as one of the three, so the file is not replaced by the defaults.
  EXPECT_EQ(stall_names::Load(stall_names::kItemStall), "");
}

TEST_F(StallNameFileTest, WithoutACharacterOrWithABadLineNothingHappens) {
  // 0 and 4 lie just outside the three lines. They are turned away before the file is touched, so
  // even the defaults are not created.
  stall_names::Save(0, "X");
  stall_names::Save(4, "X");
  EXPECT_EQ(stall_names::Load(4), std::nullopt);
  LocalPlayer = nullptr;
  EXPECT_EQ(stall_names::Load(stall_names::kItemStall), std::nullopt);
  EXPECT_EQ(File(), "<none>");
}

}  // namespace
