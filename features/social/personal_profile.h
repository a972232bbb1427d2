#pragma once
#include <cstdint>
#include <string>

namespace net {
class Composer;
}  // namespace net
namespace registration {
class StepRegistry;
}  // namespace registration

// The rules behind the personal page: the birthday's limits, the sun sign,
// the fate number and the heart's nearest match, and the own online state
// that request 5/7 carries. Pure where they can be, so the page and its
// tests share them.

// A local calendar date; Valid is false when the clock gave no date.
struct TCalendarDate {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  bool Valid = false;
};
// The date of a day count since 1899-12-30 (the clock's Now()); invalid
// outside years 1..9999 or for a count that is no number.
TCalendarDate CalendarDateOf(double days);
// Today, from the clock in force (tests step it).
TCalendarDate Today();

// The three birthday editors' texts.
struct TBirthdayTexts {
  std::string Year;
  std::string Month;
  std::string Day;
};
// Clamps the birthday against today: the year to today's and 1000..1899 to
// 1900, the month to 12 and to today's month in this year, the day to its
// month's length (every fourth year a leap year) and to today in this
// month. An empty field takes part in no test. Without a valid date today's
// bounds are 0. True when a field was rewritten.
bool ClampBirthday(TBirthdayTexts& texts, const TCalendarDate& today);

// 1..12 for a month and day (March 21 is 1), 0 when either is 0.
uint8_t ComputeSunSign(int32_t month, int32_t day);

// The one-digit fate number of a stored profile. Year is the full year.
uint8_t ComputeFateNumber(int32_t year, int32_t month, int32_t day, uint8_t sunSign, uint8_t type,
                          uint32_t playerId, size_t nameLength);
// Two players match when their fate numbers add up to 9 and their sex bits
// differ; 255 (no number) never matches.
bool FateNumbersMatch(uint8_t own, uint8_t other, uint8_t ownSex, uint8_t otherSex);
// The lowest bit of a player's sex byte: the body type (3 male, 4 female
// figures) carries it.
uint8_t SexBitOf(uint8_t bodyType);

// The distance |dx| + |dy| to the nearest player on the map whose fate
// number matches; -1 when none does.
int32_t NearestFateMatch(uint8_t fateNumber);

// The own online state (0 online, 1 busy, 2, 3) that 5/7 sends, and which of
// the page's two radio buttons is on (1 online, 2 busy).
struct TOnlineChoice {
  uint8_t State = 0;
  uint8_t Choice = 1;
};
TOnlineChoice& OwnOnline();
// Stores the state Choice - 1 and sends 5/7.
void SetOnlineState(uint8_t choice);
// The world entry's "FriendOptions" row: the state goes out as online.
void ChooseOnlineState();
void ChooseBusyState();

// Request 5/7 and the world entry's "FriendOptions" row.
void RegisterOnlineStateRequest(net::Composer& builders);
void RegisterOnlineStateSteps(registration::StepRegistry& Entry);
