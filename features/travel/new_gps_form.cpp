/*
 * Builds a window that gathers friend and guild names and turns one chosen name into a teleport
 * request or a follow walk. The check boxes decide what Refresh puts in the list; a clicked line
 * goes through SelectLine and SetTarget into NameEditor, and both action buttons read the name
 * back from there. Refused screens either action against the local player's state. A teleport
 * waits for the player's answer with the target's id held in TeleportBody, while a walk writes the
 * follow fields on the player and then sends its message.
 */
#include "features/travel/new_gps_form.h"

#include <algorithm>

#include "actors/players_array.h"
#include "data/mark_table.h"
#include "data/scene_table.h"
#include "features/events/event_manage.h"
#include "features/social/friend_list.h"
#include "features/travel/gps_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "world/world_players.h"

TNewGpsForm* NewGpsForm = nullptr;

namespace new_gps_detail {

// Role 2 stops a walk, while a teleport is refused for every role other than 0.
constexpr uint8_t kTeamMember = 2;
constexpr uint16_t kIntroMark = 13001;
constexpr int32_t kShownNameBytes = 23;

const char* CheckPicture(bool on) {
  return on ? "btn_Check_1" : "btn_UnCheck_1";
}

// Null covers an empty name, no world player list and a name the list does not hold, so callers
// need a single test.
TWorldPlayer* WorldPlayerNamed(const std::string& name) {
  return WHumManage && !name.empty() ? WHumManage->WorldPlayerByName(name) : nullptr;
}

bool WindowShown(const char* cls) {
  const TFq_Component* w = WindowOfClass(cls);
  return w && w->Visible;
}

bool InOwnTeam(const TPlayer& p, uint32_t id) {
  // Zero ids are turned away first, so an id of 0 cannot match an empty member slot.
  if (id == 0 || p.TeamLeaderId == 0) return false;
  if (id == p.TeamLeaderId) return true;
  // Members are read from index 1, so the last usable index is size() - 1. With TeamSize 5 and six
  // slots the loop covers 1 to 5; with four slots it stops at 3.
  const int32_t members = std::min<int32_t>(p.TeamSize, int32_t(p.TeamMembers.size()) - 1);
  for (int32_t n = 1; n <= members; ++n)
    if (p.TeamMembers[size_t(n)].CharId == id) return true;
  return false;
}

}  // namespace new_gps_detail

TNewGpsForm::TNewGpsForm() {
  namespace d = new_gps_detail;
  ClassTag = "TNewGpsForm";
  // Without a known screen size 800 x 600 is assumed, which puts the window at (230, 150).
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_NewGps", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight, false,
             0, 0, 0, 0);
  Tabs = gps::AddTabs(this, gps::kGotoTab);
  for (uint8_t box = 1; box <= 2; ++box)
    CheckBoxes[box] = NewActionButton(this, d::CheckPicture(Checked[box]), box == 1 ? 23 : 91, 57,
                                      16, 16, [this, box] { ToggleCheck(box); });
  NameEditor = NewTextField(this, 218, 110, 104, 20);
  NameEditor->SetMaxLength(kNameBytes);
  GohereList = new TFq_SelectText(this);
  GohereList->SetLineHeight(26);
  GohereList->SetBounds(24, 90, 163, 175);
  GohereList->OnItemClick = [this](int32_t index) { SelectLine(index); };
  ScrollUpButton =
      NewActionButton(this, "Btn_ArrowUp_1", 192, 80, 11, 13, [this] { GohereList->ScrollUp(); });
  ScrollDownButton = NewActionButton(this, "Btn_ArrowDn_1", 192, 244, 11, 13,
                                     [this] { GohereList->ScrollDown(); });
  TeleportButton =
      NewActionButton(this, "Btn_Teleport_r", 230, 158, 67, 25, [this] { TeleportToPlayer(); });
  WalkButton = NewActionButton(this, "Btn_Goto", 230, 188, 67, 25, [this] { WalkToPlayer(); });
  CloseCross = NewActionButton(this, "Btn_Close_s_1", kWidth - 29, 24, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 136, 266, 70, 25, [this] { Hide(); });
  Visible = false;
}

TNewGpsForm::~TNewGpsForm() {
  // The global is cleared just when it names this object, so destroying another instance leaves it
  // alone.
  if (NewGpsForm == this) NewGpsForm = nullptr;
}

void TNewGpsForm::Show() {
  TFq_FixedForm::Show();
  Refresh();
}

void TNewGpsForm::Refresh() {
  GohereList->Clear();
  const auto add = [this](const std::string& name) {
    // The IndexOf test keeps names unique: a friend who is also in the guild is listed once.
    if (!name.empty() && GohereList->IndexOf(name) < 0) GohereList->AddLine(name, "", "");
  };
  const TGpsLinks& l = GpsLinks();
  if (Checked[1])
    for (const auto& [id, name] : FriendIdsAndNames())
      add(name);
  if (Checked[2]) {
    const uint32_t own = LocalPlayer ? LocalPlayer->CharId : 0;
    for (const auto& [id, name] :
         links::Ask(l.GuildMembers, std::vector<std::pair<uint32_t, std::string>>()))
      if (id != 0 && id != own) add(name);
  }
}

void TNewGpsForm::ToggleCheck(uint8_t Box) {
  // The boxes are numbered 1 and 2; any other value would reach an empty button slot or leave the
  // arrays.
  if (Box != 1 && Box != 2) return;
  Checked[Box] = !Checked[Box];
  TFq_FixedButton& b = *CheckBoxes[Box];
  b.PictureName = new_gps_detail::CheckPicture(Checked[Box]);
  // The index is dropped with the old name, so it cannot keep pointing at the previous picture.
  b.PictureIndex = -1;
  Refresh();
}

