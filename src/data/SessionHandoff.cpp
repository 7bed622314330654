#include "data/SessionHandoff.h"

#include <cerrno>
#include <cstdlib>

#include "data/DataModule.h"
#include "data/LangDispatcher.h"
#include "engine/Query.h"

namespace etq {
namespace {

constexpr std::string_view kMarker = "*BDE*";

std::string withoutMarkers(std::string name) {
  for (size_t at = name.find(kMarker); at != std::string::npos; at = name.find(kMarker, at))
    name.erase(at, kMarker.size());
  return name;
}

// An integer as the original's conversion reads one: optional blanks, an
// optional sign and digits, nothing else.
bool parseInteger(const std::string& text, int& out) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  const char* begin = text.c_str() + b;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string LeParametrosSessao(Database& db) {
  Query q(db);
  q.setSql("select * from velor.velor_session where name like '*BDE*%' order by n_value");
  q.open();
  std::string text;
  for (; !q.eof(); q.next())
    text += withoutMarkers(q.fieldByName("name").asText()) + "=" +
            q.fieldByName("c_value").asText() + "\r\n";
  q.setSql("delete velor.velor_session where name like '*BDE*%'");
  q.execSql();
  return text;
}

int languageOf(const Database& db) {
  int language = 1;
  if (auto value = db.param("LANGUAGE"); !value || !parseInteger(*value, language)) return 1;
  return language;
}

void handOffSession(TDataModule_Library& dm, NativeHandle hostHandle) {
  Database& db = dm.Database1;
  db.close();            // its queries, then the connection (an adopted one is let go)
  db.adopt(hostHandle);  // no connect handler: the host's session is ready
  const std::string params = LeParametrosSessao(db);
  db.close();  // the parameter list can only change while detached
  db.setParams(splitLines(params));
  db.adopt(hostHandle);
  dm.siLangDispatcher_Main->setActiveLanguage(languageOf(db));
}

}  // namespace etq
