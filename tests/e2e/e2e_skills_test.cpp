// The client as the program builds it, headless, against the demo server's
// skills rules (fixtures/demo_skills.h, --demo-skills), played by input as a
// person plays: after the world entry Ann knows four skills, Tibby three
// innate ones, and a forget card lies in her bag. Ctrl+S shows the skill
// window (golden: the window); a click on Mend on its third page arms the
// heal and a click on Ben uses it: exactly one 51/1, byte for byte, and
// Ben's thanks in the chat. The partner tab opens the memory page: a skill
// dragged from the lower list into the upper one sends 5/18 sub-code 1 and
// the server's 5/11 draws it in the upper list. The forget card used from
// the bag opens the skill tree in forget mode: Twin Cut clicked, OK twice:
// 94/8 with the card's slot and the skill's record, and the server lowers
// Twin Cut a grade. Tab 6 shows Tibby's page from the server's 15/34. A
// click on the elder opens his study window (23/251); learning there
// (23/146) raises the skill; the next click opens the skill tree start
// window (23/244).
//
// Steps that wait for a window built elsewhere run when their switch below
// is on; each names what it waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_planners.h"
#include "features/skills/skill_record_form.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_skills.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_skills_demo.h"
#include "graphics/mouse_info.h"
#include "gui/base/gr_basic.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "panels/skill_mission_info.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::SkillsScene;
using Tables = fixtures::SkillsTables;
using Bodies = std::vector<std::string>;

// --- The windows this road waits for (switch on once merged) ---
// TGy_SkillForm: Ctrl+S, its pages and tabs, the line click that arms a
// skill, the click on a player that sends 51/1.
constexpr bool kSkillWindowBuilt = true;
// TGy_SkillRecordForm: the memory page from the partner tab, its two lists,
// the drag into the upper list (5/18 sub-code 1) and the 5/11 reply.
constexpr bool kMemoryPageBuilt = true;
// TSkillTreeViewForm: the forget card opening it in forget mode, the two
// questions and 94/8; TSkillNpcViewForm: tab 6 with the 15/34 levels.
constexpr bool kTreeViewBuilt = true;
// TSkillStudyForm (23/251, 23/146) and TSkillTreeForm (23/244).
constexpr bool kStudyWindowsBuilt = true;

// The middle of the tree view's tab 6 (the partner pages), 86 x 31 at
// (438, 13) from its top left corner.
constexpr int32_t kTreeTab6X = 438 + 43, kTreeTab6Y = 13 + 15;
// The middle of the partner page's next-companion arrow, 17 x 17 at (320, 80).
constexpr int32_t kNextCompanionX = 320 + 8, kNextCompanionY = 80 + 8;
// The study window (256 x 179, centred): its first icon of a list of two,
// 28 x 28.
constexpr int32_t kStudyLeft = 272, kStudyTop = 210;
constexpr int32_t kStudyIconX = 128 - 40 - 14, kStudyIconY = 87;
constexpr int32_t kStudyCloseX = 234, kStudyCloseY = 23;

const char* kCtrlS = "2 key 17 down\n3 key 83\n4 key 17 up\n5 move 700 560\n";
const char* kCtrlI = "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n";
const char* kEscape = "2 key 27\n3 move 700 560\n";

std::string PointText(int32_t x, int32_t y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// A click as a person gives it: the pointer there first, press, release,
// then away from every window.
std::string ClickAt(int32_t x, int32_t y) {
  const std::string p = PointText(x, y);
  return "2 move " + p + "\n3 press " + p + " left\n4 release " + p + " left\n6 move 700 560\n";
}

std::string DoubleClickAt(const std::string& p) {
  return "2 move " + p + "\n3 dblclick " + p + "\n5 move 700 560\n";
}

// A drag: pressed on one point, moved over in steps, released on the other.
std::string DragFromTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  std::string s = "2 move " + PointText(x0, y0) + "\n3 press " + PointText(x0, y0) + " left\n";
  for (int32_t i = 1; i <= 4; ++i)
    s += std::to_string(3 + i) + " move " +
         PointText(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4) + "\n";
  s += "9 release " + PointText(x1, y1) + " left\n11 move 700 560\n";
  return s;
}

