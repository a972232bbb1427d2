/*
 * Looks up a battle's fighters by slot, id or owner, and makes a fighter only when Fighter first
 * reaches its slot. MakeSlotsOnDemand stores the clock, frame time, picture indexes and draws, and
 * Fighter later builds from them, so the late making matches that stored moment. The id searches
 * read the slot array directly and pass over empty entries, so a search makes no fighter. The
 * slots and their reached flags are mutable, which lets the const Fighter fill them.
 */
#include "battle/field/field_fighters.h"

#include <exception>
#include <string>

#include "actors/base_player.h"
#include "battle/fighters/fight_hum.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

int32_t PictureNamed(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

// The clock and frame time stand still at a moment while a fighter is made.
class TMomentScope {
 public:
  // The previous clock is kept by reference, so it must outlive this scope.
  TMomentScope(uint32_t ticks, double now, uint32_t frameTime)
      : frozen_(ticks, now), previous_(platform::CurrentClock()), frameTime_(FrameTime) {
    platform::SetClock(&frozen_);
    FrameTime = frameTime;
  }
  // Runs during unwinding too, so a fighter whose constructor throws does not leave time frozen.
  ~TMomentScope() {
    FrameTime = frameTime_;
    platform::SetClock(&previous_);
  }
  TMomentScope(const TMomentScope&) = delete;
  TMomentScope& operator=(const TMomentScope&) = delete;

 private:
  platform::SteppedClock frozen_;
  platform::Clock& previous_;
  uint32_t frameTime_;
};

}  // namespace

void TFieldFighters::MakeSlotsOnDemand() {
  // The values follow the member order of the struct; RoundsInBattle is left out and so restarts
  // at 0.
  slotMoment_ = {GetTickCount(),
                 Now(),
                 FrameTime,
                 PictureNamed("icon_HP2"),
                 PictureNamed("icon_rail2"),
                 PictureNamed("icon_SP2"),
                 PictureNamed("icon_rail2"),
                 PictureNamed("SpecEffectBg")};
  // Drawn for every slot now, in slot order, so the results do not depend on which slots are
  // reached later.
  for (int32_t slot = 0; slot < kSlots; ++slot)
    slotDraws_[size_t(slot)] = DrawFightHum(slot);
  slotReached_.fill(false);
  onDemand_ = true;
}

void TFieldFighters::CountRoundForSlotsNotReached() {
  // Stops at 254 so the byte cannot wrap to 0.
  if (slotMoment_.RoundsInBattle < 254) ++slotMoment_.RoundsInBattle;
}

TFightHum* TFieldFighters::ShownCandidate(int32_t slot) const {
  return slot >= 0 && slot < kSlots ? Fighters[size_t(slot)].get() : nullptr;
}

bool TFieldFighters::SlotReached(int32_t slot) const {
  // Without on-demand making, every slot in range counts as reached, even an empty one.
  return slot >= 0 && slot < kSlots &&
         (!onDemand_ || slotReached_[size_t(slot)] || Fighters[size_t(slot)]);
}

TFightHum* TFieldFighters::Fighter(int32_t slot) const {
  if (slot < 0 || slot >= kSlots) return nullptr;
  std::unique_ptr<TFightHum>& f = Fighters[size_t(slot)];
  if (!f && onDemand_ && !slotReached_[size_t(slot)]) {
    // Once only: a slot whose making failed stays empty, as it would have.
    slotReached_[size_t(slot)] = true;
    try {
      const TMomentScope moment(slotMoment_.Ticks, slotMoment_.Now, slotMoment_.FrameTime);
      f = std::make_unique<TFightHum>(slot, slotDraws_[size_t(slot)]);
      f->HpBarPicture = slotMoment_.HpBar;
      f->HpRailPicture = slotMoment_.HpRail;
      f->SpBarPicture = slotMoment_.SpBar;
      f->SpRailPicture = slotMoment_.SpRail;
      f->FSpecEffectBg = slotMoment_.SpecEffectBg;
      if (slot >= 1) f->FRoundsInBattle = slotMoment_.RoundsInBattle;
    } catch (const std::exception& e) {
      // Drops a partly set fighter; the caller gets nullptr instead of an exception.
      f.reset();
      platform::DeveloperLogLine(std::string("battle field: fighter slot: ") + e.what());
    } catch (...) {
      f.reset();
      platform::DeveloperLogLine("battle field: fighter slot: failed");
    }
  }
  return f.get();
}

TFightHum* TFieldFighters::CommandedFighter() const {
  return CommandedSlot >= 1 ? Fighter(CommandedSlot) : nullptr;
}

// The lowest matching slot wins; 0 means none, and slots up to 100 fit the signed byte.
int8_t TFieldFighters::FighterIndexById(uint32_t id) const {
  if (!LocalPlayer || LocalPlayerBase()->BattleState == 0) return 0;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[slot].get();
    if (f && f->FShown && f->CharId == id && (f->Kind == 1 || f->Kind == 2))
      return static_cast<int8_t>(slot);
  }
  return 0;
}

uint8_t TFieldFighters::PetIndexByOwner(uint32_t id, uint32_t ownerId) const {
  if (!LocalPlayer || LocalPlayerBase()->BattleState == 0) return 0;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[slot].get();
    if (f && f->FShown && f->CharId == id && (f->Kind == 4 || f->Kind == 24) &&
        f->FOwnerId == ownerId)
      return static_cast<uint8_t>(slot);
  }
  return 0;
}

TFightHum* TFieldFighters::FighterByIdAndOwner(uint32_t id, uint32_t ownerId) const {
  const int32_t slot = ownerId != 0 ? PetIndexByOwner(id, ownerId) : FighterIndexById(id);
  // Slot 0 means not found here, so it must not reach Fighter, which would return the spare.
  return slot > 0 ? Fighter(slot) : nullptr;
}

bool TFieldFighters::IsFighterTurnReady(int64_t slot) const {
  if (slot < 1 || slot >= kSlots || TurnCounter == 0) return false;
  const TFightHum* f = Fighters[static_cast<size_t>(slot)].get();
  const uint8_t turn = TurnValues[static_cast<size_t>(slot)];
  // With TurnCounter 3, turn values 1 to 3 are ready, 4 still waits and 0 is never ready.
  return f && f->FShown && turn != 0 && turn <= TurnCounter;
}
