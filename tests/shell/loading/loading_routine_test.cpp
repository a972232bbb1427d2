// The loading routine: the packs in their order with their frames, every row
// of the window table created and registered in order, the owners' classes
// in their rows, the end of loading and a failing step.
#include <algorithm>
#include <stdexcept>

#include "gui/boxes/short_msg_panel.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "platform/files.h"
#include "shell/loading/pack_table.h"
#include "shell/loading/window_table.h"
#include "tests/shell/loading/loading_fixture.h"

namespace {

using Lines = std::vector<std::string>;

Lines Slice(const Lines& lines, size_t from, size_t count) {
  from = std::min(from, lines.size());
  return Lines(lines.begin() + long(from),
               lines.begin() + long(std::min(lines.size(), from + count)));
}

// The windows the table registers with a manager, in creation order.
Lines TableClasses(shell::WindowTarget target, bool shortMemory) {
  Lines classes;
  for (const auto& row : shell::WindowTable()) {
    if (row.Target != target) continue;
    if (shortMemory && row.Condition == shell::RowCondition::NotShortMemory) continue;
    classes.push_back(row.Class);
  }
  return classes;
}

TEST_F(LoadingTest, PacksOpenInOrderWithTheirFrames) {
  SetMemoryMode("FullMemory");
  RunLoading();
  ASSERT_EQ(form_->LoadingDone.load(), 1);
  const Lines& lines = log_.Lines;
  // A frame before each entry; the TGA folder has one after it as well.
  EXPECT_EQ(Slice(lines, 0, 4),
            (Lines{"frame", "OpenPack pic\\images.Bmg", "frame", "OpenPack pic\\images_1.Bmg"}));
  EXPECT_EQ(Slice(lines, log_.Find("OpenPack pic\\images_d01.Bmg") - 1, 6),
            (Lines{"frame", "OpenPack pic\\images_d01.Bmg", "frame", "Tga SkillLight\\", "frame",
                   "frame"}));
  EXPECT_EQ(lines[log_.Find("Tga SkillLight\\") + 3], "OpenPack pic\\images1.Bmg");
  // The thirteen packs of "item4" and the strategy pictures draw none.
  const size_t item4 = log_.Find("OpenPack pic\\item4.Bmg");
  EXPECT_EQ(lines[item4 - 1], "frame");
  EXPECT_EQ(
      Slice(lines, item4, 16),
      (Lines{"OpenPack pic\\item4.Bmg", "OpenPack pic\\item4_a01.Bmg",
             "OpenPack pic\\item4_b02.Bmg", "OpenPack pic\\item4_c01.Bmg", "OpenPack pic\\swar.Bmg",
             "OpenPack pic\\swar_a01.Bmg", "OpenPack pic\\swar_b01.Bmg",
             "OpenPack pic\\swar_b02.Bmg", "OpenPack pic\\swar_c01.Bmg",
             "OpenPack pic\\swar_d01.Bmg", "OpenPack pic\\first.Bmg", "OpenPack pic\\first_b02.Bmg",
             "OpenPack pic\\first_c01.Bmg", "OpenPack pic\\first_d01.Bmg", "frame",
             "OpenPack pic\\map.Jmg"}));
  // Runs of names count up in two digits; the lists come before the
  // second-kind packs.
  EXPECT_EQ(Slice(lines, log_.Find("OpenPack pic\\map_a06.Jmg"), 3),
            (Lines{"OpenPack pic\\map_a06.Jmg", "frame", "OpenPack pic\\map_b01.Jmg"}));
  EXPECT_EQ(Slice(lines, log_.Find("List pic\\1.bls") - 1, 6),
            (Lines{"frame", "List pic\\1.bls", "frame", "List pic\\item2.bls", "frame",
                   "OpenPackEx pic\\aconfig03.ini"}));
  EXPECT_EQ(log_.Count("List pic\\2.bls"), 0);
  const Lines calls = [&] {
    Lines c;
    for (const auto& l : lines)
      if (l != "frame") c.push_back(l);
    return c;
  }();
  ASSERT_EQ(calls.size(), 190u);
  EXPECT_EQ(calls.back(), "OpenPackEx pic\\aniccd_c01.ini");
  // 178 frames for the packs, 8 for the window groups, 34 for the sets.
  EXPECT_EQ(log_.Count("frame"), 220);
  EXPECT_EQ(log_.Find("OpenPackEx pic\\aniccd_c01.ini"), 178u + 189u);
}

TEST_F(LoadingTest, ShortMemoryLeavesOutTheLargePacksAndTheMiniMaps) {
  SetMemoryMode("ShortMemory");
  RunLoading();
  ASSERT_EQ(form_->LoadingDone.load(), 1);
  for (const char* absent :
       {"OpenPack pic\\images1.Bmg", "OpenPack pic\\jump.Bmg", "OpenPack pic\\images3_b05.Bmg",
        "OpenPack pic\\images5_d01.Bmg", "OpenPack pic\\JRole.Jmg", "OpenPack pic\\JRole_b02.Jmg",
        "List pic\\1.bls"})
    EXPECT_EQ(log_.Count(absent), 0) << absent;
  EXPECT_EQ(log_.Count("List pic\\2.bls"), 1);
  EXPECT_EQ(log_.Lines[log_.Find("List pic\\2.bls") + 2], "List pic\\item2.bls");
  EXPECT_EQ(log_.Lines.size() - size_t(log_.Count("frame")), 141u);
  // Nothing of the skipped blocks, whatever its spelling.
  for (const auto& step : shell::PackTable()) {
    if (step.Condition != shell::PackCondition::NotShortMemory) continue;
    for (const auto& line : log_.Lines)
      EXPECT_EQ(line.find(step.Name), std::string::npos) << line;
  }
  // 129 pack frames.
  EXPECT_EQ(log_.Count("frame"), 129 + 8 + 34);
  EXPECT_EQ(Tags(UIHandler), TableClasses(shell::WindowTarget::UIHandler, true));
  EXPECT_EQ(UIHandler->Count, 481);
}

TEST_F(LoadingTest, HalfMemoryOpensEveryPackAndTheSecondList) {
  SetMemoryMode("HalfMemory");
  RunLoading();
  EXPECT_EQ(log_.Count("List pic\\2.bls"), 1);
  EXPECT_EQ(log_.Count("List pic\\1.bls"), 0);
  EXPECT_EQ(log_.Count("OpenPack pic\\JRole_b02.Jmg"), 1);
  EXPECT_EQ(UIHandler->Count, 483);
}

TEST_F(LoadingTest, EveryRowIsRegisteredInOrderAndOnlyTheServerListShows) {
  RunLoading();
  ASSERT_EQ(form_->LoadingDone.load(), 1);
  EXPECT_EQ(form_->CloseEnabled.load(), 1);
  ASSERT_NE(UIHandler, nullptr);
  ASSERT_NE(UIHandler2, nullptr);
  EXPECT_EQ(Tags(UIHandler), TableClasses(shell::WindowTarget::UIHandler, false));
  EXPECT_EQ(Tags(UIHandler2), TableClasses(shell::WindowTarget::UIHandler2, false));
  EXPECT_EQ(UIHandler->Count, 483);
  EXPECT_EQ(UIHandler2->Count, 5);
  // The chat window's manager works over its own router.
  EXPECT_NE(InputDevice2, nullptr);
  EXPECT_EQ(UIHandler2->Device(), InputDevice2);
  // Stand-ins are of their row's kind and registered like the real ones.
  size_t i = 0;
  for (const auto& row : shell::WindowTable()) {
    if (row.Target != shell::WindowTarget::UIHandler) continue;
    TFq_Component* w = UIHandler->AllWindows[i++];
    EXPECT_EQ(w->Handler, UIHandler) << row.Class;
    switch (row.Base) {
      case shell::WindowBase::FixedForm:
        EXPECT_NE(dynamic_cast<TFq_FixedForm*>(w), nullptr) << row.Class;
        break;
      case shell::WindowBase::Form:
        EXPECT_NE(dynamic_cast<TFq_Form*>(w), nullptr) << row.Class;
        break;
      default:
        EXPECT_NE(dynamic_cast<TFq_TalkMsgFormPlus*>(w), nullptr) << row.Class;
    }
  }
  Lines visible;
  for (const TFq_UIHandler* h : {UIHandler, UIHandler2})
    for (const TFq_Component* w : h->AllWindows)
      if (w->Visible) visible.push_back(w->ClassTag);
  EXPECT_EQ(visible, Lines{"TFq_SelectServer"});
  // Shown through its Show, it became the active window.
  ASSERT_NE(UIHandler->ActiveWindow, nullptr);
  EXPECT_EQ(UIHandler->ActiveWindow->ClassTag, "TFq_SelectServer");
}

// Windows of owners that record what happens to them.
struct SpyFixed : TFq_FixedForm {
  SpyFixed() { ClassTag = "spy"; }
  int32_t MailKind = -1;
};

TEST_F(LoadingTest, AnOwnersClassTakesExactlyItsRowsAndGlobalsInOrder) {
  Lines events;
  SpyFixed* uw[3] = {};
  factories_.AddWindow("TUw_Form",
                       registration::WindowClass<SpyFixed>(
                           "22", {&uw[0], &uw[1], &uw[2]}, [&](SpyFixed& w, int32_t n) {
                             // After registration: the window already has its manager.
                             events.push_back("uw " + std::to_string(n) +
                                              (w.Handler == UIHandler ? " registered" : ""));
                           }));
  SpyFixed* mail[2] = {};
  factories_.AddWindow("TFq_ReadMailForm", registration::WindowClass<SpyFixed>(
                                               "17", {&mail[0], &mail[1]},
                                               [](SpyFixed& w, int32_t n) { w.MailKind = n; }));
  SpyFixed* talk[2] = {};
  factories_.AddWindow("TTalkForm",
                       registration::WindowClass<SpyFixed>("12", {&talk[0], &talk[1]}));
  // Managers: created into their globals; the table's step after them runs.
  factories_.AddObject(
      "THumManage", registration::ObjectFactory{"8", [&](int32_t) { events.push_back("hum"); },
                                                [&](int32_t) { events.push_back("no target"); }});
  RunLoading();
  ASSERT_EQ(form_->LoadingDone.load(), 1);
  EXPECT_EQ(events,
            (Lines{"uw 0 registered", "uw 1 registered", "uw 2 registered", "hum", "no target"}));
  // Exactly the class's rows hold the owner's windows; the rest are stand-ins.
  const Lines tags = Tags(UIHandler);
  const Lines table = TableClasses(shell::WindowTarget::UIHandler, false);
  ASSERT_EQ(tags.size(), table.size());
  for (size_t i = 0; i < tags.size(); ++i) {
    const bool owned =
        table[i] == "TUw_Form" || table[i] == "TFq_ReadMailForm" || table[i] == "TTalkForm";
    EXPECT_EQ(tags[i], owned ? "spy" : table[i]) << i;
    // Owned or not, each window knows its row's class (the window groups
    // find windows by it).
    EXPECT_EQ(UIHandler->AllWindows[i]->ClassName, table[i]) << i;
  }
  const auto at = [&](const std::string& cls, int nth) -> TFq_Component* {
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i] == cls && nth-- == 0) return UIHandler->AllWindows[i];
    return nullptr;
  };
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(uw[n], at("TUw_Form", n));
  EXPECT_EQ(mail[0], at("TFq_ReadMailForm", 0));
  EXPECT_EQ(mail[1], at("TFq_ReadMailForm", 1));
  EXPECT_EQ(mail[0]->MailKind, 0);
  EXPECT_EQ(mail[1]->MailKind, 1);
  // One chat panel per screen: the second belongs to the chat window.
  EXPECT_EQ(talk[0], at("TTalkForm", 0));
  ASSERT_NE(talk[1], nullptr);
  EXPECT_EQ(talk[1]->Handler, UIHandler2);
  EXPECT_EQ(UIHandler2->AllWindows[2], talk[1]);
}

