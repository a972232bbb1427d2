#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "player/auto_play_records.h"

class TFq_FixedButton;
class TFq_Editor;
class TPerScrollBar;
class TKz_ItemUnit;

// The automatic-play ("remote") window and its controller: it edits the
// settings, Start applies them to the local player and tells the server, the
// stop paths end it, and the two per-character profiles keep the settings
// across logouts (auto_play_profiles.cpp). Arrays count from 1 (index 0
// unused), as the player's applied settings do.
class TZi_AutoPlayForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 263;
  static constexpr int32_t kHeight = 504;
  static constexpr int32_t kOptions = 11;
  // The option boxes' tops; option 7's box is hidden and shares 8's row.
  static constexpr std::array<int32_t, 12> kOptionTops{0,   56,  78,  100, 231, 253,
                                                       275, 297, 297, 319, 341, 412};

  TZi_AutoPlayForm();
  ~TZi_AutoPlayForm() override;

  uint16_t SdVersion = 3007;
  uint16_t AdvVersion = 8;

  TFq_FixedButton* CloseMark = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  TFq_FixedButton* FlySaveButton = nullptr;
  TFq_FixedButton* PlusSetButton = nullptr;
  std::array<uint8_t, 12> Options{};
  std::array<TFq_FixedButton*, 12> OptionButtons{};
  std::array<TFq_Editor*, 8> NumberEditors{};
  std::array<TPerScrollBar*, 5> PercentBars{};
  std::array<int32_t, 6> ThrowItemIds{};
  std::array<TKz_ItemUnit*, 6> ThrowItemSlots{};
  std::string StartBody;
  std::array<int32_t, 3> ExpItemIds{};
  std::array<TKz_ItemUnit*, 3> ExpItemSlots{};
  std::array<TFq_Editor*, 3> SlotRangeEditors{};
  bool UpgradedReminder = false;
  TFq_FixedButton* ReconnectButton = nullptr;
  uint8_t ResumeRemoteSlot = 0;
  uint8_t TimedMode = 1;  // 1 log out, 0 return to the saved point
  TFq_FixedButton* LogoutModeButton = nullptr;
  TFq_FixedButton* ReturnModeButton = nullptr;

  void Show() override;
  void Paint() override;

  void Start();
  void StopAutoPlay();
  void StopSilently();
  void SetThrowItem(int32_t Index, int32_t ItemId);
  void ClearThrowItem(int32_t Index);
  void SetExpItem(int32_t Index, int32_t ItemId);
  void ClearExpItem(int32_t Index);
  // An inventory item dropped on one of the item slots (the bag's drop
  // routing names the slot by its tag; "UseExpItem" slots take EXP items).
  void TakeItem(TKz_ItemUnit& Slot, int32_t ItemId);
  void OptionClick(int32_t Index);
  void ToggleReconnect();
  void PreferTimedAction();
  void PreferReconnect();
  void LogoutModeClick();
  void ReturnModeClick();
  void ResetSettings();
  void ClearRoaming();
  // The first 5/4 after a login: after a lost connection with automatic
  // play running, automatic play resumes with the remembered remote slot;
  // after any other login, roaming is switched off.
  void AfterLogin(bool Reconnected);
  // Set at each world entry; the first scene arrival after it runs
  // AfterLogin and answers true.
  bool AwaitingArrival = false;
  bool SceneArrived(bool Reconnected);

  // --- Profiles (auto_play_profiles.cpp) ----------------------------------------------
  static std::string ProfileKey(int32_t CharacterId);
  void SaveProfile();
  // The time of the timed log-out is up: the option goes off and stays off
  // in the profile.
  void TimedLogoutReached();
  void LoadProfile();
  void SaveAdvProfile();
  void LoadAdvProfile();
  static void DeleteProfileOf(uint32_t AccountNumber, uint8_t Slot);

  // The 24-byte body of 23/78 from the applied settings.
  static std::string BuildStartBody(uint8_t TimedMode, bool AutoReconnect);
  // The digits of an editor (0 for an empty or unreadable text).
  static int64_t EditorValue(const TFq_Editor& Editor);

 private:
  void SetOption(int32_t Index, bool On);
  void ShowOptionMark(int32_t Index);
  void SetReconnectMark(bool On);
  void ClearRemoteBusy(uint8_t Slot);
  void StopCommon();
  void FillSlot(TKz_ItemUnit& Slot, int32_t ItemId, const std::string& Hint);
  void EmptySlot(TKz_ItemUnit& Slot);
};

extern TZi_AutoPlayForm* AutoPlayForm;

// The hint text of a discard slot after the item's name.
std::string AutoPlayBonusText(uint16_t ItemId);

// The profile files' formats, shared by the window and the fixtures' tests.
namespace auto_play_profile {

// These two values only make the files unreadable at a glance; they protect
// nothing. Reading and writing use the same ones.
inline constexpr uint32_t kNameKey = 0x2B6D4F19u;
inline constexpr uint8_t kLineKey = 0x5C;

// "user\sd<key>.asd" and "user\adv<key>.asd".
std::string SdFileName(const std::string& Key);
std::string AdvFileName(const std::string& Key);

// One line per value: its length byte, then its bytes each XOR the line key.
std::string EncodeLines(const std::vector<std::string>& Lines);
// Whole lines from the start while two bytes remain; a line whose length
// passes the end stops the reading there.
std::vector<std::string> DecodeLines(std::string_view Bytes);

// What an sd profile carries.
struct TSdProfile {
  uint16_t Version = 3007;
  uint16_t OptionBits = 0;
  std::array<int32_t, 7> Numbers{};
  std::array<int32_t, 2> SlotRange{1, 50};
  std::array<int32_t, 5> ThrowItems{};
  std::array<TAutoMethodRecord, 2> Methods{};
  std::array<int32_t, 2> ExpItems{};
  uint8_t TimedMode = 1;
};
std::vector<std::string> SdLines(const TSdProfile& P);
// The method record's 28 lines and their reading; false when a byte field
// holds more than 255 or a line is missing or of the wrong size.
void AppendMethodLines(const TAutoMethodRecord& R, std::vector<std::string>& Lines);
bool ReadMethodLines(const std::vector<std::string>& Lines, size_t First, TAutoMethodRecord& R);

inline constexpr size_t kAdvEntryBytes = 68;
inline constexpr size_t kAdvEntries = 11;
std::string AdvEntry(const TAutoBattleRecord& R);
TAutoBattleRecord ReadAdvEntry(std::string_view Entry);

}  // namespace auto_play_profile

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
void RegisterWindowClasses_autoPlay(registration::WindowRegistry& Factories);
// The world entry's "AutoPlayProfile" and "AutoPlayAdvProfile" rows.
void RegisterAutoPlayEntry(registration::StepRegistry& Entry);
// 23/78 and 23/79 requests and the 23/79 reply.
void RegisterAutoPlayMessages(net::Dispatcher& Handlers, net::Composer& Builders);
