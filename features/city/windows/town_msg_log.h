#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city notices as the log files keep them: 109 bytes each (length, 100
// text bytes of which only the first length count, the time as a
// little-endian double), back to back without a header.
struct TTownMsgRecord {
  static constexpr size_t kSize = 109;
  static constexpr size_t kTextBytes = 100;

  uint8_t Length = 0;
  std::array<char, kTextBytes> Text{};
  double Time = 0;

  // The first 100 bytes of the text.
  static TTownMsgRecord Make(std::string_view text, double time);
  bool Empty() const { return Length == 0; }
  std::string_view View() const;
  // Same time and same significant text bytes.
  bool SameMessage(const TTownMsgRecord& other) const;
  void Encode(std::string& out) const;
  // A length byte above 100 is taken as 100.
  static TTownMsgRecord Decode(const uint8_t* bytes);
};

// Every whole record of a file's bytes; a trailing partial record is left out.
std::vector<TTownMsgRecord> DecodeTownMsgs(const uint8_t* bytes, size_t size);
std::string EncodeTownMsgs(const std::vector<TTownMsgRecord>& records);
// The records in order without the repeats of an earlier one, at most 1,000.
std::vector<TTownMsgRecord> WithoutRepeats(const std::vector<TTownMsgRecord>& records);

// The message folder of a server and character ("user\Server<n>\TownMsgLog<k>",
// the server rounded down to ten in a server group, the key the character's id
// combined with the installation's file-id setting) and its server folder.
std::string TownMsgServerFolder(uint16_t server, bool grouped);
std::string TownMsgFolder(uint16_t server, bool grouped, uint32_t charId);

// The files of the installation the log reads and writes; false on failure.
bool ReadTownMsgFile(const std::string& name, std::vector<TTownMsgRecord>& out);
// Rewrites a file through a temporary one, making the folders above it.
bool WriteTownMsgFile(const std::string& name, const std::vector<TTownMsgRecord>& records);
void RemoveTownMsgFile(const std::string& name);
