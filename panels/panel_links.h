#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TFq_GrBasic;

// What the player popup and the trade-kind popup call of owners that have
// not landed. The request routines read MouseMode and refuse unless it holds
// their number; the popup sets it around each call. Filled in app/; each
// neutral answer is noted beside its slot.
struct TPanelLinks {
  // --- Local player and screen states (neutral: false) ---------------------------
  std::function<bool()> StoryStageSet;  // set by 88/2, cleared by 88/3
  std::function<bool()> PlayerBusy;
  std::function<bool()> SceneTransitionRunning;
  // The function button bar shows its eight-button layout (the guild's
  // recruiting right). neutral: false
  std::function<bool()> FuncBarEightButtons;
  std::function<bool()> InCastleWar;
  // The timed-effect window's scene-EXP icon is this object. neutral: false
  std::function<bool(const TFq_GrBasic* Object)> IsSceneExpIcon;

  // --- Windows (neutral: nothing) -----------------------------------------------------
  std::function<void()> ShowJoinWarForm;
  std::function<void(int32_t BagNumber)> HideTacticsBag;
};

TPanelLinks& PanelLinks();
void ResetPanelLinks();
