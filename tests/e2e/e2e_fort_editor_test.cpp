// The client as the program builds it, headless, against the demo server of
// --demo-fort-editor (fixtures/demo_fort_editor.h): played by hand, Ann
// opens the fort editor from the guild battle page, takes the barricade,
// places it by a click, moves and deletes forts with the right and left
// buttons, pans the castle field by holding the button, switches castles
// after the question and opens the siege test panel from the developer
// console; and played by requests written straight to the connection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "battle/rules/battle_grid.h"
#include "features/guild/fort_editor.h"
#include "features/guild/fort_windows.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_page.h"
#include "features/guild/siege_test_panel.h"
#include "features/social/guild_battle_page.h"
#include "features/social/social_form.h"
#include "fixtures/demo_fort_editor.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_fort_editor.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using FortScene = fixtures::FortEditorScene;
using fixtures::BodyWriter;

// Polled until the world entry is complete. Each pointer is tested before the term that reads
// through it, and the tests later use LocalPlayer and SceneMap without testing them again, so
// dropping a term here would let them run too early.
bool FortGuildIn() {
  return LocalPlayer && LocalPlayer->SceneNumber == fixtures::kFortEditorScene && OrganManage &&
         IsOwnGuildListed() && SceneMap;
}

// Each helper writes a short input script and hands it to Run with the condition that ends the
// wait. The returned bool belongs in ASSERT_TRUE, because the next step starts from the state that
// condition names.
class E2eFortEditor : public e2e::InputClientFixture {
 protected:
  // A null result means there is no world to test in; each test returns on it before touching the
  // server.
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), FortGuildIn, "the guild on the castle field");
  }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // Key 17 is Ctrl. The letter goes out as its character code, which equals the key code only for
  // capitals and digits: 'E' gives 69. The letter falls between Ctrl down and Ctrl up, and the
  // pointer ends at (700, 560).
  bool CtrlKey(char key, const std::function<bool()>& done) {
    return Run(
        "2 key 17 down\n3 key " + std::to_string(int(key)) + "\n4 key 17 up\n5 move 700 560\n",
        nullptr, done);
  }
  // The screen point in the middle of slot (i, j) of the castle in view.
  static std::string SlotPoint(int32_t i, int32_t j) {
    int32_t x = 0, y = 0;
    fixtures::FortSlotCellOf(CastleEdit->Castle, i, j, x, y);
    const TFieldPixel p = BattleCellToScreen(x, y);
    // The cell's field pixel is moved to the middle of the cell, then the view's origin is taken
    // off. With a field pixel of (1000, 700) and a view at (600, 400) the point is (450, 325). The
    // text holds for the view at the time of the call, so it must be made anew after a pan.
    return e2e::PointText(p.X + 50 - SceneMap->ViewX, p.Y + 25 - SceneMap->ViewY);
  }
  bool ClickSlot(int32_t i, int32_t j, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(SlotPoint(i, j)), nullptr, done);
  }
  bool RightClickSlot(int32_t i, int32_t j, const std::function<bool()>& done) {
    const std::string p = SlotPoint(i, j);
    return Run("2 move " + p + "\n3 press " + p + " right\n4 release " + p + " right\n", nullptr,
               done);
  }
  static std::function<bool()> SlotIs(int32_t i, int32_t j, uint8_t kind) {
    // The indexes are captured by value because the condition is polled after this call has
    // returned. The first index is fixed at 1, the castle the hand-played test builds in, so this
    // can't watch another castle. Kind 0 stands for an empty slot.
    return [i, j, kind] { return CastleEdit->Slots[1][size_t(i)][size_t(j)] == kind; };
  }
  // The field left of Ann, between the windows: rows 300..470, columns
  // 100..340.
  static std::vector<uint16_t> FieldPart(const std::vector<uint16_t>& frame) {
    std::vector<uint16_t> part;
    // The frame is stored row by row, 800 pixels to a row, so the first pixel taken is 300 * 800 +
    // 100 = 240100 and the part holds 170 * 240 = 40800 pixels.
    for (size_t y = 300; y < 470; ++y)
      for (size_t x = 100; x < 340; ++x)
        part.push_back(frame[y * 800 + x]);
    return part;
  }
  void Still(int frames) {
    for (int i = 0; i < frames; ++i)
      Frame();
  }
};

