#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;
namespace registration {
class WindowRegistry;
}

// The opponent list of the dodge game's two-player variant: twenty name
// buttons in two columns over "PKlist". The client never enables the
// variant, so nothing shows the window; the server's 57/12 still fills and
// empties its names.
class TSport_DodgeMissile_Form : public TFq_Form {
 public:
  static constexpr int32_t kNames = 20;  // buttons 1..20
  static constexpr const char* kNoName = "....";

  TSport_DodgeMissile_Form();
  ~TSport_DodgeMissile_Form() override;

  std::array<TFq_Button*, kNames + 1> Names{};
  // The last slot the server listed a name in.
  int32_t Count = 0;

  // Count 0 and every caption "....".
  void ResetList();
  // Slots outside 1..20 are ignored.
  void SetName(int32_t Slot, const std::string& Name);
  std::string NameAt(int32_t Slot) const;
};

extern TSport_DodgeMissile_Form* DodgeMissileForm;

void RegisterWindowClasses_dodgeMissile(registration::WindowRegistry& Factories);
