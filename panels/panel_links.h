#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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
  // The timed-effect window's scene-EXP icon is this object. neutral: false
  std::function<bool(const TFq_GrBasic* Object)> IsSceneExpIcon;

  // --- The main window and the world controller (neutral: nothing) ------------------
  // Starts the screen transition of a kind (1 darkens, 2 brightens); Done
  // runs when it ends (empty: nothing runs).
  std::function<void(uint8_t Kind, std::function<void()> Done)> StartTransition;
  // The running transition's completion action is dropped.
  std::function<void()> ClearTransitionDone;
  // The world controller's activity code: 6 while resting at the inn.
  std::function<void(uint8_t Code)> SetActivityCode;
  // The world controller's word screening: the text holds no banned word.
  // neutral: false
  std::function<bool(std::string_view Text)> CheckNameText;
};

TPanelLinks& PanelLinks();
void ResetPanelLinks();