void TNewGpsForm::SelectLine(int32_t Index) {
  std::string name;
  if (!GohereList->GetLine(Index, name)) return;
  // Tested here as well as in SetTarget, so that a listed name gets the offline message and not
  // the one for an unknown name.
  if (new_gps_detail::WorldPlayerNamed(name)) return SetTarget(name);
  ShowTimedMessage("This player offline", 1500);
}

void TNewGpsForm::SetTarget(const std::string& Name) {
  // With no player or in a battle role the call ends silently; NameEditor changes only if the last
  // test finds the player.
  if (!LocalPlayer || LocalPlayer->BattleRole != 0) return;
  if (Name.empty()) return ShowTimedMessage("Enter obj name", 2000);
  if (Name == LocalPlayer->Name) return ShowTimedMessage("Can't use", 2000);
  if (new_gps_detail::WorldPlayerNamed(Name)) return NameEditor->SetText(Name);
  ShowTimedMessage("No player with such name online", 2000);
}

bool TNewGpsForm::Refused(bool Walking) const {
  // Dereferenced without a test, so callers must check LocalPlayer first. The tests run in order
  // and the first that fails gives the one message shown.
  const TPlayer& p = *LocalPlayer;
  const auto say = [](std::string_view text, int32_t ms) {
    ShowTimedMessage(text, ms);
    return true;
  };
  if (!Walking && p.VehicleItemId != 0) return say("Can't do in transport", 2000);
  if (!p.IsMarkFlagSet()) {
    const std::string mark = MarkTable ? MarkTable->GetName(new_gps_detail::kIntroMark) : "";
    return say("Task not done [" + mark + " ] can't perform", 1500);
  }
  if (p.BattleRole != 0) return say("Can't use here", 2000);
  if (links::Ask(RuleCheckLinks().MiniGameRunning, false)) return say("Unavailable now", 2000);
  if (EventManage && EventManage->Running != 0) return say("Cant do in event", 2000);
  if (p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0)
    return say("Can't teleport", 1500);
  if (p.VehicleState != 0) return say("Can't teleport", 1500);
  if (p.TeleportBlockState != 0 || p.ToolAction != 0) return say("Can't teleport", 2000);
  if (p.Gathering != 0) return say("Can't teleport now", 2000);
  if (new_gps_detail::WindowShown("TWk_TradeFNpcMenu") ||
      new_gps_detail::WindowShown("TGy_TradeItemForm") ||
      new_gps_detail::WindowShown("TGy_TradeUtensilForm"))
    return say("Can't teleport", 2000);
  const uint16_t scene = p.SceneNumber;
  // Index 0 is taken as not found. An unknown scene stops a walk but not a teleport.
  const bool unknownScene = !SceneTable || SceneTable->IndexOf(scene) == 0;
  if (gps::SceneRefusesGoto(scene) || (Walking && unknownScene))
    return say("Can't use on this map", 2000);
  if (Walking && p.TeamRole == new_gps_detail::kTeamMember) return say("Cant do in team", 1000);
  if (!Walking && p.TeamRole != 0) return say("Can't use in team", 2000);
  return false;
}

void TNewGpsForm::TeleportToPlayer() {
  if (!LocalPlayer || NameEditor->Text.empty()) return;
  // Cleared before the checks, so a refused attempt leaves no id from an earlier question.
  TeleportBody.clear();
  if (Refused(false)) return;
  const std::string name = NameEditor->Text;
  const TWorldPlayer* target = new_gps_detail::WorldPlayerNamed(name);
  if (!target || !MsgBox) return;
  // The id goes in low byte first: 0x01020304 becomes 04 03 02 01. Copying it now means the answer
  // needs no pointer to the target.
  TeleportBody = {char(target->Id), char(target->Id >> 8), char(target->Id >> 16),
                  char(target->Id >> 24)};
  MsgBox->ShowMessageBox(
      "Go to " + CutBig5Text(name, new_gps_detail::kShownNameBytes) + "? It will cost 1pts", false,
      [this] { SendTeleport(); }, [this] { TeleportBody.clear(); }, false);
}

void TNewGpsForm::SendTeleport() {
  if (FConnect && !TeleportBody.empty()) FConnect->Send(23, 161, 0);
  // Emptied even without a connection, so a repeated call sends nothing until a new question fills
  // it.
  TeleportBody.clear();
}

void TNewGpsForm::WalkToPlayer() {
  if (!LocalPlayer) return;
  const TWorldPlayer* target = new_gps_detail::WorldPlayerNamed(NameEditor->Text);
  // The target is looked up first, so an unknown name ends silently before Refused can show a
  // message.
  if (!target || Refused(true)) return;
  TPlayer& p = *LocalPlayer;
  if (new_gps_detail::InOwnTeam(p, target->Id))
    return ShowTimedMessage("Can't use on teammate", 1000);
  const uint32_t id = target->Id;
  const uint16_t map = target->MapNumber;
  // The old walk is aborted before the new follow fields are written, so the abort cannot disturb
  // them.
  p.AbortGpsWalk();
  p.FollowPlayerId = id;
  p.FollowMode = 1;
  p.SetGpsTarget(map, 0, 0);
  // Sent last, when the player already holds the new target.
  if (FConnect) FConnect->Send(88, 103, 0);
}
