#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/light.h"
// A fighter's action channel (battle/presentation/fight_channel.h).
struct TFightChannel;
struct TFightChannelFree {
  void operator()(TFightChannel* channel) const;
};
using TFightChannelPtr = std::unique_ptr<TFightChannel, TFightChannelFree>;
// A channel whose motion answers to the fighter of motionOwner and whose
// lights answer to lightOwner (0: none).
TFightChannelPtr NewFightChannel(uint8_t motionOwner, uint8_t lightOwner);

// A fighter's presentation: its action channels and the lights it shows
// (fight_hum_draw.cpp, lasting_effects.cpp, skill_player.cpp). The fighter
// holds its channels without seeing their parts: the presentation room,
// where the type is whole, makes and frees them.
struct TFighterChannels {
  static constexpr int32_t kChannels = 7;
  // Made on first use: a field holds 101 fighters of seven channels of
  // eleven lights each, and most of them never show anything.
  TFightChannel& Channel(int32_t c) {
    TFightChannelPtr& channel = FChannels.at(size_t(c));
    if (!channel) channel = NewFightChannel(c <= 1 ? FChannelSlot : 0, c == 0 ? FChannelSlot : 0);
    return *channel;
  }
  uint8_t FCutInActive = 0;
  int32_t FCutInStep = 0;
  int32_t FCutInPrevStep = 0;
  uint32_t FCutInStart = 0;
  int32_t FSpecEffectBg = -1;
  // The fighter's own lights, inside the fighter (a battle makes 101 at
  // once); each pointer is into this array, which never moves (a fighter is
  // neither copied nor moved).
  std::array<TMLight, 6> FOwnLights;
  TMLight* FActionLight = nullptr;
  TMLight* FDeathLight = nullptr;
  TMLight* FDeathLight2 = nullptr;
  uint8_t FLeaveAfterLight = 0;
  uint8_t FExtraLightOn = 0;
  TMLight* FLeaveLight = nullptr;
  TMLight* FExtraLight = nullptr;
  TMLight* FRaisedLight = nullptr;
  uint8_t FRaisedLightOn = 0;
  std::unique_ptr<TMLight> FLateLight;
  // The appear lights a skill's pose starts over the fighter: shown while
  // AppearLightOn is set; a fighter with no HP left is hidden once the
  // second has passed its first frame; AppearPending ends both with it.
  uint8_t AppearLightOn = 0;
  uint8_t AppearPending = 0;
  std::unique_ptr<TMLight> AppearLight1;
  std::unique_ptr<TMLight> AppearLight2;
  // The light over a summoned weapon ("S10080").
  std::unique_ptr<TMLight> FWeaponLight;

 protected:
  // The owner slot goes to the motions of channels 0 and 1 and the lights
  // of channel 0.
  uint8_t FChannelSlot = 0;
  std::array<TFightChannelPtr, kChannels> FChannels;
};
