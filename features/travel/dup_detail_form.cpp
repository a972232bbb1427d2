/*
 * Shows one room of the queue with its members and lets the player ask to join it. A details reply
 * goes through RevRoomDetails, which clears the window, fills the member lines and then has
 * SetRoom look up the texts; AddMember and RemoveMember later adjust the same list, and
 * RevJoinResult reports how a join ended. Room ties these together: while it is 0, join requests
 * and member changes are ignored. PaintTree draws the stored texts and looks nothing up in the
 * scene table.
 */
#include "features/travel/dup_detail_form.h"

#include <charconv>
#include <functional>
#include <utility>

#include "data/dup_mis_manage.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_scene_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

TDupDetailForm* DupDetailForm = nullptr;

namespace dup_detail_detail {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kTextLineStep = 18;
constexpr int32_t kTextWrap = 256;

void Text(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, kWhite, 0, kTextWrap, kTextLineStep, text);
}

// What a join result shows and does.
struct TJoinResult {
  uint8_t Code;
  const char* Text;
  int32_t Ms;
  bool RefreshQueue;  // 85/2 for the shown queue page first
  bool Closes;
};

// The codes have gaps, 7 to 11 among them. RevJoinResult shows nothing for a code without a row
// here and leaves the window as it is.
constexpr TJoinResult kJoinResults[] = {
    {0, "Joined instance", 1500, false, true},
    {1, "Max number reached", 1500, false, false},
    {2, "Too low LV", 1500, false, false},
    {3, "Instance started", 1500, true, true},
    {4, "Instance aborted", 1500, true, true},
    {5, "Already completed", 1500, false, false},
    {6, "Instance is over", 1500, true, true},
    {12, "Instance completed", 3000, false, false},
    {13, "Someone's LV is not enough", 3000, false, false},
    {14, "Someone has done this instance", 3000, false, false},
    {15, "Can't join, you are in blacklist", 3000, false, false},
    {16, "Can't join, someone is in blacklist", 3000, false, false},
    {255, "Failed to join", 1500, false, false},
};

// A line's data as an id; 0 when it is no number.
uint32_t IdOfData(const std::string& data) {
  uint32_t id = 0;
  const auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), id);
  return error == std::errc() && end == data.data() + data.size() ? id : 0;
}

// The name of a member: the player's own, else the world player list's;
// empty when the list does not hold the id.
std::string MemberName(uint32_t id) {
  // The player's own name is answered before the world list is touched, so it is found even when
  // WHumManage does not exist.
  if (LocalPlayer && id == LocalPlayer->CharId) return LocalPlayer->Name;
  if (!WHumManage) return {};
  const int32_t slot = WHumManage->WorldSlotById(id);
  // Slot 0 and below count as not found, and a slot inside the range may still be empty, so all
  // three tests come before the name is read.
  if (slot <= 0 || size_t(slot) >= WorldPlayers.size() || !WorldPlayers[size_t(slot)]) return {};
  return WorldPlayers[size_t(slot)]->Name;
}

}  // namespace dup_detail_detail

TDupDetailForm::TDupDetailForm() {
  namespace d = dup_detail_detail;
  ClassTag = "TDupDetailForm";
  SetPicture("Form_DupDetail", 447, 67, 298, 476, false, 0, 0, 0, 0);
  SetBorders(0, 0, 0, 0);
  CloseButton = NewActionButton(this, "Btn_Close_2", 157, 447, 67, 25, [this] { Hide(); });
  JoinButton = NewActionButton(this, "Btn_Join", 76, 447, 67, 25, [this] { JoinRoom(); });
  CloseCross = NewActionButton(this, "Btn_Close_s_1", 276, 23, 17, 17, [this] { Hide(); });
  // The scroll actions read MemberList when clicked, not here, which is why these buttons can be
  // made before the list exists.
  ScrollUpButton =
      NewActionButton(this, "Btn_ArrowUp_1", 271, 324, 11, 13, [this] { MemberList->ScrollUp(); });
  ScrollDownButton = NewActionButton(this, "Btn_ArrowDn_1", 271, 422, 11, 13,
                                     [this] { MemberList->ScrollDown(); });
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H4", 270, 337, 13, 85, true, 0, 0, 13, 152);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 13, 11);
  ScrollBar->SetThumbMargins(7, 16);
  ScrollBar->Focusable = false;
  MemberList = new TFq_SelectText(this);
  MemberList->SetLineHeight(24);
  MemberList->SetBounds(21, 323, 247, 113);
  MemberList->SetColor(d::kWhite);
  MemberList->Focusable = false;
  MemberList->AttachScrollBar(ScrollBar);
  Visible = false;
}

TDupDetailForm::~TDupDetailForm() {
  // The global is cleared only when it points at this window, so destroying another instance does
  // not disown the current one.
  if (DupDetailForm == this) DupDetailForm = nullptr;
}

