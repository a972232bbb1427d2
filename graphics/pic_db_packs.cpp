// The database's side of picture packs and list files: opening packs into the
// list of their kind and registering pictures from them.
#include <span>
#include <string_view>
#include <vector>

#include "graphics/pic_db.h"
#include "platform/debug_log.h"
#include "platform/files.h"

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return SortedNameList::Compare(s.substr(s.size() - suffix.size()), suffix) == 0;
}

// Kind of a list file from its extension, -1 for any other file.
int32_t ListKindOf(std::string_view fileName) {
  if (EndsWithNoCase(fileName, ".BLs")) return PackKindBmp;
  if (EndsWithNoCase(fileName, ".JLs")) return PackKindJpg;
  if (EndsWithNoCase(fileName, ".TLs")) return PackKindTga;
  return -1;
}

}  // namespace

void TFq_CachePicDB::OpenPack(const std::string& Path) {
  ForgetMisses();
  if (!platform::FileExists(Path)) {
    platform::DeveloperLogLine("Not found: " + Path);
    return;
  }
  TMrgDataList* list = nullptr;
  switch (PackKindOf(Path, 1)) {
    case PackKindBmp:
      list = &BmpPacks;
      break;
    case PackKindJpg:
      list = &JpgPacks;
      break;
    case PackKindTga:
      list = &TgaPacks;
      break;
    default:
      return;
  }
  try {
    list->AddPack(Path);
  } catch (...) {
    // A damaged pack is left out; the others still open.
  }
}

void TFq_CachePicDB::OpenPackEx(const std::string& Path) {
  ForgetMisses();
  if (!platform::FileExists(Path)) return;
  switch (PackKindOf(Path, 2)) {
    case PackKindBmp:
      BmpPacks.AddPackEx(Path);
      break;
    case PackKindJpg:
      JpgPacks.AddPackEx(Path);
      break;
    case PackKindTga:
      TgaPacks.AddPackEx(Path);
      break;
    default:
      break;
  }
}

void TFq_CachePicDB::LoadFromPacks(std::string_view Name, int32_t Kind, uint32_t ColourAdd,
                                   bool KeepPixels) {
  switch (Kind) {
    case PackKindBmp: {
      std::vector<uint8_t> bytes;
      if (BmpPacks.ReadLastFirst(Name, bytes)) AddPicture(bytes, Name, "", ColourAdd, KeepPixels);
      break;
    }
    case PackKindJpg: {
      std::vector<uint8_t> bytes;
      if (JpgPacks.ReadLastFirst(Name, bytes)) AddJpgFromStream(bytes, Name);
      break;
    }
    case PackKindTga:
      // TGA payloads are found but never decoded: nothing to register.
      break;
    default:
      break;
  }
}

void TFq_CachePicDB::LoadPreloadList(const std::string& FileName, uint32_t ColourAdd,
                                     bool KeepPixels) {
  try {
    const int32_t kind = ListKindOf(FileName);
    if (kind < 0) return;
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(FileName, bytes)) return;
    std::vector<std::string> names;
    if (!ReadListFile(bytes, names)) return;
    std::vector<uint8_t>().swap(bytes);  // the names are copied out
    // Long lists are read pack by pack; the pictures register in the list's
    // order all the same.
    switch (kind) {
      case PackKindBmp:
        // Room for every name at once rather than doubling on the way, and
        // for the pictures registered one by one later, which would
        // otherwise double a block this size at the first of them.
        {
          const size_t room = names.size() + names.size() / 16 + 1024;
          Entries.reserve(Entries.size() + room);
          Names.Reserve(size_t(Names.Count()) + room);
        }
        BmpPacks.ReadManyLastFirst(names, [&](size_t i, std::span<const uint8_t> payload) {
          // The names come in list order: the slot of one a few ahead is
          // on its way into the cache while this one registers.
          if (i + 8 < names.size()) Names.Prefetch(names[i + 8]);
          AddPicture(payload, names[i], "", ColourAdd, KeepPixels);
        });
        break;
      case PackKindJpg:
        JpgPacks.ReadManyLastFirst(names, [&](size_t i, std::span<const uint8_t> payload) {
          AddJpgFromStream(std::vector<uint8_t>(payload.begin(), payload.end()), names[i]);
        });
        break;
      default:
        for (const std::string& name : names)
          LoadFromPacks(name, kind, ColourAdd, KeepPixels);
        break;
    }
  } catch (...) {
    // A list that fails keeps what it registered before the failing line.
  }
}

void TFq_CachePicDB::LoadNameList(const std::vector<std::string>& List, int32_t Kind,
                                  uint32_t ColourAdd, bool KeepPixels) {
  for (const std::string& name : List)
    LoadFromPacks(name, Kind, ColourAdd, KeepPixels);
}

int32_t TFq_CachePicDB::InFirstPack(int32_t Kind, std::string_view Name) const {
  const TMrgDataList* list = nullptr;
  std::string key(Name);
  if (Kind == 1 || Kind == 3) {
    list = &JpgPacks;
    key += ".jpg";
  } else if (Kind == 2) {
    list = &BmpPacks;
    key += ".bmp";
  } else {
    return 0;
  }
  if (list->Count() == 0) return -1;
  return list->Get(0)->IndexOfEntry(key);
}

uint32_t TFq_CachePicDB::SizeInFirstPack(int32_t Kind, std::string_view Name) const {
  const int32_t n = InFirstPack(Kind, Name);
  if (n < 0 || (Kind != 1 && Kind != 2 && Kind != 3)) return 0;
  const TMrgDataList& list = Kind == 2 ? BmpPacks : JpgPacks;
  const TFq_MrgData& pack = *list.Get(0);
  if (size_t(n) < pack.Entries.size()) return pack.Entries[size_t(n)].Size;
  if (size_t(n) < pack.Entries36.size()) return pack.Entries36[size_t(n)].Size;
  return 0;
}