// One long session in which the steps depend on each other: the 70/11 requests pile up in the
// order place, move, delete, and the later checks rely on that count and on the newest being last.
TEST_F(E2eFortEditor, AnnBuildsMovesAndDeletesFortsAndSwitchesCastlesByHand) {
  const ServerChoice choice("", true, {.GuildMarriageByRequests = true, .FortEditor = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(EmotiomForm && GuildPages && CastleEdit && CastleEditForm && CastleResourceForm &&
              MsgBox);

  // --- Ctrl+E, Guild, the battle page's Build, OK: the editor opens ---
  ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  ASSERT_TRUE(Click(*GuildPages->SubTabs[6], [] { return EmotiomForm->BattlePage->IsOpen(); }));
  ASSERT_TRUE(Click(*EmotiomForm->BattlePage->BuildButton, [] { return MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Construct Fort?");
  // Waiting for fort A's slot as well as the mode makes sure the castle's layout has arrived
  // before any slot is clicked.
  ASSERT_TRUE(Click(*MsgBox->OkButton, [] {
    return CastleEdit->Mode == 2 && CastleEdit->Slots[1][FortScene::kFortA_I][FortScene::kFortA_J];
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 70, 8),
            std::vector<std::string>{BodyWriter(70, 8).u8(2).u8(0).take()});
  Still(5);
  EXPECT_FALSE(EmotiomForm->Visible);
  EXPECT_TRUE(CastleEditForm->Visible);
  EXPECT_TRUE(CastleResourceForm->Visible);
  EXPECT_EQ(LocalPlayer->GuildResources[1], FortScene::kWood);

  // --- The kind button: the barricade in hand, its costs shown ---
  ASSERT_TRUE(Click(*CastleEditForm->KindButton, [] { return CastleEdit->SelectedKind == 1; }));
  Still(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/fort_editor_kind.png", ShownFrame(), 800, 600),
            "");

  // --- A click on a free slot places it: one 70/11 ---
  int32_t x = 0, y = 0;
  // Requests name a slot by its grid cell, not by its indexes, so (5, 2) is turned into x and y
  // before the expected body is written.
  fixtures::FortSlotCellOf(1, 5, 2, x, y);
  ASSERT_TRUE(ClickSlot(5, 2, SlotIs(5, 2, 1))) << e2e::FirstFailure(*server);
  // After 70/11 comes the action (1 places, 2 deletes, 3 moves), then the castle. Comparing the
  // whole list also proves that one click sent one request.
  EXPECT_EQ(e2e::Requests(*server, 70, 11),
            std::vector<std::string>{
                BodyWriter(70, 11).u8(1).u8(1).u8(uint8_t(x)).u8(uint8_t(y)).u8(1).take()});
  EXPECT_EQ(CastleEdit->SelectedKind, 0);
  Still(3);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/fort_editor_placed.png", ShownFrame(), 800, 600), "");

  // --- A right click picks fort A, a left click on a free slot moves it ---
  ASSERT_TRUE(RightClickSlot(FortScene::kFortA_I, FortScene::kFortA_J,
                             [] { return CastleEdit->MovingFort; }));
  // The moved fort must keep its kind 1 in the new slot; the next check sees that the old slot was
  // emptied.
  ASSERT_TRUE(ClickSlot(6, 1, SlotIs(6, 1, 1))) << e2e::FirstFailure(*server);
  EXPECT_EQ(CastleEdit->Slots[1][FortScene::kFortA_I][FortScene::kFortA_J], 0);
  int32_t fx = 0, fy = 0, tx = 0, ty = 0;
  fixtures::FortSlotCellOf(1, FortScene::kFortA_I, FortScene::kFortA_J, fx, fy);
  fixtures::FortSlotCellOf(1, 6, 1, tx, ty);
  // A move writes the target cell first and the source cell after it.
  EXPECT_EQ(e2e::Requests(*server, 70, 11).back(), BodyWriter(70, 11)
                                                       .u8(3)
                                                       .u8(1)
                                                       .u8(uint8_t(tx))
                                                       .u8(uint8_t(ty))
                                                       .u8(uint8_t(fx))
                                                       .u8(uint8_t(fy))
                                                       .take());

  // --- Two right clicks on fort B ask to delete it; OK deletes ---
  ASSERT_TRUE(RightClickSlot(FortScene::kFortB_I, FortScene::kFortB_J,
                             [] { return CastleEdit->MovingFort; }));
  // With the fort already picked up, the same right click brings the question instead of a second
  // pick.
  ASSERT_TRUE(
      RightClickSlot(FortScene::kFortB_I, FortScene::kFortB_J, [] { return MsgBox->Visible; }));
  Still(2);
  ASSERT_TRUE(Click(*MsgBox->OkButton, SlotIs(FortScene::kFortB_I, FortScene::kFortB_J, 0)))
      << e2e::FirstFailure(*server);
  fixtures::FortSlotCellOf(1, FortScene::kFortB_I, FortScene::kFortB_J, fx, fy);
  EXPECT_EQ(e2e::Requests(*server, 70, 11).back(),
            BodyWriter(70, 11).u8(2).u8(1).u8(uint8_t(fx)).u8(uint8_t(fy)).take());
  // Place, move and delete make three; picking up a fort and asking the question sent no 70/11.
  EXPECT_EQ(e2e::Requests(*server, 70, 11).size(), 3u);

  // --- Holding the button on the field pans it; a still mouse stops ---
  const int32_t viewX = SceneMap->ViewX, viewY = SceneMap->ViewY;
  Play("2 move 300 450\n3 press 300 450 left\n20 move 310 452\n21 move 320 455\n");
  Still(5);
  EXPECT_TRUE(CastleEdit->Drag.Active);
  const int32_t pannedX = SceneMap->ViewX, pannedY = SceneMap->ViewY;
  EXPECT_NE(pannedX, viewX);
  // The shift is four times the last step only, from (310, 452) to (320, 455): 10 * 4 = 40 and 3 *
  // 4 = 12. The view moves against the pointer, hence old minus new.
  EXPECT_EQ(viewX - pannedX, 40) << "four pixels per pixel of the pointer";
  EXPECT_EQ(viewY - pannedY, 12);
  const std::vector<uint16_t> panned = FieldPart(ShownFrame());
  Still(10);
  EXPECT_EQ(SceneMap->ViewX, pannedX) << "a still mouse does not keep panning";
  EXPECT_EQ(SceneMap->ViewY, pannedY);
  EXPECT_EQ(FieldPart(ShownFrame()), panned) << "the drawn field stays";
  // The release is at the last pointer position, so it brings no movement of its own.
  Play("2 release 320 455 left\n3 move 700 560\n");
  EXPECT_FALSE(CastleEdit->Drag.Active);
  EXPECT_TRUE(e2e::Requests(*server, 70, 11).size() == 3u) << "panning places nothing";

  // --- The castle arrow asks before switching; OK switches to castle 2 ---
  ASSERT_TRUE(Click(*CastleEditForm->CastleArrowR, [] { return MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, "OK to switch2map?");
  ASSERT_TRUE(Click(*MsgBox->OkButton, [] { return CastleEdit->Castle == 2; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 70, 10),
            std::vector<std::string>{BodyWriter(70, 10).u8(2).take()});
  // The streamed text is evaluated only when the expectation fails, so index 0 is read only from a
  // list that has an entry.
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eFortEditor, TheDeveloperOpensTheSiegeTestPanelAndAddsWood) {
  const ServerChoice choice(
      "", true, {.Developer = true, .GuildMarriageByRequests = true, .FortEditor = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(DebugTestForm);
  EXPECT_FALSE(DebugTestForm->Visible) << "nothing in play shows the panel";
  shell::RunDevCommand("SiegeTestPanel", true);
  ASSERT_TRUE(DebugTestForm->Visible);
  Still(3);
  // The wait is on the request reaching the server, not on a change in the client.
  ASSERT_TRUE(Click(*DebugTestForm->ResourceButtons[0],
                    [server] { return e2e::Requests(*server, 39, 64).size() == 1; }));
  EXPECT_EQ(e2e::Requests(*server, 39, 64),
            std::vector<std::string>{BodyWriter(39, 64).u8(1).take()});
  // The view button enters the editor for watching, without a question.
  ASSERT_TRUE(Click(*DebugTestForm->ViewButton, [] { return CastleEdit->Mode == 1; }))
      << e2e::FirstFailure(*server);
  // The first byte is the mode asked for: 1 here, where Build in the battle page sends 2. In mode
  // 1 the resource window stays hidden.
  EXPECT_EQ(e2e::Requests(*server, 70, 8),
            std::vector<std::string>{BodyWriter(70, 8).u8(1).u8(0).take()});
  EXPECT_FALSE(CastleResourceForm->Visible);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo server's rules by requests written to the connection.
TEST_F(E2eFortEditor, TheDemoServerAnswersTheEditorsRequests) {
  const ServerChoice choice("", true, {.GuildMarriageByRequests = true, .FortEditor = true});
  const fixtures::DemoWorld world = fixtures::FortEditorWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  // The test's own copy of the server's state, from which expected answers are built. Placing and
  // deleting in castle 1 are not copied into it, as the later answers checked are castle 3's
  // layout and the stock.
  fixtures::FortLayouts layouts;
  int32_t x = 0, y = 0, ax = 0, ay = 0;
  fixtures::FortSlotCellOf(1, 5, 2, x, y);
  fixtures::FortSlotCellOf(1, FortScene::kFortA_I, FortScene::kFortA_J, ax, ay);
  const std::string enter = BodyWriter(70, 8).u8(2).u8(0).take();
  const std::string place =
      BodyWriter(70, 11).u8(1).u8(1).u8(uint8_t(x)).u8(uint8_t(y)).u8(1).take();
  const std::string del = BodyWriter(70, 11).u8(2).u8(1).u8(uint8_t(ax)).u8(uint8_t(ay)).take();
  const std::string failure = BodyWriter(70, 8).u8(7).u8(0).take();
  ExpectAnswers(*server, enter, fixtures::FortEditorAnswers(world, layouts, enter));
  ExpectAnswers(*server, place, {fixtures::FortSlotBody(1, 5, 2, 1)});
  // The same request again: the slot was filled by the first one, so the server now refuses. The
  // order of these two lines matters.
  ExpectAnswers(*server, place, {failure});
  ExpectAnswers(*server, del,
                {fixtures::FortSlotBody(1, FortScene::kFortA_I, FortScene::kFortA_J, 0)});
  ExpectAnswers(*server, BodyWriter(70, 10).u8(3).take(),
                {BodyWriter(70, 8).u8(3).u8(3).take(), fixtures::FortLayoutBody(layouts, 3)});
  // The copy is raised before the expected body is built from it, since the answer carries the
  // stock after the addition.
  layouts.Stock[2] += 10'000;
  ExpectAnswers(*server, BodyWriter(39, 64).u8(2).take(),
                {fixtures::FortStockBody(world, layouts)});
  // The requests bypassed the editor's windows, yet the client took in the answers and followed to
  // castle 3.
  EXPECT_EQ(CastleEdit->Castle, 3);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
