#include "panels/player_rb_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_table.h"
#include "features/crafting/storage/tactics_bag.h"
#include "features/guild/guild_manage.h"
#include "features/guild/join_war_form.h"
#include "features/social/friend_list.h"
#include "features/trade/trade_manage.h"
#include "graphics/mouse_info.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "panels/black_name_list_form.h"
#include "panels/panel_links.h"
#include "panels/trade_rb_form.h"
#include "player/item_use_request.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;
using Shown = std::vector<std::pair<int32_t, int32_t>>;  // button, y

void PopupFamilies(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterFriendMessages(handlers, builders);
  RegisterPanelRequests(builders);
  RegisterItemUseRequest(builders);
}

// A window that tells when it is shown.
struct ShowRecorder : TFq_Form {
  std::function<void()> Shown;
  void Show() override {
    TFq_Form::Show();
    if (Shown) Shown();
  }
};

class PlayerPopup : public ::testing::Test {
 protected:
  PlayerPopup()
      : net_({PopupFamilies}),
        timed_([this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }) {}

  void SetUp() override {
    LocalPlayer = &player_;
    player_.CharId = 700;
    PlayerRBForm = &popup_;
    PlayerRBForm2 = &chatPopup_;
    TradeRBForm = &trade_;
    popup_.Hide();
    chatPopup_.Hide();
    trade_.Hide();
    WHumManage = &list_;
  }
  void TearDown() override {
    SystemForm = nullptr;
    WHumManage = nullptr;
    FreeWorldPlayers();
    TradeRBForm = nullptr;
    PlayerRBForm2 = nullptr;
    PlayerRBForm = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    MouseMode = 0;
    ItemUseRequest = {};
    ResetPanelLinks();
  }

  // The buttons the next paint shows, with their tops.
  Shown PaintedButtons() {
    popup_.Paint();
    Shown out;
    for (int32_t i = 1; i <= 16; ++i)
      if (popup_.Buttons[size_t(i)]->Visible) out.emplace_back(i, popup_.Buttons[size_t(i)]->Top);
    return out;
  }

  void LoadItemNames() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, 34440, "HardDrive");
    AddItem(w, 34432, "ShareCard");
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
  }

  nettest::NetSession net_;
  fixtures::RecordingTimedMsgBox timed_;
  std::vector<std::pair<std::string, int32_t>> texts_;
  TPlayer player_{0};
  TPlayerRBForm popup_;
  TPlayerRBForm chatPopup_;
  TTradeRBForm trade_;
  TWHumManage list_;
  std::unique_ptr<TFItem> items_;
};

struct KindCase {
  int32_t kind;
  uint8_t teamState;
  bool guildLayout;
  bool castleWar;
  std::vector<int32_t> buttons;
};

TEST_F(PlayerPopup, EachKindShowsItsButtonsInAColumn) {
  const KindCase cases[] = {
      {1, 0, false, false, {1, 2, 3, 10}},    // no team: join
      {1, 1, true, false, {1, 2, 3, 4, 10}},  // leader with the recruiting layout
      {1, 2, false, false, {1, 2, 10}},       // a member has no team button
      {2, 0, false, false, {5, 6, 11, 16}},   // player in battle
      {2, 0, true, true, {5, 11, 16}},        // castle war: no join
      {3, 0, true, false, {7}},               // own pet
      {4, 0, false, false, {2, 9}},           // chat sender
      {4, 2, true, false, {2, 4, 9}},         // chat sender, recruiting layout
      {5, 0, true, true, {8}},                // map NPC
      {6, 0, false, false, {12, 16}},         // scene EXP
      {7, 0, false, false, {13, 16}},         // bag item
      {8, 0, false, false, {14, 16}},         // card for the hard drive
      {9, 0, false, false, {15, 16}},         // share card
      {0, 0, true, false, {}},                // active, yet nothing
      {12, 0, true, false, {}},               // a kind beyond the table
  };
  const uint16_t scene = player_.SceneNumber;
  for (const KindCase& c : cases) {
    player_.TeamRole = c.teamState;
    PanelLinks().FuncBarEightButtons = [&c] { return c.guildLayout; };
    // A castle war: in a castle scene, taking part.
    player_.SceneNumber = c.castleWar ? 10065 : scene;
    player_.CastleWarFlag = c.castleWar ? 1 : 0;
    popup_.Open(42, c.kind, 300, 200);
    Shown want;
    for (size_t row = 0; row < c.buttons.size(); ++row)
      want.emplace_back(c.buttons[row], 188 + 25 * int32_t(row));
    EXPECT_EQ(PaintedButtons(), want) << "kind " << c.kind << " team " << int(c.teamState);
    EXPECT_TRUE(popup_.Visible) << c.kind;
    for (int32_t i = 1; i <= 16; ++i) {
      if (popup_.Buttons[size_t(i)]->Visible) {
        EXPECT_EQ(popup_.Buttons[size_t(i)]->Left, 325);
      }
    }
  }
}

