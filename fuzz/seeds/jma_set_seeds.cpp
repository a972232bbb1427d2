// Seeds of the animation-set reader.
#include "fuzz/seeds/jma_set_seeds.h"

#include "fixtures/jma_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

fixtures::Bytes JoinJmaSetInput(const fixtures::Bytes& jma, const fixtures::Bytes* jxa) {
  fixtures::Bytes out(4);
  for (int i = 0; i < 4; ++i)
    out[size_t(i)] = uint8_t(jma.size() >> (8 * i));
  out.insert(out.end(), jma.begin(), jma.end());
  if (jxa) out.insert(out.end(), jxa->begin(), jxa->end());
  return out;
}

void WriteJmaSetSeeds(const std::string& root) {
  using fixtures::JmaEntry;
  using fixtures::JxaRecord;
  const std::string t = "jma_set";
  JmaEntry e;
  for (uint32_t w = 1; w <= 5; ++w)
    e.Frames.push_back(fixtures::SolidJmaFrame(w, 3, uint8_t(w)));
  e.Frames[1].Present = false;
  e.Palette.assign(256, {10, 20, 30});
  JmaEntry empty;
  empty.Name.clear();
  JxaRecord r;
  r.Counts[0] = 2;
  r.Counts[2] = 3;
  r.Highest = 2;
  const fixtures::Bytes jma = fixtures::MakeJma({e, empty, e});
  const fixtures::Bytes jxa = fixtures::MakeJxa({r, JxaRecord{}, r});
  WriteSeed(root, t, "plain", JoinJmaSetInput(jma, &jxa));
  WriteSeed(root, t, "no_jxa", JoinJmaSetInput(jma, nullptr));
  WriteSeed(root, t, "jma_cut", JoinJmaSetInput(fixtures::Bytes(jma.begin(), jma.end() - 7), &jxa));

  JmaEntry lying = e;
  lying.Frames[2].BlockSize = 1;
  lying.Frames[3].BlockOffset = 0xFFFFFFF0;
  lying.FrameCount = 0x40000000;
  JxaRecord many = r;
  many.Counts[0] = 200;
  const fixtures::Bytes lyingJma = fixtures::MakeJma({lying}, 0x10000000);
  const fixtures::Bytes manyJxa = fixtures::MakeJxa({many});
  WriteSeed(root, t, "lying", JoinJmaSetInput(lyingJma, &manyJxa));
}

}  // namespace fuzzseeds
