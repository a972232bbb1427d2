#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ProgramFiles;

namespace platform {
class StartPrompt;
}

// The announcement window: the local announcement page and a play button.
// Every way of closing it goes on with the start.
class TForm4 {
 public:
  TForm4(ProgramFiles& files, const std::vector<std::string>& params);  // runs FormCreate

  void FormCreate();
  void Button1Click();
  void FormClose();
  // Shows the page (its absolute path, when the page exists) through the
  // prompt; answers the modal result.
  int ShowModal(platform::StartPrompt& prompt);

  uint16_t StartValue = 0x0102;  // display mode (high byte), language (low byte)
  std::string Caption, Button1Caption;
  std::string Page;  // "index1.html" or "index1s.html"
  bool StayOnTop = false;
  int ModalResult = 0;

  uint8_t DisplayMode() const { return uint8_t(StartValue >> 8); }
  uint8_t Language() const { return uint8_t(StartValue & 0xFF); }

 private:
  ProgramFiles& files_;
  std::vector<std::string> params_;
};
