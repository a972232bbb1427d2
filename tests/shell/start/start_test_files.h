#pragma once
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "shell/start/program_files.h"

// The installation folder of a temporary directory, with operations that
// can be made to fail on demand.
class FailingFiles : public ProgramFiles {
 public:
  enum Op { kExists, kRead, kWrite, kRename, kDelete };

  // Fails the next `times` calls of op on name (for a rename: its source);
  // times < 0 fails every call.
  void Fail(Op op, const std::string& name, int times = -1) { rules_.push_back({op, name, times}); }

  bool Exists(const std::string& name) override {
    return !Failing(kExists, name) && InstallFolderFiles().Exists(name);
  }
  bool Read(const std::string& name, std::vector<uint8_t>& out) override {
    Calls.push_back("read " + name);
    if (Failing(kRead, name)) {
      out.clear();
      return false;
    }
    return InstallFolderFiles().Read(name, out);
  }
  bool Write(const std::string& name, const std::vector<uint8_t>& data) override {
    Calls.push_back("write " + name);
    return !Failing(kWrite, name) && InstallFolderFiles().Write(name, data);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    Calls.push_back("rename " + from + " " + to);
    return !Failing(kRename, from) && InstallFolderFiles().Rename(from, to);
  }
  bool Delete(const std::string& name) override {
    Calls.push_back("delete " + name);
    return !Failing(kDelete, name) && InstallFolderFiles().Delete(name);
  }

  std::vector<std::string> Calls;

 private:
  struct Rule {
    Op op;
    std::string name;
    int times;
  };
  bool Failing(Op op, const std::string& name) {
    for (Rule& r : rules_) {
      if (r.op != op || r.name != name || r.times == 0) continue;
      if (r.times > 0) --r.times;
      return true;
    }
    return false;
  }
  std::vector<Rule> rules_;
};

// A temporary installation folder, made the installation root for a test.
class StartFolder {
 public:
  StartFolder();
  void Write(const std::string& relative, const fixtures::Bytes& bytes);
  void Write(const std::string& relative, const std::string& text);
  bool Has(const std::string& relative) const;
  std::string Text(const std::string& relative) const;  // "" when missing
  const std::string& Path() const { return dir_.Path(); }

 private:
  fixtures::TempDir dir_;
};
