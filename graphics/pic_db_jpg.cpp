// Large JPEG pictures: stand-ins until JPEG decoding lands.
#include "graphics/pic_db.h"

void TFq_CachePicDB::LoadJpgFile(const std::string&, std::string_view) {}
void TFq_CachePicDB::AddJpgFromStream(const std::vector<uint8_t>&, std::string_view Name) {
  JpgNames.emplace_back(Name);
}
int32_t TFq_CachePicDB::IndexOfJpg(std::string_view Name) const {
  for (size_t i = 0; i < JpgNames.size(); ++i)
    if (JpgNames[i] == Name) return int32_t(i);
  return -1;
}
int32_t TFq_CachePicDB::JpgWidth(int32_t) const {
  return 0;
}
int32_t TFq_CachePicDB::JpgHeight(int32_t) const {
  return 0;
}
void TFq_CachePicDB::DrawJpg(int32_t, int32_t, int32_t, uint32_t) {}
void TFq_CachePicDB::DrawJpgPerspective(int32_t, int32_t, int32_t, uint32_t) {}
void TFq_CachePicDB::FreeJpg(int32_t) {}
void TFq_CachePicDB::FreeJpgs() {
  JpgNames.clear();
}
