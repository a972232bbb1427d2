#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/components/component.h"

class TFq_ScrollButton;

// The multi-line text area: mail and letter bodies, notice boards, stall
// descriptions, read-only texts with a scroll bar. One Big5 text with CR
// between lines is cut into display lines of CharsPerLine bytes (never
// inside a double-byte character); the caret is a display row and a byte
// column. Draws no background: the window behind it is the paper.
class TFq_Memo : public TFq_Component {
 public:
  using KeyHook = std::function<void(uint16_t Key)>;
  using SenderHook = std::function<void(TFq_Memo& Sender)>;

  explicit TFq_Memo(TFq_GrBasic* Parent = nullptr);

  std::string Text;  // CR between lines; windows read it directly
  std::vector<std::string> Lines{std::string()};
  int32_t LineCount = 1;
  std::string CurrentLine;  // working copy of the caret's display line
  int32_t CurrentLineLength = 0;
  int32_t CaretCol = 0;
  int32_t CaretRow = 0;  // counted from TopLine
  int32_t TopLine = 0;
  int32_t LinesPerPage = 0;
  int32_t CharsPerLine = 0;
  bool WrapOn = false;
  int32_t MaxLength = 1;    // bytes of all display lines; 1 means no limit
  uint8_t InputFilter = 0;  // 1 admits only digits
  bool InsertMode = true;
  uint8_t FontSize = 0;
  int32_t CharWidth = 8;
  int32_t CharHeight = 18;
  bool ReadOnly = false;
  bool HitTestOn = true;
  bool SuppressChar = false;
  bool LeadPending = false;
  std::string PendingChar;
  double BlinkTime = 0;
  bool CaretOn = false;
  TFq_ScrollButton* ScrollBar = nullptr;  // not owned
  KeyHook OnKey;                          // after a handled key-down
  SenderHook OnScrollBottom;              // wheel down at the last scroll place
  uint8_t TextStyle = 2;
  bool ShowEmotes = false;
  std::string KindName = "NormalMemo";
  int32_t EmoteTick = 0;
  int32_t EmoteFrame = 0;

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyChar(uint16_t Ch) override;

  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void SetCharsPerLine(int32_t N);
  void SetFontSize(uint8_t Size);
  void Clear(bool KeepScroll);
  void ResetLines();
  void AddLine(const std::string& S);
  void AddWrappedText(std::string S, bool Indent);
  void SetText(const std::string& S);
  void AttachScrollBar(TFq_ScrollButton* Bar);
  void ScrollDown();
  void ScrollUp();
  // Every byte of S through the typed-character operation, in order.
  void TypeText(std::string_view S);
  bool IsFull() const;
  // Mode 0 a new text, 1 the text as a quotation, 2 a rebuild after an edit.
  // A letter memo reflows with its own rule on every edit (WrapLimit).
  void Reflow(std::string S, int32_t Mode);
  // Kind 1: deletes the character after offset Pos of Text.
  void EditAt(int32_t Kind, int32_t Pos);

  // The single-line editor's character tests on Text (OnText) or on
  // CurrentLine; IsCharEnd(0) is true.
  bool IsCharStart(int32_t Pos, bool OnText) const;
  bool IsCharEnd(int32_t Pos, bool OnText) const;
  int32_t CharSizeBefore(int32_t Pos, bool OnText) const;
  int32_t CharSizeAfter(int32_t Pos, bool OnText) const;

  // Offset in Text of the start of the caret's display line.
  int32_t LineStart() const;

 protected:
  // The width that the next CR (P bytes ahead, 0: none) is tested against
  // and cut at, once LinesMade lines exist; the letter memo narrows lines
  // from the seventh on.
  virtual int32_t WrapLimit(size_t LinesMade, int32_t P) const;

 private:
  void TypeByte(uint8_t Ch);
  void Backspace(bool& Handled);
  void Enter(bool& Handled);
  void MoveLeft(bool& Handled);
  void MoveRight(bool& Handled);
  void MoveUpDown(bool Down);
  // The display line at TopLine + Row (empty when there is none).
  std::string LineAt(int64_t Index) const;
  void SetCurrentLine(std::string S);
  // The caret's row moves one down; at the page's end the page scrolls.
  void RowDown();
  // Bytes before Col in CurrentLine that the emote and double-byte rules of
  // Backspace and Left take, given the character size H before it.
  int32_t UnitBefore(int32_t Col, int32_t H) const;
  bool EmoteIn(std::string_view S, int64_t Pos) const;  // 1-based
  void SyncScrollBar();
};

// The memo of the letter window: from the seventh display line on, a line
// whose CR lies more than 17 bytes ahead is cut at 17 bytes.
class TLetterMemo : public TFq_Memo {
 public:
  using TFq_Memo::TFq_Memo;
  static constexpr int32_t kNarrowAfterLines = 6;
  static constexpr int32_t kNarrowWidth = 17;

 protected:
  int32_t WrapLimit(size_t LinesMade, int32_t P) const override;
};
