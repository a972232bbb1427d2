#pragma once
#include <cstdint>

// What the mini-game frame and its two windows call on a running game. Every
// operation is empty here: a game overrides the ones its type routes, so the
// frame's routing is one virtual call.
class TBaseSport {
 public:
  virtual ~TBaseSport() = default;

  uint8_t Started = 0;  // Start on the rules page sets it
  int32_t Points = -1;  // the point balance (35/4) while a prize game runs

  virtual void Update() {}
  virtual void Draw() {}
  // Whether Draw paints every pixel of the screen before anything else: the
  // frame then needs no clear.
  virtual bool DrawCoversScreen() const { return false; }
  virtual void DrawOverlay() {}
  virtual void MouseDown(uint8_t, uint8_t, int32_t, int32_t) {}
  virtual void MouseUp(uint8_t, uint8_t, int32_t, int32_t) {}
  virtual void MouseMove(uint8_t, int32_t, int32_t) {}
  virtual void KeyDown(uint16_t&, uint8_t) {}
  virtual void KeyUp(uint16_t&, uint8_t) {}
  virtual void KeyPress(uint16_t) {}
  virtual void Click() {}
  virtual void DblClick() {}
  // The call right after the constructor for the types that have one.
  virtual void Prepare() {}
  virtual void StartPlay() {}
  // Start on the rules page; most games only mark themselves started.
  virtual void PageStart() { Started = 1; }
  // Leave or close on the rules page, and the exit button: the game gives up.
  virtual void Quit(uint8_t) {}
  virtual void PageLeave() { Quit(0); }
  virtual void ExitLeave() { Quit(0); }
  // The rules page's variant (the hit-mouse kind, the sheep or pig byte);
  // -1 keeps the layout the page had.
  virtual int32_t PageVariant() const { return -1; }
};
