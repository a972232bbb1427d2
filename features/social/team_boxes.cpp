// The ask and invitation boxes of another player's team wish.
#include "features/social/team_boxes.h"

#include <algorithm>

#include "actors/base_player.h"
#include "actors/box_speaker.h"
#include "actors/players_array.h"
#include "actors/traffic_tool.h"
#include "features/social/team_actors.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_manage.h"
#include "gui/manager/window_registry.h"
#include "items/drag_item.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/player.h"

TWk_AskTeamMenu* AskTeamBox = nullptr;
TWk_InviteTeamMenu* InviteTeamBox = nullptr;

namespace {

constexpr int32_t kBoxScreenW = 800;
constexpr int32_t kBoxScreenH = 600;
constexpr int32_t kBoxEdge = 10;
constexpr const char* kInviteText = "Would you please join my party?";
constexpr const char* kJoinText = "May I join your party?";

// Answers go out under major 13, and the minor tells which request is answered. Without a
// connection nothing is sent.
void SendBoxAnswer(uint8_t minor) {
  if (FConnect) FConnect->Send(13, minor, 0);
}

// The asker as an actor in view; nullptr when it is not.
TPlayers* AskerInView(uint32_t id) {
  if (id == 0) return nullptr;
  return PlayerInSlot(PlayerSlotById(id));
}

bool RidesAPartner(const THuman& actor) {
  return actor.RidingPet != 0;
}

// The vehicle is in place and holds no seat for one more.
bool OwnVehicleFull(const TBasePlayer& local) {
  // The cast gives null for no vehicle or one of another type, and then the answer is "not full".
  // With one member entry, 2 seats count as full (2 <= 1 + 1) and 3 seats do not.
  const auto* vehicle = dynamic_cast<const Pv_TTrafficTool*>(local.Vehicle.get());
  return team::InVehicle(local) && vehicle && vehicle->Seats <= team::MemberCount(local) + 1;
}

void DropDraggedItem() {
  if (DragItem) DragItem->Reset();
}

}  // namespace

void TWk_TeamQuestionBox::Show() {
  TFq_TalkMsgFormPlus::Show();
  // Each showing restarts the waiting time that PaintTree checks.
  ShownTick = GetTickCount();
}

bool TWk_TeamQuestionBox::WaitedTooLong() const {
  // The unsigned difference stays right when the tick counter wraps: shown at 4294967196 and
  // checked at 400 gives 500 ms.
  return uint32_t(GetTickCount() - ShownTick) > kWaitMs - 1;
}

// --- The ask box ---------------------------------------------------------------

TWk_AskTeamMenu::TWk_AskTeamMenu() {
  ClassTag = "TWk_AskTeamMenu";
}

void TWk_AskTeamMenu::RevTeamAsk(std::string_view payload) {
  net::Reader reader(payload);
  const uint32_t asker = reader.u32();
  const uint8_t kind = reader.u8();
  // The asker and the kind are recorded before the view check, so they are kept even when no box
  // opens. Accept reads both later.
  if (TeamManage) TeamManage->AskerId = asker;
  AskTeamMenu.Kind = kind;
  if (LocalPlayer) SetPlacement(LocalPlayer->ScreenX, LocalPlayer->ScreenY, true);
  TPlayers* player = AskerInView(asker);
  if (!player) return;
  // Kind 1 is an invitation and kind 2 a wish to join. Any other kind leaves the text null, and
  // the method returns before the box opens.
  const char* text = kind == 1 ? kInviteText : kind == 2 ? kJoinText : nullptr;
  DropDraggedItem();
  SetBoxSpeaker(*this, player, 0, true);
  if (!text) return;
  ShowMessageBox(
      text, false, [this] { Accept(); }, [this] { Refuse(); }, false);
}

// The conditions are tested at the click, as they may have changed since the question arrived. The
// first that applies decides, and a full team is refused without a text. An asker out of view
// passes the tests that concern the asker.
void TWk_AskTeamMenu::Accept() {
  const char* refusal = nullptr;
  bool refused = false;
  if (LocalPlayer) {
    const TPlayers* asker = AskerInView(TeamManage ? TeamManage->AskerId : 0);
    if (team::MemberCount(*LocalPlayer) >= 3) {
      refused = true;
    } else if (OwnVehicleFull(*LocalPlayer)) {
      refusal = "Reached player limit";
    } else if (asker && team::InVehicle(*asker)) {
      refusal = "Player is in vehicle";
    } else if (team::InVehicle(*LocalPlayer) && asker && RidesAPartner(*asker)) {
      refusal = "Player riding a pet";
    }
  }
  if (refused || refusal) {
    // The box stays up without its buttons, so its time-out answers.
    Showing = true;
    if (refusal) ShowTimedMessage(refusal, 1500);
    return;
  }
  Hide();
  AskTeamMenu.Answer = 1;
  // A join wish (kind 2) is accepted with minor 10, an invitation with minor 3. Kind may be
  // cleared only after this choice, or a join wish would go out as 3.
  SendBoxAnswer(AskTeamMenu.Kind == 2 ? 10 : 3);
  AskTeamMenu.Kind = 0;
}

