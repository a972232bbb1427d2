// The window creation table's own counts, and what owners may register.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "gui/manager/all_form_manager.h"
#include "shell/loading/window_factories.h"
#include "shell/loading/window_table.h"

namespace {

using shell::RowCondition;
using shell::RowStep;
using shell::WindowBase;
using shell::WindowTable;
using shell::WindowTarget;

// A misspelt class in a window group would leave its window open for good.
TEST(WindowTable, EveryWindowOfTheWindowGroupsHasAMainScreenRow) {
  // A group step looks up its window by the row's class name among the main screen's windows. Rows
  // of the chat window's manager are therefore left out: a class with only a UIHandler2 row would
  // count as missing here.
  std::set<std::string> mainScreen;
  for (const auto& row : WindowTable())
    if (row.Base != WindowBase::NotWindow && row.Target == WindowTarget::UIHandler)
      mainScreen.insert(row.Class);
  for (TWindowGroup group : {TWindowGroup::Battle, TWindowGroup::AllFeatures, TWindowGroup::House,
                             TWindowGroup::ShopAndMailLog}) {
    for (const TWindowGroupStep& step : WindowGroupSteps(group)) {
      // These three kinds of step act on one named window; the other kinds must carry a null
      // class.
      const bool namesWindow = step.Step == TGroupStep::Hide ||
                               step.Step == TGroupStep::HideUnlessAutoPlay ||
                               step.Step == TGroupStep::CloseReferToMaterial;
      // An assertion, not an expectation: the first step whose class and kind disagree ends the
      // test.
      ASSERT_EQ(step.Class != nullptr, namesWindow) << int(group);
      if (step.Class) {
        EXPECT_TRUE(mainScreen.count(step.Class)) << step.Class;
      }
    }
  }
}

TEST(WindowTable, CountsOfRowsKindsGroupsAndRegistration) {
  const auto rows = WindowTable();
  // The 499 rows are split three ways below, and each split adds up to it: 244 + 206 + 38 + 11 by
  // kind, 483 + 5 + 11 by manager, and the eight groups together. Adding a row means changing this
  // total and one number in each split.
  ASSERT_EQ(rows.size(), 499u);
  std::map<WindowBase, int> bases;
  std::map<WindowTarget, int> targets;
  std::map<int, int> groups;
  std::set<std::string> windowClasses;
  int registeredInShortMemory = 0;
  for (const auto& row : rows) {
    ++bases[row.Base];
    ++targets[row.Target];
    ++groups[row.Group];
    const bool window = row.Base != WindowBase::NotWindow;
    if (window) windowClasses.insert(row.Class);
    // Every window is registered with one manager; nothing else is.
    EXPECT_EQ(window, row.Target != WindowTarget::None) << row.Class;
    // Rows with a condition are skipped here, so the count matches what a ShortMemory run
    // registers with the main manager.
    if (row.Target == WindowTarget::UIHandler && row.Condition == RowCondition::Always)
      ++registeredInShortMemory;
  }
  EXPECT_EQ(bases[WindowBase::FixedForm], 244);
  EXPECT_EQ(bases[WindowBase::Form], 206);
  EXPECT_EQ(bases[WindowBase::TalkMsgFormPlus], 38);
  EXPECT_EQ(bases[WindowBase::NotWindow], 11);
  // 488 rows are windows, but classes with several rows count once. The repeats listed in the next
  // test make up 33 extra rows, and 488 - 33 = 455.
  EXPECT_EQ(windowClasses.size(), 455u);
  EXPECT_EQ(targets[WindowTarget::UIHandler], 483);
  EXPECT_EQ(targets[WindowTarget::UIHandler2], 5);
  EXPECT_EQ(targets[WindowTarget::None], 11);
  // The whole map is compared, so a row with a group number outside 1 to 8 fails even if the other
  // counts still hold.
  EXPECT_EQ(groups, (std::map<int, int>{
                        {1, 190}, {2, 36}, {3, 22}, {4, 28}, {5, 11}, {6, 15}, {7, 6}, {8, 191}}));
  // The 483 rows of the main manager less the two mini map rows.
  EXPECT_EQ(registeredInShortMemory, 481);
}

// A factory is registered by class name and serves all rows of that class, told apart only by a
// number counting from 0 in creation order. A new second row for a class would hand its owner a
// number it may not expect, so the repeated classes are pinned here.
TEST(WindowTable, ClassesWithSeveralRows) {
  std::map<std::string, int> rows;
  for (const auto& row : WindowTable())
    ++rows[row.Class];
  std::map<std::string, int> several;
  for (const auto& [cls, n] : rows)
    if (n > 1) several[cls] = n;
  EXPECT_EQ(several, (std::map<std::string, int>{{"TFq_TalkMsgFormPlus", 24},
                                                 {"TUw_Form", 3},
                                                 {"Tfq_MapFrame", 3},
                                                 {"TPlayerRBForm", 2},
                                                 {"TTalkForm", 2},
                                                 {"TFq_ReadMailForm", 2},
                                                 {"TGy_TalkMsgFormPlus_1", 2},
                                                 {"THb_StageForm", 2},
                                                 {"THv_TalkMsgFormPlus_2", 2}}));
}

TEST(WindowTable, RowsWithStepsGlobalsAndConditions) {
  std::vector<std::string> hideOthers, steps, chatWindow, shortMemory, globals;
  for (const auto& row : WindowTable()) {
    const std::string cls = row.Class;
    // Global is a C string that is empty, not null, for a row without one. A row with a global
    // reads "TGy_TalkMsgFormPlus_1=TimedMsgBox", one without is just its class.
    const std::string named = *row.Global ? cls + "=" + row.Global : cls;
    if (row.Step == RowStep::HideOthersOff) hideOthers.push_back(named);
    if (row.Step != RowStep::None && row.Step != RowStep::HideOthersOff)
      steps.push_back(cls + ":" + std::to_string(int(row.Step)));
    if (row.Target == WindowTarget::UIHandler2) chatWindow.push_back(cls);
    if (row.Condition == RowCondition::NotShortMemory) shortMemory.push_back(cls);
    if (*row.Global) globals.push_back(row.Global);
  }
  // 26 boxes of group 2, the shared-window box and the three choice boxes.
  ASSERT_EQ(hideOthers.size(), 30u);
  EXPECT_EQ(hideOthers[0], "TGy_TalkMsgFormPlus_1=TimedMsgBox");
  EXPECT_EQ(hideOthers[1], "TGy_TalkMsgFormPlus_2=TimedMsgBox2");
  EXPECT_EQ(hideOthers[2], "TGy_TalkMsgFormPlus_1=TimedMsgBox3");
  // Indexes 3 to 25 are 23 plain boxes without a global. The class has 24 rows, so one of them
  // does not have this step.
  for (size_t i = 3; i < 26; ++i)
    EXPECT_EQ(hideOthers[i], "TFq_TalkMsgFormPlus");
  EXPECT_EQ(std::vector<std::string>(hideOthers.begin() + 26, hideOthers.end()),
            (std::vector<std::string>{"TShareWinMsgForm", "THv_TalkMsgFormPlus=ChoiceMsgBox",
                                      "THv_TalkMsgFormPlus_2=ChoiceMsgBox2",
                                      "THv_TalkMsgFormPlus_2=ChoiceMsgBox3"}));
  // The suffix is built from the enumerator, so renumbering RowStep does not break the expected
  // list.
  const auto code = [](RowStep s) { return ":" + std::to_string(int(s)); };
  EXPECT_EQ(steps, (std::vector<std::string>{"TFq_SkinSelectForm" + code(RowStep::SkinLayout),
                                             "TFq_ReadMailForm" + code(RowStep::MailKind0),
                                             "TFq_ReadMailForm" + code(RowStep::MailKind1),
                                             "Tfq_MapFrame" + code(RowStep::TopZero),
                                             "TFq_Invatation" + code(RowStep::ShowServerList),
                                             "THumManage" + code(RowStep::NoSelectedTarget)}));
  // Row order is registration order: TTalkForm, third here, ends up at index 2 of the second
  // manager's windows.
  EXPECT_EQ(chatWindow, (std::vector<std::string>{"ThvTalkMsgForm", "THv_InputBar", "TTalkForm",
                                                  "TPlayerRBForm", "THv_WorldMsgForm"}));
  EXPECT_EQ(shortMemory, (std::vector<std::string>{"Pv_TMiniMapForm", "Pv_TMiniMapForm_World"}));
  EXPECT_EQ(globals,
            (std::vector<std::string>{
                "TimedMsgBox",    "TimedMsgBox2",        "TimedMsgBox3",     "MsgBox",
                "StoryMsgBox",    "PortraitMsgBox",      "QuizMsgBox",       "EquipForm",
                "BattleMainForm", "TalkMsgForm",         "TacticsBagManage", "CloudManage",
                "InputDevice2",   "UIHandler2",          "ChoiceMsgBox",     "ChoiceMsgBox2",
                "ChoiceMsgBox3",  "VillageStrategicMap", "HumManage",        "WHumManage"}));
  // The chat window's router and manager come right before its windows.
  const auto rows = WindowTable();
  // The manager is built over the router, and the windows register with the manager, so neither
  // row may move past the other or past the first chat window.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (std::string(rows[i].Class) != "TFq_UIHandler") continue;
    EXPECT_EQ(std::string(rows[i - 1].Class), "TFq_HInputDevice");
    EXPECT_EQ(rows[i + 1].Target, WindowTarget::UIHandler2);
  }
}

