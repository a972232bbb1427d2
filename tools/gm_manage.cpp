#include "tools/gm_manage.h"

#include "net/connect.h"
#include "net/field_reader.h"

TGmManage* GmManage = nullptr;
TGmForm* GmForm = nullptr;

uint16_t TGmManage::FirstFreeEntry() const {
  for (size_t i = 1; i <= kEntries; ++i)
    if (GmMessageTable[i].Index == 0) return uint16_t(i);
  return 0;
}

void TGmManage::RevPlayerOnline(std::string_view Payload) {
  const uint32_t id = net::Reader(Payload).u32();
  for (size_t i = 1; i <= kEntries; ++i) {
    const GmMessage& e = GmMessageTable[i];
    if (e.Index == 0 || e.TargetId != id) continue;
    CurrentEntry = uint16_t(i);
    if (FConnect) FConnect->Send(199, 3, 0);
  }
}

void TGmManage::RevMessageDelivered(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t id = r.u32();
  const uint16_t index = r.u16();
  for (size_t i = 1; i <= kEntries; ++i) {
    GmMessage& e = GmMessageTable[i];
    if (e.Index != 0 && e.Index == index && e.TargetId == id) {
      e = GmMessage();
      return;
    }
  }
}
