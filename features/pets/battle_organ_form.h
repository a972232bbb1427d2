#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_SelectText;
class TGy_MiniPetInfo;
class THuman;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// One row of the line-up: what the partner shown there does this frame, its
// automatic mark and whether its id went out in a line-up request.
struct TLineUpRow {
  uint8_t State = 0;     // 0..8, recomputed each frame
  uint8_t AutoMode = 0;  // 0 by hand, 3 automatic
  uint8_t Joined = 0;
};

struct TLineUpAssist {
  uint16_t NpcId = 0;
  uint8_t Checked = 0;
  uint8_t Mandatory = 0;
};

// The battle line-up window: which partners go into the next battle, which
// fight automatically, with the event's assists and forbidden partners. Its
// model lives on between openings. Rows are the partners' order bytes 1..10;
// everything kept per partner (chosen id, joined flag, auto mode) is keyed by
// the partner's slot, and rows are turned into slots with PetSlotByOrder, so
// a reordered list never moves a mark to another partner.
class TBattleOrganForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 666;
  static constexpr int32_t kHeight = 497;
  static constexpr int32_t kRows = 10;

  // Row states (the status button and check box pictures follow them).
  enum : uint8_t {
    kWaiting = 0,
    kMainPet = 1,
    kRidden = 2,
    kCrafting = 3,
    kChosen = 4,
    kForbidden = 5,
    kMandatory = 6,
    kMandatoryMain = 7,
    kJoined = 8,
  };

  TBattleOrganForm();
  ~TBattleOrganForm() override;

  // --- Line-up model (index 0 unused) ----------------------------------------
  std::array<TLineUpRow, kRows + 1> Rows{};     // by slot, State by row
  std::array<uint16_t, kRows + 1> ChosenIds{};  // by slot
  uint8_t AssistCount = 0;
  std::array<TLineUpAssist, kRows + 1> Assists{};
  uint8_t ForbidMode = 0;  // 2: every partner is forbidden
  std::array<uint16_t, kRows + 1> ForbiddenIds{};
  int32_t MaxPartners = 0;
  bool MarksApplied = false;
  bool OpenedByServer = false;
  bool WaitingForBalance = false;
  bool MaxMessageOn = true;
  bool EventMode = false;
  bool EventWaits = false;
  bool HintOn = false;
  bool HintPartner = false;  // the hint points at partner 12017
  // The bodies of 86/12 and 86/13 while they are sent.
  std::string PendingLineUp;
  std::string PendingLeave;
  // The music that played when the window opened out of battle.
  std::string SavedMusicName;
  // Row states by row (the per-frame refresh writes them).
  std::array<uint8_t, kRows + 1> RowStates{};

  // --- Controls -----------------------------------------------------------------
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* HealAllButton = nullptr;
  std::array<TFq_FixedButton*, kRows + 1> StatusButtons{};
  std::array<TFq_FixedButton*, kRows + 1> CheckBoxes{};
  std::array<TFq_FixedButton*, kRows + 1> AutoToggles{};
  std::array<TGy_MiniPetInfo*, kRows + 1> PartnerPanels{};
  std::array<TGy_MiniPetInfo*, 6> TeamPanels{};  // 1..5
  // One blank line per shown partner; the rows' controls lie over it.
  TFq_SelectText* RowList = nullptr;
  // Takes each chosen partner's looks in turn to stand it on the window.
  std::unique_ptr<THuman> DisplayFigure;

  // --- Model operations (battle_organ_lineup.cpp) ---------------------------------
  void ClearLineUp();
  void ClearChosen() { ChosenIds = {}; }
  bool IsMandatoryAssist(uint16_t Id) const;
  bool IsForbidden(uint16_t Id) const;
  // 1 a mandatory assist, 2 forbidden, 0 neither (the team window's marks).
  uint8_t LineUpMark(uint32_t Id) const;
  bool CanChooseMore() const;
  void ToggleChosen(int32_t Row, bool OnlyRelease, bool MainPetAllowed);
  void SetRowAuto(int32_t Row, bool On);
  void AutoToggleClicked(int32_t Row);
  void RefreshRowStates();
  void ChooseClicked(int32_t Row);
  void RowStatusClicked(int32_t Row);
  void OkClicked();
  void CommitLineUp();
  void LeaveClicked();
  void ApplyBattleMarks();
  void SyncMemberMark(int32_t Row);
  void SyncAutoFromBattle();
  // The team and social windows' line-up button: a fresh choice from the
  // saved line-up, then the window.
  void OpenBattleLineUp();
  // The window is shown for the running battle (opened by the server).
  bool LineUpOpenForBattle() const { return OpenedByServer; }

  // --- Messages, the line-up file and heal-all (battle_organ_messages.cpp) -------
  void AddAssist(uint16_t Id, uint8_t Level, uint8_t Kind);
  void RecvAssists(std::string_view Payload);    // 86/11
  void RecvForbidden(std::string_view Payload);  // 86/12
  void RecvOpen(std::string_view Payload);       // 86/13
  void RecvOpenEvent(std::string_view Payload);  // 86/31
  void SendLeave();
  void HealAllClicked();
  // After the point balance (35/4); the balance summed in 64 bits.
  void CheckHealAll(int64_t Balance);
  // The line-up file of the local player; the 70 bytes built or applied.
  std::string LineUpBytes() const;
  void ApplyLineUpBytes(std::string_view Bytes);
  void SaveLineUp();
  void LoadLineUp();
  static void DeleteLineUpFile(uint32_t Account, uint8_t Place);
  static std::string LineUpFileName(uint32_t CharacterId);
  static int32_t MaxPartnersOfTeam(uint8_t TeamSize);

  // --- The window (battle_organ_form.cpp) -----------------------------------------
  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void SetRowState(int32_t Row, uint8_t State);
  // The partner panels of the rows with a partner, in row order.
  void RebuildPartnerRows();
  // The number of rows in a fighting state (1, 4, 6, 7).
  int32_t FightingRowCount() const;
  // The tutorial hint: whether it shows (on Show), the row it points at
  // (0 none) and its drawing.
  void CheckHint();
  int32_t HintRow() const;
  void DrawHint() override;

 private:
  // Rows whose check box shows a tick and that have a partner, at most five.
  bool RowInTeam(int32_t Row) const;
  void LayoutChosenTeam();
  void DrawChosenTeam();
  // The chosen partners' figures standing on the window.
  void DrawTeamFigures();
  uint32_t hintFrame_ = 0;
};

extern TBattleOrganForm* BattleOrganForm;

// The point balance's step for heal-all (35/4): with the window shown and
// waiting, the heal-all check runs and the balance goes only to the chat
// log (1), so its box does not cover the question; else 0.
uint8_t LineUpBalanceStep(int64_t Points);

void RegisterBattleOrganMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_battleOrgan(registration::WindowRegistry& Factories);