TEST_F(PlayerPopup, KindOneShowsTheTeamQueryPicture) {
  EXPECT_EQ(popup_.Buttons[3]->PictureName, "Btn_RiInvite");
  popup_.Open(42, 1, 0, 0);
  PaintedButtons();
  EXPECT_EQ(popup_.Buttons[3]->PictureName, "Btn_RiTeamQuery");
}

TEST_F(PlayerPopup, BusyStatesCloseItAtThePaint) {
  bool transition = false, story = false, busy = false;
  PanelLinks().SceneTransitionRunning = [&] { return transition; };
  PanelLinks().StoryStageSet = [&] { return story; };
  PanelLinks().PlayerBusy = [&] { return busy; };
  for (int step = 0; step < 4; ++step) {
    transition = step == 0;
    story = step == 1;
    busy = step == 2;
    player_.GpsWalking = step == 3 ? 1 : 0;
    popup_.Open(42, 1, 10, 10);
    popup_.ItemSlot = 5;
    EXPECT_TRUE(PaintedButtons().empty()) << step;
    EXPECT_FALSE(popup_.Visible) << step;
    EXPECT_FALSE(popup_.Active) << step;
    EXPECT_EQ(popup_.ItemSlot, 0) << step;
  }
}

TEST_F(PlayerPopup, ButtonsSetTheMouseModeAroundTheirRequest) {
  std::vector<std::pair<std::string, uint8_t>> calls;
  const auto rec = [&](const char* name) {
    return [&calls, name] { calls.emplace_back(name, MouseMode); };
  };
  // The guild invitation goes to the guild model in its pick mode.
  TWk_OrganManage organ;
  OrganManage = &organ;
  // The war list opens the join-war window.
  TOq_JoinWarForm warList;
  JoinWarForm = &warList;
  // The EXP-bonus list is found by its class.
  TFq_HInputDevice device;
  TFq_UIHandler handler(&device);
  auto* list = new ShowRecorder();
  list->ClassName = "TOq_SceneExpForm";
  list->Shown = rec("scene exp");
  handler.AddWindow(list);
  UIHandler = &handler;
  for (const int32_t no : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 16}) {
    popup_.Open(42, 1, 0, 0);
    popup_.Buttons[size_t(no)]->Press();
    EXPECT_EQ(MouseMode, 0) << no;
    EXPECT_FALSE(popup_.Visible) << no;
    EXPECT_FALSE(popup_.Active) << no;
    EXPECT_FALSE(popup_.InClick) << no;
  }
  player_.TeamRole = 1;  // a leader invites
  popup_.Open(42, 1, 0, 0);
  popup_.Buttons[3]->Press();
  player_.TeamRole = 2;  // a member does nothing
  popup_.Open(42, 1, 0, 0);
  popup_.Buttons[3]->Press();
  // A hidden popup's buttons do nothing.
  popup_.Buttons[1]->Press();
  // The battle and team requests go to their managers (none here).
  const std::vector<std::pair<std::string, uint8_t>> want{{"scene exp", 0}};
  EXPECT_EQ(calls, want);
  EXPECT_TRUE(warList.Visible);
  JoinWarForm = nullptr;
  EXPECT_EQ(organ.TargetId, 42u);
  OrganManage = nullptr;
  UIHandler = nullptr;
  // The Friend button asks to add the popup's player.
  const Strings sent = net_.Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), B({14, 2, 42, 0, 0, 0})), 1);
  EXPECT_TRUE(texts_.empty());
}

