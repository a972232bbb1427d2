#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

// The worker that runs the loading routine once. It starts at construction
// (unless suspended) and is joined when it is destroyed, rather than freeing
// itself. An exception that leaves the routine ends the thread and is kept,
// unreported.
class TLoadingThread {
 public:
  // Mode 0 runs Method once on the worker; no other mode is used.
  TLoadingThread(std::function<void()> Method, int32_t Mode, bool Suspended);
  ~TLoadingThread();
  TLoadingThread(const TLoadingThread&) = delete;
  TLoadingThread& operator=(const TLoadingThread&) = delete;

  void Start();
  void Join();
  std::exception_ptr Failure() const { return failure_; }

 private:
  std::function<void()> method_;
  std::thread thread_;
  std::exception_ptr failure_;
};
