/*
 * Turns the statements of the contract files into one unresolved ContractModel, dispatching each
 * statement on its first word. Parser keeps the context between statements: m_inPool says whether
 * the latest block opened was a pool or a module, and m_fields points at the field list that "-"
 * lines add to. Pool statements go to the last pool; interface statements go to the last module;
 * op, ops, params, method and param go to that module's last interface. Any error throws
 * ContractDataError with the location of the statement being read.
 */
#include "services/ContractParser.h"

#include "services/ContractSyntax.h"

namespace etq::services {

namespace {

using namespace syntax;

class Parser {
 public:
  // w is never empty: statements() drops blank lines, so the text starts with a non-blank
  // character, and that character, even a quote, starts a word. m_where is set before dispatch so
  // that every fail() below reports this statement.
  void statement(const Statement& s) {
    const std::vector<std::string> w = words(s);
    const std::string& keyword = w.front();
    m_where = s.where;
    if (keyword == "setting") return setting(w);
    if (keyword == "pool") return pool(w);
    if (keyword == "rule") return rule(w);
    if (keyword == "home") return home(w);
    if (keyword == "namespace") return nameSpace(w);
    if (keyword == "generic") return generic(w);
    if (keyword == "class") return typeDecl(w, TypeDeclKind::Class);
    if (keyword == "array") return typeDecl(w, TypeDeclKind::Array);
    if (keyword == "enum") return typeDecl(w, TypeDeclKind::Enumeration);
    if (keyword == "-") return field(w);
    if (keyword == "module") return module(w);
    if (keyword == "interface") return interfaceDecl(w);
    // op and params take the raw text after the keyword rather than the words, because
    // parseSignature splits on parentheses and commas, not blanks.
    if (keyword == "op") return operation(s.text.substr(2));
    if (keyword == "ops") return operations(w);
    if (keyword == "params") return params(s.text.substr(6));
    if (keyword == "method" || keyword == "param") return listed(w);
    fail("unknown statement '" + keyword + "'");
  }

  // Moves the model out, so call it once, after the last statement.
  ContractModel take() { return std::move(m_model); }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw ContractDataError(m_where, what); }

  // Counts include the keyword: "setting KEY VALUE" passes arity(w, 3, 3).
  void arity(const std::vector<std::string>& w, size_t least, size_t most) const {
    if (w.size() < least || w.size() > most) fail("wrong number of words for '" + w[0] + "'");
  }

  // m_inPool is set only by pool() after it pushes a pool, so back() always exists here.
  PoolDecl& currentPool() {
    if (!m_inPool) fail("only inside a pool");
    return m_model.pools.back();
  }

  // Valid only while the last block opened was a module, not a pool.
  ModuleDecl& currentModule() {
    if (m_inPool || m_model.modules.empty()) fail("only inside a module");
    return m_model.modules.back();
  }

  InterfaceDecl& currentInterface() {
    ModuleDecl& m = currentModule();
    if (m.interfaces.empty()) fail("only after an interface");
    return m.interfaces.back();
  }

  void setting(const std::vector<std::string>& w) {
    arity(w, 3, 3);
    // Settings are global to the whole model, so a key may be given once across all files.
    if (!m_model.settings.emplace(w[1], w[2]).second) fail("setting " + w[1] + " given twice");
  }

  void pool(const std::vector<std::string>& w) {
    arity(w, 2, 2);
    for (const PoolDecl& p : m_model.pools)
      if (p.name == w[1]) fail("pool " + w[1] + " declared twice");
    m_model.pools.push_back({});
    m_model.pools.back().name = w[1];
    m_model.pools.back().where = m_where;
    m_inPool = true;
    // Closes any field list: a "-" right after a pool line fails.
    m_fields = nullptr;
  }

  void rule(const std::vector<std::string>& w) {
    arity(w, 2, 2);
    PoolDecl& p = currentPool();
    // Each rule only sets a flag, so repeating a rule changes nothing.
    if (w[1] == "ordinal-fields")
      p.ordinalFields = true;
    else if (w[1] == "element-classes")
      p.elementClasses = true;
    else if (w[1] == "item-names")
      p.itemNames = true;
    else
      fail("unknown rule " + w[1]);
  }

  void home(const std::vector<std::string>& w) {
    arity(w, 2, 2);
    currentPool().home = w[1];
  }

