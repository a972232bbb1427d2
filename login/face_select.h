#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;

// What the face selection's OK keeps.
struct TVu_FaceObject {
  std::string Name;
  std::string Second;
  uint8_t Face = 0;
};

// A small creation window with seven faces and a name. Nothing opens it
// (creation goes through the creation window); shown, it behaves as its own
// window: its OK asks for 9/0, which no request row builds, so nothing is
// sent.
class TVu_FaceSel : public TFq_Form {
 public:
  TVu_FaceSel();

  uint8_t Face = 1;  // 1..7
  TVu_FaceObject Choice;
  TFq_Editor* NameBox = nullptr;

  void PrevFace();
  void NextFace();
  void Confirm();
  // Back to the character list with its doors.
  void Cancel();
  // The panel, then the current face.
  void Paint() override;
};

extern TVu_FaceSel* FaceSelForm;
