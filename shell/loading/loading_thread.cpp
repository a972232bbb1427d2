/*
 * Runs a given routine on one std::thread and keeps an escaped exception, which Failure can return
 * once Join is done.
 */
#include "shell/loading/loading_thread.h"

#include <utility>

TLoadingThread::TLoadingThread(std::function<void()> Method, int32_t Mode, bool Suspended)
    : method_(std::move(Method)) {
  (void)Mode;
  if (!Suspended) Start();
}

TLoadingThread::~TLoadingThread() {
  Join();
}

void TLoadingThread::Start() {
  // Assigning over a joinable std::thread would terminate the program.
  if (thread_.joinable() || !method_) return;
  thread_ = std::thread([this] {
    try {
      method_();
    } catch (...) {
      failure_ = std::current_exception();
    }
  });
}

void TLoadingThread::Join() {
  if (thread_.joinable()) thread_.join();
}
