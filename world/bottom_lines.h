#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The server name as the bottom lines show it: a name ending in one
// character between "<" and ">" loses that ending; at most 10 bytes, never
// half a Big5 character.
std::string BottomServerName(std::string_view raw);

// What the bottom lines ask of the windows above the actor set; neutral
// answers noted.
struct TBottomLineLinks {
  // A window over the scene hides the coordinates line (as the story and
  // choice boxes do): the role picture viewer, the quiz, the star-sky
  // introduction in its states 2..4 or a mini-game; neutral: false.
  std::function<bool()> CoordinatesHidden;
  // The main window's display mode 2 ("Hanging mode"); neutral: false.
  std::function<bool()> HangingMode;
  // The server name chosen in the settings window, else the name of the
  // server group in use; neutral: "".
  std::function<const std::string&()> ServerName;
  // The main button bar is in its mode 1; neutral: false.
  std::function<bool()> MainButtonBarMode1;
  // The mini-map window shows, and draws the instance notice itself;
  // neutral: false.
  std::function<bool()> MiniMapShown;
  // The instance window's notice at a screen point; neutral: nothing.
  std::function<void(int32_t x, int32_t y)> DrawInstanceNotice;
};
TBottomLineLinks& BottomLineLinks();
