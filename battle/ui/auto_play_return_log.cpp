/*
 * Collects the reasons the server gives for ending automatic play, pages through them in a small
 * window and carries them from one session to the next in a text file. Message 104/6 goes through
 * RecvReturnReason to AddEntry, which puts a dated line at the front of Entries and, for the timed
 * logout, saves the settings and asks for the logout. At world entry the log is first bound to the
 * player and then read; the return step writes it back under the same id. Entries and the 1-based
 * CurrentEntry are shared by painting, paging and deleting, and without a window the message and
 * both steps do nothing.
 */
#include "battle/ui/auto_play_return_log.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "battle/ui/auto_play_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/chat_archive.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

TAutoPlayGoHomeSaveForm* AutoPlayReturnLog = nullptr;

namespace {

constexpr const char* kReturnLogFolder = "user\\SaveAutoPlayMsg";
// A log holds a few short lines; anything larger is not one of ours and is
// left unread rather than filling the window's list.
constexpr uint64_t kReturnLogReadLimit = 64 * 1024;
constexpr const char* kServicePanelOwner = "service panel";

TFq_FixedButton* ReturnLogButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X,
                                 int32_t Y) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, 67, 25, true, 0, 0, 67, 25);
  b->Focusable = false;
  return b;
}

}  // namespace

// The views point at string literals, so they stay valid after the call.
std::string_view ReturnReasonText(uint8_t Reason) {
  switch (Reason) {
    case 1:
      return "No supplies, return to Saved";
    case 2:
      return "Player died too much, return to Saved";
    case 3:
      return "Partner died too much,  return to Saved";
    case 4:
      return "Time is up, returned to Saved";
    case 5:
      return "Overkilled, returning";
    case 6:
      return "Time achieved, logging out";
    default:
      return {};
  }
}

std::string ReturnLogFileName(int32_t OwnerId) {
  return std::string(kReturnLogFolder) + "\\" + std::to_string(OwnerId) + ".txt";
}

