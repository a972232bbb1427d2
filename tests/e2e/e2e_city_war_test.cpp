// The client as the program builds it, headless, against the demo server of
// --demo-city-war, by hand: in her own city Ann opens the strategic map from
// the summary bar; the server lists forty cities and two NPC bases. A click
// on the thumbnail moves the view so that one city is cut by its right
// edge. A click on Pine opens its menu and Attack the send-soldiers choice;
// its sally button sends the attack, which the server confirms with her troops to
// a base: both march one step a second, as figures. Defending Oak, which
// is under attack, asks "Want to defend city?" and OK sends the defence;
// its figure, hovered, names her and its target, and a click on it asks to
// call it back: OK sends 90/9. The typed
// word "launch" brings the launch question, whose OK sends 90/12, and
// "tribute" a base's demand, answered once; "alliance" allies her guild
// with the Wolves, and the map's alliance box marks their cities on the
// thumbnail. The same steps once more by
// requests: the demo rules' answers fed to the client's dispatcher.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/village_info_form.h"
#include "features/city/world/map_village.h"
#include "features/city/world/send_soldier_menu.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_manage.h"
#include "fixtures/demo_city_war.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::CityWarScene;

class E2eCityWar : public e2e::InputClientFixture {
 protected:
  // The screen point inside a city's icon.
  static std::string OnCity(int32_t id) {
    const TMapVillage& icon = VillageMapIcons().City(id);
    return e2e::PointText(icon.Left + 30, icon.Top + 30);
  }
  // Clicks a control and waits for done().
  bool ClickOn(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // Types a word into the chat and presses Enter; done() within 120 frames.
  bool Say(const std::string& word, const std::function<bool()>& done) {
    if (!Run(
            "", nullptr, [] { return !MsgBox || !MsgBox->Visible; }, 60))
      return false;
    const std::string box = e2e::Centre(*InputBar->TextBox);
    return Run("2 move " + box + "\n3 click " + box + "\n4 text " + word + "\n5 key 13\n", nullptr,
               done, 120);
  }
  // Seconds of the stepped clock, one march step each.
  void MarchSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      session_.Clock().Advance(1001);
      Frame();
    }
  }
  // The screen point on a march figure's chest: its point is at its feet.
  static std::string OnFigure(const TMarchFigure& f) {
    return e2e::PointText(f.ScreenX, f.ScreenY - 30);
  }
  // The box's OK once it has laid its buttons out.
  bool Ok(const std::function<bool()>& done) {
    for (int i = 0; i < 3; ++i)
      Frame();
    return ClickOn(*MsgBox->OkButton, done);
  }
  // In the own city with the strategic map open on the listed world, the
  // view centred on the story's thumbnail point.
  fixtures::FakeGameServer* OpenMap(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
        choice.Demo(),
        [] { return StructManage && StructManage->Counters[3] == 1000 && VillageInfoForm; },
        "the city's counters");
    if (!demo) return nullptr;
    for (int i = 0; i < 5; ++i)
      Frame();
    const TPoint map = VillageInfoForm->MapButton->AbsolutePos();
    const std::string mapAt = e2e::PointText(map.X + 18, map.Y + 17);
    if (!Run("2 move " + mapAt + "\n3 click " + mapAt + "\n", nullptr, [] {
          return VillageStrategicMap && VillageStrategicMap->Visible && WorldVillageManage &&
                 WorldVillageManage->CityCount == Scene::kCities &&
                 WorldVillageManage->NpcBaseCount == 2 && StructManage->FortLv2;
        })) {
      ADD_FAILURE() << "the map's lists " << e2e::FirstFailure(*demo);
      return nullptr;
    }
    const TPoint t = VillageStrategicMap->ThumbScreenCorner();
    if (!Run(e2e::ClickAt(e2e::PointText(t.X + Scene::kThumbX, t.Y + Scene::kThumbY)), nullptr,
             [] { return VillageStrategicMap->ViewCentreX == Scene::kThumbX; })) {
      ADD_FAILURE() << "the thumbnail click";
      return nullptr;
    }
    for (int i = 0; i < 3; ++i)
      Frame();
    return demo;
  }
};

