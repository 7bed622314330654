#include "search/OrdenaPorColuna.h"

#include <utility>
#include <vector>

#include "app/Messages.h"
#include "base/Errors.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "text/SearchSql.h"

namespace etq {
namespace {

void replaceLines(Query& q, const std::vector<std::string>& lines, const ParamList& params) {
  SqlLines& sql = q.sql();
  sql.clear();
  for (const std::string& line : lines) sql.add(line);
  // Names that survive keep their values anyway; their declared types too.
  for (const Param& saved : params)
    if (Param* p = q.params().find(saved.name())) p->set(saved.type(), saved.value());
}

}  // namespace

void OrdenaPorColuna(DataGrid& grid, int column) {
  HourglassCursor hourglass;
  Query* q = grid.query();
  if (!q) return;
  const std::vector<std::string> previous = std::as_const(*q).sql().lines();
  const ParamList params = q->params();
  // The text as the original saw it: every line ends with CR LF.
  std::string text;
  for (const std::string& line : previous) text += line + "\r\n";

  struct Refresh {
    DataGrid& grid;
    ~Refresh() { grid.refresh(); }
  } refresh{grid};
  try {
    replaceLines(*q, {reorderedSql(text, grid.fieldName(column).toStdString())}, params);
    q->open();
  } catch (const SilentAbort&) {
    throw;
  } catch (const std::exception&) {
    showMessage("Erro no filtro!", MessageKind::Error, grid.window());
    replaceLines(*q, previous, params);
    q->open();
    throw SilentAbort();
  }
}

}  // namespace etq
