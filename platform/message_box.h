#pragma once
#include <string>
#include <vector>

namespace platform {

// Modal message boxes. The game's texts are byte strings in its code page; a
// box that shows them converts them to UTF-8 at this edge (see
// SetMessageBoxTextConverter). Headless runs record what was asked and answer
// with a preset button.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows Text with the given buttons (none: a single "OK"); answers the
  // index of the one pressed.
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
// A box backed by SDL_ShowMessageBox. Return selects the first button, Escape
// and closing the box the last; a box that cannot be shown prints its text to
// stderr and answers 0.
MessageBoxService& SdlMessageBox();

// Turns a game text into UTF-8 for the SDL box. Until the text subsystem
// installs its code-page converter, texts are passed on unchanged.
using MessageBoxTextConverter = std::string (*)(const std::string& text);
void SetMessageBoxTextConverter(MessageBoxTextConverter convert);

// An OK box with an empty title, the common case.
void ShowMessage(const std::string& Text);

}  // namespace platform
