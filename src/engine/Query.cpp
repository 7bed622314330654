#include "engine/Query.h"

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/Block.h"
#include "engine/Database.h"
#include "engine/Dialect.h"
#include "engine/SqlLexer.h"

namespace etq {
namespace {

const Value& nullValue() {
  static const Value v;
  return v;
}

// Longer statements (the multi-row inserts of bulk writers) are quoted up
// to here: a failure message stays readable and the statement recognisable.
constexpr size_t kQuotedStatementLimit = 16000;

bool isBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

// The statement as a failure quotes it: all of it but leading and trailing
// blank lines, secrets masked before any cut so no part of one is left.
std::string quotedStatement(const SqlLines& sql) {
  const auto& lines = sql.lines();
  size_t first = 0, last = lines.size();
  while (first < last && isBlankLine(lines[first])) ++first;
  while (last > first && isBlankLine(lines[last - 1])) --last;
  std::string text;
  for (size_t i = first; i < last; ++i) text += (i > first ? "\n" : "") + lines[i];
  text = redactSecrets(text);
  if (text.size() <= kQuotedStatementLimit) return text;
  size_t cut = kQuotedStatementLimit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const size_t left = text.size() - cut;
  text.resize(cut);
  return text + "\n[... " + std::to_string(left) + " more characters]";
}

}  // namespace

namespace {

// Assigns each distinct parameter name (ignoring case) a number in the
// order of first occurrence.
class ParameterNumbering {
 public:
  size_t numberOf(std::string_view name) {
    auto [it, added] = m_index.emplace(asciiUpper(name), m_names.size());
    if (added) m_names.emplace_back(name);
    return it->second;
  }
  std::vector<std::string> take() { return std::move(m_names); }

