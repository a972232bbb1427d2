/*
 * Plays a scripted server for one client on a loopback port. The chained calls append steps to
 * script_, Start launches a thread that accepts the client and works through them, and Wait
 * reports whether the script finished without failures. The script is read without a lock, so it
 * must be complete before Start. The thread alone uses the connection until it is joined, while
 * mutex_ guards the received bodies, raw bytes and failures that the test reads.
 */
#include "tests/support/fake_game_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "net/framing.h"
#include "platform/settings.h"
#include "tests/support/frame_writer.h"

namespace fixtures {
namespace {

// Waits on the socket are cut into slices this long, so a stop or the deadline is noticed soon
// after it happens.
constexpr int kSliceMs = 10;
constexpr uint8_t kKeepAliveMajor = 201;

std::string Describe(const std::string& body) {
  return body.size() > 32 ? Hex(body.substr(0, 32)) + " ..." : Hex(body);
}

}  // namespace

FakeGameServer::FakeGameServer() : FakeGameServer(Options{}) {}

FakeGameServer::FakeGameServer(Options options) : options_(options) {
  // A negative key option means the key comes from the client settings, cut to its low byte: 300
  // becomes 44. Zero is a usable explicit key.
  key_ = options_.Key >= 0
             ? uint8_t(options_.Key)
             : uint8_t(platform::ClientSettings().GetInt(net::kConnectionKeySetting) & 0xFF);
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("fake server: no socket");
  const int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reads back below.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listenFd_, 4) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // An object whose constructor throws gets no destructor call, so the socket has to be closed
    // here.
    close(listenFd_);
    throw std::runtime_error("fake server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(addr.sin_port);
}

FakeGameServer::~FakeGameServer() {
  // The thread must see the stop and be joined before the descriptors are closed, because it may
  // still be polling them.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (connFd_ >= 0) close(connFd_);
  if (listenFd_ >= 0) close(listenFd_);
}

FakeGameServer& FakeGameServer::Send(std::string body) {
  script_.push_back({StepKind::Send, 0, 0, std::move(body)});
  return *this;
}

FakeGameServer& FakeGameServer::Expect(uint8_t major, uint8_t minor) {
  script_.push_back({StepKind::Expect, major, minor, {}});
  return *this;
}

FakeGameServer& FakeGameServer::ExpectMajor(uint8_t major) {
  script_.push_back({StepKind::ExpectMajor, major, 0, {}});
  return *this;
}

FakeGameServer& FakeGameServer::ExpectBody(std::string body) {
  script_.push_back({StepKind::ExpectBody, 0, 0, std::move(body)});
  return *this;
}

FakeGameServer& FakeGameServer::Close() {
  script_.push_back({StepKind::Close, 0, 0, {}});
  return *this;
}

FakeGameServer& FakeGameServer::Hold() {
  script_.push_back({StepKind::Hold, 0, 0, {}});
  return *this;
}

void FakeGameServer::Start() {
  // One deadline covers the whole script, not each step, and it is set before the thread that
  // reads it exists.
  deadline_ = std::chrono::steady_clock::now() + options_.Timeout;
  thread_ = std::thread([this] { Run(); });
}

bool FakeGameServer::Wait() {
  std::unique_lock lock(mutex_);
  // The extra 500 ms give the thread time to record its own timeout failure before the wait gives
  // up.
  doneSignal_.wait_until(lock, deadline_ + std::chrono::milliseconds(500),
                         [this] { return done_.load(); });
  return done_.load() && failures_.empty();
}

// Returns a copy taken under the lock. Keep-alives are included, although the Expect steps skip
// them when they are answered automatically.
std::vector<std::string> FakeGameServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::string FakeGameServer::RawReceived() const {
  std::lock_guard lock(mutex_);
  return raw_;
}

std::vector<std::string> FakeGameServer::Failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void FakeGameServer::Fail(const std::string& why) {
  std::lock_guard lock(mutex_);
  failures_.push_back(why);
}

bool FakeGameServer::Expired() const {
  return stop_.load() || std::chrono::steady_clock::now() >= deadline_;
}

bool FakeGameServer::Accept() {
  while (!Expired()) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, kSliceMs) > 0) {
      connFd_ = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connFd_ >= 0) return true;
    }
  }
  Fail("no client connected");
  return false;
}

// A send may take only part of the bytes, so the loop continues from what was accepted.
// MSG_NOSIGNAL turns a vanished client into a false result instead of a signal that would end the
// test process.
bool FakeGameServer::SendAll(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    if (Expired()) return false;
    pollfd p{connFd_, POLLOUT, 0};
    if (poll(&p, 1, kSliceMs) <= 0) continue;
    const ssize_t n = send(connFd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (n > 0) sent += size_t(n);
  }
  return true;
}

