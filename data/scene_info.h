#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

// The named scene entries stored after the scene event files of the event
// archive: each names a scene id with a kind byte. The event manager hands
// the open archive to LoadSceneInfo; the network handlers ask SceneInfoOf for
// the entry of the player's scene.

// One record: 24 bytes in the archive (word scene id, byte kind, a length
// byte and 20 Big5 bytes of name).
struct TSceneInfoRecord {
  static constexpr uint8_t kNameCapacity = 20;

  uint16_t SceneId = 0;
  uint8_t Kind = 0;
  std::string Name;  // at most 20 bytes

  bool operator==(const TSceneInfoRecord&) const = default;
};

// Reads the table at the stream's position (a 16-bit count, then the
// records) and indexes it by scene id. A stream that ends inside the table
// raises platform::EReadError to the caller; the table is then left empty.
void LoadSceneInfo(std::istream& archive, uint64_t position);

// The record of that scene id and kind (the first of the scene's run of
// records); false and an all-zero record when there is none.
bool SceneInfoOf(uint16_t sceneId, uint8_t kind, TSceneInfoRecord& out);

// The records held, 1..SceneInfoCount().
uint16_t SceneInfoCount();
// Empties the table (the state before any load).
void ClearSceneInfo();
