/*
 * Runs one client connection as a small state machine: opening starts a non-blocking connect, and
 * each poll looks at the descriptor once, without waiting, and acts on what it finds. Failures met
 * while opening, sending or receiving are parked as a pending event and code, which Poll or the
 * end of a read event hands to RaiseError. A generation counter rises on opening and on dropping a
 * descriptor, so code that has just run a handler can tell whether its connection still stands.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A flood is taken in slices, so one read event stays bounded; what is left
// raises the next read event. 64 KiB also keeps one event's bytes within
// what a reader can cut in its bounded number of rounds.
constexpr size_t kMaxReceivePerCall = 64u << 10;

std::string DottedAddress(const sockaddr_storage& addr) {
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(addr);
    if (inet_ntop(AF_INET, &in.sin_addr, text, sizeof text)) return text;
  } else if (addr.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr);
    if (inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text)) return text;
  }
  return {};
}

// The table is indexed by the enumerator's value, so its order must follow SocketErrorEvent:
// Connect (3) with code 111 reads "socket connect error 111".
std::string ErrorText(SocketErrorEvent event, int32_t code) {
  static const char* const kEvents[] = {"general", "send",       "receive",
                                        "connect", "disconnect", "lookup"};
  std::string text = "socket ";
  text += kEvents[size_t(event)];
  text += " error " + std::to_string(code);
  return text;
}

// An interrupted call counts as not ready too: the connection is intact and the work can be tried
// again.
bool WouldBlock(int e) {
  return e == EAGAIN || e == EWOULDBLOCK || e == EINTR;
}

}  // namespace

SocketError::SocketError(SocketErrorEvent event, int32_t code)
    : std::runtime_error(ErrorText(event, code)), Event(event), Code(code) {}

TcpSocket::~TcpSocket() {
  CloseSilently();
}

void TcpSocket::Open() {
  // The copy matters: the Close inside the other Open may run OnDisconnect, and a handler that
  // assigns Address there would leave a view of it dangling.
  Open(std::string(Address), Port);
}

void TcpSocket::Open(std::string_view address, uint16_t port) {
  Close();
  // Counted here as well, since Close leaves the counter alone when no descriptor is held. Without
  // this, a reopen from OnError after a failed lookup could pass for the same connection and be
  // closed by RaiseError.
  ++generation_;
  peerClosed_ = false;
  pendingError_ = 0;
  bytesSent_ = 0;
  bytesReceived_ = 0;

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string host(address);
  const std::string service = std::to_string(port);
  const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (rc != 0 || !found) {
    pendingEvent_ = SocketErrorEvent::Lookup;
    // Lookup codes come from getaddrinfo's own EAI_ set, not from errno, so a handler must read
    // the code together with the event.
    pendingError_ = rc != 0 ? rc : EAI_NONAME;
    return;
  }
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    pendingEvent_ = SocketErrorEvent::Connect;
    pendingError_ = errno;
    freeaddrinfo(found);
    return;
  }
  // Requests are small and already paced by the send queue: each goes on
  // the wire when written, not after the server's delayed acknowledgement
  // of the one before (Nagle), which would tie the answers to real time.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const int connected = connect(fd, found->ai_addr, found->ai_addrlen);
  // Saved at once, because freeaddrinfo may change errno before it is tested.
  const int connectErrno = errno;
  freeaddrinfo(found);
  if (connected != 0 && connectErrno != EINPROGRESS) {
    close(fd);
    pendingEvent_ = SocketErrorEvent::Connect;
    pendingError_ = connectErrno;
    return;
  }
  // Even an immediate success is announced by the next Poll, never here.
  fd_ = fd;
  state_ = State::Connecting;
}

void TcpSocket::CloseSilently() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  state_ = State::Closed;
  ++generation_;
}

void TcpSocket::Close() {
  pendingError_ = 0;
  if (fd_ < 0) return;
  // Taken before CloseSilently resets the state. The event fires last, with the socket already
  // closed, so a handler may open it again from there.
  const bool wasConnected = state_ == State::Connected;
  CloseSilently();
  if (wasConnected && handlers_.OnDisconnect) handlers_.OnDisconnect(*this);
}

// The handler gets the code by reference. If it stays non-zero, or no handler is set, this throws,
// but only after the socket is closed. When the handler closed or reopened the socket itself, the
// generation differs and the present connection is left alone.
bool TcpSocket::RaiseError(SocketErrorEvent event, int32_t code) {
  const uint32_t generation = generation_;
  int32_t errorCode = code;
  if (handlers_.OnError) handlers_.OnError(*this, event, errorCode);
  const bool same = generation == generation_;
  if (same) CloseSilently();
  if (errorCode != 0) throw SocketError(event, errorCode);
  return same;
}

void TcpSocket::Poll() {
  if (pendingError_ != 0) {
    const int32_t code = pendingError_;
    // Cleared before the handler runs, so that a failure recorded by a reopen inside it survives
    // for the next Poll.
    pendingError_ = 0;
    RaiseError(pendingEvent_, code);
    return;
  }
  if (fd_ < 0) return;
  // A pending connect shows its outcome as writability, while an established connection is watched
  // for input only. The zero timeout below keeps the caller from waiting.
  pollfd p{fd_, short(state_ == State::Connecting ? POLLOUT : POLLIN), 0};
  if (poll(&p, 1, 0) <= 0 || p.revents == 0) return;

  if (state_ == State::Connecting) {
    int soError = 0;
    socklen_t len = sizeof soError;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
    if (soError == 0 && (p.revents & POLLOUT) != 0) {
      state_ = State::Connected;
      if (handlers_.OnConnect) handlers_.OnConnect(*this);
      return;
    }
    RaiseError(SocketErrorEvent::Connect, soError != 0 ? soError : ECONNREFUSED);
    return;
  }
  // Input is tested ahead of the hang-up, as both flags can be set while unread bytes remain;
  // those are delivered first.
  if ((p.revents & POLLIN) != 0) {
    ReadEvent();
    return;
  }
  if ((p.revents & POLLHUP) != 0) {
    Close();
    return;
  }
  int soError = 0;
  socklen_t len = sizeof soError;
  getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len);
  RaiseError(SocketErrorEvent::Receive, soError != 0 ? soError : EIO);
}

void TcpSocket::ReadEvent() {
  char probe = 0;
  // Peeking tells an end of stream from real data without consuming a byte, so OnRead still finds
  // everything.
  const ssize_t n = recv(fd_, &probe, 1, MSG_PEEK);
  if (n == 0) {
    Close();  // the peer closed: a disconnect like a local close
    return;
  }
  if (n < 0) {
    if (!WouldBlock(errno)) RaiseError(SocketErrorEvent::Receive, errno);
    return;
  }
  const uint32_t generation = generation_;
  if (handlers_.OnRead) handlers_.OnRead(*this);
  // The handler closed or reopened the socket, so the flags below may no longer speak of the
  // connection that was read.
  if (generation != generation_) return;
  if (pendingError_ != 0) {
    const int32_t code = pendingError_;
    pendingError_ = 0;
    RaiseError(pendingEvent_, code);
  } else if (peerClosed_) {
    Close();
  }
}

std::string TcpSocket::ReceiveText() {
  std::string out;
  if (fd_ < 0 || state_ != State::Connected) return out;
  char chunk[16384];
  // Four full chunks of 16384 bytes reach the 65536 limit and end the loop; shorter reads take
  // more rounds.
  while (out.size() < kMaxReceivePerCall) {
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n > 0) {
      out.append(chunk, size_t(n));
      bytesReceived_ += uint64_t(n);
      continue;
    }
    if (n == 0) {
      peerClosed_ = true;
    } else if (errno == EINTR) {
      continue;
    } else if (!WouldBlock(errno)) {
      // Parked rather than raised, so the handler still receives the bytes gathered before the
      // failure; ReadEvent reports it afterwards.
      pendingEvent_ = SocketErrorEvent::Receive;
      pendingError_ = errno;
    }
    break;
  }
  return out;
}

int32_t TcpSocket::SendText(std::string_view bytes) {
  if (fd_ < 0 || state_ != State::Connected || bytes.empty()) return 0;
  // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE, which by
  // default ends the process. The kernel may take only part of the bytes, so the caller must keep
  // the rest.
  const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n >= 0) {
    bytesSent_ += uint64_t(n);
    return int32_t(n);
  }
  if (!WouldBlock(errno)) {
    pendingEvent_ = SocketErrorEvent::Send;
    pendingError_ = errno;
  }
  return 0;
}

std::string TcpSocket::LocalAddress() const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
  return DottedAddress(addr);
}

std::string TcpSocket::RemoteAddress() const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (fd_ < 0 || getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
  return DottedAddress(addr);
}

bool TcpSocket::SendsAtOnce() const {
  int on = 0;
  socklen_t len = sizeof on;
  return fd_ >= 0 && getsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, &len) == 0 && on != 0;
}

namespace {

// Ports are stored in network byte order, hence ntohs; a family other than IPv4 or IPv6 gives 0.
uint16_t PortOf(const sockaddr_storage& addr) {
  if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(addr).sin_port);
  if (addr.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6&>(addr).sin6_port);
  return 0;
}

}  // namespace

uint16_t TcpSocket::LocalPort() const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return PortOf(addr);
}

uint16_t TcpSocket::RemotePort() const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (fd_ < 0 || getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return PortOf(addr);
}

std::string LocalHostAddress() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) return {};
  std::string result;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    sockaddr_storage addr{};
    // Copied into full-sized storage because DottedAddress takes a sockaddr_storage, and a_addr of
    // an IPv4 entry is smaller than that.
    std::memcpy(&addr, a->ai_addr, std::min<size_t>(a->ai_addrlen, sizeof addr));
    const std::string text = DottedAddress(addr);
    if (!text.empty()) result = text;  // the last address wins
  }
  freeaddrinfo(found);
  return result;
}

}  // namespace platform