TEST_F(PlayerPopup, AddFriendFromAChatSenderTargetsTheSender) {
  PlayerRBForm->Open(99, 1, 0, 0);  // the scene's selection is another player
  PlayerRBForm->Close();
  OpenChatSenderPopup(chatPopup_, 555, 40, 50);
  ASSERT_TRUE(chatPopup_.Visible);
  EXPECT_EQ(chatPopup_.MenuKind, 4);
  chatPopup_.Buttons[2]->Press();
  EXPECT_EQ(net_.Sent(), (Strings{B({14, 2, 0x2B, 2, 0, 0})}));
  EXPECT_EQ(PopupInClick(), nullptr);

  // The own name and a castle war open nothing.
  OpenChatSenderPopup(chatPopup_, 700, 40, 50);
  EXPECT_FALSE(chatPopup_.Visible);
  player_.SceneNumber = 10065;
  player_.CastleWarFlag = 1;
  OpenChatSenderPopup(chatPopup_, 555, 40, 50);
  EXPECT_FALSE(chatPopup_.Visible);
}

TEST_F(PlayerPopup, RefusalsTellAndSendNothing) {
  LoadItemNames();
  TKz_BlackNameListForm blacklist;
  BlackNameListForm = &blacklist;
  blacklist.Entries[1] = {42, "Ben"};
  blacklist.Count = 1;
  WorldPlayers[1] = std::make_unique<TWorldPlayer>();
  WorldPlayers[1]->Id = 42;
  WorldPlayers[1]->Name = "Ben";
  TFq_SystemForm system;
  system.OnInterserver = true;
  SystemForm = &system;

  popup_.Open(42, 4, 0, 0);
  popup_.Buttons[9]->Press();
  popup_.Open(42, 4, 0, 0);
  popup_.Buttons[2]->Press();
  popup_.Open(0, 8, 0, 0, 3);
  popup_.Buttons[14]->Press();
  popup_.Open(0, 9, 0, 0, 3);
  popup_.Buttons[15]->Press();

  const std::vector<std::pair<std::string, int32_t>> want{{"Can't add, player exists", 1200},
                                                          {"Doesn't work on Interserver", 3000},
                                                          {"Don't have HardDrive", 2000},
                                                          {"Don't have ShareCard", 2000}};
  EXPECT_EQ(texts_, want);
  EXPECT_FALSE(blacklist.InFlight());
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_FALSE(popup_.Visible);

  // A player not on the list is asked about by name.
  WorldPlayers[2] = std::make_unique<TWorldPlayer>();
  WorldPlayers[2]->Id = 43;
  WorldPlayers[2]->Name = "Cid";
  popup_.Open(43, 4, 0, 0);
  popup_.Buttons[9]->Press();
  EXPECT_EQ(blacklist.NameEditor->Text, "Cid");
}

TEST_F(PlayerPopup, CardButtonsSendTheirRequests) {
  player_.Inventory[7].ItemId = 34440;
  player_.Inventory[9].ItemId = 34441;
  player_.Inventory[9].Count = 255;
  popup_.Open(0, 8, 0, 0, 12);
  popup_.Buttons[14]->Press();
  popup_.Open(0, 9, 0, 0, 9);
  popup_.Buttons[15]->Press();
  EXPECT_EQ(net_.Sent(), (Strings{B({94, 14, 12}), B({23, 15, 9, 255, 0, 0})}));
  EXPECT_EQ(popup_.ItemSlot, 0);  // cleared by the hide
}

// The inventory window, noting the double clicks it is given.
class NotingEquipForm : public TFq_EquipForm2 {
 public:
  explicit NotingEquipForm(std::vector<std::string>& calls) : calls_(calls) {}
  void IconDblClick(int32_t Slot) override {
    // The inventory reads the main popup's slot to fit instead of opening.
    calls_.push_back("use " + std::to_string(Slot) + " with " +
                     std::to_string(PlayerRBForm->ItemSlot));
  }

