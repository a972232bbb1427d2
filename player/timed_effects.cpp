/*
 * Turns the server's timed-effect messages into state of the local player and short notices on
 * screen. RegisterTimedEffectMessages binds message codes to methods that run on LocalPlayer; a
 * method typically reads a sub-code byte, updates its state field and shows a text through Notice.
 * The timed entries also change between messages: RevTimedEntries stores and stamps them, and
 * CountDownTimedEntries wears them down by the clock. The chat log and the icon bar are reached
 * through the slots of TimedEffectLinks, which other code fills.
 */
#include "player/timed_effects.h"

#include <array>
#include <cstdint>
#include <string>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

constexpr const char* kTimedEffectOwner = "timed effects";
constexpr int32_t kNoticeMs = 1500;
constexpr int32_t kCloverMs = 1300;
constexpr int32_t kAddictionMs = 7000;
// Index byte, 16-bit item and 8-byte seconds: 1 + 2 + 8.
constexpr size_t kTimedRecordSize = 11;
constexpr size_t kLastTimedIndex = 30;
constexpr double kTenDaysSeconds = 864000;
// Now() counts in days, so a difference of two stamps times this gives seconds.
constexpr double kSecondsPerDay = 86400;

void Notice(const std::string& text, int32_t ms = kNoticeMs) {
  ShowTimedMessage(text, ms);
}

// The value after a sub-code: absent, one byte when exactly one byte
// follows, else 32 bits.
bool ReadShortOrLong(net::Reader& r, uint32_t& v) {
  // Two or three bytes left also give a single byte, since the 32-bit read needs four. With
  // nothing left v keeps the caller's value, and callers end there with the sub-code already
  // stored.
  const size_t left = r.remaining();
  if (left == 0) return false;
  v = left < 4 ? r.u8() : r.u32();
  return true;
}

void AddictionNotice(const std::string& text) {
  Notice(text, kAddictionMs);
  links::Call(TimedEffectLinks().AddNoticeLine, text);
}

}  // namespace

namespace {

// "<name> time left:" held to 24 bytes, then the time.
std::string TimeLeftText(uint16_t item, uint32_t minutes) {
  std::string head = (ItemTable ? ItemTable->GetName(item) : std::string()) + " time left:";
  if (head.size() > 24) head.resize(24);
  return head + MinutesText(minutes);
}

// Memory booster and equipment protection replies do nothing on PK maps
// and in the map group of 10507.
bool GatedMap() {
  const uint16_t map = LocalPlayer ? LocalPlayer->MapNo : 0;
  return IsPkMap(map) || IsMapGroup10507(map);
}

// The position i ties these lists to the buff bits and to row i + 2 of StatBuffValueTable, whose
// column is the level less 1, so the order of all of them must change together.
constexpr std::array<const char*, 5> kBuffLabels = {"ATK up+ ", "DEF up+", "MATK up+ ", "MDEF up+ ",
                                                    "SPD up+"};
constexpr std::array<const char*, 5> kBuffNames = {"ATK up ", "DEF up ", "MATK up ", "MDEF up ",
                                                   "SPD up "};
// The five buffs are fields 3..7 of the buff bits.
uint8_t BuffLevel(uint32_t bits, size_t buff) {
  // Buff 0 sits in bits 8 to 11 and buff 4 in bits 24 to 27: 0x300 gives level 3 for buff 0.
  return uint8_t((bits >> (4 * (buff + 2))) & 15);
}

// Parts that are 0 are left out: 1505 minutes give "1Day 1hr5min". The text for 0 minutes is
// empty, and the caller skips such buffs beforehand.
std::string BuffTimeText(uint32_t m) {
  std::string text;
  if (m / 1440 != 0) text += std::to_string(m / 1440) + "Day ";
  if ((m / 60) % 24 != 0) text += std::to_string((m / 60) % 24) + "hr";
  if (m % 60 != 0) text += std::to_string(m % 60) + "min";
  return text;
}

}  // namespace