TEST_F(E2eCityWar, TheMapShowsTheWorldAttacksDefendsLaunchesAndPaysTribute) {
  const ServerChoice choice("", true, {.CityWar = true});
  fixtures::FakeGameServer* demo = OpenMap(choice);
  if (!demo) return;
  TVillageStrategicMap& map = *VillageStrategicMap;
  // The attacked city's thumbnail mark blinks every 500 ms, and the frames a
  // step waits for the server vary: each golden is taken in the blink's off
  // phase, just begun.
  const auto SteadyShownFrame = [&] {
    map.BlinkOn = false;
    map.BlinkTime = GetTickCount();
    return ShownFrame();
  };

  // The own city whole, the edge city cut to its visible 48 pixels, the
  // base in view; the golden frame shows icons, names and marks.
  const TMapVillage& own = VillageMapIcons().City(Scene::kOwnCity);
  const TMapVillage& edge = VillageMapIcons().City(Scene::kEdgeCity);
  EXPECT_TRUE(own.Visible);
  EXPECT_EQ(own.ClipKind, 0);
  EXPECT_TRUE(edge.Visible);
  EXPECT_EQ(edge.ClipKind, 2);
  EXPECT_EQ(edge.Width, 48);
  EXPECT_TRUE(VillageMapIcons().Base(1).Visible);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/city_war_map.png", SteadyShownFrame(), 800, 600), "");

  // Pine's menu: not under attack, another owner: Attack, Watch, Mail, Cancel.
  ASSERT_TRUE(Run(e2e::ClickAt(OnCity(Scene::kTargetCity)), nullptr,
                  [&] { return map.BtnAttack->Visible; }));
  EXPECT_EQ(map.SelectedCity, Scene::kTargetCity);
  EXPECT_FALSE(map.BtnDefend->Visible);
  EXPECT_TRUE(map.BtnWatch->Visible);
  EXPECT_TRUE(map.BtnCancel->Visible);
  ASSERT_TRUE(ClickOn(*map.BtnAttack, [] {
    const TFq_Component* menu = WindowOfClass("TSendSoldierMenu");
    return menu && menu->Visible;
  }));
  EXPECT_FALSE(map.BtnAttack->Visible);
  ASSERT_TRUE(SendSoldierMenu);
  EXPECT_EQ(SendSoldierMenu->Mode, 1);

  // Her two ready guards fill the first group, without Ann: the sally
  // sends the attack; the server's answer fills slot 1 and marches her
  // troops to the base.
  TSendSoldierMenu& menu = *SendSoldierMenu;
  EXPECT_EQ(menu.GroupText(1), std::to_string(Scene::kSoldiers));
  EXPECT_EQ(menu.Groups[1].Chosen, 1);
  EXPECT_EQ(menu.InPerson, 0);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_war_send_soldiers.png", SteadyShownFrame(),
                                  800, 600),
            "");
  ASSERT_TRUE(ClickOn(*menu.SallyButton, [] { return !SendSoldierMenu->Visible; }))
      << e2e::FirstFailure(*demo);
  TVillageAttacker& toBase = VillageArmies().CityArmy(Scene::kOwnCity, Scene::kBaseSlot);
  ASSERT_TRUE(Run("", nullptr, [&] { return map.MarchActive[1] && toBase.Finished == 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 90, 4),
            std::vector<std::string>{e2e::B({90, 4, Scene::kOwnCity, 0, Scene::kTargetCity, 0, 28,
                                             1, Scene::kSoldiers, 1, 137, 0, Scene::kSoldiers})});
  EXPECT_EQ(map.MarchKind[1], 28);
  EXPECT_EQ(map.MarchTarget[1], Scene::kTargetCity);
  // One step a second of the stepped clock for both.
  const int32_t x0 = toBase.X, y0 = toBase.Y, fx0 = map.MarchFigures[1].PosX;
  ASSERT_TRUE(Run("", nullptr, [&] { return toBase.ElapsedSeconds >= 3; }));
  EXPECT_NE(std::pair(toBase.X, toBase.Y), std::pair(x0, y0));
  EXPECT_NE(map.MarchFigures[1].PosX, fx0);
  EXPECT_GE(map.MarchElapsed[1], 2);
  // The troops to a base are not an attack on the own city.
  EXPECT_EQ(toBase.Shown, 0);
  EXPECT_FALSE(map.OwnCityUnderAttack);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/city_war_march.png", SteadyShownFrame(), 800, 600),
      "");

  // Oak is under attack: Defend opens the choice for her ready guards; its
  // sally without a guild asks the question, and OK sends the guards'
  // defence (without Ann) on the next free slot.
  ASSERT_TRUE(Run(e2e::ClickAt(OnCity(Scene::kAttackedCity)), nullptr,
                  [&] { return map.BtnDefend->Visible; }));
  ASSERT_TRUE(ClickOn(*map.BtnDefend, [] { return SendSoldierMenu->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(ClickOn(*SendSoldierMenu->SallyButton, [] {
    return MsgBox && MsgBox->Visible && MsgBox->Text == "Want to defend city?";
  }));
  ASSERT_TRUE(Ok([&] { return map.MarchActive[2] && map.MarchKind[2] == 32; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 90, 4).back(),
            e2e::B({90, 4, Scene::kOwnCity, 0, Scene::kAttackedCity, 0, 32, 2, Scene::kSoldiers, 1,
                    137, 0, Scene::kSoldiers}));

  // Walked clear of her city's icon, the defence's figure, hovered, names
  // her and its target over the mouse; a click on it asks to call it back,
  // and OK sends 90/9 with its slot: the figure is gone.
  MarchSeconds(90);
  const TMarchFigure& defence = map.MarchFigures[2];
  ASSERT_TRUE(
      Run("2 move " + OnFigure(defence) + "\n", nullptr, [&] { return defence.MouseOver; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  const std::vector<uint16_t> hovered = SteadyShownFrame();
  // The golden shows "Defence:" and her name over the mouse, "Target:Oak"
  // under it.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_war_march_hover.png", hovered, 800, 600),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(OnFigure(defence)), nullptr, [] {
    return MsgBox && MsgBox->Visible && MsgBox->Text == "Cancel current attack?";
  }));
  EXPECT_EQ(map.ClickedSlot, 2);
  ASSERT_TRUE(Ok([&] { return !e2e::Requests(*demo, 90, 9).empty(); })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 90, 9), std::vector<std::string>{e2e::B({90, 9, 2})});
  EXPECT_FALSE(map.MarchActive[2]);
  EXPECT_EQ(defence.MouseOver, 0);
  EXPECT_TRUE(map.MarchActive[1]);

  // "launch": slot 1 ready and the question; OK sends 90/12 with the slot.
  ASSERT_TRUE(Say(Scene::kLaunchWord, [] {
    return MsgBox->Visible && MsgBox->Text.find("Attack ready. Launch now?") != std::string::npos;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Ok([&] { return !e2e::Requests(*demo, 90, 12).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 90, 12),
            std::vector<std::string>{e2e::B({90, 12, Scene::kAttackSlot})});
  EXPECT_FALSE(map.MarchActive[Scene::kAttackSlot]);

  // "tribute": the demand in the tribute box, with its pay and refuse
  // buttons, answered once; the server closes the box.
  ASSERT_TRUE(TributeMsgBox);
  ASSERT_TRUE(Say(Scene::kTributeWord, [] {
    return TributeMsgBox->Visible &&
           TributeMsgBox->Text.find("We let you go!") != std::string::npos;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(TributeMsgBox->OkButton->PictureName, "Icon_PayOK");
  EXPECT_EQ(TributeMsgBox->CancelButton->PictureName, "Icon_Refuse");
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/city_war_tribute.png", SteadyShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(ClickOn(*TributeMsgBox->OkButton, [] {
    return LocalPlayer->CityTributePending == 0 && !TributeMsgBox->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 90, 103), std::vector<std::string>{e2e::B({90, 103, 1})});

  // "alliance": her guild allied with the Wolves offers the first alliance
  // box only; ticked by a click, it marks Oak and Pine on the thumbnail
  // like her own city, and a second click takes the marks back.
  ASSERT_TRUE(Say(Scene::kAllianceWord, [&] { return map.ChkAlliance[1]->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(map.ChkAlliance[2]->Visible);
  const auto mark = [&](const std::vector<uint16_t>& frame, int32_t id) {
    const TMapVillage& icon = VillageMapIcons().City(id);
    const TPoint t = map.ThumbScreenCorner();
    return frame[size_t((t.Y + icon.MarkY + 2) * 800 + t.X + icon.MarkX + 2)];
  };
  constexpr uint16_t kMarked = ((60 >> 3) << 11) | ((200 >> 2) << 5) | (60 >> 3);
  for (int i = 0; i < 3; ++i)
    Frame();
  std::vector<uint16_t> frame = SteadyShownFrame();
  EXPECT_EQ(mark(frame, Scene::kOwnCity), kMarked);
  EXPECT_NE(mark(frame, Scene::kTargetCity), kMarked);
  ASSERT_TRUE(ClickOn(*map.ChkAlliance[1], [&] { return map.AllianceFilter[1]; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  frame = SteadyShownFrame();
  EXPECT_EQ(mark(frame, Scene::kTargetCity), kMarked);
  EXPECT_EQ(mark(frame, Scene::kAttackedCity), kMarked);
  EXPECT_NE(mark(frame, Scene::kEdgeCity), kMarked);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_war_alliance.png", frame, 800, 600), "");
  ASSERT_TRUE(ClickOn(*map.ChkAlliance[1], [&] { return !map.AllianceFilter[1]; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_NE(mark(SteadyShownFrame(), Scene::kTargetCity), kMarked);
  EXPECT_TRUE(demo->Failures().empty()) << e2e::FirstFailure(*demo);
}

TEST_F(E2eCityWar, TheSameStepsByRequests) {
  const ServerChoice choice("", true, {.CityWar = true});
  fixtures::FakeGameServer* demo = OpenMap(choice);
  if (!demo) return;
  TVillageStrategicMap& map = *VillageStrategicMap;
  const auto feed = [](const std::vector<std::string>& answers) {
    for (const std::string& body : answers)
      FConnect->Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  };
  // The list again: forty cities, two bases, Oak marked.
  feed(fixtures::CityWarListAnswers(fixtures::CityWarWorld()));
  EXPECT_EQ(WorldVillageManage->CityCount, Scene::kCities);
  EXPECT_TRUE(map.CityAlarm(Scene::kAttackedCity));
  // An attack of kind 9 confirmed: slot 1 with Ann counted, her troops to
  // the base on slot 2.
  feed(fixtures::CityWarAttackAnswers(
      e2e::B({90, 4, Scene::kOwnCity, 0, Scene::kTargetCity, 0, 9, 1, 0, 0})));
  EXPECT_EQ(map.MarchActive[1], 1);
  EXPECT_EQ(map.MarchForces[1], 1);
  EXPECT_EQ(VillageArmies().CityArmy(Scene::kOwnCity, Scene::kBaseSlot).Finished, 0);
  // A defence is confirmed without troops to a base.
  EXPECT_EQ(fixtures::CityWarAttackAnswers(
                e2e::B({90, 4, Scene::kOwnCity, 0, Scene::kAttackedCity, 0, 26, 2, 0, 0}))
                .size(),
            1u);
  EXPECT_TRUE(fixtures::CityWarAttackAnswers(e2e::B({90, 4, 1})).empty());
  // The launch: the ready slot asks its question.
  feed(fixtures::CityWarLaunchAnswers());
  EXPECT_TRUE(MsgBox->Visible);
  EXPECT_EQ(map.MarchReady[Scene::kAttackSlot], 1);
  // The tribute's demand, then the server's close after the answer.
  feed(fixtures::CityWarTributeAnswers());
  EXPECT_EQ(LocalPlayer->CityTributePending, 1);
  EXPECT_TRUE(TributeMsgBox->Visible);
  feed(fixtures::CityWarTributeAnswered(e2e::B({90, 103, 1})));
  EXPECT_EQ(LocalPlayer->CityTributePending, 0);
  // The alliance: one ally, one box.
  feed(fixtures::CityWarAllianceAnswers(fixtures::CityWarWorld()));
  EXPECT_TRUE(map.ChkAlliance[1]->Visible);
  EXPECT_FALSE(map.ChkAlliance[2]->Visible);
  map.ToggleAllianceFilter(1);
  EXPECT_TRUE(map.AllianceFilter[1]);
}

}  // namespace
