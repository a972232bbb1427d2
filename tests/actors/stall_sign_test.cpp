// Stalls on player-type actors: opening and closing with the shared sign,
// the stall name's cut, the sign's double click and the sign drawn over the
// head (placement, gates, and the real pixels against a golden).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_stalls.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "gui/input/input_device.h"
#include "net/connect.h"
#include "platform/app_state.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/actors/actor_world.h"
#include "tests/support/golden_image.h"
#include "text/draw_font.h"

namespace {

constexpr uint32_t kOwnId = 7001;
constexpr uint32_t kSellerId = 7002;

// What the sign drawing asks of the picture database.
class SignPictures : public TFigurePictures {
 public:
  // Installs itself as the global picture source for its lifetime. Copying is deleted because a
  // copy's destructor would clear the pointer while the first object is still in use.
  SignPictures() { SetFigurePictures(this); }
  ~SignPictures() override { SetFigurePictures(nullptr); }
  SignPictures(const SignPictures&) = delete;
  SignPictures& operator=(const SignPictures&) = delete;

  int32_t IndexOfName(std::string_view name) override {
    return name == TVenderItem::kPictureName ? 9 : -1;
  }
  int32_t PicWidth(int32_t) override { return 120; }
  int32_t PicHeight(int32_t) override { return 20; }
  void DrawToBuffer(int32_t index, int32_t x, int32_t y) override {
    Drawn.push_back("picture " + std::to_string(index) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  void DrawBackText(int32_t x, int32_t y, std::string_view text, uint32_t colour, uint32_t, int32_t,
                    int32_t lineStep, int32_t wrap) override {
    Drawn.push_back("text " + std::string(text) + " at " + std::to_string(x) + "," +
                    std::to_string(y) + " colour " + std::to_string(colour) + " step " +
                    std::to_string(lineStep) + " wrap " + std::to_string(wrap));
  }
  std::vector<std::string> Drawn;
};

// Sets up a local player with an open connection and records what the stall code asks of its
// links: windows shown, owner set, requests composed. The stubs read the fixture's members when
// called, so a test can change locked_ between steps.
class StallTest : public ::testing::Test {
 protected:
  StallTest() {
    local_.CharId = kOwnId;
    world_.Local = &local_;
    world_.Install();
    TStallLinks& links = StallLinks();
    // The tables answer 100 + style (item) and 200 + style (pet).
    links.ItemStallSignPicture = [](int32_t style) { return 100 + style; };
    links.PetStallSignPicture = [](int32_t style) { return 200 + style; };
    links.TradeLocked = [this] { return locked_; };
    links.ShowOwnStallWindows = [this](bool item, bool pet, bool furniture) {
      shown_.emplace_back(item, pet, furniture);
    };
    links.SetStallOwner = [this](uint32_t id) { owner_ = id; };
    // A request is noted when it is composed, as "major/minor argument", for example "23/32 7002".
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t arg) {
      sent_.push_back(std::to_string(major) + "/" + std::to_string(minor) + " " +
                      std::to_string(arg));
      return std::string();
    });
    FConnect = &connect_;
    SocketOpenedFlag = 1;
  }
  ~StallTest() override {
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    TFConnect::SetComposer(nullptr);
    // The stubs capture this fixture, so the links and the composer must be reset before it goes
    // away.
    StallLinks() = {};
    FigureLinks() = {};
    FreePlayersArray();
    actortest::ActorWorld::Remove();
  }

  // Puts a fresh seller into the slot and destroys the one that was there. The reference holds
  // until the slot is refilled or the array is freed.
  TPlayers& Seller(int32_t slot = 3) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = kSellerId;
    return *PlayersArray[size_t(slot)];
  }

  actortest::LocalStandIn local_;
  actortest::ActorWorld world_;
  TFConnect connect_;
  bool locked_ = false;
  uint32_t owner_ = 0;
  std::vector<std::tuple<bool, bool, bool>> shown_;
  std::vector<std::string> sent_;
};

TEST_F(StallTest, StallNameKeepsThirteenBytesWithoutSplittingBig5) {
  struct Case {
    std::string Name, Kept;
  } cases[] = {
      {"Fine Swords", "Fine Swords"},
      {"Fine Swords Cheap", "Fine Swords C"},
      // a Big5 pair across the 13th byte goes whole
      {"Twelve bytes\xA4\xA4!", "Twelve bytes"},
      {"Eleven byte\xA4\xA4!", "Eleven byte\xA4\xA4"},
  };
  // The cut is at 13 bytes. After the 12 bytes of "Twelve bytes" a pair would fill bytes 13 and
  // 14, so it is dropped whole; after the 11 of "Eleven byte" it ends exactly on 13 and stays.
  // Each pass opens over the stall left by the one before, and the name is replaced.
  for (const Case& c : cases) {
    local_.OpenItemStall(c.Name, 1);
    EXPECT_EQ(local_.StallName, c.Kept) << c.Name;
    ASSERT_TRUE(local_.StallSign);
    EXPECT_EQ(local_.StallSign->OwnerId, kOwnId);
  }
}

