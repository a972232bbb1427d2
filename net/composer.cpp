#include "net/composer.h"

#include <stdexcept>
#include <utility>

namespace net {

namespace {

std::string KindName(uint8_t major, int minor) {
  std::string name = "request " + std::to_string(major);
  if (minor == -1) return name + "/any";
  if (minor == -2) return name + "/other";
  return name + "/" + std::to_string(minor);
}

[[noreturn]] void Clash(uint8_t major, int minor, std::string_view owner,
                        std::string_view earlier) {
  throw std::logic_error(KindName(major, minor) + " registered by " + std::string(owner) +
                         " is already registered by " + std::string(earlier));
}

}  // namespace

Composer::Composer() = default;
Composer::~Composer() = default;

Composer::MajorSlot& Composer::slotFor(uint8_t major, std::string_view owner) {
  if (frozen_)
    throw std::logic_error(KindName(major, -1) + " registered by " + std::string(owner) +
                           " after start-up");
  if (major >= kMajors)
    throw std::logic_error(KindName(major, -1) + " registered by " + std::string(owner) +
                           ": no such major");
  return majors_[major];
}

void Composer::on(uint8_t major, uint8_t minor, Builder b, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.Whole.Fn) Clash(major, minor, owner, slot.Whole.Owner);
  if (!slot.Minors) slot.Minors = std::make_unique<std::array<Entry, 256>>();
  Entry& e = (*slot.Minors)[minor];
  if (e.Fn) Clash(major, minor, owner, e.Owner);
  e = {std::move(b), std::string(owner)};
  ++slot.MinorCount;
}

void Composer::on(uint8_t major, std::initializer_list<uint8_t> minors, const Builder& b,
                  std::string_view owner) {
  for (const uint8_t minor : minors)
    on(major, minor, b, owner);
}

void Composer::onMajor(uint8_t major, Builder b, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.Whole.Fn) Clash(major, -1, owner, slot.Whole.Owner);
  if (slot.Others.Fn) Clash(major, -1, owner, slot.Others.Owner);
  if (slot.MinorCount > 0) {
    for (const Entry& e : *slot.Minors)
      if (e.Fn) Clash(major, -1, owner, e.Owner);
  }
  slot.Whole = {std::move(b), std::string(owner)};
}

void Composer::onOtherMinors(uint8_t major, Builder b, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.Whole.Fn) Clash(major, -2, owner, slot.Whole.Owner);
  if (slot.Others.Fn) Clash(major, -2, owner, slot.Others.Owner);
  slot.Others = {std::move(b), std::string(owner)};
}

const Builder* Composer::find(uint8_t major, uint8_t minor) const {
  if (major >= kMajors) return nullptr;
  const MajorSlot& slot = majors_[major];
  if (slot.Minors && (*slot.Minors)[minor].Fn) return &(*slot.Minors)[minor].Fn;
  if (slot.Whole.Fn) return &slot.Whole.Fn;
  if (slot.Others.Fn) return &slot.Others.Fn;
  return nullptr;
}

bool Composer::Build(uint8_t major, uint8_t minor, uint32_t arg, BodyList& out) const {
  const Builder* b = find(major, minor);
  if (!b) return false;
  (*b)(minor, arg, out);
  return true;
}

std::vector<Composer::Kind> Composer::registeredKinds() const {
  std::vector<Kind> kinds;
  for (size_t major = 0; major < kMajors; ++major) {
    const MajorSlot& slot = majors_[major];
    if (slot.Whole.Fn) kinds.push_back({uint8_t(major), -1, slot.Whole.Owner});
    if (slot.Minors) {
      for (size_t minor = 0; minor < 256; ++minor) {
        const Entry& e = (*slot.Minors)[minor];
        if (e.Fn) kinds.push_back({uint8_t(major), int16_t(minor), e.Owner});
      }
    }
    if (slot.Others.Fn) kinds.push_back({uint8_t(major), -2, slot.Others.Owner});
  }
  return kinds;
}

}  // namespace net
