// The member command window.
#include "features/guild/member_command_form.h"

#include <string>
#include <utility>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_member_list.h"
#include "features/guild/guild_members.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/world_players.h"

TFq_ArmyCommand* ArmyCommand = nullptr;

namespace {

// Takes no focus itself and is handed to the parent at construction, so callers only keep a plain
// pointer for later picture and visibility changes.
TFq_FixedButton* CommandButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                               int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// Entries count from 1, so 0 and anything above kGuildMemberSlots yield null. Both callers test
// for that before they read the record.
const TGuildMemberRec* CommandEntry(int32_t m) {
  if (m < 1 || m > kGuildMemberSlots) return nullptr;
  return &GuildMembers[size_t(m)];
}

}  // namespace

TFq_ArmyCommand::TFq_ArmyCommand() {
  ClassTag = "TFq_ArmyCommand";
  SetPicture("form_module", 510, 0, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = false;
  // Both buttons share one handler and differ only by tag: 0 is the mark, 1 the army type. The
  // same number indexes Commands.
  for (int32_t i = 0; i < 2; ++i) {
    TFq_FixedButton* b = CommandButton(this, "Btn_cmd1_", 80, 42 + 35 * i, 70, 25);
    b->Tag = i;
    b->OnLeftUpTag = [this](int32_t n) { CommandClick(n); };
    Commands[size_t(i)] = b;
  }
  SmallCloseButton = CommandButton(this, "Btn_Close_s_1", 127, 5, 17, 17);
  CloseButton = CommandButton(this, "Btn_Close_1", 40, 196, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { Hide(); };
}

// Entry has to be set before Refresh, which reads the record and the army type through it.
void TFq_ArmyCommand::ShowFor(int32_t M) {
  Entry = M;
  Refresh();
  Show();
}

// Pictures are derived from the member table on each call and nothing is cached, so a later change
// of the table shows only after another call. Entries 1 to 4 get no mark button. Army type 3 gives
// "btn_ArmyType3", type 0 the plain "Btn_cmd1_".
void TFq_ArmyCommand::Refresh() {
  const TGuildMemberRec* m = CommandEntry(Entry);
  const bool officerPlace = Entry >= 1 && Entry <= 4;
  Commands[0]->Visible = !officerPlace;
  ChangePicture(*Commands[0], m && m->Marks[0] != 0 ? "Btn_cmd1" : "Btn_cmd1_");
  const uint8_t type = GuildMemberArmyType(Entry);
  ChangePicture(*Commands[1], type != 0 ? "btn_ArmyType" + std::to_string(type) : "Btn_cmd1_");
}

void TFq_ArmyCommand::CommandClick(int32_t N) {
  // An entry without a record, or one whose Id is 0, has nobody to address, so the click is
  // dropped silently.
  const TGuildMemberRec* m = CommandEntry(Entry);
  if (!m || m->Id == 0 || (N != 0 && N != 1)) return;
  const bool own = LocalPlayer && m->Id == LocalPlayer->CharId;
  const bool listed = WHumManage && WHumManage->WorldSlotById(m->Id) != 0;
  // Only the mark needs the member to be the local player or present in the world list; the army
  // type is sent either way.
  if (N == 0 && !own && !listed) {
    ShowTimedMessage("Player offline", 6000);
    return;
  }
  // The mark is toggled: kind 1 with value 1 when it is clear, with value 0 when it is set.
  uint8_t kind = 1, value = m->Marks[0] == 0 ? 1 : 0;
  if (N == 1) {
    const uint8_t type = GuildMemberArmyType(Entry);
    // Kinds 2 to 5 stand for army types 1 to 4. Type 0 sends (2, 1), type 1 sends (3, 1) and type
    // 3 sends (5, 1); type 4 sends (2, 0), which steps back to none.
    kind = type == 4 ? 2 : uint8_t(type + 2);
    value = type == 4 ? 0 : 1;
  }
  // The command goes out as one (kind, value) pair of the member request.
  if (OrganManage) OrganManage->SetMemberRights(m->Id, {{kind, value}});
}

void TFq_ArmyCommand::Paint() {
  TFq_Form::Paint();
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  for (size_t i = 0; i < Commands.size(); ++i) {
    // A hidden mark button must not leave its icon behind.
    if (!Commands[i]->Visible) continue;
    const int32_t icon = PicDB->IndexOfName("icon_ArmyCmd" + std::to_string(i + 1));
    // A negative index means there is no picture of that name, and the icon is left out.
    if (icon >= 0)
      PicDB->Draw(icon, at.X + Commands[i]->Left - 50, at.Y + Commands[i]->Top + 3, true, 0);
  }
}

void RegisterWindowClasses_armyCommand(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ArmyCommand",
                      registration::WindowClass<TFq_ArmyCommand>("features/guild", {&ArmyCommand}));
}
