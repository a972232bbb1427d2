#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the NPC, mark and formula tables, the event archive index, the
// ground-object records, the file forms of the archive and pack readers,
// the row table, the small text files and the status records.
void WriteTableNpcSeeds(const std::string& root);
void WriteTableMarkSeeds(const std::string& root);
void WriteTableFormulaSeeds(const std::string& root);
void WriteEventArchiveSeeds(const std::string& root);
void WriteGroundObjSeeds(const std::string& root);
void WriteSwmDataSeeds(const std::string& root);
void WriteArchiveFilesSeeds(const std::string& root);
void WritePxlBitsSeeds(const std::string& root);
void WriteTextFilesSeeds(const std::string& root);
void WriteStatusPortSeeds(const std::string& root);

}  // namespace fuzzseeds
