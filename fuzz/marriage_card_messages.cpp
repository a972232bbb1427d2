// The lover card's and the divorce dialog's replies of major 45: any body
// (from the minor on) fills the card and the dialog within their fields or
// ends with a range error; a 32-bit length never allocates past the body.
// Player 2000 is on the map; the local player is 1000.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "features/social/marry_card.h"
#include "features/social/marry_divorce.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

struct World {
  net::Dispatcher handlers;
  net::Composer builders;
  TPlayer player{0};

  World() {
    RegisterMarriageCardMessages(handlers, builders);
    player.CharId = 1000;
    CreatePlayersArray();
    PlayersArray[7] = std::make_unique<TPlayers>(7);
    PlayersArray[7]->CharId = 2000;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  LocalPlayer = &world.player;
  try {
    world.handlers.DispatchMessage(45, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::out_of_range&) {
    // A short body or a look outside its table ends the handler, as the
    // receive loop logs it.
  }
  const THuman& spouse = *MarryCardForm().Spouse;
  if (spouse.Name.size() > 16 || spouse.Nickname.size() > 14 || spouse.SecondTitle.size() > 14)
    __builtin_trap();
  if (MarryDivorceForm().SpouseFigure->Name.size() > 16) __builtin_trap();
  return 0;
}
