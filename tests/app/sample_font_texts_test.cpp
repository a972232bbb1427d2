// Every full-width character that a text of the program or of the demo
// server can show has a glyph in the sample installation's fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_font.h"

namespace {

namespace fs = std::filesystem;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of the string literal whose opening quote is at i; i moves past
// its closing quote.
std::string StringLiteral(std::string_view src, size_t& i) {
  std::string out;
  size_t j = i + 1;
  while (j < src.size() && src[j] != '"') {
    if (src[j] != '\\' || j + 1 >= src.size()) {
      out += src[j++];
      continue;
    }
    const char k = src[j + 1];
    if (k == 'x') {
      int value = 0;
      j += 2;
      while (j < src.size() && HexDigit(src[j]) >= 0)
        value = (value * 16 + HexDigit(src[j++])) & 0xFF;
      out += char(value);
    } else if (k >= '0' && k <= '7') {
      int value = 0;
      ++j;
      for (int d = 0; d < 3 && j < src.size() && src[j] >= '0' && src[j] <= '7'; ++d)
        value = value * 8 + (src[j++] - '0');
      out += char(value & 0xFF);
    } else {
      const std::string_view from = "ntrabfv", to = "\n\t\r\a\b\f\v";
      const size_t e = from.find(k);
      out += e == std::string_view::npos ? k : to[e];
      j += 2;
    }
  }
  i = j + 1;
  return out;
}

// The bytes of each run of adjacent string literals of a source: a Big5
// pair may be split over two literals of one run.
std::vector<std::string> Literals(std::string_view src) {
  std::vector<std::string> runs;
  std::string run;
  bool inRun = false;
  size_t i = 0;
  while (i < src.size()) {
    const char c = src[i];
    if (src.substr(i, 2) == "//") {
      i = std::min(src.find('\n', i), src.size());
    } else if (src.substr(i, 2) == "/*") {
      const size_t end = src.find("*/", i + 2);
      i = end == std::string_view::npos ? src.size() : end + 2;
    } else if (c == '\'' && (i == 0 || !std::isalnum(uint8_t(src[i - 1])))) {
      // A character literal (a quote after a digit separates digits).
      size_t j = i + 1;
      while (j < src.size() && src[j] != '\'')
        j += src[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else if (c == '"') {
      run += StringLiteral(src, i);
      inRun = true;
    } else {
      if (inRun && !std::isspace(uint8_t(c))) {
        runs.push_back(std::move(run));
        run.clear();
        inRun = false;
      }
      ++i;
    }
  }
  if (inRun) runs.push_back(std::move(run));
  return runs;
}

bool IsBig5Pair(uint8_t lead, uint8_t trail) {
  return lead >= 0xA1 && lead <= 0xF9 &&
         ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

// Every Big5 character of the product's and the fixtures' literals, with
// the first file that holds it.
std::map<std::pair<uint8_t, uint8_t>, std::string> TextCharacters(const fs::path& root) {
  std::map<std::pair<uint8_t, uint8_t>, std::string> found;
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.starts_with('.') || name.starts_with("build") ||
        name == "tests" || name == "bench" || name == "fuzz" || name == "scripts" ||
        name == "cmake" || name == "User" || name == "sample-install")
      continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(top.path())) {
      const std::string ext = file.path().extension().string();
      if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc")) continue;
      std::ifstream in(file.path(), std::ios::binary);
      const std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& text : Literals(src)) {
        for (size_t k = 0; k < text.size(); ++k) {
          const auto lead = uint8_t(text[k]);
          if (lead < 0x80 || k + 1 >= text.size()) continue;
          const auto trail = uint8_t(text[k + 1]);
          if (IsBig5Pair(lead, trail))
            found.emplace(std::pair{lead, trail}, fs::relative(file.path(), root).string());
          ++k;
        }
      }
    }
  }
  return found;
}

bool GlyphBlank(const fixtures::Bytes& font, fixtures::FontFile file, uint8_t lead, uint8_t trail) {
  const fixtures::FontFormat& f = fixtures::FontFormatOf(file);
  const size_t at = size_t(fixtures::Big5GlyphIndex(lead, trail)) * size_t(f.GlyphBytes());
  if (at + size_t(f.GlyphBytes()) > font.size()) return true;
  return std::all_of(font.begin() + std::ptrdiff_t(at),
                     font.begin() + std::ptrdiff_t(at) + f.GlyphBytes(),
                     [](uint8_t b) { return b == 0; });
}

TEST(SampleFontTexts, LiteralsJoinAcrossLinesAndSkipCommentsAndCharacters) {
  const std::vector<std::string> runs = Literals(
      "const char* a = \"\\xA8\"\n    \"\\xEC\";  // a pair over two literals\n"
      "char q = '\"'; int n = 1'000;\n"
      "/* \"\\xA4\\x40\" is no text here */ const char* b = \"x\\x41y\\101\\n\";\n");
  EXPECT_EQ(runs, (std::vector<std::string>{"\xA8\xEC", "xAyA\n"}));
}

TEST(SampleFontTexts, EveryFullWidthCharacterOfTheProgramsTextsHasAGlyph) {
  const auto found = TextCharacters(CLIENT_SOURCE_DIR);
  // The walk reaches the texts: the magnet's pull question holds 0xA8EC.
  ASSERT_GT(found.size(), 500u);
  EXPECT_TRUE(found.count({0xA8, 0xEC}));
  // The font files as the sample installation writes them.
  const fixtures::TempDir dir;
  fixtures::WriteSampleFonts(dir.Path());
  const auto read = [&dir](fixtures::FontFile file) {
    std::ifstream in(fs::path(dir.Path()) / "Font" / fixtures::FontFormatOf(file).FileName,
                     std::ios::binary);
    return fixtures::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const fixtures::Bytes font12 = read(fixtures::FontFile::Full12);
  const fixtures::Bytes font16 = read(fixtures::FontFile::Full16);
  const fixtures::Bytes font24 = read(fixtures::FontFile::Full24);
  std::string missing;
  for (const auto& [pair, file] : found) {
    const auto [lead, trail] = pair;
    // The full-width blank is blank in any font.
    if (lead == 0xA1 && trail == 0x40) continue;
    if (GlyphBlank(font12, fixtures::FontFile::Full12, lead, trail) ||
        GlyphBlank(font16, fixtures::FontFile::Full16, lead, trail) ||
        GlyphBlank(font24, fixtures::FontFile::Full24, lead, trail)) {
      char code[8];
      std::snprintf(code, sizeof code, "%02X%02X", lead, trail);
      missing += std::string(" ") + code + " (" + file + ")";
    }
  }
  EXPECT_EQ(missing, "") << "run scripts/sample_cjk_chars.py and "
                            "scripts/render_sample_cjk_glyphs.c (see its head)";
}

}  // namespace
