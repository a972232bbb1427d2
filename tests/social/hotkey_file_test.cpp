// The action page's hot-key file: read through the installation's resolver,
// written whole through a temporary file, and never the cause of a failed
// world entry.
#include "features/social/hotkey_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures/social_profile_writers.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

using fixtures::HotKeyRecord;
using Records = std::array<HotKeyRecord, 9>;
using Phrases = std::array<std::string, 5>;

// The id is also the start of the file name, so this player's file is user/4242hotkey under the
// installation root.
constexpr uint32_t kPlayerId = 4242;

// The world entry's rows as a step registry sees them.
class HotKeySteps final : public registration::StepRegistry {
 public:
  // The key is copied into a string because the view may not outlive the call. A second
  // registration under the same key is ignored, since emplace keeps the first.
  void Register(std::string_view Key, registration::Action Run) override {
    rows_.emplace(std::string(Key), std::move(Run));
  }
  // An unknown key makes at() throw, so a renamed step fails the test instead of silently doing
  // nothing.
  void Run(const std::string& key) { rows_.at(key)(); }

 private:
  std::map<std::string, registration::Action> rows_;
};

// Each test gets its own temporary installation root, so real hot-key files are not touched and no
// file carries over from one test to another.
class HotKeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/hotkey_file_testXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    oldRoot_ = platform::InstallRoot();
    platform::SetInstallRoot(root_);
    platform::ForgetDirectoryCache();
    platform::ForgetReportedFiles();
  }
  void TearDown() override {
    // The old root is put back before the temporary one is deleted, so the platform layer is not
    // left pointing at a removed folder.
    platform::SetInstallRoot(oldRoot_);
    platform::ForgetDirectoryCache();
    std::filesystem::remove_all(root_);
    // The loaded hot keys are a global set and would otherwise leak into the next test.
    ActionHotKeys() = THotKeySet{};
  }
  void WriteFile(const std::string& bytes) {
    std::filesystem::create_directories(root_ + "/user");
    std::ofstream(root_ + "/user/" + std::to_string(kPlayerId) + "hotkey", std::ios::binary)
        << bytes;
    // The temporary stream is closed at the end of the statement above, so the bytes are on disk
    // before the cached listing is dropped. Without this the resolver could still believe that the
    // file is absent.
    platform::ForgetDirectoryCache();
  }
  // A missing file reads as an empty string, so a save that wrote nothing shows up as a mismatch.
  std::string FileBytes() const {
    std::ifstream in(root_ + "/user/" + std::to_string(kPlayerId) + "hotkey", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Each record is a number followed by a kind, 2 for an action and 1 for an emotion. The
  // untouched slots are zero in both and read as empty.
  static Records SomeSlots() {
    Records r{};
    r[0] = {13, 2};
    r[2] = {5, 1};
    r[8] = {24, 2};
    return r;
  }

  std::string root_;
  std::string oldRoot_;
};

TEST_F(HotKeyFileTest, TheFileIsWrittenAndReadBackInItsOwnLayout) {
  // The third phrase has 31 characters but a field holds 29, so it comes back ending in
  // "twenty-ni".
  const Phrases phrases = {"Hello", "", "A phrase of exactly twenty-nine", "x", ""};
  THotKeySet set;
  ASSERT_TRUE(ReadHotKeyBytes(fixtures::HotKeyFileBytes(SomeSlots(), phrases, 1), set));
  EXPECT_EQ(set.Slots[0].Number, 13);
  EXPECT_EQ(set.Slots[0].Kind, HotKeyKind::Action);
  EXPECT_EQ(set.Slots[2].Kind, HotKeyKind::Emotion);
  EXPECT_EQ(set.Phrases[2], "A phrase of exactly twenty-ni");
  EXPECT_TRUE(set.MatchSwitch);

  ASSERT_TRUE(SaveHotKeys(kPlayerId, set));
  // The whole file is compared, so padding, empty slots and the switch byte must come out exactly
  // as the fixture lays them out.
  EXPECT_EQ(FileBytes(), fixtures::HotKeyFileBytes(SomeSlots(), phrases, 1));
  // Nothing but the file is left in the folder (the temporary is renamed).
  EXPECT_EQ(platform::ListFiles("user\\*.*"), std::vector<std::string>{"4242hotkey"});
}

TEST_F(HotKeyFileTest, OutOfTableValuesLeaveTheSlotEmptyAndLongPhrasesAreClamped) {
  struct Case {
    HotKeyRecord Stored;
    HotKeyKind Kind;
  };
  // Emotions run from 1 to 24 and actions from 0 to 24, so number 0 is valid for an action only. A
  // kind other than 1 or 2 empties the slot even when the number is in range.
  const std::vector<Case> cases = {
      {{24, 1}, HotKeyKind::Emotion}, {{0, 1}, HotKeyKind::Empty},  {{25, 1}, HotKeyKind::Empty},
      {{156, 1}, HotKeyKind::Empty},  {{0, 2}, HotKeyKind::Action}, {{25, 2}, HotKeyKind::Empty},
      {{-1, 2}, HotKeyKind::Empty},   {{3, 3}, HotKeyKind::Empty},  {{3, -1}, HotKeyKind::Empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Stored.Number) + "/" + std::to_string(c.Stored.Kind));
    Records r{};
    r[4] = c.Stored;
    THotKeySet set;
    ASSERT_TRUE(ReadHotKeyBytes(fixtures::HotKeyFileBytes(r, {}, 0), set));
    EXPECT_EQ(set.Slots[4].Kind, c.Kind);
    // A rejected slot loses its number too, so no caller can pick up the bad value by ignoring the
    // kind.
    if (c.Kind == HotKeyKind::Empty) {
      EXPECT_EQ(set.Slots[4].Number, 0);
    }
  }
  THotKeySet set;
  const Phrases phrases = {std::string(29, 'p'), "", "", "", ""};
  // The first phrase is stored with a length of 255, far beyond its field. The reader has to limit
  // it to 29 characters, or it would run into the phrases behind it.
  ASSERT_TRUE(
      ReadHotKeyBytes(fixtures::HotKeyFileBytes({}, phrases, 0, 223, {255, -1, -1, -1, -1}), set));
  EXPECT_EQ(set.Phrases[0], std::string(29, 'p'));
}