TEST_F(StallTest, KindsShareOneSignAndCloseItTogether) {
  local_.OpenItemStall("Goods", 2);
  EXPECT_EQ(local_.StallSignPicture, 102);
  const TVenderItem* sign = local_.StallSign.get();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->PictureIndex, -1);  // no "panel_VenderName_1" in the database

  local_.OpenPetStall("Pets", 4);
  // The pet stall reuses the sign object but takes over name, style and picture: 200 + 4 = 204.
  // The item stall stays open beside it.
  EXPECT_EQ(local_.StallSign.get(), sign);
  EXPECT_EQ(std::tuple(local_.ItemStallOpen, local_.PetStallOpen, local_.StallName,
                       local_.StallSignPicture, local_.StallStyle),
            std::tuple(uint8_t(1), uint8_t(1), std::string("Pets"), 204, uint8_t(4)));

  // The furniture stall takes the odd sign 2 x style - 1 of the item table.
  local_.OpenSecondStall("Chairs", 3);
  // Style 3 becomes 2 x 3 - 1 = 5, and the item table answers 100 + 5.
  EXPECT_EQ(std::tuple(local_.SecondStallOpen, local_.StallStyle, local_.StallSignPicture),
            std::tuple(uint8_t(1), uint8_t(5), 105));
  // A style whose number leaves the byte changes nothing.
  local_.SecondStallOpen = 0;
  // 2 x 200 - 1 = 399 is more than the 255 a byte can hold. The flag was zeroed just before, so a
  // flag or name set ahead of the range check would show in the next line.
  EXPECT_THROW(local_.OpenSecondStall("Tables", 200), ERangeError);
  EXPECT_EQ(std::tuple(local_.SecondStallOpen, local_.StallName), std::tuple(0, "Chairs"));

  // Closes the item stall and removes what the kinds share: sign, name, picture and style. The pet
  // stall's own flag stays set.
  local_.CloseStall();
  EXPECT_EQ(std::tuple(local_.ItemStallOpen, local_.PetStallOpen, local_.StallName,
                       local_.StallSignPicture, local_.StallStyle),
            std::tuple(uint8_t(0), uint8_t(1), std::string(), -1, uint8_t(0)));
  EXPECT_FALSE(local_.StallSign);

  local_.OpenSecondStall("Chairs", 1);
  // The sign goes although PetStallOpen is still 1: closing one kind does not look at whether
  // another is open.
  local_.CloseSecondStall();
  EXPECT_EQ(local_.SecondStallOpen, 0);
  EXPECT_FALSE(local_.StallSign);
}

TEST_F(StallTest, DoubleClickOpensOwnWindowsOrAsksForTheSellersGoods) {
  struct Case {
    const char* What;
    uint32_t Owner;
    bool InView, Locked;
    uint32_t Recorded;
    std::vector<std::string> Sent;
    size_t OwnWindows;
  } cases[] = {
      {"own sign", kOwnId, false, false, 0, {}, 1},
      {"seller in view", kSellerId, true, false, kSellerId, {"23/32 7002", "23/67 7002"}, 0},
      {"seller gone", kSellerId, false, false, kSellerId, {}, 0},
      {"trade locked", kSellerId, true, true, 0, {}, 0},
  };
  // Both flags belong to the local player and decide what a click on the own sign shows: item and
  // pet, but no furniture.
  local_.ItemStallOpen = 1;
  local_.PetStallOpen = 1;
  for (const Case& c : cases) {
    // Empties the view so that a seller from an earlier case cannot be found in the "seller gone"
    // case.
    FreePlayersArray();
    if (c.InView) {
      TPlayers& seller = Seller();
      seller.ItemStallOpen = 1;
      seller.SecondStallOpen = 1;
    }
    owner_ = 0;
    shown_.clear();
    sent_.clear();
    locked_ = c.Locked;
    // The sign stands alone here, tied to no actor, so the owner id given to Setup is what picks
    // the outcome. A seller who has left is still recorded as owner but gets no request; a trade
    // lock stops both.
    TVenderItem sign;
    sign.Setup("Goods", c.Owner);
    sign.DblClick();
    EXPECT_EQ(owner_, c.Recorded) << c.What;
    EXPECT_EQ(sent_, c.Sent) << c.What;
    // Must stop on a wrong count, because shown_[0] is read next.
    ASSERT_EQ(shown_.size(), c.OwnWindows) << c.What;
    if (c.OwnWindows) {
      EXPECT_EQ(shown_[0], std::tuple(true, true, false));
    }
  }
}

