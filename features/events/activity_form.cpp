// The event calendar's model: the records, the list lines, the states the
// server sends, the icon's flash, entering an event and the walk to its NPC.
// The controls and the drawing are in activity_windows.cpp.
#include "features/events/activity_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/map_npc.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/event_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/world_players.h"

// Keeps the event calendar's data and acts on what the player picks from it. RevEventRecords
// stores the records by slot; RevEventStates then sets their states, fills the list and rebuilds
// LineMap, which turns a list line into a record slot, with 0 for no event. A chosen line goes
// through AskToGo and, after the confirmation, EnterSelectedEvent sends the request. RevGoToEvent
// only notes a walk, which PaintTree retries until the event's scene is ready. Records must arrive
// before states, as the lines are built from them.
THv_ActivityForm* Hv_ActivityForm = nullptr;

namespace {

constexpr uint8_t kLuckyStarType = 21;
constexpr uint8_t kNeverNearestType = 27;
constexpr uint8_t kTeamMember = 2;

TActivityLinks g_activityLinks;

// Low byte first: the bytes 0x34 0x12 give 0x1234.
uint16_t U16At(const std::array<uint8_t, TActivityRec::kSize>& raw, size_t at) {
  return uint16_t(raw[at] | raw[at + 1] << 8);
}

// A length byte above the field's capacity keeps what the field holds, but
// never half a double-byte character.
std::string ShortString(const std::array<uint8_t, TActivityRec::kSize>& raw, size_t at,
                        size_t capacity) {
  const size_t len = std::min<size_t>(raw[at], capacity);
  std::string s(reinterpret_cast<const char*>(raw.data() + at + 1), len);
  // Bytes from 0x80 up start a two-byte character. For 'A' followed by a lone 0xA4, whole stops at
  // 1, since 1 + 2 is past the end, and the lone byte is cut off.
  size_t whole = 0;
  while (whole < s.size()) {
    const size_t step = uint8_t(s[whole]) >= 0x80 ? 2 : 1;
    if (whole + step > s.size()) break;
    whole += step;
  }
  s.resize(whole);
  return s;
}

std::string TwoDigits(int64_t v) {
  return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v);
}

std::string ClockText(int64_t hhmm) {
  return TwoDigits(hhmm / 100) + ":" + TwoDigits(hhmm % 100);
}

std::string PadTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

// The fixed end dates of some dated events.
const char* FixedEndDate(uint8_t type) {
  switch (type) {
    case 46:
      return "09/02";
    case 49:
      return "01/06";
    case 50:
      return "01/10";
    case 51:
      return "02/03";
    case 53:
      return "02/06";
    case 54:
      return "02/24";
    case 55:
      return "02/20";
    case 61:
      return "01/13";
    case 71:
      return "01/01";
    case 74:
      return "02/21";
    default:
      return nullptr;
  }
}

// The end day of a dated event: the start day plus the whole days of the
// duration, and one more when the remaining hours pass midnight. The month
// is kept as it is.
std::string DatedEnd(const TActivityRec& rec) {
  if (const char* fixed = FixedEndDate(rec.Type)) return fixed;
  const int64_t month = (int64_t(rec.StartDate) / 100) % 100;
  const int64_t day = int64_t(rec.StartDate) % 100;
  // A StartDate ending in 0315 with StartTime 2200 and 180 minutes gives hours = 3 and days = 0;
  // 2200 + 300 = 2500 is past 2399, so the day becomes 16 and the text 03/16.
  const int64_t hours = rec.Duration / 60;
  int64_t days = hours / 24;
  if (int64_t(rec.StartTime) + 100 * (hours % 24) > 2399) ++days;
  return TwoDigits(month) + "/" + TwoDigits(day + days);
}

void TimedBox(const char* text, int32_t ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, ms, false, false);
}

// Now as the decimal HHMM of the local clock.
int32_t NowHhmm() {
  const double now = Now();
  const double dayFraction = now - std::floor(now);
  // The small addition keeps a product just under a whole minute from being truncated to the
  // minute before. Minute 810 gives 13 * 100 + 30 = 1330.
  const int32_t minutes = int32_t(dayFraction * 1440.0 + 1e-6);
  return (minutes / 60) * 100 + minutes % 60;
}

// A missing mark id, table, player or table entry counts as unseen, so RevEventStates may still
// flash the icon.
bool MarkSeen(int16_t markId) {
  if (markId == 0 || !MarkTable || !LocalPlayer) return false;
  const uint16_t id = uint16_t(markId);
  if (MarkTable->IndexOf(id) == 0) return false;
  const uint16_t flag = MarkTable->RecordOf(id).U16(tables::mark_field::Number);
  return LocalPlayer->TestFlagBit(flag) == 1;
}