std::vector<std::string> ReadReturnLog(const uint8_t* Data, size_t Size) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < Size) {
    const char c = char(Data[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      // A moved-from string has no promised content, so it is cleared before the next line is
      // gathered.
      line.clear();
      // CR LF counts as one end, so "a\r\nb" gives two lines. An LF followed by a CR counts as two
      // and leaves an empty line between them.
      i += (c == '\r' && i + 1 < Size && Data[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    line.push_back(c);
    ++i;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string ReturnLogStamp(double When) {
  return ShortDateTimeText(When);
}

TReturnLogLinks& ReturnLogLinks() {
  static TReturnLogLinks hooks;
  return hooks;
}

void ResetReturnLogLinks() {
  ReturnLogLinks() = {};
}

void SwitchOffTimedLogoutAndSaveProfile() {
  if (AutoPlayForm) AutoPlayForm->TimedLogoutReached();
}

TAutoPlayGoHomeSaveForm::TAutoPlayGoHomeSaveForm() {
  ClassTag = "TAutoPlayGoHomeSaveForm";
  // Centred on the screen size at the time of construction: 800 x 600 gives 295, 237.
  SetPicture("Form_FlySave", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  CloseButton = ReturnLogButton(this, "Btn_Close_2", 70, 101);
  CloseButton->SetHint("[ESC]");
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  PrevButton = ReturnLogButton(this, "Btn_PrePage_1", 5, 72);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = ReturnLogButton(this, "Btn_NextPage_1", 70, 72);
  NextButton->OnLeftUp = [this] { NextPage(); };
  DeleteButton = ReturnLogButton(this, "Btn_Delete_1", 136, 72);
  DeleteButton->OnLeftUp = [this] { DeleteEntry(); };
}

TAutoPlayGoHomeSaveForm::~TAutoPlayGoHomeSaveForm() {
  // Clears the global only if it still names this window, so that destroying one window does not
  // unhook another.
  if (AutoPlayReturnLog == this) AutoPlayReturnLog = nullptr;
}

void TAutoPlayGoHomeSaveForm::Show() {
  TFq_FixedForm::Show();
  LastEntryTime = 0;
  // Entry 1 is chosen even when the list is empty; Paint tests the range before it uses the
  // number.
  CurrentEntry = 1;
}

void TAutoPlayGoHomeSaveForm::Paint() {
  TFq_FixedForm::Paint();
  std::string_view text;
  // The number can lie outside the list, for instance 0 before the first show or after
  // ResetForPlayer has emptied the entries. With entries present such a number draws no text.
  if (CurrentEntry >= 1 && CurrentEntry <= Entries.size())
    text = Entries[size_t(CurrentEntry) - 1];
  else if (Entries.empty())
    text = "No messages";
  if (!text.empty()) Tju_Chinese::DrawText(Left + 12, Top + 12, 2, 0xFFFFFF, 0, 184, 18, text);
}

void TAutoPlayGoHomeSaveForm::RecvReturnReason(std::string_view Payload) {
  // Byte 0 is the minor message number and byte 1 the reason, so anything shorter than two bytes
  // cannot be read.
  if (Payload.size() < 2) throw net::RangeError("104/6 without its reason");
  AddEntry(uint8_t(Payload[1]));
}

void TAutoPlayGoHomeSaveForm::AddEntry(uint8_t Reason) {
  // The gate stands before everything else: a reason that comes too soon is dropped whole, and for
  // reason 6 that includes the logout below.
  if (!ElapsedAtLeast(5, 1, LastEntryTime)) return;
  const double now = Now();
  LastEntryTime = now;
  // Makes room for one before inserting: five entries lose the oldest and are five again. From a
  // file of eight lines only the fifth goes, so the list stays at eight.
  if (Entries.size() > kKeptEntries - 1) Entries.erase(Entries.begin() + (kKeptEntries - 1));
  Entries.insert(Entries.begin(), JoinWords({ReturnLogStamp(now), ReturnReasonText(Reason)}));
  CurrentEntry = 1;
  if (Reason != kTimedLogoutReason) return;
  // The profile is saved before the logout is requested, while the player and the window are still
  // there.
  SwitchOffTimedLogoutAndSaveProfile();
  // Leaving the world here would close the connection and reset the
  // managers that the rest of this batch of messages is about to reach.
  links::Call(ReturnLogLinks().LogOutFromFrame);
}

// Steps towards the newer entries and wraps from the first to the last; an empty list stays at 1.
void TAutoPlayGoHomeSaveForm::PrevPage() {
  if (CurrentEntry != 1)
    --CurrentEntry;
  else
    CurrentEntry = Entries.empty() ? 1 : uint8_t(Entries.size());
}

void TAutoPlayGoHomeSaveForm::NextPage() {
  if (CurrentEntry < Entries.size())
    ++CurrentEntry;
  else
    CurrentEntry = 1;
}

void TAutoPlayGoHomeSaveForm::DeleteEntry() {
  if (CurrentEntry == 0 || CurrentEntry > Entries.size()) return;
  Entries.erase(Entries.begin() + (CurrentEntry - 1));
  // Shows the newer neighbour of the deleted entry: deleting 3 of 3 moves to 2. Deleting entry 1
  // stays at 1, where the next older one has moved up.
  if (CurrentEntry >= 2) --CurrentEntry;
}

// Must run before LoadFromFile, which takes its file name from LogOwnerId and appends to Entries;
// without the clearing, one character's lines would be saved in another's log.
void TAutoPlayGoHomeSaveForm::ResetForPlayer() {
  LogOwnerId = LocalPlayer ? int32_t(LocalPlayer->Id) : 0;
  Entries.clear();
}

void TAutoPlayGoHomeSaveForm::LoadFromFile() {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(ReturnLogFileName(LogOwnerId), bytes, kReturnLogReadLimit)) return;
  // The file is written newest first, so appending in file order keeps that order.
  for (std::string& line : ReadReturnLog(bytes.data(), bytes.size()))
    Entries.push_back(std::move(line));
}

void TAutoPlayGoHomeSaveForm::SaveToFile() {
  if (!platform::CreateDir(kReturnLogFolder)) throw std::runtime_error("Cannot create!");
  const std::string name = ReturnLogFileName(LogOwnerId);
  // An empty log removes its file. Leaving it would bring the deleted entries back at the next
  // world entry.
  if (Entries.empty()) {
    if (const auto path = platform::ResolvePath(name)) {
      std::error_code ignored;
      std::filesystem::remove(*path, ignored);
      platform::ForgetDirectoryCache();
    }
    return;
  }
  std::string out;
  for (const std::string& line : Entries)
    out += line + "\r\n";
  // A failed write keeps the previous file whole.
  platform::WriteFileAtomic(name, out.data(), out.size());
}

void RegisterReturnLogMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      104, 6,
      [](std::string_view Payload) {
        if (AutoPlayReturnLog) AutoPlayReturnLog->RecvReturnReason(Payload);
      },
      kServicePanelOwner);
}

void RegisterWindowClasses_returnLog(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TAutoPlayGoHomeSaveForm", registration::WindowClass<TAutoPlayGoHomeSaveForm>(
                                                     "battle", {&AutoPlayReturnLog}));
}

void RegisterReturnLogSteps(registration::StepRegistry& Entry, registration::StepRegistry& Return) {
  Entry.Register("AutoPlayGoHome", [] {
    if (!AutoPlayReturnLog) return;
    AutoPlayReturnLog->ResetForPlayer();
    AutoPlayReturnLog->LoadFromFile();
  });
  Return.Register("AutoPlayLog", [] {
    if (AutoPlayReturnLog) AutoPlayReturnLog->SaveToFile();
  });
}
