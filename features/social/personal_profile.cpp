/*
 * Holds the profile rules without a window around them: it clamps the typed birthday, derives the
 * sun sign and the fate number from it, and searches the map for the nearest player whose number
 * matches. The birthday and number functions work only on their arguments, while the search reads
 * the local player and the player slots. The online state lives in one shared record that the
 * choice functions write and the 5/7 builder reads, so a new state must be stored before the
 * request is sent.
 */
#include "features/social/personal_profile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

constexpr const char* kOnlineOwner = "personal page";

// The number an editor holds; an empty or non-numeric text reads as 0.
int32_t FieldNumber(const std::string& text) {
  int32_t v = 0;
  const auto* end = text.data() + text.size();
  // Leading digits are enough: "12a" reads as 12. A number too large for int32_t fails and reads
  // as 0, as do a leading space or plus sign.
  if (std::from_chars(text.data(), end, v).ec != std::errc()) return 0;
  return v;
}

// Sets changed but never clears it, so one flag can collect the outcome of several calls.
void SetField(std::string& field, int32_t value, bool& changed) {
  const std::string text = std::to_string(value);
  if (field != text) {
    field = text;
    changed = true;
  }
}

// February has 28 days while the year is unknown. A month outside the cases, 0 included, gets 31.
int32_t DaysInMonth(int32_t year, int32_t month, bool yearKnown) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      // Every fourth year; no century rule.
      return yearKnown && year % 4 == 0 ? 29 : 28;
    default:
      return 31;
  }
}

}  // namespace

TCalendarDate CalendarDateOf(double days) {
  // Delphi's range: years 1..9999.
  if (!std::isfinite(days) || days < -693593.0 || days >= 2958466.0) return {};
  // Days since 1970-01-01, then the civil date of that day count.
  int64_t z = int64_t(std::floor(days)) - 25569 + 719468;
  // Counts in 400-year eras of 146097 days that begin on March 1, which puts the leap day at the
  // end of a year. Day count 25569 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10:
  // January 1, 1970.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {int32_t(y), int32_t(m), int32_t(d), true};
}

TCalendarDate Today() {
  return CalendarDateOf(platform::CurrentClock().Now());
}

bool ClampBirthday(TBirthdayTexts& t, const TCalendarDate& today) {
  const int32_t thisYear = today.Valid ? today.Year : 0;
  const int32_t thisMonth = today.Valid ? today.Month : 0;
  const int32_t thisDay = today.Valid ? today.Day : 0;
  const bool hasY = !t.Year.empty(), hasM = !t.Month.empty(), hasD = !t.Day.empty();
  int32_t y = FieldNumber(t.Year), m = FieldNumber(t.Month), d = FieldNumber(t.Day);
  bool changed = false;
  // The assignment inside each call keeps the number in step with its text, because the later
  // tests use y, m and d again. The order year, month, day matters for the same reason.
  if (hasY && y > thisYear) SetField(t.Year, y = thisYear, changed);
  if (hasY && y >= 1000 && y <= 1899) SetField(t.Year, y = 1900, changed);
  if (hasM && m > 12) SetField(t.Month, m = 12, changed);
  if (hasM && hasD) {
    const int32_t last = DaysInMonth(y, m, hasY);
    if (d > last) SetField(t.Day, d = last, changed);
  }
  // Runs after the general limits and tests the day against the month just rewritten: with today
  // 2024-03-10, 2024-5-20 first becomes month 3, then day 10.
  if (hasY && y == thisYear) {
    if (hasM && m > thisMonth) SetField(t.Month, m = thisMonth, changed);
    if (hasM && hasD && m == thisMonth && d > thisDay) SetField(t.Day, d = thisDay, changed);
  }
  return changed;
}

uint8_t ComputeSunSign(int32_t month, int32_t day) {
  if (month <= 0 || day <= 0) return 0;
  // The first day of each sign, by the month it starts in.
  struct Start {
    int32_t Month, Day;
    uint8_t Sign;
  };
  static constexpr Start kStarts[] = {{1, 21, 11}, {2, 20, 12}, {3, 21, 1},  {4, 21, 2},
                                      {5, 21, 3},  {6, 22, 4},  {7, 23, 5},  {8, 23, 6},
                                      {9, 23, 7},  {10, 23, 8}, {11, 23, 9}, {12, 23, 10}};
  uint8_t sign = 10;  // January 1 to 20 belongs to December's sign
  // The last row that has begun wins, so the rows must stay in date order. April 5 passes the rows
  // up to March 21 and gets sign 1.
  for (const Start& s : kStarts)
    if (month > s.Month || (month == s.Month && day >= s.Day)) sign = s.Sign;
  return sign;
}

uint8_t ComputeFateNumber(int32_t year, int32_t month, int32_t day, uint8_t sunSign, uint8_t type,
                          uint32_t playerId, size_t nameLength) {
  // The 2 keeps the divisor above zero for an empty birthday. For May 20, 1990, sign 2, type 1, an
  // id ending in 7 and a name of 5 bytes: 1990 / 27 is 73, and 146 + 7 + 5 = 158 gives 8.
  const int64_t base = int64_t(year) / int64_t(month + day + 2);
  const int64_t sum = base * sunSign * type + int64_t(playerId % 10) + int64_t(nameLength);
  return uint8_t(((sum % 10) + 10) % 10);
}

bool FateNumbersMatch(uint8_t own, uint8_t other, uint8_t ownSex, uint8_t otherSex) {
  if (own == 255 || other == 255) return false;
  return int32_t(own) + int32_t(other) == 9 && (ownSex & 1) != (otherSex & 1);
}

uint8_t SexBitOf(uint8_t bodyType) {
  return bodyType & 1;
}

int32_t NearestFateMatch(uint8_t fateNumber) {
  if (!LocalPlayer || !HumManage) return -1;
  const THuman& own = *LocalPlayer;
  const uint8_t ownSex = SexBitOf(own.BodyType);
  int32_t best = -1;
  // Slots count from 1 and may be empty. The local player can't match himself, since his sex bit
  // equals his own.
  for (int32_t s = 1; s <= HumManage->HighestSlot; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (!p || !FateNumbersMatch(fateNumber, p->ProfileChoice, ownSex, SexBitOf(p->BodyType)))
      continue;
    const int32_t dist = std::abs(p->PosX - own.PosX) + std::abs(p->PosY - own.PosY);
    if (best < 0 || dist < best) best = dist;
  }
  return best;
}

TOnlineChoice& OwnOnline() {
  static TOnlineChoice choice;
  return choice;
}

void SetOnlineState(uint8_t choice) {
  // Choice 1 is stored as state 0 and choice 2 as 1; a choice of 0 would wrap to 255.
  OwnOnline().State = uint8_t(choice - 1);
  if (FConnect) FConnect->Send(5, 7, 0);
}

void ChooseOnlineState() {
  OwnOnline().Choice = 1;
  SetOnlineState(1);
}

void ChooseBusyState() {
  OwnOnline().Choice = 2;
  SetOnlineState(2);
}

void RegisterOnlineStateRequest(net::Composer& builders) {
  builders.on(
      5, 7,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(5, 7).u8(OwnOnline().State).take());
      },
      kOnlineOwner);
}

void RegisterOnlineStateSteps(registration::StepRegistry& Entry) {
  Entry.Register("FriendOptions", [] { ChooseOnlineState(); });
}
