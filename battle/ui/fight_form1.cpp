#include "battle/ui/fight_form1.h"

#include "net/body_writer.h"
#include "net/composer.h"

TFightForm1* FightForm1 = nullptr;

void RegisterBattleRequests(net::Composer& builders) {
  builders.on(
      11, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(11, 1).u8(FightForm1 ? FightForm1->EndChoice : 0).take());
      },
      "battle");
}
