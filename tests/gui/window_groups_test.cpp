// The window groups: each group's windows and steps in its table's order,
// the system message box kept out of sight while a server question waits,
// the mall kept open during automatic play and the piano stopped on a map
// change.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/form.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_group_links.h"
#include "tests/gui/gui_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A window of a table row's class that notes each Hide ("Class" for the
// first of its class, "Class#2" for the second ...).
struct GroupSpyWindow : TFq_Form {
  GroupSpyWindow(Lines& Log, const std::string& Class, int Nth) : log_(Log) {
    ClassName = Class;
    name_ = Nth == 1 ? Class : Class + "#" + std::to_string(Nth);
  }
  void Hide() override {
    log_.push_back(name_);
    TFq_Form::Hide();
  }

 private:
  Lines& log_;
  std::string name_;
};

// What each special step notes in the log.
std::string StepNote(const TWindowGroupStep& step) {
  switch (step.Step) {
    case TGroupStep::MessageBox:
      return "question?";
    case TGroupStep::NoteBookMenu:
      return "notebook menu";
    case TGroupStep::CloseReferToMaterial:
      return "refer close";
    case TGroupStep::StopFurnitureUse:
      return "furniture?";
    default:
      return step.Class;
  }
}

constexpr TWindowGroup kAllGroups[] = {TWindowGroup::Battle, TWindowGroup::AllFeatures,
                                       TWindowGroup::House, TWindowGroup::ShopAndMailLog};

class WindowGroupsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    box_ = new TFq_TalkMsgFormPlus();
    handler_->AddWindow(box_);
    SystemMsgBox = box_;
    TWindowGroupLinks& hooks = WindowGroupLinks();
    hooks.ServerQuestionPending = [this] {
      log_.push_back("question?");
      return questionPending_;
    };
    hooks.AutoPlayRunning = [this] { return autoPlay_; };
    hooks.TakeFurnitureUse = [this] {
      log_.push_back("furniture?");
      const bool was = furnitureUse_ == 1;
      if (was) {
        furnitureUse_ = 0;
        log_.push_back("piano stopped");
      }
      return was;
    };
    hooks.HideNoteBookMenu = [this] { log_.push_back("notebook menu"); };
    hooks.CloseReferToMaterial = [this] { log_.push_back("refer close"); };
  }
  void TearDown() override {
    SystemMsgBox = nullptr;
    ResetWindowGroupLinks();
    GuiTest::TearDown();
  }

  // One shown window for every class the groups name, registered in an
  // order unlike any table's, the map frame three times.
  void RegisterEveryGroupWindow() {
    std::set<std::string, std::greater<>> classes;
    for (TWindowGroup group : kAllGroups)
      for (const TWindowGroupStep& step : WindowGroupSteps(group))
        if (step.Class) classes.insert(step.Class);
    for (const std::string& cls : classes)
      for (int nth = 1; nth <= (cls == "Tfq_MapFrame" ? 3 : 1); ++nth)
        Add(cls, nth);
  }
  GroupSpyWindow* Add(const std::string& cls, int nth = 1) {
    auto* window = new GroupSpyWindow(log_, cls, nth);
    handler_->AddWindow(window);
    window->Show();
    return window;
  }

  TFq_TalkMsgFormPlus* box_ = nullptr;
  Lines log_;
  bool questionPending_ = false;
  bool autoPlay_ = false;
  uint8_t furnitureUse_ = 0;
};

void RunGroup(TAllFormManager& manager, TWindowGroup group) {
  switch (group) {
    case TWindowGroup::Battle:
      manager.CloseWindowsForBattle();
      break;
    case TWindowGroup::AllFeatures:
      manager.CloseAllFeatureWindows();
      break;
    case TWindowGroup::House:
      manager.CloseHouseWindows();
      break;
    case TWindowGroup::ShopAndMailLog:
      manager.CloseShopAndMailLog();
      break;
  }
}