TEST(WindowFactoryRegistry, RefusesUnknownKindsAndSecondOwners) {
  shell::WindowFactoryRegistry r;
  registration::WindowFactory window;
  window.Owner = "hud";
  // Registration only needs a callable Create; what it would return plays no part in this test.
  window.Create = [] { return static_cast<TFq_Component*>(nullptr); };
  registration::ObjectFactory object;
  object.Owner = "actors";
  object.Create = [](int32_t) {};
  r.AddWindow("TFq_SystemForm", window);
  r.AddObject("THumManage", object);
  EXPECT_NE(r.FindWindow("TFq_SystemForm"), nullptr);
  EXPECT_NE(r.FindObject("THumManage"), nullptr);
  // Windows and objects are looked up separately, so an object's class is not found as a window.
  EXPECT_EQ(r.FindWindow("THumManage"), nullptr);
  // No row of that kind, no row at all, no constructor.
  EXPECT_THROW(r.AddWindow("TEquipManage", window), std::logic_error);
  EXPECT_THROW(r.AddObject("TFq_MoralForm", object), std::logic_error);
  EXPECT_THROW(r.AddWindow("TNoSuchForm", window), std::logic_error);
  // TFq_MoralForm has a window row and no owner yet, which leaves the empty Create as the only
  // reason to refuse it.
  EXPECT_THROW(r.AddWindow("TFq_MoralForm", registration::WindowFactory{"hud", {}, {}, {}}),
               std::logic_error);
  // A second owner is refused, and both are named.
  window.Owner = "panels";
  // Caught by hand because the message is checked too: it has to name the class, the present owner
  // and the refused one.
  try {
    r.AddWindow("TFq_SystemForm", window);
    ADD_FAILURE() << "a second registration went through";
  } catch (const std::logic_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("TFq_SystemForm"), std::string::npos) << what;
    EXPECT_NE(what.find("hud"), std::string::npos) << what;
    EXPECT_NE(what.find("panels"), std::string::npos) << what;
  }
  object.Owner = "world";
  EXPECT_THROW(r.AddObject("THumManage", object), std::logic_error);
  // The refused registration must leave the first owner's factory in place.
  EXPECT_EQ(r.FindWindow("TFq_SystemForm")->Owner, "hud");
}

}  // namespace
