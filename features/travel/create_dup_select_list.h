#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/lists/select_text.h"

// The instance rows of the creation window: a title line per instance (tag 1
// for the event instances, drawn with "(Event)") and, in step with the lines,
// the texts the window's details show.
class TCreateDupSelectList : public TFq_SelectText {
 public:
  explicit TCreateDupSelectList(TFq_GrBasic* Parent = nullptr);

  std::vector<std::string> SceneIds;  // decimal
  std::vector<std::string> LevelTexts;
  std::vector<std::string> TimeTexts;
  std::vector<std::string> MaxPlayersTexts;
  std::vector<std::string> HourlyFlags;  // decimal
  std::vector<std::string> Descriptions;

  // Appends the instance of a scene; false (nothing added) for scene 0, a
  // scene the table lacks or one the server hides.
  bool AddInstance(uint16_t SceneId);
  // The scene id of row Row; 0 for a row outside the list or a text that is
  // no number.
  uint16_t SceneIdOf(int32_t Row) const;

  void DeleteLine(int32_t Index) override;
  void Clear() override;
};

// The instances whose mark ids are the odd numbers 40033..40111.
bool IsEventInstanceMark(int32_t MarkId);
