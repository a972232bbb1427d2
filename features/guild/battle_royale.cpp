/*
 * Turns the 77/x messages into event state and text, and answers whether another player is a foe.
 * RegisterBattleRoyaleMessages ties three minors to methods of the global BrManage; RecvEvent
 * raises and drops EventActive, which InBattleRoyale joins with the local player's scene and IsFoe
 * builds on. Until the start code has arrived, both questions therefore answer false. The ranking
 * and the win count touch neither the flag nor the foe rule.
 */
#include "features/guild/battle_royale.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/players_array.h"
#include "data/map_rules.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"

TBrManage* BrManage = nullptr;

namespace {

constexpr std::string_view kRoyaleOwner = "battle royale";
constexpr int32_t kRoyaleMessageMs = 3'000;

void RoyaleChatLine(uint32_t Sender, const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(Sender, Text, 0, 255, 0);
}

struct TRoyaleText {
  uint8_t Code;
  const char* Text;
  bool ResetsCursor;
};
// The codes that only show a screen message.
constexpr TRoyaleText kRoyaleTexts[] = {
    {4, "Go to branch 1 for event", false},
    {5, "Battle Royale time:\nTues 7:00 to 8:00 PM", false},
    {6, "B.R. is going", false},
    {7, "Can't register in last 10min", false},
    {8, "Can't spectate", true},
    {9, "Loser can't PK", true},
    {10, "Loser cant fight", true},
    {11, "Loser cant team", true},
    {12, "Cant team with loser", true},
    {13, "Teammate inventory full", false},
    {14, "Teammate opened chest", false},
    {15, "No activity this week", false},
};

}  // namespace

bool TBrManage::InBattleRoyale() const {
  return EventActive && LocalPlayer && IsBattleRoyaleScene(LocalPlayer->SceneNumber);
}

// The first test also proves LocalPlayer non-null for the lines below. With the local team led by
// 10, a player 25 led by 20 is a foe, while 20 himself, a player without a team (leader 0) and one
// led by 10 are not.
bool TBrManage::IsFoe(uint32_t PlayerId) const {
  if (!InBattleRoyale()) return false;
  if (PlayerId == LocalPlayer->CharId) return false;
  const TPlayers* p = PlayerInSlot(PlayerSlotById(PlayerId));
  if (!p || p->BattleState != 0) return false;
  if (p->TeamLeaderId == 0 || p->TeamLeaderId == p->CharId) return false;
  return p->TeamLeaderId != LocalPlayer->TeamLeaderId;
}

// Codes 1 to 3 end inside the switch; the rest go on to the table, and a code found in neither
// place is dropped silently.
void TBrManage::RecvEvent(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t code = r.u8();
  const uint32_t own = LocalPlayer ? LocalPlayer->CharId : 0;
  switch (code) {
    case 1:
      EventActive = true;
      RoyaleChatLine(own,
                     "Battle Royale even has begun. Players LV10+ go to 4th floor of Mill "
                     "Village Activity Center and register at NPC.");
      return;
    case 2:
      RoyaleChatLine(own, "Battle Royale will end in 10 min!");
      return;
    case 3:
      EventActive = false;
      RoyaleChatLine(own, "Battle Royale has ended. Thanks for participation!");
      return;
    default:
      break;
  }
  for (const TRoyaleText& t : kRoyaleTexts) {
    if (t.Code != code) continue;
    // A pending target pick ends before the refusal shows.
    if (t.ResetsCursor && MouseInfo) MouseInfo->SetCursorKind(0);
    ShowTimedMessage(t.Text, kRoyaleMessageMs);
    return;
  }
}

// Reads the three groups completely before printing, so a body that breaks off in the third group
// prints no line at all. A zero or negative count reads no names.
void TBrManage::ShowRanking(std::string_view Payload) {
  net::Reader r(Payload);
  std::string lines[3] = {"First place: ", "Second place: ", "Third place: "};
  int32_t counts[3] = {};
  for (size_t g = 0; g < 3; ++g) {
    r.need(4);
    counts[g] = r.i32();
    // Names are read as they come: a count beyond the body raises at its
    // end, and nothing is reserved from it.
    for (int32_t n = 0; n < counts[g]; ++n)
      lines[g] += r.pstr() + ",";
  }
  for (size_t g = 0; g < 3; ++g)
    RoyaleChatLine(0, lines[g] + "(" + std::to_string(counts[g]) + " ");
}

void TBrManage::RecvWinCount(std::string_view Payload) {
  net::Reader r(Payload);
  uint16_t wins = 0;
  // A body under two bytes counts as zero wins and overwrites the old number.
  if (r.remaining() >= 2) wins = r.u16();
  if (LocalPlayer) LocalPlayer->RoyaleWins = wins;
}

void RegisterBattleRoyaleMessages(net::Dispatcher& Handlers) {
  const auto route = [&Handlers](uint8_t Minor, void (TBrManage::*Handler)(std::string_view)) {
    // The stored lambda copies the member pointer but looks up BrManage on arrival, so
    // registration may come before the object exists.
    Handlers.on(
        77, Minor,
        [Handler](std::string_view Payload) {
          if (BrManage) (BrManage->*Handler)(Payload);
        },
        kRoyaleOwner);
  };
  route(1, &TBrManage::RecvEvent);
  route(2, &TBrManage::ShowRanking);
  route(3, &TBrManage::RecvWinCount);
}
