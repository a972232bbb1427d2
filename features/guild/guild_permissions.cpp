// The guild member permission windows.
#include "features/guild/guild_permissions.h"

#include <utility>
#include <vector>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_requests.h"
#include "features/social/guild_battle_page.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"

TZi_setauthorityForm* SetAuthorityForm = nullptr;
TZi_MYauthorityForm* MyAuthorityForm = nullptr;

namespace {

constexpr const char* kTicked = "btn_Check_1";
constexpr const char* kUnticked = "btn_UnCheck_1";
// The box places of permissions 1..7; 6 and 7 share one place (only one
// of them is ever offered), 1 has none.
constexpr int32_t kBoxTop[8] = {0, 0, 107, 0, 0, 137, 197, 197};
// The vice row lies halfway between the row of permission 5 at 137 and the shared row of 6 and 7
// at 197.
constexpr int32_t kViceTop = 167;

// The own guild is one of the guild battle table's three listed guilds.
bool OwnGuildListed() {
  return IsOwnGuildListed();
}

uint32_t OwnId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

// Gives the player's own place in the member table, from OrganManage when it exists and from the
// name list otherwise. Callers check the result against 1..kGuildMemberSlots before they index
// with it.
int32_t OwnSlot() {
  return OrganManage ? OrganManage->OwnMemberIndex(OwnId()) : IndexOfNameListKey(OwnId());
}

// Leadership is a place and not a flag: the leader is whoever stands in slot 1. The test for id 0
// keeps a client without a local player from matching an empty first slot whose Id is 0 too.
bool PlayerIsLeader() {
  return OwnId() != 0 && GuildMembers[1].Id == OwnId();
}

// A slot outside the table counts as holding nothing, so without a place in the member table the
// player is offered no permission. Rights is indexed by the permission number itself, 1..7.
bool OwnHolds(int32_t k) {
  const int32_t own = OwnSlot();
  return own >= 1 && own <= kGuildMemberSlots && GuildMembers[size_t(own)].Rights[size_t(k)] != 0;
}

// Vice rank is also read from the place: slot 1 is the leader, 2..5 are the vices, and ordinary
// members start at 6.
bool IsVicePlace(int32_t slot) {
  return slot >= 2 && slot <= 5;
}

int32_t TickedCount() {
  return GuildPages ? GuildPages->MemberTickedCount : 0;
}

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

TFq_Editor* NameText(TFq_GrBasic* parent, uint32_t colour) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("", 20, 40, 140, 16, false, 0, 0, 0, 0);
  e->SetColor(colour);
  e->ReadOnly = true;
  return e;
}

// Labels the shared bottom row at the moments when it stands for permission 7, that is, while the
// own guild is not a listed one. The picture is looked up by name at each paint, and a missing one
// is skipped.
void DrawSummonMark(const TFq_Form& form) {
  if (OwnGuildListed() || !PicDB) return;
  const int32_t pic = PicDB->IndexOfName("SummMerc");
  if (pic < 0) return;
  const TPoint at = form.AbsolutePos();
  PicDB->Draw(pic, at.X + 39, at.Y + 196, true, 0);
}

}  // namespace

// --- The editing window ---------------------------------------------------------------------

