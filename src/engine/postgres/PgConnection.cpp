#include "engine/postgres/PgConnection.h"

#include <libpq-fe.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/NumberText.h"
#include "engine/Value.h"
#include "engine/postgres/PgDateText.h"

namespace etq {
namespace {

// Type OIDs of the built-in types the module sees.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700,
              kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

constexpr int kBatch = 1000;

// A failed statement with the server's SQLSTATE, so a caller can react to
// one kind of failure.
class PgError : public DatabaseError {
 public:
  PgError(const std::string& message, std::string state)
      : DatabaseError(message), sqlstate(std::move(state)) {}
  std::string sqlstate;
};

constexpr const char* kIndeterminateType = "42P18";

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string errorText(PGconn* conn, const PGresult* res) {
  std::string msg;
  if (res) {
    const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
    const char* detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL);
    if (primary) msg = primary;
    if (detail && *detail) msg += " (" + std::string(detail) + ")";
  }
  if (msg.empty()) msg = PQerrorMessage(conn);
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  return msg;
}

Result exec(PGconn* conn, const std::string& sql, int n = 0, const Oid* types = nullptr,
            const char* const* values = nullptr) {
  Result res(n ? PQexecParams(conn, sql.c_str(), n, types, values, nullptr, nullptr, 0)
               : PQexec(conn, sql.c_str()));
  const ExecStatusType st = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
    if (PQstatus(conn) == CONNECTION_BAD)
      throw DatabaseUnavailable("The database connection is lost: " + errorText(conn, res.get()));
    const char* state = res ? PQresultErrorField(res.get(), PG_DIAG_SQLSTATE) : nullptr;
    throw PgError(errorText(conn, res.get()), state ? state : "");
  }
  return res;
}

// Oracle shows unquoted names in upper case; PostgreSQL folds them to lower
// case. A name without capitals was most likely unquoted.
std::string columnName(const char* name) {
  std::string out(name);
  for (char c : out)
    if (c >= 'A' && c <= 'Z') return out;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

Value numericValue(std::string_view text) {
  const bool fraction = text.find_first_of(".eE") != std::string_view::npos;
  if (!fraction && text.size() <= 18) {
    int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return Value::integer(v);
  }
  return Value::number(parseDecimal(text).value_or(0.0));
}

// float8 also reads "Infinity" and "NaN", which strtod knew.
double floatValue(std::string_view text) {
  if (const auto v = parseDecimal(text)) return *v;
  if (text == "Infinity") return HUGE_VAL;
  if (text == "-Infinity") return -HUGE_VAL;
  return std::nan("");
}

Value dateValue(std::string_view text, std::string_view dateStyle) {
  if (auto d = parsePgDateTime(text, dateStyle)) return Value::dateTime(*d);
  return Value::text(std::string(text));
}

Value cellValue(const PGresult* res, int row, int col, Oid type, std::string_view dateStyle) {
  if (PQgetisnull(res, row, col)) return Value();
  const std::string_view text(PQgetvalue(res, row, col),
                              static_cast<size_t>(PQgetlength(res, row, col)));
  switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kNumeric:
      return numericValue(text);
    case kFloat4:
    case kFloat8:
      return Value::number(floatValue(text));
    case kBool:
      return Value::integer(text == "t" ? 1 : 0);
    case kDate:
    case kTimestamp:
    case kTimestampTz:
      return dateValue(text, dateStyle);
    default:
      return Value::text(std::string(text));
  }
}

std::string numberParam(const Value& v) {
  if (v.type() == Value::Type::Integer) return std::to_string(v.asInteger());
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v.asFloat());
  return std::string(buf, r.ptr);
}

class PgStatement : public Statement {
 public:
  PgStatement(PGconn* conn, std::string sql) : m_conn(conn), m_sql(std::move(sql)) {}
  ~PgStatement() override { closeCursor(); }

  // Numbers go as numeric (exact, and comparable with numeric columns
  // through their indexes), dates as timestamps; texts go untyped so the
  // server converts them where they are compared, as Oracle does.
  void bind(const std::vector<Value>& values, const std::vector<FieldType>&) override {
    m_texts.assign(values.size(), std::string());
    m_isNull.assign(values.size(), false);
    m_types.assign(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i) {
      const Value& v = values[i];
      switch (v.type()) {
        case Value::Type::Null:
          m_isNull[i] = true;
          if (m_untypedAsText) m_types[i] = kText;
          break;
        case Value::Type::Integer:
        case Value::Type::Float:
          m_texts[i] = numberParam(v);
          m_types[i] = kNumeric;
          break;
        case Value::Type::Text:
          m_texts[i] = std::string(v.textView());
          if (m_untypedAsText) m_types[i] = kText;
          break;
        case Value::Type::DateTime:
          m_texts[i] = formatIsoDateTime(v.asDateTime());
          m_types[i] = kTimestamp;
          break;
      }
    }
  }

