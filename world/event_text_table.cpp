/*
 * Turns a one-byte code into a fixed text. Festivals, PVP, the four-player challenge and the arena
 * each have a constexpr table, while the two blessing texts are written into their function. The
 * festival lookup gathers every row of a code; the other three table lookups go through FindRow
 * and stop at the first match. A code without a text yields an empty or default result, not an
 * error. The tables are numbered separately, so code 1 has a different text in each. Nothing here
 * changes after start-up, so the lookups can be called in any order.
 */
#include "world/event_text_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace event_texts {
namespace {

// Rows are brace-initialised, so a code above 255 is a compile error and not a silent wrap. Text
// views a string literal, which lives as long as the program. Rows 203 and 205 spell raw bytes as
// hex escapes, and their literals are cut into short pieces because a hex escape takes in every
// hex digit that follows it. In one piece, \xb9 followed by the letter C would read as the single
// escape \xb9C, which does not fit in a char.
struct TFestivalRow {
  uint8_t Code;
  std::string_view Text;
};

// Codes with several lines appear once per line, in the order written.
constexpr TFestivalRow kFestivalRows[] = {
    {1, "Drops from Skies event has begun. Be fast to get gift boxes!"},
    {2, "Drops from Skies event has ended."},
    {3, "Happy Dragon Boat Festival! Activity has begun!"},
    {4, "Happy Dragon Boat Festival! Activity has ended!"},
    {5,
     "Happy New Year! Welcome to join New Year's Eve! Outside Kelan, Welling and Holy surpise "
     "candy bags are falling from the sky!"},
    {6, "New Year Even event is over! Exchange picked candy bags!"},
    {7,
     "Drops From Skies event has begun! Lucky bags are falling down in Mill Village and Chirst "
     "Village from 19:00 to 20:00"},
    {8, "Lucky bags event is over. Hopefully you won something good. Happy New Year!"},
    {9,
     "New Year Eve Double EXP event has begun! Until 00:00 Feb 18 training experience will be "
     "doubled."},
    {10, "New Year's Night double EXP has ended!"},
    {11, "Lantern Festival event has begun! Don't miss it out!"},
    {12, "Lantern Festival has ended!"},
    {15,
     "Dragon Boat Festival event has begun! Until 23:59 Jun 21 defeat LV10+ monsters for a Happy "
     "Dumplings drops!"},
    {16, "Dragon Boat Festival special event has ended!"},
    {17,
     "Quiz event has begun. Players LV10+ go to 4th floor of Mill Village Activity Center and "
     "register at NPC."},
    {18, "Quiz event has ended. Thank you for participation!"},
    {21,
     "New Year Gift Box event has begun! Until 00:00 Feb 22 defeat LV10+ monsters for a New Year "
     "Gift Box drops!"},
    {22,
     "New Year Gift Box event has ended! Did you get something good? Happy Lunar New Year to you!"},
    {23,
     "Quiz Zone event has begun. Players LV10+ go to 4th floor of Mill Village Activity Center and "
     "register at NPC."},
    {24, "Quiz Zone event has ended. Thank you for participation!"},
    {25,
     "Until 23:59 Dec 25th help old man on Fountain Plaza. Get his hat, belt, shoes, pants, "
     "clothes and receive a gift."},
    {26, "Christmas event has ended!"},
    {27,
     "Bonus EXP event has begun! From New Year Eve 25.01 00:01 to 26.01 23:59 battle EXP will be "
     "increased +50%!"},
    {28, "Double EXP event has ended! Happy New Year, fellows!"},
    {29, "Red Envelope event has begun! Don't miss it out!"},
    {30, "Red Envelope event has ended! Happy New Year!"},
    {31, "Bonus EXP event begun!"},
    {32, "Bonus EXP event ended!"},
    {33, "Bonus EXP event begun!"},
    {34, "Bonus EXP event ended!"},
    {35,
     "Christmas is coming! Decorate the Xmas Trees at Fountain Square, British Town, Christ "
     "Village, Snow City with ornaments that are dropping LV10+ mobs from 24.12 to 30.12 and get "
     "reward! Put a star decoration accordingly for a special reward!"},
    {36,
     "X-mas drops are over! Decorate Xmas Tree in Fountain Square, British Town, Christ Village, "
     "Snow City until 7.7 00:00"},
    {38, "Thank you for support of Game! Until Dec 27th double EXP will be held!"},
    {39,
     "X-mas drops are over! Decorate Xmas Tree in Fountain Square, British Town, Christ Village, "
     "Snow City until 7.7 00:00"},
    {40,
     "Double Rewards from Mini-games event has begun! From now until January 16, 2019 (Wednesday) "
     "23:59. Double EXP event will be held until 23:59 on 3rd of February!"},
    {41,
     "Double Rewards from Mini-games event has begun! From now until January 16, 2019 (Wednesday) "
     "23:59!"},
    {42, "Wheel of Fortune double rewards ended!"},
    {43,
     "Rabbit Year event has begun! Until 06/02 defeat LV10+ monsters for a Rabbit Envelope drops!"},
    {44, "Year of Rabbit event is over! Happy New Year!"},
    {45,
     "New Year Eve Mall discount has begun! All bags in Point Mall on sale as \"buy 1 get 1 "
     "free\"."},
    {46, "Join our New Year Mall event!"},
    {47,
     "Valentine's Day Confession even has begun! Until Feb 24 players LV30+ go to Fountain Plaza "
     "and help Cupid restore his power! You'll be nicely rewarded!"},
    {48, "Valentine's Day Confession even has ended! <3"},
    {49, "Mini-games half price event has begun! Event lasts until 5/2(Wed) 23:59"},
    {50, "Mini-games half price event has ended! Happy New Year!"},
    {51, "Lantern Festival has begun! Until 28/02 defeat LV10+ monsters for a Lantern Bag drops!"},
    {52, "Lantern Festival event has ended! Have fun!"},
    {53,
     "Valentine's Day Give Chocolate event has ended! Until 23:59 Mar 15 defeat LV10+ monsters for "
     "3 kind of ingredients drops to cook it into a dessert at Mill Village bakery!"},
    {54,
     "Valentine's Day Give Chocolate event has ended! You can still finish desserts at bakery in "
     "Mill Village until 23:59 Mar 17!"},
    {55, "Dragin Boat Festival Mini-games event has begun! Don't miss it out!"},
    {55,
     "Dragon Boat Festival event has begun! From now to June 2, 2014 (Mon) 23:59 you will get "
     "happy rice dumplings by fighting monsters LV10+."},
    {56, "Half-price discount for Mall Mini-games is over!"},
    {56, "Special event of Dragon Boat Festival has ended!"},
    {56, "Dragon Boat Festival double EXP event has ended!"},
    {57, "Dragon Boat Festival Double EXP has begun! Don't miss it out!"},
    {58,
     "Game Online Bday Party will start soon. From 7 to 10 Jan at 7pm to 9pm anniversary will "
     "occur at main towns of first branch! Come join it!"},
    {61, "First wave of Game Year 2 Anniversary event is over. Next wave start at 9:00"},
    {62, "Game 2nd Annviversary is over! Thank you for support!"},
    {63, "Game Online 2nd Anniv has ended. Thanks for the support!"},
    {64,
     "Game 2nd Anniversary event will be held at different locations on branch 1. Don't miss it!"},
    {65, "Christmas Double EXP has begun!"},
    {66, "Christmas Double EXP event has ended!"},
    {67,
     "Mid-Autumn Festival has begun! Until 24/09 defeat LV10+ monsters for a Lucky Pomelo drops!"},
    {68, "Special Mid-Autumn Fesival event has ended!"},
    {69,
     "From now until February 15th (Fri) 23:59 half-price discount at the point mall mini-games!"},
    {70, "Half-price discount is over!"},
    {71,
     "Buy 2 Get 1 free event for Bags in Points Mall has started! Period is from now to October "
     "16, 2013 (Wed) 23:59!"},
    {72, "Buy 2 get 1 free for Bags in Mall is over!"},
    {73,
     "Double EXP event has started! From now until February 17th (Sunday) 23:59 fighting monsters "
     "will double the EXP!"},
    {74, "Double EXP event is over!"},
    {75, "New Year Mall discount has begun! 20% off for training consumables in Point Mall!"},
    {76, "Mall training items 20% discount is over!"},
    {77, "New Year Mall discount has begun! 20% off for Bags section of Point Mall!"},
    {78, "20% discount event for bags is over!"},
    {201, "Compensation Double EXP has begun!"},
    {202, "Double EXP event is over. Thanks for participation!"},
    {203,
     "\xc2I\xbc\xc6\xb0\xd3\xab\xb0\xb9"
     "C\xbc\xd6\xb3\xf5\xc0u\xab\xdd\xac\xa1\xb0\xca\xb6}\xa9l\xc5o\xa1"
     "A\xa7Y\xa4\xe9\xb0_\xa8\xec"
     "2018\xa6~12\xa4\xeb"
     "12\xa4\xe9\xa1]\xa4T\xa1^23\xa1G59\xac\xb0\xa4\xee\xa1"
     "A\xb4\xc1\xb6\xa1\xc2I\xbc\xc6\xb0\xd3\xab\xb0\xb9"
     "C\xbc\xd6\xb3\xf5\xb1m\xc6p\xa9\xd4\xc5Q\xbe\xf7\xa4@\xab\xdf\xbc\xfa\xc0y\xa5[\xad\xbf\xa1"
     "A\xbd\xd0\xa6U\xa6\xec\xbf\xcb\xb7R\xaa\xba\xaa\xb1\xae"
     "a\xa4"
     "d\xb8U\xa4\xa3\xadn\xbf\xf9\xb9L\xc5o\xa1"
     "C"},
    {204, "Point Mall Diamond Slots mini-game event has ended!"},
    {205,
     "\xa6U\xa6\xec\xbf\xcb\xb7R\xaa\xba\xaa\xb1\xae"
     "a\xa1"
     "A\xb0\xd3\xab\xb0\xc0u\xb4"
     "f\xb6}\xa9l\xa4"
     "F\xa1I\xa7Y\xa4\xe9\xb0_\xa6\xdc"
     "2018\xa6~9\xa4\xeb"
     "12\xa4\xe9\xa1]\xa4T\xa1^23\xa1G59\xab"
     "e\xac\xb0\xa4\xee\xa1"
     "A\xb4\xc1\xb6\xa1\xc2I\xbc\xc6\xb0\xd3\xab\xb0\xb9"
     "C\xbc\xd6\xb3\xf5\xc2\xe0\xc2\xe0\xbc\xd6\xa5"
     "b\xbb\xf9\xc0u\xab\xdd\xa1"
     "A\xbd\xd0\xa6U\xa6\xec\xbf\xcb\xb7R\xaa\xba\xaa\xb1\xae"
     "a\xa4"
     "d\xb8U\xa4\xa3\xadn\xbf\xf9\xb9L\xc5o\xa1"
     "C"},
    {206, "Half-price for Wheel of Fortune has ended!"},
    {207, "Summer discount 2018 has begun! Mall games for half price!"},
    {208, "Half-price for Egg Machine event has ended!"},
    {212, "New Year Double EXP has begun! Don?t miss this chance!"},
    {213, "New Year's Double EXP event has ended."},
};

// The codes form two blocks, 1 to 25 and 51 to 76; 0, 26 to 50 and anything above 76 have no row.
// A row with a text alone leaves the rest of the TNotice at its defaults. The other rows add true
// and a number: 0 for codes 20 to 23, 3000 for 69, 70, 75 and 76, and 2000 otherwise. Keep each
// code to one row, since a second row for it would never be returned. Text 19 ends in a space and
// is handed back that way.
constexpr std::pair<uint8_t, TNotice> kPvpRows[] = {
    {1, {"Group PVP will start in 5 mins. Join it at Activity Center 2F"}},
    {2,
     {"Group PVP event has begun! Players LV10+ may go to Mill Village Activity Center 2F to sign "
      "up. Winners will get valueable prizes!"}},
    {3, {"Group PVP event will end in 5 mins. Last opportunity to score!"}},
    {4, {"Group PVP is over! Come to join PVP next time!"}},
    {5, {"Below LV10 can't join Group PVP", true, 2000}},
    {6, {"Teammate under LV10 cant do this", true, 2000}},
    {7, {"Map congested. Switch branch", true, 2000}},
    {8, {"PVP is preparing", true, 2000}},
    {9, {"PVP area cleans. Come back at 21:30", true, 2000}},
    {10, {"Target is matchmaking", true, 2000}},
    {11, {"Can't join, matchmaking", true, 2000}},
    {12, {"Group PVP cancelled"}},
    {13, {"Group PVP resumed"}},
    {14, {"PVP event postponed to next week", true, 2000}},
    {15, {"Your Inventory is full. Items will be reissued next maintenance"}},
    {16, {"Can't use. Friends below 40", true, 2000}},
    {17, {"The four-player challenge has not started yet", true, 2000}},
    {18, {"The four-player challenge is cancelled. See the website for details", true, 2000}},
    {19, {"Go to branch 1 for ", true, 2000}},
    {20, {"PVP matchmaking...", true, 0}},
    {21, {"PVP matchmaking...", true, 0}},
    {22, {"PVP matchmaking?", true, 0}},
    {23, {"City Group PVP matchmaking?", true, 0}},
    {24, {"Your Extra space is full. Items will be reissued next maintenance"}},
    {25, {"Can't sign up on Wed's Group PVP in team", true, 2000}},
    {51, {"Interserver PVP will start in 5 mins. Players LV30+ can move to event."}},
    {52, {"Interserver PVP has begun! Go to Activity Center 2F"}},
    {53, {"Interserver PVP will be over in 5 mins. Take the last chance!"}},
    {54, {"Interserver PVP has ended!"}},
    {55, {"Interserver PVP level limit is 30", true, 2000}},
    {56, {"Interserv PVP ready", true, 2000}},
    {57, {"The event is over.", true, 2000}},
    {58, {"Interserver PVP canceled", true, 2000}},
    {59, {"Interserver PVP resumed", true, 2000}},
    {60, {"Interserver PVP postponed next week", true, 2000}},
    {61, {"PVP event has begun! Players, please go to 1st branch of your server to join!"}},
    {62, {"Interserver PVP has begun! Players LV30+ can move to event."}},
    {63, {"No teams in today's PVP", true, 2000}},
    {64, {"Interserver PVP level limit is 30", true, 2000}},
    {65, {"Teammate under LV30 cant do this", true, 2000}},
    {66, {"Please leave. System disconnect in 5 min"}},
    {67, {"Interserver PVP has ended. Log out and return to your server for the results."}},
    {68, {"Interserver PVP will start at 3:00 PM. Register at Activity Center 2F"}},
    {69, {"Map congested. Try later", true, 3000}},
    {70, {"Server is busy, try again", true, 3000}},
    {71, {"Interserver PVP arena open to enter. Go to at Activity Center 2F to teleport."}},
    {72, {"Return to your server"}},
    {73, {"Ranking of Interserver PVP announced at your server. You can return now."}},
    {74, {"Interserver PVP will start at 10:00 PM. Register at Activity Center 2F"}},
    {75, {"Logging out 3 times in Interserver PVP disqualifies you.", true, 3000}},
    {76, {"Can't join. Logged more than 3 times in Interserver PVP.", true, 3000}},
};

// Codes 1 to 9 without a gap: 1 to 4 give a text alone, 5 to 9 add true and 2000. The numbers have
// nothing to do with those of kPvpRows. Code 7 is about a team member here and about a congested
// map there, so a code has to go to the lookup of its own table.
constexpr std::pair<uint8_t, TNotice> kChallengeRows[] = {
    {1, {"The four-player challenge starts in 5 mins. Come to the venue!"}},
    {2, {"The four-player challenge has begun! Good luck!"}},
    {3, {"The four-player challenge ends in 5 mins. Keep fighting!"}},
    {4, {"The four-player challenge is over! The ranking will follow."}},
    {5, {"A second character can't join the four-player challenge", true, 2000}},
    {6, {"This is not your team leader", true, 2000}},
    {7, {"This is not your member", true, 2000}},
    {8, {"You arent registered", true, 2000}},
    {9, {"Can't delete a character during the four-player challenge", true, 2000}},
};

// These codes, 1 to 7, carry a text and nothing else, so the value is a bare string_view and not a
// TNotice. The rows could stand in any order, because a code is compared with each row and not
// used as an index.
constexpr std::pair<uint8_t, std::string_view> kArenaRows[] = {
    {1, "Arena Challenge event has begun! Come to Ring Arena!"},
    {2, "Today's event has ended. Please join us next time!"},
    {3, "Today's event has ended. Please claim your rewards from Redeem gril!"},
    {4, "Today's Arena event has ended!"},
    {5, "Arena event has begun! Come to Welling to join!"},
    {6, "--Group PVP-- Come here, it's time to start!"},
    {7, "\"Chaos Ring\" has started. Come join it!"},
};

// Row is deduced as the whole array type, for kArenaRows an array of seven pairs, because the
// parameter is a reference. Taken by value, the table would decay to a pointer and std::end could
// not tell where it stops. The rows must have a member named first, so TFestivalRow, which calls
// its field Code, cannot be searched this way.
template <typename Row>
auto FindRow(const Row& rows, uint8_t code) {
  // The result is a pointer into the table, which stays valid because the tables are static. A
  // code without a row gives the end pointer, which must not be dereferenced, so each caller
  // compares it with std::end of the same table first. The longest table searched here has 51
  // rows, so a linear scan is enough.
  return std::find_if(std::begin(rows), std::end(rows),
                      [code](const auto& row) { return row.first == code; });
}

}  // namespace

