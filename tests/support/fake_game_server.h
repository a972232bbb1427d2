#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A scripted game server for end-to-end tests. It listens on 127.0.0.1 on a
// port of its own (Port()), accepts one connection and plays its script in a
// thread of its own, speaking the real framing and scrambling. The client
// under test runs on the test's thread as usual.
//
//   fixtures::FakeGameServer server;
//   server.ExpectBody(std::string(1, '\0'))         // the hello
//         .Send(fixtures::BodyWriter(1, 9).u16(3).take())
//         .Expect(63, 1);                           // any 63/1 request
//   server.Start();
//   ... open the client on 127.0.0.1:server.Port(), poll it ...
//   EXPECT_TRUE(server.Wait()) << server.Failures()[0];
//
// Steps run in order. An Expect step waits for the next request body and
// fails the script when it does not match. After the last step the server
// keeps the connection and records what else comes, until it is destroyed.
// Everything is bounded by Options::Timeout from Start.
namespace fixtures {

class FakeGameServer {
 public:
  struct Options {
    int Key = -1;  // the XOR key; -1: the client's "connection.key" setting
    std::chrono::milliseconds Timeout{5000};
    // Keep-alive requests (201) are answered and skipped by Expect steps.
    bool AnswerKeepAlive = true;
  };

  FakeGameServer();
  explicit FakeGameServer(Options options);
  ~FakeGameServer();
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  uint16_t Port() const { return port_; }
  uint8_t Key() const { return key_; }

  // --- The script (before Start) ---
  // Sends a body, framed and scrambled.
  FakeGameServer& Send(std::string body);
  // The next request has this major and minor (its first two bytes).
  FakeGameServer& Expect(uint8_t major, uint8_t minor);
  // The next request has this major (one byte or more).
  FakeGameServer& ExpectMajor(uint8_t major);
  // The next request is exactly this body.
  FakeGameServer& ExpectBody(std::string body);
  // Closes the connection.
  FakeGameServer& Close();
  // Waits until the test calls Release() (one call per Hold), so the test
  // can look at the client between two parts of the script.
  FakeGameServer& Hold();
  void Release() { releases_.fetch_add(1); }
  // The script waits at a Hold step: everything before it has been sent.
  bool Holding() const { return holding_.load(); }

  void Start();
  // Waits until the script is played; true when every step passed.
  bool Wait();
  bool Done() const { return done_.load(); }

  // What came and what went wrong (copies; safe at any time).
  std::vector<std::string> Received() const;  // request bodies in order
  std::string RawReceived() const;            // the bytes as they came
  std::vector<std::string> Failures() const;

 private:
  enum class StepKind : uint8_t { Send, Expect, ExpectMajor, ExpectBody, Close, Hold };
  struct Step {
    StepKind Kind;
    uint8_t Major = 0, Minor = 0;
    std::string Body;
  };

  void Run();
  bool Accept();
  bool SendAll(const std::string& bytes);
  // Waits for the next request body; false on time-out, close or bad bytes.
  bool NextRequest(std::string& body);
  // Reads what is there (waiting at most a slice); false when the
  // connection ended or the stream is bad.
  bool ReadSome(int waitMs);
  void Fail(const std::string& why);
  bool Expired() const;

  Options options_;
  uint8_t key_ = 0;
  uint16_t port_ = 0;
  int listenFd_ = -1;
  int connFd_ = -1;
  std::vector<Step> script_;
  std::string stream_;   // unscrambled bytes not yet cut
  size_t nextBody_ = 0;  // the first received body no Expect has taken
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> releases_{0};
  std::atomic<bool> holding_{false};
  mutable std::mutex mutex_;
  std::condition_variable doneSignal_;
  std::vector<std::string> received_;
  std::string raw_;
  std::vector<std::string> failures_;
};

}  // namespace fixtures