TEST_F(HotKeyFileTest, ARecordCutShortEndsTheReadAndKeepsTheOnesBefore) {
  const Phrases phrases = {"one", "two", "three", "four", "five"};
  struct Case {
    size_t Size;
    int SlotsRead;    // slots taken from the file (the rest keep their old values)
    int PhrasesRead;  // phrases taken from the file
    bool Whole;
  };
  // The sizes follow from the layout: nine slots of 8 bytes make 72, five phrases of 30 bring it
  // to 222, and the switch is byte 223. Size 20 thus holds two whole slots and 4 spare bytes, and
  // 131 is one byte short of a second phrase. At 222 the read already counts as whole, because the
  // switch is optional.
  for (const Case c : {Case{0, 0, 0, false}, Case{20, 2, 0, false}, Case{72, 9, 0, false},
                       Case{131, 9, 1, false}, Case{222, 9, 5, true}, Case{223, 9, 5, true}}) {
    SCOPED_TRACE(c.Size);
    THotKeySet set;
    // Recognisable old values are put in first, so the checks can tell a slot or phrase that was
    // read from one that was left alone.
    for (THotKeySlot& s : set.Slots)
      s = {7, HotKeyKind::Emotion};
    set.Phrases.fill("old");
    set.MatchSwitch = true;
    EXPECT_EQ(ReadHotKeyBytes(fixtures::HotKeyFileBytes(SomeSlots(), phrases, 0, c.Size), set),
              c.Whole);
    // Slot 1 is empty in the sample file, so it changes from Emotion to Empty only once its record
    // has been read in full.
    EXPECT_EQ(set.Slots[1].Kind, c.SlotsRead >= 2 ? HotKeyKind::Empty : HotKeyKind::Emotion);
    EXPECT_EQ(set.Slots[8].Number, c.SlotsRead == 9 ? 24 : 7);
    EXPECT_EQ(set.Phrases[0], c.PhrasesRead >= 1 ? "one" : "old");
    EXPECT_EQ(set.Phrases[4], c.PhrasesRead == 5 ? "five" : "old");
    // The switch byte is read only when it is there.
    EXPECT_EQ(set.MatchSwitch, c.Size != 223);
  }
}

TEST_F(HotKeyFileTest, TheWorldEntryLoadsTheFileOrANewCharactersSlotsAndNeverFails) {
  HotKeySteps entry;
  RegisterActionHotKeyEntry(entry);
  TPlayer local{0};
  local.CharId = kPlayerId;
  LocalPlayer = &local;
  // Leftovers of an earlier character are planted here, because a load without a file has to
  // replace the whole set and not only the two default slots.
  ActionHotKeys().Phrases[3] = "left from before";
  ActionHotKeys().Slots[4] = {6, HotKeyKind::Emotion};

  // No file: action 13 in slots 1 and 9, the rest emptied.
  ASSERT_NO_THROW(entry.Run("ActionHotKeys"));
  EXPECT_EQ(ActionHotKeys().Slots[0].Kind, HotKeyKind::Action);
  EXPECT_EQ(ActionHotKeys().Slots[0].Number, 13);
  EXPECT_EQ(ActionHotKeys().Slots[8].Number, 13);
  EXPECT_EQ(ActionHotKeys().Slots[4].Kind, HotKeyKind::Empty);
  EXPECT_EQ(ActionHotKeys().Phrases[3], "");

  // A file cut inside the phrases: the slots and the first phrase load.
  WriteFile(fixtures::HotKeyFileBytes(SomeSlots(), {"hi", "there", "", "", ""}, 1, 110));
  // 110 bytes hold the 72 of the slots, one phrase of 30 and 8 bytes of the second. "there" is
  // therefore dropped as incomplete, while everything before it is kept.
  ASSERT_NO_THROW(entry.Run("ActionHotKeys"));
  EXPECT_EQ(ActionHotKeys().Slots[2].Kind, HotKeyKind::Emotion);
  EXPECT_EQ(ActionHotKeys().Slots[8].Number, 24);
  EXPECT_EQ(ActionHotKeys().Phrases[0], "hi");
  EXPECT_EQ(ActionHotKeys().Phrases[1], "");

  // A folder where the file should be: nothing read, nothing thrown.
  std::filesystem::remove(root_ + "/user/4242hotkey");
  std::filesystem::create_directories(root_ + "/user/4242hotkey");
  platform::ForgetDirectoryCache();
  // This check does not stop the test on failure, so the line after it still clears LocalPlayer
  // before the local player object goes away.
  EXPECT_NO_THROW(entry.Run("ActionHotKeys"));
  LocalPlayer = nullptr;
}

}  // namespace
