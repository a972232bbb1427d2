// The client as the program builds it, headless, against the demo server of
// --demo-house-storage, in the own house by hand: the carpet and the
// wallpaper the server lays (62/14, 62/15) drawn on the ground floor, the
// door plate kept (62/46), then upstairs Ann on the special floor and the
// gift there (81/1) lit under the mouse, unlit again once the mouse has
// left, and picked up by a click (81/1), which the server answers by taking
// it off the floor (81/2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/demo_house.h"
#include "fixtures/demo_house_storage.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Storage = fixtures::HouseStorageScene;
using House = fixtures::HouseScene;

bool GiftShown() {
  return SpecFloorItem && SpecFloorItem->OwnerItem.Shown == 1;
}

// The screen point of the gift's middle, as the map is scrolled now.
std::string GiftOnScreen() {
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(Storage::kGiftX + 16 - vx, Storage::kGiftY + 16 - vy);
}

// The gift's picture on screen, as the map is scrolled now.
TRect GiftRect() {
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  const int32_t x = Storage::kGiftX - vx, y = Storage::kGiftY - vy;
  return TRect{x, y, x + SpecFloorItem->PicWidth, y + SpecFloorItem->PicHeight};
}

// The pixels of a rectangle (right and bottom excluded) that differ
// between two frames.
int32_t Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const TRect& r) {
  int32_t n = 0;
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, 600); ++y)
    for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, 800); ++x)
      n += a[size_t(y) * 800 + size_t(x)] != b[size_t(y) * 800 + size_t(x)];
  return n;
}

class E2eHouseStorage : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(),
        [] {
          return UtensilManage && UtensilManage->IndexOfUtensil(House::kChairNumber) != 0 &&
                 UtensilManage->WallCoverings[0] == Storage::kWallpaper && LocalPlayer &&
                 !LocalPlayer->DoorPlate.empty();
        },
        "the house with its coverings");
  }
  bool Say(const std::string& word, const std::function<bool()>& done) {
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + word +
                   "\n4 key 13\n5 move 790 590\n",
               nullptr, done);
  }
};

// Every step by input against the demo server.
TEST_F(E2eHouseStorage, TheCoveringsAreDrawnAndTheGiftIsPickedUp) {
  const ServerChoice choice("", true, {.HouseStorage = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(8);
  EXPECT_EQ(UtensilManage->FloorCoverings[0], Storage::kCarpet);
  EXPECT_EQ(UtensilManage->WallLooks[0], Storage::kWallLook);
  EXPECT_EQ(LocalPlayer->DoorPlate, Storage::kDoorPlate);
  // The carpet on every cell of the ground floor, the wallpaper along its
  // two back edges, the furniture standing on them.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_storage_coverings.png", ShownFrame(), 800, 600),
      "");

  // Upstairs the server lays the gift on the special floor. The mouse
  // rests over the ground floor's cells before.
  Play("2 move 300 420\n4 move 310 430\n");
  ASSERT_TRUE(Say(Storage::kUpstairsWord, [] {
    return LocalPlayer->FloorKind == Storage::kSpecialFloor && GiftShown();
  })) << e2e::FirstFailure(*demo);
  Still(4);
  // Ann stands upstairs once the floor's scene stands; the mouse crossing
  // the floor leaves no hover mark of the furnished floors behind.
  ASSERT_TRUE(Run("2 move 300 420\n4 move 790 590\n", nullptr,
                  [] { return HumManage && HumManage->SceneReady != 0; }));
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_storage_upstairs.png", ShownFrame(), 800, 600),
      "");
  const std::vector<uint16_t> untouched = ShownFrame();
  ASSERT_GT(SpecFloorItem->PicWidth, 0);
  const TRect giftRect = GiftRect();
  // Under the mouse it lights up and shows its name.
  const std::string gift = GiftOnScreen();
  ASSERT_TRUE(Run("2 move " + gift + "\n", nullptr, [] {
    return LocalPlayer->FloorItemHover == 1;
  })) << gift;
  Frame();
  const std::vector<uint16_t> lit = ShownFrame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_storage_gift.png", lit, 800, 600), "");
  EXPECT_GT(Differing(untouched, lit, giftRect), 100) << "lit under the mouse";
  // Then it rests on the bare floor a while. Once the mouse has left, the
  // floor and the gift are drawn as before it came: no hover mark stays.
  const TRect floorSpot{250, 390, 350, 450};
  Play("2 move 300 420\n4 move 302 421\n");
  Frame();
  Still(2);
  EXPECT_EQ(LocalPlayer->FloorItemHover, 0);
  const std::vector<uint16_t> left = ShownFrame();
  EXPECT_EQ(Differing(untouched, left, floorSpot), 0);
  EXPECT_EQ(Differing(untouched, left, giftRect), 0);

  // Its click picks it up (81/1); the server takes it off the floor (81/2).
  ASSERT_TRUE(Run(e2e::ClickAt(gift), nullptr, [] { return !GiftShown(); }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 81, 1),
            std::vector<std::string>{fixtures::HouseStoragePickUpRequest()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The same steps by requests against the demo rules.
TEST_F(E2eHouseStorage, TheDemoServerAnswersTheUpstairsWordAndThePickUp) {
  const ServerChoice choice("", true, {.HouseStorage = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  using fixtures::BodyWriter;
  // The floor's scene then stands: the client's word of it is answered too.
  std::vector<std::string> upstairs = fixtures::HouseStorageUpstairsBodies(e2e::kAccountNumber);
  upstairs.push_back(BodyWriter(5, 4).take());
  ExpectAnswers(*demo, BodyWriter(2, 2).bytes(Storage::kUpstairsWord).take(), upstairs);
  EXPECT_EQ(LocalPlayer->FloorKind, Storage::kSpecialFloor);
  ASSERT_TRUE(GiftShown());
  EXPECT_EQ(SpecFloorItem->OwnerItem.ItemId, Storage::kGift);
  ExpectAnswers(*demo, fixtures::HouseStoragePickUpRequest(),
                fixtures::HouseStoragePickUpAnswer(e2e::kAccountNumber));
  EXPECT_FALSE(GiftShown());
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