TEST_F(LoadingTest, RowStepsAndGroupFrames) {
  // The first and last classes of the groups note their creation among the
  // frames.
  for (const char* cls :
       {"TFq_SkinSelectForm", "TVu_Question", "TKz_TalkMsgFormPlus_2", "TWk_FNpcTeamMenu",
        "TWk_WareMenu", "TWk_ThrowMoenyMenu", "TWk_DebugGetItem", "TINNFNpcForm", "Tkq_Agree",
        "TXe_SendLoverForm", "TXe_GameFight", "TFq_MoralForm", "TFq_EquipForm2"}) {
    registration::WindowFactory f;
    f.Owner = "test";
    f.Create = [this, cls] {
      log_.Lines.push_back(cls);
      return static_cast<TFq_Component*>(new TFq_FixedForm());
    };
    factories_.AddWindow(cls, f);
  }
  factories_.AddObject("TEquipManage",
                       {"11", [this](int32_t) { log_.Lines.push_back("TEquipManage"); }, {}});
  // The second map frame is put at the top edge after registration.
  factories_.AddWindow("Tfq_MapFrame", {"19",
                                        [] {
                                          auto* w = new TFq_Form();
                                          w->ClassTag = "map";
                                          w->Top = 77;
                                          return static_cast<TFq_Component*>(w);
                                        },
                                        {},
                                        {}});
  RunLoading();
  ASSERT_EQ(form_->LoadingDone.load(), 1);
  // The message boxes of the rows that ask for it no longer hide the other
  // windows while shown.
  int hideOthersOff = 0;
  for (TFq_Component* window : UIHandler->AllWindows) {
    const auto* box = dynamic_cast<const TFq_TalkMsgFormPlus*>(window);
    if (box && !box->HideOthers) ++hideOthersOff;
  }
  EXPECT_EQ(hideOthersOff, 30);
  const size_t packsEnd = log_.Find("OpenPackEx pic\\aniccd_c01.ini");
  EXPECT_EQ(Slice(log_.Lines, packsEnd + 1, 23), (Lines{"TFq_SkinSelectForm",
                                                        "TVu_Question",
                                                        "frame",
                                                        "TKz_TalkMsgFormPlus_2",
                                                        "frame",
                                                        "TWk_FNpcTeamMenu",
                                                        "TWk_WareMenu",
                                                        "frame",
                                                        "TWk_ThrowMoenyMenu",
                                                        "TWk_DebugGetItem",
                                                        "frame",
                                                        "TINNFNpcForm",
                                                        "Tkq_Agree",
                                                        "frame",
                                                        "TXe_SendLoverForm",
                                                        "TXe_GameFight",
                                                        "frame",
                                                        "TFq_MoralForm",
                                                        "TFq_EquipForm2",
                                                        "frame",
                                                        "TEquipManage",
                                                        "frame",
                                                        "frame"}));
  std::vector<int32_t> tops;
  for (const TFq_Component* w : UIHandler->AllWindows)
    if (w->ClassTag == "map") tops.push_back(w->Top);
  EXPECT_EQ(tops, (std::vector<int32_t>{77, 0, 77}));
}

