// The team window's controls, its per-frame rebuild and drawing, and its
// team half (leave, expel, the leadership).
#include "features/social/team_form.h"

#include <algorithm>
#include <string>

#include "actors/base_player.h"
#include "actors/box_speaker.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "actors/portrait_draw.h"
#include "battle/field/fight_field.h"
#include "data/calculator.h"
#include "features/social/team_actors.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_links.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// Builds the team window's controls once, in the constructor, and on each Paint derives their
// visibility, pictures and hints anew from LocalPlayer. RefreshControls runs first and fills
// MemberIds, which the member rows, the bar tips and the expel question then read. The row drawing
// leaves the screen areas of the bars in TipRects, and DrawBarTips tests the mouse against them.
// Clicks put their data into the shared TeamForm fields and then send a request of major 13, so
// the fields must be filled before the send. The leadership replies come in as message 5/35
// through RevLeaderMessage.
THv_TeamForm* HvTeamForm = nullptr;

namespace {

constexpr uint32_t kTeamWhite = 0xFFFFFF;
constexpr int32_t kTeamRowStep = 37;

TFq_FixedButton* TeamWindowButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                  int32_t y, int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

TFq_panel* TeamGrayImage(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                         int32_t w, int32_t h) {
  auto* p = new TFq_panel(parent);
  p->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  p->HoverLook = false;
  p->Visible = false;
  return p;
}

// Looks the picture up by name on each call. An unknown name or a missing PicDB draws nothing.
void DrawWindowPicture(const std::string& name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

// Passes on just the request's numbers. Data such as TeamForm.ExpelId or TeamForm.LeaderText has
// to be in place before this call.
void SendWindowRequest(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// Lowest byte first: 0x01020304 becomes the bytes 04 03 02 01. The result is four bytes long even
// for id 0, so a text built from it is not empty, which AnswerLeaderOffer relies on.
std::string LeaderIdBytes(uint32_t id) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[size_t(i)] = char((id >> (8 * i)) & 0xFF);
  return s;
}

// Slot 0 and slots above kMaxPetSlot give null, so callers can pass in a looked-up slot and test
// just the pointer. The partner still belongs to the player's Pets; don't keep the pointer past
// the frame.
TFollowNpc* RowPartner(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// A member's maximum HP and SP from its world-list entry; an entry without
// an HP bonus takes 350, which stays in the entry.
int32_t MemberMaxHp(TWorldPlayer& entry) {
  if (entry.Attr207 == 0) entry.Attr207 = 350;
  return TCalculator().MaxHpOf(entry.GetAttribute(35), entry.Attr29, entry.Attr207, entry.Attr48, 0,
                               nullptr);
}
// Unlike MemberMaxHp this fills in no default, so the entry can stay const.
int32_t MemberMaxSp(const TWorldPlayer& entry) {
  return TCalculator().MaxSpOf(entry.GetAttribute(35), entry.Attr33, entry.Attr208, entry.Attr49);
}

// Id 0 marks an empty place and gives null, as does a missing WHumManage.
TWorldPlayer* MemberEntry(uint32_t id) {
  return WHumManage && id != 0 ? WHumManage->WorldPlayerById(id) : nullptr;
}

struct MemberJobLook {
  uint8_t Job;
  const char* Picture;
  const char* Hint;
};
// A job byte outside 7 to 10 matches no row here, and DrawMemberRows then keeps the job icon
// hidden.
constexpr MemberJobLook kMemberJobs[] = {{7, "Icon_Berserker_2", "Berserk"},
                                         {8, "Icon_Defender_2", "Warrior"},
                                         {9, "Icon_Enchanter_2", "Wizard"},
                                         {10, "Icon_Speeder_2", "Envoy"}};

}  // namespace

THv_TeamForm::THv_TeamForm() {
  ClassTag = "THv_TeamForm";
  BuildControls();
}

THv_TeamForm::~THv_TeamForm() = default;

void THv_TeamForm::BuildControls() {
  // Centred from the screen size at construction; the position is not worked out again here if
  // that size changes later.
  SetPicture("Form_Team_2", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = TeamWindowButton(this, "Btn_Close_1", 127, 522, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = TeamWindowButton(this, "Btn_Close_s_1", 312, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  LeaveButton = TeamWindowButton(this, "btn_LeaveTeam_1", 100, 265, 88, 25);
  LeaveButton->OnLeftUp = [this] { AskLeaveTeam(); };
  LeaveButton->Visible = false;
  LineUpButton = TeamWindowButton(this, "btn_battleorgan", 236, 240, 88, 25);
  LineUpButton->OnLeftUp = [this] { OpenBattleLineUp(); };
  LineUpButton->Visible = false;
  LineUpGray = TeamGrayImage(this, "btn_battleorgan_gray", 236, 240, 88, 25);
  LeftArrow = TeamWindowButton(this, "Btn_ArrowL_1", 113, 240, 17, 27);
  LeftArrow->OnLeftUp = [this] { PreviousPage(); };
  RightArrow = TeamWindowButton(this, "Btn_ArrowR_1", 210, 240, 17, 27);
  RightArrow->OnLeftUp = [this] { NextPage(); };
  // Positions count from 1, so index 0 of these arrays stays unused. The pages share one set of
  // places: position kRows + 1 gets y = 58 just like position 1, and position 2 gets 95. Only
  // visibility keeps the pages apart, so a control must not be shown for a position off the
  // current page.
  for (int32_t p = 1; p <= kPositions; ++p) {
    const int32_t y = 58 + kTeamRowStep * ((p - 1) % kRows);
    auto* icon = new TGy_ElementIconPanel(this);
    icon->SetElement(0, 182, y + 1, 25, 25, "", 0, false);
    icon->Visible = false;
    ElementIcons[size_t(p)] = icon;
    auto* editor = new TFq_Editor(this);
    editor->SetPicture("", 53, y + 1, 86, 22, false, 0, 0, 0, 0);
    editor->SetColor(kTeamWhite);
    editor->SetMaxLength(14);
    editor->SetInputFilter(3);
    // ReadOnly also tells whether a rename is under way: RefreshControls overwrites the text only
    // while it is set, and CommitWhenFocusLeft commits only while it is not.
    editor->ReadOnly = true;
    editor->Tag = p;
    editor->Visible = false;
    editor->OnLeftUpTag = [this](int32_t tag) { BeginRename(tag); };
    editor->OnEnter = [this] { CommitRename(); };
    NameEditors[size_t(p)] = editor;
    // The command button, the unfit icon and the release button all sit at 208, y. SetSlotState
    // hides the command button when it shows one of the other two.
    auto* command = TeamWindowButton(this, "Btn_AssignFight_1", 208, y, 56, 25);
    command->Tag = p;
    command->OnLeftUpTag = [this](int32_t tag) { OpenPartnerStatus(tag); };
    command->OnRightDownTag = [this](int32_t) { HidePartnerStatus(); };
    command->Visible = false;
    CommandButtons[size_t(p)] = command;
    auto* unfit = TeamWindowButton(this, "Icon_FNpcDead", 208, y, 56, 25);
    unfit->Tag = p;
    unfit->OnLeftUpTag = [this](int32_t tag) { ExplainUnfitIcon(tag); };
    unfit->Visible = false;
    UnfitIcons[size_t(p)] = unfit;
    auto* release = TeamWindowButton(this, "Btn_release", 208, y, 56, 25);
    release->Tag = p;
    release->OnLeftUpTag = [this](int32_t tag) { AskReleasePartner(tag); };
    release->Visible = false;
    ReleaseButtons[size_t(p)] = release;
    auto* dismiss = TeamWindowButton(this, "Btn_AssignLeave_1", 264, y, 56, 25);
    dismiss->Tag = p;
    dismiss->OnLeftUpTag = [this](int32_t tag) { AskDismissPartner(tag); };
    dismiss->Visible = false;
    DismissButtons[size_t(p)] = dismiss;
  }
  // The buttons step by 74 pixels and the element and job icons by 75, so they drift slightly
  // apart: in row 3 the leader button is at y = 463 and the element icon at 474. The Tag holds the
  // row, which the handlers use as an index into MemberIds or TeamMembers.
  for (int32_t j = 1; j <= 3; ++j) {
    const size_t i = size_t(j);
    ChangeLeaderButtons[i] =
        TeamWindowButton(this, "Btn_ChangeLeader", 245, 315 + 74 * (j - 1), 72, 21);
    ChangeLeaderButtons[i]->Tag = j;
    ChangeLeaderButtons[i]->OnLeftUpTag = [this](int32_t tag) { RequestLeaderChange(tag); };
    ChangeLeaderGrays[i] =
        TeamGrayImage(this, "Btn_ChangeLeader_g", 245, 315 + 74 * (j - 1), 72, 21);
    ExpelButtons[i] = TeamWindowButton(this, "Btn_AssignLeave_3", 245, 339 + 74 * (j - 1), 72, 21);
    ExpelButtons[i]->Tag = j;
    ExpelButtons[i]->OnLeftUpTag = [this](int32_t tag) { AskExpelMember(tag); };
    ExpelGrays[i] = TeamGrayImage(this, "Btn_AssignLeave_3_g", 245, 339 + 74 * (j - 1), 72, 21);
    MemberElements[i] = new TGy_ElementIconPanel(this);
    MemberElements[i]->SetElement(0, 218, 324 + 75 * (j - 1), 25, 25, "", 0, false);
    MemberElements[i]->Visible = false;
    MemberJobs[i] = new TFq_panel(this);
    MemberJobs[i]->SetPicture("", 191, 221 + 75 * j, 22, 22, false, 0, 0, 0, 0);
    MemberJobs[i]->Visible = false;
  }
  // A figure belongs to the place in MemberIds with the same index, not to a row on screen;
  // RefreshControls and DrawMemberRows both pair them that way.
  for (auto& figure : MemberFigures)
    figure = std::make_unique<THuman>(-2);
}

// The page goes back to 1 on opening and on closing alike.
void THv_TeamForm::ToggleVisible() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
  Page = 1;
}

// At least 1, even without partners: for a count of 0 the division -1 / kRows rounds toward zero,
// and adding 1 gives page 1. A count of kRows still gives 1 page, kRows + 1 gives 2.
int32_t THv_TeamForm::PageCount() const {
  const int32_t count = LocalPlayer ? std::min<int32_t>(LocalPlayer->PetCount, kPositions) : 0;
  return (count - 1) / kRows + 1;
}

// Uses the same rounding as PageCount, so the last filled position falls on the last page.
bool THv_TeamForm::IsOnCurrentPage(int32_t position) const {
  return (position - 1) / kRows + 1 == Page;
}

void THv_TeamForm::PreviousPage() {
  if (Page > 1) --Page;
}

// Stops at the last page and does not wrap around, as PreviousPage stops at 1.
void THv_TeamForm::NextPage() {
  if (Page < PageCount()) ++Page;
}

// --- The per-frame rebuild ------------------------------------------------------------

void THv_TeamForm::Paint() {
  TFq_FixedForm::Paint();
  // Must come before the row drawing: it resets what the last frame showed and fills MemberIds,
  // which DrawMemberRows walks through.
  RefreshControls();
  DrawMemberRows();
  DrawPartnerRows();
  DrawPageNumber();
  CommitWhenFocusLeft();
}

void THv_TeamForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  // Drawn after the base class has painted the tree, so that a tip lies on top of the window's
  // controls.
  if (Visible) DrawBarTips(Device);
  CommitWhenFocusLeft();
}

// Ends a rename once the input focus is on something other than its editor. Position 0 means no
// rename is under way. A missing InputDevice counts as focus lost and commits too.
void THv_TeamForm::CommitWhenFocusLeft() {
  if (EditingPosition == 0 || EditingPosition > kPositions) return;
  TFq_Editor* editor = NameEditors[EditingPosition];
  const TFq_GrBasic* focused = InputDevice ? InputDevice->FFocusedObject : nullptr;
  if (!editor->ReadOnly && focused != editor) CommitRename();
}

// Turns a state into the look of one row and records it in SlotState. The first five states change
// just the picture of the command button and don't make it visible; kUnfit and kCaged replace the
// button. A later call overrides an earlier one, so the order of calls in RefreshControls sets the
// priority. An unknown state leaves the record as it was.
void THv_TeamForm::SetSlotState(int32_t position, uint8_t state) {
  if (position < 1 || position > kPositions) return;
  const size_t p = size_t(position);
  TFq_FixedButton& command = *CommandButtons[p];
  switch (state) {
    case kRest:
      ChangePicture(command, "Btn_Await");
      break;
    case kFollow:
      ChangePicture(command, "btn_MainPet");
      break;
    case kRide:
      ChangePicture(command, "Btn_AssignRide_1");
      break;
    case kCrafting:
      ChangePicture(command, "Btn_Make_1");
      break;
    case kLineUp:
      ChangePicture(command, "btn_AssignFight_1");
      break;
    case kUnfit:
      UnfitIcons[p]->Visible = true;
      command.Visible = false;
      break;
    case kCaged:
      ReleaseButtons[p]->Visible = true;
      command.Visible = false;
      DismissButtons[p]->Visible = false;
      {
        // The hidden dismiss button still lends its position, and the gray picture is painted
        // there at once. This state therefore has to be set during painting, after the window's
        // background.
        const TPoint at = DismissButtons[p]->AbsolutePos();
        DrawWindowPicture("Btn_AssignLeave_2", at.X, at.Y);
      }
      break;
    default:
      return;
  }
  SlotState[p] = state;
}

// Hides the row controls first and then shows those that the player's present data call for, so
// nothing of a dismissed partner or a former team lingers. Without a local player it stops after
// the hiding.
void THv_TeamForm::RefreshControls() {
  for (size_t j = 1; j <= 3; ++j) {
    ChangeLeaderButtons[j]->Visible = ExpelButtons[j]->Visible = false;
    ChangeLeaderGrays[j]->Visible = ExpelGrays[j]->Visible = false;
  }
  LeftArrow->Visible = RightArrow->Visible = false;
  if (PageCount() > 1) {
    LeftArrow->Visible = RightArrow->Visible = true;
  } else {
    // When the partners shrink to a single page, a window left on page 2 would otherwise show
    // empty rows with no arrows to go back.
    Page = 1;
  }
  for (int32_t p = 1; p <= kPositions; ++p) {
    const size_t i = size_t(p);
    NameEditors[i]->Visible = false;
    NameEditors[i]->SetHint("");
    CommandButtons[i]->Visible = DismissButtons[i]->Visible = false;
    UnfitIcons[i]->Visible = ReleaseButtons[i]->Visible = false;
    // Clears last frame's picture and SlotState; the steps below set another state only where one
    // applies.
    SetSlotState(p, kRest);
  }
  LeaveButton->Visible = false;
  TPlayer* local = LocalPlayer;
  if (!local) return;

  // A rename whose partner moved away from its place is abandoned.
  if (GuardPosition != 0 && GuardPosition <= kPositions) {
    const TFollowNpc* pet = RowPartner(local->PetSlotByOrder(GuardPosition));
    // Compares the low 16 bits of CharId, the form in which the guard id is held. A mismatch means
    // that another partner, or none, now stands at the guarded position.
    if (!pet || uint16_t(pet->CharId) != GuardPartnerId) {
      TFq_Editor& editor = *NameEditors[GuardPosition];
      // Once read-only again, the editor fails the test in CommitWhenFocusLeft, so the loss of
      // focus can't give the typed name to whichever partner now stands here.
      editor.ReadOnly = true;
      editor.SetPicture("", editor.Left, editor.Top, editor.Width, editor.Height, false, 0, 0, 0,
                        0);
      editor.SetText(TeamForm.NameText);
      editor.Relayout();
      GuardPartnerId = 0;
      GuardPosition = 0;
    }
  }

  const int32_t count = std::min<int32_t>(local->PetCount, kPositions);
  const bool hasFollower = local->CurrentPetSlot != 0;
  for (int32_t p = 1; p <= count; ++p) {
    const uint8_t s = local->PetSlotByOrder(uint8_t(p));
    const TFollowNpc* pet = RowPartner(s);
    // Rows of the other page simply stay hidden from the reset above.
    if (!pet || !IsOnCurrentPage(p)) continue;
    const size_t i = size_t(p);
    TFq_Editor& editor = *NameEditors[i];
    DismissButtons[i]->Visible = true;
    if (pet->PartnerState == 1 || pet->PartnerState == 2) {
      CommandButtons[i]->Visible = true;
      editor.SetHint(pet->PartnerState == 1 ? "Change name" : "");
    } else {
      editor.SetHint("");
      editor.SetColor(kTeamWhite);
    }
    editor.Visible = true;
    // The partner's name is copied in only while nobody is typing; without the ReadOnly test each
    // frame would wipe out the player's input.
    if (editor.ReadOnly && editor.Text != pet->Name) editor.SetText(pet->Name);
    const bool dead = local->PetDeadFlags[s] != 0;
    // With a follower out, the command button shows on every row of the page, whatever the
    // PartnerState. Without one, it shows only where the state was 1 or 2. The follower's own row
    // is tested before death, so it keeps the follow picture.
    if (hasFollower) {
      CommandButtons[i]->Visible = true;
      if (s == local->CurrentPetSlot) {
        SetSlotState(p, kFollow);
      } else if (dead) {
        // Just the picture changes for a dead partner; SlotState stays kRest.
        ChangePicture(*CommandButtons[i], "btn_Dead");
      }
    } else if (CommandButtons[i]->Visible) {
      ChangePicture(*CommandButtons[i], dead ? "btn_Dead" : "Btn_Await");
    }
  }
  // The mount, the line-up, the working partner.
  if (local->RidePetSlot >= 1 && local->RidePetSlot <= kPositions) {
    const TFollowNpc* mount = RowPartner(local->RidePetSlot);
    // The mount may be on the other page. That does no harm, since kRide changes only a picture
    // and leaves the hidden button hidden.
    if (mount && mount->CharId != 0) SetSlotState(mount->ListOrder, kRide);
  }
  // Runs after the follower and the mount, so a partner that follows and also stands in the
  // line-up ends as kLineUp. The working partner comes later still and wins over both.
  for (int32_t p = 1; p <= count; ++p) {
    const uint8_t s = local->PetSlotByOrder(uint8_t(p));
    if (s != 0 && local->BattlePetPosition(s) != 0) SetSlotState(p, kLineUp);
  }
  if (local->WorkingPetId != 0) {
    const TFollowNpc* worker = RowPartner(local->PetSlotById(local->WorkingPetId));
    if (worker) SetSlotState(worker->ListOrder, kCrafting);
  }
  // Comes last because these two states hide the command button. They also make controls visible,
  // so the page test is needed here, or an icon of page 2 would appear over a row of page 1.
  for (int32_t p = 1; p <= count; ++p) {
    const uint8_t s = local->PetSlotByOrder(uint8_t(p));
    const TFollowNpc* pet = RowPartner(s);
    if (!pet || !IsOnCurrentPage(p)) continue;
    // A true result is what marks the partner as unfit; attribute 65 merely chooses between the
    // two pictures.
    if (local->CheckPetLoyalty(s, false)) {
      ChangePicture(*UnfitIcons[size_t(p)],
                    pet->GetAttribute(65) != 0 ? "Icon_ForbitFight" : "Icon_FNpcDead");
      SetSlotState(p, kUnfit);
    }
    if (pet->Caged == 1) SetSlotState(p, kCaged);
  }

  // The team rows.
  MemberIds = {};
  // For the leader, place 0 stays empty and place m holds TeamMembers[m], so a button's row is
  // also the index in TeamMembers. For others, place 0 holds the leader and the rest follow
  // without the local player. With leader A and the members B (local) and C, the places become A,
  // C.
  if (local->TeamLeaderId != 0) {
    LeaveButton->Visible = true;
    const int32_t members = team::MemberCount(*local);
    if (local->TeamLeaderId == local->CharId) {
      ChangePicture(*LeaveButton, "btn_DismissTeam_1");
      for (int32_t m = 1; m <= members; ++m) {
        const uint32_t id = local->TeamMembers[size_t(m)].CharId;
        if (id == 0) continue;
        MemberIds[size_t(m)] = id;
        ChangeLeaderButtons[size_t(m)]->Visible = ExpelButtons[size_t(m)]->Visible = true;
      }
    } else {
      ChangePicture(*LeaveButton, "btn_LeaveTeam_1");
      MemberIds[0] = local->TeamLeaderId;
      // Row 1 on screen is the leader, so the member at place next stands in row next + 1. The
      // fourth place has no row, hence the check against 3 below.
      ChangeLeaderGrays[1]->Visible = ExpelGrays[1]->Visible = true;
      size_t next = 1;
      for (int32_t m = 1; m <= members && next <= 3; ++m) {
        const uint32_t id = local->TeamMembers[size_t(m)].CharId;
        if (id == 0 || id == local->CharId) continue;
        MemberIds[next] = id;
        if (next + 1 <= 3)
          ChangeLeaderGrays[next + 1]->Visible = ExpelGrays[next + 1]->Visible = true;
        ++next;
      }
    }
    // Copies the look from the world list each frame, so a member's change of appearance shows at
    // the next paint. Empty places and members without an entry are skipped.
    for (size_t k = 0; k < MemberIds.size(); ++k) {
      const uint32_t id = MemberIds[k];
      const TWorldPlayer* entry = id != local->CharId ? MemberEntry(id) : nullptr;
      if (!entry) continue;
      THuman& figure = *MemberFigures[k];
      figure.BodyType = entry->Look[0];
      figure.PattDigits = entry->LookDigits;
    }
  }

  // The line-up button in battle.
  LineUpButton->Visible = false;
  LineUpGray->Visible = false;
  const uint8_t role = local->BattleRole;
  TFightField* field = FightField();
  // Roles 0 and 4 get neither button. For the other roles the line-up must be open for this
  // battle, or the battle must be of kind 8.
  if (role != 0 && role != 4 && field &&
      (links::Ask(TeamLinks().LineUpOpenForBattle, false) || field->BattleKind == 8)) {
    // The live button shows only while the commanded slot is the player's own fighter; otherwise
    // the gray image takes its place.
    if (field->CommandedSlot == field->PlayerFighterSlot()) {
      LineUpButton->Visible = true;
    } else {
      LineUpGray->Visible = true;
    }
  }
}

void THv_TeamForm::DrawPartnerRows() {
  for (int32_t p = 1; p <= kPositions; ++p)
    ElementIcons[size_t(p)]->Visible = false;
  TPlayer* local = LocalPlayer;
  if (!local) return;
  const TPoint at = AbsolutePos();
  for (int32_t p = 1; p <= kPositions; ++p) {
    const TFollowNpc* pet = RowPartner(local->PetSlotByOrder(uint8_t(p)));
    // Positions are taken to be filled without gaps, so the first one without a partner ends the
    // list.
    if (!pet) break;
    if (!IsOnCurrentPage(p)) continue;
    const int32_t row = (p - 1) % kRows + 1;
    const int32_t y = 58 + kTeamRowStep * (row - 1);
    TGy_ElementIconPanel& icon = *ElementIcons[size_t(p)];
    icon.SetElement(uint8_t(pet->GetAttribute(24)), -1, -1, -1, -1, "", 0, false);
    // DrawBarTips takes this visibility as the sign that the row is filled.
    icon.Visible = true;
    NameEditors[size_t(p)]->Visible = true;
    // The row's small partner panel: level, HP and SP bars.
    const int32_t x0 = at.X + 24, y0 = at.Y + y;
    Tju_Chinese::DrawText12(x0 + 115, y0 + 1, 0, kTeamWhite, 0, 60, 12,
                            "Lv" + std::to_string(pet->GetAttribute(35)));
    DrawHpGauge(pet->GetAttribute(25), pet->GetAttribute(205), {x0 + 115, y0 + 14},
                {x0 + 115, y0 + 14});
    DrawSpGauge(pet->GetAttribute(26), pet->GetAttribute(206), {x0 + 115, y0 + 20},
                {x0 + 115, y0 + 20});
    // Two areas per row, HP at the odd index and SP at the even one: row 3 fills 5 and 6. They are
    // numbered by row and not by position, so page 2 reuses those of page 1.
    TipRects[size_t(2 * row - 1)] = {x0 + 115, y0 + 14, x0 + 115 + 27, y0 + 19};
    TipRects[size_t(2 * row)] = {x0 + 115, y0 + 20, x0 + 115 + 27, y0 + 25};
  }
}

void THv_TeamForm::DrawMemberRows() {
  for (size_t j = 1; j <= 3; ++j)
    MemberJobs[j]->Visible = false;
  TPlayer* local = LocalPlayer;
  if (!local) return;
  const TPoint at = AbsolutePos();
  // Here j is the row on screen and k the place in MemberIds; they differ by one when place 0
  // holds the leader.
  int32_t j = 0;
  for (size_t k = 0; k < MemberIds.size(); ++k) {
    const uint32_t id = MemberIds[k];
    if (id == 0 || id == local->CharId) continue;
    TWorldPlayer* entry = MemberEntry(id);
    // Counted before the entry is tested, so a member missing from the world list leaves its row
    // blank and the next ones stay beside their own buttons.
    ++j;
    if (!entry) continue;
    const int32_t x0 = at.X + 30, y0 = at.Y + 290 + 75 * (j - 1);
    THuman& figure = *MemberFigures[k];
    figure.ScreenX = x0 + 25;
    figure.ScreenY = y0 + 36;
    DrawHumanPortrait(figure, 0, false);
    Tju_Chinese::DrawText(x0 + 75, y0 + 10, 0, kTeamWhite, 0, 138, 16, entry->Name);
    Tju_Chinese::DrawText12(x0 + 185, y0 + 10, 0, kTeamWhite, 0, 60, 12,
                            "Lv" + std::to_string(entry->GetAttribute(35)));
    TFq_panel& job = *MemberJobs[size_t(j)];
    // Clears the picture of the last frame; if no job matches, the name stays empty and the panel
    // is hidden below.
    job.SetPicture("", 191, 221 + 75 * j, 22, 22, false, 0, 0, 0, 0);
    job.SetHint("");
    const uint8_t jobByte = uint8_t(entry->GetAttribute(31));
    for (const MemberJobLook& look : kMemberJobs)
      if (look.Job == jobByte) {
        job.SetPicture(look.Picture, 191, 221 + 75 * j, 22, 22, true, 0, 0, 22, 22);
        job.SetHint(look.Hint);
        job.ShowHint = true;
      }
    job.Visible = !job.PictureName.empty();
    DrawWindowPicture("Word_Hp_2", x0 + 77, y0 + 30);
    DrawHpGauge(entry->Hp, MemberMaxHp(*entry), {x0 + 100, y0 + 32}, {x0 + 100, y0 + 32});
    DrawWindowPicture("Word_Sp_2", x0 + 77, y0 + 44);
    DrawSpGauge(entry->Sp, MemberMaxSp(*entry), {x0 + 100, y0 + 46}, {x0 + 100, y0 + 46});
    MemberElements[size_t(j)]->SetElement(entry->Look[kLookType], -1, -1, -1, -1, "", 0, false);
    MemberElements[size_t(j)]->Visible = true;
  }
  for (int32_t r = j + 1; r <= 3; ++r)
    MemberElements[size_t(r)]->Visible = false;
  // Fills the areas 11 to 16, HP odd and SP even, for all three rows, whether taken or not;
  // DrawBarTips drops the empty ones.
  for (int32_t i = 1; i <= 3; ++i) {
    const int32_t x = at.X + 130, y = at.Y + 321 + 74 * (i - 1);
    TipRects[size_t(9 + 2 * i)] = {x, y, x + 80, y + 10};
    TipRects[size_t(10 + 2 * i)] = {x, y + 14, x + 80, y + 24};
  }
}

// Finds the bar under the mouse and works back from the area's index to its partner or member. The
// numbers are read afresh, so the tip matches the current values.
void THv_TeamForm::DrawBarTips(TFq_HInputDevice& Device) {
  const TPoint mouse = Device.GetMousePos();
  TPlayer* local = LocalPlayer;
  if (!local) return;
  for (int32_t r = 1; r <= 16; ++r) {
    const TRect& rect = TipRects[size_t(r)];
    if (mouse.X < rect.Left || mouse.X >= rect.Right || mouse.Y < rect.Top ||
        mouse.Y >= rect.Bottom)
      continue;
    const bool odd = r % 2 == 1;
    std::string text;
    if (r <= 10) {
      // Undoes the numbering of DrawPartnerRows: area 7 is odd and gives row 4, to which page 2
      // adds kRows.
      const int32_t e = (odd ? (r + 1) / 2 : r / 2) + (Page == 2 ? kRows : 0);
      if (!ElementIcons[size_t(e)]->Visible) continue;
      const TFollowNpc* pet = RowPartner(local->PetSlotByOrder(uint8_t(e)));
      if (!pet) continue;
      text = odd ? "Hp:" + std::to_string(pet->GetAttribute(25)) + "/" +
                       std::to_string(pet->GetAttribute(205))
                 : "Sp:" + std::to_string(pet->GetAttribute(26)) + "/" +
                       std::to_string(pet->GetAttribute(206));
    } else {
      int32_t k = (odd ? (r + 1) / 2 : r / 2) - 5;
      // If place 0 is taken, the leader stands in row 1 and each row lies one place lower. Area 13
      // gives row 2, which is place 1 for a plain member and place 2 for the leader.
      if (MemberIds[0] != 0) --k;
      if (k < 0 || k > 3 || MemberIds[size_t(k)] == 0) continue;
      TWorldPlayer* entry = MemberEntry(MemberIds[size_t(k)]);
      if (!entry) continue;
      text = odd ? "Hp:" + std::to_string(entry->Hp) + "/" + std::to_string(MemberMaxHp(*entry))
                 : "Sp:" + std::to_string(entry->Sp) + "/" + std::to_string(MemberMaxSp(*entry));
    }
    DrawTipBox(rect.Left + 5, rect.Bottom, text, kTeamWhite, 0x202020, 0xA0A0A0);
  }
}

void THv_TeamForm::DrawPageNumber() {
  // "page/count": the digit strip holds no slash, so the page line is text.
  const TPoint at = AbsolutePos();
  const std::string text = std::to_string(Page) + "/" + std::to_string(PageCount());
  Tju_Chinese::DrawText(at.X + 158, at.Y + 249, 0, kTeamWhite, 0, 60, 16, text);
}

// --- The team half ---------------------------------------------------------------------

void THv_TeamForm::AskLeaveTeam() {
  TPlayer* local = LocalPlayer;
  if (!local || local->TeamLeaderId == 0 || !MsgBox) return;
  const bool leader = local->TeamLeaderId == local->CharId;
  // The leader sees its own portrait beside the question, the others that of their leader.
  THuman* speaker = leader ? local : team::ActorOfId(local->TeamLeaderId);
  SetBoxSpeaker(*MsgBox, speaker, 0, !leader);
  MsgBox->ShowMessageBox(
      leader ? "Disband the team?" : "Leave this team?", false, [this] { ConfirmLeaveTeam(); },
      [] {}, false);
}

void THv_TeamForm::ConfirmLeaveTeam() {
  // One request serves both for disbanding and for leaving.
  SendWindowRequest(13, 4);
}

void THv_TeamForm::AskExpelMember(int32_t row) {
  if (row < 1 || row > 3 || !MsgBox) return;
  // Kept for ConfirmExpelMember, which runs only when the box is answered.
  ExpelRow = row;
  THuman* member = team::ActorOfId(MemberIds[size_t(row)]);
  SetBoxSpeaker(*MsgBox, member, 0, true);
  const std::string name = member ? member->Name : std::string();
  // The name part is cut first, so a long name loses its end and the question's own words remain:
  // the 15 characters added after it still fit within 43.
  const std::string text = team::Cut(team::Cut("Want " + name, 27) + " to leave team?", 43);
  // Only the first callback acts; a refusal or five seconds without an answer sends nothing.
  MsgBox->AskTimed(
      text, 5000, [this] { ConfirmExpelMember(); }, [] {}, [] {}, false, false);
}

// Tests the leadership and the row again, since the team can change while the box waits. The row
// serves as an index into TeamMembers, which fits the leader's layout of MemberIds.
void THv_TeamForm::ConfirmExpelMember() {
  TPlayer* local = LocalPlayer;
  if (!local || local->TeamLeaderId != local->CharId) return;
  if (ExpelRow < 1 || ExpelRow > team::MemberCount(*local)) return;
  const uint32_t id = local->TeamMembers[size_t(ExpelRow)].CharId;
  if (id == 0) return;
  TeamForm.ExpelId = id;
  SendWindowRequest(13, 9);
}

// The old text is cleared before any test, so a call that stops early leaves no stale ids behind.
void THv_TeamForm::RequestLeaderChange(int32_t row) {
  TeamForm.LeaderText.clear();
  TPlayer* local = LocalPlayer;
  if (!local || local->TeamLeaderId != local->CharId) return;
  if (row < 1 || row > team::MemberCount(*local)) return;
  const uint32_t id = local->TeamMembers[size_t(row)].CharId;
  if (id == 0) return;
  // Eight bytes: the present leader's id, then the new leader's.
  TeamForm.LeaderText = LeaderIdBytes(local->CharId) + LeaderIdBytes(id);
  SendWindowRequest(13, 14);
  // Brings the player to a halt after the request. The destination is set to the current position
  // and the path emptied, so no rest of the old walk carries on.
  local->StopGpsWalk();
  local->DestX = local->PosX;
  local->DestY = local->PosY;
  local->PathCount = local->PathIndex = 0;
}

void THv_TeamForm::OpenBattleLineUp() {
  links::Call(TeamLinks().OpenBattleLineUp);
  Hide();
}

// Reads the kind with a reader of its own and passes on the whole payload, which is why both
// handlers skip the first byte again. Other kinds are ignored.
void THv_TeamForm::RevLeaderMessage(std::string_view payload) {
  const uint8_t kind = net::Reader(payload).u8();
  if (kind == 1) RevLeaderOffer(payload);
  if (kind == 2) RevLeaderChangeResult(payload);
}

void THv_TeamForm::RevLeaderOffer(std::string_view payload) {
  net::Reader reader(payload);
  reader.u8();
  const uint32_t a = reader.u32();
  const uint32_t b = reader.u32();
  // The two ids are kept in the order they came, to be sent back with the answer.
  TeamForm.LeaderText = LeaderIdBytes(a) + LeaderIdBytes(b);
  TFq_TalkMsgFormPlus* box = MsgBox;
  if (!box) return;
  SetBoxSpeaker(*box, LocalPlayer, 0, true);
  // Each way out has its own number: 1 and 2 for the two answers, 3 when ten seconds pass without
  // one.
  box->AskTimed(
      "Want to be a team leader?", 10000, [this] { AnswerLeaderOffer(1); },
      [this] { AnswerLeaderOffer(2); }, [this] { AnswerLeaderOffer(3); }, false, false);
}

// Puts the answer byte before the two ids, nine bytes in all. An empty text means there is no open
// offer, and clearing it after the send keeps a second callback from answering twice.
void THv_TeamForm::AnswerLeaderOffer(uint8_t answer) {
  if (TeamForm.LeaderText.empty()) return;
  TeamForm.LeaderText = std::string(1, char(answer)) + TeamForm.LeaderText;
  SendWindowRequest(13, 15);
  TeamForm.LeaderText.clear();
}

void THv_TeamForm::RevLeaderChangeResult(std::string_view payload) {
  net::Reader reader(payload);
  reader.u8();
  const uint8_t code = reader.u8();
  const uint32_t id = reader.u32();
  static const char* const kTexts[15] = {nullptr,
                                         nullptr,
                                         nullptr,
                                         "Can't change leader",
                                         "Can't change now",
                                         "Can't change leader now",
                                         "Can't change leader",
                                         "Using item, can't change",
                                         "Can't change leader ",
                                         "Only leader can change role",
                                         "No team to replace",
                                         "Can't change to missing player",
                                         "Can't change leader",
                                         "No response timeout",
                                         "Can't change on wedding"};
  // These two codes name a player, so they have no fixed text. If the id belongs to nobody in a
  // player slot, no message appears.
  if (code == 1 || code == 2) {
    const TPlayers* player = PlayerInSlot(PlayerSlotById(id));
    if (!player) return;
    ShowTimedMessage(player->Name + (code == 1 ? " declined lead" : " is team leader"), 2000);
    return;
  }
  // The bound guards the table, as the code can be as high as 255. Code 0 has no text and passes
  // silently.
  if (code < 15 && kTexts[code]) ShowTimedMessage(kTexts[code], 2000);
}

// Acts only when the local player has no team left, and hides the controls at once without waiting
// for the next RefreshControls.
void THv_TeamForm::RevTeamState() {
  if (!LocalPlayer || LocalPlayer->TeamLeaderId != 0) return;
  LeaveButton->Visible = false;
  for (size_t j = 1; j <= 3; ++j)
    ExpelButtons[j]->Visible = ExpelGrays[j]->Visible = ChangeLeaderGrays[j]->Visible = false;
}

void RegisterTeamFormMessages(net::Dispatcher& handlers) {
  handlers.on(
      5, 35,
      [](std::string_view payload) {
        // The pointer is tested when the message arrives, not at registration, so the handler can
        // be registered before the window exists.
        if (HvTeamForm) HvTeamForm->RevLeaderMessage(payload);
      },
      "team window");
}

void RegisterWindowClasses_teamForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_TeamForm",
                      registration::WindowClass<THv_TeamForm>("features/social", {&HvTeamForm}));
}
