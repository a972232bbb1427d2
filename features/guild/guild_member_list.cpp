// The guild member list.
#include "features/guild/guild_member_list.h"

#include <algorithm>
#include <string>

#include "actors/box_speaker.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_records.h"
#include "features/guild/guild_window.h"
#include "features/guild/member_command_form.h"
#include "features/social/personal_profile.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// Null until the window is made; its address goes to the window registry at the end of the file.
TFq_ArmyList* ArmyList = nullptr;

namespace {

constexpr uint32_t kMemberListWhite = 0xFFFFFF;
constexpr uint32_t kMemberListName = 0x1594FF;
constexpr int32_t kOfflineMs = 6000;
// The presence words the state buttons show as hints.
const char* const kMemberListWords[4] = {"Online", "Online", "Close", "Busy"};

// The source width sw is separate from the width w because the row buttons use 44 and 45; the
// other buttons pass the same number twice.
TFq_FixedButton* MemberListButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                  int32_t y, int32_t w, int32_t h, int32_t sw) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, sw, h);
  b->Focusable = false;
  return b;
}

uint32_t MemberListOwnId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

// Accepts slots 0 up to the smaller of the member count and the table size. Slot 0 passes although
// members start at 1, so callers that need a real member must also test Id for 0. The pointer
// leads into the shared table, not to a copy.
const TGuildMemberRec* MemberListEntry(int32_t m) {
  if (m < 0 || m > kGuildMemberSlots || m > GuildMemberCount) return nullptr;
  return &GuildMembers[size_t(m)];
}

// Gives an empty string for a player the world table does not hold, so a name from here can be
// missing even when the member has a slot.
std::string MemberListWorldName(uint32_t id) {
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
  return e ? e->Name : std::string();
}

// Values other than 1 and 2, 0 included, show as online. The codes match what StateButtonClick
// stores.
const char* PresencePicture(uint8_t presence) {
  return presence == 1 ? "Away" : presence == 2 ? "OnBusy" : "online";
}

void MemberListPicture(const char* name, int32_t x, int32_t y) {
  const int32_t index = PicDB ? PicDB->IndexOfName(name) : -1;
  if (index >= 0) PicDB->Draw(index, x, y, true, 0);
}

}  // namespace

// The lowest mark from 1 to 4 wins: with marks 2 and 4 set the answer is 2. Marks[0] is left out,
// as Paint draws it with an icon of its own.
uint8_t GuildMemberArmyType(int32_t Entry) {
  if (Entry < 0 || Entry > kGuildMemberSlots) return 0;
  const TGuildMemberRec& m = GuildMembers[size_t(Entry)];
  for (uint8_t k = 1; k <= 4; ++k)
    if (m.Marks[k] != 0) return k;
  return 0;
}

TFq_ArmyList::TFq_ArmyList() {
  ClassTag = "TFq_ArmyList";
  SetPicture("form_Mailplus", 510, 26, kWidth, kHeight, false, 0, 0, 0, 0);
  Visible = false;
  if (PicDB) TitleIcon = PicDB->IndexOfName("icon_Member");
  // Buttons 0 and 1 share the same place. Button 0 is the closed menu; opening it hides 0 and
  // shows 1 to 3 stacked upwards.
  const int32_t stateTops[4] = {374, 374, 349, 324};
  for (int32_t k = 0; k < 4; ++k) {
    TFq_FixedButton* b =
        MemberListButton(this, "Btn_State" + std::to_string(k), 40, stateTops[k], 70, 25, 70);
    if (k > 0) b->SetHint(kMemberListWords[k]);
    b->Tag = k;
    b->OnLeftUpTag = [this](int32_t n) { StateButtonClick(n); };
    b->Visible = k == 0;
    StateButtons[size_t(k)] = b;
  }
  PrevButton = MemberListButton(this, "Arrow_L2", 74, 342, 27, 19, 27);
  PrevButton->OnLeftUp = [this] { PreviousPage(); };
  NextButton = MemberListButton(this, "Arrow_R2", 189, 342, 27, 19, 27);
  NextButton->OnLeftUp = [this] { NextPage(); };
  SmallCloseButton = MemberListButton(this, "Btn_Close_s_1", 267, 5, 17, 17, 17);
  CloseButton = MemberListButton(this, "Btn_Close_1", 170, 374, 70, 25, 70);
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { Hide(); };
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t j = 0; j < 4; ++j) {
      // The four buttons of a row form a two by two block: j / 2 picks the column and j % 2 the
      // line, so j = 3 sits at x 225, 25 below the row's top.
      TFq_FixedButton* b =
          MemberListButton(this, "Btn_ArmyList" + std::to_string(j + 1), 180 + 45 * (j / 2),
                           44 + kRowStep * r + 25 * (j % 2), 45, 25, 44);
      // Row and kind are packed into one number, 10 a row: button 2 of row 3 has tag 32.
      // RowButtonClick takes it apart the same way, so both must change together.
      b->Tag = j + 10 * r;
      b->OnLeftUpTag = [this](int32_t t) { RowButtonClick(t); };
      b->Visible = false;
      RowButtons[size_t(r)][size_t(j)] = b;
    }
}

