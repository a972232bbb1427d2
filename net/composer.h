#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/body_writer.h"

namespace net {

// Builds the bodies of one request from its minor, its 32-bit argument and
// the state of the program. Adding nothing sends nothing (a refusal); a throw
// reaches the caller of Send and nothing is queued.
using Builder = std::function<void(uint8_t minor, uint32_t arg, BodyList& out)>;

// The request table: each message family registers the builders of the
// requests it sends. Registering a kind twice throws std::logic_error naming
// both owners, so a clash stops the program at start-up.
class Composer {
 public:
  Composer();
  ~Composer();
  Composer(const Composer&) = delete;
  Composer& operator=(const Composer&) = delete;

  // One request kind.
  void on(uint8_t major, uint8_t minor, Builder b, std::string_view owner);
  void on(uint8_t major, std::initializer_list<uint8_t> minors, const Builder& b,
          std::string_view owner);
  // Every minor of a major (families whose body does not select on it).
  void onMajor(uint8_t major, Builder b, std::string_view owner);
  // The minors of a major that have no builder of their own.
  void onOtherMinors(uint8_t major, Builder b, std::string_view owner);
  // No registration after this.
  void freeze() { frozen_ = true; }
  bool frozen() const { return frozen_; }

  // The builder for a request: the kind's own, else the major's, else the
  // major's fallback; null when there is none (the request is dropped).
  const Builder* find(uint8_t major, uint8_t minor) const;
  // Runs the builder into out; false when the kind has none.
  bool Build(uint8_t major, uint8_t minor, uint32_t arg, BodyList& out) const;

  struct Kind {
    uint8_t Major = 0;
    int16_t Minor = -1;  // -1: every minor; -2: the other minors
    std::string Owner;
  };
  std::vector<Kind> registeredKinds() const;

  // Majors 0 to 201 have requests.
  static constexpr size_t kMajors = 202;

 private:
  struct Entry {
    Builder Fn;
    std::string Owner;
  };
  struct MajorSlot {
    Entry Whole;
    Entry Others;
    std::unique_ptr<std::array<Entry, 256>> Minors;
    size_t MinorCount = 0;
  };
  MajorSlot& slotFor(uint8_t major, std::string_view owner);

  std::array<MajorSlot, kMajors> majors_;
  bool frozen_ = false;
};

}  // namespace net