bool InGuild() {
  return LocalPlayer && LocalPlayer->GuildId != 0;
}

bool IsTeamMember() {
  return LocalPlayer && LocalPlayer->TeamRole == kTeamMember;
}

// Slot 0 passes, since LineMap uses it for no event. The exception leaves the packet handler, and
// entries stored before it stay.
void CheckSlot(int32_t slot) {
  if (slot < 0 || slot > THv_ActivityForm::kSlots)
    throw net::RangeError("event calendar slot above 100");
}

}  // namespace

TActivityLinks& ActivityLinks() {
  return g_activityLinks;
}

void ResetActivityLinks() {
  g_activityLinks = TActivityLinks{};
}

TActivityRec TActivityRec::Parse(std::string_view bytes) {
  TActivityRec rec;
  // Input shorter than kSize leaves the remaining bytes at their initial values. Raw is kept
  // whole, so bytes without a field of their own, such as 25 to 28, stay available.
  for (size_t i = 0; i < kSize && i < bytes.size(); ++i)
    rec.Raw[i] = uint8_t(bytes[i]);
  const auto& r = rec.Raw;
  rec.Daily = r[0];
  // A short string takes one length byte plus its capacity: the name fills 1 to 17, so Type
  // follows at 18, and the description fills 35 to 185, so State follows at 186.
  rec.Name = ShortString(r, 1, 16);
  rec.Type = r[18];
  rec.StartTime = U16At(r, 19);
  rec.Duration = U16At(r, 21);
  rec.Scene = U16At(r, 23);
  rec.NpcIndex = int16_t(U16At(r, 29));
  rec.StartDate = int32_t(uint32_t(U16At(r, 31)) | uint32_t(U16At(r, 33)) << 16);
  rec.Description = ShortString(r, 35, 150);
  rec.State = r[186];
  rec.LevelLimit = r[187];
  rec.MarkId = int16_t(U16At(r, 188));
  return rec;
}

std::string ActivityLine(const TActivityRec& rec) {
  if (rec.State == 255) return CutBig5Text(CutBig5Text(rec.Name + "    ", 20) + "On hold", 32);
  std::string line;
  if (rec.Daily == 0 && rec.StartDate == 0 && rec.Duration == 0) {
    line = PadTo(rec.Name, 32);
  } else if (rec.Daily != 0) {
    // Minutes are carried by hand because the times are decimal HHMM: 1950 with 90 minutes gives
    // 50 + 90 = 140, then (19 + 2) * 100 + 20 = 2120, shown as 21:20.
    const int64_t minutes = rec.StartTime % 100 + int64_t(rec.Duration);
    const int64_t end = (rec.StartTime / 100 + minutes / 60) * 100 + minutes % 60;
    line = CutBig5Text(rec.Name + " ", 17) + ClockText(rec.StartTime) + "     " + ClockText(end);
  } else {
    const int64_t month = (int64_t(rec.StartDate) / 100) % 100;
    const int64_t day = int64_t(rec.StartDate) % 100;
    line = CutBig5Text(rec.Name + " ", 17) + TwoDigits(month) + "/" + TwoDigits(day) + "     " +
           DatedEnd(rec);
  }
  switch (rec.State) {
    case 0:
      return line + "    Soon";
    case 1:
      return line + "    Ongoing";
    case 2:
      return line + "    Over";
    default:
      return line;
  }
}

THv_ActivityForm::~THv_ActivityForm() {
  // The test keeps the global intact if it already points to another form. The callback in AskToGo
  // relies on the null to notice that the form is gone.
  if (Hv_ActivityForm == this) Hv_ActivityForm = nullptr;
}

const TActivityRec& THv_ActivityForm::Record(int32_t slot) const {
  CheckSlot(slot);
  return Records[size_t(slot)];
}

// Lines count from 1. A line out of range gives 0, the same answer as a line without an event, so
// callers need only one test.
uint8_t THv_ActivityForm::SlotOfLine(int32_t n) const {
  if (n < 1 || n > kSlots) return 0;
  return LineMap[size_t(n)];
}

void THv_ActivityForm::RevEventRecords(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t count = r.u8();
  // Records carry no slot number here: the first goes to slot 1, the second to slot 2. Slots
  // beyond count keep their earlier records.
  for (int32_t i = 0; i < count; ++i) {
    CheckSlot(i + 1);
    r.need(TActivityRec::kSize);
    Records[size_t(i + 1)] = TActivityRec::Parse(r.bytes(TActivityRec::kSize));
  }
}

