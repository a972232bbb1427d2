// The loading routine beside a set-up that shares the picture database: the
// packs open while the set-up runs, the windows wait for it to finish.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "shell/loading/pack_table.h"
#include "shell/loading/window_factories.h"
#include "shell/main_form.h"

namespace {

template <typename Done>
bool WaitFor(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

TEST(LoadingThreads, PacksOpenDuringTheSetUpAndWindowsWaitForIt) {
  shell::WindowFactoryRegistry factories;
  struct CountingLoader : shell::PictureLoader {
    std::atomic<int> Calls{0};
    void OpenPack(const std::string&) override { ++Calls; }
    void OpenPackEx(const std::string&) override { ++Calls; }
    void LoadPreloadList(const std::string&) override { ++Calls; }
    void LoadTgaFolder(const std::string&) override { ++Calls; }
  } loader;
  TForm1 form;
  form.WindowFactories = &factories;
  form.Pictures = &loader;
  form.SetupHoldsPicDB = true;
  InputDevice = new TFq_HInputDevice();
  UIHandler = new TFq_UIHandler(InputDevice);

  std::thread loading([&] { form.LoadingThreadBody(); });
  // Every pack is opened while the set-up has not finished...
  ASSERT_TRUE(WaitFor([&] { return loader.Calls.load() == 190; }));
  // ...and no window is made before it has; the routine holds no lock
  // while it waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard<std::mutex> lock(form.PicDBMutex);
    EXPECT_EQ(UIHandler->Count, 0);
    EXPECT_EQ(form.LoadingDone.load(), 0);
  }
  form.ReleaseLoadingRoutine();
  loading.join();
  EXPECT_EQ(form.LoadingDone.load(), 1);
  EXPECT_EQ(UIHandler->Count, 483);
  ASSERT_NE(UIHandler2, nullptr);
  EXPECT_EQ(UIHandler2->Count, 5);
  form.FreeJmaSets();
  // The routine made the cursor.
  delete Cursor;
  Cursor = nullptr;
  for (TFq_UIHandler** h : {&UIHandler2, &UIHandler}) {
    delete *h;
    *h = nullptr;
  }
  for (TFq_HInputDevice** d : {&InputDevice2, &InputDevice}) {
    delete *d;
    *d = nullptr;
  }
}

}  // namespace
