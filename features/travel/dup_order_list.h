#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/lists/select_text.h"

// The queue of open rooms on the instance window. Its lines are
// placeholders; what a row shows lives in the parallel columns.
class TDupOrderList : public TFq_SelectText {
 public:
  explicit TDupOrderList(TFq_GrBasic* Parent = nullptr);

  std::vector<std::string> Titles;
  std::vector<std::string> Creators;
  std::vector<std::string> Levels;
  std::vector<std::string> Rooms;  // decimal room map numbers
  std::vector<std::string> Notes;
  std::vector<std::string> Members;  // count "/" maximum
  // The room of the last row request (85/4), encoded as the request sends it.
  std::string EncodedRoom;
  // The mouse rests on the list this frame; cleared by the window manager's
  // pass when another object is under the mouse.
  bool Hovered = false;

  // A row for a room of the instance range; any other room is dropped.
  bool AddRoom(uint16_t Room, const std::string& Creator, const std::string& Note, uint8_t Count);
  int32_t RowOfRoom(uint16_t Room) const;
  // Sends 85/4 for row (0-based); nothing for a row that is not one or whose
  // room does not read as a number.
  void RequestRow(int32_t Row);

  void Clear() override;
  void DrawHint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};
