/*
 * Answers a fighter's questions about its battle field from plain public fields that a test sets
 * directly, and appends the calls that would change or draw something to vectors the test can
 * compare afterwards. The fixture hands out pointers to its own members and to the field through
 * globals, so the fighter code reaches them without parameters. Those pointers have to be cleared
 * again in teardown, before the objects behind them die. A test gets its fighters by filling slots
 * that already exist, not by creating them.
 */
#pragma once
// A battle field stand-in for the fighter tests: slots of real fighters, a
// camera, a mouse cell and the field flags, with the calls it received; the
// clock, the random source and the local player are installed for a test and
// put back afterwards.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/fight_channel.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/player.h"

namespace fightertest {

// Keeps the argument order of TossItem, where the destination is Y before X: {1, 2, 77, 4, 3} is
// item 77 going from (1, 2) to x 3, y 4.
struct TossCall {
  int32_t FromX, FromY, ItemId, ToY, ToX;
  bool operator==(const TossCall&) const = default;
};

class FakeField : public TFighterField {
 public:
  // Fills all 101 slots, 0 included, so the lookups below can dereference a slot in 0..100 without
  // a null check.
  FakeField() {
    for (int32_t s = 0; s <= 100; ++s)
      Slots[size_t(s)] = std::make_unique<TFightHum>(s);
  }
  bool HideNames() const override { return Hide; }
  bool HoverMode() const override { return Hover; }
  bool HeaderFlag() const override { return Header; }
  uint8_t BattleKind() const override { return Kind; }
  uint16_t SceneNumber() const override { return Scene; }
  bool IsCityWarBattle() const override { return CityWar; }
  bool InCommandPhase() const override { return CommandPhase; }
  uint8_t WatchedSide() const override { return Watched; }
  int32_t CommandedFighter() const override { return Commanded; }
  TFightHum* Fighter(int32_t slot) const override {
    return slot >= 0 && slot <= 100 ? Slots[size_t(slot)].get() : nullptr;
  }
  bool IsChoosingTarget() const override { return ChoosingTarget; }
  bool IsSoldier(int32_t slot) const override { return slot == SoldierSlot; }
  // Cells 100 px apart; the grid is 0..50 x 0..100.
  TPoint BattleCellToScreen(int32_t x, int32_t y) const override { return {x * 100, y * 100}; }
  TPoint ScreenToBattleCell(int32_t x, int32_t y) const override {
    if (x < 0 || y < 0) return {-1, -1};
    // Adding half a cell rounds to the nearest cell centre: 149 gives (149 + 50) / 100 = 1, 150
    // gives 2.
    return {(x + 50) / 100, (y + 50) / 100};
  }
  bool GroundExists() const override { return Ground; }
  bool GroundShown() const override { return GroundVisible; }
  TPoint CameraOrigin() const override { return Camera; }
  TPoint MouseCell() const override { return Mouse; }
  int32_t CellHeightOffset(int32_t, int32_t) const override { return CellHeight; }
  bool InChosenSkillRange(int32_t x, int32_t y) const override {
    return x == RangeCell.X && y == RangeCell.Y;
  }
  int32_t FighterAt(int32_t x, int32_t y) const override {
    // Starts at 1 because 0 is the answer for an empty cell. CharId 0 marks an unused slot, and
    // the lowest slot wins when two fighters share a cell.
    for (int32_t s = 1; s <= 100; ++s) {
      const TFightHum& f = *Slots[size_t(s)];
      if (f.CharId != 0 && f.FCellX == x && f.FCellY == y) return s;
    }
    return 0;
  }
  bool ReportsShatteredCell(int32_t, int32_t) const override { return ShatteredCell; }
  TBuildingOnCell BuildingAt(int32_t, int32_t) const override { return Building; }
  TPoint HeadPoint(int32_t slot) const override {
    const TFightHum& f = *Slots[size_t(slot)];
    return {f.ScreenX, f.ScreenY - 90};
  }
  void DrawHoverMarker(int32_t slot, int32_t, int32_t) override { Markers.push_back(slot); }
  void RemoveFighter(int32_t slot) override {
    Removed.push_back(slot);
    // A fresh fighter replaces the old one, so the slot is never null, but references taken
    // earlier from At or Place dangle after this call.
    Slots[size_t(slot)] = std::make_unique<TFightHum>(slot);
  }
  void TossItem(uint8_t fromX, uint8_t fromY, int32_t itemId, uint8_t toY, uint8_t toX) override {
    Tosses.push_back({fromX, fromY, itemId, toY, toX});
  }

  uint8_t ViewByte() const override { return View; }
  bool BasicAttackPlaying(int32_t slot) const override { return slot == AttackingSlot; }

  TFightHum& At(int32_t slot) { return *Slots[size_t(slot)]; }

  std::array<std::unique_ptr<TFightHum>, 101> Slots;
  bool Hide = false, Hover = false, Header = false, CityWar = false, CommandPhase = false;
  bool ChoosingTarget = false, Ground = false, GroundVisible = false, ShatteredCell = false;
  uint8_t Kind = 1, Watched = 0;
  uint16_t Scene = 0;
  int32_t Commanded = 0, SoldierSlot = -1, AttackingSlot = -1;
  uint8_t View = 0;
  TPoint Camera{}, Mouse{-1, -1};
  int32_t CellHeight = 0;
  // The -1 defaults here and in the slot fields above match no real cell or slot until a test sets
  // them.
  TPoint RangeCell{-1, -1};
  TBuildingOnCell Building{};
  std::vector<int32_t> Markers, Removed;
  std::vector<TossCall> Tosses;
};

// Clock, random source, local player and field for one test.
class FighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    platform::SetRng(&rng_);
    local_.Id = 5000;
    local_.BattleRole = 1;
    LocalPlayer = &local_;
    field_ = std::make_unique<FakeField>();
    SetFighterField(field_.get());
  }
  void TearDown() override {
    // Uninstalled before the reset, so the global never points at a destroyed field.
    SetFighterField(nullptr);
    field_.reset();
    // Drops the hooks a test has set, which could otherwise run in the next test with captures
    // that no longer exist.
    FightHumLinks() = {};
    LocalPlayer = nullptr;
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }
  // A shown fighter in a slot, standing on a cell.
  TFightHum& Place(int32_t slot, uint32_t id, uint8_t kind, uint8_t x, uint8_t y) {
    // Only the fields set below change; anything else stored in the slot earlier in the test
    // stays.
    TFightHum& f = field_->At(slot);
    f.CharId = id;
    f.Kind = kind;
    f.FShown = 1;
    f.FCellX = x;
    f.FCellY = y;
    f.FSide = 1;
    return f;
  }

  platform::SteppedClock clock_;
  platform::ScriptedRng rng_;
  TPlayer local_;
  std::unique_ptr<FakeField> field_;
};

}  // namespace fightertest