std::string Centre(const TFq_GrBasic& control) {
  const TRect r = control.AbsoluteRect();
  return PointText((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

bool WindowShown(const char* cls) {
  const TFq_Component* w = WindowOfClass(cls);
  return w && w->Visible;
}

uint8_t GradeOf(uint16_t key) {
  return LocalPlayer ? LocalPlayer->SkillGrades[key] : 0;
}

bool EntryArrived() {
  return LocalPlayer && GradeOf(Tables::kTwinCutKey) == 3 && GradeOf(Tables::kMendKey) == 2 &&
         GradeOf(Tables::kIronSkinKey) == 1 && GradeOf(Tables::kGaleSlashKey) == 1 &&
         LocalPlayer->PetCount == 1 &&
         LocalPlayer->Inventory[Scene::kForgetCardSlot].ItemId == Tables::kForgetCard;
}

bool ChatHolds(const std::string& text) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
  const auto& store = TalkMsgForm->ChatList->Store;
  return std::any_of(store.begin(), store.end(),
                     [&](const Tfq_MsgData& m) { return m.Text.find(text) != std::string::npos; });
}

// The requests of one major and minor the server received, in order.
Bodies Requests(const fixtures::FakeGameServer& server, uint8_t major, uint8_t minor) {
  Bodies out;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && uint8_t(body[0]) == major && uint8_t(body[1]) == minor)
      out.push_back(body);
  return out;
}

// The line of the skill window's third page that shows Mend: after the
// rest line (60021) and the catch line (10008) where the skill table knows
// them; Ann's other skills of that page come after it by their keys.
int32_t MendLine() {
  int32_t line = 0;
  for (const uint16_t first : {uint16_t(60'021), uint16_t(10'008)})
    if (SkillTable && SkillTable->IndexOf(first) != 0) ++line;
  return line;
}

class E2eSkills : public e2e::InputClientFixture {
 protected:
  // The road into the demo world by the login windows' calls, until the
  // entry's skill bodies have arrived.
  fixtures::FakeGameServer* EnterSkillsWorld(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = choice.Demo();
    if (!demo) {
      ADD_FAILURE() << "no demo server";
      return nullptr;
    }
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return nullptr;
    if (!Pump(EntryArrived)) {
      ADD_FAILURE() << "the skills did not arrive " << e2e::FirstFailure(*demo);
      return nullptr;
    }
    return demo;
  }

  // Ctrl+S until the skill window shows.
  bool OpenSkillWindow() {
    if (WindowShown("TGy_SkillForm")) return true;
    return Run(
        kCtrlS, nullptr, [] { return WindowShown("TGy_SkillForm"); }, 30);
  }

  // A point of the skill window (and of the memory page in its place).
  static std::string SkillWindowPoint(int32_t dx, int32_t dy) {
    return PointText(Scene::kSkillLeft + dx, Scene::kSkillTop + dy);
  }

  // The click on Ben on the map: the first point above his feet that the
  // frame hovers him with.
  std::optional<e2e::ScreenPoint> PointOnBen(uint32_t benId) {
    const int32_t slot = HumManage ? HumManage->PlayerSlotById(benId) : 0;
    if (slot < 1 || !PlayersArray[size_t(slot)]) return std::nullopt;
    const TPlayers& ben = *PlayersArray[size_t(slot)];
    return PointOver(
        ben.PosX - SceneMap->ViewX, ben.PosY - SceneMap->ViewY,
        [slot](const TTargetRecord& t) { return t.Active && t.Kind == 2 && t.Index == slot; });
  }

  // The click on the elder: one 20/1 leaves.
  bool ClickTheElder(fixtures::FakeGameServer& server) {
    if (!Run("", nullptr, [] { return MapNpcs[fixtures::NpcTalkScene::kRole] != nullptr; }))
      return false;
    if (!WaitForViewAtRest()) return false;
    const TMapNpc& elder = *MapNpcs[fixtures::NpcTalkScene::kRole];
    const std::optional<e2e::ScreenPoint> on =
        PointOver(elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY, [](const TTargetRecord& t) {
          return t.Active && t.Kind == 3 && t.Index == fixtures::NpcTalkScene::kRole;
        });
    if (!on) {
      ADD_FAILURE() << "no point of the screen hovers the elder";
      return false;
    }
    const size_t before = Requests(server, 20, 1).size();
    return Run(ClickAt(on->X, on->Y), nullptr,
               [&] { return Requests(server, 20, 1).size() == before + 1; });
  }
};

TEST_F(E2eSkills, SkillWindowUseMemoryForgetPartnerPageAndTeachersByHand) {
  const ServerChoice choice("", true, {.Skills = true});
  fixtures::FakeGameServer* server = EnterSkillsWorld(choice);
  if (!server) return;
  const fixtures::DemoWorld world = fixtures::SkillsWorld();

  // The status bar shows the EXP and HP maximum of her character list line.
  ASSERT_TRUE(Run(
      "", nullptr, [this] { return !e2e::ShownStatusBar(ShownFrame()).Exp.empty(); }, 120));
  const e2e::StatusBarFigures bar = e2e::ShownStatusBar(ShownFrame());
  EXPECT_EQ(bar.Exp, std::to_string(fixtures::ListFigures::Exp));
  EXPECT_EQ(bar.MaxHp, std::to_string(fixtures::ListFigures::MaxHp));

  if (kSkillWindowBuilt) {
    // Ctrl+S: the skill window on its first page, as the golden shows.
    ASSERT_TRUE(OpenSkillWindow());
    ASSERT_TRUE(Run(
        "", nullptr, [] { return true; }, 3));
    const TFq_Component* window = WindowOfClass("TGy_SkillForm");
    EXPECT_EQ(window->Left, Scene::kSkillLeft);
    EXPECT_EQ(window->Top, Scene::kSkillTop);
    EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/skills_window.png", PixelsOf(*window),
                                    window->Width, window->Height),
              "");

    // The third page, then Mend: the heal is armed (mouse mode 15) and the
    // window goes.
    const int32_t tab3 = Scene::kTabLefts[2] + Scene::kTabWidth / 2;
    ASSERT_TRUE(Run("2 move " + SkillWindowPoint(tab3, Scene::kTabTop + 11) + "\n3 click " +
                        SkillWindowPoint(tab3, Scene::kTabTop + 11) + "\n",
                    nullptr, [] { return true; }));
    const int32_t lineY = Scene::kListTop + Scene::kLineStep * MendLine() + 14;
    ASSERT_TRUE(Run(
        ClickAt(Scene::kSkillLeft + Scene::kListLeft + 100, Scene::kSkillTop + lineY), nullptr,
        [] { return MouseMode == 15; }, 30));
    EXPECT_FALSE(WindowShown("TGy_SkillForm"));

    // The click on Ben: exactly one 51/1 with the heal, and his thanks.
    ASSERT_TRUE(WaitForViewAtRest());
    const std::optional<e2e::ScreenPoint> onBen = PointOnBen(world.OtherId);
    ASSERT_TRUE(onBen) << "no point of the screen hovers Ben";
    ASSERT_TRUE(Run("2 click " + PointText(onBen->X, onBen->Y) + "\n3 move 700 560\n", nullptr,
                    [&] { return ChatHolds(Scene::kThanks); }))
        << e2e::FirstFailure(*server);
    ASSERT_TRUE(Run(
        "", nullptr, [] { return true; }, 20));
    EXPECT_EQ(Requests(*server, 51, 1),
              Bodies{fixtures::SkillUseRequestBytes(0, 2, world.OtherId, 0, Tables::kMend)});
    // The heal stays armed until a click on the ground lets it go.
    EXPECT_EQ(MouseMode, 15);
    ASSERT_TRUE(Run(
        ClickAt(620, 520), nullptr, [] { return MouseMode == 0; }, 30));
    EXPECT_EQ(Requests(*server, 51, 1).size(), 1u);
  }

  if (kSkillWindowBuilt && kMemoryPageBuilt) {
    // The partner tab: the memory page in the skill window's place, Twin
    // Cut remembered in its upper list.
    ASSERT_TRUE(OpenSkillWindow());
    ASSERT_TRUE(Run(
        ClickAt(Scene::kSkillLeft + Scene::kPartnerTabLeft + Scene::kTabWidth / 2,
                Scene::kSkillTop + Scene::kTabTop + 11),
        nullptr, [] { return WindowShown("TGy_SkillRecordForm"); }, 30));
    ASSERT_TRUE(Run(
        "", nullptr, [] { return true; }, 3));
    const TFq_Component* page = WindowOfClass("TGy_SkillRecordForm");
    // The second line of the upper list, empty before the drag.
    const auto secondLine = [&] {
      const std::vector<uint16_t> frame = ShownFrame();
      std::vector<uint16_t> out;
      const int32_t top = page->Top + Scene::kMemoryListTop + Scene::kMemoryStep;
      for (int32_t y = top; y < top + Scene::kMemoryStep - 1; ++y)
        for (int32_t x = page->Left + Scene::kMemoryListLeft;
             x < page->Left + Scene::kMemoryListLeft + 200; ++x)
          out.push_back(frame[size_t(y) * 800 + size_t(x)]);
      return out;
    };
    const std::vector<uint16_t> emptyLine = secondLine();

    // The first skill of the lower list dragged beside the upper list's
    // one line: 5/18 sub-code 1 for slot 2, and the server's list draws it.
    const size_t before = Requests(*server, 5, 18).size();
    const int32_t fromX = page->Left + Scene::kChoiceListLeft + 100;
    const int32_t fromY = page->Top + Scene::kChoiceListTop + Scene::kChoiceStep / 2;
    const int32_t toY = page->Top + Scene::kMemoryListTop + Scene::kMemoryStep * 3 + 10;
    ASSERT_TRUE(Run(DragFromTo(fromX, fromY, fromX, toY), nullptr,
                    [&] { return Requests(*server, 5, 18).size() > before; }));
    ASSERT_TRUE(Run(
        "", nullptr, [] { return true; }, 10));
    const Bodies sets = Requests(*server, 5, 18);
    ASSERT_EQ(sets.size(), before + 1);
    const std::string& set = sets.back();
    ASSERT_EQ(set.size(), 8u);
    EXPECT_EQ(set.substr(0, 4), std::string("\x05\x12\x01\x02", 4));
    const uint32_t skill = uint8_t(set[4]) | uint8_t(set[5]) << 8;
    EXPECT_EQ(set, fixtures::SkillMemorySetRequest(2, skill));
    EXPECT_NE(secondLine(), emptyLine) << "the 5/11 list did not draw the skill";
    // The page's first tab leads back to the skill window, in its place.
    ASSERT_TRUE(Run(
        ClickAt(page->Left + Scene::kTabLefts[0] + Scene::kTabWidth / 2,
                page->Top + Scene::kTabTop + 11),
        nullptr, [] { return WindowShown("TGy_SkillForm") && !WindowShown("TGy_SkillRecordForm"); },
        30));
    EXPECT_EQ(WindowOfClass("TGy_SkillForm")->Left, page->Left);
    ASSERT_TRUE(Run(kEscape, nullptr, [] { return !WindowShown("TGy_SkillForm"); }));
  }

  if (kTreeViewBuilt) {
    // The forget card from the bag: the tree view in forget mode.
    ASSERT_TRUE(Run(
        kCtrlI, nullptr, [] { return EquipForm && EquipForm->Visible; }, 30));
    ASSERT_TRUE(Run(
        DoubleClickAt(Centre(*EquipForm->Icons[Scene::kForgetCardSlot])), nullptr,
        [] { return WindowShown("TSkillTreeViewForm"); }, 30));
    // Twin Cut's panel, OK in both questions: one 94/8 with the card's slot
    // and the skill's record, and the server lowers Twin Cut a grade.
    const fixtures::SkillPanelPoint panel = fixtures::SkillTreePanelOf(Tables::kTwinCut);
    // The bag goes (Ctrl+I again), uncovering the tree.
    ASSERT_TRUE(Run(
        kCtrlI, nullptr, [] { return !EquipForm->Visible; }, 30));
    ASSERT_TRUE(Run(
        ClickAt(Scene::kTreeViewLeft + panel.X + Scene::kPanelSize / 2,
                Scene::kTreeViewTop + panel.Y + Scene::kPanelSize / 2),
        nullptr, [] { return MsgBox && MsgBox->Visible; }, 30));
    // The first question in the main box, the second in the second box.
    for (TFq_TalkMsgFormPlus* box : {MsgBox, MsgBox3 ? MsgBox3 : MsgBox}) {
      ASSERT_TRUE(Run(
          "", nullptr, [box] { return box->Visible && box->OkButton->Visible; }, 30))
          << (box == MsgBox ? "first" : "second") << " question";
      ASSERT_TRUE(Run("2 move " + Centre(*box->OkButton) + "\n3 click " + Centre(*box->OkButton) +
                          "\n4 move 700 560\n",
                      nullptr, [] { return true; }));
    }
    ASSERT_TRUE(Run("", nullptr, [] { return GradeOf(Tables::kTwinCutKey) == 2; }))
        << e2e::FirstFailure(*server);
    EXPECT_EQ(Requests(*server, 94, 8),
              Bodies{fixtures::SkillForgetRequest(
                  Scene::kForgetCardSlot, fixtures::SampleSkillRecordOf(Tables::kTwinCut))});
    EXPECT_EQ(LocalPlayer->Inventory[Scene::kForgetCardSlot].ItemId, 0);

    // Tab 6: the first companion's page is Tibby's, her three skills along
    // the first row with the levels she and the server's 15/34 tell; the
    // next companion's page has none of them.
    ASSERT_TRUE(Run(
        ClickAt(Scene::kTreeViewLeft + kTreeTab6X, Scene::kTreeViewTop + kTreeTab6Y), nullptr,
        [] { return WindowShown("TSkillNpcViewForm"); }, 30));
    ASSERT_TRUE(Run(
        "", nullptr, [] { return true; }, 3));
    const auto firstRow = [this] {
      const std::vector<uint16_t> frame = ShownFrame();
      std::vector<uint16_t> out;
      for (int32_t y = Scene::kTreeViewTop + 73; y < Scene::kTreeViewTop + 73 + 28; ++y)
        for (int32_t x = Scene::kTreeViewLeft + 36; x < Scene::kTreeViewLeft + 36 + 3 * 40; ++x)
          out.push_back(frame[size_t(y) * 800 + size_t(x)]);
      return out;
    };
    const std::vector<uint16_t> tibbyRow = firstRow();
    ASSERT_TRUE(Run(
        ClickAt(Scene::kTreeViewLeft + kNextCompanionX, Scene::kTreeViewTop + kNextCompanionY),
        nullptr, [] { return true; }, 10));
    EXPECT_NE(firstRow(), tibbyRow) << "Tibby's page drew no skills";
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(Run(kEscape, nullptr, [] { return true; }));
  }

  // The elder teaches: the first click brings his study window (23/251).
  ASSERT_TRUE(ClickTheElder(*server)) << e2e::FirstFailure(*server);
  if (kStudyWindowsBuilt) {
    ASSERT_TRUE(Run(
        "", nullptr, [] { return WindowShown("TSkillStudyForm"); }, 60));
    // Mend, the first icon: one 23/146, and Mend rises to grade 3.
    ASSERT_TRUE(Run(ClickAt(kStudyLeft + kStudyIconX + 14, kStudyTop + kStudyIconY + 14), nullptr,
                    [] { return GradeOf(Tables::kMendKey) == 3; }))
        << e2e::FirstFailure(*server);
    EXPECT_EQ(Requests(*server, 23, 146), Bodies{fixtures::SkillStudyRequest(1, Tables::kMend)});
    ASSERT_TRUE(Run(
        ClickAt(kStudyLeft + kStudyCloseX + 8, kStudyTop + kStudyCloseY + 8), nullptr,
        [] { return !WindowShown("TSkillStudyForm"); }, 30));
  }
  // The second click: the skill tree start window (23/244).
  ASSERT_TRUE(ClickTheElder(*server)) << e2e::FirstFailure(*server);
  if (kStudyWindowsBuilt) {
    ASSERT_TRUE(Run(
        "", nullptr, [] { return WindowShown("TSkillTreeForm"); }, 60));
  }
  EXPECT_EQ(Requests(*server, 20, 1).size(), 2u);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The player's skill-point planner by hand: Ctrl+K opens it on her own
