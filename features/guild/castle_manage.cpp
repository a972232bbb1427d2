/*
 * Follows the guild war through the 70/x messages and answers rule questions from the state they
 * leave behind. RecvWarState drives most of it: a code is first sought in a table of plain texts,
 * and otherwise a switch changes the phase, the active flag, the owner or the rejoin countdown.
 * The static predicates need no TCastleManage object; they compare scene and NPC numbers or read
 * LocalPlayer and the players array. The owner's emblem index is cached by SetOwner and looked up
 * again while drawing if it was not found.
 */
#include "features/guild/castle_manage.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/npc_table.h"
#include "features/guild/guild_manage.h"
#include "features/guild/summon_mercenary_form.h"
#include "graphics/ensign.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/chat_log.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/map.h"

TCastleManage* CastleManage = nullptr;

bool IsBattleRoyaleFoe(uint32_t PlayerId) {
  return BrManage && BrManage->IsFoe(PlayerId);
}

// IsWarEnemy is static and would work without the object; the test keeps the answer false until
// CastleManage exists.
bool IsCastleWarEnemy(uint32_t PlayerId) {
  return CastleManage && TCastleManage::IsWarEnemy(PlayerId);
}

bool IsGuildFoe(uint32_t PlayerId) {
  return IsBattleRoyaleFoe(PlayerId) || IsCastleWarEnemy(PlayerId);
}

namespace {

constexpr std::string_view kCastleOwner = "castle";

struct TCastleRow {
  uint16_t Scene;
  uint16_t Statue;
  uint16_t Defence;
};
// List numbers 1..3 in this order; the defences do not follow the scenes.
constexpr TCastleRow kCastles[] = {
    {10065, 12083, 20160}, {10066, 12084, 20158}, {10068, 12085, 20159}};

void ScreenMessage(const std::string& Text) {
  ShowTimedMessage(Text, 3'000);
}

// Speaks under the local player's id, or 0 before there is a player; SystemChatLine below uses
// sender 0 throughout.
void ChatLine(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(LocalPlayer ? LocalPlayer->CharId : 0, Text, 0, 255, 0);
}

void SystemChatLine(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, Text, 0, 255, 0);
}

// Clears the flag and the seconds but leaves CastleCountdownStamp, which the next code 11
// overwrites.
void StopRejoinCountdown() {
  if (!LocalPlayer) return;
  LocalPlayer->CastleCountdownRunning = 0;
  LocalPlayer->CastleCountdown = 0;
}

// The fallback 0 matches no row of kCastles, so without a player the scene questions take their
// "not a castle" path.
uint16_t LocalScene() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}

