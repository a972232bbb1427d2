// The big/small table (58), the dice game (59), the board game (60) and the
// lottery (61).
#include "minigames/table_games/table_game_messages.h"

#include <iterator>
#include <string>

#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "minigames/table_games/table_game_windows.h"
#include "net/body_writer.h"
#include "net/field_reader.h"

namespace table_games {

constexpr const char* kTableOwner = "minigames table games";

// The text is dropped when no timed message box exists.
void Timed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

// Codes without a text, such as 0 and 7 to 10, give null, and RevChessStatus then shows nothing.
const char* ChessStatusText(uint8_t Status) {
  switch (Status) {
    case 1:
      return "Reg. success";
    case 2:
      return "Registered";
    case 3:
      return "In game";
    case 4:
      return "Not enough gold. Min is 30g";
    case 5:
      return "Gold at max";
    case 6:
      return "Chess suspended";
    case 11:
      return "Team should be 4";
    case 12:
      return "Teammate already registered";
    case 13:
      return "Teammate already in game";
    case 14:
      return "Teammate has low cash. Min is 30 gold";
    case 15:
      return "Teammate has max cash";
    case 16:
      return "Can't join team";
    case 255:
      return "Reg. failed";
    default:
      return nullptr;
  }
}

// An empty payload is dropped before the status byte is read.
void RevChessStatus(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.atEnd()) return;
  if (const char* text = ChessStatusText(in.u8())) Timed(text, 1500);
}

void RevLottoBetAnswer(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.atEnd()) return;
  switch (in.u8()) {
    case 1:
      return Timed("Blessing is over, come again!", 1200);
    case 2:
      return Timed("Bet failed", 1200);
    default:
      return;
  }
}

// The reason byte is the index into kTexts, so the texts must keep their order: reason 3 shows
// "Didn't win lottery".
void RevLottoRefusal(std::string_view Payload) {
  static const char* const kTexts[] = {nullptr,
                                       "Time to redeem from 20:00 to 18:00 next day",
                                       "Too much money",
                                       "Didn't win lottery",
                                       "No gifts this period",
                                       "Blessing is over, come again!",
                                       "No more rolls. Wait for the next draw",
                                       "Place bet on ticket of prev draw",
                                       "Wait for maintenance of machine",
                                       "Reissue tomorrow"};
  const uint8_t reason = net::Reader(Payload).u8();
  // Slot 0 is null and the table has ten entries, so only 1 to 9 pass; a null must not reach
  // Timed, which builds a std::string from it.
  if (reason == 0 || reason >= std::size(kTexts)) return;
  Timed(kTexts[reason], reason == 1 ? 2200 : 1200);
}

// The bet: the choice stands where a minor would.
void BuildBigSmallBet(uint8_t, uint32_t, net::BodyList& Out) {
  // Without the window there is no bet to read, and nothing is added to Out.
  if (!GY_BackGround) return;
  Out.add(net::Body(58).u8(GY_BackGround->BetChoice).u32(GY_BackGround->Stake).take());
}

// Registered for the whole major, so the asked minor is written as it comes, followed by the stake
// as 32 bits.
void BuildDiceBet(uint8_t Minor, uint32_t, net::BodyList& Out) {
  if (!ShiBaDoMain) return;
  Out.add(net::Body(59, Minor).u32(ShiBaDoMain->Stake).take());
}

// Only minor 1 carries text and needs the board window; the other minors go out without a body
// even when that window is gone.
void BuildBoardRequest(uint8_t Minor, uint32_t, net::BodyList& Out) {
  if (Minor != 1) {
    Out.add(net::Body(60, Minor).take());
    return;
  }
  if (!GY_KxChessBackGrd) return;
  Out.add(net::Body(60, 1).bytes(GY_KxChessBackGrd->RequestText).take());
}

// The body is the minor and then one byte for each of the five numbers, in array order.
void BuildLottoBet(uint8_t Minor, uint32_t, net::BodyList& Out) {
  if (!LottoMain) return;
  net::Body body(61, Minor);
  for (const uint8_t n : LottoMain->Numbers)
    body.u8(n);
  Out.add(body);
}

}  // namespace table_games

void RegisterTableGameMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  using namespace table_games;
  // One shared handler that ignores its payload, for the replies that change nothing here.
  const net::Handler nothing = [](std::string_view) {};
  Handlers.on(58, 1, nothing, kTableOwner);
  Handlers.on(59, {1, 2, 3}, nothing, kTableOwner);
  Handlers.on(60, {1, 2, 3}, nothing, kTableOwner);
  Handlers.on(60, 4, RevChessStatus, kTableOwner);
  Handlers.on(61, {1, 2, 7, 8, 9}, nothing, kTableOwner);
  Handlers.on(61, 3, RevLottoBetAnswer, kTableOwner);
  // The draw notice ignores its payload and goes to TalkMsgForm, unlike the other lottery answers,
  // which use the timed box.
  Handlers.on(
      61, 4,
      [](std::string_view) {
        if (TalkMsgForm) TalkMsgForm->AddMessage(0, "Lottery has been drawn!", 0, 255, 10);
      },
      kTableOwner);
  Handlers.on(61, 5, RevLottoRefusal, kTableOwner);
  // onMajor leaves the minor open, which 58 needs because its builder writes the bet choice in
  // that place; 60 is bound to its three minors.
  Builders.onMajor(58, BuildBigSmallBet, kTableOwner);
  Builders.onMajor(59, BuildDiceBet, kTableOwner);
  Builders.on(60, {1, 2, 3}, BuildBoardRequest, kTableOwner);
  Builders.onMajor(61, BuildLottoBet, kTableOwner);
}
