#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;
class TFq_FixedButton;

// What the developer windows reach above the main interface; an empty slot
// answers neutrally.
struct TDebugMenuLinks {
  // The game control's view mode is 1, 3 or 4 (a cut-scene or a view holds
  // the screen); empty: false.
  std::function<bool()> ViewModeActive;
  // Plays the cut-scene file sty\<Name>.sty in view mode 3 as the current
  // movie; empty: nothing.
  std::function<void(const std::string& Name)> PlayTestMovie;
  // Shows the module bar (which asks the developer right again); empty:
  // nothing.
  std::function<void()> ShowModuleBar;
  // The skill list plays the skill of a tag on the battle field; empty:
  // nothing.
  std::function<void(uint32_t Tag)> PlaySkillEntry;
};
TDebugMenuLinks& DebugMenuLinks();

// The developer's strip at the right screen edge: "test", "debug" and
// "Look at".
class TQo_TestForm1 : public TFq_Form {
 public:
  TQo_TestForm1();
  ~TQo_TestForm1() override;
  TFq_Button* TestButton = nullptr;
  TFq_Button* DebugButton = nullptr;
  TFq_Button* LookButton = nullptr;
  // The main window's debug tabs and the game control's two debug flags.
  void ToggleDebugTabs();
};

// The developer debug menu: about fifty entries that open tool windows, arm
// cursor modes, send test requests and play cut-scenes, most of them behind
// the account check of their action type.
class TQo_DebugMenu : public TFq_Form {
 public:
  TQo_DebugMenu();
  ~TQo_DebugMenu() override;

  struct Entry {
    int32_t Left, Top;
    const char* Caption;
    uint8_t Type;  // the action type the account must allow; 0: none
    void (TQo_DebugMenu::*Action)();
  };
  // The entries in their order.
  static const std::vector<Entry>& Entries();

  TFq_Editor* TextBox = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SkinButton = nullptr;
  std::vector<TFq_Button*> Buttons;  // by Entries()
  TFq_Button* LeaveButton = nullptr;
  TFq_Button* DissolveButton = nullptr;

  uint8_t KindByte = 0;       // the player's type, before the kind requests
  uint32_t TestNumber = 0;    // "testing"
  uint32_t SkillNumber = 0;   // "Skill+1"
  std::string CommandText;    // what 8/2 carries (the NPC entry fills it too)
  std::string SecondCommand;  // what 67/1 carries

  // The button of an entry by its caption and position.
  TFq_Button* ButtonAt(int32_t Left, int32_t Top) const;
  // Runs the entry at the position as its button does.
  void Press(int32_t Left, int32_t Top);

  // "play", Enter in the text box and Ctrl+F8: the cut-scene named in the
  // text box, when nothing holds the screen and the account allows it. The
  // name must be a plain base name: it becomes a path under sty\.
  void PlayMovieFromEditor();

  // --- Entries ------------------------------------------------------------------------
  void NpcReport();
  void ToggleVolume();
  void ShowDebugGetItem();
  void Joined();
  void Leave();
  void Dissolve();
  void PK();
  void ToggleMission();
  void Spectate();
  void Join();
  void AddNpc();
  void TogglePoseList();
  void ToggleActionList();
  void Acquired();
  void ToggleThingMenu();
  void SomeSkills();
  void ShowEquipForm();
  void ToggleSoundList();
  void Disconnect();
  void ToggleMoneyAccount();
  void ToggleGold();
  void ToggleTaskView();
  void ToggleGetTask();
  void PickTrade();
  void PickEasy();
  void Mining();
  void ToggleMixItem();
  void DeleteNickname();
  void AddBlood();
  void ToggleOnLineTip();
  void ToggleAgree();
  void Upgrade();
  void GroupPvp();
  void ExpGained();
  void LogOut();
  void CloseProgram();
  void Sign();
  void ToggleYb();
  void Testing();
  void SkillPlusOne();
  void ShowTestForm();
  void TurnOff();
  void DeleteAll();
  void ToggleModuleMenu();
  void ShowIyTestForm();
  void Nothing() {}
};

extern TQo_TestForm1* Qo_TestForm1;
extern TQo_DebugMenu* Qo_DebugMenu;

// A plain base name: not empty, no separator, drive or "..".
bool IsPlainBaseName(std::string_view Name);

namespace registration {
class WindowRegistry;
}
void RegisterWindowClasses_debugMenu(registration::WindowRegistry& Factories);
