// The server's announcements and system texts of major 20: the client holds
// the texts, the server picks them by minor and sub-code.
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "actors/map_npc.h"
#include "data/talk_table.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/event_messages.h"
#include "gui/boxes/talk_msg_form.h"
#include "login/prize_form.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/offer_flags.h"
#include "world/world_players.h"

namespace {

// Every handler in RegisterEventAnnouncements is registered under this owner name.
constexpr const char* kAnnouncementsOwner = "events";
constexpr uint8_t kAnnouncementMajor = 20;
// Default time of the box in milliseconds. Rows that need longer carry their own Ms, such as 4000
// for the event hours.
constexpr int32_t kAnnouncementMs = 2000;
constexpr uint8_t kAnnouncementKind = 0;      // system
constexpr uint8_t kAnnouncementColour = 255;  // the kind's colour
// The one line sent with this kind is the graduation notice in FifteenRounds; other chat lines
// keep kAnnouncementKind.
constexpr uint8_t kBulletinKind = 11;

// Where a text goes: the timed box, a chat line from the local player, a
// chat line without a sender, or the scrolling banner.
enum class Way : uint8_t { Box, Chat, ChatNoSender, Banner };

// The chat log through the one road the world's event notices take.
void ChatLine(const std::string& text, uint32_t sender, uint8_t kind = kAnnouncementKind) {
  // A sender of 0 stands for a line without a sender. The colour passed is the constant 255, so a
  // line's look is chosen through its kind and not by the caller.
  links::Call(WorldListLinks().AddMessage, sender, text, kind, kAnnouncementColour, uint8_t(0));
}

// The ms argument reaches the timed box alone. Chat and banner lines ignore it, so a caller may
// leave the default there.
void Tell(Way way, const std::string& text, int32_t ms = kAnnouncementMs) {
  switch (way) {
    case Way::Box:
      ShowTimedMessage(text, ms);
      break;
    case Way::Chat:
      // Before the local player exists the sender falls back to 0, which makes the line the same
      // as one sent through ChatNoSender.
      ChatLine(text, LocalPlayer ? LocalPlayer->Id : 0);
      break;
    case Way::ChatNoSender:
      ChatLine(text, 0);
      break;
    case Way::Banner:
      links::Call(EventLinks().AddBannerLine, text);
      break;
  }
}

// A fixed text. Sub 0: the minor has no sub-code. Flag: the special-action
// flag (by byte index) the text switches, on with sub-code 1 and off with 2.
struct TAnnouncement {
  // One minor may fill several rows, one for each sub-code. FixedText scans the whole table, so
  // rows of a minor need not stand together.
  uint8_t Minor;
  // The rows of a minor also tell FixedText whether the message carries a sub-code byte: one row
  // with a non-zero Sub is enough to make it read that byte for the whole minor.
  uint8_t Sub;
  Way How;
  // Used by Box rows. Chat rows carry kMs just to fill the position before Text.
  int32_t Ms;
  const char* Text;
  // 0 means that no flag is touched, so the flag at byte index 0 cannot be switched from this
  // table.
  uint8_t Flag = 0;
  bool Music = false;  // the scene music starts again after the line
};

// Short names for this table, so that a row stays readable on one line.
constexpr Way kBox = Way::Box;
constexpr Way kChat = Way::Chat;
constexpr int32_t kMs = kAnnouncementMs;

// Adding a row is enough to serve a new fixed text, because RegisterEventAnnouncements takes its
// minors from here. Two rows with the same minor and sub-code would both be shown, in table order.
// Minors 80 and 81 hold the same two texts and differ in the way they are shown: a box for 80,
// chat for 81.
const TAnnouncement kAnnouncements[] = {
    {18, 0, kBox, kMs, "Don't know what to ask. Return within 2 hours."},
    {21, 0, kBox, kMs, "Group PVP on Sun 7:00 to 9:00 PM"},
    {24, 0, kBox, kMs, "Croton has been found"},
    {25, 0, kBox, kMs, "Demon Croton on Fri 8:00 to 10:00 PM"},
    {27, 0, kBox, kMs, "Stop catching me!"},
    {28, 0, kChat, kMs, "Hunt for Demon Croton event has ended!"},
    {29, 0, kChat, kMs, "Hunt for Demon Croton event has begun!"},
    {30, 0, kBox, kMs, "Available at Christmas from Dec 24 to 27"},
    {32, 0, kBox, kMs, "Matchmaking only during event time!"},
    {35, 0, kBox, kMs, "Lantern Festival event from Feb 5 to 7"},
    {36, 1, kChat, kMs,
     "Ruins of Bohai in Jizhou open for Lantern Festival! Go and hunt of its treasures!"},
    {36, 2, kChat, kMs, "Lantern festival is coming to end. See you next year!"},
    {37, 0, kBox, kMs, "Valentine's Day event from Feb 13 to 14"},
    {38, 1, kChat, kMs, "Tanabata has begun! Welcome to join it!"},
    {38, 2, kChat, kMs, "Tanabata has ended! Thank you for active participation!"},
    {38, 3, kChat, kMs, "Tanabata event ending in 1 hour!"},
    {39, 0, kBox, kMs, "Game not start!"},
    {40, 1, kChat, kMs, "Match has started!"},
    {40, 2, kChat, kMs, "Match is over!"},
    {41, 1, kBox, kMs, "Today's trial is over!"},
    {41, 2, kChat, kMs,
     "Rescue Jiangdong Erqiao event has begun. Go to Yecheng for special event!"},
    {41, 3, kChat, kMs, "Rescue Jiangdong Erqiao event has ended."},
    {43, 0, kBox, kMs, "Partner contest registration has ended 7/17"},
    {45, 0, kBox, 5000, "Graduation time:\n00:00 Dec 4th to 22:00 Dec 5th"},
    {49, 0, kBox, 5000,
     "Graduation time:\n19:00 Dec 4th to 22:00 Dec 4th\n19:00 Dec 5th to 22:00 Dec 5th"},
    {50, 0, kBox, 3000, "Haven't signed up"},
    {51, 0, kBox, 3000, "Not enough space. Can't register"},
    {52, 0, kBox, 3000, "Not enough space for prize"},
    {54, 1, kChat, kMs,
     "Chirstmas special event has begun! Defeating LV10+ mobs will drop 3 kind of bells. "
     "Exchange them on Sock at Santa and hang on X-mass Tree!",
     0, true},
    {54, 2, kChat, kMs,
     "Christmas special event has ended. Receive your reward from Santa until maintenance on "
     "28.12",
     0, true},
    {56, 1, kChat, kMs,
     "National Treasure has begun! Players LV10+ come to Activity Center 4F to join the event!"},
    {56, 2, kChat, kMs, "National Treasure has ended. Come again next time!"},
    {56, 3, kBox, 4000, "N. Treasure time:\nMon to Wed 3:00 to 5:00 PM"},
    {56, 4, kBox, 4000, "N.T. event suspended"},
    {59, 1, kChat, kMs,
     "Specail Valentine's Day event has begun! Until 23:59 Feb 17 defeat LV10+ monsters for a "
     "Love Chocolate drops!"},
    {59, 2, kChat, kMs, "Valentine's Day Special event has ended! <3"},
    {60, 1, kChat, kMs, "Castle Siege has begun. Come to join it!"},
    {60, 2, kChat, kMs, "Castle Siege has ended."},
    {61, 1, kChat, kMs, "NPC Challenge has begun. Come and join!"},
    {61, 2, kChat, kMs, "NPC Challenge has ended."},
    {62, 1, kChat, kMs, "Tower of Revenge has begun! Come to farm gold!"},
    {62, 2, kChat, kMs, "Tower of Revenge has ended!"},
    {63, 1, kChat, kMs,
     "Find the Cupid event has begun! Come and win Pet Return Scroll and partner intimacy!"},
    {63, 2, kChat, kMs,
     "Find the Cupid event has ended! You should redeem your rewards before 28th!"},
    {66, 1, kChat, kMs,
     "Heaven Trials event has begun. Players LV10+ can go to Mill's Activity Center 4F to join!"},
    {66, 2, kChat, kMs, "Heaven Trials event has ended. Thank you for joining!"},
    {66, 3, kBox, 4000, "Heaven Trials time:\nThursday 8:00 to 10:00 PM"},
    {66, 4, kBox, 4000, "Heaven Trials suspended"},
    {67, 1, kChat, kMs,
     "Valentine's Day 2015 has begun. Until 23/08 defeat LV10+ monsters for a Lucky Bag drops!"},
    {67, 2, kChat, kMs, "Tanabata Lover Festival event is over!"},
    {68, 1, kChat, kMs, "Massive event has begun! Consider participating"},
    {68, 2, kChat, kMs, "Massive event has ended."},
    {69, 1, kChat, kMs,
     "Mid-Autumn Festival has begun! Until 28/09 defeat LV10+ monsters for a Lucky Pomelo "
     "drops!"},
    {69, 2, kChat, kMs, "Special Mid-Autumn Fesival event has ended!"},
    {69, 3, kChat, kMs,
     "Mid-Autumn Festival begins! On 2.10 to 4.10 from 7PM to 11PM join lantern riddle quiz "
     "event at China Fishing Village!"},
    {69, 4, kChat, kMs,
     "Mid-Autumn Festival is over! Players still can exchange lanterns until 7.10 23:59 at "
     "China Fishing Village"},
    {69, 5, kChat, kMs, "Lantern Riddles event has ended! Come back at 7 PM!"},
    {70, 1, kChat, kMs,
     "Trick or Treat sugar hint begins! During event wear Pumpkin Hat and Cloak at British Town "
     "to submit sugar and get rewards!"},
    {70, 2, kChat, kMs, "Trick or Treat sugar hunt is over. Thanks for participation!"},
    {70, 3, kChat, kMs, "Double EXP event beings! For 3 days battle EXP will be doubled!"},
    {70, 4, kChat, kMs, "Double EXP event has ended! Thanks for joining!"},
    {71, 1, kChat, kMs,
     "National Day Double EXP had begun! Until 23:59 Oct 10th training experience will be "
     "doubled."},
    {71, 2, kChat, kMs, "National Day double EXP event has ended!"},
    {72, 1, kChat, kMs, "Wind Dragon Trials has begun. Come to join it!"},
    {72, 2, kChat, kMs, "Wind Dragon Trials has ended."},
    {73, 1, kChat, kMs, "Mall Mid-Autumn Festival has begun! Mall games for half price!", 12},
    {73, 2, kChat, kMs, "On Mid-Autumn Festival Mall's mini-games are half price!", 12},
    {74, 1, kChat, kMs,
     "Double Rewards from Egg Machine has begun! From now until 23:59 on August 28, 2013 "
     "(Wednesday)!",
     7},
    {74, 2, kChat, kMs, "Egg Machine double rewards event is over!", 7},
    {75, 1, kChat, kMs,
     "Doubling Event of the Points Mall has begun! From now until December 11, 2013 "
     "(Wednesday) 23:59 amount of bought Points will be doubled!",
     8},
    {75, 2, kChat, kMs, "Doubling Event is over!", 8},
    {76, 1, kChat, kMs,
     "Game Light event for those who trains hard! From now until 23:59 on September 27, 2013 "
     "(Friday) upon reaching LV30 you can get one time reward from girl near Fountain Plaza.",
     6},
    {76, 2, kChat, kMs, "Event is over!", 6},
    {77, 1, kChat, kMs, "Until the end of summer 2014 half-price for Egg Machine!", 5},
    {77, 2, kChat, kMs, "Half-price event is over!", 5},
    {78, 1, kChat, kMs,
     "Double Rewards from Mini-games event has begun! From now until January 18, 2018 "
     "(Wednesday) 23:59.",
     4},
    {78, 2, kChat, kMs, "Wheel of Fortune double rewards ended!", 4},
    {79, 1, kChat, kMs, "Christmas Double EXP has begun!"},
    {79, 2, kChat, kMs, "Christmas Double EXP event has ended!"},
    // Read as a typed byte field by the original: a plain byte.
    {80, 1, kBox, 3000, "Rewards obtained"},
    {80, 2, kBox, 3000, "Inventory is full. Make space before next maintenance!"},
    {81, 1, kChat, kMs, "Rewards obtained"},
    {81, 2, kChat, kMs, "Inventory is full. Make space before next maintenance!"},
};

// The text goes out first, then the flag changes, then the music restarts.
void Announce(const TAnnouncement& row) {
  Tell(row.How, row.Text, row.Ms);
  // Anything but sub-code 1 switches the flag off, so a row with a Flag should have Sub 1 or 2.
  // For example, {74, 1} turns the flag at byte 7 on and {74, 2} turns it off.
  if (row.Flag != 0) SwitchSpecFlagAtByte(row.Flag, row.Sub == 1);
  // The event manager may not exist yet or any more; the text is still shown then and just the
  // music restart is left out.
  if (row.Music && EventManage) EventManage->PlaySceneMusic();
}

// The fixed texts of one minor: without sub-codes the one text, else the
// text of the sub-code (a missing sub-code raises; others show nothing).
void FixedText(std::string_view payload) {
  // One function serves every minor of the table, so it takes the minor from the message itself
  // instead of from its registration.
  net::Reader in(payload);
  const uint8_t minor = in.minor();
  // Minor 18 has a single row with Sub 0, so bySub stays false and no byte is read. Minor 56 has
  // rows 1 to 4, so a byte is read; if it is 3, the box with the National Treasure hours opens for
  // 4000 ms.
  bool bySub = false;
  for (const TAnnouncement& row : kAnnouncements)
    if (row.Minor == minor && row.Sub != 0) bySub = true;
  // Read on demand: a message of a minor without sub-codes need not hold another byte, and reading
  // one from it would raise.
  const uint8_t sub = bySub ? in.u8() : 0;
  // For a minor with sub-codes, a value that has no row matches nothing here and the message ends
  // silently.
  for (const TAnnouncement& row : kAnnouncements)
    if (row.Minor == minor && row.Sub == sub) Announce(row);
}

// Points gained: the sound, then before + n + after, no blanks added.
void Points(std::string_view payload, bool wide, const char* before, const char* after) {
  // Wide messages carry a 16-bit amount (up to 65535), the others a single byte (up to 255). The
  // width must match what the server sends for that minor, or the number shown is wrong.
  net::Reader in(payload);
  // The amount is read before the sound starts, so a message that is too short raises without
  // having played or shown anything.
  const uint32_t n = wide ? in.u16() : in.u8();
  PlaySoundByName("sound\\wav0152.wav");
  // With n = 120, minor 19 shows "120ptsAdded"; with n = 5, minor 22 shows "Earned stat pts5pts".
  // Any blank wanted around the number must be part of before or after.
  ShowTimedMessage(before + std::to_string(n) + after, kAnnouncementMs);
}

// The payload is not read. The answer depends on which NPC or door the event manager holds as its
// target when the message arrives.
void EventHours(std::string_view) {
  if (!EventManage) return;
  const uint16_t slot = EventManage->TargetNpc;
  const char* text = nullptr;
  // The NPC's id is tested ahead of the slot numbers, so NPC 15162 gives the general evening hours
  // even when it stands in slot 3, 4, 5 or 14. The range test comes first because slot is used as
  // an index into MapNpcs, whose NPCs start at 1.
  if (slot >= 1 && slot <= kMaxMapNpcs && MapNpcs[slot] && MapNpcs[slot]->NpcId() == 15162)
    text = "Sun/Wed/Fri evening events are held 7 to 9 PM";
  else if (slot == 4)
    text = "Group PVP on Sun 7:00 to 9:00 PM";
  else if (slot == 3)
    text = "Chaos Arena on Wed 7:00 to 9:00 PM";
  else if (slot == 5)
    text = "Ring Battle on Fri 7:00 to 9:00 PM";
  else if (slot == 14)
    text = "Redeem reward after Friday event is over";
  else if (EventManage->TargetDoor == 8)
    text = "Sun/Wed/Fri evening events are held 7 to 9 PM";
  // When neither the NPC nor the door matches, text is still null and no box opens.
  if (text) ShowTimedMessage(text, kAnnouncementMs);
}

// The message holds the rank as a byte, the player's id as 32 bits and the name as a counted
// string, in that order. All three are read before the first text is shown.
void DemonRank(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t rank = in.u8();
  const uint32_t id = in.u32();
  const std::string name = in.pstr();
  // Rank 2 and the name Ann give "Grats! Seeking demon activity:2 Ann".
  Tell(Way::Chat, "Grats! Seeking demon activity:" + std::to_string(rank) + " " + name);
  // Everyone gets the chat line; the ranked player, recognised by id and not by name, also gets a
  // box.
  if (LocalPlayer && id == LocalPlayer->Id)
    ShowTimedMessage("Congratulations " + std::to_string(rank) + " ", kAnnouncementMs);
}

// The message carries a count and no names. A count of 3 gives "Find Demon Croton: Rank 1  Rank 2
// Rank 3  crafted!", and a count of 0 leaves out the ranks but still shows the line.
void DemonRanks(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t n = in.u8();
  std::string line = "Find Demon Croton: ";
  // The counter is wider than n on purpose: an 8-bit i could never exceed 255, so a count of 255
  // would loop for ever.
  for (uint32_t i = 1; i <= n; ++i)
    line += "Rank " + std::to_string(i) + "  ";
  Tell(Way::Chat, line + "crafted!");
}

// Declared outside the try block so that the value is still there when the text is chosen below.
void VehicleNeeded(std::string_view payload) {
  uint8_t sub = 0;
  try {
    net::Reader in(payload);
    sub = in.u8();
  } catch (const std::exception&) {
    return;  // this reply catches its own errors: nothing shown
  }
  // Sub-codes other than 1 to 3, 0 included, fall through to the general text.
  const char* text = sub == 1   ? "No air or sea vehicle"
                     : sub == 2 ? "No water vehicle"
                     : sub == 3 ? "No space vehicle"
                                : "Need proper vehicle";
  ShowTimedMessage(text, kAnnouncementMs);
}

// The payload is not read: the text is talk record 31519 of the client's own table, shown for five
// seconds.
void TalkRecordText(std::string_view) {
  if (!TalkTable) return;
  const uint16_t record = TalkTable->IndexOf(31519);
  // Index 0 means the table has no such record, so nothing is shown.
  if (record != 0) ShowTimedMessage(TalkTable->Text(record), 5000);
}

// Besides the 15 Rounds event, this minor carries the prize reply and the congratulations for
// several other contests, all told apart by the sub-code.
void FifteenRounds(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t sub = in.u8();
  const std::string grats = "Grats ";
  switch (sub) {
    case 1:
      Tell(Way::Chat, "15 Rounds event has begun. Join to test results of your hard work!");
      break;
    case 2:
      Tell(Way::Chat, "15 Rounds event has ended. Thank you for participation!");
      break;
    case 3:
      Tell(Way::Box, "15 Rounds Time:    \nFriday 7:00 to 9:00 PM", 4000);
      break;
    case 6:
      Tell(Way::ChatNoSender, "CB cafe event complete. ");
      break;
    case 7:
      // The form gets the whole payload, sub-code included, and not what in has left; it must do
      // its own reading from the start.
      if (IdAndPwForm) IdAndPwForm->RevPrizeResult(payload);
      break;
    case 8:
      // The name is simply the rest of the message, with no length in front. Nothing can therefore
      // follow it in the message, unlike in DemonRank, where the name is counted.
      ChatLine(grats + in.rest() + " have passed Graduation Ceremony!", 0, kBulletinKind);
      break;
    default: {
      // Indexed by the sub-code itself. The null entries are 0 and the sub-codes that have a case
      // above or no contest, so moving an entry would attach a name to the wrong sub-code.
      static constexpr std::array<const char*, 13> kPassed = {
          nullptr,         nullptr,
          nullptr,         nullptr,
          "15 Rounds",     "Sky Tower Challenge",
          nullptr,         nullptr,
          nullptr,         "Tower of Revenge",
          "Heaven Trials", "Wind Dragon Trials",
          "NPC Challenge"};
      // Sub-code 9 with the name Ann gives the banner "Grats Ann have passed Tower of Revenge!".
      // Sub-codes from 13 up fail the size test before the array is touched, and null entries show
      // nothing.
      if (sub < kPassed.size() && kPassed[sub])
        Tell(Way::Banner, grats + in.rest() + " have passed " + kPassed[sub] + "!");
      break;
    }
  }
}

// The countdown lives in two fields of the local player: sub-code 5 starts it, 6 updates its
// number and 1 ends it. The texts are shown even when there is no local player to hold the state.
void NewYear(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t sub = in.u8();
  const char* giftBox = "Please remember to claim New Year gift box from Extra inv!";
  switch (sub) {
    case 1:
      // The countdown is cleared before the greeting and the story scene.
      if (LocalPlayer) {
        LocalPlayer->CountdownValue = 0;
        LocalPlayer->CountdownOn = 0;
      }
      Tell(Way::Chat, "Happy New Year in 2025!");
      // Comes between the greeting and the gift box reminder, so it needs a second null test after
      // the one above.
      if (LocalPlayer) LocalPlayer->PlayStoryScene();
      Tell(Way::ChatNoSender, giftBox);
      break;
    case 2:
      Tell(Way::Chat, "Countdown has ended. Happy New Year, everyone!");
      break;
    case 3:
      Tell(Way::Chat,
           "New Year Eve remain 3 min. Participating players will get giftbox immediately after "
           "event over!");
      break;
    case 4:
      Tell(Way::Chat, "New Year Eve remain 1 min. Start countdown?");
      break;
    case 5:
      Tell(Way::Chat, "Last 10 seconds! Countdown to 2025 starting!");
      if (LocalPlayer) {
        // Starts the count at 10 and switches it on; the server then sends each new number with
        // sub-code 6.
        LocalPlayer->CountdownValue = 10;
        LocalPlayer->CountdownOn = 1;
      }
      break;
    case 6: {
      const uint8_t n = in.u8();
      // Changes the number alone. CountdownOn keeps its state, so this message by itself does not
      // start a countdown.
      if (LocalPlayer) LocalPlayer->CountdownValue = n;
      Tell(Way::Chat, "Count " + std::to_string(n) + "! ");
      break;
    }
    case 7:
      Tell(Way::ChatNoSender, giftBox);
      break;
    default:
      break;
  }
}

// Star signs 1..12 of the lucky-star lottery; 0 empty.
constexpr std::array<const char*, 13> kStarSigns = {
    "",      "Aries",   "Taurus",  "Gemini",  "Cancer",   "Leo",   "Virgo",
    "Libra", "Scorpio", "Sagitta", "Caprico", "Aquarius", "Pisces"};

// The sub-code is read in the switch itself, so each case goes on with the byte right after it.
void LuckyStar(std::string_view payload) {
  net::Reader in(payload);
  switch (in.u8()) {
    case 1:
      Tell(Way::Chat,
           "Game Online Lucky Star Lottery has begun! Players can win great rewards upon paying "
           "just few gold!");
      break;
    case 2: {
      const uint8_t sign = in.u8();
      // The sign comes from the server and is used as an index. There are 13 entries, so 12 passes
      // and 13 raises before the array is read.
      if (sign >= kStarSigns.size()) throw net::RangeError("star sign above 12");
      Tell(Way::Chat, std::string("Lucky Star issued to ") + kStarSigns[sign]);
      break;
    }
    case 3:
      Tell(Way::Chat, "Lucky bags received " + std::to_string(in.u8()) + "pcs ");
      break;
    default:
      break;
  }
}

// The guild texts, Big5 as the string table holds them.
constexpr const char* kGuildGrats = "\xAE\xA5\xB3\xDF";
// Big5 characters may have a plain letter as their second byte, which is why letters such as x
// stand between the escapes. They belong to the character and must not be edited as text.
constexpr const char* kGuildWord = "\xADx\xB9\xCE";
// The literal is cut in two because a hex escape in C++ takes in every hex digit that follows.
// Written as one piece, \xA1 followed by A would be read as a single escape that is too large. The
// compiler joins the pieces again, so the cuts do not show in the text.
constexpr const char* kGuildLevelTwo =
    "\xAA\xBA\xADx\xB9\xCE\xB5\xA5\xAF\xC5\xAE\xCA\xAA@\xAC\xB0\xA4G\xAF\xC5\xA1"
    "A\xA8\xC3\xC0\xF2\xB1o\xADx\xB9\xCE\xBE\xDA\xC2I\xA1I";
constexpr const char* kGuildLevelThree =
    "\xAA\xBA\xADx\xB9\xCE\xB5\xA5\xAF\xC5\xAE\xCA\xAA@\xAC\xB0\xA4T\xAF\xC5\xA1I";
constexpr const char* kGuildTrialBegun =
    "\xADx\xB9\xCE\xB8\xD5\xB7\xD2\xAC\xA1\xB0\xCA\xA4w\xB8g\xB6}\xA9l\xC5o, \xAC\xB0\xA4"
    "F\xC5\xFD\xADx\xB9\xCE\xA6\xA8\xAA\xF8\xA1"
    "A\xADx\xB9\xCE\xA6\xA8\xAD\xFB\xAD\xCC\xA4@\xB0_\xB0\xD1\xA5[\xB8\xD5\xB7\xD2\xA7"
    "a, ";
constexpr const char* kGuildTrialEnded =
    "\xADx\xB9\xCE\xB8\xD5\xB7\xD2\xAC\xA1\xB0\xCA\xA4w\xB8g\xB5\xB2\xA7\xF4\xC5o, "
    "\xC5w\xAA\xEF\xA4U\xA6\xB8\xA6"
    "A\xA8\xD3\xAC"
    "D\xBE\xD4, \xB7P\xC1\xC2\xA6U\xA6\xEC\xAA\xB1\xAE"
    "a\xAA\xBA\xBC\xF6\xB1\xA1\xA4\xE4\xAB\xF9\xB0\xD1\xBBP";
constexpr const char* kKnightChallengeBegun =
    "\xAC"
    "D\xBE\xD4\xC3M\xA4h\xB9\xCE\xAC\xA1\xB0\xCA\xA4w\xB8g\xB6}\xA9l\xC5o, "
    "\xC3M\xA4h\xB9\xCE\xAA\xF8\xB4\xA3\xA5X\xA4"
    "F\xAC"
    "D\xBE\xD4\xA1"
    "A\xAC\xB0\xA4"
    "F\xA6W\xC5"
    "A\xADx\xB9\xCE\xA6\xA8\xAD\xFB\xA4@\xB0_\xB1\xB5\xA8\xFC\xAC"
    "D\xBE\xD4\xA7"
    "a ";
constexpr const char* kKnightChallengeEnded =
    "\xAC"
    "D\xBE\xD4\xC3M\xA4h\xB9\xCE\xAC\xA1\xB0\xCA\xA4w\xB8g\xB5\xB2\xA7\xF4\xC5o, "
    "\xC5w\xAA\xEF\xA4U\xA6\xB8\xA6"
    "A\xA8\xD3\xAC"
    "D\xBE\xD4, \xB7P\xC1\xC2\xA6U\xA6\xEC\xAA\xB1\xAE"
    "a\xAA\xBA\xBC\xF6\xB1\xA1\xA4\xE4\xAB\xF9\xB0\xD1\xBBP";
// Digits are hex digits too, so the hours also start in pieces of their own, apart from the escape
// before them.
constexpr const char* kGuildTrialTimes =
    "\xADx\xB9\xCE\xB8\xD5\xB7\xD2\xAC\xA1\xB0\xCA\xAE\xC9\xB6\xA1\xAC\xB0: \xA8"
    "C\xB6g\xA4\xAD\xB1\xDF\xB6\xA1"
    "9:00\xA6\xDC"
    "11:00";
constexpr const char* kKnightChallengeTimes =
    "\xAC"
    "D\xBE\xD4\xC3M\xA4h\xB9\xCE\xAC\xA1\xB0\xCA\xAE\xC9\xB6\xA1\xAC\xB0: \xA8"
    "C\xB6g\xA4\xAD\xB1\xDF\xB6\xA1"
    "9:00\xA6\xDC"
    "11:00";

// Sub-codes 1 and 2 are the guild-event switch (event_messages.cpp).
void GuildNews(std::string_view payload) {
  // Sub-codes 1 and 2 arrive here as well but reach the default branch and show nothing.
  net::Reader in(payload);
  const uint8_t sub = in.u8();
  // Asked anew at each use instead of being stored, with 0 as the fallback, so without a known
  // guild level the texts for members stay hidden.
  const auto level = [] { return links::Ask(EventLinks().GuildLevel, uint8_t(0)); };
  // Shows the text to players whose guild level is at least wanted: the trial texts ask for 1 and
  // the knight challenge texts for 2. A player at level 1 sees sub-code 5 but not 7.
  const auto atLeast = [&](uint8_t wanted, const char* text) {
    if (level() >= wanted) Tell(Way::Chat, text);
  };
  switch (sub) {
    case 3:
    case 4: {
      // Both guild level notices have the same layout and differ in the last part: sub-code 3
      // takes the level two text, 4 the level three text. They are shown whatever the player's own
      // guild level is.
      const std::string name = in.pstr();
      Tell(Way::Chat, std::string(kGuildGrats) + name + kGuildWord +
                          (sub == 3 ? kGuildLevelTwo : kGuildLevelThree));
      break;
    }
    case 5:
      atLeast(1, kGuildTrialBegun);
      break;
    case 6:
      atLeast(1, kGuildTrialEnded);
      break;
    case 9:
      atLeast(1, kGuildTrialTimes);
      break;
    case 7:
      atLeast(2, kKnightChallengeBegun);
      break;
    case 8:
      atLeast(2, kKnightChallengeEnded);
      break;
    case 10:
      atLeast(2, kKnightChallengeTimes);
      break;
    case 11:
      // Sub-codes 11 and 12 are boxes without a guild level test.
      Tell(Way::Box, "Guild leader can receive", 5000);
      break;
    case 12:
      Tell(Way::Box, "Guild Orb has been claimed", 5000);
      break;
    default:
      break;
  }
}

}  // namespace