 private:
  std::vector<std::string>& calls_;
};

TEST_F(PlayerPopup, FittingABagNeedsABagNumberOfTheSevenWindows) {
  std::vector<std::string> calls;
  NotingEquipForm inventory(calls);
  EquipForm = &inventory;
  // The bag windows 0 and 6 are open; fitting hides the one of the number.
  TOq_TacticsBagManage bags;
  TOq_TacticsBagForm first(0), sixth(6);
  bags.Forms[0] = &first;
  bags.Forms[6] = &sixth;
  TacticsBagManage = &bags;
  // The popup's slot and the bag number its item carries; a slot outside
  // the bag has no number at all.
  const struct {
    uint8_t Slot, Number;
    bool FirstOpen, SixthOpen;
  } cases[] = {
      {4, 6, true, false}, {4, 7, true, false}, {51, 3, true, false}, {4, 0, false, false}};
  first.Visible = sixth.Visible = true;
  for (const auto& c : cases) {
    player_.Inventory[4].ContentFlag = c.Number;
    popup_.Open(0, 7, 0, 0, c.Slot);
    popup_.Buttons[13]->Press();
    EXPECT_EQ(first.Visible, c.FirstOpen) << int(c.Slot) << " " << int(c.Number);
    EXPECT_EQ(sixth.Visible, c.SixthOpen) << int(c.Slot) << " " << int(c.Number);
  }
  const Strings want{"use 4 with 4", "use 4 with 4"};
  EXPECT_EQ(calls, want);
  TacticsBagManage = nullptr;
  EquipForm = nullptr;
}

TEST_F(PlayerPopup, TradeKeepsThePopupAndTheTradeKindsDieWithIt) {
  TTradeFNpcManage partnerTrade;
  TradeFNpcManage = &partnerTrade;
  MouseMode = 7;
  popup_.Open(42, 1, 300, 200);
  PaintedButtons();
  popup_.Buttons[10]->Press();
  EXPECT_TRUE(popup_.Visible);
  EXPECT_TRUE(popup_.Active);
  EXPECT_EQ(MouseMode, 7);  // the trade button keeps it
  ASSERT_TRUE(trade_.Visible);
  EXPECT_EQ(trade_.Left, 325 + 88);
  EXPECT_EQ(trade_.Top, 188 + 3 * 25);

  TFq_HInputDevice device;
  trade_.PaintTree(device);
  EXPECT_TRUE(trade_.Visible);
  popup_.Close();  // a press elsewhere
  trade_.PaintTree(device);
  EXPECT_FALSE(trade_.Visible);

  // A trade kind sets its mode, its request uses it up (no player is
  // selected: nothing is asked), and both popups close.
  popup_.Open(42, 1, 300, 200);
  popup_.Buttons[10]->Press();
  trade_.Buttons[2]->Press();
  TradeFNpcManage = nullptr;
  EXPECT_EQ(MouseMode, 0);
  EXPECT_EQ(partnerTrade.TargetId, 0u);
  EXPECT_FALSE(trade_.Visible);
  EXPECT_FALSE(popup_.Visible);
}

TEST_F(PlayerPopup, PressesOnThePopupsButtonsKeepIt) {
  EXPECT_TRUE(PopupKeptByPress(popup_.Buttons[16]));
  EXPECT_TRUE(PopupKeptByPress(trade_.Buttons[3]));
  EXPECT_FALSE(PopupKeptByPress(chatPopup_.Buttons[2]));
  EXPECT_FALSE(PopupKeptByPress(&popup_));
  EXPECT_FALSE(PopupKeptByPress(nullptr));
  TFq_FixedButton icon;
  EXPECT_FALSE(PopupKeptByPress(&icon));
  PanelLinks().IsSceneExpIcon = [&](const TFq_GrBasic* o) { return o == &icon; };
  EXPECT_TRUE(PopupKeptByPress(&icon));
}

}  // namespace