void THv_ActivityForm::RevEventStates(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t count = r.u8();
  // Cleared first so that lines of a longer earlier list can't still point to slots.
  LineMap.fill(0);
  if (count == 0) return;
  if (EventList) EventList->Clear();
  NearestSlot = 0;
  const int32_t now = NowHhmm();
  for (int32_t n = 1; n <= count; ++n) {
    // The list maps 100 lines: a longer one ends there, as a bad slot does.
    if (n > kSlots) throw net::RangeError("event calendar line above 100");
    const uint8_t slot = r.u8();
    const uint8_t state = r.u8();
    CheckSlot(slot);
    TActivityRec& rec = Records[slot];
    rec.State = state;
    rec.Raw[186] = state;
    if (EventList) EventList->AddLine(ActivityLine(rec), "", "");
    LineMap[size_t(n)] = slot;
    if (state != 1) continue;
    // Noticed limits the flash to once per slot until ClearNotices. It is set even when the icon
    // was already flashing or the mark was seen.
    if (Noticed[slot] == 0) {
      if (!links::Ask(g_activityLinks.EventIconFlashing, false) && !MarkSeen(rec.MarkId))
        links::Call(g_activityLinks.FlashEventIcon);
      Noticed[slot] = 1;
    }
    if (rec.Type != kLuckyStarType && rec.Type != kNeverNearestType) {
      if (NearestSlot == 0 || std::abs(int32_t(rec.StartTime) - now) <
                                  std::abs(int32_t(Records[NearestSlot].StartTime) - now))
        NearestSlot = slot;
    } else if (LuckyStarNoted == 0) {
      LuckyStarSlot = slot;
      LuckyStarNoted = 1;
    }
  }
  CurrentPage = 1;
  PageCount = uint8_t(count / kLinesPerPage + (count % kLinesPerPage != 0 ? 1 : 0));
}

void THv_ActivityForm::RevGoToEvent(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  CheckSlot(slot);
  PendingWalkSlot = slot;
  PendingWalk = 1;
}

void THv_ActivityForm::RevDayNumber(std::string_view payload) {
  net::Reader r(payload);
  DayNumber = r.u8();
}

void THv_ActivityForm::Show() {
  if (PlayingOnInterserver()) return;
  // While the icon flashes, opening the calendar can lead to an event instead. Each branch zeroes
  // its slot before it returns, so a later Show moves on to the next case and finally to the
  // calendar itself.
  const bool flashing = links::Ask(g_activityLinks.EventIconFlashing, false);
  if (flashing && LuckyStarSlot != 0 && Records[LuckyStarSlot].Type == kLuckyStarType) {
    LuckyStarSlot = 0;
    links::Call(g_activityLinks.ShowLuckyStarInfo);
    return;
  }
  if (flashing && NearestSlot != 0) {
    const uint8_t slot = NearestSlot;
    NearestSlot = 0;
    if (Hv_ActivitySubInfo) Hv_ActivitySubInfo->ShowEvent(slot);
    return;
  }
  TFq_Form::Show();
}

void THv_ActivityForm::SelectLine(int32_t Line) {
  // Line counts from 0 but LineMap from 1, which leaves SelectedLine 0 free to mean that nothing
  // is selected.
  if (Line < 0 || Line >= kSlots) return;
  SelectedLine = uint8_t(Line + 1);
}

bool THv_ActivityForm::RefuseByState(uint8_t state) {
  switch (state) {
    case 0:
      TimedBox("Not started yet", 2000);
      return true;
    case 2:
      TimedBox("Event has ended", 2000);
      return true;
    case 255:
      TimedBox("Event closed", 2000);
      return true;
    default:
      return false;
  }
}

// Callers must set SelectedLine first: on OK, EnterSelectedEvent takes the slot from SelectedLine,
// not from the argument. The stronghold goes through its own link and needs a guild.
void THv_ActivityForm::AskToGo(uint8_t slot, bool hideOnCurrentScene) {
  const TActivityRec& rec = Records[slot];
  if (RefuseByState(rec.State)) return;
  if (rec.Scene != kStrongholdScene) {
    if (hideOnCurrentScene && LocalPlayer && LocalPlayer->MapNo == rec.Scene) {
      Hide();
      return;
    }
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Go to event location?", false,
          [] {
            if (Hv_ActivityForm) Hv_ActivityForm->EnterSelectedEvent();
          },
          [] {}, false);
    return;
  }
  if (InGuild()) {
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Go to event location?", false, [] { links::Call(ActivityLinks().GoToStronghold); },
          [] {}, false);
  } else {
    TimedBox(kActivityNotEligible, 2000);
  }
}

