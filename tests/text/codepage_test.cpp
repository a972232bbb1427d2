#include "text/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// "B0A1 78" -> the bytes B0 A1 78.
std::string Hex(const char* hex) {
  std::string out;
  std::string digits;
  for (const char* p = hex; *p; ++p) {
    if (*p == ' ') continue;
    digits += *p;
    if (digits.size() == 2) {
      out += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return out;
}

std::string ToHex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    out += buf;
  }
  return out;
}

// One double-byte code decoded by glibc; nothing when the code page refuses it.
class Decoder {
 public:
  explicit Decoder(const char* codePage) : cd_(iconv_open("UTF-32LE", codePage)) {}
  ~Decoder() {
    if (Ok()) iconv_close(cd_);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::u32string> operator()(uint16_t code) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    char out[64];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 2, outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0) {
      return std::nullopt;
    }
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1)) return std::nullopt;
    const size_t n = sizeof out - outLeft;
    if (n == 0 || n % 4 != 0) return std::nullopt;
    std::u32string s;
    for (size_t i = 0; i < n; i += 4) {
      s += char32_t(uint8_t(out[i]) | uint8_t(out[i + 1]) << 8 | uint8_t(out[i + 2]) << 16 |
                    uint32_t(uint8_t(out[i + 3])) << 24);
    }
    return s;
  }

 private:
  iconv_t cd_;
};

uint16_t GBCodeAt(int32_t i) {
  return uint16_t((0xA1 + i / 94) << 8 | (0xA1 + i % 94));
}

uint16_t Big5CodeAt(int32_t i) {
  const int32_t col = i % 157;
  return uint16_t((0xA1 + i / 157) << 8 | (col < 63 ? 0x40 + col : 0xA1 + col - 63));
}

uint16_t GBToBig5Of(uint16_t code) {
  return GBToBig5Table[GBIndex(CodeToBytes(code))];
}

uint16_t Big5ToGBOf(uint16_t code) {
  return Big5ToGBTable[Big5Index(CodeToBytes(code))];
}

struct Case {
  const char* from;
  const char* to;
};

// Texts, not just codes, so the stepping over bytes is exercised too.
TEST(CodePage, GBToBig5Texts) {
  const Case cases[] = {
      {"", ""},
      {"616263", "616263"},          // abc
      {"B0", "B0"},                  // a lone final lead byte stays
      {"B0A1 78", "B0DA 78"},        // 啊 then x
      {"61 D6D0 62", "61 A4A4 62"},  // 中 between letters
      {"8A85", "A970"},              // GBK 妳 through the special table
      {"A060 B56B", "C274 CDA2"},    // GBK 燻 and 祂
      {"8140", "8140"},              // another GBK code is copied
      {"F8A1 B0A1", "F8 A1A7 A1"},   // F8 fails the index; A1 B0 (“) pairs next
      {"A1A1", "2020"},              // ideographic space: no counterpart
      {"F7FE", "2020"},              // the last entry
      {"B7A2", "B56F"},              // 发 -> 發
      {"A1", "A1"},                  // lone lead at the end, even a GB one
      {"B0A1 B0", "B0DA B0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToHex(GBToBig5(Hex(c.from))), ToHex(Hex(c.to))) << c.from;
  }
}

TEST(CodePage, Big5ToGBTexts) {
  const Case cases[] = {
      {"", ""},
      {"616263", "616263"},
      {"B0", "B0"},
      {"A140", "2020"},            // ideographic space
      {"B56F BE76", "B7A2 B7A2"},  // 發 and 髮 both -> 发
      {"FA40 FEA1", "FA40 FEA1"},  // leads FA..FE are not Big5 pairs here
      {"A130", "A130"},            // bad trail: both bytes copied
      {"A970", "8A85"},            // 妳 -> GBK
      {"C87D", "2020"},            // lead C8: filler row
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToHex(Big5ToGB(Hex(c.from))), ToHex(Hex(c.to))) << c.from;
  }
}

