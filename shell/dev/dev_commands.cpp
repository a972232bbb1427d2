// The developer panel's controls by name: buttons run their click handler,
// edits, scroll bars, up-downs and check boxes take a value first.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "features/crafting/make_thing_form.h"
#include "features/crafting/tools/refer_to_material.h"
#include "features/crafting/tools/sewing_kit_form.h"
#include "features/crafting/ware_menu.h"
#include "features/guild/siege_test_panel.h"
#include "graphics/draw_switches.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "shell/dev/dev_links.h"
#include "shell/dev/dev_panel.h"
#include "shell/main_form.h"
#include "shell/start/start_options.h"
#include "shell/world/game_control.h"
#include "text/codepage.h"
#include "world/map.h"

namespace shell {

namespace {

// Anything but 0 counts as on, so a switch holding 2 goes to 0 first and to 1 at the next flip.
void DevFlip(uint8_t& s) {
  s = s == 0 ? 1 : 0;
}

}  // namespace

// Registers a control without a value. Text after the name is ignored, and the command succeeds
// with an empty reply even when Click finds nothing to act on. Registering a name again replaces
// its earlier entry.
void DevPanel::AddButton(const char* Name, std::function<void()> Click) {
  commands_[Name] = {false, [click = std::move(Click)](const std::string&, std::string&) {
                       click();
                       return true;
                     }};
}

// Box is kept as a bare pointer and written at each run, so it must live as long as the entry.
void DevPanel::AddCheck(const char* Name, bool* Box) {
  commands_[Name] = {true, [Box](const std::string& v, std::string& reply) {
                       if (v != "0" && v != "1") return false;
                       *Box = v == "1";
                       // The reply echoes the new state. Text other than "0" or "1", such as
                       // "true", is refused above before the box is touched.
                       reply = v;
                       return true;
                     }};
}

// The text is stored before Change runs, because the handlers read the panel's field and not an
// argument. Text must outlive the entry.
void DevPanel::AddEdit(const char* Name, std::string* Text, std::function<void()> Change) {
  commands_[Name] = {true,
                     [Text, change = std::move(Change)](const std::string& v, std::string& reply) {
                       *Text = v;
                       // Change may be empty: edits registered with nullptr only keep their text
                       // for a button that reads it later.
                       if (change) change();
                       // Read back after Change, which may have rewritten the text: "Edit3 15"
                       // answers "10".
                       reply = *Text;
                       return true;
                     }};
}

// Registers a control that takes a whole number. The range is left to Set, which may clamp, so
// "ScrollBar1 300" succeeds although 255 is stored.
void DevPanel::AddPosition(const std::string& Name, std::function<void(int32_t)> Set) {
  commands_[Name] = {true, [set = std::move(Set)](const std::string& v, std::string&) {
                       const std::optional<int32_t> p = ParseIntParam(v);
                       // Set is not called for text that does not parse. The reply stays empty
                       // here, and Run fills in "bad value".
                       if (!p) return false;
                       set(*p);
                       return true;
                     }};
}

// Runs from the constructor and only fills the command table; no handler is called here. The
// stored functions hold this panel's address, so a filled panel must not be copied or moved.
void DevPanel::AddCommands() {
  AddSceneCommands();
  AddDebugDrawCommands();
  AddRequestCommands();
  AddFigureCommands();
  AddToolCommands();
  AddPanelCommands();
  AddCheckBoxes();
}

// Scene transitions, the zoom view, the updater and the display size.
void DevPanel::AddSceneCommands() {
  AddButton("Button10", [this] { ClickTransitionButton(1); });
  AddButton("Button18", [this] { ClickTransitionButton(2); });
  const std::pair<const char*, uint8_t> transitions[] = {
      {"Button15", 3},  {"Button19", 4},  {"Button8", 5},   {"Button16", 6},  {"Button20", 7},
      {"Button21", 8},  {"Button22", 9},  {"Button23", 10}, {"Button24", 11}, {"Button25", 12},
      {"Button26", 13}, {"Button27", 14}, {"Button56", 16}};
  // kind = kind makes a copy for each button. A structured binding cannot be captured by its plain
  // name before C++20, and a reference would point into the local array, which is gone when the
  // button is clicked.
  for (const auto& [name, kind] : transitions)
    AddButton(name, [this, kind = kind] { ClickTransitionButton(kind); });
  // Form1 is looked up at the click and not at registration, so the table may be filled before the
  // main window exists.
  AddButton("Button41", [] {
    if (Form1) Form1->ShrinkZoomRect();
  });
  AddButton("Button42", [] {
    if (Form1) Form1->GrowZoomRect();
  });
  // The updater runs only when the settings name it and its digest matches.
  AddButton("Button17", [] {
    if (Form1) Form1->Button17Click();
  });
  AddButton("Button58", [] {
    if (Form1) Form1->ResizeDisplay(0);
  });
  AddButton("Button59", [] {
    if (Form1) Form1->ResizeDisplay(1);
  });
}

void DevPanel::AddDebugDrawCommands() {
  AddButton("Button40", [] {
    // Switch 0 is the one TForm1::AboutTest reads: a flip to 1 hides the event areas, a flip back
    // to 0 shows them.
    if (FCtrl) DevFlip(FCtrl->DebugDrawSwitches[0]);
  });
  AddButton("Button14", [] {
    if (FCtrl) DevFlip(FCtrl->DebugDrawSwitches[2]);
  });
  AddButton("Button50", [] {
    if (FCtrl) DevFlip(FCtrl->DebugDrawSwitches[3]);
  });
  AddButton("Button11", [] {
    // This switch belongs to the map object and not to FCtrl, so the button does nothing while
    // there is no map.
    if (SceneMap) DevFlip(SceneMap->DebugOverlay);
  });
}

// Requests to the server, the protocol capture and the teleport.
void DevPanel::AddRequestCommands() {
  AddButton("Button35", [this] { Button35Click(); });
  AddButton("Button33", [this] { Button33Click(); });
  AddButton("GyBtn_Protocol", [this] { GyBtn_ProtocolClick(); });
  AddCheck("GyChk_Protocol", &net::Connection().CaptureProtocol);
  // These three edits are only stored. Set them before running btTwinkle, which parses them in
  // this order and stops at the first one it cannot use.
  AddEdit("SceneNumEditor", &SceneNumEditor, nullptr);
  AddEdit("MapXEditor", &MapXEditor, nullptr);
  AddEdit("MapYEditor", &MapYEditor, nullptr);
  AddButton("btTwinkle", [this] { btTwinkleClick(); });
  // Only hides the panel; the three edits keep their text.
  AddButton("btnTwinkleCancel", [this] { Panel4Visible = false; });
}

// The local player's figure, the scroll bars and the up-downs.
void DevPanel::AddFigureCommands() {
  AddEdit("Edit1", &Edit1, nullptr);
  AddButton("Button6", [this] {
    // Edit1 is parsed only now, so it must be set before Button6. Text that is no number leaves
    // the look unchanged, while the command still succeeds.
    if (const std::optional<int32_t> look = ParseIntParam(Edit1))
      links::Call(DevLinks().SetLookNumber, *look);
  });
  // Unlike Edit1, these two act as soon as the text is set.
  AddEdit("Edit3", &Edit3, [this] { Edit3Change(); });
  AddEdit("Edit4", &Edit4, [this] { Edit4Change(); });
  AddButton("Button29", [] { links::Call(DevLinks().ToggleTransparent); });
  AddButton("Button30", [] { links::Call(DevLinks().ToggleUpsideDown); });
  AddButton("Button31", [] { links::Call(DevLinks().ChangeSquash, 1); });
  AddButton("Button32", [] { links::Call(DevLinks().ChangeSquash, -1); });
  // bar is captured by value, since the loop variable no longer exists when the command runs. The
  // names come out as ScrollBar1 to ScrollBar4.
  for (int32_t bar = 1; bar <= 4; ++bar)
    AddPosition("ScrollBar" + std::to_string(bar),
                [this, bar](int32_t p) { ScrollBarChange(bar, p); });
  for (int32_t i = 1; i <= 4; ++i)
    AddPosition("Kz_UpDown" + std::to_string(i), [this, i](int32_t p) { Kz_UpDownChanging(i, p); });
}

void DevPanel::AddToolCommands() {
  // The material query and the sewing kit are shown directly.
  AddButton("Button1", [] {
    if (ReferToMaterial) ReferToMaterial->Show();
  });
  AddButton("Button54", [] {
    if (SewingKitForm) SewingKitForm->Show();
  });
  AddButton("Button38", [] {
    if (WareMenu) WareMenu->Open();
  });
  // The castle siege test panel: a developer's tool, reached only here.
  AddButton("SiegeTestPanel", [] {
    if (DebugTestForm) DebugTestForm->Toggle();
  });
  // The furniture adjuster shows its window-table row until its owner lands.
  AddButton("Button43", [] {
    if (TFq_Component* w = WindowOfClass("TGY_FurAdjust")) w->Show();
  });
  AddEdit("edMakeThing", &edMakeThing, nullptr);
  AddButton("btnMakeThing", [this] {
    const std::optional<int32_t> id = ParseIntParam(edMakeThing);
    // Tested before Show, so a bad number does not open an empty window.
    if (!id || !MakeThingForm) return;
    MakeThingForm->Show();
    // The number is cut to 16 bits: 65537 would ask for recipe id 1.
    const uint16_t ids[] = {0, uint16_t(*id)};
    MakeThingForm->ShowRecipes(ids);
  });
}

// Panels, logs, the self checks and the light test values.
void DevPanel::AddPanelCommands() {
  // Shows the panel and rebuilds its text. Button5 rebuilds the text alone and leaves the panel's
  // visibility as it is.
  AddButton("Button3", [this] {
    Panel1Visible = true;
    TeamTree();
  });
  AddButton("Button5", [this] { TeamTree(); });
  AddButton("Button4", [] {
    if (Form1) Form1->Memo1.Clear();
  });
  AddButton("Button28", [this] { Button28Click(); });
  // "圖": the picture database's name list against its entries.
  AddButton("Button45", [] {
    // A missing picture database also reports "error", because the check is then never reached.
    const bool sound = PicDB && PicDB->CheckNameIndex();
    if (TimedMsgBox) TimedMsgBox->ShowMessage(sound ? "No error" : "error", 1'500, false, false);
  });
  // "B$G": a round trip through the code-page tables; the results are not kept.
  AddButton("Button51", [] {
    for (const char* text : {"\xA4\xA4\xA4\xE5", "\xB4\xFA\xB8\xD5", "abc"})
      static_cast<void>(GBToBig5(Big5ToGB(text)));
  });
  AddButton("Button44", [this] { TabControl2Visible = false; });
  // A button over a byte: each run switches it, where a check box would be given the wanted state.
  AddButton("Hb_WalkOrFly", [this] { DevFlip(Hb_WalkOrFly); });
  AddEdit("Gy_TestLightVal1", &Gy_TestLightVal1, nullptr);
  AddEdit("Gy_TestLightVal2", &Gy_TestLightVal2, nullptr);
}

void DevPanel::AddCheckBoxes() {
  const std::pair<const char*, bool*> boxes[] = {{"ChkUseSoft", &DrawSwitches().ChkUseSoft},
                                                 {"ChkNoDrawJma", &DrawSwitches().ChkNoDrawJma},
                                                 {"ChkSmallMap", &ChkSmallMap},
                                                 {"ChkFightMap", &ChkFightMap},
                                                 {"ChkOldLocate", &ChkOldLocate},
                                                 {"ChkSecFix", &ChkSecFix},
                                                 {"ChkThirdFix", &ChkThirdFix},
                                                 {"CheckBox1", &CheckBox1},
                                                 {"Hv_ShowRobot", &Hv_ShowRobot},
                                                 {"ChkSeeJma", &ChkSeeJma},
                                                 {"CheckBoxFightHumGrid", &CheckBoxFightHumGrid},
                                                 {"ChkFourFix", &ChkFourFix},
                                                 {"ChkFreeGridbuf", &ChkFreeGridbuf},
                                                 {"CBoxShowCarpet", &CBoxShowCarpet},
                                                 {"CheckBox2", &CheckBox2},
                                                 {"Kz_Used1", &Kz_Used1},
                                                 {"Kz_Move", &Kz_Move},
                                                 {"Kz_FixFirst", &Kz_FixFirst},
                                                 {"Kz_Sit", &Kz_Sit}};
  // Name and pointer are passed as arguments, so the local table may go away once the loop ends.
  for (const auto& [name, box] : boxes)
    AddCheck(name, box);
}

// Splits the line at its first space and hands the rest, further spaces included, to the control:
// "Edit1 12 3" stores "12 3". After false, Reply holds a reason; after true it may be empty, as it
// is for buttons.
bool DevPanel::Run(std::string_view Line, std::string& Reply) {
  Reply.clear();
  const size_t space = Line.find(' ');
  // Without a space the position is npos, and substr then takes the whole line as the name.
  const std::string_view name = Line.substr(0, space);
  const auto found = commands_.find(name);
  if (found == commands_.end()) {
    Reply = "unknown control";
    return false;
  }
  const std::string value(space == std::string_view::npos ? "" : Line.substr(space + 1));
  // The test is for the space and not for an empty value: "Edit1" alone is refused, while "Edit1 "
  // with a trailing space clears the edit.
  if (found->second.TakesValue && space == std::string_view::npos) {
    Reply = "missing value";
    return false;
  }
  if (!found->second.Run(value, Reply)) {
    // A reason set by the control itself is kept; this text only fills an empty reply.
    if (Reply.empty()) Reply = "bad value";
    return false;
  }
  return true;
}

// The names are copied, so the list stays valid after the panel is replaced.
std::vector<std::string> DevPanel::CommandNames() const {
  std::vector<std::string> names;
  for (const auto& entry : commands_)
    names.push_back(entry.first);
  return names;
}

}  // namespace shell
