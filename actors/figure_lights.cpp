#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/battle_view.h"
#include "actors/figure_common.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/looks_effects.h"

namespace figure {

namespace {

constexpr uint8_t kFirstStanceSet = 40;
constexpr uint8_t kLastStanceSet = 43;
// Offsets of the stance light from the figure's point, by frame set 40..43.
constexpr std::array<int32_t, 4> kStanceX = {-21, -25, 27, 26};
constexpr std::array<int32_t, 4> kStanceY = {-42, -42, -42, -42};

// Offsets of the glow by GlowLevel and of the aura by Potential, 0..10.
constexpr std::array<int32_t, 11> kGlowX = {0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
constexpr std::array<int32_t, 11> kGlowY = {0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
constexpr std::array<int32_t, 11> kAuraY = {0, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
constexpr int32_t kAttrType = 24;
constexpr uint32_t kPreviewFigureId = 9'999'999;

// Starts the light over when it has ended or plays another picture; the
// name becomes a string only then.
void Keep(TMLight& light, std::string_view name, uint8_t frames, uint16_t ms) {
  if (light.IsFinished() || light.PictureName != name) light.Play(std::string(name), frames, 1, ms);
}

bool WearsLights(const THuman& a) {
  return a.Kind == 1 || a.Kind == 2 || a.Kind == 4 || a.Kind == 24;
}

// The info window's effect options: the local player's and its own pets'
// lights, and everyone else's (partners of kind 24 have no option).
bool EffectsOff(const THuman& a) {
  const TFigureLinks& L = FigureLinks();
  if (a.Kind == 1) return !L.ShowOwnEffects;
  if (a.Kind == 2) return !L.ShowOthersEffects;
  if (a.Kind == 4) {
    const uint32_t local = detail::LocalId();
    const bool own = a.FollowerOwnerSlot() == 0 || (local != 0 && a.OwnerId == local);
    return own ? !L.ShowOwnEffects : !L.ShowOthersEffects;
  }
  return false;
}

// The rules that keep the glow and the aura off a figure.
bool LightsHidden(const THuman& a) {
  if (EffectsOff(a)) return true;
  if (a.CastleFigureFlag || ViewModeActive() || a.Bathing) return true;
  if (a.Kind == 1 && &a == LocalHuman() && LocalRecord().InMarriageAction) return true;
  if (a.Kind == 2) {
    const auto* player = a.AsPlayers();
    if (player && player->InMarriageAction) return true;
  }
  if (a.OwnerId != 0) {
    const THuman* owner = PlayerById(a.OwnerId);
    if (owner && owner->Bathing) return true;
  }
  return a.CharId == kPreviewFigureId && a.PreviewFlag && a.RidingPet == 1;
}

// "S" and a number, built on the stack: the lights ask for it every frame.
class LightName {
 public:
  explicit LightName(int32_t number) {
    chars_[0] = 'S';
    const auto end = std::to_chars(chars_.data() + 1, chars_.data() + chars_.size(), number);
    size_ = size_t(end.ptr - chars_.data());
  }
  operator std::string_view() const { return {chars_.data(), size_}; }

 private:
  std::array<char, 16> chars_{};
  size_t size_ = 0;
};

}  // namespace

void DrawEquipGlow(THuman& a) {
  try {
    if (IsFighterTurnReady(a.FighterIndex)) {
      if (!a.LookLight) return;
      Keep(*a.LookLight, "S10453L", 20, 100);
      a.LookLight->Draw(a.ScreenX + 9, a.ScreenY + 9 - a.LiftY);
      return;
    }
    if (!WearsLights(a) || LightsHidden(a)) return;
    if (const std::string_view special = WeaponEffectName(a); !special.empty()) {
      if (!a.Light6) return;
      Keep(*a.Light6, special, 10, special == "S10253" ? 160 : 100);
      a.Light6->Draw(a.ScreenX + 6, a.ScreenY + 9 - a.LiftY);
      return;
    }
    uint8_t sum = 0;
    for (size_t s = 1; s <= 6; ++s)
      sum = uint8_t(sum + a.EquipLooks[s].ForgeLevel);
    if (sum != 0)
      a.GlowLevel = sum / 6;
    else if (a.GlowLevel > 10)
      a.GlowLevel /= 6;
    if (a.GlowLevel <= 0 || !a.Light4) return;
    const int32_t base = a.GetAttribute(kAttrType) == 2 ? 10'666 : 10'692;
    Keep(*a.Light4, LightName(a.GlowLevel + base), 20, 100);
    // A level above 10 has no offsets: started, never drawn.
    if (a.GlowLevel > 10) return;
    const size_t i = size_t(a.GlowLevel);
    a.Light4->Draw(a.ScreenX + kGlowX[i], a.ScreenY + kGlowY[i] - a.LiftY);
  } catch (...) {
    // A light that cannot be drawn leaves the figure as it is.
  }
}

void DrawLevelAura(THuman& a) {
  // The rules asked last: most figures have no aura to hide.
  if (a.Potential == 0 || !a.Light5 || !WearsLights(a) || LightsHidden(a)) return;
  if (!WeaponEffectName(a).empty()) return;
  const int32_t base = a.GetAttribute(kAttrType) == 2 ? 10'650 : 10'682;
  Keep(*a.Light5, LightName(a.Potential + base), 30, 100);
  if (a.Potential > 10) return;
  a.Light5->Draw(a.ScreenX, a.ScreenY + kAuraY[a.Potential]);
}

void DrawBattleStanceLight(THuman& actor) {
  if (!FightFieldShown() || !actor.Light3) return;
  const bool player = actor.Kind == 1 || actor.Kind == 2;
  if (!player && !detail::IsNpcClass4000(actor.CharId) && !IsFighterTurnReady(actor.FighterIndex))
    return;
  if (actor.FrameSet < kFirstStanceSet || actor.FrameSet > kLastStanceSet) {
    // Another pose starts the light over when the stance comes back.
    actor.Light3->Rewind();
    return;
  }
  const size_t i = actor.FrameSet - kFirstStanceSet;
  actor.Light3->Draw(actor.ScreenX + kStanceX[i], actor.ScreenY + kStanceY[i] - actor.LiftY);
}

}  // namespace figure
