/*
 * Holds the command table that main dispatches on, and builds every help text from it.
 * makeCommands fills the table once, and commands() keeps it in a function-local static.
 * findCommand looks up a name in it, and flags() tells the argument parser which options take no
 * value. programUsage lists each command through commandEntry, which lays out the synopsis lines
 * and wraps the summary at a fixed column using summaryLines. commandUsage and commandHelp cover a
 * single command.
 */
#include "Commands.h"

#include "BoxesCommand.h"
#include "ContractsCommand.h"
#include "DatabaseCommands.h"
#include "ExportCommands.h"
#include "LayoutDocCommand.h"

namespace etq::cli {

namespace {

using V = ValueKind;

// Where the summaries start in the program's usage, and where they wrap.
constexpr size_t kSummaryColumn = 43;
// This leaves 90 - 43 = 47 characters for each summary line.
constexpr size_t kLineWidth = 90;

// The options every document command shares; documentAnd appends a command's own options after
// these.
const std::vector<OptionSpec> kDocument = {
    {"db", V::Folder},       {"pg", V::ConnInfo},     {"company", V::Number},
    {"romaneio", V::Number}, {"nota-key", V::Number}, {"nota", V::Number},
};

std::vector<OptionSpec> documentAnd(std::vector<OptionSpec> more) {
  std::vector<OptionSpec> all = kDocument;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// Each entry gives the name, synopsis lines, summary, options, the kind of the positional word,
// and the function to run. The usage lists the commands in this order.
std::vector<CommandSpec> makeCommands() {
  return {
      {"init-db",
       {"(DIR | --pg CONNINFO) [--replace] [--role-password P]"},
       "create an empty database",
       {{"pg", V::ConnInfo}, {"replace", V::None}, {"role-password", V::Text}},
       V::Folder,
       initDb},
      {"demo-db",
       {"(DIR | --pg CONNINFO) [--boxes N] [--seed S] [--replace] [--role-password P]"},
       "create a demo database of N boxes",
       {{"pg", V::ConnInfo},
        {"boxes", V::Number},
        {"seed", V::Number},
        {"replace", V::None},
        {"role-password", V::Text}},
       V::Folder,
       demoDb},
      {"describe",
       {"(DIR | --pg CONNINFO)"},
       "list what a database holds",
       {{"pg", V::ConnInfo}},
       V::Folder,
       describe},
      {"export",
       {"(--db DIR | --pg CONNINFO) --company N (--romaneio N | --nota-key KEY | --nota N)",
        "--layout tessaron|203|127 [--output FILE]", "[--code-page CP] [--cnpj-destinatario CNPJ]"},
       "write a document's boxes to a SisAtak file",
       documentAnd({{"layout", V::Layout},
                    {"output", V::File},
                    {"code-page", V::CodePage},
                    {"cnpj-destinatario", V::Text}}),
       V::None,
       exportBoxes},
      {"boxes",
       {"(--db DIR | --pg CONNINFO) --company N (--romaneio N | --nota-key KEY | --nota N)",
        "(--xlsx FILE | --pdf FILE)"},
       "write a document's box list as a spreadsheet or as a printed list",
       documentAnd({{"xlsx", V::File}, {"pdf", V::File}}),
       V::None,
       boxesCommand},
      {"check",
       {"FILE --layout tessaron|203|127 [--code-page CP] [--quiet]"},
       "read an export file back field by field",
       {{"layout", V::Layout}, {"code-page", V::CodePage}, {"quiet", V::None}},
       V::File,
       checkExport},
      {"layout-doc",
       {"--layout tessaron|203|127 --output FILE.pdf [--cnpj-destinatario CNPJ]"},
       "write the printable description of a layout",
       {{"layout", V::Layout}, {"output", V::File}, {"cnpj-destinatario", V::Text}},
       V::None,
       layoutDocument},
      {"contracts",
       {"[--json]"},
       "list the registered service contracts",
       {{"json", V::None}},
       V::None,
       contracts},
  };
}

// The summary's lines, each at most as long as the room after the column.
std::vector<std::string> summaryLines(const std::string& summary) {
  // It starts with one empty line, so an empty summary still yields a line and front() stays
  // valid.
  std::vector<std::string> lines(1);
  size_t from = 0;
  while (from < summary.size()) {
    size_t to = summary.find(' ', from);
    if (to == std::string::npos) to = summary.size();
    const std::string word = summary.substr(from, to - from);
    // A word opens a new line only when the current line is not empty and the word would pass 47
    // characters. A single word longer than 47 therefore stands alone on its own line. For
    // example, "write a document's box list as a spreadsheet" is 44 characters and " or" brings it
    // to exactly 47, which still fits. " as" would make 50, so "as a printed list" starts a second
    // line.
    if (!lines.back().empty() &&
        lines.back().size() + 1 + word.size() > kLineWidth - kSummaryColumn)
      lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
    from = to + 1;
  }
  return lines;
}

// The command's lines under "commands:", its summary at the summary
// column of the last line, or below it when that line is long.
std::string commandEntry(const CommandSpec& c) {
  std::string entry;
  // Continuation lines of the synopsis line up under its first word: two spaces, the name, and one
  // space.
  const std::string indent(2 + std::string(c.name).size() + 1, ' ');
  std::string line = std::string("  ") + c.name + " " + c.synopsis.front();
  for (size_t i = 1; i < c.synopsis.size(); ++i) {
    entry += line + "\n";
    line = indent + c.synopsis[i];
  }
  const std::string column(kSummaryColumn, ' ');
  const std::vector<std::string> summary = summaryLines(c.summary);
  // The summary stays on the last synopsis line only if that line is at most 41 characters, which
  // leaves at least two spaces before column 43. Otherwise the summary starts at column 43 on the
  // next line.
  if (line.size() + 1 < kSummaryColumn)
    entry += line + std::string(kSummaryColumn - line.size(), ' ') + summary.front() + "\n";
  else
    entry += line + "\n" + column + summary.front() + "\n";
  for (size_t i = 1; i < summary.size(); ++i) entry += column + summary[i] + "\n";
  return entry;
}

}  // namespace

// These are the options of kind None, which the argument parser must not give a value.
std::set<std::string> CommandSpec::flags() const {
  std::set<std::string> names;
  for (const OptionSpec& o : options)
    if (o.value == ValueKind::None) names.insert(o.name);
  return names;
}

const std::vector<CommandSpec>& commands() {
  // The table is built on the first call and never changes afterwards, so pointers from
  // findCommand stay valid for the life of the program.
  static const std::vector<CommandSpec> table = makeCommands();
  return table;
}

// A linear search that returns the first name matching exactly, or nullptr for an unknown command.
const CommandSpec* findCommand(const std::string& name) {
  for (const CommandSpec& c : commands())
    if (name == c.name) return &c;
  return nullptr;
}

std::string programUsage() {
  std::string text =
      "usage: etiquetas <command> [options]\n"
      "       etiquetas <command> --help | help <command> | --version\n"
      "\n"
      "commands:\n";
  for (const CommandSpec& c : commands()) text += commandEntry(c);
  text +=
      "\n"
      "CONNINFO is a libpq connection string or URI.\n"
      "The role password defaults to $ETIQUETAS_ROLE_PASSWORD, else to the\n"
      "demonstration password documented in the README.\n"
      "Options take their value as --option VALUE or --option=VALUE.\n";
  return text;
}

std::string commandUsage(const CommandSpec& c) {
  std::string text = std::string("usage: etiquetas ") + c.name + " " + c.synopsis.front() + "\n";
  // The indent is the 17 characters of "usage: etiquetas ", plus the name, plus one space. This
  // puts continuation lines under the text of the first synopsis line.
  const std::string indent(std::string("usage: etiquetas ").size() + std::string(c.name).size() + 1,
                           ' ');
  for (size_t i = 1; i < c.synopsis.size(); ++i) text += indent + c.synopsis[i] + "\n";
  return text;
}

std::string commandHelp(const CommandSpec& c) { return commandUsage(c) + "\n" + c.summary + "\n"; }

}  // namespace etq::cli
