#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_panel;
class TDupOrderList;
class THuman;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// One objective slot of a running instance.
struct TDupObjective {
  int16_t Npc = 0;  // 0: empty slot
  uint16_t Required = 0;
  uint16_t Current = 0;
};

// The player's own room, cleared as one block.
struct TDupRoomStatus {
  uint32_t CreatorId = 0;  // 0 after the creator left
  uint16_t Room = 0;       // room map number
  uint8_t MemberCount = 0;
  std::array<TDupObjective, 12> Objectives{};  // slots 1..11 shown, 0 kept
  std::string Title;
  std::string Description;
  std::string LevelText;
  std::string MaxPlayersText;
  std::string TimeText;
  uint16_t BossNpc = 0;
  int16_t BossDefeated = 0;
  int32_t RemainingMinutes = 0;
  std::string ClearPrefix;  // not empty: the time counts down to the clearing, shown after this
};

// The instance window: the room info, members and queue pages, and the
// state the instance replies (major 85) keep.
class TDupMisForm : public TFq_Form {
 public:
  enum TPage : uint8_t { kInfoPage = 1, kMembersPage = 2, kQueuePage = 3 };

  TDupMisForm();
  ~TDupMisForm() override;

  TDupRoomStatus RoomStatus;
  uint8_t QueuePage = 0;
  uint8_t QueuePageCount = 0;
  uint8_t MemberPage = 0;
  uint8_t MemberPageCount = 0;
  std::vector<std::string> MemberIds;  // decimal texts
  int32_t StartCount = 0;
  uint32_t KickTarget = 0;
  uint8_t Page = kQueuePage;
  bool AskOnShow = true;  // 85/1 on the next Show
  std::vector<uint16_t> HiddenInstances;

  TDupOrderList* QueueList = nullptr;

  static constexpr int32_t kSlots = 5;  // rows of the queue, members a page
  static constexpr size_t kLastObjective = 11;

  // The last minute tick on the monotonic frame clock (FrameTime).
  uint32_t LastMinuteTick = 0;

  // Controls; per-slot arrays are indexed 1..5.
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* MissionTab = nullptr;
  TFq_FixedButton* InfoTab = nullptr;
  TFq_FixedButton* InstanceTab = nullptr;
  std::array<TFq_FixedButton*, 4> PageButtons{};  // 1 info, 2 members, 3 queue
  TFq_FixedButton* CreateButton = nullptr;
  TFq_FixedButton* StartButton = nullptr;
  TFq_FixedButton* EnterButton = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;
  std::array<TFq_FixedButton*, kSlots + 1> JoinButtons{};
  TFq_FixedButton* QueuePrev = nullptr;
  TFq_FixedButton* QueueNext = nullptr;
  TFq_FixedButton* MemberPrev = nullptr;
  TFq_FixedButton* MemberNext = nullptr;
  TFq_panel* HoverPanel = nullptr;
  std::array<TFq_panel*, kSlots + 1> ElementIcons{};
  std::array<TFq_FixedButton*, kSlots + 1> KickButtons{};
  std::array<TFq_panel*, kSlots + 1> ClassIcons{};
  // Member portraits 1..5, each made when a member is first drawn or copied
  // into it (Portrait); 0 is never shown.
  std::array<std::unique_ptr<THuman>, kSlots + 1> Portraits;
  THuman& Portrait(int32_t n);
  std::array<bool, kSlots + 1> PortraitInUse{};
  std::vector<std::string> HoverLines;

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void DblClick() override;

  // The reset of entering the world.
  void Reset();
  void SelectPage(int32_t n);
  void OpenCreateWindow();
  void OpenFromGroup();
  void AskLeave();
  void AskEnter();
  bool IsInstanceHidden(uint16_t id) const;
  void ShowMissionTab();
  void ShowInfoTab();
  void LayoutPageButtons(bool InRoom);
  void ClearRoomStatus();
  // The room the server placed the player in; nothing outside the
  // instance maps.
  void FillRoomStatus(uint16_t Room, uint8_t Count, uint32_t Creator);
  void LoadTimeLimit();
  // The first queue row of the room: its count, and no creator once the
  // creator left.
  void UpdateRoomRow(uint16_t Room, uint8_t Count, uint8_t WasCreator);
  bool IsRoomListed(uint16_t Room) const;
  // Row buttons 1..5 and the page arrows.
  void JoinRow(int32_t n);
  void PrevQueuePage();
  void NextQueuePage();
  void PrevMemberPage();
  void NextMemberPage();
  void StartQueue();
  void LeaveConfirmed();
  void EnterConfirmed();
  // Member slot 1..5 of the members page.
  void AskKick(int32_t n);
  void SendKick();
  bool CanKick(int32_t n) const;
  // 1..5 under a window-relative point of the members page, else 0.
  int32_t MemberSlotAt(int32_t X, int32_t Y) const;
  void WhisperToSlot(int32_t n);
  // The remaining time as the overlay and the info page write it.
  std::string RemainingText() const;
  // Once a minute of the monotonic clock, while started, a minute less.
  void TickMinute();
  // The overlay: the remaining time and the open objectives.
  void DrawRoomTimer(int32_t x, int32_t y);

  // The digit strip's page number and count; shared with the creation
  // window.
  static void DrawPageNumber(int32_t x, int32_t y, int32_t page, int32_t count);

  // The open objectives from (x, y): texts only, or with their icons in two
  // columns; HideDone leaves completed ones out.
  void DrawObjectives(int32_t x, int32_t y, int32_t LineStep, int32_t Style, uint32_t Colour,
                      bool HideDone, bool IconMode);
  void DrawPage();
  void DrawInfoPage();
  void DrawMemberPage();
  void DrawQueuePage();
  void SetHoverLines(const std::string& Creator, int32_t ListWidth, int32_t Y, int32_t X);
  void DrawHoverPanel();
  // World player slot -> portrait 1..5.
  void CopyWorldPlayer(int32_t Slot, int32_t n);

  // Replies of major 85, payload from the minor on.
  void RevRoomList(std::string_view Payload);
  void RevResult(std::string_view Payload);
  void RevRoomState(std::string_view Payload);
  void RevMemberList(std::string_view Payload);
  void RevMemberJoined(std::string_view Payload);
  void RevRoomAdded(std::string_view Payload);
  void RevTimer(std::string_view Payload);
  void RevObjectives(std::string_view Payload);
  void RevRoomClosed(std::string_view Payload);
  void RevMemberLeft(std::string_view Payload);
  void RevStartCount(std::string_view Payload);
  void RevHiddenInstances(std::string_view Payload);
};

extern TDupMisForm* DupMisForm;

// The chat line of a slain objective: capped pieces as the log shows them.
std::string DupKillAnnouncement(uint16_t Npc, const std::string& Names);

// Every reply and request of major 85.
void RegisterDupMisMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_dupMis(registration::WindowRegistry& Factories);
// The world entry's window-reset row.
void RegisterDupMisReset(registration::StepRegistry& WindowReset);
