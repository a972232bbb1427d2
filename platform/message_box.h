#pragma once
#include <string>
#include <vector>

namespace platform {

// Modal message boxes. The game's texts are Big5 byte strings; a box that shows
// them converts at this edge. Headless runs record what was asked and answer
// with a preset button.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows Text with the given buttons; answers the index of the one pressed.
  virtual int Show(const std::string& Title, const std::string& Text,
                   const std::vector<std::string>& Buttons) = 0;
};

class RecordingMessageBox : public MessageBoxService {
 public:
  struct Shown {
    std::string Title, Text;
    std::vector<std::string> Buttons;
  };
  int Show(const std::string& Title, const std::string& Text,
           const std::vector<std::string>& Buttons) override;
  std::vector<Shown> Log;
  int Answer = 0;
};

// The box in force (a recording one until a real one is installed).
MessageBoxService& MessageBoxes();
void SetMessageBoxService(MessageBoxService* service);
// A box backed by SDL_ShowMessageBox.
MessageBoxService& SdlMessageBox();

// An OK box, the common case.
void ShowMessage(const std::string& Text);

}  // namespace platform