 private:
  std::unordered_map<std::string, size_t> m_index;
  std::vector<std::string> m_names;
};

}  // namespace

std::vector<std::string> parameterNames(std::string_view sql) {
  ParameterNumbering numbering;
  for (const auto& t : lexSql(sql))
    if (t.kind == SqlToken::Kind::Parameter) numbering.numberOf(t.parameterName());
  return numbering.take();
}

std::string bindPlaceholders(std::string_view sql, const Dialect& dialect,
                             std::vector<std::string>& names) {
  ParameterNumbering numbering;
  std::string out;
  out.reserve(sql.size());
  for (const auto& t : lexSql(sql)) {
    if (t.kind != SqlToken::Kind::Parameter) {
      out += t.text;
      continue;
    }
    out += dialect.placeholder(static_cast<int>(numbering.numberOf(t.parameterName())) + 1);
  }
  names = numbering.take();
  return out;
}

bool isBlock(std::string_view sql) {
  for (const auto& t : lexSql(sql)) {
    if (t.isBlank()) continue;
    return t.isWord("BEGIN");
  }
  return false;
}

Query::Query(std::string databaseName) : m_databaseName(std::move(databaseName)) {}

Query::Query(Database& db) : m_databaseName(db.name()), m_db(&db) {}

Query::~Query() {
  close();
  releaseStatement();
}

Database& Query::database() {
  if (!m_db) m_db = &Database::named(m_databaseName);
  return *m_db;
}

SqlLines& Query::sql() {
  close();
  return m_sql;
}

void Query::setSql(std::string_view text) { sql().setText(text); }

ParamList& Query::params() {
  refreshParams();
  return m_params;
}

void Query::refreshParams() {
  if (m_paramsVersion == m_sql.version()) return;
  std::unordered_map<std::string, const Param*> old;
  for (const auto& p : m_params) old.emplace(asciiUpper(p.name()), &p);
  ParamList fresh;
  for (auto& name : parameterNames(m_sql.text())) {
    Param& p = fresh.add(name);
    if (auto it = old.find(asciiUpper(name)); it != old.end())
      p.set(it->second->type(), it->second->value());
  }
  m_params = std::move(fresh);
  m_paramsVersion = m_sql.version();
}

void Query::rethrowWithStatement(const std::exception& e) const {
  std::string msg = e.what();
  const std::string statement = quotedStatement(m_sql);
  // A failure inside a nested statement (a connect handler) already names it.
  if (!statement.empty() && msg.find("\nStatement: ") == std::string::npos)
    msg += "\nStatement: " + statement;
  throw DatabaseError(msg);
}

void Query::prepare() {
  Connection& conn = database().connection();
  if (m_stmt && m_preparedVersion == m_sql.version()) return;
  releaseStatement();
  const std::string text = m_sql.text();
  m_isBlock = isBlock(text);
  m_role = parseRoleStatement(text);
  if (m_isBlock || m_role) return;
  const std::string engineText = conn.dialect().translate(text);
  const std::string placed = bindPlaceholders(engineText, conn.dialect(), m_placeholderNames);
  m_stmt = conn.prepare(placed);
  // Each placeholder's parameter, found once: statements can have
  // thousands of them (multi-row inserts).
  std::unordered_map<std::string, size_t> byName;
  for (size_t i = 0; i < m_params.size(); ++i) byName.emplace(asciiUpper(m_params[i].name()), i);
  m_placeholderParams.clear();
  for (const auto& name : m_placeholderNames) {
    auto it = byName.find(asciiUpper(name));
    if (it == byName.end()) throw DatabaseError("Parameter '" + name + "' not found");
    m_placeholderParams.push_back(it->second);
  }
  m_preparedVersion = m_sql.version();
  database().attach(this);
}

void Query::releaseStatement() {
  if (m_stmt && m_db) m_db->detach(this);
  m_stmt.reset();
  m_preparedVersion = ~0ull;
}

void Query::bindAll() {
  std::vector<Value> values;
  std::vector<FieldType> types;
  values.reserve(m_placeholderParams.size());
  types.reserve(m_placeholderParams.size());
  for (size_t index : m_placeholderParams) {
    const Param& p = m_params[index];
    values.push_back(p.boundValue());
    types.push_back(p.type());
  }
  m_stmt->bind(values, types);
}

void Query::open() {
  if (m_active) return;
  refreshParams();
  // A database that will not open is no fault of this statement: its
  // message goes out without it.
  database().connection();
  try {
    prepare();
    if (m_isBlock || m_role)
      throw DatabaseError("This statement returns no rows; execute it instead");
    database().observe(m_sql.text());
    bindAll();
    m_stmt->run(Statement::Mode::Rows);
    m_columns = m_stmt->columnNames();
  } catch (const DatabaseUnavailable&) {
    if (m_stmt) m_stmt->reset();
    throw;
  } catch (const std::exception& e) {
    if (m_stmt) m_stmt->reset();
    rethrowWithStatement(e);
  }
  m_columnIndex.clear();
  for (size_t i = 0; i < m_columns.size(); ++i)
    m_columnIndex.emplace(asciiUpper(m_columns[i]), static_cast<int>(i));
  m_rows.clear();
  m_pos = 0;
  m_fetchedAll = false;
  m_active = true;
  const bool any = fetchOne();
  m_eof = !any;
  m_bof = true;
  if (afterOpen) afterOpen(*this);
}

void Query::close() {
  if (!m_active) return;
  m_active = false;
  if (m_stmt) m_stmt->reset();
  m_rows.clear();
  m_rows.shrink_to_fit();
  m_eof = m_bof = true;
}

void Query::execSql() {
  close();
  refreshParams();
  database().connection();
  try {
    prepare();
    database().observe(m_sql.text());
    if (m_isBlock) {
      runBlock(database().connection(), m_sql.text(), m_params);
      m_rowsAffected = 0;
      return;
    }
    if (m_role) {
      database().connection().enableRole(m_role->role, m_role->password);
      m_rowsAffected = 0;
      return;
    }
    bindAll();
    m_stmt->run(Statement::Mode::Command);
    std::vector<Value> row;
    while (m_stmt->fetch(row)) {
    }
    m_rowsAffected = m_stmt->rowsAffected();
    m_stmt->reset();
  } catch (const DatabaseUnavailable&) {
    if (m_stmt) m_stmt->reset();
    throw;
  } catch (const std::exception& e) {
    if (m_stmt) m_stmt->reset();
    rethrowWithStatement(e);
  }
}

bool Query::fetchOne() {
  if (m_fetchedAll) return false;
  // A unidirectional query reuses its one row; fetch() leaves it untouched
  // at the end, so the last row stays readable as in the original.
  const bool reuse = m_uniDirectional && !m_rows.empty();
  std::vector<Value> fresh;
  std::vector<Value>& target = reuse ? m_rows.front() : fresh;
  bool got;
  try {
    got = m_stmt->fetch(target);
  } catch (const DatabaseUnavailable&) {
    throw;
  } catch (const std::exception& e) {
    rethrowWithStatement(e);
  }
  if (!got) {
    m_fetchedAll = true;
    m_stmt->reset();
    return false;
  }
  if (!reuse) m_rows.push_back(std::move(fresh));
  return true;
}

void Query::ensureFetched(size_t count) {
  while (m_rows.size() < count && fetchOne()) {
  }
}

int64_t Query::fetchMore(int64_t count) {
  if (!m_active || m_uniDirectional) return 0;
  const size_t before = m_rows.size();
  ensureFetched(before + static_cast<size_t>(count));
  return static_cast<int64_t>(m_rows.size() - before);
}

void Query::next() {
  if (!m_active || m_eof) return;
  m_bof = false;
  if (m_uniDirectional) {
    if (!fetchOne()) m_eof = true;
    return;
  }
  if (m_pos + 1 < m_rows.size() || fetchOne()) {
    ++m_pos;
  } else {
    m_eof = true;
  }
}

void Query::prior() {
  if (!m_active) return;
  if (m_uniDirectional) throw DatabaseError("A unidirectional query cannot move back");
  m_eof = false;
  if (m_pos == 0) {
    m_bof = true;
  } else {
    --m_pos;
  }
}

void Query::first() {
  if (!m_active) return;
  if (m_uniDirectional) {
    if (m_pos != 0 || m_eof) throw DatabaseError("A unidirectional query cannot move back");
    return;
  }
  m_pos = 0;
  m_bof = true;
  m_eof = m_rows.empty();
}

void Query::last() {
  if (!m_active) return;
  if (m_uniDirectional) throw DatabaseError("A unidirectional query cannot jump to its end");
  while (fetchOne()) {
  }
  m_pos = m_rows.empty() ? 0 : m_rows.size() - 1;
  m_eof = m_rows.empty();
  m_bof = m_rows.empty();
}

void Query::moveTo(int64_t recNo) {
  if (!m_active || m_uniDirectional || recNo < 1) return;
  ensureFetched(static_cast<size_t>(recNo));
  if (m_rows.empty()) return;
  m_pos = std::min(static_cast<size_t>(recNo), m_rows.size()) - 1;
  m_eof = false;
  m_bof = m_pos == 0;
}

int64_t Query::recordCount() {
  if (!m_active) return 0;
  if (m_uniDirectional) throw DatabaseError("A unidirectional query cannot count its rows");
  while (fetchOne()) {
  }
  return static_cast<int64_t>(m_rows.size());
}

int Query::fieldIndex(std::string_view name) const {
  auto it = m_columnIndex.find(asciiUpper(name));
  return it == m_columnIndex.end() ? -1 : it->second;
}

const Value& Query::field(int i) const {
  if (!m_active || m_rows.empty()) return nullValue();
  const auto& row = m_uniDirectional ? m_rows.front() : m_rows[m_pos];
  return row[static_cast<size_t>(i)];
}

const Value& Query::fieldByName(std::string_view name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw DatabaseError("Field '" + std::string(name) + "' not found");
  return field(i);
}

}  // namespace etq
