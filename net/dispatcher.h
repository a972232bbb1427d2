#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// Takes a received payload: the body from the minor on (position 1 is the
// minor). The view is valid only during the call.
using Handler = std::function<void(std::string_view payload)>;

// The reply table: each message family registers the handlers of the replies
// it owns. Lookups are two array indexes. Registering a kind twice, or a
// whole major next to kinds of the same major, throws std::logic_error naming
// both owners.
class Dispatcher {
 public:
  Dispatcher();
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // Every message of a major, payload as it came (it may be empty): majors
  // without a minor, and owners that read the minor themselves.
  void onMajor(uint8_t major, Handler h, std::string_view owner);
  // One kind; the dispatcher reads the minor.
  void on(uint8_t major, uint8_t minor, Handler h, std::string_view owner);
  void on(uint8_t major, std::initializer_list<uint8_t> minors, const Handler& h,
          std::string_view owner);
  // A kind selected again by its first field byte (position 2). The
  // sub-code's handler wins over the minor's, which gets the other values.
  void onSub(uint8_t major, uint8_t minor, uint8_t sub, Handler h, std::string_view owner);
  // A major whose minor is read and nothing done; kinds of it registered
  // afterwards are routed as usual.
  void readMinorOnly(uint8_t major, std::string_view owner);
  // Runs before every message of the major is routed, whatever its minor
  // (even one without a handler), with the payload as it came.
  void beforeMajor(uint8_t major, Handler h, std::string_view owner);
  // Runs after every message of the major was routed, whatever its minor,
  // also when its handler failed (the failure then passes on).
  void afterMajor(uint8_t major, Handler h, std::string_view owner);
  // Replies of this major may carry secrets: a failure is logged by code and
  // length only, never with the body.
  void markSensitive(uint8_t major) { sensitive_.set(major); }
  bool isSensitive(uint8_t major) const { return sensitive_.test(major); }
  // No registration after this.
  void freeze() { frozen_ = true; }
  bool frozen() const { return frozen_; }

  // Routes one message. Unknown majors (and all from 202 on) are ignored
  // without reading the payload; a minor or sub-code without a handler does
  // nothing. A missing minor (or a missing sub-code where one is selected)
  // raises RangeError. Handlers' exceptions pass through to the receive loop.
  void DispatchMessage(uint8_t major, std::string_view payload) const;

  // The owner that would take a message; empty when it is ignored.
  std::string_view ownerOf(uint8_t major, std::string_view payload) const;

  struct Kind {
    uint8_t Major = 0;
    int16_t Minor = -1;  // -1: the whole major
    int16_t Sub = -1;    // -1: no sub-code
    std::string Owner;
  };
  std::vector<Kind> registeredKinds() const;

  // Majors 0 to 201 have replies.
  static constexpr size_t kMajors = 202;

 private:
  struct SubSlot {
    Handler H;
    std::string Owner;
  };
  struct MinorSlot {
    Handler H;
    std::string Owner;
    std::unique_ptr<std::array<SubSlot, 256>> Subs;
  };
  struct MajorSlot {
    enum Kinds : uint8_t { None, Whole, ByMinor, MinorOnly };
    Kinds Mode = None;
    Handler H;
    std::string Owner;
    std::unique_ptr<std::array<MinorSlot, 256>> Minors;
    Handler Before;
    std::string BeforeOwner;
    Handler After;
    std::string AfterOwner;
  };
  void route(const MajorSlot& slot, std::string_view payload) const;
  MajorSlot& slotFor(uint8_t major, std::string_view owner);
  MinorSlot& minorFor(uint8_t major, uint8_t minor, std::string_view owner);

  std::array<MajorSlot, kMajors> majors_;
  std::bitset<256> sensitive_;
  bool frozen_ = false;
};

}  // namespace net
