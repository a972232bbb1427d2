/*
 * Builds a closable window with a read-only, wrapped text and a scroll bar, and feeds it from two
 * messages. Message 36/2 stores the text and 36/1 opens the window; both lead to Refresh, which
 * lays the stored text out again. The handlers use the global form pointer and do nothing while it
 * is null.
 */
#include "panels/announce_form.h"

#include "features/events/event_manage.h"
#include "gui/components/panel.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"

TXe_AnnounceForm* Xe_AnnounceForm = nullptr;

TXe_AnnounceForm::TXe_AnnounceForm() {
  ClassTag = "TXe_AnnounceForm";
  SetPicture("form_module", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 14, 44);
  auto* panel = new TFq_panel(this);
  panel->SetPicture("panel10", 22, 42, 244, 217, true, 0, 0, 50, 50);
  panel->SetBorders(7, 7, 7, 7);
  panel->HoverLook = false;
  Memo = new TFq_Memo(panel);
  Memo->SetBounds(6, 4, 240, 217);
  Memo->SetColor(0xFFFFFF);
  Memo->ReadOnly = true;
  Memo->WrapOn = true;
  ScrollBar = new TFq_ScrollButton(this);
  // The left edge is 22 + 244 - 11 = 255, which puts the 11-pixel bar flush with the panel's right
  // edge at 266.
  ScrollBar->SetPicture("rail_H3", 22 + 244 - 11, 42, 11, 217, true, 0, 0, 11, 152);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 11, 16);
  ScrollBar->SetTrackHeight(217);
  ScrollBar->Focusable = false;
  Memo->AttachScrollBar(ScrollBar);
  CloseButton = NewPictureButton(this, "Btn_Close_1", (kWidth - 70) / 2, kHeight - 37, 70, 25);
  CloseButton->SetHint("[ESC]");
  // Both the bottom button and the small corner one get the same sound and action, so either way
  // of closing runs CloseClick.
  for (TFq_FixedButton* close :
       {CloseButton, NewPictureButton(this, "Btn_Close_s_1", 271, 5, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseClick(); };
  }
  Visible = false;
}

TXe_AnnounceForm::~TXe_AnnounceForm() {
  // Clears the global only if it still points here, so destroying an old form does not lose a
  // newer one.
  if (Xe_AnnounceForm == this) Xe_AnnounceForm = nullptr;
}

void TXe_AnnounceForm::Show() {
  TFq_Form::Show();
  Refresh();
}

void TXe_AnnounceForm::Refresh() {
  // Back to the top first, as the old scroll position belongs to the previous text.
  ScrollBar->SetPosition(0);
  Memo->Clear(false);
  Memo->AddWrappedText(Text, false);
}

void TXe_AnnounceForm::CloseClick() {
  // The event manager is told here and not in Hide, so hiding the form by another path does not
  // report the event done.
  if (EventManage) EventManage->SetEventDone();
  Hide();
}

void RegisterAnnounceMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      36, 1,
      [](std::string_view) {
        if (Xe_AnnounceForm) Xe_AnnounceForm->Show();
      },
      "announcements");
  Handlers.on(
      36, 2,
      [](std::string_view payload) {
        if (!Xe_AnnounceForm) return;
        // The reader starts at position 2, so the minor is left out: a 21-byte payload gives 20
        // bytes of text. An empty text clears the memo.
        Xe_AnnounceForm->Text = net::Reader(payload).rest();
        Xe_AnnounceForm->Refresh();
      },
      "announcements");
}
