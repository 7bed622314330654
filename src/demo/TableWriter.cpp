#include "demo/TableWriter.h"

#include "base/Errors.h"

namespace etq::demo {
namespace {

constexpr size_t kBatchRows = 100;

FieldType typeOf(const Value& v) {
  switch (v.type()) {
    case Value::Type::Integer:
      return FieldType::Integer;
    case Value::Type::Float:
      return FieldType::Float;
    case Value::Type::Text:
      return FieldType::String;
    case Value::Type::DateTime:
      return FieldType::DateTime;
    case Value::Type::Null:
      return FieldType::Unknown;
  }
  return FieldType::Unknown;
}

}  // namespace

TableWriter::TableWriter(Database& db, std::string table, std::vector<std::string> columns)
    : m_query(db), m_table(std::move(table)), m_columns(std::move(columns)) {}

void TableWriter::setSqlFor(size_t rowCount) {
  if (m_sqlRows == rowCount) return;
  std::string names;
  for (size_t c = 0; c < m_columns.size(); ++c) names += (c ? ", " : "") + m_columns[c];
  std::string sql = "INSERT INTO " + m_table + " (" + names + ") VALUES ";
  for (size_t r = 0; r < rowCount; ++r) {
    sql += r ? ", (" : "(";
    for (size_t c = 0; c < m_columns.size(); ++c)
      sql += (c ? ", :R" : ":R") + std::to_string(r) + "_" + std::to_string(c);
    sql += ")";
  }
  m_query.setSql(sql);
  m_sqlRows = rowCount;
}

void TableWriter::row(std::initializer_list<Value> values) {
  if (values.size() != m_columns.size()) throw Error("Wrong number of values for a demo row");
  m_pending.insert(m_pending.end(), values.begin(), values.end());
  ++m_rows;
  if (m_pending.size() >= kBatchRows * m_columns.size()) flush();
}

void TableWriter::flush() {
  if (m_pending.empty()) return;
  setSqlFor(m_pending.size() / m_columns.size());
  auto& params = m_query.params();
  for (size_t i = 0; i < m_pending.size(); ++i) params[i].set(typeOf(m_pending[i]), m_pending[i]);
  m_query.execSql();
  m_pending.clear();
}

}  // namespace etq::demo
