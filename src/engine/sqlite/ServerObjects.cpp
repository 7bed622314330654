/*
 * Runs the server's session and server-side functions on a SQLite connection. The session is a
 * temporary key/value table, temp.VELOR_SESSAO, which sessionValue and setSessionValue read and
 * write; the SQL functions below keep their state there or in the database's own tables.
 * registerServerObjects must run before any of them is called: it creates the table, seeds the
 * user and the default language settings, then registers the functions under the dialect's names
 * and the Oracle functions last. A function reports a failure either through fail, with the
 * server's error text, or by throwing, which the registration adapter turns into the statement's
 * error.
 */
#include "engine/sqlite/ServerObjects.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "base/AsciiCase.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/NumberText.h"
#include "engine/RolePasswordHash.h"
#include "engine/sqlite/SqlFunction.h"
#include "engine/sqlite/SqliteDialect.h"
#include "engine/sqlite/SqliteUtil.h"

namespace etq {
namespace {

using sqlite::argText;
using sqlite::dbOf;
using sqlite::resultText;

// The only role setRole accepts; the argument is uppercased first, so 'velor_user' matches too.
constexpr const char* kRole = "VELOR_USER";

// Stored uppercased by registerServerObjects; the queries below still compare with upper() on both
// sides.
std::string currentUser(sqlite3* db) { return sessionValue(db, "USUARIO"); }

void fail(sqlite3_context* ctx, const std::string& message) {
  sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
}

// VELOR_USER is enabled with its password, checked against the stored hash.
void setRole(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // A Null role becomes the empty text, which fails the check below with role '' in the message.
  const std::string role = asciiUpper(argText(argv[0]).value_or(""));
  const std::string password = argText(argv[1]).value_or("");
  if (role != kRole) return fail(ctx, "ORA-01919: role '" + role + "' does not exist");
  // Without a ROLE_PASSWORD_HASH row there is no hash, and every password is refused.
  const auto hash = sqlite::queryText(
      dbOf(ctx), "SELECT VALUE FROM main.ENGINE_SETTING WHERE NAME = 'ROLE_PASSWORD_HASH'");
  if (!hash || !rolePasswordMatches(password, *hash))
    return fail(ctx, "ORA-01979: missing or invalid password for role '" + role + "'");
  // Kept in the session table, so it lasts as long as the connection's temporary schema.
  setSessionValue(dbOf(ctx), "ROLE", role);
  sqlite3_result_null(ctx);
}

// The settings the module's formats rely on: decimal comma, dates as
// day/month/year.
void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**) {
  // Overrides the defaults seeded in registerServerObjects; sessionNls then reads ',' as the
  // decimal character and '.' as the group separator.
  setSessionValue(dbOf(ctx), "NLS_NUMERIC_CHARACTERS", ",.");
  setSessionValue(dbOf(ctx), "NLS_DATE_FORMAT", "DD/MM/YYYY");
  sqlite3_result_null(ctx);
}

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto code = sqlite::argWholeNumber(argv[0]);
  // A Null or non-whole argument stores the empty text, which getEmpresa reads back as Null and
  // demoFailure as no company.
  setSessionValue(dbOf(ctx), "EMPRESA", code ? std::to_string(*code) : "");
  sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) {
  const std::string v = sessionValue(dbOf(ctx), "EMPRESA");
  if (v.empty()) return sqlite3_result_null(ctx);
  int64_t code = 0;
  // The whole text must parse: "12a" or a value past int64 throws, and the adapter makes that the
  // statement's error.
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), code);
  if (ec != std::errc() || end != v.data() + v.size())
    throw DatabaseError("The session's company is not a whole number: '" + v + "'");
  sqlite3_result_int64(ctx, code);
}

// A failure on request, for demonstrations: while the session works for a
// company n with a setting DEMO_FAILURE_COMPANY_<n>, the permission check
// fails with that setting's text.
std::optional<std::string> demoFailure(sqlite3* db) {
  const std::string company = sessionValue(db, "EMPRESA");
  // No company set: no demonstration failure.
  if (company.empty()) return std::nullopt;
  // For company 7 this looks up the setting DEMO_FAILURE_COMPANY_7; no such row gives nothing.
  return sqlite::queryText(db, "SELECT VALUE FROM main.ENGINE_SETTING WHERE NAME = ?1",
                           {"DEMO_FAILURE_COMPANY_" + company});
}

void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Checked before the argument, so the failure fires even when the code is Null.
  if (const auto failure = demoFailure(dbOf(ctx))) return fail(ctx, *failure);
  const auto code = sqlite::argWholeNumber(argv[0]);
  // A Null or non-whole code answers 0, not Null.
  if (!code) return sqlite3_result_int(ctx, 0);
  const auto found =
      sqlite::queryText(dbOf(ctx),
                        "SELECT 1 FROM VELOR.USUARIO_EMPRESA WHERE upper(USUARIO) = upper(?1) "
                        "AND CODIGO_EMPRESA = CAST(?2 AS INTEGER)",
                        {currentUser(dbOf(ctx)), std::to_string(*code)});
  // 1 when any row links the session's user to the code.
  sqlite3_result_int(ctx, found ? 1 : 0);
}

void soNumero(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto text = argText(argv[0]);
  if (!text) return sqlite3_result_null(ctx);
  std::string digits;
  for (char c : *text)
    if (c >= '0' && c <= '9') digits += c;
  resultText(ctx, digits);
}

