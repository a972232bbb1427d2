#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dev_switches.h"

namespace shell {

// The developers' controls of the main window, without the controls: every
// check box with its start state, the edits with their start texts, the
// positions of the scroll bars and up-downs, and the control handlers as
// named commands ("Button35", "Edit3 11"). Check boxes other subsystems read
// and that already live below the shell (ChkUseSoft, ChkNoDrawJma, the
// protocol capture, DevSwitches) are only named here: the commands set them.
class DevPanel {
 public:
  DevPanel();
  // The commands hold the panel's address.
  DevPanel(const DevPanel&) = delete;
  DevPanel& operator=(const DevPanel&) = delete;

  // --- Check boxes read by other subsystems (they live below the shell) ----------
  bool& ChkSmallMap = DevSwitches().ChkSmallMap;
  bool& ChkFightMap = DevSwitches().ChkFightMap;
  bool& ChkOldLocate = DevSwitches().ChkOldLocate;
  bool& ChkSecFix = DevSwitches().ChkSecFix;
  bool& ChkThirdFix = DevSwitches().ChkThirdFix;
  bool& CheckBox1 = DevSwitches().CheckBox1;
  bool& Hv_ShowRobot = DevSwitches().Hv_ShowRobot;
  bool ChkSeeJma = false;  // the animation viewer's scroll bars act
  bool CheckBoxFightHumGrid = false;
  // --- Check boxes nothing reads -------------------------------------------------
  bool ChkFourFix = false;
  bool ChkFreeGridbuf = true;
  bool CBoxShowCarpet = true;
  bool CheckBox2 = false;
  bool Kz_Used1 = false, Kz_Move = false, Kz_FixFirst = false, Kz_Sit = false;

  // --- Edits ---------------------------------------------------------------------
  std::string Edit1 = "12";                            // look number
  std::string& Edit3 = DevSwitches().Edit3;            // figure effect level 0..10
  std::string Edit4 = "0";                             // second state value 0..10
  std::string SceneNumEditor, MapXEditor, MapYEditor;  // teleport
  std::string Gy_TestLightVal1 = "S10247";
  std::string Gy_TestLightVal2 = "50";
  std::string edMakeThing = "38034";

  // --- Scroll bars, up-downs and their labels ------------------------------------
  // ScrollBar1..3 are the ground colour bars (world/map_draw.h); ScrollBar4
  // the cloud drift.
  int32_t ScrollBar4 = 10;
  std::string Label5, Label6, Label7, Label8;
  int32_t Kz_UpDown[4]{};
  std::string Kz_FixX, Kz_FixY, Kz_MoveFixX, Kz_MoveFixY;

  // --- Panels and the rest -------------------------------------------------------
  bool& TabControl2Visible = DevSwitches().TabControl2Visible;
  bool Panel1Visible = false;
  bool Panel4Visible = false;
  uint8_t Hb_WalkOrFly = 0;  // 1: battle fighters move at a height of 72
  // TreeView1 as text: one line per node, indented two spaces per level.
  std::string TreeView1;

  // Runs a command line: a control's name, then for edits, scroll bars,
  // up-downs and check boxes the new text, position or 0/1. False for an
  // unknown control or a missing value; Reply says why or what changed.
  bool Run(std::string_view Line, std::string& Reply);
  std::vector<std::string> CommandNames() const;

  // The control handlers the commands run.
  void ClickTransitionButton(uint8_t Kind);  // "1".."16"
  void Button28Click();                      // "狀態"
  void Button33Click();
  void Button35Click();  // "戰"
  void GyBtn_ProtocolClick();
  void btTwinkleClick();  // teleport "Go"
  void Edit3Change();
  void Edit4Change();
  void ScrollBarChange(int32_t Bar, int32_t Position);
  void Kz_UpDownChanging(int32_t Index, int32_t Position);
  // Fills TreeView1 with the local player's team and followers (the
  // followers of members and the other players' blocks wait for the team
  // and follower owners).
  void TeamTree();

 private:
  struct Command {
    bool TakesValue;
    std::function<bool(const std::string& Value, std::string& Reply)> Run;
  };
  std::map<std::string, Command, std::less<>> commands_;
  void AddCommands();
  // The kinds of control: a button runs its click; a check box takes 0 or 1;
  // an edit takes any text and then runs its change handler, if any; a
  // scroll bar or up-down takes a whole number.
  void AddButton(const char* Name, std::function<void()> Click);
  void AddCheck(const char* Name, bool* Box);
  void AddEdit(const char* Name, std::string* Text, std::function<void()> Change);
  void AddPosition(const std::string& Name, std::function<void(int32_t)> Set);
  // The controls by the panel's tabs.
  void AddSceneCommands();
  void AddDebugDrawCommands();
  void AddRequestCommands();
  void AddFigureCommands();
  void AddToolCommands();
  void AddPanelCommands();
  void AddCheckBoxes();
};

// The counter of "狀態", 0..4.
extern uint32_t StatusCounter;

// The program's panel; reset gives a fresh one with the start states.
DevPanel& TheDevPanel();
void ResetDevPanel();

}  // namespace shell
