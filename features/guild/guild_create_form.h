#pragma once
// The guild creation window: the server opens it (39/40), the player types
// the new guild's name and OK sends it (39/1). Every way of closing it ends
// the running NPC event.

#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

class TFq_ArmyCreateForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 210, kHeight = 86;
  static constexpr int32_t kNameBytes = 14;

  TFq_ArmyCreateForm();
  ~TFq_ArmyCreateForm() override;

  TFq_Editor* NameEditor = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  uint8_t TextStyle = 0;

  void SetColor(uint32_t Colour) override;
  void Show() override;
  void Hide() override;
  void EditorEnter();
  void OkClick();
  void ClearName();
  // The name as 39/1 carries it (at most 14 bytes).
  std::string NameText() const;
};

extern TFq_ArmyCreateForm* ArmyCreateForm;

// Whether a name may found a guild on server Server (shown "Don't swear!"
// otherwise): the name check, and on server 3 (or 300-399) no "3-in-one".
bool GuildCreateNameAccepted(std::string_view Name, uint16_t Server);

void RegisterWindowClasses_guildCreate(registration::WindowRegistry& Factories);
// Reply 39/40 (the window shown) and request 39/1 (the name).
void RegisterGuildCreateMessages(net::Dispatcher& Handlers, net::Composer& Builders);
