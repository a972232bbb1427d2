#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/lists/select_text.h"

// One stored message: the whole formatted line.
struct Tfq_MsgData {
  uint8_t ColorKind = 0;
  uint32_t SenderId = 0;
  std::string Text;
};

// The list inside every chat log: a store of whole messages (at most 100)
// from which the display is rebuilt, and the display lines (at most 99),
// each a piece of a message at most one list width long. Lines are drawn in
// their colour kind's colour with emoticon pictures over their codes.
class TFq_CharMsg : public TFq_SelectText {
 public:
  using SenderHook = std::function<void(int32_t Line)>;

  static constexpr size_t kMaxStored = 100;
  static constexpr int32_t kMaxLines = 99;

  explicit TFq_CharMsg(TFq_GrBasic* Parent = nullptr);

  int32_t CharsPerLine = 0;
  std::vector<Tfq_MsgData> Store;
  std::vector<uint8_t> LineKinds;
  bool TopAligned = true;
  std::vector<uint32_t> LineSenders;
  std::vector<uint32_t> LineMessageNos;
  // Message numbers only grow (a re-wrap starts them at 0 again), so the
  // lines of two messages never share one.
  uint32_t NextMessageNo = 0;
  std::array<uint32_t, 12> KindColours{};
  int32_t PaintCounter = 0;
  int32_t EmoticonFrame = 0;
  uint32_t HoverSenderId = 0;
  bool NoHit = false;  // no mouse hits (display modes 1-3 of the log)
  // A list of the detached chat window: every message is word-checked, the
  // store's rebuild never loses the new message, the colours follow the
  // main log's list, and the list stays where its window puts it.
  bool Detached = false;
  // The owner's handlers of a double and a right click on a line.
  SenderHook OnLineDblClick;
  SenderHook OnLineRightClick;
  // The copy window: given the line and its place, it shows or hides itself.
  std::function<void(TFq_CharMsg& List, int32_t Line, int32_t X, int32_t Y)> OnCopyLine;

  // --- Added virtual operations -----------------------------------------------
  virtual void AddChatLine(const std::string& Text, uint8_t ColorKind, uint32_t MessageNo,
                           uint32_t SenderId);
  virtual void InsertChatLine(const std::string& Text, uint8_t ColorKind, uint32_t MessageNo,
                              uint32_t SenderId, int32_t Index);

  // Stores, splits and shows a message; the number of display lines added
  // (0 when refused).
  int32_t AddText(const std::string& Text, uint8_t ColorKind, bool Indent, uint32_t SenderId,
                  bool NoLog);
  // Clear, the store emptied and the scroll bar back at zero.
  void ClearAll();
  void SetKindColor(uint8_t Kind, uint32_t Colour);
  // The whole message of a line, without its channel label and name.
  std::string GetMessageText(int32_t Index) const;
  // The display line under the mouse in the last frame (bottom alignment
  // counted), or -1.
  int32_t CursorLine() const { return cursorLine_; }
  // Fewer lines than rows and not top-aligned: the lines sit at the bottom.
  bool BottomAligned() const;

  // Where a line of more than N bytes is cut without splitting a character.
  static int32_t CutPosition(std::string_view Text, int32_t N);

  // --- Overridden operations -----------------------------------------------------
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void DblClick() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  bool HitTest(int32_t X, int32_t Y) override;

 private:
  int32_t Split(std::string Text, uint8_t ColorKind, bool Indent, uint32_t SenderId);
  void AddSplitLines(const std::vector<std::string>& Made, uint8_t ColorKind, uint32_t MessageNo,
                     uint32_t SenderId);
  void Rebuild(const std::vector<Tfq_MsgData>& Messages);
  void JoinSplitCode(size_t Line);
  void PaintLine(size_t Line, int32_t Y, int32_t Style, int32_t SrcTop);
  int32_t RowOfY(int32_t Y) const;

  int32_t EmoticonPicture(int32_t Code);

  int32_t cursorLine_ = -1;
  // Picture indexes of the codes, looked up once per picture database.
  const void* picturesOf_ = nullptr;
  std::array<int32_t, 31> pictures_{};
};
