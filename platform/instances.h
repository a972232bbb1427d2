#pragma once
#include <string>

namespace platform {

// The running copies of this client for this user. Each copy listens on a
// datagram socket named by its process id in a folder only the user may
// enter, so the close message reaches the client's own copies and nothing
// else on the desktop.
class InstanceChannel {
 public:
  InstanceChannel() = default;
  ~InstanceChannel();
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  // Opens this copy's socket in Folder, named Name (the process id when
  // empty), creating the folder (mode 0700) when missing. Refused (false)
  // when the folder belongs to another user or others may enter it.
  bool Open(const std::string& Folder, const std::string& Name = "");
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Asks every other open copy to close; answers how many were reached.
  // Sockets no copy listens on any more are removed.
  int PostCloseAll();
  // True once for each close request another copy sent.
  bool TakeCloseRequest();

 private:
  int fd_ = -1;
  std::string folder_;
  std::string path_;
};

// The program's channel.
InstanceChannel& Instances();
// "$XDG_RUNTIME_DIR/game-client", else "/tmp/game-client-<uid>".
std::string DefaultInstanceFolder();

}  // namespace platform
