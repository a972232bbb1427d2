#pragma once
#include <cstdint>
#include <functional>

#include "gui/base/gui_types.h"

class TFq_TalkMsgFormPlus;

// What the story, portrait and choice boxes ask of the world and the
// cut-scene player above the toolkit; every call goes through links::Call
// or links::Ask, so an empty entry gives its neutral answer.
struct TBoxLinks {
  // The character is in the game world. neutral: false
  std::function<bool()> InWorld;
  // A cut-scene of the cut-scene player runs. neutral: false
  std::function<bool()> CutSceneRunning;
  // A full-screen view owns the screen. neutral: false
  std::function<bool()> ViewModeActive;
  // A mini-game runs. neutral: false
  std::function<bool()> MiniGameRunning;
  // The world's interface windows the dialogue boxes hide and show again
  // (their Hide or Show). neutral: nothing each
  std::function<void(bool Shown)> ShowButtonBar;
  std::function<void(bool Shown)> ShowChatLog;
  std::function<void(bool Shown)> ShowInputBar;
  std::function<void(bool Shown)> ShowTimedEffectBar;
  std::function<void(bool Shown)> ShowMiniMapFrame;
  // The cut-scene player draws the actors of the dialogue at (X, Y); Story
  // for the story box's own. neutral: nothing
  std::function<void(int32_t X, int32_t Y, bool Story)> DrawDialogueActors;
  // The cut-scene actor's talk state (its face). neutral: nothing
  std::function<void(uint32_t Id, uint8_t Kind, uint8_t Face)> SetActorState;
  // Draws the speaker of Box (held by the figure drawing, SetBoxSpeaker)
  // as a head portrait at (X, Y). neutral: nothing
  std::function<void(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y)> DrawSpeaker;
  // Draws it as a full figure at (X, Y), with the box's face, blink and
  // mirrored second figure. neutral: nothing
  std::function<void(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y)> DrawFullSpeaker;
  // The game control's view mode (1, 3, 4 a full-screen view; 2 just
  // after a cut-scene). neutral: 0
  std::function<uint8_t()> ViewMode;
  // A "JRP" cut-scene plays (the wide frame), and clearing that mark.
  // neutral: false; nothing
  std::function<bool()> MovieJrp;
  std::function<void()> ClearMovieJrp;
  // A role of the playing cut-scene asks for the movie pose. neutral: false
  std::function<bool()> MovieRolePose;
  // The local player's appearance matches the player-type table's entry
  // for its look type (the speaker then stands at the right). neutral: false
  std::function<bool()> LocalLookMatchesType;
  // The local player's two states that let it speak as its own figure.
  // neutral: false
  std::function<bool()> OwnFigureState;
  // The cut-scene player's drawing offset; the story box's "next" arrow
  // follows it. neutral: (0, 0)
  std::function<TPoint()> CutSceneOffset;
  // The alpha the cut-scene frames are blended with. neutral: 255
  std::function<uint8_t()> DialogueAlpha;
};

TBoxLinks& BoxLinks();
// Empties every entry (tests, program end).
void ResetBoxLinks();

// In the world with no cut-scene and no full-screen view: the boxes that
// hide the interface may touch it.
bool BoxesMayTouchInterface();
// Hides or shows the button bar, the chat log, the input bar and, with
// Effects, the timed-effect bar; with MapFrame the mini-map frame too.
void ShowWorldInterface(bool Shown, bool Effects, bool MapFrame);