// The user's words for a raw error: the first translation whose fragment
// occurs in the text; else the text's own first line, without the engine's
// statement context.
void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const std::string raw = argText(argv[0]).value_or("");
  // When several fragments occur in the text, ORDER BY ID picks the one with the lowest ID.
  const auto known = sqlite::queryText(
      dbOf(ctx),
      "SELECT MENSAGEM FROM VELOR.ERRO_TRADUCAO WHERE instr(?1, TRECHO) > 0 ORDER BY ID LIMIT 1",
      {raw});
  if (known) return resultText(ctx, known);
  // Without a newline, find gives npos and substr keeps the whole text.
  std::string line = raw.substr(0, raw.find('\n'));
  // A Null or empty argument lands here, since raw was taken as empty.
  if (line.empty()) line = "Erro não identificado.";
  resultText(ctx, "Não foi possível concluir a operação: " + line);
}

void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
  // Copies the current user's pending rows, in ID order, into the permanent table; the pending
  // rows stay until zeraInconsistencia deletes them.
  sqlite::execute(dbOf(ctx),
                  "INSERT INTO VELOR_FIS.INCONSISTENCIA_CONTABILIZACAO "
                  "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                  "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                  "FROM VELOR_FIS.INCONSISTENCIA_PENDENTE WHERE upper(USUARIO) = upper(?1) "
                  "ORDER BY ID",
                  {currentUser(dbOf(ctx))});
  sqlite3_result_null(ctx);
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
  sqlite::execute(dbOf(ctx),
                  "DELETE FROM VELOR_FIS.INCONSISTENCIA_PENDENTE WHERE upper(USUARIO) = upper(?1)",
                  {currentUser(dbOf(ctx))});
  sqlite3_result_null(ctx);
}

// The server's clock: the local clock moved by the database's configured
// offset, so tests and demonstrations can set the server apart.
void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
  const auto offset = sqlite::queryText(
      dbOf(ctx), "SELECT VALUE FROM main.ENGINE_SETTING WHERE NAME = 'CLOCK_OFFSET_SECONDS'");
  double seconds = 0;
  // Without the setting the offset is zero and the local clock is used as it is.
  if (offset) {
    const auto parsed = parseDecimal(*offset);
    seconds = parsed.value_or(0.0);
    // Text that does not parse, or more than 1e10 seconds either way, is refused rather than used.
    if (!parsed || std::fabs(seconds) > 1e10)
      throw DatabaseError(
          "The server clock's offset CLOCK_OFFSET_SECONDS is not a number of "
          "seconds: '" +
          *offset + "'");
  }
  // The offset is turned into days: 3600 seconds adds 3600 / 86400 = 0.041666… of a day.
  resultText(ctx, formatIsoDateTime(localNow() + seconds / 86400.0));
}

struct FunctionDef {
  std::string name;
  int args;
  sqlite::SqlFunction fn;
};

std::string fn(const char* qualified) { return SqliteDialect::functionName(qualified); }

}  // namespace

// A missing row and an empty value both give the empty text, so callers cannot tell them apart.
std::string sessionValue(sqlite3* db, std::string_view name) {
  return sqlite::queryText(db, "SELECT VALOR FROM temp.VELOR_SESSAO WHERE NOME = ?1", {name})
      .value_or("");
}

void setSessionValue(sqlite3* db, std::string_view name, std::string_view value) {
  try {
    // NOME is the primary key, so setting a name again replaces its earlier value.
    sqlite::execute(db, "INSERT OR REPLACE INTO temp.VELOR_SESSAO (NOME, VALOR) VALUES (?1, ?2)",
                    {name, value});
  } catch (const DatabaseError& e) {
    throw DatabaseError("Cannot keep the session's " + std::string(name) + ": " + e.what());
  }
}

void registerServerObjects(sqlite3* db, std::string_view user) {
  char* err = nullptr;
  // IF NOT EXISTS keeps an existing table on a second registration, but the seeds below then reset
  // user and language settings.
  if (sqlite3_exec(db,
                   "CREATE TEMP TABLE IF NOT EXISTS VELOR_SESSAO "
                   "(NOME TEXT PRIMARY KEY, VALOR TEXT)",
                   nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw DatabaseError("Cannot prepare the session: " + msg);
  }
  setSessionValue(db, "USUARIO", asciiUpper(user));
  setSessionValue(db, "NLS_NUMERIC_CHARACTERS", ".,");
  setSessionValue(db, "NLS_DATE_FORMAT", "DD-MON-RR");

  // Static: built on the first call, so each fn() name is computed once.
  static const FunctionDef defs[] = {
      {"velor_set_role", 2, setRole},
      {fn("VELOR.SET_NLS_PARAMETERS"), 0, setNlsParameters},
      {fn("VELOR.PKG_VELOR.SET_EMPRESA"), 1, setEmpresa},
      {fn("VELOR.PKG_VELOR.GET_EMPRESA"), 0, getEmpresa},
      {fn("VELOR.PERMISSAO_EMPRESA"), 1, permissaoEmpresa},
      {fn("VELOR.SO_NUMERO"), 1, soNumero},
      {fn("VELOR.PKG_ERRO.MENSAGEM_ERRO"), 1, mensagemErro},
      {fn("VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0, gravaInconsistencia},
      {fn("VELOR_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0, zeraInconsistencia},
      {"velor_sysdate", 0, sysdate},
  };
  // A refused registration throws, leaving the functions registered before it in place.
  for (const auto& d : defs) sqlite::registerFunction(db, d.name, d.args, d.fn);
  // Registered last; its upper and lower replace SQLite's on this connection, so the upper() in
  // the queries above uses them too.
  registerOracleFunctions(db);
}

}  // namespace etq
