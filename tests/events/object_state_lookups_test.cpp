// Message 22/12: the server's state byte for map NPCs and event objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "features/events/object_state_message.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"

namespace {

// Kind is the message's own kind byte: 1 for a map NPC, 2 and 3 for the two lists of event
// objects.
struct Write {
  int Kind;
  uint16_t Index;
  uint8_t Value;
  bool operator==(const Write&) const = default;
};

// Kinds 2 and 3 arrive through the link callbacks, while kind 1 is stored straight in the map NPC,
// so Writes() has to gather from both places.
class ObjectState : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the first and last valid slots are filled, which is enough to test both ends of the
    // range.
    for (const size_t j : {size_t(1), kMaxMapNpcs})
      MapNpcs[j] = std::make_unique<TMapNpc>(int32_t(1500 + j));
    TObjectStateLinks& links = ObjectStateLinks();
    links.EventObjectState = [this](uint16_t i, uint8_t v) { writes_.push_back({2, i, v}); };
    links.SmallEventObjectState = [this](uint16_t i, uint8_t v) { writes_.push_back({3, i, v}); };
  }
  void TearDown() override {
    // The callbacks hold this fixture's address, so they are removed before it goes away.
    ObjectStateLinks() = {};
    ClearMapNpcs();
  }
  // The map NPCs' bytes, written or not, join the event objects' writes.
  std::vector<Write> Writes() {
    // A state of 0 counts as not written, so tests must send a non-zero value.
    std::vector<Write> out = writes_;
    for (const size_t j : {size_t(1), kMaxMapNpcs})
      if (MapNpcs[j]->State != 0) out.push_back({1, uint16_t(j), MapNpcs[j]->State});
    return out;
  }

  // Minor 12, kind, 16-bit index, value.
  static std::string Body(uint8_t kind, uint16_t index, uint8_t value) {
    // The index goes low byte first: Body(2, 258, 9) gives 12, 2, 2, 1, 9, since 258 is 1 * 256 +
    // 2.
    return std::string{char(12), char(kind), char(index & 0xFF), char(index >> 8), char(value)};
  }

  std::vector<Write> writes_;
};

TEST_F(ObjectState, WritesOnlyIndexesInsideTheirLists) {
  struct Case {
    uint8_t Kind;
    uint16_t Index;
    bool Written;
  };
  for (const Case& c :
       {Case{1, 1, true}, Case{1, 100, true}, Case{1, 101, false}, Case{1, 0, false},
        Case{2, 300, true}, Case{2, 301, false}, Case{3, 30, true}, Case{3, 31, false},
        Case{3, 0, false}, Case{4, 5, false}, Case{0, 5, false}, Case{1, 65535, false}}) {
    // Both places are cleared, or an earlier case's write would count for this one.
    writes_.clear();
    for (const size_t j : {size_t(1), kMaxMapNpcs})
      MapNpcs[j]->State = 0;
    RevObjectStateByte(Body(c.Kind, c.Index, 7));
    if (c.Written)
      EXPECT_EQ(Writes(), (std::vector<Write>{{c.Kind, c.Index, 7}}))
          << int(c.Kind) << " " << c.Index;
    else
      EXPECT_TRUE(Writes().empty()) << int(c.Kind) << " " << c.Index;
  }
}

TEST_F(ObjectState, ShortBodyRaisesAndWritesNothing) {
  const std::string whole = Body(2, 258, 9);
  // Cuts the body to 0 through 4 bytes; the value comes last, so nothing may be written before it
  // has been read.
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_THROW(RevObjectStateByte(whole.substr(0, n)), net::RangeError) << n;
  }
  EXPECT_TRUE(Writes().empty());
  ObjectStateLinks() = {};
  RevObjectStateByte(whole);  // no writer: nothing happens
}

TEST_F(ObjectState, DispatcherRoutes22Slash12) {
  net::Dispatcher handlers;
  RegisterObjectStateMessages(handlers);
  handlers.DispatchMessage(22, Body(3, 4, 2));
  EXPECT_EQ(Writes(), (std::vector<Write>{{3, 4, 2}}));
  EXPECT_EQ(handlers.ownerOf(22, Body(1, 1, 1)), "object state");
}

}  // namespace
