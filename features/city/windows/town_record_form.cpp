// The city message log window.
#include "features/city/windows/town_record_form.h"

#include <cmath>
#include <exception>
#include <string>

#include "data/map_rules.h"
#include "features/city/model/struct_manage.h"
#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "net/game_sockets.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TTownRecordForm* TownRecordForm = nullptr;

namespace {

bool TownRecordGrouped() {
  return links::Ask(MailLinks().ServerGrouped, false);
}

TFq_FixedButton* TownRecordButton(TTownRecordForm* Owner, const char* Picture, int32_t X, int32_t Y,
                                  int32_t W, int32_t H, void (TTownRecordForm::*Click)()) {
  // The handler keeps a raw pointer to the owner, so a button must not be clicked after its form
  // is gone.
  TFq_FixedButton* b = NewPictureButton(Owner, Picture, X, Y, W, H);
  b->OnLeftUp = [Owner, Click] { (Owner->*Click)(); };
  return b;
}

void CantSave() {
  ShowTimedMessage("Can't save file", 1000);
}

}  // namespace

std::vector<std::string> TownRecordLines(const std::string& Text) {
  std::vector<std::string> lines;
  // A 65-byte text gives lines of 30, 30 and 5 bytes; an empty text gives no line at all.
  for (size_t at = 0; at < Text.size(); at += 30)
    lines.push_back(Text.substr(at, 30));
  return lines;
}

std::string TownRecordTime(double When) {
  std::string out;
  if (!FormatMailTime(When, out)) return {};
  // Exactly midnight shows the date alone.
  if (When == std::floor(When) && out.size() > 10) out.resize(10);
  return out;
}

