// The client as the program builds it, headless, against the demo server of
// --demo-house-pastimes, in the own house by hand: the fish tank opened by
// its click and fed by a press in the water (23/97), the piano played by
// three letter keys (62/57 each), gold put into the ATM (29/3) and sent to
// Ben from it (29/5), the display case opened (62/55) and the case's sled
// put on show (62/49), a note posted on the blackboard (72/2), the house
// track chosen on the music centre (62/61, kept in "User\<id>MC.Txt"),
// and the teleport pad's first place picked (62/65) once its departure has
// run, the arrival playing on her in the town the server sends her to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/housing/atm_deposit_form.h"
#include "features/housing/atm_transfer_form.h"
#include "features/housing/black_board_form.h"
#include "features/housing/fish_box_form.h"
#include "features/housing/music_center.h"
#include "features/housing/park_form.h"
#include "features/housing/piano_form.h"
#include "features/housing/transmit_fur_form.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/demo_house_common.h"
#include "fixtures/demo_house_pastimes.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_vehicles.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::HousePastimesScene;

std::string CellOnScreen(int32_t x, int32_t y, int32_t dy) {
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(fixtures::HouseCellMapX(x, y) - vx,
                        fixtures::HouseCellMapY(x, y) - vy + dy);
}

TFq_TalkMsgFormPlus* BoxWithChoices() {
  for (TFq_TalkMsgFormPlus* box : std::initializer_list<TFq_TalkMsgFormPlus*>{
           MsgBox, ChoiceMsgBox, ChoiceMsgBox2, ChoiceMsgBox3})
    if (box && box->Visible && box->ChoiceList && box->ChoiceList->Visible &&
        box->ChoiceList->Count() > 0)
      return box;
  return nullptr;
}

int32_t SlotOf(uint16_t number) {
  return UtensilManage ? UtensilManage->IndexOfUtensil(number) : 0;
}

// The fish swim the same legs every run: the source is in place before the
// client builds its windows.
struct PastimesRandom {
  PastimesRandom() { platform::SetRng(&Rng); }
  ~PastimesRandom() { platform::SetRng(nullptr); }
  platform::ScriptedRng Rng{{137, 61, 244, 19, 88}};
};

class E2eHousePastimes : private PastimesRandom, public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(),
        [] {
          return SlotOf(Scene::kPadNumber) != 0 && TransmitFurForm &&
                 TransmitFurForm->TeleportsLeft == Scene::kTeleports;
        },
        "the house's pastimes");
  }
  // Clicks the choice box's line `row` (from 0).
  bool Pick(int32_t row, const std::function<bool()>& done) {
    TFq_SelectText& choices = *BoxWithChoices()->ChoiceList;
    const TPoint at = choices.AbsolutePos();
    const int32_t step = choices.LineHeight + choices.LineSpacing;
    return Run("2 click " + std::to_string(at.X + choices.Width / 2) + " " +
                   std::to_string(at.Y + (row - choices.TopIndex) * step + step / 2) + "\n",
               nullptr, done, 200);
  }
  // A line typed into an editor: clicked, emptied, typed.
  bool TypeInto(const TFq_GrBasic& editor, const std::string& text, size_t erase,
                const std::function<bool()>& done) {
    std::string script =
        "2 move " + e2e::Centre(editor) + "\n5 click " + e2e::Centre(editor) + "\n";
    // The frames after the move find the editor under the mouse first.
    int frame = 6;
    for (size_t i = 0; i < erase; ++i)
      script += std::to_string(frame++) + " key 8\n";
    script += std::to_string(frame + 1) + " text " + text + "\n";
    return Run(script, nullptr, done, 60);
  }
  // The ATM's click and the choice of its service `row`.
  bool ChooseAtm(int32_t row, const std::function<bool()>& done) {
    return Run(
               e2e::ClickAt(CellOnScreen(Scene::kAtmX, Scene::kAtmY, -20)), nullptr,
               [] { return BoxWithChoices() != nullptr; }, 200) &&
           Pick(row, done);
  }
  // The bag opens and moves aside by its title, clear of the garage.
  void OpenBag() {
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
        [] { return EquipForm->Visible; }, 20));
    Frame();
    ASSERT_TRUE(MoveStatusWindowRight());
  }
  void CloseBag() {
    Play("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n");
    Still(2);
  }
};