TEST_F(LoadingTest, TheBarIsFullAfterThirtyFrames) {
  // A bar 64 wide fills in steps of 64 div 30 = 2 pixels: 60 at the end.
  dir_.Write("pic/LoadingBarB.bmp",
             fixtures::MakeBmp(fixtures::Picture(64, 4, {0x20, 0x20, 0x20})));
  dir_.Write("pic/LoadingBarF.bmp",
             fixtures::MakeBmp(fixtures::Picture(64, 4, {0xF8, 0xFC, 0x00})));
  platform::ForgetDirectoryCache();
  std::vector<int> widths;
  form_->Platform.ShowFromWorker = [this, &widths] {
    form_->DXDraw1->Flip();
    // The 16-bit display keeps the frame as it is: one bar row, read as is.
    const std::vector<uint8_t>& shown = Display().LastFrame();
    const size_t row = 581 * size_t(Display().Pitch()) + 500 * 2;
    const auto at = [&](int x) {
      return uint16_t(shown[row + 2 * size_t(x)] | shown[row + 2 * size_t(x) + 1] << 8);
    };
    int w = 0;
    while (w < 64 && at(w) == To565({0xF8, 0xFC, 0x00}))
      ++w;
    widths.push_back(w);
  };
  RunLoading();
  ASSERT_EQ(widths.size(), 220u);
  EXPECT_EQ(widths[0], 2);
  EXPECT_EQ(widths[28], 58);
  EXPECT_EQ(widths[29], 60);
  EXPECT_EQ(widths[30], 60);
  EXPECT_EQ(widths.back(), 60);
  EXPECT_EQ(form_->LoadCount, 30);
}