  void nameSpace(const std::vector<std::string>& w) {
    PoolDecl& p = currentPool();
    // Accepts exactly 3 words, or 5 with "home" fourth: "namespace t setting:types home M" gives
    // alias t, expression setting:types and home M; the 4-word form fails.
    if (w.size() != 3 && !(w.size() == 5 && w[3] == "home"))
      fail("expected namespace ALIAS URI [home MODULE]");
    for (const NamespaceDecl& n : p.namespaces)
      if (n.alias == w[1]) fail("namespace " + w[1] + " declared twice");
    p.namespaces.push_back({w[1], w[2], {}, w.size() == 5 ? w[4] : std::string{}, m_where});
    // A "-" after a namespace fails instead of adding to the class above it.
    m_fields = nullptr;
  }

  void generic(const std::vector<std::string>& w) {
    arity(w, 3, 3);
    PoolDecl& p = currentPool();
    p.generics.push_back({w[1], w[2], {}, m_where});
    // m_fields points into a vector element. Every push that could move that element (generic,
    // typeDecl, pool, module) reassigns or clears m_fields right after it, so the pointer never
    // dangles.
    m_fields = &p.generics.back().fields;
  }

  void typeDecl(const std::vector<std::string>& w, TypeDeclKind kind) {
    PoolDecl& p = currentPool();
    if (p.namespaces.empty()) fail("a type before any namespace");
    if (w.size() < 2) fail("a type needs a name");
    TypeDecl t;
    t.kind = kind;
    t.id = t.xmlName = w[1];
    // A type belongs to the latest namespace of its pool, by index.
    t.ns = p.namespaces.size() - 1;
    t.where = m_where;
    size_t i = 2;
    // The generic form must be exactly "class ID = GENERIC TYPE"; it is marked complete and no
    // other options may follow, because i jumps to the end.
    if (kind == TypeDeclKind::Class && i < w.size() && w[i] == "=") {
      if (w.size() != 5) fail("expected class ID = GENERIC TYPE");
      t.generic = w[3];
      t.genericArgument = parseTypeRef(w[4], m_where);
      t.complete = true;
      i = w.size();
    }
    for (; i < w.size(); ++i) {
      const std::string& word = w[i];
      if (word.starts_with("xml=")) {
        t.xmlName = word.substr(4);
      } else if (word == "element" && kind != TypeDeclKind::Enumeration) {
        t.element = true;
      } else if (word == "service-order" && kind == TypeDeclKind::Class) {
        t.serviceOrder = true;
      } else if (word == "complete" && kind == TypeDeclKind::Class) {
        t.complete = true;
      } else if (word == "of" && kind == TypeDeclKind::Array && i + 1 < w.size()) {
        t.item = parseTypeRef(w[++i], m_where);
      } else if (word == ":" && kind == TypeDeclKind::Enumeration) {
        // Every word after ":" is a value, so ":" must come last: "enum Color : Red Green" gives
        // Red and Green.
        t.values.assign(w.begin() + static_cast<long>(i) + 1, w.end());
        if (t.values.empty()) fail("an enumeration with ':' and no values");
        break;
      } else {
        fail("unexpected '" + word + "'");
      }
    }
    p.types.push_back(std::move(t));
    // Only a plain class opens a field list; arrays, enumerations and generic instances take no
    // "-" lines.
    m_fields = kind == TypeDeclKind::Class && p.types.back().generic.empty()
                   ? &p.types.back().fields
                   : nullptr;
  }

  void field(const std::vector<std::string>& w) {
    if (!m_fields) fail("a field outside a class or generic");
    arity(w, 4, 5);
    FieldDecl f;
    f.name = w[1];
    f.type = parseTypeRef(w[2], m_where);
    // "*" leaves options unset, and the resolver then picks them from the field's type.
    if (w[3] != "*") f.options = parseOptions(w[3], m_where);
    if (w.size() == 5) {
      // Rejects both a fifth word without item= and a bare "item=" with no name.
      if (!w[4].starts_with("item=") || w[4].size() == 5) fail("expected item=NAME");
      f.itemName = w[4].substr(5);
    }
    f.where = m_where;
    m_fields->push_back(std::move(f));
  }

  void module(const std::vector<std::string>& w) {
    if (w.size() != 2 && !(w.size() == 4 && w[2] == "uses"))
      fail("expected module NAME [uses POOL]");
    for (const ModuleDecl& m : m_model.modules)
      if (m.name == w[1]) fail("module " + w[1] + " declared twice");
    m_model.modules.push_back({});
    ModuleDecl& m = m_model.modules.back();
    m.name = w[1];
    m.poolName = w.size() == 4 ? w[3] : std::string{};
    m.where = m_where;
    // Leaving pool mode makes later pool statements fail until another pool line.
    m_inPool = false;
    m_fields = nullptr;
  }

