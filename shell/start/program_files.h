#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The files of the program folder that the program start reads and swaps,
// named the game's way ("txt\Agree.dat", "Main.exe"). An interface so tests
// can make single operations fail.
class ProgramFiles {
 public:
  virtual ~ProgramFiles() = default;
  virtual bool Exists(const std::string& name) = 0;  // an existing file (not a folder)
  // The whole file; false (out empty) when missing or unreadable.
  virtual bool Read(const std::string& name, std::vector<uint8_t>& out) = 0;
  // Creates or replaces the file as a whole.
  virtual bool Write(const std::string& name, const std::vector<uint8_t>& data) = 0;
  // Fails when "to" already exists, as renaming does on Windows.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Delete(const std::string& name) = 0;
};

// The installation folder through the resolver of platform/files.h. Files it
// writes are programs (the self-update is its only writer), so they are made
// executable.
ProgramFiles& InstallFolderFiles();

// The lines of a text file: split at CR LF, LF or CR; a final line end adds
// no empty line.
std::vector<std::string> TextLines(const std::vector<uint8_t>& bytes);
