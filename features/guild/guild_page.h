#pragma once
// The guild tab of the social window: six sub-pages (information, members,
// emblem, notices, alliance, guild battle), the member list with its paging,
// ticks and member commands, and the stronghold teleport. The emblem and
// guild battle pages are drawn by their own owners; here they only switch.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/social/social_form_links.h"

class TFq_FixedForm;
class TFq_FixedButton;
class TFq_Editor;
class TFq_Memo;
class TFq_panel;
class TGy_ElementIconPanel;
class THuman;

class TSocialGuildPage : public TSocialGuildPagesBase {
 public:
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kRowStep = 65;

  explicit TSocialGuildPage(TFq_FixedForm& Owner);
  ~TSocialGuildPage() override;
  TSocialGuildPage(const TSocialGuildPage&) = delete;
  TSocialGuildPage& operator=(const TSocialGuildPage&) = delete;

  void Open() override;
  void Close() override;
  void Paint() override;
  void ResetSocialState() override;

  // --- Sub-pages -------------------------------------------------------------------
  void ShowGuildInfoPage();
  void ShowGuildMemberPage();
  void ShowGuildEmblemPage();
  void ShowGuildNoticePage();
  void ShowAlliancePage();
  void ShowGuildBattlePage();
  void ShowGuildSubTabs();
  void SelectGuildSubTab(int32_t Page);
  void HideGuildControls();
  void PaintGuildInfoPage();
  void PaintMemberPage();
  // The guild notice page: the board's rows with their authors' figures.
  void PaintNoticePage();
  bool DblClick(int32_t X, int32_t Y) override;
  void SetGuildNotice(const std::string& Text);

  // --- Buttons of the information page ------------------------------------------
  void InviteClick();
  void ToggleOwnPermissions();
  void GoToStronghold();
  void LeaveClick();
  void DisbandClick();
  void EditRulesClick();

  // --- Member list --------------------------------------------------------------------
  void ToggleMemberTick(int32_t Row);  // 1..5
  void ToggleAllMembers();
  void PrevMemberPage();
  void NextMemberPage();
  void MailMember(int32_t Row);
  void MailTickedMembers();
  void EditMemberPermissions();
  void GiveLeadership();
  void KickMembers();
  void KickTicked();
  void ShowMemberContribution(int32_t Row);
  // The member-table slot shown in a row (1..5) of the current page; 0 none.
  int32_t SlotOfRow(int32_t Row) const;
  // Recounts MemberTickedCount over slots 1..count.
  void RecountTicks();
  // Every row's box unticked, the row flags and the tick-all mark cleared.
  void ClearRowTicks();
  // The rows take the tick flags of the members at the current page.
  void SetTickPictures();
  // Rebuilds ListedMembers, the page count and lowers MemberPage.
  void RebuildList();

  // --- Member state setters -----------------------------------------------------------
  static void SetMemberState(uint32_t PlayerId, uint8_t State);
  void SetMemberLevel(uint32_t PlayerId, uint8_t Level);
  void SetMemberJob(uint32_t PlayerId, uint8_t Job);
  // The body from the minor: n = (length - 1) div 5 records of (u32 id, u8
  // state); a partial record at the end is not read.
  static void RecvMemberStates(std::string_view Body);
  // The member table or the guild data changed: the member page, when it
  // shows, lists the table again.
  void MembersChanged();

  // --- State --------------------------------------------------------------------------
  uint8_t GuildPage = 1;
  int32_t MemberPage = 1;
  int32_t MemberPageCount = 1;
  int32_t ListedCount = 0;
  std::array<int32_t, 101> ListedMembers{};  // positions 1..100
  std::array<bool, kRows + 1> MemberRowTicked{};
  int32_t MemberTickedCount = 0;
  bool AllTicked = false;
  int32_t KickTarget = 0;
  uint8_t StrongholdModeA = 0;
  uint8_t StrongholdModeB = 0;
  // The permission window's target: one slot (> 0) or minus the count.
  int32_t EditTargetIndex = 0;
  int32_t MailBlinkTick = 0;
  int32_t MailBlinkPhase = 0;
  int32_t OnlineListed = 0;  // listed members not offline, at the last paint

  // --- Controls -----------------------------------------------------------------------
  std::array<TFq_FixedButton*, 7> SubTabs{};  // 1..6
  TFq_FixedButton* InviteButton = nullptr;
  TFq_panel* InviteGrey = nullptr;
  TFq_FixedButton* OwnRightsButton = nullptr;
  TFq_FixedButton* StrongholdButton = nullptr;
  TFq_panel* StrongholdGrey = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;
  TFq_panel* LeaveGrey = nullptr;
  TFq_FixedButton* DisbandButton = nullptr;
  TFq_FixedButton* EditRulesButton = nullptr;
  TFq_Memo* NoticeMemo = nullptr;
  TFq_FixedButton* GroupMailButton = nullptr;
  TFq_FixedButton* SetRightsButton = nullptr;
  TFq_panel* SetRightsGrey = nullptr;
  TFq_FixedButton* AbdicateButton = nullptr;
  TFq_panel* AbdicateGrey = nullptr;
  TFq_FixedButton* KickButton = nullptr;
  TFq_panel* KickGrey = nullptr;
  TFq_FixedButton* PrevArrow = nullptr;
  TFq_FixedButton* NextArrow = nullptr;
  TFq_FixedButton* TickAllBox = nullptr;
  std::array<TFq_FixedButton*, 4> NoticeButtons{};

  struct Row {
    TFq_Editor* Name = nullptr;
    TFq_Editor* Nickname = nullptr;
    TFq_Editor* Rank = nullptr;
    TGy_ElementIconPanel* Element = nullptr;
    TFq_panel* State = nullptr;
    TFq_panel* Class = nullptr;
    TFq_FixedButton* Contribution = nullptr;
    TFq_FixedButton* Mail = nullptr;
    TFq_panel* MailGrey = nullptr;
    TFq_FixedButton* Tick = nullptr;
    std::unique_ptr<THuman> Figure;
  };
  std::array<Row, kRows + 1> Rows;  // 1..5
  // The notice authors' figures, rows 1..6.
  std::array<std::unique_ptr<THuman>, 7> NoticeFigures;

 private:
  bool InGuild() const;
  uint32_t OwnId() const;
  bool IsLeader() const;
  bool OwnRight(int32_t Right);
  uint8_t MemberState(int32_t Slot) const;
  void WireNoticeButtons();
  void AskFirstNoticePage();
  void ShowCommonButtons();
  void SetBackground(const std::string& Name);
  void FillRow(int32_t Row, int32_t Slot);
  void DrawMemberNumbers();
  void SetStrongholdButtons();
  void ResetTickRows();

  TFq_FixedForm& owner_;
};

// The guild pages while the social window holds them; null otherwise.
extern TSocialGuildPage* GuildPages;