const std::array<std::array<uint16_t, 5>, 7> TPlayerTimedState::StatBuffValueTable = {{
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
}};

// One 16-bit number carries two things: the last three decimal digits are the minutes and the
// ten-thousands the kind. 20045 means 45 minutes of kind 2.
void TPlayerTimedState::RevHypnoticClock(std::string_view payload) {
  net::Reader r(payload);
  switch (r.u8()) {
    case 1: {
      r.need(4);
      const uint16_t v = r.u16();
      const uint16_t item = r.u16();
      HypnoticClockState = 1;
      Notice(TimeLeftText(item, v % 1000));
      HypnoticClockKind = uint8_t(v / 10000);
      break;
    }
    case 2:
      Notice("Hypnotic clock time is max");
      break;
    case 3:
      HypnoticClockState = 2;
      Notice("Hypnotic expired");
      break;
    case 4: {
      r.need(2);
      const uint16_t v = r.u16();
      if (v % 1000 != 0) HypnoticClockState = 1;
      Notice("Hypnotic time left:" + MinutesText(v % 1000));
      HypnoticClockKind = uint8_t(v / 10000);
      break;
    }
    default:
      break;
  }
}

// Works as RevHypnoticClock with a wider number: the last four digits are minutes, the hundred
// millions the kind, so 300000090 is 90 minutes of kind 3. On gated maps the reply is dropped
// before reading and the earlier state stays.
void TPlayerTimedState::RevMemoryBooster(std::string_view payload) {
  if (GatedMap()) return;
  net::Reader r(payload);
  switch (r.u8()) {
    case 1: {
      r.need(6);
      const uint32_t v = r.u32();
      const uint16_t item = r.u16();
      MemoryBoosterState = 1;
      Notice(TimeLeftText(item, v % 10000));
      MemoryBoosterKind = uint8_t(v / 100000000);
      break;
    }
    case 2:
      Notice("Memory Booster duration reached max");
      break;
    case 3:
      MemoryBoosterState = 2;
      Notice("Memory Booster expired");
      break;
    case 4: {
      r.need(4);
      const uint32_t v = r.u32();
      if (v % 10000 != 0) MemoryBoosterState = 1;
      Notice("Memory Booster Time: " + MinutesText(v % 10000));
      MemoryBoosterKind = uint8_t(v / 100000000);
      break;
    }
    default:
      break;
  }
}

// Sub-code 2 brings the levels and sub-code 1 the remaining minutes. The minutes are matched with
// the stored levels, so they show nothing for a buff whose stored level is 0.
void TPlayerTimedState::RevStatBuffs(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = r.u8();
  if (s == 1) {
    r.need(2 * kBuffLabels.size());
    std::string text;
    for (size_t i = 0; i < kBuffLabels.size(); ++i) {
      const uint16_t minutes = r.u16();
      const uint8_t level = BuffLevel(StatBuffBits, i);
      // The field can hold 0 to 15 while the table has five columns, so other levels are passed
      // over. The minutes are read before this test to keep the reader on the right buff.
      if (level < 1 || level > 5 || minutes == 0) continue;
      if (!text.empty()) text += "\r";
      text += kBuffLabels[i] + std::to_string(StatBuffValueTable[i + 2][level - 1U]) + ": " +
              BuffTimeText(minutes);
    }
    if (!text.empty()) Notice(text, 2000);
  } else if (s == 2) {
    r.need(5);
    const uint32_t bits = r.u32();
    const uint8_t sound = r.u8();
    // A smaller number is taken as a sign that a buff ended, and each buff whose field differs
    // gets a notice: 0x1100 to 0x1000 reports ATK alone.
    if (StatBuffBits > bits) {
      const uint32_t changed = StatBuffBits ^ bits;
      for (size_t i = 0; i < kBuffNames.size(); ++i)
        if (BuffLevel(changed, i) != 0) Notice(std::string(kBuffNames[i]) + " Time expired", 2000);
    }
    StatBuffBits = bits;
    if (sound == 1) PlaySoundByName("sound\\wav0152.wav");
  }
}