TEST_F(WindowGroupsTest, EachGroupWalksItsTableInOrder) {
  RegisterEveryGroupWindow();
  TAllFormManager manager(handler_);
  for (TWindowGroup group : kAllGroups) {
    SCOPED_TRACE(int(group));
    // Every window shown again, so each step has something to do.
    for (TFq_Component* w : handler_->AllWindows)
      w->SetVisible(true);
    furnitureUse_ = 1;
    log_.clear();
    RunGroup(manager, group);
    Lines expected;
    std::set<std::string> closed;
    for (const TWindowGroupStep& step : WindowGroupSteps(group)) {
      // A window an earlier step closed is not closed again.
      if (step.Step == TGroupStep::Hide && step.Class && !closed.insert(step.Class).second)
        continue;
      expected.push_back(StepNote(step));
      if (step.Step == TGroupStep::StopFurnitureUse) expected.push_back("piano stopped");
    }
    EXPECT_EQ(log_, expected);
    // Only the first map frame, never the other two.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "Tfq_MapFrame#2"), 0);
  }
}

// A window already closed is left alone: a group closed every frame (as
// a mini-game's rules page does) runs no window's Hide again.
TEST_F(WindowGroupsTest, AClosedWindowIsNotHiddenAgain) {
  RegisterEveryGroupWindow();
  TAllFormManager manager(handler_);
  manager.CloseAllFeatureWindows();
  log_.clear();
  manager.CloseAllFeatureWindows();
  for (const TWindowGroupStep& step : WindowGroupSteps(TWindowGroup::AllFeatures)) {
    if (step.Step == TGroupStep::Hide && step.Class) {
      EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string(step.Class)), 0) << step.Class;
    }
  }
}

TEST_F(WindowGroupsTest, GroupsHoldTheirOwnWindowsAndSteps) {
  const auto has = [](TWindowGroup group, const std::string& cls) {
    const auto steps = WindowGroupSteps(group);
    return int(std::count_if(steps.begin(), steps.end(), [&](const TWindowGroupStep& s) {
      return s.Class && cls == s.Class && s.Step != TGroupStep::CloseReferToMaterial;
    }));
  };
  const auto first = [](TWindowGroup group) { return WindowGroupSteps(group).front().Step; };
  const auto last = [](TWindowGroup group) { return WindowGroupSteps(group).back(); };
  // The box first in the battle and feature groups, last in the shop's;
  // never touched by the house group.
  EXPECT_EQ(first(TWindowGroup::Battle), TGroupStep::MessageBox);
  EXPECT_EQ(first(TWindowGroup::AllFeatures), TGroupStep::MessageBox);
  EXPECT_EQ(last(TWindowGroup::ShopAndMailLog).Step, TGroupStep::MessageBox);
  for (const TWindowGroupStep& s : WindowGroupSteps(TWindowGroup::House))
    EXPECT_NE(s.Step, TGroupStep::MessageBox);
  // Windows listed twice are hidden twice.
  EXPECT_EQ(has(TWindowGroup::House, "TBeerForm"), 2);
  EXPECT_EQ(has(TWindowGroup::House, "TOvenForm"), 2);
  EXPECT_EQ(has(TWindowGroup::House, "TPianoForm"), 1);
  // The small map is part of the interface, not a feature window.
  EXPECT_EQ(has(TWindowGroup::AllFeatures, "Tfq_MapFrame"), 0);
  EXPECT_EQ(has(TWindowGroup::Battle, "TFq_SystemForm"), 0);
  EXPECT_EQ(has(TWindowGroup::AllFeatures, "TFq_SystemForm"), 1);
  EXPECT_EQ(std::string(last(TWindowGroup::AllFeatures).Class), "TOq_BodyOffForm");
}

