// The clipboard in the game's code page.
#include <gtest/gtest.h>

#include "platform/clipboard.h"

TEST(ClipboardText, ConvertsBetweenUtf8AndTheCodePage) {
  EXPECT_EQ(platform::Utf8ToCodePage("a\xE4\xB8\xAD", "BIG5"), "a\xA4\xA4");  // "a中"
  EXPECT_EQ(platform::CodePageToUtf8("a\xA4\xA4", "BIG5"), "a\xE4\xB8\xAD");
  EXPECT_EQ(platform::Utf8ToCodePage("\xE4\xB8\xAD", "GB2312"), "\xD6\xD0");
  // Bytes that are no UTF-8 and characters outside the code page are skipped.
  EXPECT_EQ(platform::Utf8ToCodePage("a\xFF"
                                     "b\xF0\x9F\x98\x80"
                                     "c",
                                     "BIG5"),
            "abc");
  EXPECT_EQ(platform::Utf8ToCodePage("", "BIG5"), "");
}

TEST(ClipboardText, InMemoryByDefault) {
  platform::SetClipboard(nullptr);
  platform::CurrentClipboard().SetText("x");
  EXPECT_EQ(platform::CurrentClipboard().GetText(), "x");
  platform::MemoryClipboard mine;
  platform::SetClipboard(&mine);
  EXPECT_EQ(platform::CurrentClipboard().GetText(), "");
  platform::SetClipboard(nullptr);
  platform::CurrentClipboard().SetText("");
}