// Every character the tables are required to convert in a fixed way.
TEST(CodePage, NamedCharacters) {
  // clang-format off
  const std::pair<uint16_t, uint16_t> gbToBig5[] = {
      // The same character.
      {0xB0A1, 0xB0DA}, {0xD6D0, 0xA4A4}, {0xB5C4, 0xAABA}, {0xBAF3, 0xA65A},
      // Traditional forms.
      {0xB7A2, 0xB56F}, {0xB0AE, 0xB752}, {0xC1FA, 0xC073}, {0xCCA8, 0xBB4F}, {0xCBB5, 0xBBA1},
      // Kana, first and last of each row; heavy box drawing ━.
      {0xA4A1, 0xC6E7}, {0xA4F3, 0xC77A}, {0xA5A1, 0xC77B}, {0xA5F6, 0xC7F2}, {0xA9A5, 0xF9F9},
      // Look-alikes.
      {0xA1C3, 0xA14A}, {0xA1DC, 0xA1D8}, {0xA3A4, 0xA244},
      // Big5-HKSCS codes, including the unassigned D7FA..D7FE.
      {0xD8D6, 0xC87D}, {0xD8E9, 0x8BC7}, {0xDCB3, 0x994A}, {0xF6D3, 0x916D}, {0xD7FA, 0x9657},
      {0xD7FB, 0x9658}, {0xD7FC, 0x9659}, {0xD7FD, 0x965A}, {0xD7FE, 0x965B},
      // No counterpart.
      {0xA1A1, 0x2020}, {0xA8A1, 0x2020}, {0xA2B1, 0x2020}, {0xF7FE, 0x2020},
  };
  // clang-format on
  for (auto [gb, big5] : gbToBig5) {
    EXPECT_EQ(GBToBig5Of(gb), big5) << std::hex << gb;
  }
  // clang-format off
  const std::pair<uint16_t, uint16_t> big5ToGB[] = {
      // The same character.
      {0xA4A4, 0xD6D0}, {0xA4E5, 0xCEC4}, {0xAC4F, 0xCAC7},
      // Simplified forms, many to one (to 台, 干 and 发).
      {0xB0EA, 0xB9FA}, {0xC073, 0xC1FA}, {0xB752, 0xB0AE}, {0xA578, 0xCCA8}, {0xBB4F, 0xCCA8},
      {0xBBE4, 0xCCA8}, {0xC269, 0xCCA8}, {0xA47A, 0xB8C9}, {0xB746, 0xB8C9}, {0xBA6D, 0xB8C9},
      {0xB56F, 0xB7A2}, {0xBE76, 0xB7A2},
      // Small forms to full width, light box drawing to heavy.
      {0xA14D, 0xA3AC}, {0xA151, 0xA3BB}, {0xA17D, 0xA3A8}, {0xA271, 0xA9EF}, {0xA27A, 0xA9B3},
      // The three GBK results; the ideographic space.
      {0xA970, 0x8A85}, {0xC274, 0xA060}, {0xCDA2, 0xB56B}, {0xA140, 0x2020},
  };
  // clang-format on
  for (auto [big5, gb] : big5ToGB) {
    EXPECT_EQ(Big5ToGBOf(big5), gb) << std::hex << big5;
  }
}