TEST_F(WindowGroupsTest, ServerQuestionBoxHiddenAndRestoredWhilePending) {
  struct Case {
    const char* name;
    bool pendingAtStart;
    bool pendingAfter;
    bool hiddenByBattle;
    bool shownAgain;
  };
  const Case cases[] = {
      {"answered after the battle", true, false, true, false},
      {"still pending after the battle", true, true, true, true},
      {"no question", false, false, false, false},
  };
  TAllFormManager manager(handler_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box_->Show();
    TFq_Component* const active = handler_->ActiveWindow;
    questionPending_ = c.pendingAtStart;
    manager.CloseWindowsForBattle();
    EXPECT_EQ(box_->Visible, !c.hiddenByBattle);
    // Hidden without the activation rules of Hide.
    EXPECT_EQ(handler_->ActiveWindow, active);
    questionPending_ = c.pendingAfter;
    manager.RestoreMessageBox();
    EXPECT_EQ(box_->Visible, !c.hiddenByBattle || c.shownAgain);
  }
  // Restoring never shows a box nobody hid when no question waits, and the
  // house group leaves a pending question's box alone.
  box_->SetVisible(false);
  questionPending_ = false;
  manager.RestoreMessageBox();
  EXPECT_FALSE(box_->Visible);
  box_->SetVisible(true);
  questionPending_ = true;
  manager.CloseHouseWindows();
  EXPECT_TRUE(box_->Visible);
  manager.CloseShopAndMailLog();
  EXPECT_FALSE(box_->Visible);
}

TEST_F(WindowGroupsTest, MallStaysOpenForBattleDuringAutomaticPlay) {
  TAllFormManager manager(handler_);
  GroupSpyWindow* shop = Add("TKz_ShoppingForm");
  GroupSpyWindow* cart = Add("TKz_ShoppingCarForm");
  GroupSpyWindow* exchange = Add("TExchange");
  autoPlay_ = true;
  manager.CloseWindowsForBattle();
  EXPECT_TRUE(shop->Visible);
  EXPECT_TRUE(cart->Visible);
  EXPECT_FALSE(exchange->Visible);
  // The other groups close the mall all the same.
  manager.CloseAllFeatureWindows();
  EXPECT_FALSE(shop->Visible);
  EXPECT_FALSE(cart->Visible);
  shop->Show();
  autoPlay_ = false;
  manager.CloseWindowsForBattle();
  EXPECT_FALSE(shop->Visible);
}

TEST_F(WindowGroupsTest, MapChangeStopsThePianoAndClosesItsWindow) {
  TAllFormManager manager(handler_);
  GroupSpyWindow* piano = Add("TPianoForm");
  furnitureUse_ = 1;
  manager.CloseHouseWindows();
  EXPECT_FALSE(piano->Visible);
  EXPECT_EQ(furnitureUse_, 0);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "piano stopped"), 1);
  // Not playing: nothing to stop.
  log_.clear();
  manager.CloseHouseWindows();
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "piano stopped"), 0);
}

TEST_F(WindowGroupsTest, MaterialWindowClosedOnlyWhileVisible) {
  TAllFormManager manager(handler_);
  GroupSpyWindow* refer = Add("TReferToMaterial");
  for (TWindowGroup group :
       {TWindowGroup::Battle, TWindowGroup::AllFeatures, TWindowGroup::House}) {
    SCOPED_TRACE(int(group));
    for (bool visible : {true, false}) {
      refer->SetVisible(visible);
      log_.clear();
      RunGroup(manager, group);
      EXPECT_EQ(std::count(log_.begin(), log_.end(), "refer close"), visible ? 1 : 0);
      // Closed through its owner, not hidden.
      EXPECT_EQ(std::count(log_.begin(), log_.end(), "TReferToMaterial"), 0);
    }
  }
}

TEST_F(WindowGroupsTest, MissingWindowsManagerOrHooksAreHarmless) {
  // No window of any class, then no window manager and no hooks at all.
  TAllFormManager manager(handler_);
  for (TWindowGroup group : kAllGroups)
    RunGroup(manager, group);
  ResetWindowGroupLinks();
  SystemMsgBox = nullptr;
  ASSERT_EQ(UIHandler, nullptr);
  TAllFormManager orphan;
  for (TWindowGroup group : kAllGroups)
    RunGroup(orphan, group);
  orphan.RestoreMessageBox();
  // A window that no table row made is never touched.
  GroupSpyWindow* loose = Add("");
  manager.CloseAllFeatureWindows();
  EXPECT_TRUE(loose->Visible);
}

}  // namespace