void THv_ActivityForm::ActOnLine(int32_t Line) {
  if (PlayingOnInterserver()) return;
  if (Line < 0 || Line >= kSlots) return;
  SelectedLine = uint8_t(Line + 1);
  const uint8_t slot = LineMap[SelectedLine];
  const TActivityRec& rec = Records[slot];
  if (rec.State == 1 && rec.Type == kLuckyStarType) {
    links::Call(g_activityLinks.ShowLuckyStarInfo);
    Hide();
    return;
  }
  if (rec.Scene == 0) return;
  AskToGo(slot, false);
}

void THv_ActivityForm::GoToClick() {
  if (PlayingOnInterserver()) return;
  if (SelectedLine == 0) return;
  const uint8_t slot = LineMap[SelectedLine];
  if (Records[slot].Scene == 0) return;
  AskToGo(slot, true);
}

void THv_ActivityForm::EnterSelectedEvent() {
  if (PlayingOnInterserver()) return;
  if (TeleportRefused()) return;
  if (IsTeamMember()) {
    TimedBox("Cant do in team", 1000);
    return;
  }
  if (SelectedLine == 0) return;
  const uint8_t slot = LineMap[SelectedLine];
  // Tested again because the state may have changed while the question was open.
  if (RefuseByState(Records[slot].State)) return;
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
  // The slot is stored as one raw byte, not as digits: slot 12 becomes a single char of value 12.
  SelectedSlotText = std::string(1, char(slot));
  if (FConnect) FConnect->Send(88, 14, 0);
}

void THv_ActivityForm::NextPage() {
  if (EventList) EventList->PageDown();
  if (CurrentPage < PageCount) ++CurrentPage;
}

void THv_ActivityForm::PrevPage() {
  if (EventList) EventList->PageUp();
  if (CurrentPage > 1) --CurrentPage;
}

void THv_ActivityForm::ClearNotices() {
  Noticed.fill(0);
}

void THv_ActivityForm::WalkToEventNpc() {
  if (PendingWalk == 0 || PlayingOnInterserver()) return;
  const TActivityRec& rec = Records[PendingWalkSlot];
  // Returning here keeps PendingWalk set, so the next PaintTree tries again. This is the wait for
  // the map change and, below, for the scene to be ready.
  if (!LocalPlayer || LocalPlayer->MapNo != rec.Scene) return;
  if (!HumManage || HumManage->SceneReady == 0) return;
  const int32_t npc = rec.NpcIndex;
  const int32_t roles = EventManage ? EventManage->Tables.RoleCount() : 0;
  // NPC numbers run from 1. Without EventManage, roles is 0 and the test fails. The pending walk
  // is dropped either way, so a missing NPC isn't looked for again on each paint.
  if (npc > 0 && npc <= roles && npc <= int32_t(kMaxMapNpcs) && MapNpcs[size_t(npc)]) {
    Hide();
    TTargetRecord& target = HumManage->SelectedTarget;
    target.Active = 1;
    target.Kind = 3;
    target.Index = npc;
    target.Id = MapNpcs[size_t(npc)]->TargetId;
    ClickTargetActor(*MapNpcs[size_t(npc)], true);
  }
  PendingWalk = 0;
}

void THv_ActivityForm::PaintTree(TFq_HInputDevice& Device) {
  WalkToEventNpc();
  TFq_Form::PaintTree(Device);
}

// The calendar's current event is the one of the selected line.
uint8_t CalendarEventKind() {
  if (!Hv_ActivityForm) return 0;
  const uint8_t slot = Hv_ActivityForm->SlotOfLine(Hv_ActivityForm->SelectedLine);
  return slot == 0 ? 0 : Hv_ActivityForm->Records[slot].Type;
}

void SetCalendarScene(uint32_t scene) {
  // Scene holds 16 bits: 65,536 would be stored as 0, which ActOnLine and GoToClick take as no
  // place to go.
  if (!Hv_ActivityForm || scene > 65'535) return;
  const uint8_t slot = Hv_ActivityForm->SlotOfLine(Hv_ActivityForm->SelectedLine);
  if (slot != 0) Hv_ActivityForm->Records[slot].Scene = uint16_t(scene);
}
