/*
 * Writes an export file: it checks the settings, opens the layout's box query with the selection
 * applied, and streams its rows through RecordWriter into a StagedFile. The file takes its path
 * only at commit, so a failure before commit leaves no file under that name. countRecords wraps
 * the same prepared query in a COUNT(*).
 */
#include "export/Exporter.h"

#include <filesystem>

#include "base/StagedFile.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "engine/Query.h"
#include "export/ExportFields.h"

namespace etq {
namespace {

// The SQL is set first, so the selection's conditions and parameters land on the query the layout
// reads.
void prepare(Query& q, const BoxSelection& selection, LayoutId layout) {
  if (etq::layout(layout).fromBox127Query())
    setBox127Sql(q.sql());
  else
    setBoxListSql(q.sql());
  applySelection(q, selection);
}

}  // namespace

ExportOutcome runExport(Database& db, const ExportJob& job, const Progress& progress,
                        const BeforeExportCommit& beforeCommit) {
  // The check runs before any query opens, so bad settings cost no database work.
  checkExportSettings(job.settings, job.layout);
  Query rows(db);
  rows.setUniDirectional(true);
  prepare(rows, job.selection, job.layout);
  rows.open();
  ExportOutcome outcome;
  // An empty result returns 0 records and an empty path, and creates no file.
  if (rows.eof()) return outcome;

  outcome.path = job.path;
  if (outcome.path.empty()) {
    // Read from the first row before writeAll moves on; a unidirectional query cannot go back to
    // it.
    const std::string name = exportFileName(rows.fieldByName("P_SEQUENCIAL_ROMANEIO")) + ".TXT";
    outcome.path = (std::filesystem::path(job.directory) / name).string();
  }
  StagedFile file = StagedFile::toPath(outcome.path);
  RecordWriter writer(layout(job.layout), job.settings);
  outcome.records = writer.writeAll(rows, file, progress);
  // A throw here skips commit, so the staged file never takes its name.
  if (beforeCommit) beforeCommit(outcome);
  file.commit();
  return outcome;
}

int64_t countRecords(Database& db, const BoxSelection& selection, LayoutId layout) {
  Query inner(db);
  prepare(inner, selection, layout);
  Query count(db);
  // Copying the parameters gives the count the same bound values as the inner query.
  count.sql().add("SELECT COUNT(*) FROM (");
  for (const auto& line : inner.sql().lines()) count.sql().add(line);
  count.sql().add(")" + db.connection().dialect().derivedTableAlias("C"));
  copyParams(inner, count);
  count.open();
  return count.field(0).asInteger();
}

}  // namespace etq
