#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the local player's scene services reach above the player; an unset
// slot answers neutrally.
struct TPlayerSceneLinks {
  // The kind 1..3 of the firework burst area holding a map point; neutral: 0.
  std::function<uint8_t(int32_t x, int32_t y)> AreaKindAt;
  // A firework of kind 1..3 thrown from screen point (x, y) to (toX, toY);
  // neutral: nothing.
  std::function<void(uint8_t kind, int32_t x, int32_t y, int32_t toX, int32_t toY)> LaunchRocket;
  // The bag slot's icon in the status window goes back to busy kind 0;
  // neutral: nothing.
  std::function<void(uint8_t slot)> ClearIconBusy;
  // The divorce window forgets its chosen slot; neutral: nothing.
  std::function<void()> ClearDivorceChoice;
  // A line of the chat log (TTalkMsgForm.AddMessage); neutral: the line is
  // lost.
  std::function<void(uint32_t sender, const std::string& text, uint8_t kind, uint8_t colour,
                     uint8_t flag)>
      AddChatLine;
};
TPlayerSceneLinks& PlayerSceneLinks();
