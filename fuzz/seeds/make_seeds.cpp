// Writes the seed inputs of every fuzz target into <out>/<target>/, from the
// fixture writers, so no seed is a hand-made binary.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteSeed(const std::string& root, const std::string& target, const std::string& name,
               const fixtures::Bytes& bytes) {
  const std::filesystem::path dir = std::filesystem::path(root) / target;
  std::filesystem::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace fuzzseeds

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds <folder>\n");
    return 2;
  }
  for (const auto& writer : fuzzseeds::Writers())
    writer(argv[1]);
  return 0;
}
