#pragma once
#include <cstdint>
#include <functional>

// The mouse state of a window and the pointer wishes of the rest of the
// program: a normal kind that features set when they change mode, and a hover
// kind that the window manager sets each frame from the control under the
// mouse. A kind is also the number of the screen-cursor slot shown.
class TMouseInfo {
 public:
  int32_t x = 0;
  int32_t y = 0;
  bool ButtonDown = false;
  double PressTime = 0;
  uint8_t Shift = 0;

  // Set while a battle field exists; the world press then keeps the kind.
  bool InBattle = false;
  int32_t NormalKind = 0;
  int32_t HoverKind = 0;
  bool UseHover = false;  // a control lies under the mouse

  // Sets the normal kind (unless Kind is -1) and switches the hover off.
  void SetCursorKind(int32_t Kind);
  // Sets the hover kind (unless Kind is -1) and switches the hover on.
  void SetHoverCursorKind(int32_t Kind);
};

// The main window's and the detachable chat window's.
extern TMouseInfo* MouseInfo;
extern TMouseInfo* MouseInfo2;

// The pending player action that menus and cursor modes choose (0 none):
// 1 attack or duel, 2 join a team, 3 watch a battle, 4 join a battle, 5 add a
// friend, 6..8 the game master's target picks, 9 item trade, 10 partner
// trade, 16 team invitation, 18 guild invitation, 19 furniture trade, 21 the
// guild's second invitation; windows that put the mouse into a use or
// placing mode set others. Each request routine acts only while it holds its
// own number.
extern uint8_t MouseMode;

// What the cursor object asks of the running game.
struct TCursorLinks {
  // The player follows the pointer (the normal pointer is then slot 9).
  // neutral: false
  std::function<bool()> FollowMouseWalk;
  // The player is in the game world. neutral: false
  std::function<bool()> InGameWorld;
  // The server said the current scene is ready. neutral: true
  std::function<bool()> SceneReady;
  // The character figure of the equipment window exists and the mouse is over
  // it. neutral: false
  std::function<bool()> EquipFigureHovered;
  // The same for the character status window. neutral: false
  std::function<bool()> StatusFigureHovered;
};
TCursorLinks& CursorLinks();

// The one object that loads the cursor files and turns the wishes of
// MouseInfo into the screen cursor once per frame.
class Tux_Cursor {
 public:
  // Loads the slots, then CurrentKind is 12; a failure while loading is
  // swallowed and keeps the slots loaded before it.
  Tux_Cursor();
  // The system arrow again.
  ~Tux_Cursor();
  Tux_Cursor(const Tux_Cursor&) = delete;
  Tux_Cursor& operator=(const Tux_Cursor&) = delete;

  int32_t CurrentKind = 12;

  void LoadCursors();
  // Once per frame, after the windows are drawn.
  void Update();
  // Shows a kind at once; 0 is the normal pointer (slot 9 while the player
  // follows the pointer, else 12).
  void SetCursor(int32_t Kind);
  void ApplyCurrent();
  bool IsOverCharacterFigure() const;
};

extern Tux_Cursor* Cursor;

// The slot files, in loading order; the screen cursor becomes 12 after the
// twelfth.
struct TCursorFile {
  int16_t Slot;
  const char* File;
};
extern const TCursorFile kCursorFiles[21];

namespace registration {
class StartupRegistry;
}
// The rows that create and free MouseInfo and MouseInfo2, and free Cursor.
void RegisterStartup_MouseInfo(registration::StartupRegistry& tables);
