/*
 * Keeps the settings window and the character's settings file in step: showing the window reads
 * the file into its switches, levels and colours, and hiding it writes them back. Both directions
 * pass through one SystemSettings value, and neither touches a file while no character exists.
 */
#include "hud/huminfo_form.h"
#include "hud/system_form.h"
#include "hud/talk_settings.h"
#include "player/player.h"

uint8_t BattleSwitch = 1;

namespace {

// No character, no file: the window can be hidden before any world entry.
bool HasCharacter() {
  return LocalPlayer != nullptr;
}

}  // namespace

SystemSettings TFq_SystemForm::StoredSettings() const {
  SystemSettings s;
  s.MusicOn = Switches[kMusicSwitch];
  s.SoundOn = Switches[kEffectSwitch];
  s.PhonicoOn = Switches[kVoiceSwitch];
  s.MusicVolume = Levels[0];
  s.SoundVolume = Levels[1];
  s.HumInfo = HumInfo;
  s.ChannelColor = ChannelColors;
  s.BattleSwitch = BattleSwitch;
  s.AutoReConnect = AutoReconnect != 0;
  s.SaveChatMessage = LocalPlayer && LocalPlayer->ChatArchive != 0;
  s.MiddleCompoundUse = MiddleCompoundUse;
  s.HighCompoundUse = HighCompoundUse;
  return s;
}

void TFq_SystemForm::TakeSettings(const SystemSettings& s) {
  Switches[kMusicSwitch] = s.MusicOn;
  Switches[kEffectSwitch] = s.SoundOn;
  Switches[kVoiceSwitch] = s.PhonicoOn;
  Levels[0] = s.MusicVolume;
  Levels[1] = s.SoundVolume;
  HumInfo = s.HumInfo;
  ApplyPlayerInfoSwitches();
  ChannelColors = s.ChannelColor;
  BattleSwitch = s.BattleSwitch;
  AutoReconnect = s.AutoReConnect ? 1 : 0;
  if (LocalPlayer) LocalPlayer->ChatArchive = s.SaveChatMessage ? 1 : 0;
  ShowSwitchPictures();
}

void TFq_SystemForm::LoadSettings() {
  if (!HasCharacter()) return;
  // The read starts from the current values because a rejected file leaves some fields, such as
  // the battle switch, as they were passed in, and TakeSettings applies the result either way.
  SystemSettings s = StoredSettings();
  ReadSystemSettings(LocalPlayer->Id, Visible, s);
  TakeSettings(s);
  ApplySoundSettings();
  SaveReconnect();
}

void TFq_SystemForm::SaveSettings() {
  if (HasCharacter()) WriteSystemSettings(LocalPlayer->Id, StoredSettings());
}

void TFq_SystemForm::DeleteSettingsFile(uint32_t Id, uint8_t Kind) {
  ::DeleteSettingsFile(Id, Kind);
}

void TFq_SystemForm::Show() {
  TFq_Form::Show();
  // Loading follows the base call, so ReadSystemSettings gets Visible as that call left it.
  LoadSettings();
}

void TFq_SystemForm::Hide() {
  TFq_Form::Hide();
  SaveSettings();
}