// 90 gives "1hr 30min", 120 gives "2hr 0min" and 45 gives "45min".
std::string MinutesText(uint32_t minutes) {
  const uint32_t h = minutes / 60;
  const std::string m = std::to_string(minutes % 60) + "min";
  return h == 0 ? m : std::to_string(h) + "hr " + m;
}

TTimedEffectLinks& TimedEffectLinks() {
  static TTimedEffectLinks links;
  return links;
}

// Writes the same ExpPotionState as RevExpPotion. The state is stored even when no value follows;
// the value just picks the notice, with 0 under sub-code 1 meaning that the duration is full.
void TPlayerTimedState::RevExpBonusTime(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = r.u8();
  ExpPotionState = s;
  uint32_t v = 0;
  if (!ReadShortOrLong(r, v)) return;
  if (s == 1)
    Notice(v == 0 ? std::string("EXP bonus duration reached max")
                  : "EXP bonus time remain: " + MinutesText(v));
  else if (s == 2 && v == 1)
    Notice("EXP bonus disappered!");
}

void TPlayerTimedState::RevClover(std::string_view payload) {
  net::Reader r(payload);
  switch (r.u8()) {
    case 0:
      CloverActive = 0;
      break;
    case 1:
      r.need(4);
      CloverActive = 1;
      Notice("Clover time remain:" + MinutesText(r.u32()), kCloverMs);
      break;
    case 2:
      CloverActive = 0;
      Notice("Clover expired", kCloverMs);
      break;
    case 3:
      Notice("Clover time at max", kCloverMs);
      break;
    // The value of sub-code 4 is taken as minutes, like sub-code 1's.
    case 4:
      r.need(4);
      Notice("Clover time remain:" + MinutesText(r.u32()), kCloverMs);
      break;
    default:
      break;
  }
}

// With sub-code 2 the value tells two cases apart: not 0, the effect ended; 0, the pack is full.
void TPlayerTimedState::RevSpa(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = r.u8();
  SpaState = s;
  uint32_t v = 0;
  if (!ReadShortOrLong(r, v)) return;
  if (s == 1)
    Notice("Spa effect time:" + std::to_string(v) + "min");
  else if (s == 2)
    Notice(v != 0 ? "Spa effect disappear" : "Spa pack maxed!");
}

void TPlayerTimedState::RevProtection(std::string_view payload) {
  net::Reader r(payload);
  switch (r.u8()) {
    case 1:
      r.need(2);
      ProtectionActive = 1;
      Notice("Protection time:" + MinutesText(r.u16()));
      break;
    case 2:
      ProtectionActive = 1;
      break;
    case 3:
      ProtectionActive = 0;
      Notice("Protect expired");
      break;
    case 4:
      Notice("Effect in use");
      break;
    default:
      break;
  }
}

// A tick of 0 makes the next countdown start a new second. The count has to go to 0 with the
// entries, because it is what lets CountDownTimedEntries run.
void TPlayerTimedState::ClearTimedEntries() {
  TimedEntryCount = 0;
  TimedEntries.fill({});
  TimedEntryStamps.fill(0);
  TimedEntryTick = 0;
}

void TPlayerTimedState::ResetTimedEffects() {
  ClearTimedEntries();
  EquipProtectState = 0;
  EquipProtectFlag = 0;
}

