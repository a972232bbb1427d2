#include <gtest/gtest.h>

#include "platform/autostart_store.h"
#include "platform/message_box.h"
#include "shell/start/autostart_scan.h"

namespace {

using platform::AutostartRoot;

TEST(AutostartScan, DataRuleTakesTheTextFromTheFirstDot) {
  const struct {
    const char* data;
    bool suspicious;
  } cases[] = {
      {"C:\\WINDOWS\\kavo.exe", true},
      {"c:\\windows\\KaVo.ExE", true},
      {"kavo.exe", true},
      {"kavo.exe /start", true},  // the text taken is exactly eight long here
      {"C:\\kavo.exe /start", false},
      {"C:\\WIN.DOWS\\kavo.exe", false},   // an earlier '.'
      {"C:\\WINDOWS\\notkavo.exe", true},  // only the last four letters count
      {"C:\\WINDOWS\\kavx.exe", false},
      {"C:\\WINDOWS\\kavo.exe2", false},
      {"avo.exe", false},
      {".exe", false},
      {"kavo", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(RunDataIsSuspicious(c.data), c.suspicious);
  }
  EXPECT_TRUE(RunNameIsSuspicious("kavo123"));
  EXPECT_TRUE(RunNameIsSuspicious("KaVa"));
  EXPECT_FALSE(RunNameIsSuspicious("kav"));
  EXPECT_FALSE(RunNameIsSuspicious("xkavo"));
}

struct ScanCase {
  const char* what;
  AutostartRoot root;
  const char* name;
  const char* data;
  bool isText;
  std::vector<std::string> messages;  // the name or data each warning names
  bool deleted;
};

TEST(AutostartScan, ReportsAndDeletesOnlyUnderTheUser) {
  const ScanCase cases[] = {
      {"name under the user",
       AutostartRoot::CurrentUser,
       "kavo123",
       "C:\\a\\b.exe",
       true,
       {"kavo123"},
       true},
      {"name under the machine",
       AutostartRoot::LocalMachine,
       "kavo123",
       "C:\\a\\b.exe",
       true,
       {"kavo123"},
       false},
      {"data under the user",
       AutostartRoot::CurrentUser,
       "Updater",
       "C:\\WINDOWS\\kavo.exe",
       true,
       {"C:\\WINDOWS\\kavo.exe"},
       true},
      {"data under the machine",
       AutostartRoot::LocalMachine,
       "Updater",
       "C:\\WINDOWS\\kavo.exe",
       true,
       {"C:\\WINDOWS\\kavo.exe"},
       false},
      {"both under the user: one warning",
       AutostartRoot::CurrentUser,
       "KAVA",
       "C:\\kavo.exe",
       true,
       {"KAVA"},
       true},
      {"both under the machine: two warnings",
       AutostartRoot::LocalMachine,
       "KAVA",
       "C:\\kavo.exe",
       true,
       {"KAVA", "C:\\kavo.exe"},
       false},
      {"data that is not text",
       AutostartRoot::CurrentUser,
       "Updater",
       "C:\\kavo.exe",
       false,
       {},
       false},
      {"harmless", AutostartRoot::CurrentUser, "Audio", "C:\\WIN.DOWS\\kavo.exe", true, {}, false},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MemoryAutostartStore store;
    store.Add(c.root, "Before", "C:\\x.exe");
    store.Add(c.root, c.name, c.data, c.isText);
    store.Add(c.root, "After", "C:\\y.exe");
    platform::RecordingMessageBox boxes;
    EXPECT_EQ(ScanRunKeys(store, boxes), !c.messages.empty());
    ASSERT_EQ(boxes.Log.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i)
      EXPECT_EQ(boxes.Log[i].Text,
                "Suspicious app detected" + c.messages[i] + "\rPlease restart after check");
    EXPECT_EQ(store.Deleted.size(), c.deleted ? 1u : 0u);
    EXPECT_EQ(store.Values(c.root).size(), c.deleted ? 2u : 3u);
  }
}

TEST(AutostartScan, MissingKeysAndTheSystemStoreReportNothing) {
  platform::MemoryAutostartStore empty;
  platform::RecordingMessageBox boxes;
  EXPECT_FALSE(ScanRunKeys(empty, boxes));
  EXPECT_FALSE(ScanRunKeys(platform::SystemAutostartStore(), boxes));
  EXPECT_TRUE(boxes.Log.empty());
}

}  // namespace