// True means the connection can still be used, even if nothing arrived. False means the client
// closed, a read failed or the stream lost its framing.
bool FakeGameServer::ReadSome(int waitMs) {
  pollfd p{connFd_, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return true;
  char chunk[4096];
  const ssize_t n = recv(connFd_, chunk, sizeof chunk, MSG_DONTWAIT);
  if (n == 0) return false;
  if (n < 0) return errno == EAGAIN || errno == EINTR;
  const std::string raw(chunk, size_t(n));
  stream_ += Xor(raw, key_);
  std::lock_guard lock(mutex_);
  raw_ += raw;
  // One chunk can hold several frames or only part of one; an unfinished frame stays in stream_
  // for the next read.
  for (;;) {
    std::string body;
    const FrameCut cut = TakeFrame(stream_, body);
    if (cut == FrameCut::Incomplete) return true;
    if (cut == FrameCut::BadMarker) {
      // Pushed directly because Fail would take mutex_, which is already held here.
      failures_.push_back("request stream does not start with F4 44: " + Describe(stream_));
      return false;
    }
    received_.push_back(std::move(body));
  }
}

// Takes bodies in order of arrival through nextBody_, so requests that came in before their Expect
// step are not lost. The socket is read only when none is waiting.
bool FakeGameServer::NextRequest(std::string& body) {
  for (;;) {
    bool have = false;
    {
      std::lock_guard lock(mutex_);
      if (nextBody_ < received_.size()) {
        body = received_[nextBody_++];
        have = true;
      }
    }
    if (have) {
      // A keep-alive is answered as a live server would and never taken
      // by an Expect step.
      if (!options_.AnswerKeepAlive || body != std::string(1, char(kKeepAliveMajor))) return true;
      // The lock has been released by now, so the test can read results during the send and Fail
      // can take the lock. The keep-alive body itself is sent back as the answer.
      if (!SendAll(ScrambledFrame(body, key_))) {
        Fail("could not answer the keep-alive");
        return false;
      }
      continue;
    }
    if (Expired()) {
      Fail("timed out waiting for a request");
      return false;
    }
    if (!ReadSome(kSliceMs)) {
      Fail("connection ended while waiting for a request");
      return false;
    }
  }
}

void FakeGameServer::Run() {
  auto finish = [this] {
    std::lock_guard lock(mutex_);
    // Setting the flag under the mutex keeps Wait from missing the signal between its check and
    // its sleep.
    done_ = true;
    doneSignal_.notify_all();
  };
  if (!Accept()) return finish();
  int holdsPassed = 0;
  for (const Step& step : script_) {
    std::string body;
    switch (step.Kind) {
      case StepKind::Send:
        if (!SendAll(ScrambledFrame(step.Body, key_))) {
          Fail("could not send " + Describe(step.Body));
          return finish();
        }
        break;
      case StepKind::Hold:
        holding_ = true;
        // Releases are counted, so one given early is kept. With one release the first hold passes
        // at once (1 <= 0 is false), and the second waits until there are two.
        while (releases_.load() <= holdsPassed) {
          if (stop_.load() || Expired()) {
            holding_ = false;
            Fail("never released");
            return finish();
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        holding_ = false;
        ++holdsPassed;
        break;
      case StepKind::Close:
        close(connFd_);
        // Marks the descriptor as closed so that the destructor does not close it again. Steps
        // after a Close are not run.
        connFd_ = -1;
        return finish();
      case StepKind::Expect:
      case StepKind::ExpectMajor:
      case StepKind::ExpectBody: {
        if (!NextRequest(body)) return finish();
        bool match = false;
        std::string wanted;
        if (step.Kind == StepKind::ExpectBody) {
          match = body == step.Body;
          wanted = Describe(step.Body);
        } else {
          match = !body.empty() && uint8_t(body[0]) == step.Major;
          wanted = std::to_string(step.Major);
          if (step.Kind == StepKind::Expect) {
            // The size test comes first, so a one-byte body fails the match without its missing
            // minor being read.
            match = match && body.size() >= 2 && uint8_t(body[1]) == step.Minor;
            wanted.append("/").append(std::to_string(step.Minor));
          }
        }
        if (!match) {
          Fail("expected " + wanted + ", got " + Describe(body));
          return finish();
        }
        break;
      }
    }
  }
  // Signalled before the trailing reads, so Wait can return while the thread goes on recording. A
  // framing failure in that later traffic still reaches the failure list.
  finish();
  // Keep the connection and record whatever else comes.
  while (!Expired() && ReadSome(kSliceMs)) {
  }
}

}  // namespace fixtures
