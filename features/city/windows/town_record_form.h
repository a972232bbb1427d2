#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/city/windows/town_msg_log.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_panel;
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The city message log: the city's notices wait unread in a queue and are
// read one at a time; a read notice goes to the character's log.dat, which
// the window pages through and prunes. The queue outlives a return to the
// server list in UnReadMsg.dat. Both files lie in the character's message
// folder; the log is kept in memory while open and every change rewrites
// the file whole.
class TTownRecordForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 320;
  static constexpr int32_t kHeight = 240;
  static constexpr int32_t kQueueMax = 1000;

  TTownRecordForm();
  ~TTownRecordForm() override;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* EnterButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* ReadAllButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;
  TFq_panel* PrevGrey = nullptr;
  TFq_panel* NextGrey = nullptr;

  std::string MessageText;
  std::string TimeText;
  std::string Holder;                 // the text on display; empty: nothing shown
  bool Keep = true;                   // cleared by Delete: the shown message goes on the next move
  std::vector<TTownMsgRecord> Queue;  // unread, oldest first
  // The 1-based log record on display; 0 when it came from the queue. Wide:
  // a log copied from elsewhere may hold more records than this client keeps.
  int32_t Position = 0;
  TTownMsgRecord Current;  // the queued message on display, not yet logged
  bool LogOpen = false;
  std::vector<TTownMsgRecord> Log;  // log.dat's records while open

  // The folder of the local character's files, and theirs.
  static std::string MessageFolder();
  static std::string LogFile();
  static std::string UnreadFile();

  void AddMessage(const std::string& Text, double When);
  void NotifyNewMessage();
  void OpenFromMainBar();
  void OpenFromBuilding();
  void SetEnterVisible(bool Visible);
  void Reset();
  void SaveUnread();
  void LoadUnread();
  // A deleted character's folder (slot 1 the account's id, slot 2 the id
  // 4,500,000 above it): its .dat files and then the folder go.
  void DeleteLogFolder(uint32_t AccountId, uint8_t Slot);
  int32_t QueuedCount() const { return int32_t(Queue.size()); }
  int32_t LogCount() const { return LogOpen ? int32_t(Log.size()) : 0; }

  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  bool StepForward();
  bool TakeNextQueued();
  void ShowRecord(const TTownMsgRecord& Record);
  void DeleteLogRecord(int32_t Number);
  void AppendLog(const TTownMsgRecord& Record);
  void LoadLog();
  void ShowNext();
  void ShowPrevious();
  void DeleteCurrent();
  void ReadAll();
  void DrawMessage();
  void DrawWrapped(const std::string& Text, int32_t X, int32_t Y);

 private:
  bool OpenLog();
  bool SaveLog();
  void CloseLog();
};

extern TTownRecordForm* TownRecordForm;

// The lines a text is drawn in: 30 bytes each, double-byte characters or not.
std::vector<std::string> TownRecordLines(const std::string& Text);
// The date and time of a notice; the time is left out at exactly midnight.
std::string TownRecordTime(double When);

void RegisterWindowClasses_townRecord(registration::WindowRegistry& Factories);
// World entry: the window is reset, then the saved notices are queued again;
// the window reset empties it as well.
void RegisterTownRecordWorldEntry(registration::StepRegistry& Entry,
                                  registration::StepRegistry& WindowReset);
// The return to the server list: the queue is saved, then the window reset.
void RegisterTownRecordReturn(registration::StepRegistry& Return);
