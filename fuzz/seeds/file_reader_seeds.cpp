// Seeds of the file readers opened by name: the event archive, the
// ground-object archive, the archive and pack files, the row table, the
// small text files and the status records.
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/event_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/settings_writers.h"
#include "fixtures/sound_writers.h"
#include "fixtures/start_writers.h"
#include "fixtures/swm_writers.h"
#include "fixtures/wem_writers.h"
#include "fuzz/seeds/file_reader_seeds.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

using fixtures::Bytes;

// The selector byte, then the file.
Bytes Picked(uint8_t selector, const Bytes& file) {
  Bytes out{selector};
  out.insert(out.end(), file.begin(), file.end());
  return out;
}

Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

}  // namespace

void WriteEventArchiveSeeds(const std::string& root) {
  using fixtures::MakeEventArchive;
  const std::string t = "event_archive";
  const Bytes scene = fixtures::MakeEventFile(fixtures::SampleSceneEvents());
  WriteSeed(root, t, "two_scenes",
            MakeEventArchive({{100, scene}, {200, fixtures::MakeEventFile({})}},
                             {{100, 1, "Town"}, {200, 4, "Field"}}));
  WriteSeed(root, t, "repeated_scene", MakeEventArchive({{100, scene}, {100, Bytes{1, 2}}}));
  WriteSeed(root, t, "entry_past_end",
            MakeEventArchive({{100, scene, -1, 0x7FFFFFF0}, {7, Bytes{1}, 0xFFFFFFF0}}));
  WriteSeed(root, t, "count_too_large", MakeEventArchive({{100, scene}}, {}, 5000));
  WriteSeed(root, t, "count_zero", MakeEventArchive({}, {}, 0));
  WriteSeed(root, t, "short", Bytes(11, 0));
}

void WriteGroundObjSeeds(const std::string& root) {
  using fixtures::WemRecord;
  const std::string t = "ground_obj";
  WemRecord still{101, 0, 2, 1, 0, 64, 48};
  WemRecord animated{102, 5, 1, 3, 120, 32, 96, 200, 3};
  WemRecord started = animated;
  started.Number = 103;
  started.HasStartFrame = true;
  started.StartFrame = 2;
  WemRecord noFrames{104, 0, 0, 0, 0, 10, 10};
  WemRecord deep{105, 0, 0x7FFFFFFF, 2, 50, 8, 8};
  WriteSeed(root, t, "objects",
            fixtures::MakeWemArchive({still, animated, started, noFrames, deep}));
  WemRecord frameBeyond = started;
  frameBeyond.StartFrame = 9;
  WriteSeed(root, t, "start_frame_beyond", fixtures::MakeWemArchive({frameBeyond}));
  // A record cut short and an entry past the end.
  WriteSeed(root, t, "short_and_past_end",
            fixtures::MakeTrailingIndexArchive(
                {{"106.wem", Bytes(12, 1)}, {"107.wem", fixtures::MakeWemRecord(still)}}));
  WriteSeed(root, t, "empty", Bytes{});
}

void WriteSwmDataSeeds(const std::string& root) {
  using fixtures::SwmRecord;
  const std::string t = "swm_data";
  SwmRecord building;
  building.Number = 20300;
  building.Picture = 20300;
  building.Pairs = {{1, 2}, {-3, 4}};
  building.Strips = {{0, 40}, {50, 0}, {100, -20}};
  SwmRecord gate = building;
  gate.Number = 20460;
  gate.Frames = 4;
  gate.BaseStyle = 7;
  SwmRecord cut = building;
  cut.Number = 20461;
  cut.CutAt = 26 + 8 + 12;  // ends after its strips
  WriteSeed(root, t, "elements", fixtures::MakeSwmArchive({cut, building, gate}));
  SwmRecord many = building;
  many.Number = 1;
  many.StripCountOverride = 31;
  SwmRecord pairs = building;
  pairs.Number = 2;
  pairs.PairCountOverride = 200;
  SwmRecord kind = building;
  kind.Number = 3;
  kind.Kind = 7;
  WriteSeed(root, t, "malformed", fixtures::MakeSwmArchive({many, pairs, kind}));
  SwmRecord fixedCut = building;
  fixedCut.CutAt = 9;
  WriteSeed(root, t, "fixed_fields_cut", fixtures::MakeSwmArchive({fixedCut}));
  WriteSeed(root, t, "entry_past_end",
            fixtures::MakeTrailingIndexArchive(
                {{"7.swm", fixtures::MakeSwmRecord(building)}, {"8.swm", Bytes(3, 2)}}));
  WriteSeed(root, t, "empty", Bytes{});
}

