#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/start/self_update.h"

class ProgramFiles;

namespace platform {
class StartPrompt;
}

// Modal results of the start windows.
namespace modal {
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };
}

// The records of a scrambled agreement file: a length byte N and N bytes
// XOR'd with the key, one line each. Reading stops when fewer than two bytes
// are left, so a last lone length byte gives no line; a record longer than
// what is left is an error (false, lines untouched).
bool DecodeAgreementRecords(const std::vector<uint8_t>& bytes, uint8_t key,
                            std::vector<std::string>& lines);

// The agreement window: the licence text and two answers. Both answers first
// run the self-update; only agreeing lets the program go on.
class TForm3 {
 public:
  struct Setup {
    ProgramFiles* Files = nullptr;
    std::vector<std::string> Params;  // the command-line parameters
    uint8_t Key = 0;                  // of the scrambled agreement files
    UpdatePolicy Update;
    platform::DebugLog* Log = nullptr;
  };

  explicit TForm3(Setup setup);  // runs FormCreate

  void FormCreate();
  // Fills Memo1 from a scrambled file; any error leaves Memo1 as it was.
  void ReadFile(const std::string& fileName);
  void UpdateMain();
  void AgreeClick();
  void DisAgreeClick();
  // Asks the question; answers the modal result (mrOk only for agreeing).
  int ShowModal(platform::StartPrompt& prompt);

  std::vector<std::string> Memo1;  // the agreement text, one entry per line
  std::string Caption, AgreeCaption, DisAgreeCaption;
  uint8_t Language = 2;  // 1 Simplified, 2 Traditional
  int ModalResult = modal::mrNone;
  UpdateOutcome LastUpdate = UpdateOutcome::Disabled;

  // The text the window holds when no agreement file is found.
  static const std::vector<std::string>& BuiltInText();

 private:
  Setup setup_;
};