// page with her 12 points; a click on the tree's first node spends its
// price and draws the node open; Cancel gives the points back and closes;
// Ctrl+K opens it afresh.
TEST_F(E2eSkills, ThePlayersSkillPlannerSpendsAndCancelsByHand) {
  const ServerChoice choice("", true, {.Skills = true});
  fixtures::FakeGameServer* server = EnterSkillsWorld(choice);
  if (!server) return;
  ASSERT_TRUE(SkillPlannerForm);
  const char* ctrlK = "2 key 17 down\n3 key 75\n4 key 17 up\n5 move 700 560\n";
  ASSERT_TRUE(Run(
      ctrlK, nullptr, [] { return SkillPlannerForm->Visible; }, 30));
  TFq_SkillTreeForm& planner = *SkillPlannerForm;
  const int32_t own = TFq_SkillTreeForm::OwnPage(LocalPlayer->GetAttribute(24));
  EXPECT_EQ(planner.CurrentPage, own);
  ASSERT_EQ(planner.Points, 12);
  TFq_TreeNodeBtn& first = *planner.NodeAt(own, 0);
  ASSERT_TRUE(first.Visible);
  for (int i = 0; i < 3; ++i)
    Frame();
  const std::vector<uint16_t> closedNode = PixelsOf(first);
  const TPoint at = planner.AbsolutePos();
  const auto pointsPixels = [&] {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    for (int32_t y = at.Y + 85; y < at.Y + 100; ++y)
      for (int32_t x = at.X + 70; x < at.X + 110; ++x)
        out.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return out;
  };
  const std::vector<uint16_t> twelve = pointsPixels();

  int32_t price = 0;
  if (SkillTable && first.SkillId <= 0xFFFF)
    price = SkillTable->RecordOf(uint16_t(first.SkillId)).U8(tables::skill_field::PointsPerLevel);
  ASSERT_TRUE(Run(e2e::ClickAt(Centre(first)), nullptr, [&] { return first.Pending == 1; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(planner.Points, 12 - price);
  EXPECT_FALSE(first.Locked);
  EXPECT_NE(PixelsOf(first), closedNode) << "the node is drawn open";
  if (price > 0) {
    EXPECT_NE(pointsPixels(), twelve) << "the points left are drawn";
  }

  // Cancel: the points come back and the planner closes; nothing was sent.
  ASSERT_TRUE(Run(e2e::ClickAt(Centre(*planner.CancelButton)), nullptr,
                  [] { return !SkillPlannerForm->Visible; }));
  EXPECT_EQ(planner.Points, 12);
  EXPECT_EQ(first.Pending, 0);
  ASSERT_TRUE(Run(
      ctrlK, nullptr, [] { return SkillPlannerForm->Visible; }, 30));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(pointsPixels(), twelve);
  EXPECT_EQ(PixelsOf(first), closedNode);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// Where a skill comes from, by hand: the memory page's Tree button opens the
// skill tree, and a double click on Gale Slash, which the elder teaches,
// opens the skill's source page naming him.
TEST_F(E2eSkills, TheTreeTellsWhoTeachesGaleSlashByHand) {
  const ServerChoice choice("", true, {.Skills = true});
  fixtures::FakeGameServer* server = EnterSkillsWorld(choice);
  if (!server) return;
  ASSERT_TRUE(OpenSkillWindow());
  ASSERT_TRUE(Run(
      ClickAt(Scene::kSkillLeft + Scene::kPartnerTabLeft + Scene::kTabWidth / 2,
              Scene::kSkillTop + Scene::kTabTop + 11),
      nullptr, [] { return WindowShown("TGy_SkillRecordForm"); }, 30));
  ASSERT_TRUE(SkillRecordForm && SkillRecordForm->FTreeButton);
  ASSERT_TRUE(Run(
      e2e::ClickAt(Centre(*SkillRecordForm->FTreeButton)), nullptr,
      [] { return WindowShown("TSkillTreeViewForm"); }, 30));
  const fixtures::SkillPanelPoint panel = fixtures::SkillTreePanelOf(Tables::kGaleSlash);
  ASSERT_TRUE(Run(
      DoubleClickAt(PointText(Scene::kTreeViewLeft + panel.X + Scene::kPanelSize / 2,
                              Scene::kTreeViewTop + panel.Y + Scene::kPanelSize / 2)),
      nullptr, [] { return Hv_SkillMissionInfo && Hv_SkillMissionInfo->Visible; }, 30));
  EXPECT_EQ(Hv_SkillMissionInfo->NpcId, fixtures::NpcTalkScene::kNpcId);
  const std::vector<std::string> lines = Hv_SkillMissionInfo->SkillLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "[ Gale Slash ]");
  EXPECT_EQ(lines.back(), "Elder");
  for (int i = 0; i < 3; ++i)
    Frame();
  // The lines stand at (40, 59), one every 18 pixels.
  const TPoint at = Hv_SkillMissionInfo->AbsolutePos();
  const int32_t lastY = at.Y + 59 + 18 * int32_t(lines.size() - 1);
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 36, lastY - 3, at.X + 44, lastY + 3},
                             "Elder", 0xFFFFFF));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo server of --demo-skills, played by requests written straight to
// the connection (the clicks are the first test's): a skill used on Ben is
// thanked for; a forget with the card uses the card up and lowers Twin Cut
// a grade; learning from the study window and from the start window raises
// Gale Slash and Mend a grade; the memory page's set is answered.
TEST_F(E2eSkills, TheDemoServerAnswersUseForgetLearningAndMemory) {
  const ServerChoice choice("", true, {.Skills = true});
  fixtures::FakeGameServer* demo = EnterSkillsWorld(choice);
  if (!demo) return;
  const fixtures::DemoWorld world = fixtures::SkillsWorld();
  // Tibby arrived with the grades of her three innate skills (Mend is her
  // second), which the partner pages and the skill window show.
  ASSERT_TRUE(LocalPlayer->Pets[Scene::kPartnerSlot]);
  const THuman& tibby = *LocalPlayer->Pets[Scene::kPartnerSlot];
  EXPECT_EQ(tibby.NpcId(), Tables::kPartnerNpc);
  for (size_t j = 0; j < Scene::kPartnerGrades.size(); ++j)
    EXPECT_EQ(tibby.InnateSkillLevels[j + 1], Scene::kPartnerGrades[j]) << "innate skill " << j + 1;

  // The heal on Ben.
  ASSERT_TRUE(
      net::Wk_AddSedQueue(fixtures::SkillUseRequestBytes(0, 2, world.OtherId, 0, Tables::kMend)));
  ASSERT_TRUE(Pump([] { return ChatHolds(Scene::kThanks); })) << e2e::FirstFailure(*demo);

  // The forget: the card used up, Twin Cut down from 30,000 EXP by 13,000,
  // which leaves grade 2.
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::SkillForgetRequest(
      Scene::kForgetCardSlot, fixtures::SampleSkillRecordOf(Tables::kTwinCut))));
  ASSERT_TRUE(Pump([] {
    return GradeOf(Tables::kTwinCutKey) == 2 &&
           LocalPlayer->Inventory[Scene::kForgetCardSlot].ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->SkillExps[Tables::kTwinCutKey], 17'000);

  // Learning: Gale Slash from the study window's second slot, Mend from its
  // skill-menu entry in the start window.
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::SkillStudyRequest(2, Tables::kGaleSlash)));
  ASSERT_TRUE(net::Wk_AddSedQueue(
      fixtures::SkillTreeLearnRequest(fixtures::SampleSkillMenuEntryOf(Tables::kMend))));
  ASSERT_TRUE(Pump([] {
    return GradeOf(Tables::kGaleSlashKey) == 2 && GradeOf(Tables::kMendKey) == 3;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->SkillExps[Tables::kMendKey], 30'000);
  // Mend is at its highest grade: learning it again changes nothing.
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::SkillStudyRequest(1, Tables::kMend)));

  // The memory page's set and the elder's two clicks are taken; their
  // answers (5/11, 23/251, 23/244) show in the windows of the first test.
  const size_t before = demo->Received().size();
  for (const std::string& request :
       {fixtures::SkillMemorySetRequest(2, Tables::kGaleSlash),
        fixtures::BodyWriter(20, 1).u16(fixtures::NpcTalkScene::kRole).take()})
    ASSERT_TRUE(net::Wk_AddSedQueue(request));
  ASSERT_TRUE(Pump([&] { return demo->Received().size() >= before + 2; }));
  if (kStudyWindowsBuilt) {
    EXPECT_TRUE(Pump([] { return WindowShown("TSkillStudyForm"); }));
  }
  EXPECT_EQ(GradeOf(Tables::kMendKey), 3);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
