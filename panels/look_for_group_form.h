#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_SelectText;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// One open recruitment of the server's queue, as the list reply carries it
// (67 bytes).
struct TLfgRecruit {
  static constexpr size_t kBytes = 67;
  int16_t QuestNumber = 0;
  uint32_t LeaderId = 0;                // 0: an empty record
  std::array<uint32_t, 4> MemberIds{};  // team slots 0..3; slot 0 is the leader's line
  uint8_t Key = 0;                      // the recruitment's number in the queue
  uint8_t MinLevel = 0;
  uint8_t TeamSize = 0;
  std::string Message;  // at most 40 bytes
};

// The level of one member beside his line.
class THv_LFGTeamInfo : public TFq_panel {
 public:
  explicit THv_LFGTeamInfo(TFq_GrBasic* Parent);
  uint32_t MemberId = 0;  // 0: nothing drawn
  void Paint() override;
};

// The queue of recruitments for quest help: the list, the selected one's
// message and members, and the join, leave, start, disband and kick
// requests. The server keeps the queue; every showing asks for it anew.
class THv_LookForGroupForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 395;
  static constexpr int32_t kHeight = 486;
  static constexpr int32_t kMaxRecruits = 50;
  static constexpr int32_t kPageLines = 10;

  THv_LookForGroupForm();
  ~THv_LookForGroupForm() override;

  std::array<TLfgRecruit, kMaxRecruits + 1> Recruits{};  // 1..50
  std::array<uint8_t, kMaxRecruits + 1> Keys{};          // of list line n - 1
  uint8_t Selected = 0;                                  // list line + 1; 0 none
  uint8_t SelectedMember = 0;
  int32_t Page = 1;
  int32_t PageCount = 1;
  std::string RequestText;                         // the tail of requests 96/3 to 96/7
  std::array<THv_LFGTeamInfo*, 5> MemberPanels{};  // 1..4 beside the member lines
  TFq_SelectText* RecruitList = nullptr;
  TFq_SelectText* MemberList = nullptr;
  TFq_FixedButton* JoinButton = nullptr;
  TFq_FixedButton* DisbandButton = nullptr;
  TFq_FixedButton* StartButton = nullptr;
  TFq_FixedButton* KickButton = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;
  TFq_FixedButton* PreviousButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* MainTab = nullptr;  // the stage browser's mission page

  static bool IsNoRecruitScene(uint16_t Map);

  // Refused on an interserver; asks for the list (96/1).
  void Show() override;
  void Paint() override;
  void SelectRecruit(int32_t Line);
  void ShowRecruit();
  void SelectMember(int32_t Line);
  void WhisperToLeader(int32_t Line);
  void JoinClick();
  void LeaveClick();
  void StartClick();
  void DisbandClick();
  void KickClick();
  void PreviousPage();
  void NextPage();

  // Replies, payloads from the minor on.
  void RevList(std::string_view Payload);         // 96/1
  void RevResult(std::string_view Payload);       // 96/2
  void RevQuestDetail(std::string_view Payload);  // 96/3

 private:
  const TLfgRecruit* SelectedRecruit() const;
  bool LeadsSelected() const;
  void SendAbout(uint8_t Minor);
  void HideDetail();
  std::string MemberName(uint32_t Id) const;
  void LeaveFor(TFq_Component* Window);
};

// The small window that opens a recruitment: level limit, team size and a
// message.
class THv_LFGMsgForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 254;
  static constexpr int32_t kHeight = 180;
  static constexpr size_t kMessageBytes = 40;
  static constexpr int32_t kMaxLevel = 195;

  THv_LFGMsgForm();
  ~THv_LFGMsgForm() override;

  uint16_t QuestNumber = 0;
  uint8_t TeamSize = 2;
  std::string RequestText;  // the tail of request 96/2
  class TFq_Memo* MessageMemo = nullptr;
  class TFq_Editor* LevelEdit = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* LowerButton = nullptr;
  TFq_FixedButton* RaiseButton = nullptr;

  // Refused on an interserver.
  void Show() override;
  void Paint() override;
  void SubmitClick();
};

extern THv_LookForGroupForm* Hv_LookForGroupForm;
extern THv_LFGMsgForm* Hv_LFGMsgForm;

// The text of a 96/2 result code with its time; empty for codes without one.
struct TLfgResultText {
  const char* Text = nullptr;
  int32_t Ms = 0;
};
TLfgResultText LfgResultText(uint8_t Code);

// Requests 96/1 to 96/7 and replies 96/1 to 96/3.
void RegisterLookForGroupMessages(net::Dispatcher& Handlers, net::Composer& Builders);