void TFq_ArmyList::SetColor(uint32_t Colour) {
  TFq_FixedForm::SetColor(Colour);
  // White text gets its own drawing style, 2; Paint hands TextStyle on with each text line.
  TextStyle = Colour == kMemberListWhite ? 2 : 0;
}

void TFq_ArmyList::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TFq_ArmyList::Show() {
  TFq_FixedForm::Show();
  // Closes the state menu. The buttons and StateMenuOpen must be reset together, because
  // StateButtonClick derives what to show from the flag.
  for (size_t k = 0; k < StateButtons.size(); ++k)
    StateButtons[k]->Visible = k == 0;
  StateMenuOpen = false;
  Refresh();
}

// Brings the page, the stored row states and the row buttons in line with the member table. Paint
// and RowButtonClick rely on what is stored here, so it has to run after the page or the members
// change.
void TFq_ArmyList::Refresh() {
  // Slots are spread over the pages from 0, so the last page is the count divided by kRows with no
  // rounding up: a count of exactly kRows already needs page 1.
  const int32_t lastPage = std::max(GuildMemberCount, 0) / kRows;
  // Members may have left since the last call, and the page shown may no longer exist.
  if (lastPage < Page) Page = uint8_t(std::min(lastPage, 255));
  const uint32_t own = MemberListOwnId();
  int32_t others = 0;
  // Counts the officer places 1 to 4 that the player does not hold. Without a guild model or a
  // player all four count, which gives 4.
  for (size_t k = 1; k <= 4; ++k)
    others += !OrganManage || own == 0 || uint32_t(OrganManage->OfficerIds[k]) != own ? 1 : 0;
  for (int32_t r = 0; r < kRows; ++r) {
    const TGuildMemberRec* m = MemberListEntry(EntryOfRow(r));
    if (!m) continue;
    RowOnline[size_t(r)] = m->Id != 0 && WHumManage && WHumManage->WorldSlotById(m->Id) != 0;
    RowArmyType[size_t(r)] = GuildMemberArmyType(EntryOfRow(r));
  }
  // Everything is hidden first, so the code below only has to show what the player may use, and
  // leaving early gives no buttons at all.
  for (auto& row : RowButtons)
    for (TFq_FixedButton* b : row)
      b->Visible = false;
  if (others == 4) return;
  const uint32_t leader = OrganManage ? OrganManage->GuildLeaderId : 0;
  // The test for 0 matters: without a player and without a guild both ids are 0 and would match.
  const bool ownLeader = own != 0 && own == leader;
  for (int32_t r = 0; r < kRows; ++r) {
    auto& b = RowButtons[size_t(r)];
    const TGuildMemberRec* m = MemberListEntry(EntryOfRow(r));
    if (!m || m->Id == 0) {
      RowOnline[size_t(r)] = 1;
      continue;
    }
    // The leader's row offers at most the command button, and only to the leader himself: he can't
    // expel or replace himself here.
    if (m->Id == leader) {
      b[kCommand]->Visible = ownLeader;
      continue;
    }
    b[kHandOver]->Visible = ownLeader;
    // Later pages list the ordinary members: a player who got past the officer test may expel and
    // command them, but only the leader may appoint a vice.
    if (Page > 0) {
      b[kExpel]->Visible = b[kCommand]->Visible = true;
      ChangePicture(*b[kVice], "Btn_ArmyList2");
      b[kVice]->Visible = ownLeader;
    } else {
      // On page 0 the same button removes a vice instead, hence the other picture. Here only the
      // leader may remove or expel, and a vice gets the command button on his own row.
      ChangePicture(*b[kVice], "Btn_ArmyList2_");
      b[kVice]->Visible = b[kExpel]->Visible = ownLeader;
      b[kCommand]->Visible = m->Id == own;
    }
  }
}

