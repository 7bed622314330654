#include <vector>

#include "base/AsciiCase.h"
#include "base/Errors.h"
#include "engine/Driver.h"
#include "engine/Param.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"
#include "engine/RolePasswordHash.h"
#include "engine/SqlLexer.h"

namespace etq {
namespace embedded {
extern const std::string_view kSqliteSchema;
extern const std::string_view kPostgresFunctions;
}  // namespace embedded

namespace {

// The advisory lock that creations of this program take ("ETQC").
constexpr long long kCreationLock = 0x45545143;

const char* const kSchemas[] = {"velor",     "velor_fis", "velor_mat", "velor_ven",
                                "velor_fin", "velor_pcp", "velor_pec"};

// Splits schema text into statements at the semicolons outside literals.
std::vector<std::string> statements(std::string_view text) {
  std::vector<std::string> out(1);
  for (const auto& t : lexSql(text)) {
    if (t.isSymbol(";")) {
      out.emplace_back();
      continue;
    }
    if (t.kind != SqlToken::Kind::Comment) out.back() += t.text;
  }
  std::vector<std::string> kept;
  for (auto& s : out)
    if (s.find_first_not_of(" \t\r\n") != std::string::npos) kept.push_back(std::move(s));
  return kept;
}

// One statement of the embedded schema in PostgreSQL's terms: Oracle's
// types become PostgreSQL's, the engine's own tables move to velor and
// DUAL to public, and an index names its table with the schema.
std::string translateStatement(const std::string& stmt) {
  const auto t = lexSql(stmt);
  std::vector<std::string_view> words;
  for (const auto& tok : t)
    if (!tok.isBlank()) words.push_back(tok.text);
  std::string out;
  if (words.size() > 6 && equalsNoCase(words[0], "CREATE") && equalsNoCase(words[1], "INDEX")) {
    // CREATE INDEX schema . name ON table ( ... )
    std::string rest;
    bool afterTable = false;
    size_t skip = 0;
    for (const auto& tok : t) {
      if (afterTable) rest += tok.text;
      if (!tok.isBlank() && ++skip == 7) afterTable = true;
    }
    return "CREATE INDEX " + std::string(words[4]) + " ON " + std::string(words[2]) + "." +
           std::string(words[6]) + rest;
  }
  for (size_t i = 0; i < t.size(); ++i) {
    const SqlToken& tok = t[i];
    if (tok.isWord("NUMBER"))
      out += "NUMERIC";
    else if (tok.isWord("VARCHAR2"))
      out += "VARCHAR";
    else if (tok.isWord("DATE"))
      out += "TIMESTAMP(0)";
    else if (tok.isWord("MAIN") && i + 2 < t.size() && t[i + 1].isSymbol("."))
      out += t[i + 2].isWord("DUAL") ? "public" : "velor";
    else
      out += tok.text;
  }
  return out;
}

// One creation at a time per server database: a second one fails at once,
// rather than wait to drop what the first made, or trip over it.
void lockCreation(Connection& connection) {
  auto lock = connection.prepare("SELECT CASE WHEN pg_try_advisory_xact_lock(" +
                                 std::to_string(kCreationLock) + ") THEN 1 ELSE 0 END");
  lock->run(Statement::Mode::Rows);
  std::vector<Value> row;
  if (!lock->fetch(row) || row.at(0).asInteger() != 1)
    throw DatabaseError("Another etiquetas is creating the database on this server at this moment");
}

}  // namespace

std::string postgresSchemaFrom(std::string_view embeddedSchema) {
  std::string out;
  for (const char* s : kSchemas) out += "CREATE SCHEMA " + std::string(s) + ";\n";
  for (const auto& stmt : statements(embeddedSchema)) out += translateStatement(stmt) + ";\n";
  return out;
}

void createPostgres(Connection& connection, const std::string& rolePassword, bool replace) {
  atomically(connection, [&] {
    lockCreation(connection);
    if (replace) {
      std::string drop = "DROP SCHEMA IF EXISTS ";
      for (size_t i = 0; i < std::size(kSchemas); ++i)
        drop += (i ? ", " : "") + std::string(kSchemas[i]);
      connection.executeScript(
          drop + " CASCADE; DROP TABLE IF EXISTS public.dual;" +
          " DROP FUNCTION IF EXISTS public.nvl(anyelement, anyelement);" +
          " DROP FUNCTION IF EXISTS public.trunc(timestamp);" +
          " DROP FUNCTION IF EXISTS public.upper(numeric), public.lower(numeric)," +
          " public.upper(timestamp), public.lower(timestamp), public.nls_text(numeric)," +
          " public.nls_text(timestamp);");
    }
    connection.executeScript(postgresSchemaFrom(embedded::kSqliteSchema));
    connection.executeScript(std::string(embedded::kPostgresFunctions));
    // Only the hash travels: a server logging its statements keeps no
    // password.
    auto stmt = connection.prepare(
        "INSERT INTO velor.engine_setting (name, value) VALUES "
        "('FORMAT', 'etiquetas-server-1'), ('CLOCK_OFFSET_SECONDS', '0'), "
        "('ROLE_PASSWORD_HASH', $1)");
    stmt->bind({Value::text(hashRolePassword(rolePassword, RoleHashMethod::PgcryptoBlowfish))},
               {FieldType::String});
    stmt->run(Statement::Mode::Command);
  });
}

}  // namespace etq