TZi_setauthorityForm::TZi_setauthorityForm() {
  ClassTag = "TZi_setauthorityForm";
  SetPicture("Form_setauthority_1", 150, 100, kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  Visible = false;
  TFq_FixedButton* smallClose = Button(this, "Btn_Close_s_1", 164, 20, 17, 17);
  TFq_FixedButton* close = Button(this, "Btn_Close_s", 96, 304, 67, 25);
  close->SetHint("[ESC]");
  for (TFq_FixedButton* b : {smallClose, close})
    b->OnLeftUp = [this] { Hide(); };
  OkButton = Button(this, "Btn_OK_s", 28, 304, 67, 25);
  OkButton->OnLeftUp = [this] { OKClick(); };
  NameEditor = NameText(this, 0xFFFFFF);
  for (int32_t k = 1; k <= 7; ++k) {
    TFq_FixedButton* box = Button(this, kUnticked, 19, kBoxTop[k], 16, 16);
    // One handler serves all seven boxes; the Tag tells it which permission was clicked.
    box->Tag = k;
    box->OnLeftUpTag = [this](int32_t tag) { TogglePermission(tag); };
    box->Visible = k == 2 || k == 5 || k == 6;
    Boxes[size_t(k)] = box;
  }
  ViceBox = Button(this, kUnticked, 19, kViceTop, 16, 16);
  ViceBox->OnLeftUp = [this] { ViceClick(); };
}

void TZi_setauthorityForm::SetBox(TFq_FixedButton* Box, bool Ticked) {
  ChangePicture(*Box, Ticked ? kTicked : kUnticked);
}

void TZi_setauthorityForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

// Reloads the choices for a single target from the member table, so clicks left behind by closing
// without OK do not survive. A TargetIndex of 0 loads nothing and leaves the controls as they
// were.
void TZi_setauthorityForm::Show() {
  TFq_Form::Show();
  OwnIndex = OwnSlot();
  TargetIndex = GuildPages ? GuildPages->EditTargetIndex : 0;
  if (TargetIndex > 0 && TargetIndex <= kGuildMemberSlots) {
    const int32_t count = GuildMemberSlotsInUse();
    // The name and the vice state come from the ticked member, found by MailMark. The loop does
    // not stop at the first hit, so with several marks the last one would be shown.
    for (int32_t slot = 1; slot <= count; ++slot) {
      const TGuildMemberRec& m = GuildMembers[size_t(slot)];
      if (!m.MailMark) continue;
      NameEditor->SetText(m.Name);
      ViceFlag = IsVicePlace(slot) ? 1 : 0;
      SetBox(ViceBox, ViceFlag != 0);
    }
    const TGuildMemberRec& target = GuildMembers[size_t(TargetIndex)];
    Flags[1] = PlayerIsLeader() ? target.Rights[1] : 0;
    Boxes[1]->Visible = false;
    // A permission the player does not hold is loaded as 0 and hidden, and OKClick sends it as 0:
    // if the target has 5 and the player lacks it, the pair is (5, 0). Permissions 3 and 4 get no
    // visible box, but when held their values still travel through Flags.
    for (int32_t k = 2; k <= 6; ++k) {
      const bool held = OwnHolds(k);
      Flags[size_t(k)] = held ? target.Rights[size_t(k)] : 0;
      SetBox(Boxes[size_t(k)], Flags[size_t(k)] != 0);
      Boxes[size_t(k)]->Visible = held && k != 3 && k != 4;
    }
    Flags[7] = target.Rights[7] != 0 ? 1 : 0;
    Boxes[7]->Visible = false;
    // For a listed guild the target's permission 7 passes through unchanged behind a hidden box;
    // otherwise it is editable when the player holds it and cleared when not.
    if (!OwnGuildListed()) {
      if (OwnHolds(7)) {
        Boxes[7]->Visible = true;
        SetBox(Boxes[7], Flags[7] != 0);
      } else {
        Flags[7] = 0;
      }
    }
  } else if (TargetIndex < 0) {
    NameEditor->SetText("");
    for (int32_t k = 1; k <= 5; ++k) {
      Flags[size_t(k)] = 0;
      SetBox(Boxes[size_t(k)], false);
    }
    ViceFlag = 0;
    SetBox(ViceBox, false);
  }
}

// Applies the same conditions as Show at the moment of the click, because the member table can
// change while the window is open. The flag and the picture change together.
void TZi_setauthorityForm::TogglePermission(int32_t K) {
  if (K < 1 || K > 7) return;
  if (K == 1 ? !PlayerIsLeader() : !OwnHolds(K)) return;
  Flags[size_t(K)] = Flags[size_t(K)] != 0 ? 0 : 1;
  SetBox(Boxes[size_t(K)], Flags[size_t(K)] != 0);
}

// The vice rank is decided for one member at a time: with two or more ticks the box is just drawn
// unticked again, and with one tick only the leader can switch it.
void TZi_setauthorityForm::ViceClick() {
  if (TickedCount() > 1) {
    SetBox(ViceBox, false);
    return;
  }
  if (TickedCount() == 1 && PlayerIsLeader()) {
    ViceFlag = ViceFlag != 0 ? 0 : 1;
    SetBox(ViceBox, ViceFlag != 0);
  }
}

void TZi_setauthorityForm::Paint() {
  TFq_Form::Paint();
  // Follows the tick count at each paint, since members can be ticked or unticked while the window
  // is open.
  ViceBox->Visible = TickedCount() == 1;
  DrawSummonMark(*this);
}

void TZi_setauthorityForm::OKClick() {
  std::vector<std::pair<uint8_t, uint8_t>> pairs;
  // All seven permissions are sent, with any nonzero flag reduced to 1, so the message states the
  // full set and not just the changes.
  for (int32_t k = 1; k <= 7; ++k)
    pairs.emplace_back(uint8_t(k), Flags[size_t(k)] != 0 ? 1 : 0);
  int32_t sent = 0;
  int32_t last = 0;
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot) {
    TGuildMemberRec& m = GuildMembers[size_t(slot)];
    if (!m.MailMark) continue;
    // The pairs are passed by value; the callee moves its own copy away and the list stays whole
    // for the next ticked member.
    if (OrganManage) OrganManage->SetMemberRights(m.Id, pairs);
    m.MailMark = false;
    if (GuildPages && GuildPages->MemberTickedCount > 0) --GuildPages->MemberTickedCount;
    last = slot;
    ++sent;
  }
  if (GuildPages) GuildPages->ClearRowTicks();
  // This must come after the loop, because SetMemberRights sets TargetId back to 0. With exactly
  // one member sent, last is that member's slot.
  if (sent == 1 && PlayerIsLeader() && OrganManage) {
    OrganManage->TargetId = GuildMembers[size_t(last)].Id;
    // Only a change of rank is sent. A member in slot 9 with the box ticked gives 39/14, one in
    // slot 3 with it cleared gives 39/11, and one in slot 3 with it ticked gives nothing.
    if (ViceFlag != 0 && !IsVicePlace(last)) {
      OrganManage->AnswerCode = 1;
      if (FConnect) FConnect->Send(39, 14, 0);
    } else if (ViceFlag == 0 && IsVicePlace(last)) {
      if (FConnect) FConnect->Send(39, 11, 0);
    }
  }
  Hide();
}

