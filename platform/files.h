#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files of the installation, named the game's way ("Data\Item.Dat", "pic\",
// mixed case). Every name that comes from the server or from a data file goes
// through here: backslashes become slashes, each component is matched without
// regard to case (exact spelling first), and a name that is absolute outside
// the installation folder or climbs out of it ("..") is refused.
namespace platform {

// The installation folder (absolute). InstallRoot() answers it with a
// trailing '/', which is what the game's ExeDir holds, so "ExeDir + pic\x"
// resolves like "pic\x".
void SetInstallRoot(const std::string& dir);
const std::string& InstallRoot();

// The real path of an existing file or folder, or nothing.
std::optional<std::string> ResolvePath(std::string_view gameName);

// The real path to create or replace a file at: existing folders and an
// existing file are matched without regard to case; a new last component keeps
// the spelling given. Nothing when the name is refused or a folder is missing.
std::optional<std::string> ResolveForWrite(std::string_view gameName);

bool FileExists(std::string_view gameName);
bool DirExists(std::string_view gameName);
bool CreateDir(std::string_view gameName);

// Reads a whole file; false when it is missing or unreadable.
bool ReadWholeFile(std::string_view gameName, std::vector<uint8_t>& out);

// Names (not paths) of the files in a folder that match a wildcard pattern,
// given together the Windows way ("pic\*.tga"); '*' and '?' match without
// regard to case. Sorted by name, ASCII case folded.
std::vector<std::string> ListFiles(std::string_view folderAndPattern);

// Writes through a temporary file renamed into place, so a crash never leaves
// half a file.
bool WriteFileAtomic(std::string_view gameName, const void* data, size_t size);

// Drops the cached directory listings (after files were added behind our back).
void ForgetDirectoryCache();

}  // namespace platform
