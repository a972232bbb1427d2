#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace net {
class Dispatcher;
}
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The log of why automatic play sent the character home: the last dated
// reasons, newest first, one shown at a time, kept per character in
// "user\SaveAutoPlayMsg\<id>.txt". Reason 6 (the timed logout) also logs the
// player out, from the frame.
class TAutoPlayGoHomeSaveForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 209;
  static constexpr int32_t kHeight = 126;
  // At most this many lines are kept when only new entries are added; a
  // longer file read at world entry keeps its length.
  static constexpr size_t kKeptEntries = 5;
  static constexpr uint8_t kTimedLogoutReason = 6;

  TAutoPlayGoHomeSaveForm();
  ~TAutoPlayGoHomeSaveForm() override;

  std::vector<std::string> Entries;  // newest first
  double LastEntryTime = 0;          // date-time of the last accepted entry
  int32_t LogOwnerId = 0;
  uint8_t CurrentEntry = 0;  // 1-based; 0 only before the first show

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;

  // Showing the window opens the gate of five seconds again.
  void Show() override;
  void Paint() override;

  // The reply that says why automatic play stopped: [minor][reason].
  void RecvReturnReason(std::string_view Payload);
  // One dated line at most every five seconds.
  void AddEntry(uint8_t Reason);
  void PrevPage();
  void NextPage();
  void DeleteEntry();

  // World entry: bind the log to the local player and read its file.
  void ResetForPlayer();
  void LoadFromFile();
  // At logout; throws when the log's folder cannot be made.
  void SaveToFile();
};

extern TAutoPlayGoHomeSaveForm* AutoPlayReturnLog;

// The words after the date for a reason; empty for an unknown one.
std::string_view ReturnReasonText(uint8_t Reason);
// "user\SaveAutoPlayMsg\<id>.txt".
std::string ReturnLogFileName(int32_t OwnerId);
// The lines of a log file: split at CR LF, CR or LF; a last line without its
// end counts, an end at the very end adds no empty line.
std::vector<std::string> ReadReturnLog(const uint8_t* Data, size_t Size);
// A local date-time as the log writes it: "yyyy/M/d HH:mm:ss".
std::string ReturnLogStamp(double When);

// What the log asks of the program above it.
struct TReturnLogLinks {
  // Leaves the world for the server list from the next frame, and holds
  // back every received message until then; never from inside a handler.
  std::function<void()> LogOutFromFrame;  // neutral: nothing
};
TReturnLogLinks& ReturnLogLinks();
void ResetReturnLogLinks();

// The timed logout also switches off the automatic-play window's timed
// logout and saves its profile: that window's work, called from here.
void SwitchOffTimedLogoutAndSaveProfile();

void RegisterReturnLogMessages(net::Dispatcher& Handlers);
void RegisterWindowClasses_returnLog(registration::WindowRegistry& Factories);
// The world entry's "AutoPlayGoHome" row and the return's "AutoPlayLog" row.
void RegisterReturnLogSteps(registration::StepRegistry& Entry, registration::StepRegistry& Return);