  void interfaceDecl(const std::vector<std::string>& w) {
    ModuleDecl& m = currentModule();
    if (w.size() < 2) fail("an interface needs a name");
    auto kv = keyValues(w, 2, m_where);
    InterfaceDecl i;
    i.name = w[1];
    i.where = m_where;
    for (const char* key : {"namespace", "encoding", "action"}) {
      const auto at = kv.find(key);
      // All three keys are required; the kv[...] reads below rely on this check.
      if (at == kv.end()) fail(std::string("interface needs ") + key + "=");
    }
    i.namespaceExpression = kv["namespace"];
    i.encoding = kv["encoding"];
    i.action = kv["action"];
    if (kv.count("invoke")) {
      if (kv["invoke"] != "ioDocument") fail("unknown invoke option " + kv["invoke"]);
      i.document = true;
    }
    if (kv.count("entries")) {
      if (kv["entries"] == "wcf")
        i.entries = EntryRule::ByParameterKind;
      else if (kv["entries"] == "listed")
        i.entries = EntryRule::Listed;
      else
        fail("unknown entries rule " + kv["entries"]);
    }
    // Runs after the required keys were read, so any spelling other than the five known keys is
    // rejected.
    for (const auto& [key, value] : kv)
      if (key != "namespace" && key != "encoding" && key != "action" && key != "invoke" &&
          key != "entries")
        fail("unknown interface key " + key);
    m.interfaces.push_back(std::move(i));
  }

  void addOperation(OperationDecl op) {
    InterfaceDecl& i = currentInterface();
    // Shared by op and ops, so a name is unique within one interface whichever form declared it.
    if (i.findOperation(op.name)) fail("operation " + op.name + " declared twice");
    i.operations.push_back(std::move(op));
  }

  void operation(std::string_view text) {
    addOperation(parseSignature(trim(text, kBlanks), m_where, true));
  }

  void operations(const std::vector<std::string>& w) {
    if (w.size() < 5 || w[1] != "->" || w[3] != ":") fail("expected ops -> TYPE : NAME...");
    // "ops -> R : A B" declares A and B, each with its own copy of result R and parameters
    // NotGiven, to be filled in by a later params line.
    for (size_t k = 4; k < w.size(); ++k) {
      OperationDecl op;
      op.name = w[k];
      op.known = ParamsKnown::NotGiven;
      op.result = parseTypeRef(w[2], m_where);
      op.where = m_where;
      addOperation(std::move(op));
    }
  }

  void params(std::string_view text) {
    OperationDecl given = parseSignature(trim(text, kBlanks), m_where, false);
    InterfaceDecl& i = currentInterface();
    for (OperationDecl& op : i.operations) {
      if (op.name != given.name) continue;
      // Only an operation from ops can take params, and only once; one declared with op already
      // has Given.
      if (op.known != ParamsKnown::NotGiven)
        fail("the parameters of " + op.name + " are given twice");
      op.params = std::move(given.params);
      op.known = given.known;
      return;
    }
    fail("parameters of an undeclared operation " + given.name);
  }

  void listed(const std::vector<std::string>& w) {
    InterfaceDecl& i = currentInterface();
    // Listed entries only go into an interface declared with entries=listed. Their operation names
    // are checked by the resolver.
    if (i.entries != EntryRule::Listed) fail("listed entries need entries=listed");
    ListedEntry e;
    e.method = w[0] == "method";
    e.where = m_where;
    if (w.size() < 3) fail("expected the operation and the entry");
    e.operation = w[1];
    std::map<std::string, std::string> kv;
    // "method OP return=NAME options=N" or "param OP NAME [item=X] options=N"; both need options=.
    if (e.method) {
      kv = keyValues(w, 2, m_where);
      if (!kv.count("return")) fail("a method entry needs return=");
      e.name = kv["return"];
    } else {
      e.name = w[2];
      kv = keyValues(w, 3, m_where);
      if (kv.count("item")) e.itemName = kv["item"];
    }
    if (!kv.count("options")) fail("an entry needs options=");
    e.options = parseOptions(kv["options"], m_where);
    i.listed.push_back(std::move(e));
  }

  ContractModel m_model;
  Location m_where;
  bool m_inPool = false;
  std::vector<FieldDecl>* m_fields = nullptr;
};

}  // namespace

// Linear search returning the first operation with that name, or null.
const OperationDecl* InterfaceDecl::findOperation(std::string_view wanted) const {
  for (const OperationDecl& op : operations)
    if (op.name == wanted) return &op;
  return nullptr;
}

// One Parser reads every file in order, so a pool or module opened in one file goes on in the
// next.
ContractModel parseContracts(const std::vector<ContractFile>& files) {
  Parser parser;
  for (const ContractFile& file : files)
    for (const Statement& s : statements(file)) parser.statement(s);
  return parser.take();
}

}  // namespace etq::services
