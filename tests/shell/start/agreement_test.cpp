/*
 * Checks the licence agreement from bytes to button press: how scrambled records decode into
 * lines, which file or built-in text the form takes, which captions it shows and which modal
 * result an answer gives. The form does its choosing in the constructor, from the files, key and
 * parameters in its Setup, so each test fills the Setup first and then reads the finished form or
 * shows it through a preset prompt.
 */
#include <gtest/gtest.h>

#include <optional>

#include "fixtures/start_writers.h"
#include "platform/prompt.h"
#include "shell/start/agreement.h"
#include "tests/shell/start/start_test_files.h"

namespace {

using AgreementLines = std::vector<std::string>;
constexpr uint8_t kKey = 0x3C;

// A record is a plain length byte followed by that many bytes XORed with the key: "x" is stored as
// 1, 0x44, since 0x78 ^ 0x3C is 0x44. A length byte that is the very last byte is ignored whatever
// its value, so {0, 0} gives one empty line, not two. A length that runs past the end after some
// data fails the whole decode.
TEST(AgreementRecords, DecodeEdges) {
  const struct {
    const char* what;
    fixtures::Bytes bytes;
    bool ok;
    AgreementLines lines;
  } cases[] = {
      {"empty file", {}, true, {}},
      {"two lines", fixtures::MakeAgreementDat({"ab", "\xA4\xA4"}, kKey), true, {"ab", "\xA4\xA4"}},
      {"empty record inside", {0, 1, 'x' ^ kKey}, true, {"", "x"}},
      {"lone length byte 0 at the end", {1, 'x' ^ kKey, 0}, true, {"x"}},
      {"lone length byte 5 at the end", {1, 'x' ^ kKey, 5}, true, {"x"}},
      {"two zero records: the last is alone", {0, 0}, true, {""}},
      {"truncated record", {1, 'x' ^ kKey, 4, 'a' ^ kKey, 'b' ^ kKey}, false, {"kept"}},
      {"255 bytes",
       fixtures::MakeAgreementDat({std::string(255, 'z')}, kKey),
       true,
       {std::string(255, 'z')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old line shows both outcomes: success replaces the list, even with nothing for an empty
    // file, and failure leaves it untouched.
    AgreementLines lines{"kept"};
    EXPECT_EQ(DecodeAgreementRecords(c.bytes, kKey, lines), c.ok);
    EXPECT_EQ(lines, c.lines);
  }
}

struct TextCase {
  const char* what;
  std::vector<std::pair<std::string, fixtures::Bytes>> files;
  FailingFiles::Op failOp;
  std::string failName;                    // empty: nothing fails
  // An empty list differs from no value: it expects a form with no text at all.
  std::optional<AgreementLines> expected;  // nothing: the built-in text
};

TEST(Agreement, TextChoice) {
  const AgreementLines dat{"dat line 1", "dat line 2"};
  const AgreementLines txt{"txt line"};
  const fixtures::Bytes datBytes = fixtures::MakeAgreementDat(dat, kKey);
  const fixtures::Bytes txtBytes = fixtures::MakeTextLines(txt);
  ASSERT_FALSE(datBytes.empty());
  // The last record still claims 10 bytes but only 9 remain, so decoding fails. The form then
  // keeps its built-in text and does not fall back to the .txt file.
  const fixtures::Bytes truncated(datBytes.begin(), datBytes.end() - 1);
  fixtures::Bytes loneZero = datBytes;
  loneZero.push_back(0);
  // The second line of Sinfo.txt selects the language; with it the form reads Agrees.txt and
  // ignores the Agree files, even when they are the only ones there.
  const fixtures::Bytes simplified = fixtures::MakeTextLines({"", "Simplified"});
  const TextCase cases[] = {
      {"no file", {}, FailingFiles::kRead, "", std::nullopt},
      {".dat over .txt",
       {{"txt/Agree.dat", datBytes}, {"txt/Agree.txt", txtBytes}},
       FailingFiles::kRead,
       "",
       dat},
      {".txt alone", {{"txt/Agree.txt", txtBytes}}, FailingFiles::kRead, "", txt},
      {"names in any case", {{"TXT/agree.DAT", datBytes}}, FailingFiles::kRead, "", dat},
      {"truncated .dat keeps the built-in",
       {{"txt/Agree.dat", truncated}, {"txt/Agree.txt", txtBytes}},
       FailingFiles::kRead,
       "",
       std::nullopt},
      {"unreadable .dat keeps the built-in",
       {{"txt/Agree.dat", datBytes}, {"txt/Agree.txt", txtBytes}},
       FailingFiles::kRead,
       "txt\\Agree.dat",
       std::nullopt},
      {"lone length byte 0 adds no line",
       {{"txt/Agree.dat", loneZero}},
       FailingFiles::kRead,
       "",
       dat},
      {"unreadable .txt empties the text",
       {{"txt/Agree.txt", txtBytes}},
       FailingFiles::kRead,
       "txt\\Agree.txt",
       AgreementLines{}},
      {"Simplified with only the Traditional files",
       {{"Sinfo.txt", simplified}, {"txt/Agree.dat", datBytes}, {"txt/Agree.txt", txtBytes}},
       FailingFiles::kRead,
       "",
       std::nullopt},
      {"Simplified files",
       {{"Sinfo.txt", simplified}, {"txt/Agrees.txt", txtBytes}, {"txt/Agree.dat", datBytes}},
       FailingFiles::kRead,
       "",
       txt},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps one case's files from deciding the next.
    StartFolder folder;
    for (const auto& [name, bytes] : c.files)
      folder.Write(name, bytes);
    FailingFiles files;
    if (!c.failName.empty()) files.Fail(c.failOp, c.failName);
    TForm3::Setup setup;
    setup.Files = &files;
    setup.Key = kKey;
    const TForm3 form(setup);
    EXPECT_EQ(form.Memo1, c.expected.value_or(TForm3::BuiltInText()));
  }
}

TEST(Agreement, CaptionsFollowTheLanguage) {
  StartFolder folder;
  TForm3::Setup setup;
  setup.Files = &InstallFolderFiles();
  // The second parameter sets the language here: "1" gives Language 1 and "2" gives Language 2.
  setup.Params = {"1", "1", "0"};
  const TForm3 simplified(setup);
  EXPECT_EQ(simplified.Language, 1);
  EXPECT_EQ(simplified.Caption, "Game Online Licence Agreement");
  EXPECT_EQ(simplified.AgreeCaption, " OK ");
  EXPECT_EQ(simplified.DisAgreeCaption, "Cancel");
  setup.Params = {"1", "2", "0"};
  const TForm3 traditional(setup);
  EXPECT_EQ(traditional.Language, 2);
  EXPECT_EQ(traditional.Caption, "Game Licence");
  EXPECT_EQ(traditional.AgreeCaption, " OK");
}

// Closing the window counts as refusing. With no parameters set, the form uses the same title as
// Language 2.
TEST(Agreement, AnswersGiveTheModalResult) {
  StartFolder folder;
  folder.Write("txt/Agree.txt", fixtures::MakeTextLines({"one", "two"}));
  TForm3::Setup setup;
  setup.Files = &InstallFolderFiles();
  const struct {
    platform::AgreementAnswer answer;
    int result;
  } cases[] = {{platform::AgreementAnswer::Agree, modal::mrOk},
               {platform::AgreementAnswer::DisAgree, modal::mrCancel},
               {platform::AgreementAnswer::Closed, modal::mrCancel}};
  for (const auto& c : cases) {
    // Form and prompt are made anew for each answer, so exactly one recorded agreement means that
    // ShowModal asked once.
    TForm3 form(setup);
    platform::PresetPrompt prompt(c.answer);
    EXPECT_EQ(form.ShowModal(prompt), c.result);
    ASSERT_EQ(prompt.Agreements.size(), 1u);
    EXPECT_EQ(prompt.Agreements[0].Title, "Game Licence");
    // Lines are joined by a newline, with none after the last.
    EXPECT_EQ(prompt.Agreements[0].Text, "one\ntwo");
    EXPECT_EQ(prompt.Agreements[0].Buttons, (AgreementLines{" OK", "Cancel"}));
  }
}

}  // namespace
