#pragma once
#include <cstdint>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The strategic map's city search: a city found by its owner's name is
// announced and brought into view; the first city of a guild found by name
// is highlighted on the map.
class TSearchVillageForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 280;
  static constexpr int32_t kHeight = 190;
  static constexpr size_t kMaxName = 14;

  TSearchVillageForm();
  ~TSearchVillageForm() override;

  TFq_Editor* CityEditor = nullptr;
  TFq_Editor* GuildEditor = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SearchButton = nullptr;
  bool CityFound = false;
  bool GuildFound = false;

  void Close();
  void ClearEditors();
  void Search();

  // Byte by byte, with only the ASCII letters compared without case (also
  // where such a byte trails a double-byte character).
  static bool SameName(std::string_view A, std::string_view B);
};

extern TSearchVillageForm* SearchVillageForm;

void RegisterWindowClasses_searchVillage(registration::WindowRegistry& Factories);
