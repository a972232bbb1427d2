#pragma once
// A battle field opened without a server, with fighters placed on it the way
// the battle start will place them: the fighter of the slot takes the id,
// kind, side, cell, owner, HP and statuses, is shown, and its footprint is
// written into the cells. The field is freed with the builder.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"

namespace fixtures {

struct FighterPlacement {
  int32_t Slot = 1;
  uint32_t Id = 0;
  uint8_t Kind = 3;
  uint8_t Side = 2;
  int32_t X = 0;
  int32_t Y = 0;
  uint32_t Owner = 0;
  int32_t Hp = 100;
  uint8_t Reach = 1;
  // Primary status classes of slots 1..6 (0: none).
  std::array<uint8_t, 7> Statuses{};
};

class FightFieldBuilder {
 public:
  FightFieldBuilder& Selector(uint8_t v) {
    selector_ = v;
    return *this;
  }
  FightFieldBuilder& FixedView(uint8_t v) {
    fixedView_ = v;
    return *this;
  }
  FightFieldBuilder& SideMode(uint8_t v) {
    sideMode_ = v;
    return *this;
  }
  FightFieldBuilder& BattleKind(uint8_t v) {
    kind_ = v;
    return *this;
  }

  ~FightFieldBuilder() { CloseFightField(); }

  // Opens the field (once) and answers it.
  TFightField& Open() {
    TFightField* field = OpenFightField(selector_, fixedView_, sideMode_);
    field->BattleKind = kind_;
    return *field;
  }

  TFightHum& Place(const FighterPlacement& p) {
    TFightField& field = Open();
    TFightHum& f = *field.Fighter(p.Slot);
    f.CharId = p.Id;
    f.Kind = p.Kind;
    f.FSide = p.Side;
    f.FCellX = static_cast<uint8_t>(p.X);
    f.FCellY = static_cast<uint8_t>(p.Y);
    f.FOwnerId = p.Owner;
    f.OwnerId = p.Owner;
    f.FReach = p.Reach;
    // Stored as is: setting it would clamp it to a maximum HP of 0.
    f.StoreAttribute(25, p.Hp);
    for (size_t i = 1; i < p.Statuses.size(); ++i)
      f.FStatus[i].Class = p.Statuses[i];
    f.FShown = 1;
    if (const TFightCell* c = field.CellAt(p.X, p.Y)) {
      f.ScreenX = c->ScreenX;
      f.ScreenY = c->ScreenY;
    }
    field.MarkFighterCells(static_cast<uint8_t>(p.Slot), p.X, p.Y);
    if (field.UsedSlotCount < 100) ++field.UsedSlotCount;
    return f;
  }

  FightFieldBuilder& PlaceAll(std::initializer_list<FighterPlacement> placements) {
    for (const FighterPlacement& s : placements)
      Place(s);
    return *this;
  }

 private:
  uint8_t selector_ = 0;
  uint8_t fixedView_ = 0;
  uint8_t sideMode_ = 0;
  uint8_t kind_ = 0;
};

}  // namespace fixtures
