#pragma once
// The alliance page of the social window's guild tab: a window of its own
// that takes the social window's place. It shows the own guild and up to two
// allied guilds, lets the leader invite and dissolve, every member write to
// an allied leader and go to an allied guild's stronghold; it keeps the
// player's stronghold state (39/65, 39/66) and asks before leaving one.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

struct TAllianceGuildEntry {
  int32_t GuildId = 0;  // 0: free
  uint8_t OnlineCount = 0;
  uint8_t Level = 0;
  int32_t Points = 0;
  uint8_t StrongholdState = 0;
  int16_t StrongholdId = 0;
};

class TAllianceInfoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 334;
  static constexpr int32_t kHeight = 538;

  TAllianceInfoForm();

  std::array<TAllianceGuildEntry, 4> Entries{};  // 1..3
  int32_t MemberTotal = 0;
  std::array<int16_t, 3> AllyStronghold{};  // 1..2
  std::array<bool, 3> AllyHasStronghold{};  // 1..2
  int16_t StrongholdTarget = 0;
  uint8_t ShownAllies = 0;
  uint8_t LeftNoticeShown = 0;
  std::vector<std::string> HoverNames;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, 3> InviteButtons{};      // 1..2
  std::array<TFq_FixedButton*, 3> StrongholdButtons{};  // 1..2
  std::array<TFq_FixedButton*, 3> MailPanels{};         // 1..2
  TFq_FixedButton* DissolveButton = nullptr;
  TFq_FixedButton* AlliancePageButton = nullptr;
  TFq_FixedButton* GuildTabButton = nullptr;

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void ClearEntries();
  void AddEntry(int32_t GuildId, uint8_t OnlineCount, int16_t StrongholdId, uint8_t StrongholdState,
                int32_t Points, uint8_t Level);
  TAllianceGuildEntry* EntryOf(int32_t GuildId);
  void RecvGuildValues(std::string_view Payload);      // 43/8
  void RecvGuildLevel(std::string_view Payload);       // 43/9
  void RecvStrongholdState(std::string_view Payload);  // 39/65, 39/66
  void AskLeaveStronghold();

  void InviteClick();
  void StrongholdClick(int32_t Ally);  // 1..2
  void DissolveClick();
  void MailClick(int32_t Ally);  // 1..2
  // Hides this window and shows the social window in its place: tab 1
  // friends, 2 guild, 3 actions; with the guild tab, sub-page 1..6.
  void GoToSocial(int32_t Tab, int32_t Page);

  // "Main_Word_Lv" and the value's digits from "Num_White3_1" at a point.
  static void DrawLabelledNumber(int32_t Value, int32_t X, int32_t Y);

 private:
  void UpdateButtons();
  int32_t AllyCount() const;
  void DrawNamed(const char* Picture, int32_t X, int32_t Y) const;
};

extern TAllianceInfoForm* AllianceInfoForm;

void RegisterWindowClasses_alliance(registration::WindowRegistry& Factories);
