/*
 * Gives each registered pool type of one contract module a class name and, for element
 * declarations, an element name, with no two alike ignoring ASCII case. nameTypes reserves every
 * registered XML name in a NameSpace first, so a numbered name never takes a name that a type
 * already owns. It then names each case-insensitive group in turn.
 */
#include "services/ClassNaming.h"

#include <algorithm>
#include <map>
#include <set>

namespace etq::services {

namespace {

// Folds only ASCII A to Z; every other byte stays as it is.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

class NameSpace {
 public:
  void reserve(const std::string& name) { m_taken.insert(lower(name)); }

  // The XML name itself for the first of a group, else the next free number.
  std::string next(const std::string& xmlName, bool first) {
    if (first) return xmlName;
    for (int n = 2;; ++n) {
      std::string candidate = xmlName + std::to_string(n);
      // insert().second is false when the name, in any case, is already reserved or handed out. So
      // a declared `CTe2` makes the next numbered `CTe` become `CTe3`.
      if (m_taken.insert(lower(candidate)).second) return candidate;
    }
  }

 private:
  std::set<std::string> m_taken;
};

}  // namespace

std::vector<TypeNames> nameTypes(const PoolDecl& pool, const std::vector<bool>& registered) {
  std::vector<TypeNames> names(pool.types.size());
  std::map<std::string, std::vector<size_t>> groups;  // by XML name without case
  std::vector<std::string> order;                     // groups by first declaration
  NameSpace space;
  for (size_t t = 0; t < pool.types.size(); ++t) {
    if (!registered[t]) continue;
    const std::string key = lower(pool.types[t].xmlName);
    if (!groups.count(key)) order.push_back(key);
    groups[key].push_back(t);
    space.reserve(pool.types[t].xmlName);
  }
  for (const std::string& key : order) {
    std::vector<size_t>& members = groups[key];
    // The sort is stable, so members in one namespace keep declaration order, while namespaces are
    // ordered by their URI string.
    std::stable_sort(members.begin(), members.end(), [&](size_t a, size_t b) {
      return pool.uriOf(pool.types[a]) < pool.uriOf(pool.types[b]);
    });
    bool first = true;
    for (size_t t : members) {
      const TypeDecl& type = pool.types[t];
      (type.element ? names[t].elementName : names[t].name) = space.next(type.xmlName, first);
      first = false;
    }
    for (size_t t : members)
      if (pool.types[t].element) names[t].name = space.next(pool.types[t].xmlName, false);
  }
  return names;
}

}  // namespace etq::services
