#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// A non-blocking TCP client socket whose events run on the thread that polls
// it, between frames, as the game's window-message sockets did.
//
//   Open(address, port)  resolves (getaddrinfo: a numeric address returns at
//                        once, a host name blocks the caller while it
//                        resolves) and starts connecting.
//   Poll()               turns readiness into events:
//     OnConnect     the connection is up (writable and SO_ERROR 0);
//     OnRead        bytes arrived; the handler takes them with ReceiveText;
//     OnDisconnect  the peer closed, or Close() was called on a connected
//                   socket (fired from inside Close, before it returns);
//     OnError       a failure; the handler may set ErrorCode to 0 to swallow
//                   it, otherwise Poll throws SocketError. Afterwards the
//                   socket is closed (silently, unless the handler closed it
//                   itself, which fires OnDisconnect when connected).
//   SendText(bytes)      hands bytes to the kernel and answers how many it
//                        took (0 when it would block or the socket is not
//                        connected); a hard failure is reported by the next
//                        Poll as an error event.
//
// Handlers may Close() or Open() the socket again; Poll stops delivering
// the events of a connection that was replaced meanwhile.
namespace platform {

enum class SocketErrorEvent : uint8_t { General, Send, Receive, Connect, Disconnect, Lookup };

struct SocketError : std::runtime_error {
  SocketError(SocketErrorEvent event, int32_t code);
  SocketErrorEvent Event;
  int32_t Code;
};

class TcpSocket {
 public:
  struct Handlers {
    std::function<void(TcpSocket&)> OnConnect;
    std::function<void(TcpSocket&)> OnRead;
    std::function<void(TcpSocket&)> OnDisconnect;
    std::function<void(TcpSocket&, SocketErrorEvent, int32_t& ErrorCode)> OnError;
  };

  TcpSocket() = default;
  explicit TcpSocket(uint16_t port) : Port(port) {}
  // Closes without events.
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

  // The address and port Open() uses when given none.
  std::string Address;
  uint16_t Port = 0;

  // Closes any previous connection (with its events) and starts a new one.
  // A failure to resolve or to start is reported by the next Poll.
  void Open();
  void Open(std::string_view address, uint16_t port);
  void Close();
  void Poll();

  bool Active() const { return fd_ >= 0; }
  bool Connected() const { return state_ == State::Connected; }

  // Everything the kernel holds now (recv until it would block). An end of
  // stream met here is reported as a disconnect once the read event returns.
  std::string ReceiveText();
  int32_t SendText(std::string_view bytes);

  // Dotted addresses of the two ends; empty when not known.
  std::string LocalAddress() const;
  std::string RemoteAddress() const;
  uint16_t LocalPort() const;
  uint16_t RemotePort() const;  // 0 until connected
  // Small writes leave at once (no Nagle delay).
  bool SendsAtOnce() const;
  // Bytes the kernel took from SendText and bytes ReceiveText handed out,
  // on the present connection (Open starts both at 0).
  uint64_t BytesSent() const { return bytesSent_; }
  uint64_t BytesReceived() const { return bytesReceived_; }

 private:
  enum class State : uint8_t { Closed, Connecting, Connected };
  // Reports an error; false when the socket was replaced by the handler.
  bool RaiseError(SocketErrorEvent event, int32_t code);
  void CloseSilently();
  void ReadEvent();

  Handlers handlers_;
  int fd_ = -1;
  State state_ = State::Closed;
  uint32_t generation_ = 0;  // counts connections, to notice a handler's reopen
  bool peerClosed_ = false;
  SocketErrorEvent pendingEvent_ = SocketErrorEvent::General;
  int32_t pendingError_ = 0;  // reported by the next Poll
  uint64_t bytesSent_ = 0;
  uint64_t bytesReceived_ = 0;
};

// The local machine's address as dotted text: the host name resolved for
// IPv4, the last address of the list; empty when it does not resolve.
std::string LocalHostAddress();

}  // namespace platform