// The fixed minors are taken from the table; the minors whose message needs reading or a choice
// get a handler each. The two groups must stay apart: a minor handled below should have no row in
// kAnnouncements.
void RegisterEventAnnouncements(net::Dispatcher& handlers) {
  // One mark for each possible 8-bit minor, so the index is in range for any row.
  std::array<bool, 256> fixed{};
  for (const TAnnouncement& row : kAnnouncements)
    if (!fixed[row.Minor]) {
      // Minor 36 has two rows but is registered once; FixedText finds the right row by itself.
      fixed[row.Minor] = true;
      handlers.on(kAnnouncementMajor, row.Minor, FixedText, kAnnouncementsOwner);
    }
  const auto on = [&](uint8_t minor, net::Handler h) {
    handlers.on(kAnnouncementMajor, minor, std::move(h), kAnnouncementsOwner);
  };
  // Of the three point messages this is the one with a 16-bit amount, hence true.
  on(19, [](std::string_view p) { Points(p, true, "", "ptsAdded"); });
  on(20, EventHours);
  on(22, [](std::string_view p) { Points(p, false, "Earned stat pts", "pts"); });
  on(23, [](std::string_view p) { Points(p, false, "Get skill points", "pts"); });
  on(26, DemonRank);
  on(31, DemonRanks);
  on(47, VehicleNeeded);
  on(53, TalkRecordText);
  on(55, FifteenRounds);
  on(57, NewYear);
  on(64, LuckyStar);
  on(65, GuildNews);
}
