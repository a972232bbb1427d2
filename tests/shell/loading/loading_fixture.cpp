/*
 * Runs the window's loading routine on its worker thread and keeps what it did as one ordered list
 * of text lines. SetUp hooks the log and the test's window factories into the form, SetMemoryMode
 * may then write the settings file, and RunLoading creates the window and waits for the outcome.
 * Tests search the log after that.
 */
#include "tests/shell/loading/loading_fixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "platform/display_globals.h"
#include "platform/files.h"

void LoadingLog::Add(const std::string& what, const std::string& path) {
  std::string name = path;
  // Cuts the install root off, so expected lines do not depend on the temporary folder. RunLoading
  // sets Root before the window is created.
  if (!Root.empty() && name.rfind(Root, 0) == 0) name.erase(0, Root.size());
  Lines.push_back(what + " " + name);
}

std::vector<std::string> LoadingLog::Only(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : Lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

int LoadingLog::Count(const std::string& line) const {
  return int(std::count(Lines.begin(), Lines.end(), line));
}

// Gives Lines.size() for a missing line, so "a before b" also holds when b is absent.
size_t LoadingLog::Find(const std::string& line) const {
  return size_t(std::find(Lines.begin(), Lines.end(), line) - Lines.begin());
}

void LoadingTest::SetUp() {
  ShellTest::SetUp();
  shell::ResetLoadingLinks();
  form_->WindowFactories = &factories_;
  form_->Pictures = &log_;
  // Frames of the loading routine are drawn off the main thread; each one
  // shown is a line of the log, in its place among the routine's calls.
  form_->Platform.ShowFromWorker = [this] {
    log_.Lines.push_back("frame");
    form_->DXDraw1->Flip();
  };
}

void LoadingTest::SetMemoryMode(const std::string& mode) {
  dir_.Write("Sinfo.txt", "WindowScreen\r\nTraditional\r\n" + mode + "\r\n");
  platform::ForgetDirectoryCache();
}

void LoadingTest::RunLoading() {
  log_.Root = platform::InstallRoot();
  // A failed ASSERT leaves just this function; the calling test goes on.
  ASSERT_TRUE(Create());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (form_->LoadingDone.load() == 0 && form_->LoadingFailed.load() == 0 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  form_->JoinLoadingThread();
}

// A null handler gives an empty list.
std::vector<std::string> LoadingTest::Tags(const TFq_UIHandler* handler) {
  std::vector<std::string> tags;
  if (handler)
    for (const TFq_Component* w : handler->AllWindows)
      tags.push_back(w->ClassTag);
  return tags;
}
