/*
 * Fills the sound and music link tables with small functions that answer from the settings
 * windows, the battle ground, the mini-game manager, the map and the local player. The lambdas
 * read those globals at each call, so wiring may run before the objects exist and a window made
 * later is still found. While a window is null, its questions answer false and its actions do
 * nothing.
 */
#include "app/links.h"

#include <optional>

#include "battle/presentation/battle_ground.h"
#include "battle/ui/sound_vol_form.h"
#include "data/scene_table.h"
#include "hud/option_form.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/map.h"

void WireSoundLinks() {
  TSoundLinks& sound = SoundLinks();
  sound.SettingsMusicOn = [] { return SystemForm && SystemForm->MusicOn(); };
  sound.SettingsEffectsOn = [] { return SystemForm && SystemForm->EffectsOn(); };
  sound.SettingsVoicesOn = [] { return SystemForm && SystemForm->VoicesOn(); };
  sound.ApplySoundSettings = [] {
    if (SystemForm) SystemForm->ApplySoundSettings();
  };
  sound.OptionsMusicOn = [] { return Wk_OptionForm && Wk_OptionForm->MusicOn(); };
  sound.OptionsEffectsOn = [] { return Wk_OptionForm && Wk_OptionForm->EffectsOn(); };
  sound.ClearVolumeFormMark = [] {
    if (Cw_sound_vol_Form) Cw_sound_vol_Form->EffectVolumeChanged = 0;
  };

  TMusicLinks& music = MusicLinks();
  music.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  music.OnBattleGround = [] { return BattleGround != nullptr; };
  // A manager whose GameType is 0 counts as no game running.
  music.SportRunning = [] { return SportManage && SportManage->GameType != 0; };
  music.HasSceneMap = [] { return SceneMap != nullptr; };
  music.SceneType = SceneTypeOf;
  // Without a local player the result is empty, which a caller can tell from a memory holding
  // scene 0.
  music.LocalPlayerMusic = []() -> std::optional<TMusicMemory> {
    if (!LocalPlayer) return std::nullopt;
    return TMusicMemory{LocalPlayer->SceneNumber, LocalPlayer->BattleRole, LocalPlayer->MusicScenes,
                        LocalPlayer->MusicPositions};
  };
}
