// The card game's messages: 57/9 both ways, and its minor 16 of the prize
// machines' family.
#include <cstdint>
#include <string_view>

#include "minigames/frame/minigame_messages.h"
#include "minigames/poke/poke_game.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

namespace {

// Carries the card game's state to and from the server. Incoming bodies go to the running game's
// Rev methods, and outgoing ones take their values from its fields. Code that needs the game asks
// RunningPoke at that moment instead of keeping a pointer, so a reply that comes after the game
// has gone is dropped.
constexpr const char* kPokeOwner = "minigames card game";
constexpr uint8_t kPokeMessagesType = 16;

}  // namespace

void RegisterPokeMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      57, 9,
      [](std::string_view payload) {
        if (TPoke* g = RunningPoke()) g->RevCardStage(payload);
      },
      kPokeOwner);
  // 2 leaves, 3 picks the chosen card, 4 tells that the last pair was shown.
  Builders.on(
      57, 9,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        // ChosenCard is read here, not passed in arg, so it must be set before this body is built;
        // without a game the card is 0.
        if (arg == 3) {
          const TPoke* g = RunningPoke();
          out.add(net::Body(57, 9).u8(3).u8(g ? g->ChosenCard : 0).take());
        } else if (arg == 2 || arg == 4) {
          out.add(net::Body(57, 9).u8(uint8_t(arg)).take());
        }
      },
      kPokeOwner);
  RegisterPrizeRequest(kPokeMessagesType, [](uint8_t, uint32_t, net::BodyList& out) {
    const TPoke* g = RunningPoke();
    out.add(net::Body(71, kPokeMessagesType).u8(g ? g->PayKind : 0).take());
  });
  RegisterPrizeReply(kPokeMessagesType, [](std::string_view payload) {
    TPoke* g = RunningPoke();
    if (!g) return;
    net::Reader in(payload);
    in.minor();
    const uint8_t code = in.u8();
    // Codes 1 and 2 are complete in themselves; 3 and 4 are followed by a four-byte item id.
    switch (code) {
      case 1:
      case 2:
        return g->RevPlayResult(code);
      case 3:
      case 4:
        in.need(4);
        return g->RevPrize(code, in.u32());
      default:
        return;
    }
  });
}