TTownRecordForm::TTownRecordForm() {
  ClassTag = "TTownRecordForm";
  SetPicture("form_TownMsg", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  SetBorders(75, 90, 80, 53);
  Visible = false;
  using T = TTownRecordForm;
  SmallCloseButton = TownRecordButton(this, "Btn_Close_s_1", kWidth - 23, 23, 17, 17, &T::Hide);
  SmallCloseButton->CloseSound = true;
  EnterButton = TownRecordButton(this, "Btn_Enter", 127, 125, 67, 25, nullptr);
  // The button was made with a null method pointer, which must not be called, so this handler has
  // to replace the one TownRecordButton set.
  EnterButton->OnLeftUp = [] {
    if (StructManage) StructManage->AskEnterCity(true);
  };
  PrevButton = TownRecordButton(this, "btn_PrevMail_1", 27, 180, 67, 25, &T::ShowPrevious);
  NextButton = TownRecordButton(this, "btn_NextMail_1", 97, 180, 67, 25, &T::ShowNext);
  ReadAllButton = TownRecordButton(this, "form_Town_ReNew", 167, 180, 67, 25, &T::ReadAll);
  DeleteButton = TownRecordButton(this, "btn_deleteMail_1", 237, 180, 67, 25, &T::DeleteCurrent);
  CloseButton = TownRecordButton(this, "Btn_Close_2", 130, 210, 67, 25, &T::Hide);
  CloseButton->CloseSound = true;
  // The grey pictures lie under Prev and Next (a later child lies below).
  PrevGrey = new TFq_panel(this);
  PrevGrey->SetPicture("btn_PrevMail_Gray_1", 27, 180, 67, 25, true, 0, 0, 67, 25);
  NextGrey = new TFq_panel(this);
  NextGrey->SetPicture("btn_NextMail_Gray_1", 97, 180, 67, 25, true, 0, 0, 67, 25);
  // Reset touches PrevButton and NextButton, so it has to come after both are made.
  Reset();
}

TTownRecordForm::~TTownRecordForm() {
  // The global is cleared just when it points at this window, so destroying another instance
  // leaves it alone.
  if (TownRecordForm == this) TownRecordForm = nullptr;
}

std::string TTownRecordForm::MessageFolder() {
  // The folder is worked out anew at each call. An open log must therefore be closed before the
  // server or the player changes, or the next save would land in the other character's folder.
  // Without a player the id is 0.
  return TownMsgFolder(ChosenServerNumber, TownRecordGrouped(), LocalPlayer ? LocalPlayer->Id : 0);
}

std::string TTownRecordForm::LogFile() {
  return MessageFolder() + "\\log.dat";
}

std::string TTownRecordForm::UnreadFile() {
  return MessageFolder() + "\\UnReadMsg.dat";
}

void TTownRecordForm::AddMessage(const std::string& Text, double When) {
  // When the queue is full the new notice is turned away; the older ones keep their places.
  if (QueuedCount() >= kQueueMax) return ShowTimedMessage("Max messages", 2000);
  Queue.push_back(TTownMsgRecord::Make(Text, When));
  // With the window open the notice does not just wait: ShowNext moves on at once, to the next log
  // record if one is being paged through, otherwise to the oldest queued notice.
  if (Visible) ShowNext();
}

void TTownRecordForm::NotifyNewMessage() {
  if (LocalPlayer && LocalPlayer->CityAttacked) return;
  if (MainBtnForm) MainBtnForm->SetCityButtonFlash(false);
}

void TTownRecordForm::OpenFromMainBar() {
  // Entering is offered unless the player already stands on a city map. This is set before Show so
  // that the first paint has it right.
  EnterButton->Visible = !(LocalPlayer && IsCityMap(LocalPlayer->SceneNumber));
  Show();
}

void TTownRecordForm::OpenFromBuilding() {
  EnterButton->Visible = false;
  Show();
}

void TTownRecordForm::SetEnterVisible(bool Visible) {
  // The parameter hides the form's own Visible here, so this changes the button and not the
  // window.
  EnterButton->Visible = Visible;
  if (Visible) EnterButton->SetPicture("Btn_Enter", 127, 125, 67, 25, true, 0, 0, 67, 25);
}

// Drops the queue and the open log without writing either. Unread notices last only if SaveUnread
// has run before, as the return step does.
void TTownRecordForm::Reset() {
  CloseLog();
  Queue.clear();
  Position = 0;
  Holder.clear();
  Keep = true;
  PrevButton->Visible = true;
  NextButton->Visible = true;
}

// Makes sure Log mirrors the file before anything is added. A missing file is created empty, so a
// folder that cannot be written shows up here; on failure LogOpen stays false and LogCount stays
// 0.
bool TTownRecordForm::OpenLog() {
  if (LogOpen) return true;
  const std::string name = LogFile();
  Log.clear();
  if (platform::FileExists(name)) {
    if (!ReadTownMsgFile(name, Log)) return false;
  } else if (!WriteTownMsgFile(name, Log)) {
    return false;
  }
  LogOpen = true;
  return true;
}

bool TTownRecordForm::SaveLog() {
  return WriteTownMsgFile(LogFile(), Log);
}

void TTownRecordForm::CloseLog() {
  LogOpen = false;
  Log.clear();
}

// Moves the oldest unread notice from the queue to the display. Current is overwritten at once, so
// ShowNext logs the old one before calling this. An empty queue leaves Current empty and returns
// false.
bool TTownRecordForm::TakeNextQueued() {
  Current = {};
  PrevButton->Visible = false;
  bool taken = false;
  if (!Queue.empty()) {
    ShowRecord(Queue.front());
    Current = Queue.front();
    Queue.erase(Queue.begin());
    taken = true;
  }
  // From a queued notice, Previous leads into the log, so it needs a record there.
  if (LogOpen && !Log.empty()) PrevButton->Visible = true;
  return taken;
}

bool TTownRecordForm::StepForward() {
  PrevButton->Visible = false;
  // At Position 0 this leaves before Keep is set again. ShowNext relies on that: its AppendLog
  // must still see a cleared Keep to drop a deleted queue notice.
  if (!LogOpen || Position == 0) return false;
  // The step back makes up for the gap. Deleting record 3 of 5 leaves Position 2 and four records,
  // and the step below then shows record 3, which was the fourth.
  if (!Keep) {
    DeleteLogRecord(Position);
    --Position;
  }
  bool shown = false;
  // Counted after the deletion; the old count would let Position run one past the end.
  const int32_t m = LogCount();
  if (Position < m) {
    ++Position;
    ShowRecord(Log[size_t(Position - 1)]);
    shown = true;
  }
  PrevButton->Visible = Position > 1;
  if (Position == m && Queue.empty()) NextButton->Visible = false;
  Keep = true;
  return shown;
}

void TTownRecordForm::ShowRecord(const TTownMsgRecord& Record) {
  Holder = std::string(Record.View());
  TimeText = TownRecordTime(Record.Time);
  MessageText = Holder;
}

// Number is 1-based, so record 1 is Log[0]; a number outside the log does nothing. The record
// leaves memory first and the whole file is then rewritten from what remains.
void TTownRecordForm::DeleteLogRecord(int32_t Number) {
  if (!LogOpen || Number < 1 || Number > LogCount()) return;
  Log.erase(Log.begin() + (Number - 1));
  if (!SaveLog()) CantSave();
}

void TTownRecordForm::AppendLog(const TTownMsgRecord& Record) {
  // This is how Delete discards a queued notice: it is simply not logged.
  if (!Keep) return;
  // A log that cannot be made or read is reported here, not to the caller
  // (a city message handler would stop half way).
  if (!OpenLog()) return CantSave();
  // Old records go in blocks: with 101 in the log the oldest 25 are dropped, and the new one makes
  // 77.
  if (Log.size() > 100) Log.erase(Log.begin(), Log.begin() + 25);
  Log.push_back(Record);
  if (!SaveLog()) {
    // Takes the record back out, so memory does not show a notice the file lacks.
    Log.pop_back();
    CantSave();
  }
}

void TTownRecordForm::LoadLog() {
  const std::string name = LogFile();
  PrevButton->Visible = false;
  // Unlike OpenLog, opening the window does not create a missing file; the first logged notice
  // does.
  if (!platform::FileExists(name)) return;
  std::vector<TTownMsgRecord> records;
  if (!ReadTownMsgFile(name, records)) return;
  Log = WithoutRepeats(records);
  LogOpen = true;
  // A differing size means that repeats, or records past the cap, were left out, so the file is
  // brought into line.
  if (Log.size() != records.size()) SaveLog();
  PrevButton->Visible = true;
}

// Moves towards newer messages: first through the log, and when that has no further record, on to
// the queue. The notice on display is logged before the next takes its place, and Position 0 marks
// that the new one came from the queue.
void TTownRecordForm::ShowNext() {
  if (StepForward()) return;
  if (!Current.Empty()) {
    AppendLog(Current);
    Current = {};
  }
  if (TakeNextQueued()) {
    Position = 0;
    Keep = true;
  }
  if (Queue.empty()) NextButton->Visible = false;
}

void TTownRecordForm::ShowPrevious() {
  if (Position == 0) {
    if (!LogOpen || Log.empty()) return Hide();
    // Position is taken before Current is logged below. With four records, record 4 is shown and
    // Current then becomes record 5, so Next leads back to it.
    Position = LogCount();
    ShowRecord(Log[size_t(Position - 1)]);
  } else if (Position == 1) {
    if (!Keep) DeleteLogRecord(1);
    if (LogCount() == 0) return Hide();
  } else {
    // Record 3 goes first and Position then falls to 2; the records before the gap have not moved,
    // so no further correction is needed.
    if (!Keep) DeleteLogRecord(Position);
    --Position;
    if (Position == 1) PrevButton->Visible = false;
    if (Position <= LogCount()) ShowRecord(Log[size_t(Position - 1)]);
  }
  if (!Current.Empty()) {
    AppendLog(Current);
    Current = {};
  }
  NextButton->Visible = !Queue.empty() || Position < LogCount();
  PrevButton->Visible = Position > 1;
  // Set last, because the deletions and AppendLog above must still see the flag Delete cleared.
  Keep = true;
}

void TTownRecordForm::DeleteCurrent() {
  Keep = false;
  const int32_t m = LogCount();
  // Goes forward while something newer exists, otherwise back: record 2 of 5 is followed by the
  // next one, but record 5 of 5 with an empty queue by record 4.
  if ((Position > 0 && Position < m) || !Queue.empty())
    ShowNext();
  else
    ShowPrevious();
  // ShowPrevious hides the window when it finds no record left, so a hidden window here means that
  // the last message is gone.
  if (!Visible) ShowTimedMessage("No messages left", 5000);
}

void TTownRecordForm::ReadAll() {
  for (int32_t i = 0; !Queue.empty() && i < 1011; ++i) {
    TakeNextQueued();
    AppendLog(Current);
  }
  if (LogOpen && !Log.empty()) {
    Position = LogCount();
    ShowRecord(Log.back());
  }
}

void TTownRecordForm::Show() {
  Position = 0;
  Keep = true;
  if (MainBtnForm) MainBtnForm->SetCityButtonFlash(true);
  if (Visible) return ShowNext();
  TFq_Form::Show();
  LoadLog();
  NextButton->Visible = !Queue.empty();
  // Hide empties Holder, so a fresh opening starts with the oldest unread notice; with none, the
  // window says there is no information.
  if (Holder.empty()) ShowNext();
}

// Closing counts as reading: the queued notice on display is logged, unless it was deleted.
// Notices still in the queue stay there.
void TTownRecordForm::Hide() {
  TFq_Form::Hide();
  try {
    if (!Current.Empty()) {
      AppendLog(Current);
      Current = {};
    }
    Holder.clear();
    if (LogOpen) {
      // Must be read before CloseLog, which clears Log and would make every log look empty.
      const bool empty = Log.empty();
      CloseLog();
      if (empty) RemoveTownMsgFile(LogFile());
    }
  } catch (const std::exception&) {
  }
}

void TTownRecordForm::SaveUnread() {
  const std::string name = UnreadFile();
  // The old file goes first, so an empty queue leaves none behind to be loaded at the next entry.
  RemoveTownMsgFile(name);
  if (Queue.empty()) return;
  // Both folders are made: a player who never opened the log has no server
  // folder yet, and the queue would be lost.
  if (!WriteTownMsgFile(name, Queue)) CantSave();
}

void TTownRecordForm::LoadUnread() {
  const std::string name = UnreadFile();
  if (!platform::FileExists(name)) return;
  std::vector<TTownMsgRecord> records;
  if (!ReadTownMsgFile(name, records)) return;
  std::vector<TTownMsgRecord> added;
  for (const TTownMsgRecord& r : records) {
    bool queued = false;
    // AddMessage puts each notice in the queue at once, so this check also catches a repeat within
    // the file itself.
    for (const TTownMsgRecord& q : Queue)
      if (q.SameMessage(r)) queued = true;
    if (queued) continue;
    AddMessage(std::string(r.View()), r.Time);
    added.push_back(r);
  }
  // After a Reset the queue is empty, so the file keeps its distinct notices. That is what lets
  // the entry steps load it a second time.
  WriteTownMsgFile(name, added);
}

void TTownRecordForm::DeleteLogFolder(uint32_t AccountId, uint8_t Slot) {
  if (Slot != 1 && Slot != 2) return;
  // Account 1000 has id 1000 in slot 1 and 4501000 in slot 2.
  const uint32_t id = Slot == 1 ? AccountId : AccountId + 4500000u;
  Reset();
  RemoveDatFolder(TownMsgFolder(ChosenServerNumber, TownRecordGrouped(), id));
}

void TTownRecordForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_Form::PaintTree(Device);
  // Drawn after the form and its children, so the text is not covered by them.
  if (Visible) DrawMessage();
}

