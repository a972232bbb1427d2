/*
 * Adapts the running battle field to the interface through which fighters query and change it, so
 * fighter code works without touching the field class directly. Most calls forward to the field in
 * one line; the rest translate between the two sides, turning a fighter into its slot number, a
 * missing cell or building into a neutral answer, and an invalid cell into -1, -1. The adapter
 * keeps no battle state, only a reference, so each answer reflects the field at the moment of the
 * call. InstallFieldForFighters has to run with a live field before fighters can use it, and with
 * null before that field is destroyed.
 */
#include "battle/field/field_fighter_view.h"

#include "battle/field/fight_field.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/battle_ground.h"
#include "data/skill_table.h"

namespace {

// What the fighters ask of the field that holds them, answered by the
// running field.
class TFieldForFighters final : public TFighterField {
 public:
  explicit TFieldForFighters(TFightField& field) : f_(field) {}

  bool HideNames() const override { return f_.NamesHidden != 0; }
  // The stored id counts only while the flag is exactly 1; otherwise 0 stands for no hidden unit.
  uint16_t HiddenUnit() const override { return f_.HiddenUnitFlag == 1 ? f_.HiddenUnitId : 0; }
  uint8_t WatchedSide() const override { return f_.WatchedSide; }
  bool HoverMode() const override { return f_.FixedView != 0; }
  bool HeaderFlag() const override { return f_.SideMode != 0; }
  int32_t CloneOwnerIndex(int32_t slot) const override { return f_.CloneOwnerIndex(slot); }
  uint8_t BattleKind() const override { return f_.BattleKind; }
  uint16_t SceneNumber() const override { return static_cast<uint16_t>(f_.BattleCode); }
  bool IsCityWarBattle() const override { return f_.IsCityWarBattle(); }
  // Only -1 means there is no command phase, so a countdown that has reached 0 still counts as
  // one.
  bool InCommandPhase() const override { return f_.CommandCountdown != -1; }
  bool FighterActing() const override { return f_.ActionsPlaying != 0; }
  int32_t CommandedFighter() const override { return f_.CommandedSlot; }
  TFightHum* Fighter(int32_t slot) const override { return f_.Fighter(slot); }
  bool IsChoosingTarget() const override { return f_.IsChoosingTarget(); }
  bool IsSoldier(int32_t slot) const override { return f_.IsSoldier(slot); }

