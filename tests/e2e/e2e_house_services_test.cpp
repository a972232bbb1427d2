// The client as the program builds it, headless, against the demo server of
// --demo-house-services: in her own house Ann drags her breads onto the
// oven (23/164) and the beer barrel (23/130), her worn vest into the
// washing machine (23/165), her worn boots into the machine the server
// opens for the word "repair" (104/4, 94/11), and at the ATM's "Exchange"
// (62/60) turns points into gold (23/109); each answer shows. Its
// "Transfer" takes the receiver from the friends' pick list (29/5).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/housing/atm_transfer_form.h"
#include "features/housing/brew_forms.h"
#include "features/housing/exchange_form.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/washer_form.h"
#include "features/social/atm_sub_form.h"
#include "fixtures/demo_house_services.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"
#include "world/world_players.h"

namespace {

using Scene = fixtures::HouseServicesScene;
using Bodies = std::vector<std::string>;

// The screen point of a placed piece: its anchor, 15 pixels down.
std::string PiecePoint(uint16_t number, int32_t dy = 15) {
  // Slot 0 stands for a piece that isn't placed, as it does in Enter's wait, so At is asked for a
  // real slot and a missing piece ends in the null below.
  const int32_t slot = UtensilManage ? UtensilManage->IndexOfUtensil(number) : 0;
  const TGdUtensil* o = slot ? UtensilManage->At(slot) : nullptr;
  // A missing piece still gives a well-formed point, so the script can be parsed and the test
  // stops at its wait for the window instead of on a null pointer.
  if (!o) return "0 0";
  // The map position less the view's origin gives the screen position: a piece at MapX 500 under a
  // ViewX of 200 is clicked at x 300. The text holds for the present scroll, so build it just
  // before the click.
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(o->MapX - vx, o->MapY - vy + dy);
}

// Holds the left button from the centre of one icon to the centre of the other, lets go there and
// then takes the mouse away to 700 100. Both centres are read while the text is built, so the two
// windows must already be open and in their final places.
std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = e2e::Centre(from), b = e2e::Centre(to);
  return "2 move " + a + "\n3 press " + a + " left\n5 move " + b + "\n6 move " + b +
         "\n8 release " + b + " left\n9 move 700 100\n";
}

// Looks through the four message boxes in a fixed order and gives the first that is shown with a
// shown, filled choice list. Which box a piece's menu uses therefore doesn't matter to the tests.
// They wait for a result other than null before they use it.
TFq_TalkMsgFormPlus* BoxWithChoices() {
  for (TFq_TalkMsgFormPlus* box : std::initializer_list<TFq_TalkMsgFormPlus*>{
           MsgBox, ChoiceMsgBox, ChoiceMsgBox2, ChoiceMsgBox3})
    if (box && box->Visible && box->ChoiceList && box->ChoiceList->Visible &&
        box->ChoiceList->Count() > 0)
      return box;
  return nullptr;
}

// Enter comes first in each test: the bag helpers and the tests use the player and the forms that
// exist once the world is entered. DragScript belongs between OpenBag and CloseBag, since it needs
// the bag's icons on screen.
class E2eHouseServices : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(),
        [] {
          // The ATM, the vest and the points are each waited for, because the tests click pieces
          // and drag items straight after Enter and would otherwise run ahead of the server's
          // data.
          return UtensilManage && UtensilManage->IndexOfUtensil(Scene::kAtmNumber) != 0 &&
                 LocalPlayer->Inventory[Scene::kVestSlot].ItemId == Scene::kVest &&
                 LocalPlayer->MallPoints == int32_t(Scene::kPoints);
        },
        "the house's pieces and the bag");
  }
  // The bag opens and moves aside by its title, clear of the windows.
  void OpenBag() {
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
        [] { return EquipForm->Visible; }, 20));
    Frame();
    // The bag is moved at its first opening and not again, so later openings in the same test
    // count on it coming back where it was left.
    if (bagMoved_) return;
    bagMoved_ = true;
    ASSERT_TRUE(MoveStatusWindowRight());
  }
  void CloseBag() {
    Play("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n");
    Still(2);
  }
  // gtest builds a new fixture object for each test, so this starts false every time and the first
  // OpenBag of a test does the move.
  bool bagMoved_ = false;
  // CheckGolden gives an empty text on a match and otherwise the text that the failure prints. The
  // name is the bare file name: house_services_oven stands for
  // tests/e2e/golden/house_services_oven.png.
  void ExpectGolden(const char* name, const TFq_GrBasic& w) {
    // The window alone: the pieces behind it blink at random moments.
    EXPECT_EQ(fixtures::CheckGolden(std::string("tests/e2e/golden/") + name + ".png", PixelsOf(w),
                                    w.Width, w.Height),
              "");
  }
};

