#pragma once
#include <functional>

// What the window groups ask of the subsystems above the toolkit; every call
// goes through links::Call or links::Ask, so an empty entry gives its neutral
// answer.
struct TWindowGroupLinks {
  // The local player: a server question waits for its answer in the system
  // message box. neutral: false
  std::function<bool()> ServerQuestionPending;
  // The local player: the auto-play or the automatic roaming runs (either of
  // its two automatic-play flags). neutral: false
  std::function<bool()> AutoPlayRunning;
  // The local player: when the furniture-use flag is 1, clears it and stops
  // the piano (TPianoForm.StopPlaying); true when it did. neutral: false
  std::function<bool()> TakeFurnitureUse;
  // Events: Pv_NoteBook.HideWindow, the notebook's book menu. neutral: nothing
  std::function<void()> HideNoteBookMenu;
  // Crafting: TReferToMaterial.Close, asked only while that window is visible.
  // neutral: nothing
  std::function<void()> CloseReferToMaterial;
};

TWindowGroupLinks& WindowGroupLinks();
void ResetWindowGroupLinks();
