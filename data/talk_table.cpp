/*
 * Loads the talk texts, turns their number tags into plain digits and answers lookups by talk id.
 * Both load paths empty the index first and end in Finish, which rewrites tagged records in place
 * and builds the index only after a successful load. IndexOf turns an id into the record number
 * that Text and Record take.
 */
#include "data/talk_table.h"

#include <charconv>

#include "data/robot_talk_layouts.h"
#include "data/table_indexing.h"
#include "platform/singletons.h"

TFTalk* TalkTable = nullptr;
[[maybe_unused]] const bool kTrackedTalkTable = platform::TrackSingleton("TalkTable", TalkTable);

namespace TF = tables::talk_field;

const tables::TableTexts& TFTalk::Texts() {
  static const tables::TableTexts texts{"Talk.Dat missing", "<Error Talk.Dat>",
                                        tables::VersionMismatchText("Talk.dat"),
                                        "Failed to read Talk.Dat, dupe in ID ", ""};
  return texts;
}

TFTalk::TFTalk() : file_(tables::kTalkLayout) {}

void TFTalk::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kTalkLayout), tables::TableNotices());
}

void TFTalk::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                          std::string_view gameName) {
  index_.Clear();
  Finish(file_.Load(keys, Texts(), notices, gameName), notices);
}

void TFTalk::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                           tables::NoticeSink& notices) {
  index_.Clear();
  // The && keeps UnscrambleAll from running on bytes that did not read.
  const bool loaded = file_.ReadBytes(bytes, Texts(), notices) == tables::ReadStatus::Ok &&
                      file_.UnscrambleAll(keys, Texts(), notices);
  Finish(loaded, notices);
}

void TFTalk::Finish(bool loaded, tables::NoticeSink& notices) {
  // Runs after a failed load too: Count() covers just the unscrambled records, so those still show
  // clean numbers while the index stays empty.
  for (uint16_t n = 1; n <= Count(); ++n) {
    const tables::MutableRecordView r = file_.MutableRecord(n);
    const std::string text = tables::RecordView(r).Str(TF::Text, TF::TextCapacity);
    if (text.find("#P") == std::string::npos) continue;
    r.SetStr(TF::Text, TF::TextCapacity, NormalizeNumberTag(text));
  }
  if (!loaded) return;
  tables::IndexById(file_, Count(), TF::Id, index_, Texts().Duplicate, notices);
  file_.ClearVersion();
}

uint16_t TFTalk::IndexOf(uint16_t id) const {
  return index_.Get(id);
}

std::string TFTalk::Text(uint32_t recordNumber) const {
  return Record(recordNumber).Str(TF::Text, TF::TextCapacity);
}

namespace {

// Strips bytes 0 to 32, control characters as well as blanks. The cast keeps bytes from 128 up,
// negative where char is signed, from counting as blanks.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && uint8_t(s.front()) <= ' ')
    s.remove_prefix(1);
  while (!s.empty() && uint8_t(s.back()) <= ' ')
    s.remove_suffix(1);
  return s;
}

// A decimal integer with an optional sign, fitting 32 bits.
bool ParseInt32(std::string_view s, int32_t& out) {
  // from_chars takes a minus sign but no plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end check refuses trailing characters, as in "12x"; ec reports overflow.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string TFTalk::NormalizeNumberTag(std::string_view text) {
  const size_t p = text.find("#P");
  const size_t q = text.find("/#P");
  // The closing mark's own "#P" can be the first one: no tag then.
  if (p == std::string_view::npos || q == std::string_view::npos || q < p + 2)
    return std::string(text.substr(0, TF::TextCapacity));
  // For "a#P 7 /#Pb", p is 1 and q is 6, so the three bytes from 3 are " 7 " and the result is
  // "a7b". An empty tag, "#P/#P", gives "0".
  int32_t number = 0;
  const std::string replacement =
      ParseInt32(Trimmed(text.substr(p + 2, q - p - 2)), number) ? std::to_string(number) : "0";
  std::string out(text.substr(0, p));
  out += replacement;
  out += text.substr(q + 3);
  if (out.size() > TF::TextCapacity) out.resize(TF::TextCapacity);
  return out;
}