// One code can stand for several lines: 56 gives three, 55 gives two and 1 gives one, while a code
// without a row, such as 13 or 37, gives an empty vector. The views point at literals, so they may
// be kept after the vector is gone.
std::vector<std::string_view> FestivalLines(uint8_t code) {
  std::vector<std::string_view> lines;
  // The scan does not stop at the first match, so rows of one code need not be neighbours. Lines
  // come out in table order, and swapping two rows of the same code swaps the lines the caller
  // gets.
  for (const TFestivalRow& row : kFestivalRows)
    if (row.Code == code) lines.push_back(row.Text);
  return lines;
}

// The notice is returned by value, so a caller can change its copy without touching the table.
TNotice PvpNotice(uint8_t code) {
  const auto row = FindRow(kPvpRows, code);
  // The end test has to come before second is read. Code 69 is found and gives its text with true
  // and 3000; code 30 lies between the two blocks and gives a default TNotice.
  return row == std::end(kPvpRows) ? TNotice{} : row->second;
}

// Works like PvpNotice on the challenge table: code 5 gives the text about a second character with
// true and 2000.
TNotice ChallengeNotice(uint8_t code) {
  const auto row = FindRow(kChallengeRows, code);
  // Codes 0 and 10 lie just outside the table and give a default TNotice, which a caller can tell
  // apart only by its contents.
  return row == std::end(kChallengeRows) ? TNotice{} : row->second;
}

