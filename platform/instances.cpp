/*
 * Lets the running copies of one user's program ask each other to close, through datagram sockets
 * kept as files in one private folder. Open binds this copy's socket file there, PostCloseAll
 * walks the folder and sends to the other socket files, and TakeCloseRequest polls for what has
 * arrived. The last two need the descriptor that Open sets and report nothing without it.
 */
#include "platform/instances.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

constexpr char kCloseMessage[] = "close";

bool FillInstanceAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The terminating zero must fit as well, so a path exactly as long as sun_path is refused rather
  // than cut.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The folder exists (made now when missing), is a real folder of this user
// and closed to everyone else.
bool PrivateInstanceFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat does not follow links, so a symbolic link at this path fails the S_ISDIR test.
  if (::lstat(folder.c_str(), &st) != 0) return false;
  // The mask tests the group and other bits: mode 0700 leaves 0 and passes, 0750 leaves 050 and is
  // refused.
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

InstanceChannel::~InstanceChannel() {
  Close();
}

bool InstanceChannel::Open(const std::string& Folder, const std::string& Name) {
  Close();
  if (!PrivateInstanceFolder(Folder)) return false;
  const std::string own = Name.empty() ? std::to_string(::getpid()) : Name;
  // A slash would place the socket outside the checked folder.
  if (own.find('/') != std::string::npos) return false;
  const std::string path = Folder + "/" + own + ".sock";
  sockaddr_un address{};
  if (!FillInstanceAddress(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ::unlink(path.c_str());  // left by an earlier copy with the same id
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return false;
  }
  // Set only after bind succeeds, so a failed Open leaves the channel closed.
  fd_ = fd;
  folder_ = Folder;
  path_ = path;
  return true;
}

void InstanceChannel::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
  fd_ = -1;
  folder_.clear();
  path_.clear();
}

int InstanceChannel::PostCloseAll() {
  if (fd_ < 0) return 0;
  int reached = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string path = entry.path().string();
    if (path == path_ || entry.path().extension() != ".sock") continue;
    sockaddr_un address{};
    if (!FillInstanceAddress(path, address)) continue;
    const ssize_t sent = ::sendto(fd_, kCloseMessage, sizeof kCloseMessage - 1, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // The send does not block. Only a refused or missing socket counts as abandoned; after another
    // error, such as a full queue, the file stays and is not counted.
    if (sent >= 0) {
      ++reached;
    } else if (errno == ECONNREFUSED || errno == ENOENT) {
      ::unlink(path.c_str());
    }
  }
  return reached;
}

bool InstanceChannel::TakeCloseRequest() {
  if (fd_ < 0) return false;
  char buffer[16];
  bool asked = false;
  for (;;) {
    // Reads until the non-blocking socket is empty, so requests queued together give a single
    // true. A longer datagram fills more than five bytes of the buffer and fails the length test.
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got < 0) break;
    if (size_t(got) == sizeof kCloseMessage - 1 &&
        std::memcmp(buffer, kCloseMessage, sizeof kCloseMessage - 1) == 0)
      asked = true;
  }
  return asked;
}

InstanceChannel& Instances() {
  static InstanceChannel channel;
  return channel;
}

std::string DefaultInstanceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/game-client";
  return "/tmp/game-client-" + std::to_string(::getuid());
}

}  // namespace platform