TEST_F(LoadingTest, AFailingStepIsReportedAndTheWindowMayClose) {
  factories_.AddWindow(
      "TFq_SystemForm",
      {"12", []() -> TFq_Component* { throw std::runtime_error("no settings"); }, {}, {}});
  RunLoading();
  EXPECT_EQ(form_->LoadingDone.load(), 0);
  EXPECT_EQ(form_->LoadingFailed.load(), 1);
  EXPECT_EQ(form_->CloseEnabled.load(), 1);
  // The windows before it stay registered; nothing after it was made.
  EXPECT_EQ(Tags(UIHandler), (Lines{"TFq_SkinSelectForm", "TExchangeLockChangForm",
                                    "TExchangeLockCancelForm", "TExchangeLockForm"}));
  boxes_.Log.clear();
  EXPECT_TRUE(form_->ReportLoadingFailure());
  EXPECT_TRUE(form_->ReportLoadingFailure());
  ASSERT_EQ(boxes_.Log.size(), 1u);
  EXPECT_EQ(boxes_.Log[0].Text, "Game error: loading 3 TFq_SystemForm");
}

TEST_F(LoadingTest, AFailedSetUpStopsLoadingBeforeTheWindows) {
  tables_.RegisterCreate("TalkTable", [] { throw std::runtime_error("no table"); });
  log_.Root = platform::InstallRoot();
  EXPECT_FALSE(Create());
  form_->JoinLoadingThread();
  EXPECT_EQ(form_->LoadingDone.load(), 0);
  EXPECT_EQ(form_->LoadingFailed.load(), 0);
  // Packs may have opened while the set-up ran; no window was made.
  EXPECT_EQ(UIHandler->Count, 0);
  EXPECT_FALSE(form_->ReportLoadingFailure());
}

}  // namespace
