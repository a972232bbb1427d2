/*
 * Holds the program's one developer panel and the handlers behind its controls. TheDevPanel builds
 * the panel at first use, and its constructor clears the developer switches and fills the command
 * table. Handlers read the panel's own text fields, so an edit has to be set before the button
 * that uses it. Owners reached through a pointer are tested first, and requests to the others go
 * through DevLinks, so a control can run before its target exists.
 */
#include "shell/dev/dev_panel.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "actors/base_player.h"
#include "graphics/cloud_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "login/teleport_target.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "shell/dev/dev_links.h"
#include "shell/main_form.h"
#include "shell/start/start_options.h"
#include "shell/world/game_control.h"
#include "world/map.h"
#include "world/map_draw.h"

namespace shell {

// Runs from 0 to 4 and back to 0 with Button28; ResetDevPanel clears it too.
uint32_t StatusCounter = 0;

TDevLinks& DevLinks() {
  static TDevLinks links;
  return links;
}

namespace {

constexpr int32_t kDevPromptMs = 2'000;

void DevSend(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

void DevPrompt(const char* text) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, kDevPromptMs, false, false);
}

}  // namespace

// The switches live outside the panel, so building a new one also discards whatever the old one
// had set there.
DevPanel::DevPanel() {
  DevSwitches() = TDevSwitches{};
  AddCommands();
}

namespace {

std::unique_ptr<DevPanel>& DevPanelHolder() {
  static std::unique_ptr<DevPanel> panel;
  return panel;
}

}  // namespace

DevPanel& TheDevPanel() {
  std::unique_ptr<DevPanel>& panel = DevPanelHolder();
  if (!panel) panel = std::make_unique<DevPanel>();
  return *panel;
}

// The new panel is complete before the old one is destroyed. References from TheDevPanel go stale
// here, so this must not be called from a panel command, whose own function lives in the old
// table.
void ResetDevPanel() {
  DevPanelHolder() = std::make_unique<DevPanel>();
  StatusCounter = 0;
}

// --- Handlers -----------------------------------------------------------------------------------

void DevPanel::ClickTransitionButton(uint8_t Kind) {
  if (!Form1) return;
  // "1" and "2" first take away a still picture that stands, without a fade.
  if ((Kind == 1 || Kind == 2) && Form1->StillMode) {
    // This click only ends the still picture; it takes another one to start the transition.
    Form1->StillMode = 0;
    return;
  }
  Form1->StartTransition(Kind);
}

void DevPanel::Button28Click() {
  StatusCounter = StatusCounter >= 4 ? 0 : StatusCounter + 1;
  if (Form1) Form1->Memo1.Add(std::to_string(StatusCounter));
}

