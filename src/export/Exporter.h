#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "export/BoxSelection.h"
#include "export/ExportSettings.h"
#include "export/Layouts.h"
#include "export/RecordWriter.h"

namespace etq {

class Database;

struct ExportJob {
  BoxSelection selection;
  LayoutId layout = LayoutId::Tessaron;
  // The file to write; when empty, the suggested name (NOME_ARQUIVO of the
  // first row plus ".TXT") in `directory`.
  std::string path;
  std::string directory = ".";
  ExportSettings settings;
};

// What the user is told when the selection holds no box: no file is written.
inline constexpr const char* kNoBoxesMessage =
    "Não existem dados para geração do Arquivo. Por favor verique se os parâmetros informados "
    "estão corretos!";

struct ExportOutcome {
  int64_t records = 0;  // 0: there were no boxes and no file was written
  std::string path;
};

// Called when the file is complete, before it takes its name, with what
// runExport returns; when it throws, the file is dropped.
using BeforeExportCommit = std::function<void(const ExportOutcome&)>;

// Runs the selection's box query (its own, streaming) and writes one record
// per box. When it returns normally the file is complete on disk; on any
// failure it throws and no file of that name was created or changed.
ExportOutcome runExport(Database& db, const ExportJob& job, const Progress& progress = {},
                        const BeforeExportCommit& beforeCommit = {});

// How many records the job would write.
int64_t countRecords(Database& db, const BoxSelection& selection, LayoutId layout);

}  // namespace etq
