/*
 * Works out, for each module, which pool types it registers, using a breadth-first walk over the
 * pool per module. Reach marks the types named by the module's operation parameters and results,
 * then follows fields and array items until no new type is found. registeredTypes then collects
 * the types no module of a pool reached and hands each one to the module named as its namespace's
 * home. That module walks again from there.
 */
#include "services/TypeReach.h"

#include <deque>

namespace etq::services {

namespace {

class Reach {
 public:
  // One flag per pool type. A null pool gives an empty set of flags.
  explicit Reach(const PoolDecl* pool)
      : m_pool(pool), m_reached(pool ? pool->types.size() : 0, false) {}

  void add(const TypeTarget& target) {
    // A type is queued only the first time it is marked, so close runs at most once per type and
    // always finishes.
    if (!target.isPoolType() || m_reached[static_cast<size_t>(target.type)]) return;
    m_reached[static_cast<size_t>(target.type)] = true;
    m_queue.push_back(target.type);
  }

  void addOperations(const ModuleDecl& module) {
    for (const InterfaceDecl& i : module.interfaces)
      for (const OperationDecl& op : i.operations) {
        for (const ParamDecl& p : op.params) add(p.type.target);
        if (op.result) add(op.result->target);
      }
  }

  // Through fields and array items, until nothing new is reached.
  void close() {
    while (!m_queue.empty()) {
      const TypeDecl& type = m_pool->types[static_cast<size_t>(m_queue.front())];
      m_queue.pop_front();
      for (const FieldDecl& f : type.fields) add(f.type.target);
      if (type.item) add(type.item->target);
    }
  }

  const std::vector<bool>& reached() const { return m_reached; }

 private:
  const PoolDecl* m_pool;
  std::vector<bool> m_reached;
  std::deque<int> m_queue;
};

// A namespace with an empty home falls back to the pool's home.
const std::string& homeOf(const PoolDecl& pool, const TypeDecl& type) {
  const std::string& home = pool.namespaces[type.ns].home;
  return home.empty() ? pool.home : home;
}

}  // namespace

std::vector<std::vector<bool>> registeredTypes(const ContractModel& model) {
  // Entries are indexed like model.modules, since one Reach is added per module in order.
  std::vector<Reach> reaches;
  for (const ModuleDecl& m : model.modules) {
    reaches.emplace_back(model.poolOf(m));
    reaches.back().addOperations(m);
    reaches.back().close();
  }
  for (size_t p = 0; p < model.pools.size(); ++p) {
    const PoolDecl& pool = model.pools[p];
    std::vector<bool> anyReach(pool.types.size(), false);
    // A type counts as reached if any module sharing this pool reached it. For example, a pool
    // with types 0, 1 and 2, where one module reaches 0 and another reaches 1, leaves only type 2
    // for its home module.
    for (size_t m = 0; m < model.modules.size(); ++m)
      if (model.modules[m].pool == static_cast<int>(p))
        for (size_t t = 0; t < pool.types.size(); ++t)
          if (reaches[m].reached()[t]) anyReach[t] = true;
    for (size_t t = 0; t < pool.types.size(); ++t) {
      if (anyReach[t]) continue;
      const TypeDecl& type = pool.types[t];
      const std::string& home = homeOf(pool, type);
      size_t m = 0;
      while (m < model.modules.size() && model.modules[m].name != home) ++m;
      if (m == model.modules.size())
        throw ContractDataError(type.where, type.id + " is reached by no operation and its " +
                                                "namespace has no home module");
      // The type's index is wrapped in a target so that add marks and queues it; the second close
      // below follows its fields.
      reaches[m].add(TypeTarget{nullptr, static_cast<int>(t), false});
    }
  }
  std::vector<std::vector<bool>> out;
  for (Reach& r : reaches) {
    r.close();
    out.push_back(r.reached());
  }
  return out;
}

}  // namespace etq::services