  // A text parameter goes untyped; where its place gives the server no type
  // ("$1 IS NULL") the statement fails at once, and runs again with such
  // parameters as text. Inside the host's transaction a savepoint keeps
  // that first failure from spoiling it.
  void run(Mode mode) override {
    closeCursor();
    if (m_untypedAsText || !hasUntyped()) return runTyped(mode);
    const bool inTransaction = PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    if (inTransaction) exec(m_conn, "SAVEPOINT etq_types");
    try {
      runTyped(mode);
      if (inTransaction) exec(m_conn, "RELEASE SAVEPOINT etq_types");
      return;
    } catch (const PgError& e) {
      if (inTransaction)
        exec(m_conn, "ROLLBACK TO SAVEPOINT etq_types; RELEASE SAVEPOINT etq_types");
      if (e.sqlstate != kIndeterminateType) throw;
    }
    m_untypedAsText = true;
    for (Oid& t : m_types)
      if (t == 0) t = kText;
    runTyped(mode);
  }

  const std::vector<std::string>& columnNames() const override { return m_names; }

  bool hasUntyped() const {
    for (Oid t : m_types)
      if (t == 0) return true;
    return false;
  }

  void runTyped(Mode mode) {
    std::vector<const char*> values(m_texts.size());
    for (size_t i = 0; i < m_texts.size(); ++i)
      values[i] = m_isNull[i] ? nullptr : m_texts[i].c_str();
    const int n = static_cast<int>(values.size());
    if (mode == Mode::Command) {
      m_batch = execParams(m_sql, n, values.data());
      m_rowsAffected = std::atoll(PQcmdTuples(m_batch.get()));
      m_done = true;
      startBatch();
      return;
    }
    static std::atomic<unsigned> counter{0};
    m_cursor = "etq_cursor_" + std::to_string(++counter);
    try {
      execParams("DECLARE " + m_cursor + " NO SCROLL CURSOR WITH HOLD FOR " + m_sql, n,
                 values.data());
    } catch (...) {
      m_cursor.clear();
      throw;
    }
    m_done = false;
    fetchBatch();
  }

  bool fetch(std::vector<Value>& row) override {
    if (m_row >= m_rows) {
      if (m_done || !m_batch) return false;
      fetchBatch();
      if (m_rows == 0) return false;
    }
    const int n = static_cast<int>(m_names.size());
    row.resize(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c)
      row[static_cast<size_t>(c)] =
          cellValue(m_batch.get(), m_row, c, m_oids[static_cast<size_t>(c)], m_dateStyle);
    ++m_row;
    return true;
  }

  int64_t rowsAffected() const override { return m_rowsAffected; }

  void reset() override {
    closeCursor();
    m_batch.reset();
    m_rows = m_row = 0;
    m_done = true;
  }

 private:
  Result execParams(const std::string& sql, int n, const char* const* values) {
    return exec(m_conn, sql, n, n ? m_types.data() : nullptr, values);
  }

  void fetchBatch() {
    m_batch = exec(m_conn, "FETCH FORWARD " + std::to_string(kBatch) + " FROM " + m_cursor);
    startBatch();
    if (m_rows < kBatch) {
      m_done = true;
      closeCursor();
    }
  }

  void startBatch() {
    m_row = 0;
    m_rows = PQntuples(m_batch.get());
    // The session's DateStyle as the server last reported it: dates of
    // this batch were written in it.
    const char* style = PQparameterStatus(m_conn, "DateStyle");
    m_dateStyle = style ? style : "ISO, MDY";
    if (!m_names.empty() || PQnfields(m_batch.get()) == 0) return;
    for (int c = 0; c < PQnfields(m_batch.get()); ++c) {
      m_names.push_back(columnName(PQfname(m_batch.get(), c)));
      m_oids.push_back(PQftype(m_batch.get(), c));
    }
  }

  void closeCursor() noexcept {
    if (m_cursor.empty()) return;
    // Best effort: in a failed transaction the cursor is gone anyway.
    PQclear(PQexec(m_conn, ("CLOSE " + m_cursor).c_str()));
    m_cursor.clear();
  }

  PGconn* m_conn;
  std::string m_sql;
  std::vector<std::string> m_texts;
  std::vector<bool> m_isNull;
  std::vector<Oid> m_types;
  std::string m_cursor;
  Result m_batch;
  int m_rows = 0, m_row = 0;
  bool m_done = true;
  std::vector<std::string> m_names;
  std::vector<Oid> m_oids;
  int64_t m_rowsAffected = 0;
  bool m_untypedAsText = false;
  std::string m_dateStyle;
};

}  // namespace

