// The developer panel's controls by name: buttons run their click handler,
// edits, scroll bars, up-downs and check boxes take a value first.
#include <optional>

#include "graphics/draw_switches.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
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

void DevFlip(uint8_t& s) {
  s = s == 0 ? 1 : 0;
}

}  // namespace

void DevPanel::AddCommands() {
  const auto button = [this](const char* name, std::function<void()> click) {
    commands_[name] = {false, [click = std::move(click)](const std::string&, std::string&) {
                         click();
                         return true;
                       }};
  };
  const auto check = [this](const char* name, bool* box) {
    commands_[name] = {true, [box](const std::string& v, std::string& reply) {
                         if (v != "0" && v != "1") return false;
                         *box = v == "1";
                         reply = v;
                         return true;
                       }};
  };
  const auto edit = [this](const char* name, std::string* text, std::function<void()> change) {
    commands_[name] = {
        true, [text, change = std::move(change)](const std::string& v, std::string& reply) {
          *text = v;
          if (change) change();
          reply = *text;
          return true;
        }};
  };
  const auto position = [this](const char* name, std::function<void(int32_t)> set) {
    commands_[name] = {true, [set = std::move(set)](const std::string& v, std::string&) {
                         const std::optional<int32_t> p = ParseIntParam(v);
                         if (!p) return false;
                         set(*p);
                         return true;
                       }};
  };

  // Scene transitions and the zoom view.
  button("Button10", [this] { ClickTransitionButton(1); });
  button("Button18", [this] { ClickTransitionButton(2); });
  const std::pair<const char*, uint8_t> transitions[] = {
      {"Button15", 3},  {"Button19", 4},  {"Button8", 5},   {"Button16", 6},  {"Button20", 7},
      {"Button21", 8},  {"Button22", 9},  {"Button23", 10}, {"Button24", 11}, {"Button25", 12},
      {"Button26", 13}, {"Button27", 14}, {"Button56", 16}};
  for (const auto& [name, kind] : transitions)
    button(name, [this, kind = kind] { ClickTransitionButton(kind); });
  button("Button41", [] {
    if (Form1) Form1->ShrinkZoomRect();
  });
  button("Button42", [] {
    if (Form1) Form1->GrowZoomRect();
  });
  // The updater runs only when the settings name it and its digest matches.
  button("Button17", [] {
    if (Form1) Form1->Button17Click();
  });
  button("Button58", [] {
    if (Form1) Form1->ResizeDisplay(0);
  });
  button("Button59", [] {
    if (Form1) Form1->ResizeDisplay(1);
  });

  // Debug drawing.
  button("Button40", [] {
    if (FCtrl) DevFlip(FCtrl->DebugDrawSwitches[0]);
  });
  button("Button14", [] {
    if (FCtrl) DevFlip(FCtrl->DebugDrawSwitches[2]);
  });
  button("Button50", [] {
    if (FCtrl) DevFlip(FCtrl->DebugDrawSwitches[3]);
  });
  button("Button11", [] {
    if (SceneMap) DevFlip(SceneMap->DebugOverlay);
  });

  // Requests.
  button("Button35", [this] { Button35Click(); });
  button("Button33", [this] { Button33Click(); });
  button("GyBtn_Protocol", [this] { GyBtn_ProtocolClick(); });
  check("GyChk_Protocol", &net::Connection().CaptureProtocol);
  edit("SceneNumEditor", &SceneNumEditor, nullptr);
  edit("MapXEditor", &MapXEditor, nullptr);
  edit("MapYEditor", &MapYEditor, nullptr);
  button("btTwinkle", [this] { btTwinkleClick(); });
  button("btnTwinkleCancel", [this] { Panel4Visible = false; });

  // The local player's figure.
  edit("Edit1", &Edit1, nullptr);
  button("Button6", [this] {
    if (const std::optional<int32_t> look = ParseIntParam(Edit1))
      links::Call(DevLinks().SetLookNumber, *look);
  });
  edit("Edit3", &Edit3, [this] { Edit3Change(); });
  edit("Edit4", &Edit4, [this] { Edit4Change(); });
  button("Button29", [] { links::Call(DevLinks().ToggleTransparent); });
  button("Button30", [] { links::Call(DevLinks().ToggleUpsideDown); });
  button("Button31", [] { links::Call(DevLinks().ChangeSquash, 1); });
  button("Button32", [] { links::Call(DevLinks().ChangeSquash, -1); });

  // Scroll bars and up-downs.
  for (int32_t bar = 1; bar <= 4; ++bar) {
    const std::string name = "ScrollBar" + std::to_string(bar);
    position(name.c_str(), [this, bar](int32_t p) { ScrollBarChange(bar, p); });
  }
  for (int32_t i = 1; i <= 4; ++i) {
    const std::string name = "Kz_UpDown" + std::to_string(i);
    position(name.c_str(), [this, i](int32_t p) { Kz_UpDownChanging(i, p); });
  }

  // Tool windows.
  const std::pair<const char*, const char*> windows[] = {{"Button1", "TReferToMaterial"},
                                                         {"Button38", "TWk_WareMenu"},
                                                         {"Button43", "TGY_FurAdjust"},
                                                         {"Button54", "TKz_SewingKitForm"}};
  for (const auto& [name, window] : windows)
    button(name, [window = std::string(window)] {
      links::Call(DevLinks().ShowToolWindow, window, uint32_t(0));
    });
  edit("edMakeThing", &edMakeThing, nullptr);
  button("btnMakeThing", [this] {
    if (const std::optional<int32_t> id = ParseIntParam(edMakeThing))
      links::Call(DevLinks().ShowToolWindow, std::string("TGy_MakeThingForm"), uint32_t(*id));
  });

  // Panels, logs and the check boxes.
  button("Button3", [this] {
    Panel1Visible = true;
    TeamTree();
  });
  button("Button5", [this] { TeamTree(); });
  button("Button4", [] {
    if (Form1) Form1->Memo1.Clear();
  });
  button("Button28", [this] { Button28Click(); });
  // "圖": the picture database's name list against its entries.
  button("Button45", [] {
    const bool sound = PicDB && PicDB->CheckNameIndex();
    if (TimedMsgBox) TimedMsgBox->ShowMessage(sound ? "No error" : "error", 1'500, false, false);
  });
  // "B$G": a round trip through the code-page tables; the results are not kept.
  button("Button51", [] {
    for (const char* text : {"\xA4\xA4\xA4\xE5", "\xB4\xFA\xB8\xD5", "abc"})
      static_cast<void>(GBToBig5(Big5ToGB(text)));
  });
  button("Button44", [this] { TabControl2Visible = false; });
  button("Hb_WalkOrFly", [this] { DevFlip(Hb_WalkOrFly); });
  edit("Gy_TestLightVal1", &Gy_TestLightVal1, nullptr);
  edit("Gy_TestLightVal2", &Gy_TestLightVal2, nullptr);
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
  for (const auto& [name, box] : boxes)
    check(name, box);
}

bool DevPanel::Run(std::string_view Line, std::string& Reply) {
  Reply.clear();
  const size_t space = Line.find(' ');
  const std::string_view name = Line.substr(0, space);
  const auto found = commands_.find(name);
  if (found == commands_.end()) {
    Reply = "unknown control";
    return false;
  }
  const std::string value(space == std::string_view::npos ? "" : Line.substr(space + 1));
  if (found->second.TakesValue && space == std::string_view::npos) {
    Reply = "missing value";
    return false;
  }
  if (!found->second.Run(value, Reply)) {
    if (Reply.empty()) Reply = "bad value";
    return false;
  }
  return true;
}

std::vector<std::string> DevPanel::CommandNames() const {
  std::vector<std::string> names;
  for (const auto& entry : commands_)
    names.push_back(entry.first);
  return names;
}

}  // namespace shell
