// The close message between the client's own running copies: it reaches
// every other copy once, never the sender, removes sockets nobody listens
// on, and is refused in a folder others may enter.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fixtures/fixture_writers.h"
#include "platform/instances.h"

namespace {

TEST(InstanceChannel, CloseAllReachesEveryOtherCopyOnce) {
  fixtures::TempDir dir;
  const std::string folder = dir.Path() + "/copies";
  platform::InstanceChannel a, b, c;
  ASSERT_TRUE(a.Open(folder, "1"));
  ASSERT_TRUE(b.Open(folder, "2"));
  ASSERT_TRUE(c.Open(folder, "3"));
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A copy that ended without closing its channel left its socket file.
  std::ofstream(folder + "/4.sock") << "";

  EXPECT_EQ(a.PostCloseAll(), 2);
  EXPECT_FALSE(a.TakeCloseRequest());
  EXPECT_TRUE(b.TakeCloseRequest());
  EXPECT_FALSE(b.TakeCloseRequest());
  EXPECT_TRUE(c.TakeCloseRequest());
  EXPECT_FALSE(std::filesystem::exists(folder + "/4.sock"));

  c.Close();
  EXPECT_FALSE(std::filesystem::exists(folder + "/3.sock"));
  EXPECT_EQ(a.PostCloseAll(), 1);
}

TEST(InstanceChannel, RefusesAFolderOthersMayEnterAndBadNames) {
  fixtures::TempDir dir;
  const std::string folder = dir.Path() + "/open";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ::chmod(folder.c_str(), 0755);
  platform::InstanceChannel channel;
  EXPECT_FALSE(channel.Open(folder, "1"));
  EXPECT_FALSE(channel.Open(dir.Path() + "/private", "../1"));
  EXPECT_EQ(channel.PostCloseAll(), 0);
  EXPECT_FALSE(channel.TakeCloseRequest());
}

}  // namespace