void TWk_AskTeamMenu::Refuse() {
  Hide();
  // Answer holds 1 for accepted, 2 for refused and 3 for timed out. Refusal and time-out use minor
  // 3 for both kinds.
  AskTeamMenu.Answer = 2;
  SendBoxAnswer(3);
}

void TWk_AskTeamMenu::PaintTree(TFq_HInputDevice& Device) {
  // Runs before the base class paints, so the box is drawn at its corrected place. Within 10
  // pixels of an edge it snaps to that edge: Left 6 becomes 0, and a box 200 wide at Left 595
  // moves to 600.
  if (Left < kBoxEdge) Left = 0;
  if (Left + Width > kBoxScreenW - kBoxEdge) Left = kBoxScreenW - Width;
  if (Top < kBoxEdge) Top = 0;
  if (Top + Height > kBoxScreenH - kBoxEdge) Top = kBoxScreenH - Height;
  TFq_TalkMsgFormPlus::PaintTree(Device);
  // The time-out is noticed only while painting. The Visible test keeps a box that was already
  // answered and hidden from answering again.
  if (!Visible || !WaitedTooLong()) return;
  Hide();
  ShowTimedMessage(kTooLongText, 1000);
  AskTeamMenu.Answer = 3;
  SendBoxAnswer(3);
}

// --- The invitation box ------------------------------------------------------------

TWk_InviteTeamMenu::TWk_InviteTeamMenu() {
  ClassTag = "TWk_InviteTeamMenu";
}

void TWk_InviteTeamMenu::RevInvite(std::string_view payload) {
  // Inside a vehicle the invitation ends with this text: the payload is not read, InviterId keeps
  // its old value and no answer is sent.
  if (LocalPlayer && team::InVehicle(*LocalPlayer)) {
    ShowTimedMessage("Exit vehicle first", 1200);
    return;
  }
  const uint32_t inviter = net::Reader(payload).u32();
  TPlayers* player = AskerInView(inviter);
  if (!player) return;
  // Stored only once the inviter is found in view, unlike the ask box, which records its asker
  // first.
  InviteTeamMenu.InviterId = inviter;
  DropDraggedItem();
  SetBoxSpeaker(*this, player, 0, true);
  ShowMessageBox(
      kInviteText, false, [this] { Accept(); }, [this] { Refuse(); }, false);
}

void TWk_InviteTeamMenu::Accept() {
  const char* refusal = nullptr;
  bool refused = false;
  if (LocalPlayer) {
    const TPlayers* inviter = AskerInView(InviteTeamMenu.InviterId);
    if (team::MemberCount(*LocalPlayer) >= 3) {
      // A full team sets only the flag, so the click is refused without a text.
      refused = true;
    } else if (team::InVehicle(*LocalPlayer)) {
      // Tested again here because the player may have entered a vehicle after the box opened.
      refusal = "Exit vehicle first";
    } else if (inviter && team::InVehicle(*inviter) && RidesAPartner(*LocalPlayer)) {
      refusal = "Invited player in vehicle";
    }
  }
  if (refused || refusal) {
    // As in the ask box, a refused click sends nothing; the box stays until the time-out in
    // PaintTree sends the answer.
    Showing = true;
    // The first letter picks the duration: "Exit vehicle first" shows for 1200 ms, the other text
    // for 1500. A new refusal starting with E would also get 1200.
    if (refusal) ShowTimedMessage(refusal, refusal[0] == 'E' ? 1200 : 1500);
    return;
  }
  Hide();
  InviteTeamMenu.Answer = 1;
  // Accepting, refusing and timing out all send minor 8; only the stored Answer differs.
  SendBoxAnswer(8);
}

void TWk_InviteTeamMenu::Refuse() {
  Hide();
  InviteTeamMenu.Answer = 2;
  SendBoxAnswer(8);
}

void TWk_InviteTeamMenu::PaintTree(TFq_HInputDevice& Device) {
  // No edge correction happens here, and RevInvite sets no placement of its own.
  TFq_TalkMsgFormPlus::PaintTree(Device);
  if (!Visible || !WaitedTooLong()) return;
  Hide();
  ShowTimedMessage(kTooLongText, 1000);
  InviteTeamMenu.Answer = 3;
  SendBoxAnswer(8);
}

// The registered names match the ClassTag each constructor sets, so the two must be changed
// together.
void RegisterWindowClasses_teamBoxes(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWk_AskTeamMenu",
                      registration::WindowClass<TWk_AskTeamMenu>("features/social", {&AskTeamBox}));
  Factories.AddWindow("TWk_InviteTeamMenu", registration::WindowClass<TWk_InviteTeamMenu>(
                                                "features/social", {&InviteTeamBox}));
}
