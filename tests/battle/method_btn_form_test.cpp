// The command-button layout file and its chooser: reading whole and damaged
// files into the bar, writing on OK, and what the window shows.
#include "battle/ui/method_btn_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/fast_move.h"
#include "battle/ui/battle_main_form.h"
#include "fixtures/method_button_writers.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Writes layout files of a chosen length, reads them through ReadMethodButtonFile or the bar's
// LoadMethodButtons, and compares what was taken with what stayed in force. The bytes run layout
// byte, fourteen places of two 32-bit numbers, fast-move byte, 114 in total. The fixture puts a
// player, a bar and a chooser behind the globals the game code uses. FastMove() is state shared by
// the bar, the chooser and the tests, so it is reset on both sides of a test.
constexpr uint32_t kId = 123;

std::vector<uint8_t> Bytes(const fixtures::MethodButtonFile& f) {
  const std::string s = fixtures::MethodButtonBytes(f);
  return {s.begin(), s.end()};
}

// Gives place i the pair (100 + i, -200 - i), so a shifted or swapped read shows: place 2 must
// come back as (102, -202). The negative half also proves that the numbers are read as signed.
fixtures::MethodButtonFile Numbered(uint8_t layout, uint8_t fast) {
  fixtures::MethodButtonFile f;
  f.Layout = layout;
  f.FastMove = fast;
  for (int32_t i = 0; i < 14; ++i)
    f.Places[size_t(i)] = {100 + i, -200 - i};
  return f;
}

