// The client as the program builds it, headless, against the demo servers,
// played through input: which window lies on top, what Esc closes, where
// typed keys go, and which parts of the interface stay on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "features/mall/eight_twelve_form.h"
#include "features/travel/gps_list_form.h"
#include "features/travel/map_frame.h"
#include "fixtures/demo_maps.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/main_status.h"
#include "hud/popups/pop_info_form.h"
#include "hud/status_info_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/npc_shop.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "world/actor_set.h"
#include "world/map.h"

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
  // Frames until the small map at the top right is built and drawn.
  bool SmallMapShown() {
    return Run("", nullptr, [] {
      if (!MainMapFrame || !MainMapFrame->Visible || MainMapFrame->SmallMap->Parts.empty())
        return false;
      for (const TMapInfo& part : MainMapFrame->SmallMap->Parts)
        if (part.PictureIndex >= 0 && !part.Complete) return false;
      return true;
    });
  }
  // The shown parts of the interface that stay on the screen.
  std::vector<uint16_t> InterfacePixels() const {
    std::vector<uint16_t> all;
    for (const TFq_GrBasic* part :
         {static_cast<TFq_GrBasic*>(MainStatus), static_cast<TFq_GrBasic*>(MainMapFrame)}) {
      const std::vector<uint16_t> p = PixelsOf(*part);
      all.insert(all.end(), p.begin(), p.end());
    }
    return all;
  }
  // The first shown button of a window whose picture is one of names.
  static const TFq_GrBasic* ButtonOf(const TFq_GrBasic& window,
                                     std::initializer_list<std::string_view> names) {
    for (const TFq_GrBasic* c : window.Children) {
      if (!c || !c->Visible) continue;
      for (std::string_view name : names)
        if (c->PictureName == name) return c;
      if (const TFq_GrBasic* inner = ButtonOf(*c, names)) return inner;
    }
    return nullptr;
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

// The item pop-up of a bag item stays drawn over the bag when the item is
// clicked (the click brings the bag to the front): its yellow lines show
// where it lies over the bag.
TEST_F(E2eWindows, AnItemsPopupStaysAboveTheWindowItsItemIsClickedIn) {
  const ServerChoice choice("", true, {.Maps = true});
  if (!EnterDemoWorldUntil(choice.Demo(), MapsEntryArrived, "the bag")) return;
  ASSERT_TRUE(ToggleBag(true));
  const TFq_GrBasic& gps = *EquipForm->Icons[fixtures::MapsScene::kGpsSlot];
  ASSERT_TRUE(Run("2 move " + e2e::Centre(gps) + "\n", nullptr,
                  [] { return PopInfoForm && PopInfoForm->Visible; }));
  const auto yellowOverBag = [&] {
    const std::vector<uint16_t> shown =
        PixelsIn(Overlap(PopInfoForm->AbsoluteRect(), EquipForm->AbsoluteRect()));
    return std::count(shown.begin(), shown.end(), uint16_t(0xFFE0));
  };
  Frame();
  ASSERT_GT(yellowOverBag(), 40);
  ASSERT_TRUE(
      Run("2 press " + e2e::Centre(gps) + " left\n3 release " + e2e::Centre(gps) + " left\n",
          nullptr, [] { return true; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(PopInfoForm->Visible);
  EXPECT_GT(yellowOverBag(), 40);
}

// Esc with no window open changes nothing on the screen; with the bag open
// it closes the bag and nothing else, and further presses close nothing.
TEST_F(E2eWindows, EscClosesTheTopWindowAndNeverThePartsOfTheInterface) {
  const ServerChoice choice("", true, {.Maps = true});
  if (!EnterDemoWorldUntil(choice.Demo(), MapsEntryArrived, "the bag")) return;
  ASSERT_TRUE(SmallMapShown());
  for (int i = 0; i < 5; ++i)
    Frame();
  const std::vector<uint16_t> before = InterfacePixels();
  const std::vector<uint16_t> bar = PixelsOf(*InputBar);
  ASSERT_TRUE(Run("2 key 27\n3 key 27\n4 key 27\n8 move 700 560\n", nullptr, [] { return true; }));
  EXPECT_TRUE(MainStatus->Visible && InputBar->Visible && MainMapFrame->Visible);
  EXPECT_TRUE(before == InterfacePixels());
  EXPECT_TRUE(bar == PixelsOf(*InputBar));

  ASSERT_TRUE(ToggleBag(true));
  ASSERT_TRUE(Run(
      "2 key 27\n", nullptr, [] { return !EquipForm->Visible; }, 20));
  ASSERT_TRUE(Run("2 key 27\n3 key 27\n6 move 700 560\n", nullptr, [] { return true; }));
  EXPECT_TRUE(MainStatus->Visible && InputBar->Visible && MainMapFrame->Visible);
  EXPECT_TRUE(before == InterfacePixels());
}

// The bag that the teleport question put away comes back when the question
// is answered; the small map shown again in Old Town brings its companion
// windows along, and Esc still closes the bag, not them.
TEST_F(E2eWindows, EscClosesTheBagThatCameBackAfterATeleport) {
  using Scene = fixtures::MapsScene;
  const ServerChoice choice("", true, {.Maps = true});
  if (!EnterDemoWorldUntil(choice.Demo(), MapsEntryArrived, "the bag")) return;
  ASSERT_TRUE(ToggleBag(true));
  const TFq_GrBasic& gps = *EquipForm->Icons[Scene::kGpsSlot];
  Play("2 move " + e2e::Centre(gps) + "\n3 dblclick " + e2e::Centre(gps) + "\n5 move 700 560\n");
  ASSERT_TRUE(Run("", nullptr, [] { return GPS2Form->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*GPS2Form->TeleportButtons[1])), nullptr,
                  [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr,
                  [] { return LocalPlayer->MapNo == Scene::kOldTown; }));
  ASSERT_TRUE(Run("", nullptr, [] { return EquipForm->Visible; }));
  ASSERT_TRUE(SmallMapShown());
  const std::vector<uint16_t> withBag = PixelsOf(*EquipForm);
  ASSERT_TRUE(Run(
      "2 key 27\n", nullptr, [] { return !EquipForm->Visible; }, 20));
  Frame();
  EXPECT_FALSE(withBag == PixelsOf(*EquipForm));
  EXPECT_TRUE(MainStatus->Visible && InputBar->Visible && MainMapFrame->Visible);
}

// Ctrl+A typed into the chat bar's field while it holds a line stays
// there: the character status window does not open and the field shows no
// more than was typed. With the field let go (a click on the ground),
// Ctrl+A opens the window.
TEST_F(E2eWindows, KeysTypedIntoAFieldStayInTheField) {
  const ServerChoice choice("", true, {.Maps = true});
  if (!EnterDemoWorldUntil(choice.Demo(), MapsEntryArrived, "the bag")) return;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*InputBar->TextBox)), nullptr,
                  [] { return InputBar->TextBoxHasFocus(); }));
  ASSERT_TRUE(Run("2 text hi\n4 key 17 down\n5 key 65\n6 key 17 up\n", nullptr,
                  [] { return InputBar->TextBox->Text == "hi"; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_FALSE(StatusInfoForm->Visible);
  EXPECT_EQ(InputBar->TextBox->Text, "hi");

  ASSERT_TRUE(Run(e2e::ClickAt("300 300"), nullptr, [] { return !InputBar->TextBoxHasFocus(); }));
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 65\n4 key 17 up\n5 move 700 560\n", nullptr,
      [] { return StatusInfoForm->Visible; }, 20));
  Frame();
  const TRect r = StatusInfoForm->AbsoluteRect();
  const std::vector<uint16_t> drawn = PixelsIn(r);
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn.front()), int64_t(drawn.size()));
}

