#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "gui/components/panel.h"

// The one-line text box: account and password boxes, chat input, amounts,
// names. Holds one Big5 byte string and shows a scrolling window of it.
// Every length, limit and position counts bytes; a double-byte character is
// moved over, deleted and replaced as one unit and takes two cells.
class TFq_Editor : public TFq_panel {
 public:
  using Hook = TFq_GrBasic::Hook;

  explicit TFq_Editor(TFq_GrBasic* Parent = nullptr);

  std::string Text;        // windows may assign it directly (and TextLength)
  int32_t TextLength = 0;  // bytes of Text
  uint8_t Alignment = 0;   // 0 left, 2 right
  uint8_t FontSize = 0;    // 0, 1 or 2
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;
  int32_t TextX = 0;  // left edge (left-aligned) or right edge, parent-relative
  int32_t TextY = 0;
  int32_t VisibleBytes = 0;
  int32_t CaretPos = 0;     // bytes before the caret
  int32_t CaretColumn = 0;  // the caret's place inside the visible window
  int32_t MaxLength = 0;
  bool HasMaxLength = false;
  uint8_t InputFilter = 0;  // 1 digits, 2 ASCII letters and digits, 3 those and double-byte
  bool Password = false;
  bool ReadOnly = false;
  bool AllowPaste = false;
  bool InsertMode = true;
  uint8_t TextStyle = 0;
  int32_t CaretPicture = -1;
  double BlinkTime = 0;
  bool CaretOn = false;
  bool LeadPending = false;
  std::string PendingChar;
  bool SuppressChar = false;
  std::string MaskText;
  uint32_t CaptionColor = 0;
  // The two chat input bars set this on their editors: emote codes move and
  // delete as units and draw as blanks (the bar draws the pictures).
  bool ChatInput = false;
  Hook OnEnter;
  Hook OnTab;
  Hook OnChange;
  Hook OnPageUp;
  Hook OnPageDown;

  void SetPicture(const std::string& Name, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                  bool UseSrcRect, int32_t SrcX, int32_t SrcY, int32_t SrcW, int32_t SrcH) override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void KeyChar(uint16_t Ch) override;

  void SetText(const std::string& S);
  void Clear();
  void SetAlignment(uint8_t A);
  void SetFontSize(uint8_t Size);
  void SetMaxLength(int32_t N);
  void SetInputFilter(uint8_t F) { InputFilter = F; }
  void Relayout();
  void RefreshLayout(int32_t) { Relayout(); }
  void RefreshLayout2(int32_t) { Relayout(); }

  // Character tests on 1-based byte positions.
  int32_t CharSizeBefore(int32_t Pos) const;
  int32_t CharSizeAfter(int32_t Pos) const;
  bool IsCharStart(int32_t Pos) const;
  bool IsCharEnd(int32_t Pos) const;
  // New caret columns for a caret that leaves the window.
  int32_t ColumnAfterLeft() const;
  int32_t ColumnAfterRight() const;
  int32_t EndColumn() const;
  int32_t HomeColumn() const;

  // The part of Text the window shows now.
  std::string ShownText() const;
  // The caret's x on the parent.
  int32_t CaretX() const;

 private:
  bool RightAligned() const { return Alignment == 2; }
  // Byte Pos (1-based) of Text; 0 outside it.
  uint8_t ByteAt(int64_t Pos) const;
  // Puts a caret that a window assigned inside a character or past the end
  // back on a character boundary before an edit.
  void NormaliseCaret();
  void TypeByte(uint8_t Ch);
  void Paste();
  void Backspace();
  void DeleteAfter();
  void MoveLeft();
  void MoveRight();
  void Home();
  void End();
  bool EmoteAt(int32_t Pos) const;  // bytes Pos and Pos + 1 form an emote code
  void Fire(const Hook& hook);
  void DrawWithFont(int32_t X, int32_t Y, uint32_t Colour, uint32_t Colour2, const std::string& S,
                    bool TextItself);
};

// The editor with its own hint bubble (a tip box above it); a right release
// does nothing.
class TEditor : public TFq_Editor {
 public:
  using TFq_Editor::TFq_Editor;
  void DrawHint() override;
  void RightButtonUp(TShiftState, int32_t, int32_t) override {}
};

// The clipboard's text in the game's code page, up to its first zero byte;
// empty when it holds no text.
std::string GetClipboardText();

// A field drawn on its window's own picture, with none of its own: without
// a picture the pixel hit test would let every click through, so the whole
// rectangle takes the click.
TFq_Editor* NewTextField(TFq_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width,
                         int32_t Height, uint32_t Color = 0xFFFFFF);