TEST(CodePage, IndexesAndTests) {
  EXPECT_EQ(GBIndex(Hex("B0")), -1);
  EXPECT_EQ(GBIndex(Hex("A1A1")), 0);
  EXPECT_EQ(GBIndex(Hex("F7FE")), 8'177);
  EXPECT_EQ(GBIndex(Hex("A0A1")), -94);  // no range test
  EXPECT_EQ(Big5Index(Hex("A140")), 0);
  EXPECT_EQ(Big5Index(Hex("A1A1")), 63);
  EXPECT_EQ(Big5Index(Hex("F9FE")), 13'972);
  EXPECT_EQ(Big5Index(Hex("A180")), -1);
  EXPECT_EQ(Big5Index(Hex("A1")), -1);
  EXPECT_EQ(GBSpecialIndex(Hex("A060")), 0);
  EXPECT_EQ(GBSpecialIndex(Hex("8A85")), 1);
  EXPECT_EQ(GBSpecialIndex(Hex("B56B")), 2);
  EXPECT_EQ(GBSpecialIndex(Hex("B56C")), -1);
  EXPECT_EQ(GBSpecialIndex(Hex("8A")), -1);
  EXPECT_EQ(CodeToBytes(0xB0A1), Hex("B0A1"));

  EXPECT_TRUE(IsBig5Char(Hex("F9FE")));
  EXPECT_FALSE(IsBig5Char(Hex("FA40")));
  EXPECT_FALSE(IsBig5Char(Hex("A17F")));
  EXPECT_FALSE(IsBig5Char(Hex("A1")));
  EXPECT_TRUE(IsGBChar(Hex("FEFE")));
  EXPECT_FALSE(IsGBChar(Hex("A1A0")));
  EXPECT_FALSE(IsGBChar(Hex("A1")));
  const std::string lone = Hex("B0");  // c_str() supplies the terminating zero
  EXPECT_FALSE(IsBig5CharP(lone.c_str()));
  EXPECT_TRUE(IsBig5CharP(Hex("A440").c_str()));
}

TEST(CodePage, TableStructure) {
  for (int32_t i = 0; i < kBig5ToGBTableSize; ++i) {
    const int lead = Big5CodeAt(i) >> 8;
    if (lead == 0xC7 || lead == 0xC8 || lead >= 0xFA) {
      ASSERT_EQ(Big5ToGBTable[i], kCodeFiller) << std::hex << Big5CodeAt(i);
    }
  }
  for (int32_t i = 0; i < kGBToBig5TableSize; ++i) {
    const int lead = GBCodeAt(i) >> 8;
    if (lead >= 0xAA && lead <= 0xAF) {
      ASSERT_EQ(GBToBig5Table[i], kCodeFiller) << std::hex << GBCodeAt(i);
    }
  }
  for (int32_t s = 3; s < kGBSpecialTableSize; ++s)
    EXPECT_EQ(GBSpecialTable[s], kCodeFiller);

  // Kana in order, heavy box drawing onto the 29 double-line codes F9DD..F9F9.
  std::vector<uint16_t> kana;
  for (int32_t i = 0; i < 83; ++i)
    kana.push_back(GBToBig5Of(uint16_t(0xA4A1 + i)));
  for (int32_t i = 0; i < 86; ++i)
    kana.push_back(GBToBig5Of(uint16_t(0xA5A1 + i)));
  for (size_t k = 1; k < kana.size(); ++k) {
    EXPECT_EQ(Big5Index(CodeToBytes(kana[k])), Big5Index(CodeToBytes(kana[k - 1])) + 1) << k;
  }
  std::vector<int> boxUses(29, 0);
  for (int32_t i = 0; i < kGBToBig5TableSize; ++i) {
    const uint16_t v = GBToBig5Table[i];
    if (v >= 0xF9DD && v <= 0xF9F9) {
      EXPECT_EQ(GBCodeAt(i) >> 8, 0xA9) << std::hex << GBCodeAt(i);
      ++boxUses[v - 0xF9DD];
    }
  }
  EXPECT_EQ(boxUses, std::vector<int>(29, 1));
}

// glibc decides what a valid code is; the tables come from other data too.
TEST(CodePage, EveryResultIsACodeOfTheTargetPage) {
  Decoder gb2312("GB2312"), gbk("GBK"), big5("BIG5"), hkscs("BIG5-HKSCS");
  ASSERT_TRUE(gb2312.Ok() && gbk.Ok() && big5.Ok() && hkscs.Ok());

  for (int32_t i = 0; i < kGBToBig5TableSize; ++i) {
    const uint16_t v = GBToBig5Table[i];
    if (v == kCodeFiller) continue;
    EXPECT_TRUE(big5(v) || hkscs(v)) << std::hex << GBCodeAt(i) << " -> " << v;
  }
  for (int32_t s = 0; s < kGBSpecialTableSize; ++s) {
    if (GBSpecialTable[s] != kCodeFiller) {
      EXPECT_TRUE(big5(GBSpecialTable[s])) << s;
    }
  }
  std::vector<uint16_t> gbkOnly;
  for (int32_t i = 0; i < kBig5ToGBTableSize; ++i) {
    const uint16_t v = Big5ToGBTable[i];
    if (v == kCodeFiller || gb2312(v)) continue;
    EXPECT_TRUE(gbk(v)) << std::hex << Big5CodeAt(i) << " -> " << v;
    gbkOnly.push_back(Big5CodeAt(i));
  }
  EXPECT_EQ(gbkOnly, (std::vector<uint16_t>{0xA970, 0xC274, 0xCDA2}));
}

// Catches a shifted row or column in either table: a GB character that maps
// to the very same character in Big5 converts back to itself (light box
// drawing excepted, which turns heavy on the way back).
TEST(CodePage, SameCharactersConvertBack) {
  Decoder gb2312("GB2312"), big5("BIG5");
  int checked = 0;
  for (int32_t i = 0; i < kGBToBig5TableSize; ++i) {
    const uint16_t g = GBCodeAt(i);
    const uint16_t b = GBToBig5Table[i];
    if (b == kCodeFiller || !IsBig5Char(CodeToBytes(b))) continue;
    const auto gc = gb2312(g);
    if (!gc || gc != big5(b) || ((*gc)[0] >= 0x2500 && (*gc)[0] <= 0x257F)) continue;
    ++checked;
    EXPECT_EQ(Big5ToGBOf(b), g) << std::hex << g << " -> " << b;
  }
  EXPECT_GT(checked, 4'000);
}

}  // namespace
