#include "net/dispatcher.h"

#include <stdexcept>
#include <utility>

#include "net/field_codec.h"

namespace net {

namespace {

std::string KindName(uint8_t major, int minor, int sub) {
  std::string name = "reply " + std::to_string(major);
  if (minor >= 0) name += "/" + std::to_string(minor);
  if (sub >= 0) name += " sub-code " + std::to_string(sub);
  return name;
}

[[noreturn]] void Clash(uint8_t major, int minor, int sub, std::string_view owner,
                        std::string_view earlier) {
  throw std::logic_error(KindName(major, minor, sub) + " registered by " + std::string(owner) +
                         " is already registered by " + std::string(earlier));
}

}  // namespace

Dispatcher::Dispatcher() = default;
Dispatcher::~Dispatcher() = default;

Dispatcher::MajorSlot& Dispatcher::slotFor(uint8_t major, std::string_view owner) {
  if (frozen_)
    throw std::logic_error(KindName(major, -1, -1) + " registered by " + std::string(owner) +
                           " after start-up");
  if (major >= kMajors)
    throw std::logic_error(KindName(major, -1, -1) + " registered by " + std::string(owner) +
                           ": such messages are never routed");
  return majors_[major];
}

void Dispatcher::onMajor(uint8_t major, Handler h, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.Mode != MajorSlot::None) Clash(major, -1, -1, owner, slot.Owner);
  slot.Mode = MajorSlot::Whole;
  slot.H = std::move(h);
  slot.Owner = owner;
}

void Dispatcher::readMinorOnly(uint8_t major, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.Mode != MajorSlot::None) Clash(major, -1, -1, owner, slot.Owner);
  slot.Mode = MajorSlot::MinorOnly;
  slot.Owner = owner;
}

void Dispatcher::beforeMajor(uint8_t major, Handler h, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.Before)
    throw std::logic_error(KindName(major, -1, -1) + " step registered by " + std::string(owner) +
                           " is already registered by " + slot.BeforeOwner);
  slot.Before = std::move(h);
  slot.BeforeOwner = owner;
}

void Dispatcher::afterMajor(uint8_t major, Handler h, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.After)
    throw std::logic_error(KindName(major, -1, -1) + " step registered by " + std::string(owner) +
                           " is already registered by " + slot.AfterOwner);
  slot.After = std::move(h);
  slot.AfterOwner = owner;
}

Dispatcher::MinorSlot& Dispatcher::minorFor(uint8_t major, uint8_t minor, std::string_view owner) {
  MajorSlot& slot = slotFor(major, owner);
  if (slot.Mode == MajorSlot::Whole) Clash(major, minor, -1, owner, slot.Owner);
  // A major that only read its minor so far takes handlers for some minors;
  // the others still read the minor and do nothing.
  if (slot.Mode == MajorSlot::None || slot.Mode == MajorSlot::MinorOnly) {
    if (slot.Mode == MajorSlot::None) slot.Owner = owner;  // the first family of the major
    slot.Mode = MajorSlot::ByMinor;
    slot.Minors = std::make_unique<std::array<MinorSlot, 256>>();
  }
  return (*slot.Minors)[minor];
}

void Dispatcher::on(uint8_t major, uint8_t minor, Handler h, std::string_view owner) {
  MinorSlot& m = minorFor(major, minor, owner);
  if (m.H) Clash(major, minor, -1, owner, m.Owner);
  m.H = std::move(h);
  m.Owner = owner;
}

void Dispatcher::on(uint8_t major, std::initializer_list<uint8_t> minors, const Handler& h,
                    std::string_view owner) {
  for (const uint8_t minor : minors)
    on(major, minor, h, owner);
}

void Dispatcher::onSub(uint8_t major, uint8_t minor, uint8_t sub, Handler h,
                       std::string_view owner) {
  MinorSlot& m = minorFor(major, minor, owner);
  if (!m.Subs) m.Subs = std::make_unique<std::array<SubSlot, 256>>();
  SubSlot& s = (*m.Subs)[sub];
  if (s.H) Clash(major, minor, sub, owner, s.Owner);
  s.H = std::move(h);
  s.Owner = owner;
}

void Dispatcher::DispatchMessage(uint8_t major, std::string_view payload) const {
  if (major >= kMajors) return;
  const MajorSlot& slot = majors_[major];
  if (!slot.After) return route(slot, payload);
  try {
    route(slot, payload);
  } catch (...) {
    slot.After(payload);
    throw;
  }
  slot.After(payload);
}

void Dispatcher::route(const MajorSlot& slot, std::string_view payload) const {
  if (slot.Before) slot.Before(payload);
  switch (slot.Mode) {
    case MajorSlot::None:
      return;
    case MajorSlot::Whole:
      slot.H(payload);
      return;
    case MajorSlot::MinorOnly:
      if (payload.empty()) throw RangeError("message without a minor");
      return;
    case MajorSlot::ByMinor:
      break;
  }
  if (payload.empty()) throw RangeError("message without a minor");
  const MinorSlot& m = (*slot.Minors)[uint8_t(payload[0])];
  if (m.Subs) {
    if (payload.size() < 2) throw RangeError("message without its sub-code");
    const SubSlot& s = (*m.Subs)[uint8_t(payload[1])];
    if (s.H) {
      s.H(payload);
      return;
    }
  }
  if (m.H) m.H(payload);
}

std::string_view Dispatcher::ownerOf(uint8_t major, std::string_view payload) const {
  if (major >= kMajors) return {};
  const MajorSlot& slot = majors_[major];
  if (slot.Mode == MajorSlot::None) return {};
  if (slot.Mode != MajorSlot::ByMinor || payload.empty()) return slot.Owner;
  const MinorSlot& m = (*slot.Minors)[uint8_t(payload[0])];
  if (m.Subs && payload.size() >= 2) {
    const SubSlot& s = (*m.Subs)[uint8_t(payload[1])];
    if (s.H) return s.Owner;
  }
  return m.H ? std::string_view(m.Owner) : std::string_view();
}

std::vector<Dispatcher::Kind> Dispatcher::registeredKinds() const {
  std::vector<Kind> kinds;
  for (size_t major = 0; major < kMajors; ++major) {
    const MajorSlot& slot = majors_[major];
    if (slot.Mode == MajorSlot::Whole || slot.Mode == MajorSlot::MinorOnly)
      kinds.push_back({uint8_t(major), -1, -1, slot.Owner});
    if (slot.Mode != MajorSlot::ByMinor) continue;
    for (size_t minor = 0; minor < 256; ++minor) {
      const MinorSlot& m = (*slot.Minors)[minor];
      if (m.H) kinds.push_back({uint8_t(major), int16_t(minor), -1, m.Owner});
      if (!m.Subs) continue;
      for (size_t sub = 0; sub < 256; ++sub) {
        const SubSlot& s = (*m.Subs)[sub];
        if (s.H) kinds.push_back({uint8_t(major), int16_t(minor), int16_t(sub), s.Owner});
      }
    }
  }
  return kinds;
}

}  // namespace net