void TFq_ArmyList::NextPage() {
  // Page + 1 is compared with the last page, so on the last page the click does nothing.
  if (std::max(GuildMemberCount, 0) / kRows < Page + 1) return;
  ++Page;
  Refresh();
}

void TFq_ArmyList::PreviousPage() {
  if (Page == 0) return;
  --Page;
  Refresh();
}

void TFq_ArmyList::Ask(const std::string& Question, void (*Send)(uint32_t)) {
  if (!MsgBox) return;
  // The row questions have no speaker (the guild window's have the player).
  SetBoxSpeaker(*MsgBox, nullptr, 0, false);
  // Copied before the box opens: a click on another row changes QuestionTarget, but the open
  // question still acts on the member it was asked about.
  const uint32_t target = QuestionTarget;
  MsgBox->ShowMessageBox(
      Question, false, [Send, target] { Send(target); }, [] {}, false);
}

void TFq_ArmyList::RowButtonClick(int32_t Tag) {
  const int32_t row = Tag / 10, kind = Tag % 10;
  if (row < 0 || row >= kRows) return;
  const int32_t m = EntryOfRow(row);
  const TGuildMemberRec* member = MemberListEntry(m);
  if (!member) return;
  ClickedRow = uint8_t(row);
  // Set before the switch because Ask reads it.
  QuestionTarget = member->Id;
  // This is the state stored by the last Refresh, not a fresh look into the world.
  const bool online = RowOnline[size_t(row)] != 0;
  const std::string name = MemberListWorldName(member->Id);
  switch (kind) {
    case kHandOver:
      if (!online) return ShowTimedMessage("Player offline", kOfflineMs);
      // The cut counts bytes: the opening words take 15 of the 34, which leaves 19 for the name.
      // The question mark is added after the cut, so it stays.
      return Ask(("Give Leader to " + name).substr(0, 34) + " ?", [](uint32_t id) {
        if (OrganManage) OrganManage->GiveLeadership(id);
      });
    case kVice:
      // The page decides what the button means: remove on page 0, appoint on the others. Removing
      // and expelling don't ask whether the member is online.
      if (Page == 0)
        return Ask("Remove Vice leader?", [](uint32_t id) {
          if (OrganManage) OrganManage->RemoveVice(id);
        });
      if (OrganManage && OrganManage->ViceCount == 3)
        return ShowTimedMessage("Vices are at max", kOfflineMs);
      if (!online) return ShowTimedMessage("Player offline", kOfflineMs);
      // Here 7 of the 24 bytes go to the opening words, which leaves 17 for the name.
      return Ask(("  Make " + name).substr(0, 24) + " become a Vice?", [](uint32_t id) {
        if (OrganManage) OrganManage->AppointVice(id);
      });
    case kExpel:
      return Ask("Kick this member?", [](uint32_t id) {
        if (OrganManage) OrganManage->KickMember(id);
      });
    case kCommand:
      // The command window gets the slot number, not the player id.
      if (ArmyCommand) ArmyCommand->ShowFor(m);
      return;
    default:
      return;
  }
}

// Button 0 opens the menu, 1 to 3 pick a state and close it. Clicking 0 and then 2 shows 1 to 3
// and hides 0, then hides them again, stores state 1, sets the hint "Close", sends 5/7 and brings
// button 0 back.
void TFq_ArmyList::StateButtonClick(int32_t N) {
  if (N < 0 || N > 3) return;
  for (size_t k = 1; k < StateButtons.size(); ++k)
    StateButtons[k]->Visible = !StateMenuOpen;
  StateMenuOpen = !StateMenuOpen;
  if (N == 0) StateButtons[0]->Visible = false;
  // The menu counts from 1 and the states from 0, so button 1 is state 0. The state is stored
  // before the message goes out, and it changes even without a connection.
  if (N != 0) OwnOnline().State = uint8_t(N - 1);
  StateButtons[0]->SetHint(kMemberListWords[N]);
  if (N == 0) return;
  if (FConnect) FConnect->Send(5, 7, 0);
  StateButtons[0]->Visible = true;
}

