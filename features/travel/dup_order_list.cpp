/*
 * Keeps a list of rooms as parallel text columns and turns a click on a row into a network
 * request. AddRoom appends one entry to each column and one placeholder line, so an index means
 * the same room in all of them, and Clear empties them together. RequestRow reads the number back
 * from the Rooms text, stores it in EncodedRoom and only then sends 85/4.
 */
#include "features/travel/dup_order_list.h"

#include <charconv>

#include "data/dup_mis_manage.h"
#include "features/travel/dup_scene_info.h"
#include "net/connect.h"
#include "platform/debug_log.h"

namespace dup_order_detail {

// A room number as a row keeps it; 0 for a text that is not one.
uint16_t RoomOfText(const std::string& text) {
  // Read into 32 bits so that "70000" is seen as too large instead of being cut to 16 bits. "12a"
  // gives 0 too, because parsing must reach the end of the text.
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > 0xFFFF) return 0;
  return uint16_t(v);
}

}  // namespace dup_order_detail

TDupOrderList::TDupOrderList(TFq_GrBasic* Parent) : TFq_SelectText(Parent) {
  ClassTag = "TDupOrderList";
}

bool TDupOrderList::AddRoom(uint16_t Room, const std::string& Creator, const std::string& Note,
                            uint8_t Count) {
  if (!DupMisList || !DupMisList->IsInstanceMap(Room)) {
    platform::DeveloperLogLine("Instance queue: room " + std::to_string(Room) +
                               " outside the instance maps dropped");
    return false;
  }
  const TDupSceneInfo info = DupSceneInfo(Room);
  // Nothing is added before the room has passed the check, so a dropped room leaves no half-filled
  // row.
  AddLine("  ", "", "0");
  Titles.push_back(info.Title());
  Creators.push_back(Creator);
  Levels.push_back(std::to_string(info.RequiredLevel));
  Rooms.push_back(std::to_string(Room));
  Notes.push_back(Note);
  Members.push_back(std::to_string(Count) + "/" + std::to_string(info.MaxPlayers));
  return true;
}

int32_t TDupOrderList::RowOfRoom(uint16_t Room) const {
  for (size_t i = 0; i < Rooms.size(); ++i)
    if (dup_order_detail::RoomOfText(Rooms[i]) == Room) return int32_t(i);
  return -1;
}

void TDupOrderList::RequestRow(int32_t Row) {
  if (Row < 0 || size_t(Row) >= Rooms.size()) return;
  const uint16_t room = dup_order_detail::RoomOfText(Rooms[size_t(Row)]);
  if (room == 0) return;
  // Low byte first: room 1000 (0x03E8) becomes E8 03.
  EncodedRoom = std::string{char(room & 0xFF), char(room >> 8)};
  if (FConnect) FConnect->Send(85, 4, 0);
}

void TDupOrderList::Clear() {
  TFq_SelectText::Clear();
  Titles.clear();
  Creators.clear();
  Levels.clear();
  Rooms.clear();
  Notes.clear();
  Members.clear();
  EncodedRoom.clear();
}

void TDupOrderList::DrawHint() {
  TFq_SelectText::DrawHint();
  Hovered = true;
}

void TDupOrderList::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_SelectText::LeftButtonDown(Shift, X, Y);
  if (HoverRow < 0) return;
  const int32_t row = CursorIndex();
  if (row >= 0 && row < Count()) RequestRow(row);
}
