#include "app/links.h"

#include <functional>
#include <utility>

#include "battle/field/fight_field.h"
#include "shell/main_form.h"

void WireBattleLinks() {
  TFightFieldLinks& field = FightFieldLinks();
  field.StartTransition = [](int32_t kind, std::function<void()> done) {
    if (!Form1) return;
    Form1->StartTransition(static_cast<uint8_t>(kind));
    Form1->OnTransitionDone = std::move(done);
  };
  field.ClearTransitionHandler = [] {
    if (Form1) Form1->OnTransitionDone = nullptr;
  };
}