// --- The own permissions --------------------------------------------------------------------

TZi_MYauthorityForm::TZi_MYauthorityForm() {
  ClassTag = "TZi_MYauthorityForm";
  SetPicture("Form_MYauthority_1", 150, 100, kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  Visible = false;
  // The window only displays, so OK does the same as both close buttons.
  for (TFq_FixedButton* b :
       {Button(this, "Btn_Close_s_1", 164, 20, 17, 17),
        Button(this, "Btn_Close_s", 96, 304, 67, 25), Button(this, "Btn_OK_s", 28, 304, 67, 25)})
    b->OnLeftUp = [this] { Hide(); };
  NameEditor = NameText(this, 0x000000);
  for (int32_t k = 1; k <= 7; ++k) {
    auto* tick = new TFq_panel(this);
    // Permission 1 has no entry in kBoxTop, so its place is written out here.
    tick->SetPicture("Btn_check_2", k == 1 ? 17 : 19, k == 1 ? 80 : kBoxTop[k], 15, 15, true, 0, 0,
                     15, 15);
    tick->HoverLook = false;
    tick->Visible = false;
    Ticks[size_t(k)] = tick;
  }
  ViceTick = new TFq_panel(this);
  ViceTick->SetPicture("Btn_check_2", 19, kViceTop, 15, 15, true, 0, 0, 15, 15);
  ViceTick->HoverLook = false;
  ViceTick->Visible = false;
}

void TZi_MYauthorityForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TZi_MYauthorityForm::Show() {
  TFq_Form::Show();
  NameEditor->SetText(LocalPlayer ? LocalPlayer->Name : std::string());
  // Element 0 is never filled, hence the null test.
  for (TFq_panel* t : Ticks)
    if (t) t->Visible = false;
  ViceTick->Visible = false;
  const int32_t own = OwnSlot();
  // Besides the range, the slot must still carry the player's own id; otherwise the window shows
  // the name and no ticks, not another member's permissions.
  if (own < 1 || own > kGuildMemberSlots || GuildMembers[size_t(own)].Id != OwnId()) return;
  const TGuildMemberRec& me = GuildMembers[size_t(own)];
  for (int32_t k : {2, 5, 6})
    Ticks[size_t(k)]->Visible = me.Rights[size_t(k)] != 0;
  Ticks[7]->Visible = me.Rights[7] != 0 && !OwnGuildListed();
  ViceTick->Visible = IsVicePlace(own);
}

void TZi_MYauthorityForm::Paint() {
  TFq_Form::Paint();
  DrawSummonMark(*this);
}

void RegisterWindowClasses_guildPermissions(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_setauthorityForm", registration::WindowClass<TZi_setauthorityForm>(
                                                  "features/guild", {&SetAuthorityForm}));
  Factories.AddWindow("TZi_MYauthorityForm", registration::WindowClass<TZi_MYauthorityForm>(
                                                 "features/guild", {&MyAuthorityForm}));
}
