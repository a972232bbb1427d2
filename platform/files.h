#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files of the installation, named the game's way ("Data\Item.Dat", "pic\",
// mixed case). Every name that comes from the server or from a data file goes
// through here: backslashes become slashes, each component is matched without
// regard to case (exact spelling first), and a name that is absolute outside
// the installation folder or climbs out of it ("..") is refused. Names are
// double-byte code-page strings: the trail byte of a two-byte character is
// never a separator and never folded, as on Windows.
namespace platform {

// The installation folder. InstallRoot() answers it absolute, with symbolic
// links resolved and a trailing '/', which is what the game's ExeDir holds, so
// "ExeDir + pic\x" resolves like "pic\x". Until it is set (and after it is
// set to "") there is none: no name resolves, nothing is read or written, and
// the first refused write says so in the developer log; InstallRoot() is "".
// Set it once at start: the reference is not guarded against a later change.
void SetInstallRoot(const std::string& dir);
const std::string& InstallRoot();

// The real path of an existing file or folder, or nothing. A name starting
// with InstallRoot() is taken relative to it; any other absolute name, a
// drive letter, a ".." component or a NUL byte is refused ("." is dropped).
// Folder listings are cached; a name missing from a cached listing lists that
// folder again once. A symbolic link inside the installation that leads out
// of it is refused. The empty name is the installation folder itself.
std::optional<std::string> ResolvePath(std::string_view gameName);

// The real path to create or replace a file at: existing folders and an
// existing file are matched without regard to case; a new last component keeps
// the spelling given. Nothing when the name is refused or a folder is missing.
std::optional<std::string> ResolveForWrite(std::string_view gameName);

bool FileExists(std::string_view gameName);
bool DirExists(std::string_view gameName);
// Makes the missing folders of a path (new ones spelt as given); true when
// the folder exists afterwards.
bool CreateDir(std::string_view gameName);
// Removes a folder that holds nothing (never a file, a link or the
// installation folder itself). Only the listings of that folder and of the
// one above it are dropped from the cache; true when it is gone.
bool RemoveEmptyDir(std::string_view gameName);

// Why a file of the installation could not be read.
enum class ReadFailure { None, Missing, NotARegularFile, TooLarge, Unreadable };
const char* ReadFailureText(ReadFailure why);

// The most a whole-file read takes unless its reader names a limit of its
// own: more than any one file the game holds whole, far less than memory.
inline constexpr uint64_t kDefaultReadLimit = uint64_t(64) << 20;

// Every opener of an outside file goes through here. Opens a real path for
// reading only when it is a regular file of at most maxBytes: a FIFO, device
// or folder is refused without blocking (it is opened non-blocking and looked
// at before anything is read), and a file too large is refused from its size,
// before a byte is allocated. The descriptor is blocking again when answered;
// -1 and the reason when refused. `size` gets the file's size.
int OpenRegularFile(const std::string& realPath, uint64_t maxBytes, ReadFailure* why = nullptr,
                    uint64_t* size = nullptr);
// The same as a stdio stream ("rb"); nullptr when refused.
std::FILE* OpenRegularStream(const std::string& realPath, uint64_t maxBytes,
                             ReadFailure* why = nullptr);

// Reads a whole file named by its real path (a file outside the installation,
// or one already resolved); false (and out empty) when refused as above. No
// log line: the caller knows what the file was for.
bool ReadRealFile(const std::string& realPath, std::vector<uint8_t>& out,
                  uint64_t maxBytes = kDefaultReadLimit, ReadFailure* why = nullptr);
// At most `count` bytes of a real path from `offset` on (fewer at its end);
// nothing when the file is refused as above or the offset lies beyond it.
std::optional<std::vector<uint8_t>> ReadFileRange(const std::string& realPath, uint64_t offset,
                                                  uint64_t count);
// Whether a real path is a regular file of at most maxBytes, found without
// blocking; for a reader that must open it as a C++ stream.
bool IsRegularFile(const std::string& realPath, uint64_t maxBytes = UINT64_MAX,
                   ReadFailure* why = nullptr);

// Reads a whole file; false (and out empty) when it is missing, not a regular
// file, larger than maxBytes or unreadable. A file that is there but cannot
// be read is reported once to the developer log; a missing one is the
// caller's to report, since many names are only tried.
bool ReadWholeFile(std::string_view gameName, std::vector<uint8_t>& out,
                   uint64_t maxBytes = kDefaultReadLimit, ReadFailure* why = nullptr);

// One developer log line for a file that failed to load, naming it and the
// reason; each name is reported once, so a file tried every frame does not
// fill the log.
void ReportBadFile(std::string_view name, std::string_view reason);
// Forgets which files were reported (a new installation, or a test).
void ForgetReportedFiles();

// Names (not paths) of the files in a folder that match a wildcard pattern,
// given together the Windows way ("pic\*.tga"); '*' and '?' match without
// regard to case, "*.*" matches every name. Only files are named (no
// folders). Sorted by name, ASCII case folded. Always lists afresh.
std::vector<std::string> ListFiles(std::string_view folderAndPattern);

// Writes through a temporary file renamed into place, so a crash never leaves
// half a file. The folders must exist. The file has `mode` from its creation
// on, so a private file is never readable by others, not even for a moment.
bool WriteFileAtomic(std::string_view gameName, const void* data, size_t size,
                     unsigned mode = 0644);

// Appends to a file of the installation, created with `mode` when missing;
// `lead` goes first when the file was already there. Only a regular file is
// written to: a symbolic link at the name is not followed and a FIFO or
// device is refused without blocking. Not atomic: a crash may cut the
// appended bytes, never what the file held. The folders must exist.
bool AppendFile(std::string_view gameName, std::string_view data, std::string_view lead = {},
                unsigned mode = 0644);

// Names resolved, folders listed and files opened so far, for checks that a
// path touches no file.
uint64_t LookupCount();

// Drops the cached directory listings (after files were added behind our back).
void ForgetDirectoryCache();
// Changes whenever the cached listings are dropped as a whole (a new root or
// ForgetDirectoryCache), so a caller that found a file missing knows when
// looking again can tell it something new.
uint64_t DirectoryCacheGeneration();

}  // namespace platform
