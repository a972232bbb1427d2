#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}  // namespace registration

// The event code window: a scene event hands the player an account code
// (to be used outside the game). The server opens it; the player asks for
// the code; the code shows in the field and in the chat log. Every hide
// lets the waiting scene event go on.
class TGetSerialNumberForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 400;
  static constexpr int32_t kHeight = 247;
  static constexpr size_t kCodeLength = 9;
  static constexpr int32_t kNoticeMs = 2000;

  TGetSerialNumberForm();

  // Replies, payload from the minor on.
  void RevOpen(std::string_view payload);   // 41/1
  void RevCode(std::string_view payload);   // 41/2
  void RevTaken(std::string_view payload);  // 41/3

  // The get-code button: 41/1 with the selected target's index.
  void RequestCode();
  // Always hands back to the event (20/6), even when already hidden.
  void Hide() override;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* GetCodeButton = nullptr;
  TFq_Editor* CodeField = nullptr;
};

extern TGetSerialNumberForm* GetSerialNumberForm;

inline constexpr const char* kSerialReceived = "Received:";
inline constexpr const char* kSerialAlreadyReceived = "Sorry, already received!";

void RegisterWindowClasses_eventcode(registration::WindowRegistry& Factories);
