/*
 * Runs the emoticon picker above a chat bar and draws the emoticons inside chat text. Thirty
 * icons, numbered from 1, lie in three rows of ten, each over a back whose picture shows normal,
 * hover or pressed. The mouse methods find the icon through EmoticonUnder, and a release sends its
 * code to the place named by EmoticonTarget, which ChooseTarget updates from the focus. The
 * widgets are children of the bar, so their places are relative to it.
 */
#include "hud/chat_emoticon_panel.h"

#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticons.h"

namespace {

constexpr int32_t kIcon = 16;
constexpr int32_t kStepX = 23;
constexpr int32_t kStepY = 20;
constexpr uint32_t kPanelFramePeriod = 500;
constexpr int32_t kTextFrameEvery = 7;
// Indexed by look minus kNormal, so the order must match the enum below: 31, 32, 33 give entries
// 0, 1, 2.
constexpr const char* kLooks[3] = {"back_expre", "back_expre_2", "back_expre_3"};
enum : int32_t { kNormal = 31, kHover = 32, kPressed = 33 };

// Numbers start at 1, hence the n - 1: 10 is column 9 of row 0, 11 is column 0 of row 1, and 30
// ends row 2.
int32_t Col(int32_t n) {
  return (n - 1) % 10;
}
int32_t Row(int32_t n) {
  return (n - 1) / 10;
}

}  // namespace

// The button callbacks hold this object's address, so it must stay in place for as long as the
// bar's buttons can be clicked.
TChatEmoticonPanel::TChatEmoticonPanel(TFq_GrBasic& Bar, TFq_Editor* TextBox, bool Detached)
    : detached_(Detached), textBox_(TextBox) {
  EmoticonButton = new TFq_FixedButton(&Bar);
  EmoticonButton->SetPicture("Btn_expression_1", 0, 0, 0, 0, false, 0, 0, 0, 0);
  EmoticonButton->SetHint("Chat emoji");
  EmoticonButton->ShowHint = true;
  EmoticonButton->OnLeftUp = [this] { ToggleEmoticonPanel(); };
  // The first child lies on top: the close button, then the icons over
  // their backs, then the panel.
  EmoticonClose = new TFq_FixedButton(&Bar);
  EmoticonClose->SetPicture("Btn_Close_s_1", 0, 0, 17, 17, true, 0, 0, 17, 17);
  EmoticonClose->OnLeftUp = [this] { CloseEmoticonPanel(); };
  for (int32_t n = 1; n <= 30; ++n) {
    auto* icon = new TFq_panel(&Bar);
    icon->SetPicture(EmoticonPictureName(n), 0, 0, kIcon, kIcon, true, 0, 0, kIcon, kIcon);
    icon->HoverLook = false;
    icon->PixelHitTest = false;
    EmoticonIcons[size_t(n)] = icon;
  }
  for (int32_t n = 1; n <= 30; ++n) {
    auto* back = new TFq_panel(&Bar);
    back->SetPicture(kLooks[0], 0, 0, 19, 21, false, 0, 0, 0, 0);
    back->HoverLook = false;
    EmoticonBacks[size_t(n)] = back;
  }
  EmoticonPanel = new TFq_panel(&Bar);
  EmoticonPanel->SetPicture("panel_expression_1", 0, 0, 274, 79, false, 0, 0, 0, 0);
  EmoticonPanel->HoverLook = false;
  // A default place sets the tops; the bar can supply its own lefts through Place later. Closing
  // then makes the picker start hidden.
  Place({});
  CloseEmoticonPanel();
}

// Negative tops put the picker above the bar. Icon 12 is in column 1 of row 1, so it goes to
// IconLeft + 23 and 20 - 87 = -67, its back 2 pixels higher at -69.
void TChatEmoticonPanel::Place(const EmoticonPanelPlace& P) {
  EmoticonPanel->SetPosition(P.PanelLeft, -99);
  EmoticonClose->SetPosition(P.CloseLeft, -103);
  for (int32_t n = 1; n <= 30; ++n) {
    EmoticonIcons[size_t(n)]->SetPosition(P.IconLeft + kStepX * Col(n), kStepY * Row(n) - 87);
    EmoticonBacks[size_t(n)]->SetPosition(P.BackLeft + kStepX * Col(n), kStepY * Row(n) - 89);
  }
}

bool TChatEmoticonPanel::PanelShown() const {
  return EmoticonPanel->Visible;
}

// The panel's own visibility is the state; icons, backs and close button are set to match it, even
// if they differed before.
void TChatEmoticonPanel::ToggleEmoticonPanel() {
  const bool shown = !EmoticonPanel->Visible;
  EmoticonPanel->Visible = shown;
  for (int32_t n = 1; n <= 30; ++n) {
    EmoticonIcons[size_t(n)]->Visible = shown;
    EmoticonBacks[size_t(n)]->Visible = shown;
  }
  EmoticonClose->Visible = shown;
}

void TChatEmoticonPanel::CloseEmoticonPanel() {
  EmoticonPanel->Visible = false;
  for (int32_t n = 1; n <= 30; ++n) {
    EmoticonIcons[size_t(n)]->Visible = false;
    EmoticonBacks[size_t(n)]->Visible = false;
  }
  EmoticonClose->Visible = false;
}

