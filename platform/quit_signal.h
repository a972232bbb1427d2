#pragma once
#include <sys/types.h>

#include <vector>

// SIGTERM and SIGINT ask the program to end: the handler only sets a flag
// that the message loop and every modal wait check, so the tear-down runs on
// the main thread as after a close.
namespace platform {

// Installs the handlers (again after SDL has put in its own).
void InstallQuitSignals();
bool QuitRequested();
// Waits up to Ms milliseconds; true at once when a quit was asked for.
bool WaitForQuit(int Ms);
// For tests: forgets a request.
void ClearQuitRequest();

// A native modal box (SDL's) blocks the main thread in a loop that cannot
// see the flag. While one is open, a quit request runs this tear-down on a
// watcher thread, kills and reaps the processes the box started (SDL's X11
// box draws in a forked child) and ends the process with status 0.
void SetBlockedQuitTearDown(void (*tearDown)());
// The process's children now, and the ending (SIGKILL, then reaping) of
// every child that is not in `before`.
std::vector<pid_t> ChildrenNow();
void EndChildrenStartedSince(const std::vector<pid_t>& before);
class NativeModalScope {
 public:
  NativeModalScope();
  ~NativeModalScope();
  NativeModalScope(const NativeModalScope&) = delete;
  NativeModalScope& operator=(const NativeModalScope&) = delete;
};

}  // namespace platform