void WriteArchiveFilesSeeds(const std::string& root) {
  const std::string t = "archive_files";
  const Bytes archive = fixtures::MakeTrailingIndexArchive(
      {{"1.wem", Bytes{1, 2, 3}}, {"music.ogg", {}}, {"long_name_of_twenty_chars.ogg", Bytes{4}}});
  WriteSeed(root, t, "archive", Picked(0, archive));
  Bytes lying = archive;
  fixtures::SetLe16(lying, lying.size() - 2, 40);
  WriteSeed(root, t, "archive_count_too_large", Picked(0, lying));
  const std::vector<fixtures::PackEntry> entries = {
      {"Icon.bmp", Bytes(40, 7)}, {"ICON.bmp", Bytes(3, 1)}, {"Empty.bmp", {}}};
  WriteSeed(root, t, "pack_first", Picked(1, fixtures::MakePackFirstFormat(entries)));
  WriteSeed(root, t, "pack_second", Picked(2, fixtures::MakePackSecondFormat(entries)));
  Bytes past = fixtures::MakePackFirstFormat(entries);
  fixtures::SetLe32(past, fixtures::PackEntryOffset(1, false) + 24, 0xFFFFFFF0u);
  WriteSeed(root, t, "pack_payload_past_end", Picked(1, past));
  Bytes many = fixtures::MakePackSecondFormat(entries);
  fixtures::SetLe16(many, 0, 900);
  WriteSeed(root, t, "pack_count_too_large", Picked(2, many));
}

void WritePxlBitsSeeds(const std::string& root) {
  const std::string t = "pxl_bits";
  const std::vector<uint8_t> codes = {0, 1, 2, 4, 5, 6, 8, 9, 10, 3, 15};
  WriteSeed(root, t, "rows", fixtures::MakePxlBits(1792, 800, {{0, 0, codes}, {5, 3, codes}}));
  WriteSeed(
      root, t, "rows_outside",
      fixtures::MakePxlBits(1792, 800, {{-1, 0, codes}, {23, 9'999, codes}, {400, 1, codes}}));
  WriteSeed(root, t, "pitch_odd", fixtures::MakePxlBits(17, 3, {{1, 1, Bytes(40, 10)}}));
  WriteSeed(root, t, "pitch_negative", fixtures::MakePxlBits(-32, -1, {{0, 0, codes}}));
  WriteSeed(root, t, "header_only", fixtures::MakePxlBits(1792, 800, {}));
  WriteSeed(root, t, "short_header", Bytes(19, 1));
}

void WriteTextFilesSeeds(const std::string& root) {
  const std::string t = "text_files";
  WriteSeed(root, t, "settings",
            Picked(0, Text("# comment\nlogin.reconnect_key = 0x7fffffffffffffff\n"
                           ";x\n  login.movie_player=  /bin/true  \nnovalue\n=\n")));
  WriteSeed(root, t, "start_info",
            Picked(1, fixtures::MakeTextLines({"1", "2", "99999999999", "-3"})));
  WriteSeed(root, t, "start_info_empty", Picked(1, Bytes{}));
  WriteSeed(root, t, "agreement",
            Picked(2, fixtures::MakeAgreementDat({"Terms", "", "More"}, 0x5A)));
  Bytes cut = fixtures::MakeAgreementDat({"A line", "B"}, 0x5A);
  cut[0] = 200;
  WriteSeed(root, t, "agreement_record_past_end", Picked(2, cut));
  WriteSeed(root, t, "sound_table",
            Picked(3, fixtures::MakeTextLines({"heading", "W001.wav", "", "W003.wav"})));
  WriteSeed(root, t, "saved_accounts",
            Picked(4, fixtures::MakeTextLines({"alice", "", "bob", "alice", "\xA4\x5D"})));
  WriteSeed(
      root, t, "save_file",
      Picked(5, fixtures::MakeTextLines({"x=1", "TopLine=12", "TopLine=99999999999999999999"})));
  fixtures::TalkSettingsOptions talk;
  talk.User = 1;
  talk.Values = {{"FormSizeW", "99999999999"}, {"MsgChannel", "-4"}};
  talk.Before = {"[Other]", "A=1"};
  WriteSeed(root, t, "talk_settings",
            Picked(6, Text(fixtures::SettingsFileText(fixtures::TalkSettingsLines(talk)))));
  fixtures::TalkSettingsOptions system;
  system.User = 1;
  system.Omit = {"ChannelColor6"};
  system.Values = {{"musicVolume", "11"}, {"HumInfo4", "-3"}, {"BattleSwitch", "300"}};
  system.Before = {"[Talk]", "MUSICON=", "=5", "emotion2=7"};
  WriteSeed(root, t, "system_settings",
            Picked(6, Text(fixtures::SettingsFileText(fixtures::SystemSettingsLines(system)))));
  WriteSeed(root, t, "message_skin", Picked(7, Text(" -12 \r\n2\r\n")));
  WriteSeed(root, t, "message_skin_long", Picked(7, Text("123456789012\r\n")));
  WriteSeed(root, t, "login_set", Picked(8, Text("1\r\n")));
  WriteSeed(root, t, "login_set_huge", Picked(8, Text("-99999999999999\n")));
  WriteSeed(root, t, "player_path", Picked(9, Text("/opt/player \"x\"\r\nignored\r\n")));
}

void WriteStatusPortSeeds(const std::string& root) {
  const std::string t = "status_port";
  // Servers 1 and 2 (the group on show), one above the table, a last part.
  const Bytes records{1, 0, 3, 2, 0, 6, 0x10, 0x27, 1, 0xFF, 0xFF, 2, 1, 0};
  for (const uint8_t piece : {0, 1, 2, 4, 7})
    WriteSeed(root, t, "pieces_" + std::to_string(piece + 1), Picked(piece, records));
}

}  // namespace fuzzseeds
