#include "DemoOfItsOwn.h"

#include "DemoFixture.h"
#include "demo/DemoDatabase.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"

namespace etq::test {

DemoOfItsOwn::DemoOfItsOwn(TestEngine engine) : m_engine(engine) {
  if (engine == TestEngine::Sqlite) {
    m_copy = DemoFixture::privateCopy();
    m_db.setParams(embeddedParams(m_copy->str()));
    return;
  }
  m_fresh = std::make_unique<FreshDatabase>(engine, kDefaultRolePassword);
  m_fresh->configure(m_db);
  demo::DemoOptions options;
  options.boxes = demo::minimumDemoBoxes();
  options.user = m_fresh->user();
  demo::fillDemoDatabase(m_db, options);
}

std::string DemoOfItsOwn::location() const {
  return postgres() ? m_fresh->location() : m_copy->str();
}

int64_t DemoOfItsOwn::count(const std::string& sql) {
  Query q(m_db);
  q.setSql(sql);
  q.open();
  return q.field(0).asInteger();
}

}  // namespace etq::test
