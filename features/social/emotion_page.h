#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/social/hotkey_file.h"

class TFq_FixedForm;
class TFq_Editor;
class TFq_FixedButton;
class TEmotionImage;
class TActionImage;
class TShortCutImage;
class TAnimateImage;
class TFq_DragItem;
class TFq_GrBasic;

// The social window's actions and emotions page: 24 emotion icons (sent to
// the server as emoticons), 24 action icons (poses played locally), nine
// hot-key slots and five quick phrases. The slots and phrases are those of
// ActionHotKeys(), so the world entry's load of the hot-key file lands here.
class TSocialEmotionPage {
 public:
  static constexpr int32_t kIcons = 24;
  static constexpr int32_t kSlotSize = 34;  // the slot's hit square
  static constexpr std::array<int32_t, 10> kSlotLeft = {0,   32,  67,  102, 137,
                                                        172, 207, 242, 277, 32};
  // Action number 0..24 -> pose code.
  static constexpr std::array<uint8_t, 25> kPoseTable = {
      0, 0, 8, 16, 26, 28, 30, 32, 34, 36, 38, 40, 42, 46, 54, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0};

  explicit TSocialEmotionPage(TFq_FixedForm& Owner);

  void Open();
  void Close();
  void Paint() {}

  // --- State -------------------------------------------------------------------
  uint8_t CurrentEmote = 0;  // emotion number + 100, what 32/1 carries
  int32_t PickedEmotion = 0;
  bool EmotionPicked = false;
  int32_t PickedAction = 0;
  bool ActionPicked = false;
  int32_t GrabbedSlot = 0;
  bool SlotGrabbed = false;
  // Ten emoticon codes the settings file keeps; nothing in the client
  // changes them.
  std::array<int32_t, 10> EmotionShortcuts;

  // --- Controls (index 0 unused) ------------------------------------------------
  std::array<TEmotionImage*, kIcons + 1> EmotionIcons{};
  std::array<TActionImage*, kIcons + 1> ActionIcons{};
  std::array<TEmotionImage*, kHotKeySlots + 1> Slots{};
  std::array<TFq_Editor*, kQuickPhrases + 1> PhraseEditors{};
  std::array<TFq_FixedButton*, kQuickPhrases + 1> PhraseButtons{};
  std::array<TShortCutImage*, 10> ShortCuts{};

  // --- Operations ----------------------------------------------------------------
  void PerformEmotion(int32_t Index);   // 1..24
  void PerformAction(int32_t Index);    // 1..24
  void UseActionSlot(int32_t Index);    // 1..9; others do nothing
  void TypeQuickPhrase(int32_t Index);  // 1..5; others do nothing
  // The slot and phrase step of every release over an icon of the page, at a
  // screen point; false when a grabbed slot was released over itself (the
  // release ends there).
  bool ReleaseOver(int32_t X, int32_t Y);
  // The slot (1..9) whose square holds the screen point strictly; 0 none.
  int32_t SlotAt(int32_t X, int32_t Y) const;
  bool SlotHasPicture(int32_t Index) const;
  // The picks and the grab forgotten.
  void ClearDrag();
  // A press on an icon or a phrase button: the drag item's release comes
  // back here.
  void ArmDrop();
  // The drag item's release: a lifted icon gets its picture, number, hint,
  // tag and click back before the release reaches the control under the
  // mouse. Released on another icon of the page, the drag counts as the
  // click on the icon it began on, so the slot step of the icon below
  // takes the content.
  void DropIcon(TFq_DragItem& Drag, TFq_GrBasic* Target);

  // The local player's hot-key file: read (defaults for a new character
  // when DefaultsWhenMissing), written; the slot pictures follow.
  void LoadHotKeys(bool DefaultsWhenMissing);
  void SaveHotKeys();
  void ClearActionSlots();
  // The ten "emotion" keys into the local player's settings file.
  void SaveEmotionKeys();
  // The slot pictures and phrase editors from ActionHotKeys().
  void ShowHotKeys();

 private:
  TFq_FixedForm& Owner_;
  bool Syncing_ = false;

  void SetSlotLook(int32_t Index);
  void PhraseEdited(int32_t Index);
  void ShowEmoticon();
  bool ActionRefused() const;
};

// The picture of emotion n ("E" + (n + 100)) and of action n.
std::string EmotionPicture(int32_t Number);
std::string ActionPicture(int32_t Number);