  // A cell on the grid answers with its stored point. Outside the grid the point is computed and
  // shifted, so a computed 100, 200 becomes 150, 225.
  TPoint BattleCellToScreen(int32_t x, int32_t y) const override {
    if (const TFightCell* c = f_.CellAt(x, y)) return {c->ScreenX, c->ScreenY};
    // The leading colons are needed: the plain name would find this method instead of the free
    // function.
    const TFieldPixel p = ::BattleCellToScreen(x, y);
    return {p.X + 50, p.Y + 25};
  }
  TPoint ScreenToBattleCell(int32_t x, int32_t y) const override {
    const TBattleCell c = ::ScreenToBattleCell(x, y);
    if (!IsValidBattleCell(c)) return {-1, -1};
    return {c.X, c.Y};
  }
  // The ground keeps no hidden state of its own: it is shown while it
  // exists.
  bool GroundExists() const override { return BattleGround != nullptr; }
  bool GroundShown() const override { return BattleGround != nullptr; }
  TPoint CameraOrigin() const override { return {f_.CameraX, f_.CameraY}; }
  // The slot is checked before it is used as an index, and an absent attack, player or skill table
  // gives false. A finished player no longer counts as playing.
  bool BasicAttackPlaying(int32_t slot) const override {
    if (slot < 0 || slot >= TFightField::kSlots) return false;
    const TAttack* a = f_.Attacks[size_t(slot)].get();
    return a && a->Player && !a->Player->Finished && SkillTable &&
           SkillTable->IsSkill60001(a->Player->SkillId);
  }
  TPoint ShakeOffset() const override {
    const ::TPoint s = f_.ShakeNow();
    return {s.X, s.Y};
  }
  void SetLightOverlay(bool on) override { f_.LightOverlay = on ? 1 : 0; }
  int32_t CellHeightOffset(int32_t x, int32_t y) const override {
    return f_.CellHeightOffset(x, y);
  }
  TPoint MouseCell() const override {
    const TBattleCell c = f_.MouseCell();
    if (!IsValidBattleCell(c)) return {-1, -1};
    return {c.X, c.Y};
  }
  // The panels above a fighter hang from its screen point.
  TPoint HeadPoint(int32_t slot) const override {
    const TFightHum* h = f_.Fighter(slot);
    return h ? TPoint{h->ScreenX, h->ScreenY} : TPoint{};
  }
  int32_t FighterAt(int32_t x, int32_t y) const override { return f_.FighterAt(x, y); }
  // Item skills and guards (skill_levels.cpp).
  int32_t PetIndexByOwner(uint32_t id, uint32_t ownerId) const override {
    return f_.PetIndexByOwner(id, ownerId);
  }
  bool SkillReaches(uint8_t bodySize, int32_t ax, int32_t ay, int32_t tx, int32_t ty,
                    uint16_t skillId, int32_t level) const override {
    return IsSkillTargetValid(bodySize, ax, ay, tx, ty, skillId, level);
  }
  void SelectNextOwnFighter(bool forward) override { f_.SelectNextOwnFighter(forward); }
  // Element index 0 means no building, and the default result is returned. A destroyed building is
  // still reported, with its destroyed mark set, so callers must test that mark themselves.
  TBuildingOnCell BuildingAt(int32_t x, int32_t y) const override {
    const uint8_t e = f_.ElementIndexAt(x, y);
    const TFieldElement* b = e ? f_.Elements[e].get() : nullptr;
    if (!b) return {};
    return {true, b->Destroyed != 0, b->BuildingId, b->MaxDurability, b->Damage};
  }
  void RemoveFighter(int32_t slot) override { f_.RemoveFighter(slot); }
  void ClearActionLightWait() override { f_.ActionLightWait = 0; }
  void ClearLeaveLightWait() override { f_.LeaveLightWait = 0; }
  // The target is passed with Y before X, unlike the start cell; swapping them would compile
  // silently, as both are bytes.
  void TossItem(uint8_t fromX, uint8_t fromY, int32_t itemId, uint8_t toY, uint8_t toX) override {
    f_.TossLights.TossItem(fromX, fromY, itemId, toY, toX, [this](int32_t x, int32_t y) {
      // This calls the method above, so tossed items get the same points as fighters, including
      // the shifted fallback outside the grid.
      const TPoint p = BattleCellToScreen(x, y);
      return TItemTossLights::TPoint{p.X, p.Y};
    });
  }

