#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TFq_GrBasic;
class TFq_Editor;
class TFq_FixedButton;
class TFq_panel;

// Where a bar puts its emoticon panel, in the bar's coordinates: the left of
// the first icon, of its back, of the panel and of the close button.
struct EmoticonPanelPlace {
  int32_t IconLeft = 425;
  int32_t BackLeft = 422;
  int32_t PanelLeft = 415;
  int32_t CloseLeft = 648;
};

// The emoticon panel of a chat input bar: 30 pictures above the bar;
// choosing one types its code into the bar's text box (or an open mail
// memo). The bar also draws the pictures over the codes it holds.
class TChatEmoticonPanel {
 public:
  // Controls are made as children of Bar. Detached: the detachable
  // window's bar (wider hit boxes, hover flag, world hover reset).
  TChatEmoticonPanel(TFq_GrBasic& Bar, TFq_Editor* TextBox, bool Detached);

  TFq_FixedButton* EmoticonButton = nullptr;  // the bar places it
  TFq_panel* EmoticonPanel = nullptr;
  std::array<TFq_panel*, 31> EmoticonIcons{};  // 1..30
  std::array<TFq_panel*, 31> EmoticonBacks{};
  TFq_FixedButton* EmoticonClose = nullptr;
  bool EmoticonPressed = false;
  bool EmoticonHovering = false;
  int32_t EmoticonTarget = 2;  // 1 mail memo, 2 the text box, 3 the mailbox memo
  uint8_t PanelFrame = 0;
  int32_t PaintCount = 0;
  int32_t TextEmoticonFrame = 0;
  uint32_t PanelFrameTick = 0;

  // The mail windows' memos, when they exist.
  std::function<bool()> MailMemoFocused;
  std::function<void(char Ch)> TypeIntoMail;       // target 1
  std::function<void(char Ch)> InsertIntoMailbox;  // target 3
  // The detachable bar clears the world logs' hovered sender.
  std::function<void()> ResetWorldHover;

  void Place(const EmoticonPanelPlace& Place);
  void ToggleEmoticonPanel();
  void CloseEmoticonPanel();
  bool PanelShown() const;
  // The emoticon under the screen point, or 0.
  int32_t EmoticonUnder(int32_t X, int32_t Y) const;
  void EmoticonHover(int32_t X, int32_t Y);
  void EmoticonMouseDown(int32_t X, int32_t Y);
  void EmoticonMouseUp(int32_t X, int32_t Y);
  // Each frame while shown: the target follows the keyboard focus and the
  // icons change frame every 500 ms.
  void ChooseTarget();
  void Animate(uint32_t Now);
  // Draws the pictures over the codes of Text, whose byte FirstVisible is
  // shown at (X, Y); codes scrolled out of the box are not drawn.
  void DrawTextEmoticons(const std::string& Text, size_t FirstVisible, int32_t X, int32_t Y);

 private:
  void SetBackLook(int32_t N, int32_t Look);
  void ResetHover();

  bool detached_;
  TFq_Editor* textBox_;
};