// Returns 0 between icons: a 23-pixel step less a 16-pixel icon leaves 7 columns that hit nothing.
// The detached picker measures from the back's left edge with width 18, but takes the height from
// the icon in both cases.
int32_t TChatEmoticonPanel::EmoticonUnder(int32_t X, int32_t Y) const {
  for (int32_t n = 1; n <= 30; ++n) {
    const TPoint icon = EmoticonIcons[size_t(n)]->AbsolutePos();
    const int32_t left = detached_ ? EmoticonBacks[size_t(n)]->AbsolutePos().X : icon.X;
    const int32_t width = detached_ ? 18 : kIcon;
    if (X >= left && X < left + width && Y >= icon.Y && Y < icon.Y + kIcon) return n;
  }
  return 0;
}

void TChatEmoticonPanel::SetBackLook(int32_t N, int32_t Look) {
  TFq_panel& back = *EmoticonBacks[size_t(N)];
  const char* name = kLooks[Look - kNormal];
  // Hovering calls this for all thirty backs, so an unchanged look returns before the picture
  // index is reset.
  if (back.PictureName == name) return;
  back.PictureName = name;
  // The stored index belongs to the former name, so it is invalidated together with it.
  back.PictureIndex = -1;
}

void TChatEmoticonPanel::ResetHover() {
  if (detached_ && ResetWorldHover) ResetWorldHover();
}

void TChatEmoticonPanel::EmoticonHover(int32_t X, int32_t Y) {
  // While a press is held the looks are frozen, or the pressed back would turn into a hovered one.
  if (!PanelShown() || EmoticonPressed) return;
  const int32_t hovered = EmoticonUnder(X, Y);
  // Runs even when no icon is hit, so the back left behind returns to normal.
  for (int32_t n = 1; n <= 30; ++n)
    SetBackLook(n, n == hovered ? kHover : kNormal);
  if (detached_) EmoticonHovering = hovered != 0;
  if (hovered == 0) return;
  const TPoint back = EmoticonBacks[size_t(hovered)]->AbsolutePos();
  const std::string tip = std::string(ChatEmoticonCodes[size_t(hovered)]) +
                          std::string(ChatEmoticonNames[size_t(hovered)]);
  DrawTipBox(back.X + 50, back.Y - 2, tip, 0xFFFFFF, 0xF98A3D, 0xFF0000);
  ResetHover();
}

void TChatEmoticonPanel::EmoticonMouseDown(int32_t X, int32_t Y) {
  if (!PanelShown()) return;
  const int32_t n = EmoticonUnder(X, Y);
  if (n == 0) return;
  SetBackLook(n, kPressed);
  EmoticonPressed = true;
  ResetHover();
}

void TChatEmoticonPanel::EmoticonMouseUp(int32_t X, int32_t Y) {
  if (!PanelShown()) return;
  // A press released anywhere ends, so the hover comes back.
  EmoticonPressed = false;
  // The icon under the release counts: pressing on 3 and releasing over 4 enters the code of 4.
  const int32_t n = EmoticonUnder(X, Y);
  if (n == 0) return;
  SetBackLook(n, kPressed);
  ResetHover();
  if (!textBox_) return;
  // Demands space for two more characters: with a limit of 50, a text of 48 passes and one of 49
  // does not. The signed 64-bit arithmetic keeps a limit below 2 from wrapping round.
  const bool room =
      !textBox_->HasMaxLength || int64_t(textBox_->MaxLength) - 2 >= int64_t(textBox_->Text.size());
  if (!room) return;
  const std::string_view code = ChatEmoticonCodes[size_t(n)];
  switch (EmoticonTarget) {
    case 1:
      if (TypeIntoMail)
        for (char c : code)
          TypeIntoMail(c);
      break;
    case 2:
      // The code goes to the end of the text, whereas the two mail targets receive it character by
      // character.
      textBox_->SetText(textBox_->Text + std::string(code));
      break;
    case 3:
      if (InsertIntoMailbox)
        for (char c : code)
          InsertIntoMailbox(c);
      break;
    default:
      break;
  }
}

void TChatEmoticonPanel::ChooseTarget() {
  if (!PanelShown()) return;
  if (textBox_ && textBox_->Focused) EmoticonTarget = 2;
  // Checked last, so the mail memo wins if both report focus. With neither focused, the former
  // target stays.
  if (MailMemoFocused && MailMemoFocused()) EmoticonTarget = 1;
}

void TChatEmoticonPanel::Animate(uint32_t Now) {
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 100 it gives 356,
  // still under the period.
  if (uint32_t(Now - PanelFrameTick) < kPanelFramePeriod) return;
  PanelFrameTick = Now;
  PanelFrame ^= 1;
  for (int32_t n = 1; n <= 30; ++n)
    EmoticonIcons[size_t(n)]->SrcY = kIcon * PanelFrame;
}

void TChatEmoticonPanel::DrawTextEmoticons(const std::string& Text, size_t FirstVisible, int32_t X,
                                           int32_t Y) {
  // Counts calls, not time: the frame flips on each seventh call, whichever text is being drawn.
  if (++PaintCount >= kTextFrameEvery) {
    PaintCount = 0;
    TextEmoticonFrame ^= 1;
  }
  if (!PicDB) return;
  const int32_t top = kIcon * TextEmoticonFrame;
  ForEachTextEmoticon(Text, [&](size_t at, int32_t k) {
    // Skips emoticons scrolled out on the left and keeps the subtraction below from wrapping. This
    // return ends only the current emoticon.
    if (at < FirstVisible) return;
    const int32_t pic = PicDB->IndexOfName(EmoticonPictureName(k));
    if (pic < 0) return;
    // Each character takes 8 pixels: with FirstVisible 5, a code at position 8 is drawn at X + 24.
    PicDB->DrawRect(pic, X + 8 * int32_t(at - FirstVisible), Y, Rect(0, top, kIcon, top + kIcon),
                    true, 0);
  });
}