// The length 6 is passed because the literal holds a zero byte, where the string would otherwise
// end.
void DevPanel::Button33Click() {
  // A battle command (50/1) with a fixed body and two random bytes.
  std::string body("\x32\x01\x00\x02\x03\x02", 6);
  // Low byte first: 10'000 is 0x2710, so 0x10 is followed by 0x27. With the random bytes the body
  // is 10 bytes long.
  body += char(10'000 & 0xFF);
  body += char(10'000 >> 8);
  body += char(Random(256));
  body += char(Random(256));
  if (Form1) Form1->Wk_AddSedQueue(body);
}

void DevPanel::Button35Click() {
  DevSend(11, 250);
}

void DevPanel::GyBtn_ProtocolClick() {
  if (!CapturedProtocolBody.empty() && Form1) Form1->Wk_AddSedQueue(CapturedProtocolBody);
}

void DevPanel::btTwinkleClick() {
  // Goes out before the edits are read, so an empty or bad edit does not hold it back.
  if (LocalPlayer && LocalPlayerBase()->TeamRole != 0) DevSend(13, 4);
  // Each number is stored as it is read; an empty edit stops there, and so
  // does text that is no number or a map number beyond 16 bits.
  const auto read = [](const std::string& text, const char* prompt) -> std::optional<int32_t> {
    if (text.empty()) {
      DevPrompt(prompt);
      return std::nullopt;
    }
    return ParseIntParam(text);
  };
  const std::optional<int32_t> map = read(SceneNumEditor, "Enter map number");
  if (!map || *map < 0 || *map > 0xFFFF) return;
  if (Vu_Twinkle) Vu_Twinkle->TargetMap = uint32_t(*map);
  const std::optional<int32_t> x = read(MapXEditor, "EnterX coord");
  if (!x) return;
  if (Vu_Twinkle) Vu_Twinkle->TargetX = *x;
  const std::optional<int32_t> y = read(MapYEditor, "EnterY coord");
  if (!y) return;
  if (Vu_Twinkle) Vu_Twinkle->TargetY = *y;
  // Sent only once all three numbers are stored. Outside the world they are still stored and the
  // panel closes, but no request goes out.
  if (FCtrl && FCtrl->InWorld) DevSend(7, 0);
  Panel4Visible = false;
}

namespace {

// The 0..10 edits: text above 10 becomes "10" and the value is left alone
// by that change.
void DevLevelEditChange(std::string& edit, const std::function<void(uint8_t)>& store) {
  const std::optional<int32_t> value = ParseIntParam(edit);
  // "7" is stored, "12" only rewrites the edit to "10", and "-1" or "abc" leaves both the text and
  // the value alone.
  if (!value || *value < 0) return;
  if (*value > 10) {
    edit = "10";
    return;
  }
  links::Call(store, uint8_t(*value));
}

}  // namespace

void DevPanel::Edit3Change() {
  DevLevelEditChange(Edit3, DevLinks().SetFigureEffectLevel);
}

void DevPanel::Edit4Change() {
  DevLevelEditChange(Edit4, DevLinks().SetSecondStateValue);
}

void DevPanel::ScrollBarChange(int32_t Bar, int32_t Position) {
  // Clamped before the switch, so the stored value and its label agree: 300 gives 255 in both.
  const int32_t p = std::clamp(Position, 0, 255);
  switch (Bar) {
    case 1:
      GroundColourBars().ScrollBar1 = p;
      Label5 = std::to_string(p);
      break;
    case 2:
      GroundColourBars().ScrollBar2 = p;
      Label6 = std::to_string(p);
      break;
    case 3:
      GroundColourBars().ScrollBar3 = p;
      Label7 = std::to_string(p);
      break;
    case 4:
      ScrollBar4 = p;
      Label8 = std::to_string(p);
      if (CloudManage) CloudManage->RandomizeDrift(p);
      break;
    default:
      break;
  }
}

void DevPanel::Kz_UpDownChanging(int32_t Index, int32_t Position) {
  // Keeps Index - 1 inside the four entries of both arrays below.
  if (Index < 1 || Index > 4) return;
  const int32_t p = std::clamp(Position, -200, 200);
  // Index 3 at -250 puts -200 in Kz_UpDown[2] and "-200" in Kz_MoveFixX.
  Kz_UpDown[Index - 1] = p;
  std::string* labels[] = {&Kz_FixX, &Kz_FixY, &Kz_MoveFixX, &Kz_MoveFixY};
  *labels[Index - 1] = std::to_string(p);
  // The first two values form one offset and are sent together whichever of them changed; the
  // other two are only stored.
  if (Index <= 2) links::Call(DevLinks().SetFigureOffset, Kz_UpDown[0], Kz_UpDown[1]);
}

void DevPanel::TeamTree() {
  TreeView1.clear();
  const uint32_t id = LocalPlayer ? LocalPlayerBase()->CharId : 0;
  // Without a TeamInfo link the default team is used, so the tree still prints, with zeros and no
  // followers.
  const TDevTeamInfo team = links::Ask(DevLinks().TeamInfo, TDevTeamInfo{});
  TreeView1 += std::to_string(id) + "\n";
  TreeView1 +=
      "  TeamStatus: " + std::to_string(LocalPlayer ? LocalPlayerBase()->TeamRole : 0) + "\n";
  TreeView1 += "    LeaderID: " + std::to_string(team.LeaderId) + "\n";
  TreeView1 += "    PartnerNum: " + std::to_string(team.MemberCount) + "\n";
  // Prints three rows whatever MemberCount says; an entry left at its default shows as 0-0.
  for (const auto& [member, second] : team.Members)
    TreeView1 += "    " + std::to_string(member) + "-" + std::to_string(second) + "\n";
  TreeView1 += "    NpcCount: " + std::to_string(team.Followers.size()) + "\n";
  for (const auto& [name, flag] : team.Followers)
    TreeView1 += "  " + name + "-" + (flag ? "T" : "F") + "\n";
}

}  // namespace shell