std::string_view ArenaText(uint8_t code) {
  const auto row = FindRow(kArenaRows, code);
  // The empty view has a size of 0 and a null data pointer, while a found text is a literal that
  // ends in a zero byte. Test with empty() before passing data() to anything that expects a C
  // string.
  return row == std::end(kArenaRows) ? std::string_view() : row->second;
}

// The text comes in three pieces with two gaps between them for values that are not known here.
// Each gap sits in round brackets, opened at the end of one piece and closed at the start of the
// next, so the pieces must be joined in this order and a changed text must keep its brackets
// paired.
TBlessingText BlessingText(uint8_t code) {
  // With A and B in the gaps this reads: Angel Daze on branch 1 in 3min (A) 2nd anniversary
  // blessing! Please proceed to (B) !
  if (code == 59)
    return {"Angel Daze on branch 1 in 3min (", ") 2nd anniversary blessing! Please proceed to (",
            ") !"};
  // The gaps are the same as for 59, but the last piece is a closing phrase: Please prepare to go
  // (B) got blessed. The festival table has no row for 59 or 60, so FestivalLines gives no lines
  // for either.
  if (code == 60)
    return {"Angel Daze is on branch 1 (", ") 2nd anniversary blessing! Please prepare to go (",
            ") got blessed"};
  // Every code but 59 and 60 ends here with a TBlessingText made from empty braces, so a caller
  // should check for that before joining the pieces.
  return {};
}

}  // namespace event_texts
