// The blocked list's window.
#include "features/social/block_msg_list_form.h"

#include <string>

#include "features/social/blocked_list.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"

// Shows the player's blocked list as ten visible rows with an unblock button beside each, and
// takes a typed name to block. Names are held twice, as entries in the blocked list and as lines
// in the list control. Blocking and unblocking change both in the same order, because a line's
// number is also the index of its entry. Showing the window rebuilds the lines from the entries.
// The buttons stay in place while the lines scroll, so their visibility is worked out again after
// each scroll or change.
TFq_BlockMsgList* BlockMsgList = nullptr;

namespace {

constexpr uint32_t kListWhite = 0xFFFFFF;
constexpr int32_t kRefusalMs = 2000;

}  // namespace

TFq_BlockMsgList::TFq_BlockMsgList() {
  ClassTag = "TFq_BlockMsgList";
  SetPicture("form_modulePlus", 510, 0, kWidth, kHeight, true, 0, 0, 200, 206);
  SetBorders(64, 70, 44, 14);
  if (PicDB) TitleIcon = PicDB->IndexOfName("icon_block");

  TFq_FixedButton* smallClose = NewPictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  TFq_FixedButton* close =
      NewPictureButton(this, "Btn_Close_1", (kWidth - 70) / 2, kHeight - 44, 70, 25);
  close->SetHint("[ESC]");
  for (TFq_FixedButton* b : {smallClose, close}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { Hide(); };
  }

  auto* frame = new TFq_panel(this);
  frame->SetPicture("panel10", 16, 63, 181, 208, true, 0, 0, 40, 40);
  frame->SetBorders(7, 7, 7, 7);
  frame->HoverLook = false;

  NameList = new TFq_SelectText(frame);
  // The height of 200 holds exactly kRows lines of 20 pixels, which pairs every visible line with
  // one button. Height, line step and kRows have to change together.
  NameList->SetBounds(4, 6, 130, 200);
  NameList->LineHeight = 20;
  NameList->TextLineStep = 20;
  NameList->SetColor(kListWhite);
  NameList->OnTopChange = [this] { RefreshUnblockButtons(); };

  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", frame->Right(), frame->Top, 15, frame->Height, true, 0, 0, 15,
                        201);
  ScrollBar->SetTrackHeight(frame->Height);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 16);
  ScrollBar->SetThumbMargins(10, 16);
  ScrollBar->Focusable = false;
  ScrollBar->OnChange = [this] { RefreshUnblockButtons(); };
  NameList->AttachScrollBar(ScrollBar);

  // Row r sits at r * 20 - 2, so row 3 is at y 58, just right of the list. Buttons start hidden
  // until a refresh finds a name on their row.
  for (int32_t r = 0; r < kRows; ++r) {
    TFq_FixedButton* b =
        NewPictureButton(NameList, "btn_unBlock", NameList->Width, r * 20 - 2, 44, 20);
    b->Tag = r;
    b->OnLeftUp = [this, r] { UnblockRow(r); };
    b->Visible = false;
    UnblockButtons[size_t(r)] = b;
  }

  NameEditor = new TFq_Editor(this);
  NameEditor->SetPicture("editorBG", frame->Left, frame->Top + frame->Height + 10, 140, 22, true, 0,
                         0, 0, 0);
  NameEditor->SetBorders(5, 5, 5, 5);
  NameEditor->SetColor(kListWhite);
  NameEditor->AllowPaste = true;
  NameEditor->OnEnter = [this] { BlockTyped(); };

  BlockButton =
      NewPictureButton(this, "btn_Block", NameEditor->Right() + 5, NameEditor->Top, 44, 25);
  BlockButton->OnLeftUp = [this] { BlockTyped(); };

  Visible = false;
}

TFq_BlockMsgList::~TFq_BlockMsgList() {
  if (BlockMsgList == this) BlockMsgList = nullptr;
}

// The scroll position is read before Clear and given back after the refill, so a rebuild need not
// move the player's view.
void TFq_BlockMsgList::RefreshNames() {
  const int32_t top = NameList->TopIndex;
  NameList->Clear();
  for (const TBlockedEntry& e : BlockedList().Entries())
    NameList->AddLine(e.Name, "", "");
  NameList->SetTopIndex(top);
  RefreshUnblockButtons();
}

void TFq_BlockMsgList::BlockTyped() {
  const std::string typed = NameEditor->Text;
  const BlockResult result = BlockedList().BlockTyped(typed);
  if (result == BlockResult::Added) {
    // Block appends at the end, so back() is the new entry. Its stored name is shown rather than
    // the typed text.
    NameList->AddLine(BlockedList().Entries().back().Name, "", "");
    NameList->ScrollToEnd();
    RefreshUnblockButtons();
    return;
  }
  if (const char* text = BlockResultText(result); text && *text) ShowTimedMessage(text, kRefusalMs);
  if (BlockResultClearsEditor(result)) NameEditor->Clear();
}

void TFq_BlockMsgList::UnblockRow(int32_t Row) {
  if (Row < 0 || Row >= kRows) return;
  const int32_t index = Row + NameList->TopIndex;
  if (index < 0 || index >= NameList->Count()) return;
  NameList->DeleteLine(index);
  BlockedList().Unblock(size_t(index));
  RefreshUnblockButtons();
}

// A row past the last line, or with an empty one, loses its button: seven names at TopIndex 0 show
// buttons 0 to 6 and hide 7 to 9.
void TFq_BlockMsgList::RefreshUnblockButtons() {
  for (int32_t r = 0; r < kRows; ++r) {
    std::string line;
    const bool has = NameList->GetLine(NameList->TopIndex + r, line) && !line.empty();
    UnblockButtons[size_t(r)]->Visible = has;
  }
}

void TFq_BlockMsgList::Clear() {
  NameList->Clear();
  NameEditor->Clear();
  RefreshUnblockButtons();
}

void TFq_BlockMsgList::Show() {
  // The list may have been loaded or emptied while the window was hidden.
  RefreshNames();
  TFq_Form::Show();
  RefreshUnblockButtons();
}

void TFq_BlockMsgList::Paint() {
  TFq_Form::Paint();
  if (!PicDB) return;
  const int32_t icon = PicDB->IndexOfName("icon_BlockMsg");
  const TPoint at = AbsolutePos();
  if (icon >= 0) PicDB->Draw(icon, at.X + 8, at.Y + 32, true, 0);
}

void RegisterWindowClasses_blockMsgList(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_BlockMsgList", registration::WindowClass<TFq_BlockMsgList>(
                                              "features/social", {&BlockMsgList}));
}
