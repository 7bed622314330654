/*
 * Quotes identifiers through the dialect and, for a title click, rewrites a statement's sort
 * section, which starts at its last ORDER BY marker line.
 */
#include "text/TitleSort.h"

#include "engine/Dialect.h"
#include "engine/SqlLines.h"

namespace etq {

std::string quotedIdentifier(std::string_view name) { return Dialect::quotedName(name); }

void sortLinesByField(SqlLines& lines, std::string_view fieldName) {
  size_t marker = lines.size();
  for (size_t i = lines.size(); i-- > 0;) {
    if (lines[i].find(kOrderByMarker) != std::string::npos) {
      marker = i;
      break;
    }
  }
  if (marker < lines.size())
    lines.erase(marker, lines.size());
  else
    lines.add(std::string(kWhereMarker));
  lines.add(std::string(kOrderByMarker));
  lines.add("ORDER BY " + quotedIdentifier(fieldName));
}

}  // namespace etq