// The elder's store sweeps the feature windows away; the small map at the
// top right is no feature window: once the store and the sell window are
// closed it shows the same map as before.
TEST_F(E2eWindows, TheSmallMapStaysThroughTheStore) {
  using Scene = fixtures::NpcTalkScene;
  const ServerChoice choice("", true, {.Store = true});
  if (!EnterDemoWorldUntil(
          choice.Demo(), [] { return MapNpcs[Scene::kRole] != nullptr; }, "the elder"))
    return;
  ASSERT_TRUE(SmallMapShown());
  ASSERT_TRUE(WaitForViewAtRest());
  for (int i = 0; i < 5; ++i)
    Frame();
  const std::vector<uint16_t> before = PixelsOf(*MainMapFrame);
  TMapNpc& elder = *MapNpcs[Scene::kRole];
  const std::optional<e2e::ScreenPoint> onElder = PointOver(
      elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
      [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
  ASSERT_TRUE(onElder);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(onElder->X, onElder->Y)), nullptr,
                  [] { return NpcStoreForm->Visible; }));
  const TFq_GrBasic* close = ButtonOf(*NpcStoreForm, {"Btn_Close_2", "Btn_Close_1"});
  ASSERT_TRUE(close);
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(*close)), nullptr, [] { return SaleToNpcForm->Visible; }));
  close = ButtonOf(*SaleToNpcForm, {"Btn_Close_2", "Btn_Close_1"});
  ASSERT_TRUE(close);
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(*close)), nullptr, [] { return !SaleToNpcForm->Visible; }));
  ASSERT_TRUE(SmallMapShown());
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_TRUE(before == PixelsOf(*MainMapFrame));
}