TEST_F(StallTest, SignStandsOverTheHeadWithItsName) {
  SignPictures pictures;
  TPlayers& seller = Seller();
  seller.ScreenX = 300;
  seller.ScreenY = 400;
  seller.HeadOffset = 90;
  seller.OpenItemStall("Swords", 1);
  TFq_HInputDevice device;
  InputDevice = &device;
  device.SetMousePos(250, 285);  // on the sign

  seller.DrawStallSign();
  // The 120 wide plate is centred on ScreenX: 300 - 60 = 240. Its top is 30 above the head: 400 -
  // 90 - 30 = 280. The name is centred at 8 pixels a byte, so six letters give 300 - 24 = 276 and
  // a wrap of 48.
  EXPECT_EQ(pictures.Drawn,
            (std::vector<std::string>{"picture 9 at 240,280",
                                      "text Swords at 276,282 colour 16711680 step 12 wrap 48"}));
  // The mouse at 250,285 lies within the plate, and drawing the sign is what makes it the object
  // under the mouse.
  EXPECT_EQ(device.FStopObject, seller.StallSign.get());

  struct Gate {
    const char* What;
    std::function<void()> Set, Undo;
  } gates[] = {
      {"viewer", [] { FigureLinks().ViewerShown = [] { return true; }; },
       [] { FigureLinks().ViewerShown = nullptr; }},
      {"guide book", [this] { local_.GuideBookOpen = 1; }, [this] { local_.GuideBookOpen = 0; }},
      {"no stall", [&] { seller.ItemStallOpen = 0; }, [&] { seller.ItemStallOpen = 1; }},
  };
  for (const Gate& g : gates) {
    pictures.Drawn.clear();
    // The earlier draw left the sign here, so it is cleared to show that a gated draw does not
    // claim the mouse either.
    device.FStopObject = nullptr;
    g.Set();
    seller.DrawStallSign();
    EXPECT_TRUE(pictures.Drawn.empty()) << g.What;
    EXPECT_EQ(device.FStopObject, nullptr) << g.What;
    // Each gate is lifted again so that the next one is tested alone.
    g.Undo();
  }
  // A pet stall alone shows the sign too, but not without one.
  seller.ItemStallOpen = 0;
  seller.PetStallOpen = 1;
  pictures.Drawn.clear();
  seller.DrawStallSign();
  EXPECT_EQ(pictures.Drawn.size(), 2u);
  // The pet stall is still marked open, so this draw has to cope with a missing sign.
  seller.StallSign.reset();
  pictures.Drawn.clear();
  seller.DrawStallSign();
  EXPECT_TRUE(pictures.Drawn.empty());
  // The device is a local of this test, so the global pointer must not outlive it.
  InputDevice = nullptr;
}

// The real picture database and font: the sample installation's plate with
// a stall name on it, over a plain ground.
TEST_F(StallTest, SignAndNamePixels) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  // Directory listings cached for another root would hide the new one's files. The same call at
  // the end drops the entries of the temporary folder.
  platform::ForgetDirectoryCache();
  platform::SetAppMinimised(false);
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  constexpr uint16_t kGround = 0x4228;
  std::fill_n(FrameBuffer, size_t(800) * 600, kGround);
  PictureMemoryTotal = 0;
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::StallNamePlate()), TVenderItem::kPictureName, "", 0,
                    true);
  // The font files must exist before TDrawFont is given their folder.
  fixtures::WriteSampleFonts(dir.Path());
  DrawFont = new TDrawFont(dir.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);

  TPlayers& seller = Seller();
  seller.ScreenX = 80;
  seller.ScreenY = 70;
  seller.HeadOffset = 30;
  seller.OpenItemStall("Fine Swords", 1);
  seller.DrawStallSign();

  constexpr int32_t kW = 140, kH = 30;
  std::vector<uint16_t> shot;
  // Copies the top left 140 x 30 pixels out of rows that are 800 wide.
  for (int32_t y = 0; y < kH; ++y)
    shot.insert(shot.end(), FrameBuffer + size_t(y) * 800, FrameBuffer + size_t(y) * 800 + kW);
  EXPECT_EQ(fixtures::CheckGolden("tests/actors/golden/stall_sign.png", shot, kW, kH), "");
  // The plate sits at (20, 10); the name starts at 80 - 4 x 11 in the
  // game's colour FF0000 (blue: the low byte is red).
  EXPECT_NE(shot[size_t(12) * kW + 22], kGround);
  // FF0000 with red in the low byte is full blue, which is 0x001F in a 5-6-5 pixel.
  EXPECT_TRUE(std::any_of(shot.begin(), shot.end(), [](uint16_t c) { return c == 0x001F; }));

  // The font and the picture database both hold the frame buffer as their target, so they go
  // before the buffers are freed.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
  delete PicDB;
  PicDB = nullptr;
  PictureMemoryTotal = 0;
  FreeWorkBuffers();
  platform::ForgetDirectoryCache();
}

}  // namespace
