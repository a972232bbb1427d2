/*
 * Builds the licence window and turns its answer into a modal result. Construction puts in the
 * built-in text, then FormCreate picks the language and may replace that text from a scrambled or
 * a plain file. ShowModal joins the lines, asks through the prompt and hands the answer to a click
 * handler, which runs the self-update before it sets ModalResult.
 */
#include "shell/start/agreement.h"

#include <utility>

#include "platform/prompt.h"
#include "shell/start/program_files.h"
#include "shell/start/start_values.h"

bool DecodeAgreementRecords(const std::vector<uint8_t>& bytes, uint8_t key,
                            std::vector<std::string>& lines) {
  std::vector<std::string> read;
  size_t pos = 0;
  // pos never passes the end, thanks to the length check below, so this subtraction cannot wrap.
  // With key 1 the bytes 2, 73, 104, 5 give the line "Hi"; the single 5 left over ends the loop.
  while (bytes.size() - pos >= 2) {
    const size_t length = bytes[pos++];
    if (length > bytes.size() - pos) return false;
    std::string line(length, '\0');
    for (size_t i = 0; i < length; ++i)
      line[i] = static_cast<char>(bytes[pos + i] ^ key);
    pos += length;
    read.push_back(std::move(line));
  }
  lines = std::move(read);
  return true;
}

const std::vector<std::string>& TForm3::BuiltInText() {
  static const std::vector<std::string> text{
      "Licence agreement",
      "",
      "This game is licensed to you for your personal play only. You may not",
      "copy, sell or alter it, nor use programs that change how it plays.",
      "",
      "Your account is yours alone: keep its password to yourself. Names and",
      "messages that offend other players may be removed.",
      "",
      "The game is provided as it is. Press the first button to agree and",
      "play; press \"Cancel\" to leave.",
  };
  return text;
}

TForm3::TForm3(Setup setup) : setup_(std::move(setup)) {
  // Set before FormCreate, because a failed read there leaves Memo1 as it stands.
  Memo1 = BuiltInText();
  FormCreate();
}

void TForm3::FormCreate() {
  ProgramFiles& files = *setup_.Files;
  Language = AgreementLanguage(setup_.Params, files);
  const std::string base = Language == 1 ? "txt\\Agrees" : "txt\\Agree";
  // The scrambled file wins by existing: if it then fails to decode, the built-in text stays and
  // the .txt file is not tried.
  if (files.Exists(base + ".dat")) {
    ReadFile(base + ".dat");
  } else if (files.Exists(base + ".txt")) {
    // A plain file that cannot be read leaves the text empty.
    Memo1.clear();
    std::vector<uint8_t> bytes;
    if (files.Read(base + ".txt", bytes)) Memo1 = TextLines(bytes);
  }
  if (Language == 1) {
    Caption = "Game Online Licence Agreement";
    AgreeCaption = " OK ";
  } else {
    Caption = "Game Licence";
    AgreeCaption = " OK";
  }
  DisAgreeCaption = "Cancel";
}

void TForm3::ReadFile(const std::string& fileName) {
  ProgramFiles& files = *setup_.Files;
  if (!files.Exists(fileName)) return;
  try {
    std::vector<uint8_t> bytes;
    std::vector<std::string> lines;
    if (!files.Read(fileName, bytes) || !DecodeAgreementRecords(bytes, setup_.Key, lines)) return;
    Memo1 = std::move(lines);
  } catch (...) {
  }
}

void TForm3::UpdateMain() {
  LastUpdate = RunSelfUpdate(*setup_.Files, setup_.Update, setup_.Log);
}

void TForm3::AgreeClick() {
  // An exception from the update is swallowed so that the player's answer is still recorded below.
  try {
    UpdateMain();
  } catch (...) {
  }
  ModalResult = modal::mrOk;
}

void TForm3::DisAgreeClick() {
  try {
    UpdateMain();
  } catch (...) {
  }
  ModalResult = modal::mrCancel;
}

int TForm3::ShowModal(platform::StartPrompt& prompt) {
  std::string text;
  for (size_t i = 0; i < Memo1.size(); ++i) {
    if (i) text += '\n';
    text += Memo1[i];
  }
  switch (prompt.AskAgreement(Caption, text, AgreeCaption, DisAgreeCaption)) {
    case platform::AgreementAnswer::Agree:
      AgreeClick();
      break;
    case platform::AgreementAnswer::DisAgree:
      DisAgreeClick();
      break;
    case platform::AgreementAnswer::Closed:
      ModalResult = modal::mrCancel;  // closing runs no update
      break;
  }
  return ModalResult;
}
