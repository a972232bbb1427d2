#pragma once
#include <array>
#include <cstdint>
#include <string>

// The developer panel's switches that code below the shell reads or sets
// (the battle's figures and motions, the debug menu's test entry). The shell's
// panel sets them by name; a new panel puts them back to these defaults.
struct TDevSwitches {
  bool ChkSmallMap = true;    // "Load小地圖": the mini map is loaded
  bool ChkFightMap = true;    // "戰鬥小地圖": the battle layout in the mini map
  bool ChkOldLocate = false;  // "FirstFix"
  bool ChkSecFix = true;      // "SecFix"
  bool ChkThirdFix = true;    // "ThirdFix"
  bool CheckBox1 = false;     // "80%": figures take action 7 in battle
  bool Hv_ShowRobot = false;  // every actor drawn as the placeholder figure
  // The main window's debug tabs, their value box and the game control's
  // two debug flags, which the test window's "test" entry toggles.
  bool TabControl2Visible = false;
  std::string Edit3 = "0";  // figure effect level 0..10
  std::array<uint8_t, 2> DebugFlags{};
};
TDevSwitches& DevSwitches();