void TFq_ArmyList::Paint() {
  const TPoint at = AbsolutePos();
  const int32_t frame = PicDB ? PicDB->IndexOfName(PictureName) : -1;
  if (frame >= 0) {
    const int32_t bottom = std::min(500, PicDB->PicHeight(frame));
    // The frame is drawn in two pieces that leave out the picture's rows 30 to 55, so a 500 high
    // picture comes out 474 high.
    PicDB->DrawRect(frame, at.X, at.Y, TRect{0, 0, kWidth, 30}, false, 0);
    // A picture of 56 rows or fewer has no lower piece, and the rectangle would be empty or upside
    // down.
    if (bottom > 56)
      PicDB->DrawRect(frame, at.X, at.Y + 30, TRect{0, 56, kWidth, bottom}, false, 0);
  }
  const auto text = [&](int32_t x, int32_t y, uint32_t colour, int32_t wrap, const std::string& s) {
    Tju_Chinese::DrawText(at.X + x, at.Y + y, TextStyle, colour, 0, wrap, 16, s);
  };
  if (Page == 0) {
    text(25, 44, kMemberListName, 180, OrganManage ? OrganManage->GuildName : std::string());
    text(20, 61, Color, 180, "Guild Size:" + std::to_string(GuildSizeShown()));
    // Has to come before the next line, which prints the count.
    CountOnlineMembers();
    text(150, 61, Color, 150, "Ppl online:" + std::to_string(OnlineMemberCount));
    const double founded = OrganManage ? OrganManage->EstablishedDate : 0;
    // A date of 0 means none is known, and the label then stands alone.
    text(20, 78, Color, 200, "Established:" + (founded != 0 ? GuildDateText(founded) : ""));
    // Fills the empty vice places with a label and a level icon. On page 0 the row number is also
    // the slot; places that are taken are skipped here and drawn by the loop below.
    for (int32_t r = 2; r < kRows; ++r) {
      const TGuildMemberRec* m = MemberListEntry(r);
      if (m && m->Id != 0) continue;
      text(20, 44 + kRowStep * r, Color, 138, "Vice:");
      MemberListPicture("Icon_LV", at.X + 20, at.Y + 80 + kRowStep * r);
    }
  }
  const uint32_t own = MemberListOwnId();
  for (int32_t r = 0; r < kRows; ++r) {
    const TGuildMemberRec* m = MemberListEntry(EntryOfRow(r));
    if (!m || m->Id == 0) continue;
    const int32_t y = kRowStep * r;
    const std::string label = Page != 0 ? "" : r == 1 ? "Leader:" : "Vice:";
    text(20, 44 + y, Color, 138, label + m->Name);
    text(20, 60 + y, Color, 138, "Contrib:" + std::to_string(m->Contribution));
    MemberListPicture("Icon_LV", at.X + 20, at.Y + 80 + y);
    DrawNumberWithSet(at.X + 40, at.Y + 80 + y, m->Level, 6, 11, false, false);
    const char* presence = "offline";
    if (m->Id == own) {
      // The own state comes straight from the stored choice, so a click in the state menu shows at
      // once.
      presence = PresencePicture(OwnOnline().State);
    } else if (RowOnline[size_t(r)] != 0) {
      const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(m->Id) : nullptr;
      // The online flag dates from the last Refresh while the world entry is looked up now. A
      // member who has gone since then has no entry and shows as online until the next Refresh.
      presence = PresencePicture(e ? e->Presence : 0);
    }
    MemberListPicture(presence, at.X + 74, at.Y + 79 + y);
    if (m->Marks[0] != 0) MemberListPicture("icon_TaskMaster", at.X + 122, at.Y + 79 + y);
    if (RowArmyType[size_t(r)] != 0) {
      const std::string type = "Icon_ArmyType" + std::to_string(RowArmyType[size_t(r)]);
      MemberListPicture(type.c_str(), at.X + 150, at.Y + 68 + y);
    }
  }
  const int32_t page = Page + 1;
  const int32_t digits = int32_t(std::to_string(page).size());
  // Each digit takes 10 pixels, so the number ends at the same distance from the slash: page 9
  // starts 17 left of the middle, page 12 starts 27 left.
  DrawNumberWithSet(at.X + kWidth / 2 - 7 - 10 * digits, at.Y + 345, page, 6, 11, false, false);
  Tju_Chinese::DrawText(at.X + kWidth / 2 - 5, at.Y + 345, 0, Color, 0, 200, 16, "/");
  // The same division as in Refresh, plus 1 because the pages are shown from 1.
  DrawNumberWithSet(at.X + kWidth / 2 + 5, at.Y + 345, std::max(GuildMemberCount, 0) / kRows + 1, 6,
                    11, false, false);
}

void RegisterWindowClasses_armyList(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ArmyList",
                      registration::WindowClass<TFq_ArmyList>("features/guild", {&ArmyList}));
}
