// The friends window's own face: five friends a page with their portraits,
// names, elements, levels and states; a row's delete button asks before
// 14/4 goes out, a click on a row's portrait picks the whisper target.
#include <string>

#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "features/social/friend_list.h"
#include "features/social/mail_links.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "text/chinese.h"
#include "world/world_players.h"

namespace {

constexpr int32_t kListW = 290;
constexpr int32_t kListH = 414;
constexpr int32_t kListRowStep = 58;

void DrawListPicture(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

const TWorldPlayer* ListWorldEntry(uint32_t id) {
  return WHumManage && id != 0 ? WHumManage->WorldPlayerById(id) : nullptr;
}

}  // namespace

void TVu_FriendList::BuildWindow() {
  SetPicture("form_Mail", 510, 0, kListW, kListH, false, 0, 0, 0, 0);
  SetHint("Mail [Ctrl+F]");
  NewPictureButton(this, "Btn_Close_s_1", kListW - 23, 5, 17, 17)->OnLeftUp = [this] { Hide(); };
  TFq_FixedButton* close = NewPictureButton(this, "Btn_Close_1", kListW - 120, kListH - 44, 70, 25);
  close->SetHint("[ESC]");
  close->OnLeftUp = [this] { Hide(); };
  PrevButton = NewPictureButton(this, "Arrow_L2", 74, 342, 27, 19);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = NewPictureButton(this, "Arrow_R2", 189, 342, 27, 19);
  NextButton->OnLeftUp = [this] { NextPage(); };
  for (int32_t i = 0; i < 5; ++i) {
    MailButtons[size_t(i)] = NewPictureButton(this, "btn_Mail", 200, 44 + kListRowStep * i, 70, 25);
    DeleteButtons[size_t(i)] =
        NewPictureButton(this, "btn_DeleteFriend", 200, 69 + kListRowStep * i, 70, 25);
    DeleteButtons[size_t(i)]->Tag = i;
    DeleteButtons[size_t(i)]->OnLeftUpTag = [this](int32_t row) { DeleteFriendClick(row); };
  }
  Figure = std::make_unique<THuman>(-2);
}

void TVu_FriendList::Show() {
  TFq_FixedForm::Show();
  Refresh();
}

void TVu_FriendList::PrevPage() {
  if (FriendPage > 0) --FriendPage;
  UpdateFriendRowButtons();
}

void TVu_FriendList::NextPage() {
  if (FriendPage + 1 <= FriendCount / 5) ++FriendPage;
  UpdateFriendRowButtons();
}

void TVu_FriendList::UpdateFriendRowButtons() {
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t n = FriendPage * 5 + i;
    const bool used = n <= kFriendLimit && FriendTable[size_t(n)].Id != 0;
    if (MailButtons[size_t(i)]) MailButtons[size_t(i)]->Visible = used;
    if (DeleteButtons[size_t(i)]) DeleteButtons[size_t(i)]->Visible = used;
    RowOnline[size_t(i)] = !used || ListWorldEntry(FriendTable[size_t(n)].Id) ? 1 : 0;
  }
}

void TVu_FriendList::DeleteFriendClick(int32_t row) {
  const int32_t n = FriendPage * 5 + row;
  if (row < 0 || row > 4 || n > kFriendLimit) return;
  if (FriendCount > 0) FriendRequest.SelectedFriend = FriendTable[size_t(n)].Id;
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Remove friend? ", false, [this] { ConfirmDeleteFriend(); }, [] {}, false);
}

void TVu_FriendList::ConfirmDeleteFriend() {
  if (FConnect) FConnect->Send(14, 4, 0);
}

void TVu_FriendList::SelectRow(int32_t row) {
  Refresh();
  const int32_t n = FriendPage * 5 + row;
  if (row < 0 || row > 4 || n > kFriendLimit) return;
  if (TChatBarRules* bar = ChatInUse().Bar) bar->SetWhisperTarget(FriendTable[size_t(n)].Id);
}

void TVu_FriendList::LeftButtonUp(TShiftState shift, int32_t x, int32_t y) {
  TFq_FixedForm::LeftButtonUp(shift, x, y);
  const int32_t lx = x - Left, ly = y - Top;
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t top = 41 + kListRowStep * i;
    if (lx >= 18 && lx < 18 + 58 && ly >= top && ly < top + 58) SelectRow(i);
  }
}

void TVu_FriendList::Paint() {
  TFq_FixedForm::Paint();
  DrawListPicture("icon_mail", Left + 15, Top + 7);
  const uint32_t shade = Color == 0xFFFFFF ? 2 : 0;
  const bool grouped = links::Ask(MailLinks().ServerGrouped, false);
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t n = FriendPage * 5 + i;
    if (n > FriendCount || n > kFriendLimit) break;
    const TFriendEntry& e = FriendTable[size_t(n)];
    const int32_t top = Top + 44 + kListRowStep * i;
    uint8_t online = RowOnline[size_t(i)];
    if (grouped) online = FriendStates[size_t(n)] != 3 ? 1 : 0;
    Tju_Chinese::DrawText(Left + 81, top, int32_t(shade), 0xFFFFFF, 0, 200, 16, e.Name);
    THuman& f = *Figure;
    f.CharId = e.Id;
    f.BodyType = e.BodyType;
    f.LookVariant = e.Head;
    SeparatePatt(f.PattDigits, e.Look1, 1, 255);
    SeparatePatt(f.PattDigits, e.Look5, 5, 255);
    f.ScreenX = Left + 46;
    f.ScreenY = top + 22;
    if (e.Id != kGmCentreId && e.Id != kGmCentreId2 && e.Element >= 1 && e.Element <= 4 && PicDB) {
      const int32_t pic = PicDB->IndexOfName("btn_Element" + std::to_string(e.Element));
      if (pic >= 0) PicDB->DrawRect(pic, Left + 165, top + 20, TRect{0, 56, 28, 84}, true, 0);
    }
    DrawHumanPortrait(f, 0, false);
    DrawListPicture("Icon_LV", Left + 81, top + 33);
    if (e.Level > 0 && e.BodyType != 0) DrawMainInfoNumber(Left + 100, top + 33, e.Level, false);
    const TWorldPlayer* w = ListWorldEntry(e.Id);
    const uint8_t state = grouped ? FriendStates[size_t(n)] : w ? w->Presence : 0;
    const char* icon = online == 0  ? "offline"
                       : state == 1 ? "Away"
                       : state == 2 ? "OnBusy"
                                    : "online";
    DrawListPicture(icon, Left + 80, top + 18);
  }
  const std::string pages =
      std::to_string(FriendPage + 1) + " / " + std::to_string(FriendCount / 5 + 1);
  Tju_Chinese::DrawText(Left + Width / 2 - int32_t(pages.size()) * 4, Top + 345, int32_t(shade),
                        0xFFFFFF, 0, 100, 16, pages);
  StopChatBlinkIfAllRead();
}