// A guild id of 2^31 or more is the protocol error the dispatcher logs.
int32_t ReadGuildId(net::Reader& R) {
  R.need(4);
  const uint32_t id = R.u32();
  // Tested while still unsigned: 0x8000'0000 cast to int32_t would come out as -2147483648.
  if (id >= 0x8000'0000u) throw net::RangeError("negative guild id");
  return int32_t(id);
}

std::string NpcName(uint16_t Id) {
  return NpcTable ? NpcTable->GetName(Id) : std::string();
}

// The codes that only show their screen message (and those that then reset
// the cursor); the others are handled one by one.
struct TWarText {
  uint8_t Code;
  const char* Text;
  bool ResetsCursor;
};
// RecvWarState searches this table before its switch, so a code listed here never reaches a case
// there. A code that must also change state belongs in the switch alone.
constexpr TWarText kWarTexts[] = {
    {1, "Have to be in guild to enter", true},
    {2, "Go to branch 1 for Guild War", false},
    {9, "Guild War time:\nSun 7:00 to 9:00 PM", false},
    {12, "Restrictions hasn't over yet", true},
    {13, "Guild War event", false},
    {14, "Conditions not met", true},
    {16, "Can't team opposing", false},
    {17, "Can't team other guild", false},
    {18, "Have to be LV10 to join", true},
    {20, "Can't use. Friends below 40", true},
    {25, "Have to own 2 weeks", false},
    {26, "Attacker cant defend", true},
    {27, "No defenders in team", false},
    {28, "Spectator can't team", false},
    {29, "Spectator can't join", false},
    {30, "Forge level at max", false},
    {31, "Forging success", false},
    {32, "Forging failed", false},
    {34, "Have to be in guild to join", false},
    {35, "Guild War suspended", false},
    {36, "Less than 7 days ", false},
    {37, "Less than 7 days ", false},
    {38, "Unavailable during Guild War", false},
    {39, "Guildless cant join GuildWar", false},
    {40, "Guild War time:\nSun 7:00 to 9:00 PM", false},
    {41, "Mixed guilds team can't participate", false},
    {42, "Guild War event. Right click on fight to defend", false},
    {45, "Can't join until LV30", false},
    {46, "Teammate below LV30 can't join", false},
    {47, "Can't start. Finish prev. floor", false},
    {48, "Can't start. Someone hasn't finish previous", false},
    {49, "Battle only for same Guild", false},
    {50, "Mixed guilds in team", false},
};

// Codes 21 and 22: the names joined by "," and the place. A cut body shows
// nothing.
void NamesLine(net::Reader& R, const char* Place) {
  // The line is built in full before it is shown, and the catch keeps a cut body from reaching the
  // dispatcher as an error. A count of 0 still prints the place.
  std::string line;
  try {
    const uint8_t count = R.u8();
    for (uint8_t i = 0; i < count; ++i) {
      if (i > 0) line += ",";
      line += R.pstr();
    }
  } catch (const net::RangeError&) {
    return;
  }
  ChatLine(line + " " + Place);
}

// Entries of 70/3 and 70/4: [entry number, name]; a number outside 1..4
// still consumes its name.
void ReadListEntries(net::Reader& R, std::array<std::string, TCastleManage::kListEntries + 1>& List,
                     uint8_t Count) {
  // Unlike NamesLine, this lets a read error pass to the caller, and entries stored before the
  // break stay. If an entry number comes twice, the later name wins.
  for (uint8_t i = 0; i < Count; ++i) {
    const uint8_t entry = R.u8();
    std::string name = R.pstr();
    if (entry < 1 || entry > TCastleManage::kListEntries) continue;
    // The limit counts bytes, not characters: a name of 20 bytes keeps its first 17.
    if (name.size() > TCastleManage::kListNameBytes) name.resize(TCastleManage::kListNameBytes);
    List[entry] = std::move(name);
  }
}

}  // namespace

// --- Rule predicates ---------------------------------------------------------------------

int32_t TCastleManage::CastleListOf(uint16_t Scene) {
  // The list number is the row index plus one, so scene 10068 in row 2 gives 3. Callers that go
  // back to kCastles must subtract that one again.
  for (size_t i = 0; i < std::size(kCastles); ++i)
    if (kCastles[i].Scene == Scene) return int32_t(i) + 1;
  return 0;
}

bool TCastleManage::IsCastleScene(uint16_t Scene) {
  return CastleListOf(Scene) != 0;
}