  // --- Move range and walking --------------------------------------------
  void BuildPassMap(const TFightHum& f, TMoveMap& map) override { f_.BuildPassMap(f.FSlot, map); }
  void RelaxMoveCost(TMoveMap& map, int32_t x, int32_t y, int32_t height,
                     const TFightHum& f) override {
    f_.RelaxMoveCost(map, x, y, height, f.FSlot);
  }
  void TracePathStep(TFightHum& f, int32_t& x, int32_t& y, int32_t level, const TMoveMap& map,
                     int32_t& count) override {
    // The field works on one cell object while the interface passes two references, so the cell is
    // packed here and copied back afterwards for the caller to see the step.
    TBattleCell current{x, y};
    f_.TracePathStep(f.FSlot, current, level, map, count);
    x = current.X;
    y = current.Y;
  }
  bool CanStandAt(const TFightHum& f, int32_t x, int32_t y, bool free,
                  const TMoveMap& map) const override {
    return f_.CanStandAt(f.FSlot, x, y, free, map);
  }
  void MarkBuildingCells(const TFightHum& f, TMoveMap& map, uint8_t value) override {
    f_.MarkBuildingCells(f.FSlot, map, value);
  }
  void MarkGateCells(const TFightHum& f, TMoveMap& map, uint8_t value) override {
    f_.MarkGateCells(f.FSlot, map, value);
  }
  void SelectSkill(uint16_t skill, int32_t slot) override { f_.SelectSkill(skill, 0, slot); }
  // The camera follows the commanded fighter, which is the one walking.
  void FollowWalkingFighter(int32_t /*slot*/) override { f_.FollowWalkingFighter(); }
  void UpdateGatesAt(int32_t x, int32_t y) override { f_.UpdateGatesAt(x, y); }
  void CloseFreeGates() override { f_.CloseFreeGates(); }
  bool IsGateCell(int32_t x, int32_t y) const override { return f_.IsGateCell(x, y); }
  // A cell outside the grid reports level 0, which cannot be told apart from a real cell at that
  // level.
  int32_t CellHeightLevel(int32_t x, int32_t y) const override {
    const TFightCell* c = f_.CellAt(x, y);
    return c ? c->Height : 0;
  }
  // Kind 0 is returned outside the grid, and also for cells that a sunk, unshown building has
  // closed.
  uint8_t CellKind(int32_t x, int32_t y) const override {
    const TFightCell* c = f_.CellAt(x, y);
    return c ? c->Kind : 0;
  }
  // Stricter than BuildingAt: a hidden or destroyed building does not cover its cell.
  bool CellCoveredByElement(int32_t x, int32_t y) const override {
    const uint8_t e = f_.ElementIndexAt(x, y);
    const TFieldElement* b = e ? f_.Elements[e].get() : nullptr;
    return b && b->Shown != 0 && b->Destroyed == 0;
  }
  int32_t OccupiedFighterAt(int32_t x, int32_t y) const override {
    return f_.OccupiedFighterAt(x, y);
  }
  void ScrollToFighter(int32_t slot) override { f_.ScrollToFighter(false, slot); }
  void RemoveTakenItems() override {
    if (f_.FieldItems) f_.FieldItems->RemoveTakenItems();
  }
  void CancelChosenAction() override { f_.CancelChosenAction(); }
  void ClearSideMarks(int32_t x, int32_t y) override {
    const int32_t slot = f_.FighterAt(x, y);
    // Slots below 1 are treated as no fighter, so an empty cell leaves everything unchanged.
    if (TFightHum* h = slot >= 1 ? f_.Fighter(slot) : nullptr) h->ClearSideMarks();
  }
  bool HasUsableBattleItem(int32_t slot) const override { return f_.HasUsableBattleItem(slot); }
  bool SkillFitsFighter(int32_t slot, uint16_t skill) const override {
    // The check gets a local copy, and the value left in it is what the later tests use. The order
    // matters: the check must return 0 and leave a nonzero skill before usability is asked.
    uint16_t chosen = skill;
    return f_.CheckSkillChoice(slot, chosen, false) == 0 && chosen != 0 &&
           f_.IsSkillUsable(slot, chosen);
  }
  bool CanGuardOwner(int32_t slot) const override { return f_.CanUseSkill25012OnPlayer(slot); }

 private:
  // Not owned; the field must outlive this object.
  TFightField& f_;
};

// Owns the single adapter; the fighters' side is handed only a raw pointer to it.
std::unique_ptr<TFieldForFighters> gView;

}  // namespace

void InstallFieldForFighters(TFightField* field) {
  // The pointer is withdrawn before the old adapter is destroyed, so fighters are never left with
  // a dangling one. A null field stops after this cleanup with nothing installed.
  SetFighterField(nullptr);
  gView.reset();
  if (!field) return;
  gView = std::make_unique<TFieldForFighters>(*field);
  SetFighterField(gView.get());
}