// The order of the steps matters at the end: the repair comes after the wash so that it is tried
// with the day's wash already used.
TEST_F(E2eHouseServices, AnnBakesBrewsAndWashesByHand) {
  const ServerChoice choice("", true, {.HouseServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(6);

  // The oven: the breads dragged in, the totals and the cake drawn, OK.
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kOvenNumber)), nullptr, [] {
    return OvenWindow && OvenWindow->Visible;
  })) << e2e::FirstFailure(*demo);
  OpenBag();
  // The arguments are built before Run starts, so the drag aims at where the bag and the oven
  // stand now; OpenBag has to come before it.
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kBreadSlot], *OvenWindow->Icons[1]), nullptr,
                  [] { return OvenWindow->Icons[1]->ItemId == Scene::kBread; }));
  // The bag's breads are marked as lying in the oven.
  EXPECT_EQ(EquipForm->Icons[Scene::kBreadSlot]->BusyKind, 25);
  CloseBag();
  EXPECT_EQ(OvenWindow->Pieces, 1);
  // Taken before OK, because the server's answer empties the oven's icon, as checked further down.
  ExpectGolden("house_services_oven", *OvenWindow);
  const std::string ok =
      e2e::PointText(OvenWindow->AbsolutePos().X + 77, OvenWindow->AbsolutePos().Y + 190);
  // The click aims at a fixed offset from the window's corner: with the oven at 100, 80 it lands
  // on 177, 270. A change to the window's layout must be followed here. The cake in the bag shows
  // that the answer has been handled.
  ASSERT_TRUE(Run(e2e::ClickAt(ok), nullptr, [&] {
    return LocalPlayer->Inventory[Scene::kCakeSlot].ItemId == Scene::kCake;
  })) << e2e::FirstFailure(*demo);
  // The whole list is compared, so this also proves that the click sent exactly one bake request.
  EXPECT_EQ(e2e::Requests(*demo, 23, 164),
            Bodies{fixtures::HouseServicesBakeRequest(OvenWindow->UtensilSlot)});
  // The expected request is built from this same slot, so a slot of 0 would have matched itself
  // above; this check rules that out.
  EXPECT_NE(OvenWindow->UtensilSlot, 0);
  EXPECT_EQ(OvenWindow->Icons[1]->ItemId, 0);
  // Baking leaves the oven open, unlike the washing machine, which closes on its own after OK. A
  // second button, at 149, 190 in the window, closes it.
  Play(e2e::ClickAt(
      e2e::PointText(OvenWindow->AbsolutePos().X + 149, OvenWindow->AbsolutePos().Y + 190)));
  Still(2);
  EXPECT_FALSE(OvenWindow->Visible);

  // The beer barrel: the same breads make one beer.
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kBarrelNumber)), nullptr, [] {
    return BeerForm && BeerForm->Visible;
  })) << e2e::FirstFailure(*demo);
  OpenBag();
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kBreadSlot], *BeerForm->Icons[1]), nullptr,
                  [] { return BeerForm->Icons[1]->ItemId == Scene::kBread; }))
      << e2e::FirstFailure(*demo);
  CloseBag();
  // One drag brings in the whole stack, and the beer gets half of its total: 4 breads of 50 would
  // give 4 * 50 / 2 = 100. Multiplying first means that rounding down can happen just once, at the
  // halving.
  EXPECT_EQ(BeerForm->HpTotal, Scene::kBreads * Scene::kBreadHp / 2);
  ExpectGolden("house_services_beer", *BeerForm);
  const std::string brew =
      e2e::PointText(BeerForm->AbsolutePos().X + 77, BeerForm->AbsolutePos().Y + 190);
  ASSERT_TRUE(Run(e2e::ClickAt(brew), nullptr, [&] {
    return LocalPlayer->Inventory[Scene::kBeerSlot].ItemId == Scene::kBeer;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 130), Bodies{fixtures::HouseServicesBrewRequest()});
  const std::string close =
      e2e::PointText(BeerForm->AbsolutePos().X + 149, BeerForm->AbsolutePos().Y + 190);
  Play(e2e::ClickAt(close));
  Still(2);
  EXPECT_FALSE(BeerForm->Visible);

  // The washing machine: the worn vest in, OK, and the repair notice.
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kWasherNumber)), nullptr, [] {
    return WasherForm && WasherForm->Visible;
  })) << e2e::FirstFailure(*demo);
  OpenBag();
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kVestSlot], *WasherForm->Icons[1]), nullptr,
                  [] { return WasherForm->Icons[1]->ItemId == Scene::kVest; }));
  CloseBag();
  ExpectGolden("house_services_washer", *WasherForm);
  const std::string wash =
      e2e::PointText(WasherForm->AbsolutePos().X + 54, WasherForm->AbsolutePos().Y + 154);
  // Both conditions are needed: the count shows that the server's answer came, and the checks
  // below read the notice from the box.
  ASSERT_TRUE(Run(e2e::ClickAt(wash), nullptr, [] {
    return LocalPlayer->WasherUsedToday == 1 && TimedMsgBox && TimedMsgBox->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 165), Bodies{fixtures::HouseServicesWashRequest()});
  EXPECT_FALSE(WasherForm->Visible);
  // The notice must be drawn into a frame before its text is looked for in the pixels.
  // FindDrawnText gives an empty text when it finds the words.
  Frame();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TimedMsgBox->AbsoluteRect(), "Leather Vest"), "");

  // The word in the local chat: the server opens the machine in its repair
  // mode (104/4), which takes the boots although the day's wash is used;
  // OK sends them (94/11) and the repair notice names them.
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + Scene::kRepairWord +
                      "\n4 key 13\n5 move 790 590\n",
                  nullptr, [] { return WasherForm->Visible && WasherForm->Mode == 2; }))
      << e2e::FirstFailure(*demo);
  // The word goes out as a plain chat request; the machine opens through the server's answer to
  // it.
  EXPECT_EQ(e2e::Requests(*demo, 2, 2), Bodies{fixtures::HouseServicesRepairWord()});
  OpenBag();
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kBootsSlot], *WasherForm->Icons[1]), nullptr,
                  [] { return WasherForm->Icons[1]->ItemId == Scene::kBoots; }));
  CloseBag();
  ExpectGolden("house_services_repair", *WasherForm);
  // The point worked out for the wash is used again, which holds as long as the machine opens in
  // the same place in both modes.
  ASSERT_TRUE(Run(e2e::ClickAt(wash), nullptr, [] {
    return LocalPlayer->Inventory[Scene::kBootsSlot].Wear == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 94, 11), Bodies{fixtures::HouseServicesRepairRequest()});
  // Still the one request from the vest: in repair mode the same OK button sends 94/11 and no
  // second 23/165.
  EXPECT_EQ(e2e::Requests(*demo, 23, 165).size(), 1u);
  EXPECT_FALSE(WasherForm->Visible);
  Frame();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TimedMsgBox->AbsoluteRect(), "Leather Boots"), "");
  // The streamed message is evaluated only when the check fails, so the first entry isn't read
  // from an empty list.
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseServices, AnnExchangesPointsAtHerAtm) {
  const ServerChoice choice("", true, {.HouseServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(6);
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kAtmNumber)), nullptr, [] {
    return BoxWithChoices() != nullptr;
  })) << e2e::FirstFailure(*demo);
  TFq_SelectText& choices = *BoxWithChoices()->ChoiceList;
  ASSERT_EQ(choices.Count(), 3);
  const TPoint at = choices.AbsolutePos();
  const int32_t step = choices.LineHeight + choices.LineSpacing;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(at.X + choices.Width / 2,
                                              at.Y + (2 - choices.TopIndex) * step + step / 2)),
                  nullptr, [] { return ExchangeForm && ExchangeForm->Visible; }))
      << e2e::FirstFailure(*demo);
  // Choosing the line asks the server for the rate, and the form then shows with the rate already
  // filled in.
  EXPECT_EQ(e2e::Requests(*demo, 62, 60), Bodies{fixtures::HouseServicesExchangeAsk()});
  EXPECT_EQ(ExchangeForm->Rate, Scene::kRate);
  ASSERT_TRUE(
      Run("2 click " + e2e::Centre(*ExchangeForm->PointsEditor) + "\n3 key 8\n4 text " +
              std::to_string(Scene::kExchanged) + "\n5 move 790 590\n",
          nullptr,
          [] { return ExchangeForm->PointsEditor->Text == std::to_string(Scene::kExchanged); }))
      << ExchangeForm->PointsEditor->Text;
  Still(2);
  ExpectGolden("house_services_exchange", *ExchangeForm);
  const std::string ok =
      e2e::PointText(ExchangeForm->AbsolutePos().X + 68, ExchangeForm->AbsolutePos().Y + 210);
  // The form's OK merely brings up a question. The exchange is sent by the OK of that box, whose
  // button can be aimed at once it is shown.
  ASSERT_TRUE(Run(e2e::ClickAt(ok), nullptr, [] {
    return MsgBox && MsgBox->Visible && MsgBox->OkButton && MsgBox->OkButton->Visible;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    return LocalPlayer->Gold == int32_t(Scene::kGoldAfter);
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 109), Bodies{fixtures::HouseServicesExchangeRequest()});
  EXPECT_FALSE(ExchangeForm->Visible);
  Still(2);
  // The chat line joins the words and the number without a space, so the search text has to do the
  // same.
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TalkMsgForm->ChatList->AbsoluteRect(),
                               "Exchange success200"),
            "");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseServices, AnnTransfersGoldToAFriendPickedFromTheList) {
  const ServerChoice choice("", true, {.HouseServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  // Enter doesn't wait for these two. The balance is compared after the transfer, and Ben must be
  // online to be accepted as the receiver.
  ASSERT_TRUE(Run("2 move 790 590\n", nullptr, [] {
    return LocalPlayer->AtmBalance == uint32_t(Scene::kAtmBalance) && WHumManage &&
           WHumManage->WorldPlayerByName("Ben");
  })) << "the balance and Ben online";
  Still(6);
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kAtmNumber)), nullptr, [] {
    return BoxWithChoices() != nullptr;
  })) << e2e::FirstFailure(*demo);
  TFq_SelectText& choices = *BoxWithChoices()->ChoiceList;
  const TPoint at = choices.AbsolutePos();
  const int32_t step = choices.LineHeight + choices.LineSpacing;
  // The second line this time, index 1, by the same reckoning: with a step of 18 and TopIndex 0
  // the click lands 27 below the list's top.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(at.X + choices.Width / 2,
                                              at.Y + (1 - choices.TopIndex) * step + step / 2)),
                  nullptr, [] { return AtmTransferForm && AtmTransferForm->Visible; }))
      << e2e::FirstFailure(*demo);

  // List: the friends, each switched off and on by its check.
  const std::string list =
      e2e::PointText(AtmTransferForm->Left + 186 + 21, AtmTransferForm->Top + 150 + 10);
  ASSERT_TRUE(Run(e2e::ClickAt(list), nullptr, [] { return AtmSubForm && AtmSubForm->Visible; }));
  TATMSubForm& pick = *AtmSubForm;
  // GetLine both fetches a line and ends the loop by returning false past the last one. The form
  // is captured by reference, so a call reads the list as it stands then.
  const auto lines = [&pick] {
    std::vector<std::string> names;
    std::string name;
    for (int32_t i = 0; pick.NameList->GetLine(i, name); ++i)
      names.push_back(name);
    return names;
  };
  // The order counts as well as the names, because the clicks below go by row: 0 is Ben and 1 is
  // Lia.
  ASSERT_EQ(lines(), (std::vector<std::string>{"Ben", Scene::kLia}));
  // An empty list here shows that both names came from the friends' check. It is switched on again
  // next, since the rows are clicked later.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*pick.FriendsFilter)), nullptr, [&] {
    return pick.NameList->Count() == 0;
  })) << "the friends switched off";
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*pick.FriendsFilter)), nullptr,
                  [&] { return pick.NameList->Count() == 2; }));
  Still(2);
  ExpectGolden("house_services_atm_list", pick);

  // Lia is offline: the list stays; Ben is taken as the receiver.
  const TRect rows = pick.NameList->AbsoluteRect();
  // Assumes an unscrolled list without gaps between its lines: at a line height of 18, row 1 is
  // clicked 28 below the top.
  const auto row = [&](int32_t line) {
    return e2e::ClickAt(
        e2e::PointText(rows.Left + 30, rows.Top + pick.NameList->LineHeight * line + 10));
  };
  // Lia has to be tried first, because taking Ben closes the list.
  ASSERT_TRUE(Run(row(1), nullptr, [] { return TimedMsgBox && TimedMsgBox->Visible; }));
  EXPECT_TRUE(pick.Visible);
  EXPECT_EQ(AtmTransferForm->NameEditor->Text, "");
  ASSERT_TRUE(Run(row(0), nullptr, [&] { return !pick.Visible; }));
  EXPECT_EQ(AtmTransferForm->NameEditor->Text, "Ben");

  // The sum typed over the 0, OK, confirmed: 29/5 carries Ben's id and 250.
  TFq_Editor& amount = *AtmTransferForm->AmountEditor;
  // Key 8 is Backspace and removes the 0 that the field starts with; without it the text would
  // read 0250 and the wait would not be met.
  ASSERT_TRUE(Run(
      "2 move " + e2e::Centre(amount) + "\n5 click " + e2e::Centre(amount) + "\n6 key 8\n8 text " +
          std::to_string(Scene::kTransfer) + "\n",
      nullptr, [&] { return amount.Text == std::to_string(Scene::kTransfer); }, 60))
      << amount.Text;
  // The first number is the button's offset in the form and the second a step inside it: with the
  // form at 100, 100 the click lands on 186, 337.
  const std::string ok =
      e2e::PointText(AtmTransferForm->Left + 58 + 28, AtmTransferForm->Top + 227 + 10);
  ASSERT_TRUE(Run(e2e::ClickAt(ok), nullptr, [] {
    return MsgBox && MsgBox->Visible && MsgBox->OkButton && MsgBox->OkButton->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(e2e::Requests(*demo, 29, 5).empty()) << "nothing before the answer";
  // The balance falls when the server's answer arrives, so the wait covers the whole exchange of
  // messages and the request can be compared after it.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    return LocalPlayer->AtmBalance == uint32_t(Scene::kAtmBalance - Scene::kTransfer);
  })) << e2e::FirstFailure(*demo);
  const uint32_t ben = fixtures::DemoWorld{}.OtherId;
  // The id and the sum are four bytes each, lowest byte first: an id of 0x0203 is sent as 3, 2, 0,
  // 0. Two bytes of the id are written out here, so it must stay below 65536, and the 250 must
  // keep step with kTransfer.
  EXPECT_EQ(e2e::Requests(*demo, 29, 5),
            Bodies{e2e::B({29, 5, uint8_t(ben), uint8_t(ben >> 8), 0, 0, 250, 0, 0, 0})});
  EXPECT_FALSE(AtmTransferForm->Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The same steps by requests against the demo rules.
TEST_F(E2eHouseServices, TheDemoServerAnswersEachServiceByRequests) {
  const ServerChoice choice("", true, {.HouseServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  // No oven is opened here, so the utensil slot in the request is simply given as 5.
  ExpectAnswers(*demo, fixtures::HouseServicesBakeRequest(5), fixtures::HouseServicesBakeAnswer());
  ExpectAnswers(*demo, fixtures::HouseServicesBrewRequest(), fixtures::HouseServicesBrewAnswer());
  ExpectAnswers(*demo, fixtures::HouseServicesWashRequest(), fixtures::HouseServicesWashAnswer());
  ExpectAnswers(*demo, fixtures::HouseServicesRepairWord(), fixtures::HouseServicesRepairOpening());
  // ExpectAnswers also lets the client handle the answers, so their effect on the form and the bag
  // can be checked right away.
  EXPECT_EQ(WasherForm->Mode, 2);
  ExpectAnswers(*demo, fixtures::HouseServicesRepairRequest(),
                fixtures::HouseServicesRepairAnswer());
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kBootsSlot].Wear, 0);
  ExpectAnswers(*demo, fixtures::HouseServicesExchangeAsk(), fixtures::HouseServicesRateAnswer());
  ExpectAnswers(*demo, fixtures::HouseServicesExchangeRequest(),
                fixtures::HouseServicesExchangeAnswer());
  ExpectAnswers(*demo, fixtures::HouseServicesTransferRequest(fixtures::DemoWorld{}.OtherId),
                fixtures::HouseServicesTransferAnswer());
  // An empty list means that no answer is expected: the same transfer that is answered for Ben
  // stays unanswered for Lia.
  ExpectAnswers(*demo, fixtures::HouseServicesTransferRequest(Scene::kLiaId), {});
  // A load that differs is not answered.
  ExpectAnswers(*demo, fixtures::BodyWriter(23, 130).u8(3).take(), {});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
