#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace etq {

struct SqlToken;

// The few forms that the engines spell differently. The module writes its
// SQL once, in Oracle's spelling of these forms and the subset all engines
// read otherwise; translate() turns such text into the engine's own.
class Dialect {
 public:
  virtual ~Dialect() = default;

  // Oracle-flavoured text to this engine's text. Parameters (:NAME) are left
  // for the caller; string literals, quoted names and comments are kept.
  // Handles: calls of the server's packaged routines (with or without
  // parentheses), SYSDATE, "DELETE <table>" without FROM and the empty
  // string literal (which is NULL). A role statement is refused: its
  // password never travels as SQL text (see Connection::enableRole).
  std::string translate(std::string_view sql) const;

  // The statement that calls a server procedure with the given argument
  // text ("" for none), as a block runs it.
  std::string procedureCall(std::string_view qualifiedName, std::string_view args) const;

  // The placeholder for the n-th (1-based) parameter.
  virtual std::string placeholder(int n) const = 0;
  // What follows a derived table "(...)" in FROM: an alias where the engine
  // demands one, else nothing. Includes the leading blank.
  virtual std::string derivedTableAlias(std::string_view alias) const = 0;
  // A literal for a date-time (day count) that compares with stored dates.
  virtual std::string dateLiteral(double dayCount) const = 0;
  // An expression for the server's current date and time.
  virtual std::string serverClock() const = 0;
  // The table (NAME, VALUE) of the database's own settings: the role
  // password's hash, the server clock's offset.
  virtual std::string settingsTable() const = 0;

  // Standard forms, the same everywhere: '...' with quotes doubled and
  // "..." with double quotes doubled.
  static std::string stringLiteral(std::string_view text);
  static std::string quotedName(std::string_view name);

 protected:
  // The engine's name for a server routine given by its qualified Oracle
  // name in upper case (for example "VELOR.PKG_VELOR.GET_EMPRESA").
  virtual std::string routineName(std::string_view upperQualifiedName) const = 0;
  // How a procedure call runs as a statement, given the mapped name.
  virtual std::string callStatement(std::string_view routine, std::string_view args) const = 0;
  // A "quoted" name as the engine must see it to mean what it meant on the
  // server; by default as written.
  virtual std::string quotedNameText(std::string_view token) const { return std::string(token); }

 private:
  // The token rewrite of translate(), for text that is no role statement.
  std::string rewriteTokens(const std::vector<SqlToken>& tokens) const;
  // A dotted name from token `i` (a routine becomes the engine's call);
  // returns the index just past it.
  size_t appendNameChain(const std::vector<SqlToken>& tokens, size_t i,
                         std::vector<std::string_view>& parts, std::string& out) const;
};

// The server routines the module calls, by qualified name in upper case.
// Other dotted names are routines only when they have three parts (schema,
// package, routine) and are called with parentheses.
const std::vector<std::string_view>& serverRoutineNames();

}  // namespace etq
