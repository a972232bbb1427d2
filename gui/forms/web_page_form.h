#pragma once
#include <cstdint>
#include <string>

#include "platform/rect.h"

// The game's web page window. Its browser is the user's own: a page asked
// for opens there (https only), so the window keeps only what its callers
// set and the browser area it would give the page. Full screen cannot hold
// the page modally over the game; the system browser shows it beside.
class TForm2 {
 public:
  TForm2();

  std::string Name = "Form2";
  std::string Caption = "Form2";
  TRect Bounds{0, 0, 800, 600};  // Left, Top, Right, Bottom
  TRect WebBrowser1{};           // the page's area inside the window
  std::string LastAddress;       // the last page asked for
  bool Shown = false;

  // 800 x 600 at 0, 0; the browser placed as after a resize.
  void FormCreate();
  // The browser 5 pixels in from the left and top, 20 narrower and 40
  // shorter than the window.
  void FormResize();
  void Resize(int32_t Width, int32_t Height);
  // Opens the address (Flags 1: a new browser window; the system browser
  // always opens one); false when it is not an https address or the
  // browser could not be started.
  bool Navigate(const std::string& Address, int32_t Flags);
  // The web shop of the sale menu ("market.url"); the window itself is
  // not shown.
  bool ShowSaleNet();
  // A page of another window: the caption (the site's title or empty),
  // the page, and the window shown.
  bool ShowPage(const std::string& Title, const std::string& Address);
};

// Made on first use and kept to the program's end.
TForm2& Form2();
