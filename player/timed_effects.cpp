#include "player/timed_effects.h"

#include <array>
#include <cstdint>
#include <string>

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
constexpr size_t kTimedRecordSize = 11;
constexpr size_t kLastTimedIndex = 30;
constexpr double kTenDaysSeconds = 864000;
constexpr double kSecondsPerDay = 86400;

void Notice(const std::string& text, int32_t ms = kNoticeMs) {
  ShowTimedMessage(text, ms);
}

// The value after a sub-code: absent, one byte when exactly one byte
// follows, else 32 bits.
bool ReadShortOrLong(net::Reader& r, uint32_t& v) {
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

std::string MinutesText(uint32_t minutes) {
  const uint32_t h = minutes / 60;
  const std::string m = std::to_string(minutes % 60) + "min";
  return h == 0 ? m : std::to_string(h) + "hr " + m;
}

TTimedEffectLinks& TimedEffectLinks() {
  static TTimedEffectLinks links;
  return links;
}

void TPlayer::RevExpBonusTime(std::string_view payload) {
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

void TPlayer::RevClover(std::string_view payload) {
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

void TPlayer::RevSpa(std::string_view payload) {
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

void TPlayer::RevProtection(std::string_view payload) {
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

void TPlayer::ClearTimedEntries() {
  TimedEntryCount = 0;
  TimedEntries.fill({});
  TimedEntryStamps.fill(0);
  TimedEntryTick = 0;
}

void TPlayer::ResetTimedEffects() {
  ClearTimedEntries();
  EquipProtectState = 0;
  EquipProtectFlag = 0;
}

void TPlayer::RevTimedEntries(std::string_view payload) {
  net::Reader r(payload);
  if (r.minor() == 1) ClearTimedEntries();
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

void TPlayer::CountDownTimedEntries() {
  if (TimedEntryCount == 0) return;
  const double now = Now();
  if (TimedEntryTick == 0) TimedEntryTick = now;
  if (!TimePassed(1000, TimedEntryTick)) return;
  size_t done = 0;
  for (size_t i = 1; i <= kLastTimedIndex && done < TimedEntryCount; ++i) {
    TTimedEntry& e = TimedEntries[i];
    if (e.Item == 0 || !(e.Seconds > 0)) continue;
    e.Seconds -= (now - TimedEntryStamps[i]) * kSecondsPerDay;
    if (e.Seconds > kTenDaysSeconds) e.Seconds = kTenDaysSeconds;
    if (!(e.Seconds > 0)) e.Seconds = 0;
    TimedEntryStamps[i] = now;
    ++done;
  }
  TimedEntryTick = now;
}

void TPlayer::RevAntiAddiction(std::string_view payload) {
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

void TPlayer::RevTeleportAndProp(std::string_view payload) {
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

void TPlayer::RevStatBonusLevel(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t index = r.u8();
  const uint8_t level = r.u8();
  if (index >= 1 && index <= StatBonusLevels.size()) StatBonusLevels[index - 1] = level;
  PlaySoundByName("sound\\SEB0300.wav");
}

void TPlayer::RevStatBonusLevels(std::string_view payload) {
  net::Reader r(payload);
  r.need(StatBonusLevels.size());
  for (uint8_t& level : StatBonusLevels)
    level = r.u8();
}

void TPlayer::RevEquipProtection(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = r.u8();
  if (s == 1 || s == 4) {
    r.need(2);
    const uint16_t word = r.u16();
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
  const auto to = [](void (TPlayer::*reply)(std::string_view)) {
    return [reply](std::string_view payload) {
      if (LocalPlayer) (LocalPlayer->*reply)(payload);
    };
  };
  handlers.on(5, 14, to(&TPlayer::RevExpBonusTime), kTimedEffectOwner);
  handlers.on(5, 15, to(&TPlayer::RevClover), kTimedEffectOwner);
  handlers.on(5, 16, to(&TPlayer::RevSpa), kTimedEffectOwner);
  handlers.on(5, 25, to(&TPlayer::RevTeleportAndProp), kTimedEffectOwner);
  handlers.on(5, 27, to(&TPlayer::RevAntiAddiction), kTimedEffectOwner);
  handlers.on(5, 42, to(&TPlayer::RevSecurityLock), kTimedEffectOwner);
  handlers.on(5, 43, to(&TPlayer::RevEquipProtection), kTimedEffectOwner);
  handlers.on(23, 175, to(&TPlayer::RevStatBonusLevel), kTimedEffectOwner);
  handlers.on(23, 176, to(&TPlayer::RevStatBonusLevels), kTimedEffectOwner);
  handlers.on(66, {1, 2}, to(&TPlayer::RevTimedEntries), kTimedEffectOwner);
  handlers.on(74, 3, to(&TPlayer::RevProtection), kTimedEffectOwner);
}
