#pragma once

// The developer panel's switches that the picture drawing reads. The panel
// sets them; a new main window puts them back to these defaults.
struct TDrawSwitches {
  bool ChkUseSoft = true;     // pictures drawn in software (the normal mode)
  bool ChkNoDrawJma = false;  // animated pictures left out
};
TDrawSwitches& DrawSwitches();