TEST(MethodButtonFile, ReadsAsFarAsTheFileGoes) {
  struct Case {
    const char* name;
    fixtures::MethodButtonFile file;
    bool hasLayout;
    uint8_t layout;
    size_t places;
    int32_t fast;  // -1: the reading ended inside a place
  };
  // PlaceCount drops whole places, while the cut ends the file after that many bytes. The base
  // file is taken by value, so full stays intact for the next case.
  auto with = [](fixtures::MethodButtonFile f, size_t places, std::optional<size_t> cut) {
    f.PlaceCount = places;
    f.CutAt = cut;
    return f;
  };
  const fixtures::MethodButtonFile full = Numbered(2, 1);
  // Offsets follow from 1 + 8 * places. A cut at 113 = 1 + 8 * 14 ends right before the fast byte,
  // which then counts as off (0). A cut at 30 = 1 + 8 * 3 + 5 leaves three places and five bytes
  // of a fourth, so the fast byte counts as not read (-1).
  const std::vector<Case> cases = {
      {"whole", full, true, 2, 14, 1},
      {"layout byte only", with(full, 0, 1), true, 2, 0, 0},
      // The fast byte after seven places is read as the start of an eighth.
      {"seven places and the fast byte", with(full, 7, {}), true, 2, 7, -1},
      {"no last byte", with(full, 14, 113), true, 2, 14, 0},
      {"a place cut in two", with(full, 14, 1 + 8 * 3 + 5), true, 2, 3, -1},
      {"empty", with(full, 14, 0), false, 0, 0, -1},
      {"a fast byte other than 1 is off", with(Numbered(1, 7), 14, {}), true, 1, 14, 0},
      {"layout byte 3 kept", with(Numbered(3, 0), 14, {}), true, 3, 14, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> b = Bytes(c.file);
    const TMethodButtonFile r = ReadMethodButtonFile(b.data(), b.size());
    EXPECT_EQ(r.HasLayout, c.hasLayout);
    EXPECT_EQ(r.Layout, c.layout);
    ASSERT_EQ(r.Places.size(), c.places);
    if (c.places > 2) {
      EXPECT_EQ(r.Places[2], (std::pair<int32_t, int32_t>{102, -202}));
    }
    EXPECT_EQ(r.FastMove, c.fast);
  }
  // A longer file is read as far as the layout goes.
  std::vector<uint8_t> longer = Bytes(full);
  // Bytes 0 to 113 stay and 186 bytes of filler follow; the result must still come from byte 113.
  longer.resize(300, 0xEE);
  EXPECT_EQ(ReadMethodButtonFile(longer.data(), longer.size()).FastMove, 1);
}

class MethodButtonsTest : public PicDbTest {
 protected:
  // The player's id is the kId that WriteFile and ReadFile use, so the bar and the chooser work on
  // the same file as the tests.
  void SetUp() override {
    PicDbTest::SetUp();
    player_.Id = kId;
    LocalPlayer = &player_;
    bar_ = std::make_unique<TGY_BattleMainForm>();
    BattleMainForm = bar_.get();
    form_ = std::make_unique<TOq_MethodBtn>();
    MethodBtnForm = form_.get();
    FastMove() = {};
  }
  // The chooser goes before the bar, the reverse of their creation, and LocalPlayer is cleared
  // because player_ dies with the fixture.
  void TearDown() override {
    form_.reset();
    bar_.reset();
    LocalPlayer = nullptr;
    FastMove() = {};
    PicDbTest::TearDown();
  }
  void WriteFile(const fixtures::MethodButtonFile& f) {
    fixtures::WriteMethodButtonFile(dir_.Path(), kId, f);
    platform::ForgetDirectoryCache();
  }
  std::vector<uint8_t> ReadFile() {
    std::vector<uint8_t> out;
    platform::ReadWholeFile(MethodButtonFileName(kId), out);
    return out;
  }
  // The fan-out counts as on when at least one button has an anchor other than (0, 0). Buttons are
  // numbered from 1, so the loop includes kButtons.
  bool Fans() const {
    for (int32_t i = 1; i <= TGY_BattleMainForm::kButtons; ++i)
      if (bar_->FButtonAnchor[size_t(i)] != TPoint{0, 0}) return true;
    return false;
  }

  TPlayer player_;
  std::unique_ptr<TGY_BattleMainForm> bar_;
  std::unique_ptr<TOq_MethodBtn> form_;
};

TEST_F(MethodButtonsTest, NoFileGivesTheRingAtItsDefaultsAndKeepsTheFastMove) {
  bar_->ApplyLayout(2, 0);
  FastMove().Applied = 1;
  bar_->LoadMethodButtons();
  EXPECT_EQ(bar_->FLayout, 1);
  EXPECT_EQ(bar_->FButtonPos[1], (TPoint{78, 16}));
  EXPECT_TRUE(Fans());
  EXPECT_EQ(FastMove().Applied, 1);
}

TEST_F(MethodButtonsTest, ALayoutByteAloneKeepsTheRingPlacesAndTurnsFastMoveOff) {
  fixtures::MethodButtonFile f = Numbered(2, 1);
  f.PlaceCount = 0;
  // PlaceCount 0 alone would still leave the fast byte behind the layout byte; the cut at 1
  // removes it. The missing byte reads as 0, not -1, and that is why Applied goes from 1 to 0.
  f.CutAt = 1;
  WriteFile(f);
  FastMove().Applied = 1;
  bar_->LoadMethodButtons();
  EXPECT_EQ(bar_->FLayout, 2);
  EXPECT_EQ(bar_->FButtonPos[1], (TPoint{78, 16})) << "the ring's places stay";
  EXPECT_TRUE(Fans());
  EXPECT_EQ(FastMove().Applied, 0);
}

TEST_F(MethodButtonsTest, PlacesEqualToTheRingKeepTheFanOutAndOneMovedPlaceStopsIt) {
  bar_->ApplyLayout(1, 0);
  fixtures::MethodButtonFile f;
  // Button i is stored at index i - 1. Copying the bar's own places gives a file that differs from
  // the ring nowhere, so the fan-out has to stay.
  for (int32_t i = 1; i <= 14; ++i)
    f.Places[size_t(i - 1)] = {bar_->FButtonPos[size_t(i)].X, bar_->FButtonPos[size_t(i)].Y};
  f.FastMove = 1;
  WriteFile(f);
  bar_->LoadMethodButtons();
  EXPECT_TRUE(Fans());
  EXPECT_EQ(FastMove().Applied, 1);

  f.Places[4] = {300, 400};  // button 5
  WriteFile(f);
  bar_->LoadMethodButtons();
  EXPECT_FALSE(Fans());
  EXPECT_EQ(bar_->FButtonPos[5], (TPoint{300, 400}));
  EXPECT_EQ(bar_->FButtonPos[4], (TPoint{2, 16})) << "the others keep the ring's places";
}

TEST_F(MethodButtonsTest, APlaceCutInTwoKeepsWhatWasReadAndLeavesTheFastMove) {
  fixtures::MethodButtonFile f = Numbered(2, 1);
  // 20 bytes: the layout byte, two whole places and three bytes of a third. The fast byte is never
  // reached, so Applied keeps its 1.
  f.CutAt = 1 + 8 * 2 + 3;
  WriteFile(f);
  FastMove().Applied = 1;
  bar_->LoadMethodButtons();
  EXPECT_EQ(bar_->FButtonPos[2], (TPoint{101, -201}));
  EXPECT_EQ(bar_->FButtonPos[3], (TPoint{49, -34})) << "the cut place is not taken";
  EXPECT_EQ(FastMove().Applied, 1);
}

// A damaged layout byte stays as stored, and the bar treats anything but 1
// as the fixed bar.
TEST_F(MethodButtonsTest, ALayoutByteOtherThanOneActsAsTheFixedBar) {
  for (uint8_t layout : {uint8_t(0), uint8_t(3)}) {
    SCOPED_TRACE(int(layout));
    fixtures::MethodButtonFile f;
    f.Layout = layout;
    f.PlaceCount = 0;
    WriteFile(f);
    bar_->LoadMethodButtons();
    EXPECT_EQ(bar_->FLayout, layout);
    bar_->ButtonRightDown(4);
    EXPECT_EQ(bar_->FDraggedButton, 4) << "buttons drag as in the fixed bar";
    bar_->ButtonRightUp();
    form_->Show();
    EXPECT_FALSE(form_->FChoiceRing);
    form_->Hide();
    bar_->ApplyLayout(bar_->FLayout, 0);
    EXPECT_EQ(bar_->FButtons[1]->Hint, "RMB to drag");
    EXPECT_EQ(bar_->FButtonPos[1], (TPoint{549, 500}));
  }
}

TEST_F(MethodButtonsTest, OkWritesTheFileThenAppliesTheChoice) {
  bar_->ApplyLayout(1, 0);
  const TPoint ringFirst = bar_->FButtonPos[1];
  form_->Show();
  form_->LayoutChoiceClick(2);
  form_->FastMoveClick();
  form_->Confirm();
  const std::vector<uint8_t> bytes = ReadFile();
  // 1 + 14 * 8 + 1 bytes. The layout byte is already the chosen 2, but the places are still the
  // ring's, since the choice is applied after the writing.
  ASSERT_EQ(bytes.size(), 114u);
  EXPECT_EQ(bytes[0], 2);
  // The places in force when OK was pressed: the ring's.
  const TMethodButtonFile read = ReadMethodButtonFile(bytes.data(), bytes.size());
  EXPECT_EQ(read.Places[0], (std::pair<int32_t, int32_t>{ringFirst.X, ringFirst.Y}));
  EXPECT_EQ(bytes[113], 1);
  EXPECT_EQ(bar_->FLayout, 2);
  EXPECT_EQ(bar_->FButtons[1]->Hint, "RMB to drag") << "the hints show at once";
  EXPECT_EQ(FastMove().Applied, 1);
  EXPECT_FALSE(form_->Visible);

  // The next world entry reads it back.
  bar_->ApplyLayout(1, 0);
  // The bar is back on the ring and the fast move is cleared, so the values expected below can
  // come from nowhere but the file.
  FastMove() = {};
  bar_->LoadMethodButtons();
  EXPECT_EQ(bar_->FLayout, 2);
  EXPECT_EQ(FastMove().Applied, 1);
}

TEST_F(MethodButtonsTest, OpeningShowsTheLayoutInForceWhateverWasTickedBefore) {
  bar_->ApplyLayout(1, 0);
  form_->Show();
  form_->LayoutChoiceClick(2);
  form_->FastMoveClick();
  EXPECT_EQ(form_->FRingMark->PictureName, "btn_UnCheck_1");
  EXPECT_EQ(form_->FFixedMark->PictureName, "btn_Check_1");
  form_->Hide();  // closed without OK

  form_->Show();
  EXPECT_TRUE(form_->FChoiceRing);
  EXPECT_EQ(form_->FRingMark->PictureName, "btn_Check_1");
  EXPECT_EQ(FastMove().Ticked, 0);
  EXPECT_TRUE(ReadFile().empty()) << "only OK writes";
}

TEST_F(MethodButtonsTest, TheChooserWithTheFixedBarChosenAndFastMoveTicked) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  platform::ForgetDirectoryCache();
  bar_->ApplyLayout(2, 0);
  // Applied is set before Show, as opening takes the tick from the state in force.
  FastMove().Applied = 1;
  form_->Show();
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice device;
  device.InputMouseMove(0, 799, 599);
  form_->PaintTree(device);
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < TOq_MethodBtn::kHeight; ++y)
    for (int32_t x = 0; x < TOq_MethodBtn::kWidth; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/method_button_chooser.png", crop,
                                  TOq_MethodBtn::kWidth, TOq_MethodBtn::kHeight),
            "");
}

}  // namespace
