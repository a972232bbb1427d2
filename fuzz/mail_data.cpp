// The mail box file MailData.dat: the input is the file's bytes. Every whole
// record passes the store's rules; a tail cut short is ignored. Nothing may
// read outside the input, and the box keeps its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "features/social/mail_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMailBox box;
  box.Reset();
  box.LoadMailBytes(data, size);
  if (box.MessageCount() > kMailLimit || box.UnreadCount > box.MessageCount()) std::abort();
  for (int32_t p = 1; p <= box.MessageCount(); ++p)
    if (!box.At(p)) std::abort();
  const auto saved = box.SaveBytes();
  if (saved.size() % kMailRecordSize != 0) std::abort();
  return 0;
}
