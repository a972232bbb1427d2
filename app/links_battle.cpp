#include "app/links.h"

#include <functional>
#include <string>
#include <utility>

#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/presentation/battle_ground.h"
#include "shell/frame/in_game_links.h"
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

  // The ground asks the running field. The field keeps no view origin and
  // no scroll or scene flag yet: those answer (0, 0) and off until it does.
  TBattleGroundLinks& ground = BattleGroundLinks();
  ground.Field = [] {
    TBattleFieldView view;
    const TFightField* f = FightField();
    if (!f) return view;
    view.Exists = true;
    view.Shaking = f->ShakeActive != 0;
    view.Shake = {f->ShakeOffsetX, f->ShakeOffsetY};
    return view;
  };
  ground.FieldMusic = [] {
    const TFightField* f = FightField();
    return f ? f->BattleMusic : std::string();
  };
  ground.DrawChip = [](int32_t x, int32_t y) {
    TFightField* f = FightField();
    if (f && f->HoverChip) f->HoverChip->DrawBlankChip(x, y);
  };

  shell::TInGameLinks& frame = shell::InGameLinks();
  frame.BattleGroundState = [] {
    return BattleGround ? uint8_t(BattleGround->Mode()) : uint8_t(0);
  };
  frame.BattleGroundUpdate = [] {
    if (BattleGround) BattleGround->Update();
  };
}