void throwPgError(PGconn* conn, const std::string& prefix) {
  std::string msg = conn ? PQerrorMessage(conn) : "out of memory";
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  throw DatabaseUnavailable(prefix.empty() ? msg : prefix + ": " + msg);
}

void PgConnCloser::operator()(PGconn* conn) const noexcept { PQfinish(conn); }

namespace {

// The password a connection was made with, from its parameters or the
// password file, is a secret wherever a server message may echo it.
void registerConnectionSecret(PGconn* conn) {
  if (const char* password = conn ? PQpass(conn) : nullptr) registerSecret(password);
}

}  // namespace

PgConnection::PgConnection(PgConnHandle conn) : m_owned(std::move(conn)), m_conn(m_owned.get()) {
  registerConnectionSecret(m_conn);
}

PgConnection::PgConnection(PGconn* adopted) : m_conn(adopted) { registerConnectionSecret(m_conn); }

PgConnection::~PgConnection() = default;

std::unique_ptr<Statement> PgConnection::prepare(const std::string& sql) {
  if (PQstatus(m_conn) != CONNECTION_OK) throwPgError(m_conn, "The database connection is lost");
  return std::make_unique<PgStatement>(m_conn, sql);
}

void PgConnection::executeScript(const std::string& sql) { exec(m_conn, sql); }

void PgConnection::beginAtomic() {
  // Inside the host's transaction a savepoint; otherwise a transaction of
  // our own.
  const bool own = PQtransactionStatus(m_conn) == PQTRANS_IDLE;
  exec(m_conn, own ? "BEGIN" : "SAVEPOINT etq_atomic");
  m_atomicOwnsTransaction.push_back(own);
}

void PgConnection::endAtomic(bool ok) {
  const bool own = m_atomicOwnsTransaction.back();
  m_atomicOwnsTransaction.pop_back();
  if (own)
    exec(m_conn, ok ? "COMMIT" : "ROLLBACK");
  else
    exec(m_conn, ok ? "RELEASE SAVEPOINT etq_atomic"
                    : "ROLLBACK TO SAVEPOINT etq_atomic; RELEASE SAVEPOINT etq_atomic");
}

void PgConnection::enableRole(const std::string& role, const std::string& password) {
  // A fast-path function call carries its arguments outside any statement:
  // with log_statement = all the server logs a statement's bound
  // parameters, but never these.
  const Result found = exec(m_conn, "SELECT 'velor.set_role(text,text)'::regprocedure::oid");
  const Oid function = static_cast<Oid>(std::strtoul(PQgetvalue(found.get(), 0, 0), nullptr, 10));
  auto textArg = [](const std::string& text) {
    PQArgBlock arg{};
    arg.len = static_cast<int>(text.size());
    arg.isint = 0;
    arg.u.ptr = reinterpret_cast<int*>(const_cast<char*>(text.data()));
    return arg;
  };
  PQArgBlock args[] = {textArg(role), textArg(password)};
  // The function returns void: no bytes come back into the buffer.
  int resultBuffer[4] = {};
  int resultLength = 0;
  const Result res(
      PQfn(m_conn, static_cast<int>(function), resultBuffer, &resultLength, 0, args, 2));
  if (!res || PQresultStatus(res.get()) != PGRES_COMMAND_OK) {
    const char* state = res ? PQresultErrorField(res.get(), PG_DIAG_SQLSTATE) : nullptr;
    throw PgError(errorText(m_conn, res.get()), state ? state : "");
  }
}

std::string PgConnection::description() const {
  const char* host = PQhost(m_conn);
  const char* db = PQdb(m_conn);
  return std::string("PostgreSQL ") + (db ? db : "?") + " on " + (host ? host : "?");
}

std::unique_ptr<Connection> openPostgres(const std::string& conninfo, const std::string& user,
                                         const std::string& password) {
  // Before libpq reads them: a value it refuses is quoted alone in its
  // message ("s3cr3t%00"), where no form tells it is a password.
  registerSecretsIn(conninfo);
  registerSecret(password);
  std::vector<const char*> keys = {"dbname"};
  std::vector<const char*> values = {conninfo.c_str()};
  if (!user.empty()) {
    keys.push_back("user");
    values.push_back(user.c_str());
  }
  if (!password.empty()) {
    keys.push_back("password");
    values.push_back(password.c_str());
  }
  keys.push_back("client_encoding");
  values.push_back("UTF8");
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PgConnHandle owned(PQconnectdbParams(keys.data(), values.data(), 1));
  PGconn* conn = owned.get();
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    std::string msg = conn ? PQerrorMessage(conn) : "out of memory";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    throw DatabaseUnavailable("Cannot connect to the PostgreSQL server: " + msg);
  }
  // Server notices ("schema does not exist, skipping") are not errors and
  // are not for the user.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  return std::make_unique<PgConnection>(std::move(owned));
}

}  // namespace etq
