#pragma once
#include <functional>

// What writing an attribute reaches in windows above the actors. Every slot
// is empty until its owner fills it; its neutral answer is noted beside it.
struct TAttributeLinks {
  // The attribute regression window: shown (neutral: false), and its
  // refresh (neutral: nothing).
  std::function<bool()> AttrRegressShown;
  std::function<void()> RefreshAttrRegress;
  // The character status window is shown (no new-level mark then); neutral:
  // false. The mark itself; neutral: nothing.
  std::function<bool()> StatusInfoShown;
  std::function<void()> SetNewLevelMark;
  // Clears the five pending point words of the character window; neutral:
  // nothing.
  std::function<void()> ClearPendingPoints;
  // The first button's flash; neutral: nothing.
  std::function<void(bool on)> SetFirstButtonFlash;
  // The settings window's sound-effects switch; neutral: false (no level-up
  // sound).
  std::function<bool()> SoundEffectsOn;
  // The skill window: shown (neutral: false), and the rebuild of its current
  // page (neutral: nothing).
  std::function<bool()> SkillFormShown;
  std::function<void()> RebuildSkillPage;
};

TAttributeLinks& AttributeLinks();