TEST_F(E2eHousePastimes, TheTankIsFedThePianoPlayedAndThePadSends) {
  const ServerChoice choice("", true, {.HousePastimes = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(6);

  // The tank: its click asks the server (62/56), which fills and shows it.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kTankX, Scene::kTankY, -20)), nullptr, [] {
    return FishBox && FishBox->Visible && FishBox->FeedingOn && FishBox->Money == Scene::kMoney;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 56), std::vector<std::string>{e2e::B({62, 56})});
  EXPECT_EQ(FishManage->OwnedKinds, (std::vector<uint8_t>{Scene::kFirstKind, Scene::kSecondKind}));
  // A press in the water asks for food; the server's answer drops a piece.
  const std::string water = e2e::PointText(FishBox->Left + 280, FishBox->Top + 60);
  ASSERT_TRUE(Run(e2e::ClickAt(water), nullptr, [] {
    return FoodManage && FoodManage->ActiveCount() == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 97), std::vector<std::string>{e2e::B({23, 97, 2})});
  EXPECT_EQ(FishBox->FoodCount, Scene::kFood - 1);
  Still(20);
  // The water with the tank's two fish and the bought ones, the sinking
  // piece and the counters.
  // The counters and buttons under the water: where the fish swim depends on
  // how many frames the server's answers took.
  const std::vector<uint16_t> tank = PixelsOf(*FishBox);
  constexpr int32_t kPanelRows = 60;
  const int32_t width = FishBox->Width;
  const std::vector<uint16_t> panel(tank.end() - ptrdiff_t(width) * kPanelRows, tank.end());
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_tank_fed.png", panel, width, kPanelRows),
            "");
  ExpectSteadyFrames();
  EXPECT_FALSE(FishManage->OwnedKinds.empty());
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*FishBox->CloseButton)), nullptr,
                  [] { return !FishBox->Visible; }));

  // The piano: its click seats her at the keyboard (23/99); A, S and D.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kPianoX, Scene::kPianoY, -20)), nullptr, [] {
    return PianoWindow && PianoWindow->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 99),
            std::vector<std::string>{e2e::B({23, 99, Scene::kPianoNumber, 0})});
  ASSERT_TRUE(
      Run("2 key 65 down\n3 key 65 up\n5 key 83 down\n6 key 83 up\n8 key 68 down\n"
          "9 key 68 up\n",
          nullptr, [&] { return e2e::Requests(*demo, 62, 57).size() == 3; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(
      e2e::Requests(*demo, 62, 57),
      (std::vector<std::string>{e2e::B({62, 57, 1}), e2e::B({62, 57, 2}), e2e::B({62, 57, 3})}));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*PianoWindow->CloseButton)), nullptr,
                  [] { return !PianoWindow->Visible; }));

  // The ATM: Keep opens the account window; 500 go in.
  ASSERT_EQ(LocalPlayer->Gold, Scene::kPurse);
  ASSERT_TRUE(ChooseAtm(0, [] { return AtmDepositForm && AtmDepositForm->Visible; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(TypeInto(
      *AtmDepositForm->DepositEditor, std::to_string(Scene::kDeposit), 1,
      [] { return AtmDepositForm->DepositEditor->Text == std::to_string(Scene::kDeposit); }))
      << "typed: " << AtmDepositForm->DepositEditor->Text;
  const std::string depositArrow =
      e2e::PointText(AtmDepositForm->Left + 180 + 8, AtmDepositForm->Top + 62 + 8);
  ASSERT_TRUE(Run(e2e::ClickAt(depositArrow), nullptr, [] {
    return LocalPlayer->AtmBalance == uint32_t(Scene::kBalance + Scene::kDeposit);
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 29, 3), std::vector<std::string>{e2e::B({29, 3, 0xF4, 1, 0, 0})});
  EXPECT_EQ(LocalPlayer->Gold, Scene::kPurse - Scene::kDeposit);
  // The account window with the new purse and balance.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_atm_deposit.png", PixelsOf(*AtmDepositForm),
                            AtmDepositForm->Width, AtmDepositForm->Height),
      "");

  const std::string close =
      e2e::PointText(AtmDepositForm->Left + 161 + 28, AtmDepositForm->Top + 138 + 10);
  ASSERT_TRUE(Run(e2e::ClickAt(close), nullptr, [] { return !AtmDepositForm->Visible; }));

  // Transfer: Ben's name and 300, asked once more, sent on OK.
  ASSERT_TRUE(ChooseAtm(1, [] { return AtmTransferForm && AtmTransferForm->Visible; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(TypeInto(*AtmTransferForm->NameEditor, "Ben", 0,
                       [] { return AtmTransferForm->NameEditor->Text == "Ben"; }));
  ASSERT_TRUE(TypeInto(*AtmTransferForm->AmountEditor, std::to_string(Scene::kTransfer), 1, [] {
    return AtmTransferForm->AmountEditor->Text == std::to_string(Scene::kTransfer);
  }));
  const std::string ok =
      e2e::PointText(AtmTransferForm->Left + 58 + 28, AtmTransferForm->Top + 227 + 10);
  ASSERT_TRUE(Run(e2e::ClickAt(ok), nullptr, [] { return MsgBox && MsgBox->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(e2e::Requests(*demo, 29, 5).empty()) << "nothing before the answer";
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    return LocalPlayer->AtmBalance ==
           uint32_t(Scene::kBalance + Scene::kDeposit - Scene::kTransfer);
  })) << e2e::FirstFailure(*demo);
  const uint32_t ben = fixtures::DemoWorld{}.OtherId;
  EXPECT_EQ(e2e::Requests(*demo, 29, 5),
            std::vector<std::string>{
                e2e::B({29, 5, uint8_t(ben), uint8_t(ben >> 8), 0, 0, 0x2C, 1, 0, 0})});
  EXPECT_FALSE(AtmTransferForm->Visible);

  // The display case: its click asks for it, the server's answer fills
  // place 1 with the sled and opens it beside the vehicle case.
  const std::string display = CellOnScreen(Scene::kDisplayX, Scene::kDisplayY, -20);
  ASSERT_TRUE(Run("2 move " + display + "\n5 click " + display + "\n", nullptr, [] {
    return DisplayCaseWindow && DisplayCaseWindow->Visible &&
           DisplayCaseWindow->Places[Scene::kShownPlace]->ItemId == fixtures::kSampleVehicleItem;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 55),
            std::vector<std::string>{e2e::B({62, 55, Scene::kDisplayNumber, 0})});
  // The window alone: the pieces behind it blink.
  Still(4);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_display_case.png", PixelsOf(*DisplayCaseWindow),
                            DisplayCaseWindow->Width, DisplayCaseWindow->Height),
      "");
  // A press on the sled puts it on show; the server's confirmation closes
  // the window.
  const std::string sled = e2e::Centre(*DisplayCaseWindow->Places[Scene::kShownPlace]);
  ASSERT_TRUE(Run("2 move " + sled + "\n5 click " + sled + "\n", nullptr, [] {
    return !DisplayCaseWindow->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(
      e2e::Requests(*demo, 62, 49),
      std::vector<std::string>{e2e::B({62, 49, Scene::kDisplayNumber, 0, 1, 0, 0, 0, 1, 0, 0, 0})});
  EXPECT_EQ(DisplayCaseWindow->SelectedSlot, Scene::kShownPlace);
  // Opened again, a right press on the sled takes it off show (62/49 with
  // the place and two zeros); the server's word closes the window.
  ASSERT_TRUE(Run("2 move " + display + "\n5 click " + display + "\n", nullptr, [] {
    return DisplayCaseWindow->Visible;
  })) << e2e::FirstFailure(*demo);
  Play("2 move " + sled + "\n3 press " + sled + " right\n4 release " + sled + " right\n");
  ASSERT_TRUE(Pump([] { return !DisplayCaseWindow->Visible; })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 49).back(), fixtures::HouseReleaseRequest());
  EXPECT_EQ(DisplayCaseWindow->SelectedSlot, 0);

  // The blackboard: its click asks for it (72/1) and shows Ben's note; a
  // click on the free row below opens its line, and the typed note goes out
  // with OK (72/2). The server's board shows it.
  const uint32_t owner = fixtures::DemoWorld{}.AccountNumber;
  Still(2);
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kBoardX, Scene::kBoardY, -20)), nullptr, [] {
    return BlackBoardForm && BlackBoardForm->Visible &&
           BlackBoardForm->Entries[Scene::kNoteRow].Text == Scene::kNote;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 72, 1),
            std::vector<std::string>{fixtures::BodyWriter(72, 1).u32(owner).take()});
  const TPoint board = BlackBoardForm->AbsolutePos();
  const std::string freeRow =
      e2e::PointText(board.X + 180, board.Y + 53 + 45 * (Scene::kPostRow - 1) + 22);
  ASSERT_TRUE(Run("2 move " + freeRow + "\n5 click " + freeRow + "\n", nullptr,
                  [] { return BlackBoardForm->EditingRow == Scene::kPostRow; }));
  ASSERT_TRUE(Run(std::string("2 text ") + Scene::kPost + "\n", nullptr,
                  [] { return BlackBoardForm->Editor->Text == Scene::kPost; }))
      << "typed: " << BlackBoardForm->Editor->Text;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(board.X + 88 + 35, board.Y + 284 + 12)), nullptr, [] {
    return BlackBoardForm->Entries[Scene::kPostRow].Text == Scene::kPost;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 72, 2),
            std::vector<std::string>{fixtures::HousePostRequest(owner)});
  EXPECT_EQ(BlackBoardForm->EditingRow, 0);
  Still(2);
  // The board alone: Ben's note of ten days ago in red, the new one below.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_blackboard_post.png", PixelsOf(*BlackBoardForm),
                            BlackBoardForm->Width, BlackBoardForm->Height),
      "");
  // Her own note taken down: selected, then Delete (72/3); the server's
  // board comes without it.
  ASSERT_TRUE(Run("2 move " + freeRow + "\n5 click " + freeRow + "\n", nullptr,
                  [] { return BlackBoardForm->SelectedRow == Scene::kPostRow; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(board.X + 262 + 33, board.Y + 284 + 12)), nullptr,
                  [] { return BlackBoardForm->Entries[Scene::kPostRow].Author.empty(); }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 72, 3),
            std::vector<std::string>{fixtures::HouseUnpostRequest(owner)});
  EXPECT_EQ(BlackBoardForm->Entries[Scene::kNoteRow].Text, Scene::kNote);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(board.X + 165 + 44, board.Y + 320 + 12)), nullptr,
                  [] { return !BlackBoardForm->Visible; }));

  // The music centre: its click lists the tracks; "Angel Wings" chosen and
  // played goes out as the house track (62/61), is written to the
  // character's file, and the server plays it (62/59).
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kMusicX, Scene::kMusicY, -20)), nullptr, [] {
    return MusicCenterForm && MusicCenterForm->Visible;
  })) << e2e::FirstFailure(*demo);
  const TPoint centre = MusicCenterForm->AbsolutePos();
  const std::string track =
      e2e::PointText(centre.X + 41 + 78, centre.Y + 75 + (Scene::kTrack - 1) * 19 + 9);
  ASSERT_TRUE(Run("2 move " + track + "\n5 click " + track + "\n", nullptr,
                  [] { return MusicCenterForm->Current == Scene::kTrack; }));
  const std::string play = e2e::Centre(*MusicCenterForm->PlayButton);
  ASSERT_TRUE(Run("2 move " + play + "\n5 click " + play + "\n7 move 700 560\n", nullptr, [&] {
    return !e2e::Requests(*demo, 62, 61).empty() && MusicCenterForm->Busy == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 61), std::vector<std::string>{fixtures::HouseTrackRequest()});
  EXPECT_EQ(LocalPlayer->HouseMusicEntry, Scene::kTrack);
  std::vector<uint8_t> kept;
  ASSERT_TRUE(platform::ReadWholeFile("User\\" + std::to_string(LocalPlayer->Id) + "MC.Txt", kept));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "2\r\n");
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_music_centre.png", PixelsOf(*MusicCenterForm),
                            MusicCenterForm->Width, MusicCenterForm->Height),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(centre.X + 72 + 44, centre.Y + 344 + 12)), nullptr,
                  [] { return !MusicCenterForm->Visible; }));

  // The garage, which the server shows for the word: the bag's sled
  // dropped on the free second place is parked (23/92), and a right press
  // on the first place takes that sled out (23/93).
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + Scene::kGarageWord +
                      "\n4 key 13\n5 move 790 590\n",
                  nullptr,
                  [] {
                    return ParkForm && ParkForm->Visible &&
                           ParkForm->Slots[Scene::kParkedPlace]->ItemId ==
                               fixtures::kSampleVehicleItem;
                  }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 2, 2), std::vector<std::string>{fixtures::HouseGarageWord()});
  OpenBag();
  const std::string bagSled = e2e::Centre(*EquipForm->Icons[Scene::kSledSlot]);
  const std::string place = e2e::Centre(*ParkForm->Slots[Scene::kParkPlace]);
  ASSERT_TRUE(Run("2 move " + bagSled + "\n3 press " + bagSled + " left\n5 move " + place +
                      "\n6 move " + place + "\n8 release " + place + " left\n9 move 700 560\n",
                  nullptr,
                  [] {
                    return ParkForm->Slots[Scene::kParkPlace]->ItemId ==
                               fixtures::kSampleVehicleItem &&
                           LocalPlayer->Inventory[Scene::kSledSlot].ItemId == 0;
                  }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 92), std::vector<std::string>{fixtures::HouseParkRequest()});
  CloseBag();
  EXPECT_EQ(
      e2e::FindDrawnText(ShownFrame(), TimedMsgBox->AbsoluteRect(), "Hover SledPlaced in parking"),
      "");
  // The garage alone with its two sleds, once the notice over it is gone.
  ASSERT_TRUE(Run("2 move 790 590\n", nullptr, [] { return !TimedMsgBox->Visible; }));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_garage_parked.png", PixelsOf(*ParkForm),
                                  ParkForm->Width, ParkForm->Height),
            "");
  const std::string parked = e2e::Centre(*ParkForm->Slots[Scene::kParkedPlace]);
  ASSERT_TRUE(Run("2 move " + parked + "\n3 press " + parked + " right\n4 release " + parked +
                      " right\n6 move 700 560\n",
                  nullptr,
                  [] {
                    return ParkForm->Slots[Scene::kParkedPlace]->ItemId == 0 &&
                           LocalPlayer->Inventory[Scene::kSledSlot].ItemId ==
                               fixtures::kSampleVehicleItem;
                  }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 93),
            std::vector<std::string>{fixtures::HouseTakeOutRequest()});
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(ParkForm->Left + 162 + 28, ParkForm->Top + 415 + 10)),
                  nullptr, [] { return !ParkForm->Visible; }));

  // The pad: stepping on shows its places; the first one, once the
  // departure has played, asks to be sent there.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kPadX, Scene::kPadY, -2)), nullptr, [] {
    return TransmitFurForm->Visible;
  })) << e2e::FirstFailure(*demo);
  const std::string first =
      e2e::PointText(TransmitFurForm->Left + 60, TransmitFurForm->Top + 53 + 16);
  ASSERT_TRUE(Run(e2e::ClickAt(first), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 65).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 65),
            std::vector<std::string>{e2e::B({62, 65, Scene::kPadNumber, 0, 1})});

  // The server sends her to the town (major 12): the arrival starts on her
  // 1.5 s later and, played back to its first frame, lets go of the pad.
  ASSERT_TRUE(Run("2 move 790 590\n", nullptr, [] {
    return TransmitFurForm->EffectState == 2 && LocalPlayer->MapNo == Scene::kTownMap;
  })) << e2e::FirstFailure(*demo);
  const auto aroundHer = [this] {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    const int32_t x0 = LocalPlayer->ScreenX - 60, y0 = LocalPlayer->ScreenY - 60;
    for (int32_t y = std::max(y0, 0); y < std::min(y0 + 240, 600); ++y)
      for (int32_t x = std::max(x0, 0); x < std::min(x0 + 120, 800); ++x)
        out.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return out;
  };
  Frame();
  ASSERT_LT(double(FrameTime), TransmitFurForm->ArrivalAt) << "nothing drawn before its delay";
  const std::vector<uint16_t> before = aroundHer();
  ASSERT_TRUE(Run("2 move 790 590\n", nullptr, [] {
    return double(FrameTime) >= TransmitFurForm->ArrivalAt + 200;
  })) << e2e::FirstFailure(*demo);
  const std::vector<uint16_t> during = aroundHer();
  ASSERT_EQ(before.size(), during.size());
  size_t changed = 0;
  for (size_t i = 0; i < before.size(); ++i)
    changed += before[i] != during[i] ? 1 : 0;
  EXPECT_GT(changed, 800u) << "the arrival's light over her";
  ASSERT_TRUE(Run("2 move 790 590\n", nullptr, [] { return TransmitFurForm->EffectState == 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->FurnitureInUse, 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The tank's shop: Buy Fish opens the buy window, its right arrow turns to
// the next kind and OK buys it; Discard opens the discard window on the
// first bought kind, whose OK lets that fish go.
TEST_F(E2eHousePastimes, TheTanksShopBuysAndLetsGoOfAFish) {
  const ServerChoice choice("", true, {.HousePastimes = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(6);
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kTankX, Scene::kTankY, -20)), nullptr, [] {
    return FishBox && FishBox->Visible && FishBox->Money == Scene::kMoney;
  })) << e2e::FirstFailure(*demo);
  // A window-relative point of the buy window.
  const auto onBuy = [](int32_t x, int32_t y) {
    return e2e::PointText(FishBuy->Left + x, FishBuy->Top + y);
  };

  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*FishBox->BuyButton)), nullptr, [] {
    return FishBuy && FishBuy->Visible && FishBuy->Mode == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(FishBuy->Kind, 3);
  // The buy window has no room left of the tank: it opens on its right and
  // both move left until it ends 20 pixels before the screen's edge.
  EXPECT_EQ(FishBuy->Left + FishBuy->Width, 780);
  EXPECT_EQ(FishBuy->Left, FishBox->Left + FishBox->Width);
  ASSERT_TRUE(Run(e2e::ClickAt(onBuy(191 + 10, 130 + 10)), nullptr,
                  [] { return FishBuy->Kind == Scene::kBoughtKind; }));
  Still(2);
  // The price under the swimming preview, and the buttons.
  constexpr int32_t kFromRow = 150;
  const std::vector<uint16_t> buy = PixelsOf(*FishBuy);
  const std::vector<uint16_t> price(buy.begin() + ptrdiff_t(FishBuy->Width) * kFromRow, buy.end());
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_tank_buy.png", price, FishBuy->Width,
                                  FishBuy->Height - kFromRow),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(onBuy(54 + 28, 210 + 10)), nullptr, [] {
    return FishBox->Money == Scene::kMoney - Scene::kBoughtPrice;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 98).back(), e2e::B({23, 98, 2, Scene::kBoughtKind}));
  EXPECT_EQ(FishManage->OwnedKinds,
            (std::vector<uint8_t>{Scene::kFirstKind, Scene::kSecondKind, Scene::kBoughtKind}));
  EXPECT_TRUE(FishBuy->Visible) << "the buy window stays open for more";

  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*FishBox->DiscardButton)), nullptr, [] {
    return FishBuy->Visible && FishBuy->Mode == 2;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(FishBuy->Kind, Scene::kFirstKind);
  ASSERT_TRUE(Run(e2e::ClickAt(onBuy(54 + 28, 210 + 10)), nullptr, [] {
    return !FishBuy->Visible && FishManage->OwnedKinds.size() == 2 &&
           !FishManage->Owns(Scene::kFirstKind);
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 98).back(), e2e::B({23, 98, 5, Scene::kFirstKind}));
  // The "?" under the water explains the tank; its Close hides it.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*FishBox->DescButton)), nullptr,
                  [] { return FishAnnotate && FishAnnotate->Visible; }));
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::PointText(FishAnnotate->Left + 145 + 28, FishAnnotate->Top + 456 + 10)),
          nullptr, [] { return !FishAnnotate->Visible; }));
  // The server's list (23/160 sub-code 9) leaves the kept fish swimming.
  ASSERT_TRUE(Pump([] {
    int32_t active = 0;
    for (int32_t s = TFishManage::kFirstBought; s <= TFishManage::kLastBought; ++s)
      active += FishManage->Fish[size_t(s)].Active;
    return active == 2;
  }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The same rules by requests: the tank's click opens it, a feeding press
// drops a piece, the ATM moves the sums and the display case opens and
// shows.
TEST_F(E2eHousePastimes, TheDemoServerAnswersTheTanksRequests) {
  const ServerChoice choice("", true, {.HousePastimes = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  ExpectAnswers(*demo, e2e::B({62, 56}), fixtures::HouseTankOpenBodies());
  EXPECT_EQ(FishBox->Money, Scene::kMoney);
  EXPECT_TRUE(FishBox->Visible);
  ExpectAnswers(*demo, e2e::B({23, 97, 2}), {fixtures::HouseFoodDropBody(Scene::kFood - 1)});
  EXPECT_EQ(FishBox->FoodCount, Scene::kFood - 1);
  // The tank's shop: opened, a fish bought, the discard window, a fish let go.
  ExpectAnswers(*demo, e2e::B({23, 98, 3, 0}), {fixtures::HouseFishShopBody(8)});
  ExpectAnswers(
      *demo, e2e::B({23, 98, 2, Scene::kBoughtKind}),
      {fixtures::HouseFishBoughtBody(Scene::kBoughtKind, Scene::kMoney - Scene::kBoughtPrice)});
  ExpectAnswers(*demo, e2e::B({23, 98, 4, 0}), {fixtures::HouseFishShopBody(10)});
  ExpectAnswers(*demo, e2e::B({23, 98, 5, Scene::kFirstKind}),
                {fixtures::HouseFishListBody({Scene::kSecondKind, Scene::kBoughtKind})});
  EXPECT_EQ(FishManage->OwnedKinds, (std::vector<uint8_t>{Scene::kSecondKind, Scene::kBoughtKind}));
  // The ATM's sums: a deposit, then a transfer to Ben.
  const uint32_t ben = fixtures::DemoWorld{}.OtherId;
  ExpectAnswers(*demo, e2e::B({29, 3, 0xF4, 1, 0, 0}),
                fixtures::HouseDepositBodies(Scene::kDeposit, Scene::kBalance + Scene::kDeposit));
  EXPECT_EQ(LocalPlayer->AtmBalance, uint32_t(Scene::kBalance + Scene::kDeposit));
  ExpectAnswers(
      *demo, e2e::B({29, 5, uint8_t(ben), uint8_t(ben >> 8), 0, 0, 0x2C, 1, 0, 0}),
      {fixtures::HouseTransferBody(Scene::kBalance + Scene::kDeposit - Scene::kTransfer)});
  EXPECT_EQ(LocalPlayer->AtmBalance,
            uint32_t(Scene::kBalance + Scene::kDeposit - Scene::kTransfer));
  // The display case: opened with the sled, the sled put on show.
  ExpectAnswers(*demo, e2e::B({62, 55, Scene::kDisplayNumber, 0}),
                fixtures::HouseDisplayOpenBodies());
  ExpectAnswers(*demo, e2e::B({62, 49, Scene::kDisplayNumber, 0, 1, 0, 0, 0, 1, 0, 0, 0}),
                {fixtures::HouseExhibitBody(fixtures::DemoWorld{}.AccountNumber)});
  ExpectAnswers(*demo, fixtures::HouseReleaseRequest(),
                {fixtures::HouseUnexhibitBody(fixtures::DemoWorld{}.AccountNumber)});
  // The blackboard before and after the post, the house track.
  const uint32_t owner = fixtures::DemoWorld{}.AccountNumber;
  ExpectAnswers(*demo, fixtures::BodyWriter(72, 1).u32(owner).take(),
                {fixtures::HouseBoardBody(false, "Ann")});
  ExpectAnswers(*demo, fixtures::HousePostRequest(owner), {fixtures::HouseBoardBody(true, "Ann")});
  EXPECT_EQ(BlackBoardForm->Entries[Scene::kPostRow].Author, "Ann");
  ExpectAnswers(*demo, fixtures::HouseUnpostRequest(owner),
                {fixtures::HouseBoardBody(false, "Ann")});
  EXPECT_TRUE(BlackBoardForm->Entries[Scene::kPostRow].Author.empty());
  ExpectAnswers(*demo, fixtures::HouseTrackRequest(), {fixtures::HouseTrackAnswer()});
  // The garage for the word, the parking and the taking out.
  ExpectAnswers(*demo, fixtures::HouseGarageWord(), fixtures::HouseGarageOpenBodies());
  EXPECT_TRUE(ParkForm->Visible);
  ExpectAnswers(*demo, fixtures::HouseParkRequest(), fixtures::HouseParkAnswer());
  ExpectAnswers(*demo, fixtures::HouseTakeOutRequest(), fixtures::HouseTakeOutAnswer());
  EXPECT_EQ(ParkForm->Slots[Scene::kParkedPlace]->ItemId, 0);
  EXPECT_EQ(ParkForm->Slots[Scene::kParkPlace]->ItemId, fixtures::kSampleVehicleItem);
  // A post into another row is not answered.
  ExpectAnswers(*demo, fixtures::BodyWriter(72, 2).u32(owner).u8(3).bytes("x").take(), {});
  // The pad's first place: the scene change to Old Town.
  ExpectAnswers(*demo, fixtures::HouseTeleportRequest(),
                {fixtures::HouseArrivalBody(fixtures::DemoWorld{})}, true);
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == Scene::kTownMap; }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