// Minor 1 replaces the whole list, while minor 2 adds to it or overwrites single entries.
void TPlayerTimedState::RevTimedEntries(std::string_view payload) {
  net::Reader r(payload);
  if (r.minor() == 1) ClearTimedEntries();
  // The leading minor byte is not part of a record, and an incomplete record at the end is
  // ignored: 25 bytes give 24 / 11 = 2 records.
  const size_t records = (payload.size() - 1) / kTimedRecordSize;
  for (size_t i = 0; i < records; ++i) {
    const uint8_t index = r.u8();
    if (index > kLastTimedIndex) throw ERangeError();
    // Repeated entries still count; the count stops at 255 rather than
    // wrapping to 0, which would stop the countdown.
    if (TimedEntryCount == UINT8_MAX) throw ERangeError();
    ++TimedEntryCount;
    TTimedEntry& e = TimedEntries[index];
    e.Item = r.u16();
    e.Seconds = r.f64();
    TimedEntryStamps[index] = Now();
  }
}

// Works in steps of at least a second, but takes off the time since each entry's own stamp and not
// a fixed second, so late calls lose no time.
void TPlayer::CountDownTimedEntries() {
  if (TimedEntryCount == 0) return;
  const double now = Now();
  if (TimedEntryTick == 0) TimedEntryTick = now;
  if (!TimePassed(1000, TimedEntryTick)) return;
  size_t done = 0;
  for (size_t i = 1; i <= kLastTimedIndex && done < TimedEntryCount; ++i) {
    TTimedEntry& e = TimedEntries[i];
    // Written as a negated test so that a NaN from the message is skipped too.
    if (e.Item == 0 || !(e.Seconds > 0)) continue;
    e.Seconds -= (now - TimedEntryStamps[i]) * kSecondsPerDay;
    if (e.Seconds > kTenDaysSeconds) e.Seconds = kTenDaysSeconds;
    if (!(e.Seconds > 0)) e.Seconds = 0;
    // Without the new stamp the next step would take the same time off again.
    TimedEntryStamps[i] = now;
    ++done;
  }
  TimedEntryTick = now;
}

// Unlisted sub-codes, 5 and 7 among them, do nothing, and 6 leaves out the chat line that the
// others add.
void TPlayerTimedState::RevAntiAddiction(std::string_view payload) {
  net::Reader r(payload);
  const std::string head = "[Anti-addiction] ";
  const std::string fatigue = "\"fatigue\" game time, your revenue will drop -50%. ";
  switch (r.u8()) {
    case 0:
      AddictionNotice(head + "Your online time is 3 hours. You have entered the " + fatigue +
                      "Please log off ASAP!");
      break;
    case 1: {
      r.need(2);
      AddictionNotice(head + "Your online time is max" + std::to_string(r.u16()) + "hr");
      break;
    }
    case 2:
      AddictionNotice(head + "You have entered the " + fatigue +
                      "Log off, do physical activity, study, get a life!");
      break;
    case 3:
      AddictionNotice(head +
                      "You have entered the \"unhealthy\" game time. Please go offline "
                      "immediately! Otherwise your earnings will drop to 0 until your offline "
                      "time is 5 hr.");
      break;
    case 4:
      AddictionNotice("Can't start! Someone fatigued");
      break;
    case 6:
      Notice("Fatigue. Cant enter instance", kAddictionMs);
      break;
    case 8:
      AddictionNotice(head + "Unable to trigger NPC.");
      break;
    case 9:
      AddictionNotice(head + "Team member entered fatigued state. Can't trigger.");
      break;
    default:
      break;
  }
}

void TPlayerTimedState::RevTeleportAndProp(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = r.u8();
  if (s == 5) {
    Notice("Can't teleport from here", 4000);
  } else if (s == 6) {
    const uint8_t state = r.u8();
    const bool shown = r.boolean();
    CityPropActive = state;
    if (shown) Notice("Use prop success", 2000);
  }
}

// The index is numbered from 1. One outside the array changes nothing, yet the sound still plays.
void TPlayerTimedState::RevStatBonusLevel(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t index = r.u8();
  const uint8_t level = r.u8();
  if (index >= 1 && index <= StatBonusLevels.size()) StatBonusLevels[index - 1] = level;
  PlaySoundByName("sound\\SEB0300.wav");
}