void TDupDetailForm::ClearDetails() {
  Room = 0;
  MemberCount = 0;
  Title.clear();
  Description.clear();
  LevelText.clear();
  MaxPlayersText.clear();
  TimeText.clear();
  MemberList->Clear();
}

void TDupDetailForm::SetRoom(uint16_t ARoom, uint8_t Count) {
  // A refused number leaves Room untouched. After ClearDetails that means 0, so JoinRoom and the
  // member updates do nothing even though RevRoomDetails has filled the list.
  if (!DupMisList || !DupMisList->IsInstanceMap(ARoom)) return;
  Room = ARoom;
  MemberCount = Count;
  const TDupSceneInfo info = DupSceneInfo(ARoom);
  LevelText = info.LevelText();
  TimeText = info.TimeText();
  MaxPlayersText = info.MaxPlayersText();
  Title = info.Title();
  Description = info.Description();
}

void TDupDetailForm::RevRoomDetails(std::string_view Payload) {
  net::Reader r(Payload);
  // A body without its room keeps the room shown before.
  r.need(3);
  ClearDetails();
  const uint16_t room = r.u16();
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    r.need(1);
    const std::string name = r.pstr();
    r.need(4);
    // The id is kept as the line's data in decimal; LineOfMember parses it back to find the member
    // for later updates.
    MemberList->AddLine(name, "", std::to_string(r.u32()));
  }
  // Comes after the member lines, so Room stays 0 from ClearDetails until the whole list has been
  // read.
  SetRoom(room, count);
  Show();
}

void TDupDetailForm::RevJoinResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t code = r.u8();
  for (const dup_detail_detail::TJoinResult& result : dup_detail_detail::kJoinResults) {
    if (result.Code != code) continue;
    if (result.RefreshQueue && FConnect) FConnect->Send(85, 2, 0);
    ShowTimedMessage(result.Text, result.Ms);
    if (result.Closes) Hide();
    return;
  }
}

void TDupDetailForm::JoinRoom() {
  // Nothing valid is shown: there is no room to join.
  if (Room == 0) return;
  // Tested before DupState, so a player already in this very room is told so instead of being
  // asked to leave first.
  if (DupMisForm && DupMisForm->RoomStatus.Room == Room)
    return ShowTimedMessage("Joined instance", 1500);
  if (LocalPlayer && LocalPlayer->DupState != 0)
    return ShowTimedMessage("Leave instance first", 1500);
  if (FConnect) FConnect->Send(85, 5, 0);
}

int32_t TDupDetailForm::LineOfMember(uint32_t PlayerId) const {
  for (size_t i = 0; i < MemberList->LineData.size(); ++i)
    if (dup_detail_detail::IdOfData(MemberList->LineData[i]) == PlayerId) return int32_t(i);
  return -1;
}

void TDupDetailForm::AddMember(uint32_t PlayerId, uint8_t Count, uint16_t ARoom) {
  // A notice for a member already listed ends here, before the count is touched, so nobody gets
  // two lines. A member whose name cannot be found is likewise passed over, count included.
  if (Room == 0 || ARoom != Room || LineOfMember(PlayerId) >= 0) return;
  const std::string name = dup_detail_detail::MemberName(PlayerId);
  if (name.empty()) return;
  MemberCount = Count;
  MemberList->AddLine(name, "", std::to_string(PlayerId));
}

void TDupDetailForm::RemoveMember(uint32_t PlayerId, uint8_t Count, uint16_t ARoom) {
  if (Room == 0 || ARoom != Room) return;
  MemberList->DeleteLine(LineOfMember(PlayerId));
  // The count is the one given by the caller, not the number of lines, because AddMember may have
  // passed over members without a name.
  MemberCount = Count;
}

void TDupDetailForm::PaintTree(TFq_HInputDevice& Device) {
  namespace d = dup_detail_detail;
  if (!Visible) return;
  TFq_Form::PaintTree(Device);
  const TPoint o = AbsolutePos();
  // Centres the title on x = 110 by moving 8 pixels left for each two bytes: 12 bytes start at 110
  // - 8 * 6 = 62. The division drops an odd byte, so 13 bytes start at 62 too.
  d::Text(o.X + 110 - 8 * int32_t(Title.size() / 2), o.Y + 14, Title);
  d::Text(o.X + 23, o.Y + 61, "Level limit:" + LevelText);
  d::Text(o.X + 155, o.Y + 61, "Players:" + std::to_string(MemberCount) + "/" + MaxPlayersText);
  d::Text(o.X + 23, o.Y + 79, "Limit: None");
  d::Text(o.X + 155, o.Y + 79, "Time:" + TimeText);
  d::Text(o.X + 24, o.Y + 137, Description);
}
