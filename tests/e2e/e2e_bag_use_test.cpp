// The client as the program builds it, headless, with a bag of stones and
// apples (23/5). Ctrl+I opens the status and equipment window. Holding Ctrl
// while pressing on the apples and dragging them onto a free cell opens the
// count dialog; the count typed goes out with the move (23/10). Dragging
// the stones onto the map opens the dialog again, and the count typed goes
// out with the drop (23/3). The demo server plays the same bag and answers
// the move and the drop (fixtures/demo_rules.h, --demo-bag-use). Then a
// double click on the ability scroll reads it (23/158 with its slot), and a
// right click on the hard drive opens its replenish menu beside the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/popups/pop_info_form.h"
#include "items/equip_form.h"
#include "items/ground_items.h"
#include "items/item_icon.h"
#include "items/item_menu.h"
#include "items/throw_num_menu.h"
#include "platform/random.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"
#include "tools/module_menu.h"

namespace {

using Scene = fixtures::BagUseScene;

constexpr uint8_t kFreeCell = 3;
constexpr uint8_t kMoved = 10;   // of the 30 apples
constexpr uint8_t kDropped = 5;  // of the 12 stones

const TThing& Slot(uint8_t n) {
  return LocalPlayer->Inventory[n];
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// A drag by hand from a bag icon to a screen point, with Ctrl held at the
// press when asked; the pointer rests on the target at the release.
std::string DragScript(const TFq_GrBasic& from, const std::string& to, bool ctrl) {
  const std::string a = Centre(from);
  std::string script = "2 move " + a + "\n";
  if (ctrl) script += "3 key 17 down\n";
  script += "4 press " + a + " left\n";
  if (ctrl) script += "5 key 17 up\n";
  return script + "6 move " + to + "\n7 move " + to + "\n9 release " + to + " left\n";
}

// The count typed into the dialog's field, which has the focus, replacing
// the one digit it shows.
std::string TypeCount(uint8_t count) {
  return "2 key 8\n3 text " + std::to_string(count) + "\n";
}

std::string ClickOk() {
  return "2 click " + Centre(*ThrowNumMenu->OkButton) + "\n4 move 700 100\n";
}

bool BagIn() {
  return LocalPlayer && LocalPlayer->InventoryReceived != 0 &&
         Slot(Scene::kAppleSlot).Count == Scene::kApples;
}

std::string MoveBody() {
  return fixtures::BodyWriter(23, 10).u8(Scene::kAppleSlot).u8(kMoved).u8(kFreeCell).take();
}

std::string DropBody() {
  return fixtures::BodyWriter(23, 3).u8(Scene::kStoneSlot).u8(kDropped).u8(0).u16(0).take();
}

std::string ScrollBody() {
  return fixtures::BodyWriter(23, 158).u8(3).u8(Scene::kScrollSlot).take();
}

bool ToolsIn() {
  return LocalPlayer && Slot(Scene::kScrollSlot).ItemId == Scene::kScroll &&
         Slot(Scene::kHardDriveSlot).ItemId == Scene::kHardDrive;
}

class E2eBagUse : public e2e::InputClientFixture {
 protected:
  // Figures start their idle moves at random: fixed numbers keep the frame
  // the same every run.
  E2eBagUse() { platform::SetRng(&rng_); }
  ~E2eBagUse() override { platform::SetRng(nullptr); }

  void OpenBag() {
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
        [] { return EquipForm->Visible; }, 20));
    Frame();
  }

  const TFq_GrBasic& Icon(uint8_t slot) { return *EquipForm->Icons[slot]; }