void TPlayerTimedState::RevStatBonusLevels(std::string_view payload) {
  net::Reader r(payload);
  r.need(StatBonusLevels.size());
  for (uint8_t& level : StatBonusLevels)
    level = r.u8();
}

void TPlayerTimedState::RevEquipProtection(std::string_view payload) {
  if (GatedMap()) return;
  net::Reader r(payload);
  const uint8_t s = r.u8();
  if (s == 1 || s == 4) {
    r.need(2);
    const uint16_t word = r.u16();
    // Bit 15 is the flag and the rest are minutes: 0x805A is flag 1 with 90 minutes, shown as "1hr
    // 30min".
    const uint16_t minutes = word & 0x7FFF;
    if (s == 1 || minutes != 0) EquipProtectState = 1;
    const std::string m = std::to_string(minutes % 60) + "min";
    Notice("Equip Protection Time: " +
           (minutes / 60 != 0 ? std::to_string(minutes / 60) + "hr " + m : m));
    EquipProtectFlag = uint8_t(word >> 15);
  } else if (s == 2) {
    Notice("Equip Protection time reached max");
  } else if (s == 3) {
    EquipProtectState = 2;
    Notice("Equip Protect expired");
  }
}

void TPlayer::RevSecurityLock(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t on = r.u8();
  const uint8_t locked = r.u8();
  SecurityLockSet = on == 1 ? 1 : 0;
  LockedKinds[0] = locked == 1 ? 1 : 0;
}

void RegisterTimedEffectMessages(net::Dispatcher& handlers) {
  // A part's method is called on that part of the local player.
  const auto to = [](auto reply) {
    // LocalPlayer is looked up when a message arrives, not at registration, so a player created or
    // replaced later is served; without one the message is dropped.
    return [reply](std::string_view payload) {
      if (LocalPlayer) (LocalPlayer->*reply)(payload);
    };
  };
  handlers.on(5, 14, to(&TPlayer::RevExpBonusTime), kTimedEffectOwner);
  handlers.on(5, 15, to(&TPlayer::RevClover), kTimedEffectOwner);
  handlers.on(5, 16, to(&TPlayer::RevSpa), kTimedEffectOwner);
  handlers.on(5, 17, to(&TPlayer::RevExpPotion), kTimedEffectOwner);
  handlers.on(5, 22, to(&TPlayer::RevSpaNotice), kTimedEffectOwner);
  handlers.on(5, 25, to(&TPlayer::RevTeleportAndProp), kTimedEffectOwner);
  handlers.on(5, 27, to(&TPlayer::RevAntiAddiction), kTimedEffectOwner);
  handlers.on(5, 36, to(&TPlayer::RevExpBonusItems), kTimedEffectOwner);
  handlers.on(5, 37, to(&TPlayer::RevGuildExpBonus), kTimedEffectOwner);
  handlers.on(5, 39, to(&TPlayer::RevHypnoticClock), kTimedEffectOwner);
  handlers.on(5, 40, to(&TPlayer::RevMemoryBooster), kTimedEffectOwner);
  handlers.on(5, 42, to(&TPlayer::RevSecurityLock), kTimedEffectOwner);
  handlers.on(5, 43, to(&TPlayer::RevEquipProtection), kTimedEffectOwner);
  handlers.on(23, 119, to(&TPlayer::RevStatBuffs), kTimedEffectOwner);
  handlers.on(23, 175, to(&TPlayer::RevStatBonusLevel), kTimedEffectOwner);
  handlers.on(23, 176, to(&TPlayer::RevStatBonusLevels), kTimedEffectOwner);
  handlers.on(66, {1, 2}, to(&TPlayer::RevTimedEntries), kTimedEffectOwner);
  handlers.on(74, 3, to(&TPlayer::RevProtection), kTimedEffectOwner);
}
