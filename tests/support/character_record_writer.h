#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The record of major 3 (a character's own data) as the server writes it:
// no minor, the id first. Defaults describe an ordinary character standing
// at (400, 300) on map 100.
namespace fixtures {

struct CharacterRecordBuilder {
  uint32_t Id = 5'000;
  uint8_t LookVariant = 1;
  uint16_t Map = 100;
  uint16_t X = 400;
  uint16_t Y = 300;
  uint8_t Figure1 = 3;
  uint8_t Figure2 = 4;
  uint8_t Figure3 = 5;
  uint32_t LookNumber1 = 444'444'444;
  uint32_t LookNumber2 = 444'444'444;
  std::vector<uint16_t> Worn;                       // item ids
  std::vector<std::pair<uint16_t, uint8_t>> Looks;  // item id, look slot
  uint16_t Value = 0;
  uint8_t B1 = 0;
  uint8_t B2 = 0;
  std::string Name = "Ann";
  std::string SecondText;
  uint8_t B3 = 0;
  uint8_t BirthYear = 90;  // 1990
  uint8_t BirthMonth = 5;
  uint8_t BirthDay = 17;
  uint8_t B4 = 0;

  // The whole body, major byte 3 included.
  std::string Body() const;
};

}  // namespace fixtures
