// The tear-down: the clock stops, the leave requests go out, and everything
// is freed in the fixed order, each global emptied.
#include "features/events/movie.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "shell/frame/shell_links.h"
#include "shell/input/main_mouse.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "tests/shell/main_window/shell_fixture.h"

namespace {

class TeardownTest : public ShellTest {};

// Counts its saves instead of writing the layout.
class CountingLog : public TTalkMsgForm {
 public:
  int Saves = 0;
  void SaveChatSettings() override { ++Saves; }
};

TEST_F(TeardownTest, FreesInTheFixedOrder) {
  // Owners' frees record what of the shell's own objects is still there.
  std::vector<std::string> order;
  auto record = [&](const std::string& key, std::function<std::string()> state) {
    tables_.RegisterFree(key, [&order, key, state] { order.push_back(key + ":" + state()); });
  };
  auto has = [](const void* p) { return std::string(p ? "1" : "0"); };
  record("Cursor", [&] { return has(FCtrl) + has(FrameBuffer); });
  record("TSportManage", [&] { return has(FCtrl); });
  // The row after the window groups' manager, whose owner is not built.
  record("TKz_ShoppingManager", [&] { return has(FCtrl) + has(fMouse) + has(InputDevice); });
  record("SoundPlayer", [&] { return has(UIHandler) + has(FrameBuffer) + has(form_->DXDraw1); });
  record("DXSound1", [&] { return has(FrameBuffer) + has(form_->DXDraw1) + has(PicDB); });
  record("TrafficManage", [&] { return has(ReceiveQueue) + has(SendQueue) + has(PicDB); });
  record("TGdThingInSpecFloor", [&] { return has(PicDB); });
  record("TalkTable", [&] { return has(PicDB) + has(Ground); });
  record("TStructManage", [&] { return has(Ground); });
  record("TFixedActionMgr", [&] { return has(MovieQueue); });
  Start();
  EXPECT_NE(AllFormManager, nullptr);
  MainInfoPicture = 3;  // as a drawn counter leaves it
  Destroy();
  EXPECT_EQ(order, (std::vector<std::string>{
                       "Cursor:11", "TSportManage:1", "TKz_ShoppingManager:001", "SoundPlayer:011",
                       "DXSound1:001", "TrafficManage:001", "TGdThingInSpecFloor:1", "TalkTable:01",
                       "TStructManage:0", "TFixedActionMgr:0"}));
  // Every object of the shell and of the registered owners is gone.
  EXPECT_EQ(FCtrl, nullptr);
  EXPECT_EQ(fMouse, nullptr);
  EXPECT_EQ(PicDB, nullptr);
  // The counter strip's index went with the database it pointed into.
  EXPECT_EQ(MainInfoPicture, -1);
  EXPECT_EQ(FrameBuffer, nullptr);
  EXPECT_EQ(StillBuffer, nullptr);
  EXPECT_EQ(WorkBuffers[2], nullptr);
  EXPECT_EQ(ReceiveQueue, nullptr);
  EXPECT_EQ(SendQueue, nullptr);
  EXPECT_EQ(MovieQueue, nullptr);
  EXPECT_EQ(Ground, nullptr);
  EXPECT_EQ(InputDevice, nullptr);
  EXPECT_EQ(UIHandler, nullptr);
  EXPECT_EQ(AllFormManager, nullptr);
  EXPECT_EQ(FConnect, nullptr);
  EXPECT_EQ(form_->DXDraw1, nullptr);
  EXPECT_FALSE(frameClock_.Running());
}

TEST_F(TeardownTest, LeaveRequestsGoOutOnlyWithAnOpenSocket) {
  for (const uint8_t open : {1, 0}) {
    SCOPED_TRACE(int(open));
    TearDown();
    SetUp();
    TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t arg) {
      return std::to_string(major) + "/" + std::to_string(minor) + "/" + std::to_string(arg);
    });
    std::vector<std::string> queued;
    // The first free of the order sees what was queued before it.
    // Queued items are whole frames: two marker bytes and a 16-bit length
    // before the body.
    tables_.RegisterFree("Cursor", [&] {
      for (const std::string& frame : *SendQueue)
        queued.push_back(frame.substr(4));
    });
    Start();
    SocketOpenedFlag = open;
    Destroy();
    const std::vector<std::string> leave = {"23/52/0", "23/54/0"};
    EXPECT_EQ(queued, open ? leave : std::vector<std::string>());
  }
}

TEST_F(TeardownTest, ChatSettingsAreSavedOnlyInTheWorld) {
  for (const uint8_t inWorld : {0, 1}) {
    SCOPED_TRACE(int(inWorld));
    TearDown();
    SetUp();
    CountingLog log;
    TalkMsgForm = &log;
    Start();
    FCtrl->InWorld = inWorld;
    Destroy();
    TalkMsgForm = nullptr;
    EXPECT_EQ(log.Saves, inWorld);
  }
}

TEST_F(TeardownTest, FailedSetUpIsTornDownToo) {
  tables_.RegisterCreate("TalkTable", [] { throw std::runtime_error("no table"); });
  EXPECT_FALSE(Create());
  Destroy();
  EXPECT_EQ(FCtrl, nullptr);
  EXPECT_EQ(PicDB, nullptr);
  EXPECT_EQ(FrameBuffer, nullptr);
}

}  // namespace