// True means trading is refused, and the player has then already been told. Because of that
// message it is no silent query; IsCastleScene is.
bool TCastleManage::CheckTradeBan(uint16_t Scene) {
  if (!IsCastleScene(Scene)) return false;
  ShowTimedMessage("Can't trade here", 2'000);
  return true;
}

bool TCastleManage::CheckStallBan(uint16_t Scene) {
  if (!IsCastleScene(Scene)) return false;
  ShowTimedMessage("Stalls not allowed", 2'000);
  return true;
}

// These id ranges are written out apart from kCastles, so a new statue or defence must be entered
// in both places.
bool TCastleManage::IsCastleNpc(uint32_t NpcId) {
  return NpcId >= 12083 && NpcId <= 12085;
}

bool TCastleManage::IsCastleNpc2(uint32_t NpcId) {
  return NpcId >= 20158 && NpcId <= 20160;
}

// Leaves out 20159, the defence of scene 10068; the two ids named belong to scenes 10066 and
// 10065.
bool TCastleManage::IsCastleNpc2AB(uint32_t NpcId) {
  return NpcId == 20158 || NpcId == 20160;
}

std::string TCastleManage::CastleNpcName(uint16_t Scene) {
  const int32_t list = CastleListOf(Scene);
  return list == 0 ? std::string() : NpcName(kCastles[list - 1].Statue);
}

std::string TCastleManage::CastleNpc2Name(uint16_t Scene) {
  const int32_t list = CastleListOf(Scene);
  return list == 0 ? std::string() : NpcName(kCastles[list - 1].Defence);
}

// Gaps do not count: with entries "", "A", "", "B", N = 2 gives "B" and N = 3 gives an empty
// string.
std::string TCastleManage::CastleListName(uint16_t Scene, int32_t N) const {
  const int32_t list = CastleListOf(Scene);
  if (list == 0 || N < 1) return {};
  int32_t seen = 0;
  for (size_t e = 1; e <= kListEntries; ++e) {
    const std::string& name = CastleNameLists[size_t(list)][e];
    // The order of the && matters: seen goes up only for a non-empty name.
    if (!name.empty() && ++seen == N) return name;
  }
  return {};
}

bool TCastleManage::InCastleWar() {
  return LocalPlayer && IsCastleScene(LocalPlayer->SceneNumber) && LocalPlayer->CastleWarFlag != 0;
}

// The local player's own CastleWarFlag is not asked here, only the other's; InCastleWar is the
// question that reads the local one.
bool TCastleManage::IsWarEnemy(uint32_t PlayerId) {
  if (!LocalPlayer || !IsCastleScene(LocalPlayer->SceneNumber)) return false;
  if (PlayerId == LocalPlayer->CharId) return false;
  const TPlayers* p = PlayerInSlot(PlayerSlotById(PlayerId));
  if (!p || p->CastleWarFlag == 0) return false;
  const uint32_t ownTeam = LocalPlayer->TeamLeaderId;
  // With the local team led by 10, a player of role 0 is an enemy, and so is one of role 1 led by
  // 20. The next test adds members led by somebody other than themselves or 10, whatever their
  // role. A role 1 player led by 10 passes neither test and is no enemy.
  bool enemy = p->TeamRole == 0 || (p->TeamRole == 1 && p->TeamLeaderId != ownTeam);
  if (p->TeamLeaderId != 0 && p->TeamLeaderId != p->CharId && p->TeamLeaderId != ownTeam)
    enemy = true;
  return enemy;
}

// --- State ---------------------------------------------------------------------------------

void TCastleManage::SetWarActive(bool Flag) {
  WarActive = Flag;
  if (Flag) return;
  WarPhase = 0;
  if (SummonMercenaryForm) SummonMercenaryForm->ResetBattleData();
}

void TCastleManage::ResetCursor() {
  if (MouseInfo) MouseInfo->SetCursorKind(0);
}

// The index may stay -1 when the guild has no emblem yet or OrganManage is missing;
// DrawOwnerEnsign then tries again.
void TCastleManage::SetOwner(int32_t GuildId) {
  OwnerGuildId = GuildId;
  OwnerEnsignIndex = OrganManage ? OrganManage->IndexOfEnsign(GuildId) : -1;
}

void TCastleManage::DrawOwnerEnsign() {
  if (LocalScene() != kEnsignScene || !OrganManage) return;
  // Repeated on each draw until the emblem is found; after that the cached index is used until
  // SetOwner replaces it.
  if (OwnerEnsignIndex == -1) OwnerEnsignIndex = OrganManage->IndexOfEnsign(OwnerGuildId);
  if (OwnerEnsignIndex == -1 || !OrganManage->HasEnsign(OwnerEnsignIndex)) return;
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0;
  const int32_t viewY = SceneMap ? SceneMap->ViewY : 0;
  // Map point minus view origin gives the screen point: with the view at (3000, 2500) the emblem
  // is drawn at (655, 470).
  DrawEnsign(OrganManage->EnsignAt(OwnerEnsignIndex)->Picture, kEnsignX - viewX, kEnsignY - viewY);
}

// --- Replies -------------------------------------------------------------------------------

void TCastleManage::RecvOwnerResult(uint8_t Code, uint8_t Result, const std::string& Name,
                                    int32_t GuildId) {
  // Shared end of codes 8 and 10. Id, active flag and countdown change whatever the result is,
  // while the name is set for result 1 and cleared for 2 and 3. Code 8 reports in the chat, code
  // 10 on the screen.
  SetOwner(GuildId);
  SetWarActive(false);
  const bool warResult = Code == 8;
  if (Result == 1) {
    if (warResult)
      ChatLine("Grats [" + Name + "]" + "New castle owner!");
    else
      ScreenMessage("Grats " + Name + "New castle owner!");
    OwnerGuildName = Name;
  } else if (Result == 2) {
    if (warResult)
      ChatLine("no Guild [" + Name + " ]" + "City currently unoccupied");
    else
      ScreenMessage("No guild own castle");
    OwnerGuildName.clear();
  } else if (Result == 3) {
    // With code 8 this result changes the state without showing a line, and the closing chat line
    // below is left out too.
    if (!warResult) ScreenMessage("No Guild War this week");
    OwnerGuildName.clear();
  }
  if (warResult) {
    if (Result != 3) ChatLine("Guild War over! Come again next week");
    WarPhase = 0;
  }
  StopRejoinCountdown();
}

// Fields are read only inside the case that needs them, since their layout depends on the code. A
// code known to neither the table nor the switch has no effect.
void TCastleManage::RecvWarState(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t code = r.u8();
  for (const TWarText& t : kWarTexts) {
    if (t.Code != code) continue;
    ScreenMessage(t.Text);
    if (t.ResetsCursor) ResetCursor();
    return;
  }
  switch (code) {
    case 3:
      WarPhase = 2;
      ScreenMessage("?reparing Guild War");
      break;
    case 4:
      WarPhase = 2;
      ChatLine("Weekly Guild War starts in 5 mins.");
      break;
    case 5:
      WarPhase = 3;
      ChatLine("Guild War started!");
      SetWarActive(true);
      break;
    case 6:
      WarPhase = 4;
      ChatLine("Guild War ending in 5 min. Last chance to siege the Castle!");
      break;
    // A successful defence: the owner's id and name stay as they were, only the war and the
    // countdown end. An empty name means the NPCs held the castle.
    case 7: {
      const std::string name = r.pstr();
      ChatLine(name.empty() ? "Guild War over! NPCs have defended!"
                            : "Guild War over! Congrat " + name + " defended Castle");
      ChatLine("Welcome to join Guild War next time!");
      SetWarActive(false);
      StopRejoinCountdown();
      break;
    }
    case 8:
    case 10: {
      // The three reads stand in separate statements because C++ does not fix the order in which
      // call arguments are evaluated, and the reader must advance in body order.
      const uint8_t result = r.u8();
      const std::string name = r.pstr();
      const int32_t id = ReadGuildId(r);
      RecvOwnerResult(code, result, name, id);
      break;
    }
    case 11: {
      r.need(4);
      const uint32_t seconds = r.u32();
      if (LocalPlayer) {
        // The field is a signed 32-bit number, so 3,000,000,000 seconds is stored as
        // 2,147,483,647; the message box below prints the received number.
        LocalPlayer->CastleCountdown = int32_t(std::min<uint32_t>(seconds, 0x7FFF'FFFFu));
        LocalPlayer->CastleCountdownStamp = Now();
        LocalPlayer->CastleCountdownRunning = 1;
      }
      // The countdown starts even with no active war; only the box depends on WarActive.
      if (WarActive && TimedMsgBox2)
        TimedMsgBox2->ShowMessage("Left" + std::to_string(seconds) + "sec" + " to continue battle",
                                  3'000, false, false);
      break;
    }
    case 15: {
      // Skips one byte to reach the name.
      r.u8();
      const std::string name = r.pstr();
      SetWarActive(false);
      ChatLine("Grats [" + name + " ]" + "Castle been defended");
      break;
    }
    case 19:
      ChatLine("Guild War event has begun! Go to the battlefield to join!");
      SetWarActive(true);
      break;
    case 21:
      NamesLine(r, " in Castle!");
      break;
    case 22:
      NamesLine(r, " in Sanctum!");
      break;
    case 23: {
      std::string name = r.pstr();
      // The id is read before anything is stored, so a bad one raises and leaves the former owner
      // in place.
      const int32_t id = ReadGuildId(r);
      SetOwner(id);
      OwnerGuildName = std::move(name);
      break;
    }
    case 24:
      SystemChatLine("Please leave this venue 5mins before the event");
      break;
    case 33:
      ChatLine("Guild War starting. Defender guild: " + r.pstr() +
               " and its allies, prepare yourselves!");
      break;
    case 43:
    case 44: {
      const std::string text =
          code == 43 ? std::string("No action or standby timeout") + "9" +
                           "round, you leave next turn due to idle"
                     : std::string("No action or standby timeout") + "10" + "round, leaving fight";
      ScreenMessage(text);
      SystemChatLine(text);
      break;
    }
    case 51: {
      // Read in body order, though the line names the NPC first; reading inside the concatenation
      // would tie the two orders together.
      const std::string a = r.pstr();
      const std::string b = r.pstr();
      r.need(2);
      const uint16_t npc = r.u16();
      ChatLine(NpcName(npc) + " of " + "[" + a + "]" + " of " + b + " broken");
      break;
    }
    default:
      break;
  }
}

void TCastleManage::RecvReplaceList(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t list = r.u8();
  // Guards the index below: the array has four rows, of which row 0 is unused. The same check
  // protects the next two methods.
  if (list < 1 || list > 3) return;
  const uint8_t count = r.u8();
  // Clearing comes first because the body names only the entries it fills; a count of 0 therefore
  // just empties the list.
  for (std::string& entry : CastleNameLists[list])
    entry.clear();
  ReadListEntries(r, CastleNameLists[list], count);
}

void TCastleManage::RecvSetListEntries(std::string_view Payload) {
  net::Reader r(Payload);
  // Here the count precedes the list number, the reverse of 70/3. Entries the body does not name
  // keep their text.
  const uint8_t count = r.u8();
  const uint8_t list = r.u8();
  if (list < 1 || list > 3 || count == 0) return;
  ReadListEntries(r, CastleNameLists[list], count);
}

void TCastleManage::RecvClearListEntry(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t list = r.u8();
  const uint8_t entry = r.u8();
  if (list < 1 || list > 3 || entry < 1 || entry > kListEntries) return;
  CastleNameLists[list][entry].clear();
}

void TCastleManage::RecvGuardBroken(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  const std::string name = r.pstr();
  if (kind == 1) {
    // The body carries no castle, so both NPC names come from the local player's scene and are
    // empty outside the castle scenes.
    const uint16_t scene = LocalScene();
    ChatLine(CastleNpc2Name(scene) + " by " + name + " broken" + ", " + CastleNpcName(scene) +
             "Defense deducted");
  } else if (kind == 2) {
    ScreenMessage(name.empty() ? "Guard has been destoryed" : "City guard is " + name + " broken");
  }
}

void RegisterCastleWarMessages(net::Dispatcher& Handlers) {
  const auto route = [&Handlers](uint8_t Minor, void (TCastleManage::*Handler)(std::string_view)) {
    Handlers.on(
        70, Minor,
        [Handler](std::string_view Payload) {
          if (CastleManage) (CastleManage->*Handler)(Payload);
        },
        kCastleOwner);
  };
  route(1, &TCastleManage::RecvWarState);
  route(3, &TCastleManage::RecvReplaceList);
  route(4, &TCastleManage::RecvSetListEntries);
  route(5, &TCastleManage::RecvClearListEntry);
  route(6, &TCastleManage::RecvGuardBroken);
  // This and 70/11 store a single byte and have no method. The flag belongs to LocalPlayer and is
  // what InCastleWar tests.
  Handlers.on(
      70, 2,
      [](std::string_view Payload) {
        net::Reader r(Payload);
        const uint8_t flag = r.u8();
        if (LocalPlayer) LocalPlayer->CastleWarFlag = flag;
      },
      kCastleOwner);
  Handlers.on(
      70, 11,
      [](std::string_view Payload) {
        net::Reader r(Payload);
        const uint8_t phase = r.u8();
        // Writes the phase directly, past SetWarActive, so neither WarActive nor the mercenary
        // window changes.
        if (CastleManage) CastleManage->WarPhase = phase;
      },
      kCastleOwner);
}
