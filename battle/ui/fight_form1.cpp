#include "battle/ui/fight_form1.h"

#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"

TFightForm1* FightForm1 = nullptr;

TFightForm1::TFightForm1() {
  ClassTag = "TFightForm1";
  Visible = false;
}

TFightForm1::~TFightForm1() {
  if (FightForm1 == this) FightForm1 = nullptr;
}

void TFightForm1::UseVictoryMedal() {
  EndChoice = 1;
  if (FConnect) FConnect->Send(23, 106, 0);
}

void RegisterBattleRequests(net::Composer& builders) {
  builders.on(
      11, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(11, 1).u8(FightForm1 ? FightForm1->EndChoice : 0).take());
      },
      "battle");
  builders.on(
      23, 106,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!FightForm1) return;
        out.add(
            net::Body(23, 106).u8(FightForm1->EndChoice).u8(FightForm1->FPendingItemSlot).take());
      },
      "battle");
}

void RegisterWindowClasses_fightForm1(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFightForm1",
                      registration::WindowClass<TFightForm1>("battle", {&FightForm1}));
}
