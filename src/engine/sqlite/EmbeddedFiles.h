#pragma once

#include <string>

namespace etq::sqlite {

// Writes an empty database into `folder`, which exists and holds none; on
// failure the caller removes what is there.
void writeEmptyEmbedded(const std::string& folder, const std::string& rolePassword);

// Whether `name` is one of a database folder's own files: main.sqlite, a
// schema's file, or a journal SQLite keeps beside one
// ("velor.sqlite-journal", "main.sqlite-mj0A1B2C93").
bool isEmbeddedFileName(const std::string& name);

}  // namespace etq::sqlite
