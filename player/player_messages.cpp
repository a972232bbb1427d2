#include "player/player_messages.h"

#include <string_view>

#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"

void RegisterPlayerMessages(net::Dispatcher& handlers) {
  handlers.on(
      25, 44,
      [](std::string_view payload) {
        net::Reader body(payload);
        const uint8_t value = body.u8();
        if (LocalPlayer) LocalPlayer->ApplyOnlineTime(value);
      },
      "player");
  handlers.on(
      38, 1,
      [](std::string_view payload) {
        if (LocalPlayer) LocalPlayer->RevDutyValue(payload);
      },
      "player");
  // The current partner is withdrawn: a pet choosing its battle command
  // hands over to the next own fighter first.
  handlers.on(
      19, 2,
      [](std::string_view) {
        if (!LocalPlayer) return;
        const TPlayerPetLinks& pets = PlayerPetLinks();
        if (LocalPlayer->InBattle() && links::Ask(pets.ActingFighterIsPet, false))
          links::Call(pets.SelectNextOwnFighter);
        LocalPlayer->ClearCurrentPet();
      },
      "player");
  // Auto-play roams on the server's word.
  handlers.on(
      23, 39,
      [](std::string_view) {
        if (LocalPlayer) LocalPlayer->StartAutoRoam();
      },
      "player");
}