  // The Ctrl-drag of the apples onto the free cell: the dialog asks, shows
  // the count typed, and OK sends the move.
  void CtrlDragApples(bool golden) {
    ASSERT_TRUE(Run(DragScript(Icon(Scene::kAppleSlot), Centre(Icon(kFreeCell)), true), nullptr,
                    [] { return ThrowNumMenu->Visible; }));
    EXPECT_EQ(ThrowNumMenu->DialogKind, 1);
    EXPECT_EQ(ThrowNumMenu->CountField->Text, "1");
    // The right arrow counts up; typing still goes into the field.
    ASSERT_TRUE(Run("2 click " + Centre(*ThrowNumMenu->RightArrow) + "\n4 move 700 100\n", nullptr,
                    [] { return ThrowNumMenu->CountField->Text == "2"; }));
    ASSERT_TRUE(Run(TypeCount(kMoved), nullptr,
                    [] { return ThrowNumMenu->CountField->Text == std::to_string(kMoved); }));
    if (golden) {
      for (int i = 0; i < 10; ++i)
        Frame();
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/bag_count_dialog.png", ShownFrame(), 800, 600),
          "");
    }
    ASSERT_TRUE(Run(ClickOk(), nullptr,
                    [] { return !ThrowNumMenu->Visible && Slot(kFreeCell).Count == kMoved; }));
    EXPECT_EQ(Slot(Scene::kAppleSlot).Count, Scene::kApples - kMoved);
  }

  // The stones dragged onto the map: the dialog asks how many go down.
  void DropStones(bool askedFirst) {
    ASSERT_TRUE(Run(DragScript(Icon(Scene::kStoneSlot), "700 500", false), nullptr,
                    [] { return ThrowNumMenu->Visible; }));
    EXPECT_EQ(ThrowNumMenu->DialogKind, 2);
    ASSERT_TRUE(Run(TypeCount(kDropped), nullptr,
                    [] { return ThrowNumMenu->CountField->Text == std::to_string(kDropped); }));
    ASSERT_TRUE(Run(ClickOk(), nullptr, [] { return !ThrowNumMenu->Visible; }));
    if (askedFirst) {
      // A character below level 10 is asked before anything goes down.
      ASSERT_TRUE(Run("", nullptr, [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
      EXPECT_EQ(MsgBox->Text, "Player LV below 10!Want #RBlue Stone/#R to be destroyed?");
      ASSERT_TRUE(Run("2 click " + Centre(*MsgBox->OkButton) + "\n4 move 700 100\n", nullptr,
                      [] { return !MsgBox->OkButton->Visible; }));
    }
    ASSERT_TRUE(Run("", nullptr, [] {
      return Slot(Scene::kStoneSlot).Count == Scene::kStones - kDropped && GdThingManage &&
             GdThingManage->Count == 1;
    }));
  }

  // A double click on the scroll reads it: no question, the request goes
  // out with the scroll's slot.
  void ReadScroll() {
    ASSERT_TRUE(Run("", nullptr, ToolsIn));
    Frame();
    Play("2 move " + Centre(Icon(Scene::kScrollSlot)) + "\n3 dblclick " +
         Centre(Icon(Scene::kScrollSlot)) + "\n5 move 700 100\n");
    EXPECT_EQ(EquipForm->RequestSlot, 0);
  }

  // A right click on the hard drive: Refill, Share and Cancel stand beside
  // the mouse.
  void OpenHardDriveMenu(bool golden) {
    const TPoint at = Icon(Scene::kHardDriveSlot).AbsolutePos();
    const int32_t x = at.X + 16, y = at.Y + 16;
    ASSERT_TRUE(Run("2 move " + std::to_string(x) + " " + std::to_string(y) + "\n3 rclick " +
                        std::to_string(x) + " " + std::to_string(y) + "\n",
                    nullptr, [] { return ReplenishMenu && ReplenishMenu->Visible; }));
    EXPECT_EQ(ReplenishMenu->ButtonMode, 2);
    const auto place = [](const TFq_GrBasic& b) { return TPoint{b.Left, b.Top}; };
    EXPECT_EQ(place(*ReplenishMenu->ReplenishButton), (TPoint{x + 10, y - 45}));
    EXPECT_EQ(place(*ReplenishMenu->ShareButton), (TPoint{x + 10, y - 20}));
    EXPECT_EQ(place(*ReplenishMenu->CancelButton), (TPoint{x + 10, y + 5}));
    if (golden) {
      for (int i = 0; i < 10; ++i)
        Frame();
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/bag_item_menu.png", ShownFrame(), 800, 600),
                "");
    }
    ASSERT_TRUE(Run("2 click " + Centre(*ReplenishMenu->CancelButton) + "\n4 move 700 100\n",
                    nullptr, [] { return !ReplenishMenu->Visible; }));
  }

  platform::ScriptedRng rng_;
};

TEST_F(E2eBagUse, CountsTypedIntoTheDialogGoOutWithTheMoveAndTheDrop) {
  fixtures::DemoWorld world;
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold()
      .Send(fixtures::BagUseListBody())
      .Send(fixtures::BodyWriter(25, 44).u8(2).take())
      .ExpectBody(MoveBody())
      .Send(MoveBody())
      .ExpectBody(DropBody())
      .Send(fixtures::BodyWriter(23, 9).u8(Scene::kStoneSlot).u8(kDropped).take())
      .Send(fixtures::BagUseLandedBody(Scene::kStone, kDropped, world.X, world.Y))
      .Send(fixtures::BagUseToolsBody(Scene::kStones - kDropped, Scene::kApples - kMoved, kMoved))
      .ExpectBody(ScrollBody());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && EquipForm && ThrowNumMenu);
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(RunUntilReleased(server, BagIn)) << e2e::FirstFailure(server);
  OpenBag();
  if (HasFatalFailure()) return;

  CtrlDragApples(true);
  if (HasFatalFailure()) return;
  DropStones(true);
  if (HasFatalFailure()) return;
  ReadScroll();
  if (HasFatalFailure()) return;
  OpenHardDriveMenu(true);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(Slot(kFreeCell).ItemId, Scene::kApple);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-bag-use played by hand: the same steps, each
// answered by its rules.
TEST_F(E2eBagUse, TheDemoServerAnswersTheMoveAndTheDropByHand) {
  const ServerChoice choice("", true, {.BagUse = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(BagIn)) << e2e::FirstFailure(*demo);
  OpenBag();
  if (HasFatalFailure()) return;
  CtrlDragApples(false);
  if (HasFatalFailure()) return;
  DropStones(false);
  if (HasFatalFailure()) return;
  ReadScroll();
  if (HasFatalFailure()) return;
  OpenHardDriveMenu(false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([demo] { return demo->Received().back() == ScrollBody(); }));
  const std::vector<std::string> received = demo->Received();
  const std::vector<std::string> last(received.end() - 3, received.end());
  EXPECT_EQ(last, (std::vector<std::string>{MoveBody(), DropBody(), ScrollBody()}));
  // The scroll read: it is gone, STR is one higher, and the chat log says so.
  ASSERT_TRUE(Pump([] { return Slot(Scene::kScrollSlot).ItemId == 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->GetAttribute(Scene::kStrCode), Scene::kStrAfterScroll);
  // Ctrl+I puts the bag away, off the chat log.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return !EquipForm->Visible; }, 20));
  for (int i = 0; i < 3; ++i)
    Frame();
  const TFq_CharMsg& log = *TalkMsgForm->ChatList;
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), log.AbsoluteRect(), Scene::kScrollLine,
                             log.KindColours[0], log.StyledText ? 2 : 0, log.ShadowColor));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo's puppet box and gold nugget by right clicks: the pop-up beside
// the mouse stores every puppet (23/172 with 2), whose count the box's hint
// then shows, and exchanges the nugget (23/174 with its slot) for 10 gold,
// which the notice tells.
TEST_F(E2eBagUse, ThePuppetBoxStoresThePuppetsAndTheNuggetBecomesGold) {
  const ServerChoice choice("", true, {.BagUse = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return BagIn() && Slot(Scene::kNuggetSlot).ItemId == Scene::kNugget; }))
      << e2e::FirstFailure(*demo);
  OpenBag();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Ly_BtnForm && PuppetStoreForm && PopInfoForm);
  const auto rightClick = [&](uint8_t slot) {
    const TPoint at = Icon(slot).AbsolutePos();
    const std::string xy = std::to_string(at.X + 16) + " " + std::to_string(at.Y + 16);
    return Run("2 move " + xy + "\n3 rclick " + xy + "\n", nullptr,
               [] { return Ly_BtnForm->Visible; });
  };
  const auto clickAction = [&](const std::function<bool()>& done) {
    return Run("2 click " + Centre(*Ly_BtnForm->ActionButton) + "\n4 move 700 100\n", nullptr,
               done);
  };

  // The cancel button only closes the pop-up.
  ASSERT_TRUE(rightClick(Scene::kPuppetBoxSlot));
  EXPECT_EQ(Ly_BtnForm->Mode, 1);
  EXPECT_EQ(Ly_BtnForm->ActionButton->PictureName, "Btn_StorePuppet");
  ASSERT_TRUE(Run("2 click " + Centre(*Ly_BtnForm->CancelButton) + "\n4 move 700 100\n", nullptr,
                  [] { return !Ly_BtnForm->Visible; }));
  EXPECT_TRUE(e2e::Requests(*demo, 23, 172).empty());

  ASSERT_TRUE(rightClick(Scene::kPuppetBoxSlot));
  const TPoint box = Icon(Scene::kPuppetBoxSlot).AbsolutePos();
  EXPECT_EQ((TPoint{Ly_BtnForm->ActionButton->Left, Ly_BtnForm->ActionButton->Top}),
            (TPoint{box.X + 26, box.Y - 4}));
  ASSERT_TRUE(clickAction([] {
    return !Ly_BtnForm->Visible && LocalPlayerItems()->PuppetStore == Scene::kPuppets &&
           Slot(Scene::kPuppetSlot).ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 172),
            std::vector<std::string>{fixtures::BodyWriter(23, 172).u8(2).take()});
  // The box's hint shows the count.
  const TPoint over = Icon(Scene::kPuppetBoxSlot).AbsolutePos();
  const std::string at = std::to_string(over.X + 10) + " " + std::to_string(over.Y + 10);
  ASSERT_TRUE(Run(
      "2 move " + at + "\n", nullptr, [] { return PopInfoForm->Visible; }, 20));
  Frame();
  EXPECT_NE(std::find(PopInfoForm->Lines.begin(), PopInfoForm->Lines.end(), "3/40000"),
            PopInfoForm->Lines.end())
      << (PopInfoForm->Lines.empty() ? std::string("no lines") : PopInfoForm->Lines.back());
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), PopInfoForm->AbsoluteRect(), "3/40000"), "");
  ASSERT_TRUE(Run(
      "2 move 700 100\n", nullptr, [] { return !PopInfoForm->Visible; }, 20));

  const int32_t gold = LocalPlayerItems()->Gold;
  ASSERT_TRUE(rightClick(Scene::kNuggetSlot));
  EXPECT_EQ(Ly_BtnForm->Mode, 2);
  EXPECT_EQ(Ly_BtnForm->ItemSlot, Scene::kNuggetSlot);
  EXPECT_EQ(Ly_BtnForm->ActionButton->PictureName, "Btn_ExchangeGold");
  ASSERT_TRUE(clickAction([gold] {
    return LocalPlayerItems()->Gold == gold + int32_t(Scene::kNuggetGold) &&
           Slot(Scene::kNuggetSlot).ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_FALSE(Ly_BtnForm->Visible);
  ASSERT_TRUE(TimedMsgBox);
  EXPECT_TRUE(TimedMsgBox->Visible && TimedMsgBox->Text == "Obtain 10Gold") << TimedMsgBox->Text;
  Frame();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TimedMsgBox->AbsoluteRect(), "Obtain 10Gold"), "");
  EXPECT_EQ(e2e::Requests(*demo, 23, 174),
            std::vector<std::string>{fixtures::BodyWriter(23, 174).u8(Scene::kNuggetSlot).take()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
