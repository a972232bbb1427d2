#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

namespace magnet {

inline constexpr uint16_t kMagnetItem = 34'021;
inline constexpr int32_t kPullLevel = 50;  // effective level both sides need
inline constexpr int32_t kRefusalMs = 2'000;
inline constexpr int32_t kOfflineMs = 1'500;
inline constexpr int32_t kQuestionMs = 10'000;
inline constexpr int32_t kNameBytes = 14;  // the name editor's limit
// The bag icon's busy value while a pull with its magnet is under way.
inline constexpr uint8_t kInUseMark = 1;
// The reasons the asked client gives with 23/90 argument 4.
inline constexpr uint8_t kReasonInBattle = 7;
inline constexpr uint8_t kReasonScene = 9;
inline constexpr uint8_t kReasonStall = 12;
inline constexpr uint8_t kReasonTransport = 13;
inline constexpr uint8_t kReasonOwnLevel = 15;
inline constexpr uint8_t kReasonRequesterLevel = 16;
inline constexpr uint8_t kReasonRequesterGone = 17;
inline constexpr uint8_t kReasonNoAnswer = 18;

// "That player is not online at the moment."
inline constexpr const char* kNotOnline =
    "\xB8\xD3\xAA\xB1\xAE\x61\xA5\xD8\xAB\x65\xA4\xA3\xA6\x62\xBD\x75\xA4\x57";
// " uses the charm magnet to pull you to their side; accept?"
inline constexpr const char* kPullQuestion =
    "\xA8\xCF\xA5\xCE\xBE\x79\xA4\x4F\xA7\x6C\xC5\x4B\xA7\x6C\xA4\xDE\xA7\x41\xA8\xEC\xA8\xAD"
    "\xC3\xE4\x2C\xAC\x4F\xA7\x5F\xB1\xB5\xA8\xFC\x3F";

// The text a pull's result code (reply 23/80 sub-code 3) shows.
std::string_view ResultText(uint8_t code);
// The asked player's question: the requester's name and a blank within 18
// bytes, then the question, the whole within 52 bytes.
std::string PullQuestion(const std::string& requesterName);

}  // namespace magnet

// The charm magnet window: the user names an online player (typed or
// picked from the friends' and guild members' names) to be pulled to his
// side. The same window answers, on the pulled player's client, the
// server's question whether to go, and shows the pull's result.
class TKz_MagnetForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 399;

  TKz_MagnetForm();
  ~TKz_MagnetForm() override;

  uint32_t MagnetSlot = 0;  // bag slot 1..50 of the magnet in use
  uint32_t TargetId = 0;    // set only while 23/90 argument 1 is composed
  // The pull under way: cleared together by every result.
  uint32_t PartnerId = 0;
  uint32_t RequesterId = 0;
  uint32_t LockedSlot = 0;  // bag slot marked in use; 0 none
  uint8_t Reason = 0;       // sent with 23/90 argument 4
  // Name sources: 1 the friends, 2 the guild members.
  std::array<bool, 3> SourceOn{false, true, true};

  TFq_Editor* NameEditor = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, 3> SourceBoxes{};  // 1 and 2
  TFq_SelectText* NameList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* UpArrow = nullptr;
  TFq_FixedButton* DownArrow = nullptr;

  void Paint() override;
  void Show() override;
  void Hide() override;

  // The bag's "Use Magnet": remembers the slot and opens the window.
  void OpenForSlot(uint8_t Slot);
  void FillNameList();
  void ToggleSource(int32_t Tag);
  // A double click on line Index of the name list.
  void PickName(int32_t Index);
  // The OK button: checks and sends the pull (23/90 argument 1).
  void Pull();
  // The asked player's answers: yes after its own checks, no, no answer.
  void Accept();
  void UseMagnet();
  void AcceptTimedOut();
  // Reply 23/80 sub-codes 1 (asked) and 2 (pull under way), payload from
  // the minor on.
  void RevMagnet(std::string_view Payload);
  // Reply 23/80 sub-code 3: the result, which ends the pull either side.
  void RevMagnetResult(uint8_t Code);

 private:
  // The magnet item still lies in MagnetSlot.
  bool HoldsMagnet() const;
  void SendStep(uint32_t Argument);
  void Refuse(uint8_t AReason);
};

extern TKz_MagnetForm* MagnetForm;

// Request 23/90 (argument 1 pull, 2 accept, 3 decline or cancel, 4 cannot
// accept with a reason) and reply 23/80.
void RegisterMagnetMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_magnet(registration::WindowRegistry& Factories);
