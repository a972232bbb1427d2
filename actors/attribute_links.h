#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What writing an attribute reaches in windows, sound and the NPC look-ups.
// Every hook is empty until its owner fills it; an empty hook answers
// neutrally (window hidden, no sound, no voice file, byte 0) or does nothing.
struct TAttributeLinks {
  // The attribute regression window: shown, and its refresh.
  std::function<bool()> AttrRegressShown;
  std::function<void()> RefreshAttrRegress;
  // The character status window is shown (no new-level mark then).
  std::function<bool()> StatusInfoShown;
  std::function<void()> SetNewLevelMark;
  // Clears the five pending point words of the character window.
  std::function<void()> ClearPendingPoints;
  std::function<void(bool on)> SetFirstButtonFlash;
  std::function<void(const std::string& text, uint32_t ms)> ShowTimedMessage;
  std::function<bool()> SoundEffectsOn;
  std::function<void(const std::string& name)> PlaySoundByName;
  std::function<bool(const std::string& name)> VoiceExists;
  std::function<void(const std::string& name)> PlayVoice;
  // The skill window: shown, and the rebuild of its current page.
  std::function<bool()> SkillFormShown;
  std::function<void()> RebuildSkillPage;
  // NPC byte 110 of the local player's current pet and its class.
  std::function<uint8_t()> CurrentPetByte110;
  std::function<uint8_t()> CurrentPetByte110Class;
};

TAttributeLinks& AttributeLinks();
