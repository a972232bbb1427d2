// The README and docs/ name commands, scripts, flags and paths a newcomer
// types as given: each must exist, and none may lie outside the repository.
#include "app/client_flags.h"
#include "tests/support/golden_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Doc {
  std::string Name;  // relative to the repository
  std::string Text;
};

// Reads the README first, then the .md files lying directly in docs/; subfolders are not entered.
// A missing docs folder is no error here, but it leaves a single document, which the count check
// in CommandsScriptsAndFlagsExist catches.
std::vector<Doc> ReadDocs() {
  std::vector<Doc> docs;
  std::vector<std::string> names = {"README.md"};
  const fs::path dir = fixtures::SourcePath("docs");
  if (fs::is_directory(dir)) {
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() == ".md") names.push_back("docs/" + e.path().filename().string());
    }
  }
  for (const std::string& n : names) {
    std::ifstream in(fixtures::SourcePath(n));
    std::stringstream s;
    s << in.rdbuf();
    docs.push_back({n, s.str()});
  }
  return docs;
}

// The commands of a document: the lines of its indented or fenced code
// blocks, and the inline code spans that start with a script of ours.
std::vector<std::string> Commands(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream lines(text);
  std::string line;
  bool fenced = false;
  // An indented block starts after a blank line; an indented line right
  // under text continues a list item.
  bool blankBefore = true, inBlock = false;
  while (std::getline(lines, line)) {
    // Only spaces count as indentation, and npos marks a blank line. A line starting with a tab
    // has its first character at 0 and so never opens an indented block.
    const size_t first = line.find_first_not_of(' ');
    // A fence must start in the first column. Text after the backticks, such as a language name,
    // does not matter, and the fence line itself is not a command.
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
    } else if (fenced) {
      if (first != std::string::npos) out.push_back(line.substr(first));
    } else if (first != std::string::npos && first >= 4 && (blankBefore || inBlock)) {
      out.push_back(line.substr(first));
      // Once a block is open, its next lines no longer need a blank line before them. A line
      // indented by fewer than four spaces closes it.
      inBlock = true;
    } else if (first != std::string::npos) {
      inBlock = false;
    }
    blankBefore = first == std::string::npos;
  }
  // The capture leaves out the backticks. A span may run over a line break, which does no harm
  // because Words splits at any whitespace.
  static const std::regex span(R"(`((?:scripts/|\.ci/)[^`]+)`)");
  for (std::sregex_iterator it(text.begin(), text.end(), span), end; it != end; ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

std::vector<std::string> Words(const std::string& command) {
  std::string c = command.substr(0, command.find(" #"));
  std::istringstream in(c);
  std::vector<std::string> words;
  std::string w;
  while (in >> w)
    words.push_back(w);
  return words;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // Empty PATH entries are skipped; joined with "/" they would look in the root folder. As only
    // files are examined, a shell builtin passes just when a program of that name also exists.
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A flag the client takes, given the value it needs when it needs one.
bool ClientTakes(const std::string& flag) {
  // An option that needs a value has to be listed here, or it is parsed without one and may be
  // reported as unknown, as --server would be.
  static const std::set<std::string> withValue = {"--server", "--data-dir", "--input",
                                                  "--dump-frame", "--frames"};
  std::vector<const char*> args = {"client", flag.c_str()};
  // The server's value must have a valid port to be accepted, so the plain "1" given to the others
  // would not do.
  if (withValue.count(flag)) args.push_back(flag == "--server" ? "127.0.0.1:6414" : "1");
  ClientFlags flags;
  return ParseClientFlags(int(args.size()), args.data(), flags);
}

// A file that cannot be opened gives an empty string, so the searches in it fail and the caller
// reports what it did not find.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(fixtures::SourcePath(relative));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Strips what an environment assignment or a shell wraps around a command.
size_t CommandStart(const std::vector<std::string>& words) {
  size_t i = 0;
  // Skips leading NAME=value words: for "MODE=fast scripts/run.sh" the result is 1. A word
  // starting with a dash is not an assignment, even with an equals sign. If only assignments are
  // present, the result is the number of words, which the caller must check before indexing.
  while (i < words.size() && words[i].find('=') != std::string::npos && words[i][0] != '-')
    ++i;
  return i;
}

TEST(Docs, CommandsScriptsAndFlagsExist) {
  const std::vector<Doc> docs = ReadDocs();
  // Without enough documents the loops below would have little or nothing to check and still pass.
  ASSERT_GE(docs.size(), 3u) << "README.md, docs/demos.md and docs/development.md";
  for (const Doc& doc : docs) {
    for (const std::string& command : Commands(doc.Text)) {
      const std::vector<std::string> words = Words(command);
      const size_t at = CommandStart(words);
      if (at >= words.size()) continue;
      const std::string& program = words[at];
      const bool ours = program.rfind("scripts/", 0) == 0 || program.rfind(".ci/", 0) == 0;
      if (ours) {
        const std::string path = fixtures::SourcePath(program);
        EXPECT_EQ(access(path.c_str(), X_OK), 0) << doc.Name << ": no script " << program;
      } else if (program.rfind("build", 0) == 0 || program.rfind("./", 0) == 0) {
        continue;  // a program the build makes
      } else {
        EXPECT_TRUE(OnPath(program))
            << doc.Name << ": no command " << program << " in \"" << command << "\"";
        // Options of outside programs are not checked; only those of the repository's own scripts
        // go on to the loop below.
        continue;
      }
      const std::string script = ours ? ReadSource(program) : "";
      for (size_t i = at + 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Only long options are examined: short ones and a bare "--" are passed over.
        if (w.rfind("--", 0) != 0 || w.size() < 3) continue;
        const std::string flag = w.substr(0, w.find('='));
        // Options given to this script are put to the client's own parser rather than looked up in
        // the script's text.
        if (program == "scripts/run.sh") {
          EXPECT_TRUE(ClientTakes(flag)) << doc.Name << ": the client takes no " << flag;
        } else {
          // For the other scripts it is enough that the option's text occurs somewhere in the
          // script.
          EXPECT_NE(script.find(flag), std::string::npos)
              << doc.Name << ": " << program << " knows no " << flag;
        }
      }
    }
    // Demo options named anywhere, in prose too, are the client's.
    static const std::regex demo(R"(--demo-[a-z-]*[a-z])");
    // The pattern has to end on a letter, so "--demo-battle-*" in prose is checked as
    // --demo-battle.
    for (std::sregex_iterator it(doc.Text.begin(), doc.Text.end(), demo), end; it != end; ++it) {
      EXPECT_TRUE(ClientTakes(it->str())) << doc.Name << ": no option " << it->str();
    }
  }
}

TEST(Docs, EveryDemoOptionHasItsSection) {
  const std::string demos = ReadSource("docs/demos.md");
  const std::string flags = ReadSource("app/client_flags.cpp");
  static const std::regex option(R"re("(--demo-[a-z-]+)")re");
  int seen = 0;
  for (std::sregex_iterator it(flags.begin(), flags.end(), option), end; it != end; ++it) {
    ++seen;
    // The closing backtick is part of the search, so a heading for --demo-battle-start does not
    // count as one for --demo-battle.
    const std::string heading = "### `" + (*it)[1].str() + "`";
    EXPECT_NE(demos.find(heading), std::string::npos) << "docs/demos.md has no " << heading;
  }
  // Guards against an empty run: if the source could not be read or the pattern stopped matching,
  // the loop would check nothing and pass.
  EXPECT_GT(seen, 30);
}

// Paths in code spans and link targets: inside the repository, and there.
TEST(Docs, PathsLieInsideTheRepository) {
  // The root is made canonical just like the paths compared with it, so symbolic links and ".." do
  // not upset the prefix comparison in inside.
  const fs::path root = fs::weakly_canonical(fixtures::SourcePath("."));
  static const std::set<std::string> topLevel = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(root))
      names.insert(e.path().filename().string());
    return names;
  }();
  auto inside = [&](const fs::path& p) {
    const fs::path c = fs::weakly_canonical(p);
    const std::string r = root.string(), s = c.string();
    // The slash is added so that a sibling folder such as repo-old does not pass as lying inside
    // repo.
    return s == r || s.rfind(r + "/", 0) == 0;
  };
  for (const Doc& doc : ReadDocs()) {
    // Link targets are resolved from the document's own folder, while the code spans further down
    // are resolved from the root. In docs/demos.md a link to ../README.md is therefore fine, but a
    // span with that path is refused.
    const fs::path docDir = (root / doc.Name).parent_path();
    static const std::regex link(R"(\]\(([^)\s]+)\))");
    for (std::sregex_iterator it(doc.Text.begin(), doc.Text.end(), link), end; it != end; ++it) {
      // Drops the anchor: "demos.md#keys" is checked as demos.md, and a link within the page
      // becomes empty and is skipped.
      const std::string target = (*it)[1].str().substr(0, (*it)[1].str().find('#'));
      if (target.empty() || target.find("://") != std::string::npos) continue;
      // Checked on its own because joining an absolute path to docDir discards docDir.
      EXPECT_NE(target[0], '/') << doc.Name << ": " << target;
      EXPECT_TRUE(inside(docDir / target))
          << doc.Name << ": " << target << " leaves the repository";
      EXPECT_TRUE(fs::exists(docDir / target)) << doc.Name << ": no " << target;
    }
    // Spans containing whitespace do not match, which leaves commands with arguments to
    // CommandsScriptsAndFlagsExist.
    static const std::regex span(R"(`([^`\s]+)`)");
    for (std::sregex_iterator it(doc.Text.begin(), doc.Text.end(), span), end; it != end; ++it) {
      const std::string p = (*it)[1];
      if (p.find('/') == std::string::npos || p.find("://") != std::string::npos) continue;
      EXPECT_NE(p[0], '/') << doc.Name << ": the absolute path " << p;
      if (p.rfind("../", 0) == 0) {
        ADD_FAILURE() << doc.Name << ": " << p << " climbs out of the repository";
        continue;
      }
      // A path into a folder of ours must be there; placeholders and
      // build outputs and the fault check's working folder are not.
      const std::string top = p.substr(0, p.find('/'));
      // A span whose first part is no entry of the root folder is taken for something other than a
      // path, since slashes also occur in other text.
      if (!topLevel.count(top) || p.find_first_of("<*{") != std::string::npos) continue;
      if (top.rfind("build", 0) == 0 || top == ".fault-check") continue;
      EXPECT_TRUE(fs::exists(root / p)) << doc.Name << ": no " << p;
    }
  }
}

TEST(Docs, TheReadmeStaysShort) {
  const std::string readme = ReadSource("README.md");
  const long lines = std::count(readme.begin(), readme.end(), '\n');
  EXPECT_LE(lines, 150) << "the details belong in docs/";
}

}  // namespace
