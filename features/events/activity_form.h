#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_SelectText;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// One scheduled event as the server sends it: a record of 190 bytes.
struct TActivityRec {
  static constexpr size_t kSize = 190;
  std::array<uint8_t, kSize> Raw{};  // as received (the social window reads it whole)

  uint8_t Daily = 0;  // non-zero: a time of day; 0: a dated event
  std::string Name;   // at most 16 bytes
  uint8_t Type = 0;
  uint16_t StartTime = 0;  // HHMM
  uint16_t Duration = 0;   // minutes
  uint16_t Scene = 0;      // 0 none; kStrongholdScene the guild's stronghold
  int16_t NpcIndex = 0;
  int32_t StartDate = 0;    // YYYYMMDD
  std::string Description;  // at most 150 bytes
  uint8_t State = 0;        // 0 soon, 1 ongoing, 2 over, 255 on hold
  uint8_t LevelLimit = 0;
  int16_t MarkId = 0;  // the mark whose flag bit says the event was seen

  static TActivityRec Parse(std::string_view bytes);  // exactly kSize bytes
};

// The calendar's list line of an event in its current state.
std::string ActivityLine(const TActivityRec& rec);
// The refusal of a stronghold event to a player outside a guild.
inline constexpr const char* kActivityNotEligible =
    "\xA4\xA3\xB2\xC5\xA6\x58\xB0\xD1\xA5\x5B\xA6\xB9\xAC\xA1\xB0\xCA\xB8\xEA\xAE\xE6";
// The blessing event's kind, whose scene the blessing notices set.
uint8_t CalendarEventKind();
void SetCalendarScene(uint32_t scene);

// What the calendar asks of windows that have not landed or lie above it;
// the program fills the slots (app/links_events.cpp). Neutral answers in
// the comments.
struct TActivityLinks {
  // The event icon of the mini-map frame: whether it flashes (false) and
  // starting its flash (nothing).
  std::function<bool()> EventIconFlashing;
  std::function<void()> FlashEventIcon;
  // The lucky-star information window (nothing).
  std::function<void()> ShowLuckyStarInfo;
  // The walk to the guild's stronghold (nothing).
  std::function<void()> GoToStronghold;
};
TActivityLinks& ActivityLinks();
void ResetActivityLinks();

// The event calendar: the server's scheduled events with their times and
// states, the event icon's flash, entering an event and the walk to its NPC.
class THv_ActivityForm : public TFq_Form {
 public:
  static constexpr int32_t kSlots = 100;
  static constexpr int32_t kWidth = 393;
  static constexpr int32_t kHeight = 460;
  static constexpr uint8_t kLinesPerPage = 5;
  static constexpr uint16_t kStrongholdScene = 63'251;

  THv_ActivityForm();
  ~THv_ActivityForm() override;

  // Replies, payload from the minor on. A slot above 100 raises RangeError
  // with what came before it kept.
  void RevEventRecords(std::string_view payload);  // 88/18
  void RevEventStates(std::string_view payload);   // 88/19
  void RevGoToEvent(std::string_view payload);     // 88/20
  void RevDayNumber(std::string_view payload);     // 88/39

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void SelectLine(int32_t Line);
  void ActOnLine(int32_t Line);
  void GoToClick();
  void EnterSelectedEvent();
  void NextPage();
  void PrevPage();
  void ClearNotices();
  void WalkToEventNpc();

  // The slot of list line n (1-based), 0 for none or outside the map.
  uint8_t SlotOfLine(int32_t n) const;
  // Slot 0..100; a slot beyond raises RangeError.
  const TActivityRec& Record(int32_t slot) const;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* GoToButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_SelectText* EventList = nullptr;

  std::string SelectedSlotText;  // one byte: the slot 88/14 carries
  uint8_t PageCount = 1;
  uint8_t CurrentPage = 1;
  uint8_t SelectedLine = 0;  // list line + 1; 0 none
  uint8_t PendingWalk = 0;
  uint8_t PendingWalkSlot = 0;
  std::array<TActivityRec, kSlots + 1> Records{};
  uint8_t DayNumber = 0;
  std::array<uint8_t, kSlots + 1> LineMap{};  // line 1..100 to slot
  uint8_t NearestSlot = 0;
  uint8_t LuckyStarSlot = 0;
  std::array<uint8_t, kSlots + 1> Noticed{};  // slots 1..100
  uint8_t LuckyStarNoted = 0;

 private:
  // The refusal of an event's state; true when one was shown.
  static bool RefuseByState(uint8_t state);
  // Steps 4 to 6 of acting on a line, for the slot.
  void AskToGo(uint8_t slot, bool hideOnCurrentScene);
};

// The detail window of one event, opened from the flashing event icon.
class THv_ActivitySubInfo : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 212;
  static constexpr int32_t kHeight = 312;

  THv_ActivitySubInfo();
  ~THv_ActivitySubInfo() override;

  void ShowEvent(int32_t Slot);
  void GoToClick();
  void EnterEvent();
  void Paint() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* GoToButton = nullptr;
  TFq_FixedButton* TeleportButton = nullptr;
  uint16_t Slot = 0;
};

extern THv_ActivityForm* Hv_ActivityForm;
extern THv_ActivitySubInfo* Hv_ActivitySubInfo;

// 88/2, 88/3, 88/18..20, 88/26, 88/39 and the request 88/14.
void RegisterActivityMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_activity(registration::WindowRegistry& Factories);
// The world entry forgets the lucky-star choice; the return to the server
// list forgets the notices.
void RegisterActivitySteps(registration::StepRegistry& Entry, registration::StepRegistry& Return);
