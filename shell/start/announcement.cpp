/*
 * Picks the announcement page and captions from the start value and shows them through the prompt.
 * FormClose runs once the prompt returns, so ShowModal gives mrOk however the window was left.
 */
#include "shell/start/announcement.h"

#include "platform/files.h"
#include "platform/prompt.h"
#include "shell/start/agreement.h"
#include "shell/start/program_files.h"
#include "shell/start/start_values.h"

TForm4::TForm4(ProgramFiles& files, const std::vector<std::string>& params)
    : files_(files), params_(params) {
  FormCreate();
}

void TForm4::FormCreate() {
  // Must come first: Language() and DisplayMode() are cut from it. 0x0102 gives mode 1 and
  // language 2, hence "index1.html" and StayOnTop true.
  StartValue = AnnouncementStartValue(params_, files_);
  if (Language() == 1) {
    Page = "index1s.html";
    Caption = "Game Online Launcher";
    Button1Caption = " PLAY";
  } else {
    Page = "index1.html";
    Caption = "Game";
    Button1Caption = " PLAY ";
  }
  StayOnTop = DisplayMode() == 1;
}

void TForm4::Button1Click() {
  ModalResult = modal::mrOk;
}

void TForm4::FormClose() {
  ModalResult = modal::mrOk;
}

int TForm4::ShowModal(platform::StartPrompt& prompt) {
  std::string path;
  if (files_.Exists(Page)) path = platform::ResolvePath(Page).value_or("");
  prompt.ShowAnnouncement(Caption, Page, path, Button1Caption);
  FormClose();
  return ModalResult;
}