constexpr uint16_t P565(uint8_t r, uint8_t g, uint8_t b) {
  return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The small map's buttons carry three-letter marks: resting the pointer on
// one shows its hint bubble above it, and the forum button flashing for the
// news still says so ("NEW" on its flash) instead of turning into a blank
// square.
TEST_F(E2eWindows, TheSmallMapsButtonsSayWhatTheyDo) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  if (!EnterDemoWorldUntil(
          choice.Demo(), [] { return MainMapFrame && MainMapFrame->ForumBtn->Animating; },
          "the forum's flash"))
    return;
  ASSERT_TRUE(SmallMapShown());
  for (int i = 0; i < 5; ++i)
    Frame();
  const std::vector<uint16_t> flash = PixelsOf(*MainMapFrame->ForumBtn);
  EXPECT_GT(std::count(flash.begin(), flash.end(), P565(120, 30, 20)), 10);

  const TFq_FixedButton& events = *MainMapFrame->ActivityBtn;
  const TRect r = events.AbsoluteRect();
  // The bubble stands above the button, kept inside the screen.
  const TRect above = Rect(r.Left - 40, r.Top - 26, 800, r.Top - 3);
  const std::vector<uint16_t> without = PixelsIn(above);
  ASSERT_TRUE(Run("2 move " + e2e::Centre(events) + "\n", nullptr, [] { return true; }));
  for (int i = 0; i < 2; ++i)
    Frame();
  const std::vector<uint16_t> with = PixelsIn(above);
  EXPECT_FALSE(without == with);
  EXPECT_GT(std::count(with.begin(), with.end(), P565(0, 0, 255)), 40) << "the bubble's frame";
}

// A notice at the top ("Obtain 5Gold" for the word "gold") leaves the names
// of the characters on the map, and the bag opened while it lingers lies
// above it: where they cross, the frame shows the bag as it looks once the
// notice has gone.
TEST_F(E2eWindows, ANoticeLeavesTheNamesAndLiesUnderAWindowOpenedLater) {
  const ServerChoice choice("", true, {.MoneyFlags = true});
  const fixtures::DemoWorld world;
  const auto ben = [&]() -> TPlayers* {
    const int32_t slot = HumManage ? HumManage->PlayerSlotById(world.OtherId) : 0;
    return slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
  };
  if (!EnterDemoWorldUntil(
          choice.Demo(), [&] { return ben() != nullptr; }, "Ben"))
    return;
  ASSERT_TRUE(WaitForViewAtRest());
  for (int i = 0; i < 5; ++i)
    Frame();
  const int32_t x = ben()->PosX - SceneMap->ViewX, y = ben()->PosY - SceneMap->ViewY;
  const TRect name = Rect(x - 40, y - 110, x + 40, y - 70);
  const std::vector<uint16_t> named = PixelsIn(name);
  ASSERT_NE(std::count(named.begin(), named.end(), named.front()), int64_t(named.size()));

  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*InputBar->TextBox)), nullptr,
                  [] { return InputBar->TextBoxHasFocus(); }));
  ASSERT_TRUE(
      Run("2 text gold\n4 key 13\n6 move 700 560\n", nullptr, [] { return TimedMsgBox->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(TimedMsgBox->Visible);
  EXPECT_TRUE(named == PixelsIn(name));

  ASSERT_TRUE(ToggleBag(true));
  ASSERT_TRUE(TimedMsgBox->Visible);
  const TRect both = Overlap(TimedMsgBox->AbsoluteRect(), EquipForm->AbsoluteRect());
  ASSERT_GT(both.Right - both.Left, 20);
  ASSERT_GT(both.Bottom - both.Top, 20);
  const std::vector<uint16_t> withNotice = PixelsIn(both);
  ASSERT_TRUE(Run("", nullptr, [] { return !TimedMsgBox->Visible; }));
  Frame();
  EXPECT_TRUE(withNotice == PixelsIn(both));
}

// The points shop's offers are drawn in the colour of its hover bar: on the
// bar a line's texts turn dark, so the pointed line still reads.
TEST_F(E2eWindows, ALineUnderTheBarStillShowsItsText) {
  const ServerChoice choice("", true, {.MallBuy = true});
  if (!EnterDemoWorldUntil(
          choice.Demo(), [] { return InputBar && InputBar->Visible; }, "the bar"))
    return;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*InputBar->TextBox)), nullptr,
                  [] { return InputBar->TextBoxHasFocus(); }));
  ASSERT_TRUE(Run("2 text points\n4 key 13\n6 move 700 560\n", nullptr, [] {
    return EightTwelveForm->Visible && EightTwelveForm->OfferList->Count() > 0;
  }));
  const TGy_ImgListItem& list = *EightTwelveForm->OfferList;
  const TRect r = list.AbsoluteRect();
  // The first line, right of its item picture: names, bonus and price.
  const TRect line = Rect(r.Left + 40, r.Top, r.Right - 4, r.Top + list.LineHeight - 4);
  ASSERT_TRUE(Run("2 move " + e2e::PointText(r.Left + 150, r.Top + 20) + "\n", nullptr,
                  [&] { return list.HoverRow == 0; }));
  for (int i = 0; i < 2; ++i)
    Frame();
  const std::vector<uint16_t> shown = PixelsIn(line);
  const uint16_t bar = P565(0xA6, 0xCA, 0xF0);
  ASSERT_GT(std::count(shown.begin(), shown.end(), bar), int64_t(shown.size() / 2)) << "the bar";
  EXPECT_GT(int64_t(shown.size()) - std::count(shown.begin(), shown.end(), bar), 60);
}

}  // namespace