void TTownRecordForm::DrawMessage() {
  const TPoint w = AbsolutePos();
  if (Holder.empty()) {
    Tju_Chinese::DrawText(w.X + Width / 2 - 48, w.Y + 102, 0, 0xFFFFFF, 0, 400, 18,
                          "No information");
    return;
  }
  DrawWrapped(TimeText, w.X + 40, w.Y + 60);
  DrawWrapped(MessageText, w.X + 40, w.Y + 80);
}

// A full 100-byte notice takes four lines, at Y, Y + 15, Y + 30 and Y + 45.
void TTownRecordForm::DrawWrapped(const std::string& Text, int32_t X, int32_t Y) {
  int32_t i = 0;
  for (const std::string& line : TownRecordLines(Text))
    Tju_Chinese::DrawText(X, Y + 15 * i++, 0, 0xFFFFFF, 0, 400, 18, line);
}

void RegisterWindowClasses_townRecord(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TTownRecordForm", registration::WindowClass<TTownRecordForm>(
                                             "features/city", {&TownRecordForm}));
}

void RegisterTownRecordWorldEntry(registration::StepRegistry& Entry,
                                  registration::StepRegistry& WindowReset) {
  Entry.Register("TownRecordReset", [] {
    if (TownRecordForm) TownRecordForm->Reset();
  });
  Entry.Register("TownRecordUnread", [] {
    if (TownRecordForm) TownRecordForm->LoadUnread();
  });
  // The window reset runs after the entry's own two steps: a Reset alone
  // would throw the unread notices just loaded away, so they are loaded
  // again after it.
  WindowReset.Register("TownRecordCounts", [] {
    if (!TownRecordForm) return;
    TownRecordForm->Reset();
    TownRecordForm->LoadUnread();
  });
}

void RegisterTownRecordReturn(registration::StepRegistry& Return) {
  Return.Register("TownRecord", [] {
    if (!TownRecordForm) return;
    // The order matters: Reset empties the queue that SaveUnread writes.
    TownRecordForm->SaveUnread();
    TownRecordForm->Reset();
  });
}
