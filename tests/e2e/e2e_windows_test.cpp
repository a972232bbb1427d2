// The client as the program builds it, headless, against the demo servers,
// played through input: which window lies on top, what Esc closes, where
// typed keys go, and which parts of the interface stay on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/travel/gps_list_form.h"
#include "fixtures/demo_maps.h"
#include "fixtures/fake_game_server.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"

namespace {

class E2eWindows : public e2e::InputClientFixture {
 protected:
  // The pixels of the shown frame inside a rectangle, row by row.
  std::vector<uint16_t> PixelsIn(const TRect& r) const {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, 600); ++y)
      for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, 800); ++x)
        out.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return out;
  }
  static TRect Overlap(const TRect& a, const TRect& b) {
    return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom));
  }
  bool ToggleBag(bool shown) {
    return Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
        [shown] { return EquipForm->Visible == shown; }, 20);
  }
};

bool MapsEntryArrived() {
  using Scene = fixtures::MapsScene;
  return LocalPlayer && LocalPlayer->Inventory[Scene::kGpsSlot].ItemId == Scene::kGpsItem;
}

// The GPS used from the bag by a double click opens over the bag: where the
// two cross, the frame shows the GPS list as it looks with the bag away.
TEST_F(E2eWindows, AWindowOpenedFromTheBagComesInFrontOfIt) {
  const ServerChoice choice("", true, {.Maps = true});
  if (!EnterDemoWorldUntil(choice.Demo(), MapsEntryArrived, "the bag")) return;
  ASSERT_TRUE(ToggleBag(true));
  const TFq_GrBasic& gps = *EquipForm->Icons[fixtures::MapsScene::kGpsSlot];
  Play("2 move " + e2e::Centre(gps) + "\n3 dblclick " + e2e::Centre(gps) + "\n5 move 700 560\n");
  ASSERT_TRUE(Run("", nullptr, [] { return GPS2Form->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  const TRect both = Overlap(GPS2Form->AbsoluteRect(), EquipForm->AbsoluteRect());
  ASSERT_GT(both.Right - both.Left, 40);
  ASSERT_GT(both.Bottom - both.Top, 40);
  const std::vector<uint16_t> withBag = PixelsIn(both);
  ASSERT_TRUE(ToggleBag(false));
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(GPS2Form->Visible);
  EXPECT_TRUE(withBag == PixelsIn(both));
}

}  // namespace
