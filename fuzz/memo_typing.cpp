// Typing, keys, paste and the line operations of the memo and the letter
// memo. Three head bytes pick the memo: flags (bit 0 letter, 1 read-only,
// 2 overwrite, 3 a 152-byte limit, 4 emote pictures), the width in bytes
// and the rows. Then every byte is typed, except 0, which escapes a
// command byte; the commands that carry text take a length byte and that
// many bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/clipboard.h"

namespace {

constexpr uint16_t kKeys[] = {8, 13, 46, 36, 35, 37, 39, 38, 40, 45, 32};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static platform::MemoryClipboard clip;
  platform::SetClipboard(&clip);
  const uint8_t flags = data[0];
  std::unique_ptr<TFq_Memo> memo =
      flags & 1 ? std::make_unique<TLetterMemo>() : std::make_unique<TFq_Memo>();
  // Widths from -1 to 62 bytes, rows from 0 to 15.
  memo->SetBounds(0, 0, int32_t(data[1] & 0x3F) * 8, int32_t(data[2] & 0x0F) * 20);
  memo->ReadOnly = (flags & 2) != 0;
  memo->InsertMode = (flags & 4) == 0;
  if (flags & 8) memo->MaxLength = 152;
  memo->ShowEmotes = (flags & 16) != 0;
  TFq_ScrollButton bar;
  if (flags & 32) memo->AttachScrollBar(&bar);
  TFq_HInputDevice device;
  device.SetFocusObject(memo.get());

  size_t i = 3;
  const auto takeText = [&] {
    const size_t len = i < size ? data[i++] : 0;
    const size_t n = len < size - i ? len : size - i;
    std::string s(reinterpret_cast<const char*>(data + i), n);
    i += n;
    return s;
  };
  bool handled = false;
  while (i < size) {
    const uint8_t b = data[i++];
    if (b != 0) {
      memo->KeyChar(b);
    } else if (i < size) {
      const uint8_t c = data[i++];
      const uint8_t op = c & 0x0F;
      if (op < sizeof kKeys / sizeof kKeys[0]) {
        uint16_t key = kKeys[op];
        memo->KeyDown(key, 0);
      } else if (op == 11) {
        memo->WheelDown(0, {}, handled);
      } else if (op == 12) {
        memo->WheelUp(0, {}, handled);
      } else if (op == 13) {
        clip.SetText(takeText());
        uint16_t key = c & 0x10 ? 118 : 'V';
        memo->KeyDown(key, ssCtrl);
      } else if (op == 14) {
        memo->AddLine(takeText());
      } else {
        const std::string s = takeText();
        switch ((c >> 4) & 3) {
          case 0:
            memo->AddWrappedText(s, (c & 0x40) != 0);
            break;
          case 1:
            memo->Reflow(s, 1);
            break;
          case 2:
            memo->SetText(s);
            break;
          default:
            memo->Clear((c & 0x40) != 0);
            break;
        }
      }
    }
    memo->PaintTree(device);
    memo->LineStart();
    memo->IsFull();
  }
  platform::SetClipboard(nullptr);
  return 0;
}
