#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/base/gui_types.h"
#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_panel;
class TGy_ElementIconPanel;
class THuman;
class TFq_HInputDevice;
namespace net {
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The team window: the local player's partners five to a page in its upper
// half, the other members of its team in the lower half. It keeps no copy
// of either: while shown it rebuilds every control from the local player
// each frame, so a reply that changes the partners or the team shows at the
// next frame. The request fields it fills live in TeamForm
// (team_form_fields.h), where the composer reads them.
class THv_TeamForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 334;
  static constexpr int32_t kHeight = 551;
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kPositions = 10;

  // The role a partner row shows (SlotState).
  enum : uint8_t {
    kRest = 0,
    kFollow = 1,
    kRide = 2,
    kCrafting = 3,
    kLineUp = 4,
    kUnfit = 5,
    kCaged = 9,
  };

  THv_TeamForm();
  ~THv_TeamForm() override;

  // --- Shown state, by list position 1..10 (index 0 unused) ---------------------
  int32_t Page = 1;
  std::array<uint8_t, kPositions + 1> SlotState{};
  // By pet slot: the slot the window took as the mount.
  std::array<uint8_t, kPositions + 1> RideFlag{};
  uint8_t EditingPosition = 0;  // the name editor open for a rename; 0 none
  uint16_t GuardPartnerId = 0;  // the partner and place the open rename began at
  uint8_t GuardPosition = 0;
  // Player ids of the member rows: a leader's own index 0 stays 0; a
  // member's index 0 is its leader.
  std::array<uint32_t, 4> MemberIds{};
  int32_t ExpelRow = 0;
  uint8_t ReleaseSlot = 0;
  // Tip rectangles 1..16 (index 0 unused): HP and SP bars of partner rows
  // 1..5, then of member rows 1..3.
  std::array<TRect, 17> TipRects{};

  // --- Controls ---------------------------------------------------------------------
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;
  TFq_FixedButton* LineUpButton = nullptr;
  TFq_panel* LineUpGray = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  std::array<TGy_ElementIconPanel*, kPositions + 1> ElementIcons{};
  std::array<TFq_Editor*, kPositions + 1> NameEditors{};
  std::array<TFq_FixedButton*, kPositions + 1> CommandButtons{};
  std::array<TFq_FixedButton*, kPositions + 1> UnfitIcons{};
  std::array<TFq_FixedButton*, kPositions + 1> ReleaseButtons{};
  std::array<TFq_FixedButton*, kPositions + 1> DismissButtons{};
  std::array<TFq_FixedButton*, 4> ChangeLeaderButtons{};  // member rows 1..3
  std::array<TFq_panel*, 4> ChangeLeaderGrays{};
  std::array<TFq_FixedButton*, 4> ExpelButtons{};
  std::array<TFq_panel*, 4> ExpelGrays{};
  std::array<TGy_ElementIconPanel*, 4> MemberElements{};
  std::array<TFq_panel*, 4> MemberJobs{};
  // Display figures (target id -2), one per MemberIds index.
  std::array<std::unique_ptr<THuman>, 4> MemberFigures;

  // Hidden when shown, else shown; the first page either way.
  void ToggleVisible();
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // --- The per-frame rebuild (team_form.cpp) -----------------------------------------
  void RefreshControls();
  void SetSlotState(int32_t position, uint8_t state);
  void DrawPartnerRows();
  void DrawMemberRows();
  void DrawBarTips(TFq_HInputDevice& Device);
  void DrawPageNumber();
  int32_t PageCount() const;
  bool IsOnCurrentPage(int32_t position) const;
  void PreviousPage();
  void NextPage();

  // --- The team half (team_form.cpp) ---------------------------------------------------
  void AskLeaveTeam();
  void ConfirmLeaveTeam();
  void AskExpelMember(int32_t row);
  void ConfirmExpelMember();
  void RequestLeaderChange(int32_t row);
  void OpenBattleLineUp();
  // Reply 5/35 (payload from the minor on): kind 1 the server offers the
  // lead, kind 2 the outcome of a change; other kinds do nothing.
  void RevLeaderMessage(std::string_view payload);
  void RevLeaderOffer(std::string_view payload);
  void RevLeaderChangeResult(std::string_view payload);
  // Answers the offer once: 1 yes, 2 no, 3 no answer.
  void AnswerLeaderOffer(uint8_t answer);
  // After 13/4: without a team the leave and member buttons go.
  void RevTeamState();

  // --- The partner half (team_form_partners.cpp) ------------------------------------
  void OpenPartnerStatus(int32_t position);
  void HidePartnerStatus();
  // Carries out the command SlotState holds for the position (0 rest,
  // 1 follow, 2 ride, 4 line-up); positions outside 1..10 do nothing.
  void ActOnPartnerSlot(int32_t position);
  // Mounts (RideFlag 0) or dismounts (1) the pet in slot 1..10.
  void RidePartnerSlot(int32_t slot);
  void AskDismissPartner(int32_t position);
  void ConfirmDismissPartner();
  void AskReleasePartner(int32_t position);
  void ConfirmReleasePartner();
  void ExplainUnfitIcon(int32_t position);
  void BeginRename(int32_t position);
  void CommitRename();

 private:
  void BuildControls();
  // Commits a rename whose editor lost the keyboard focus.
  void CommitWhenFocusLeft();
  // The command is given in a battle outside the local player's own turn.
  bool OutOfTurn() const;
  void EndOwnTurn();
};

extern THv_TeamForm* HvTeamForm;

// The row of 5/35 (the leadership offer and the outcome of a change).
void RegisterTeamFormMessages(net::Dispatcher& handlers);
void RegisterWindowClasses_teamForm(registration::WindowRegistry& Factories);
