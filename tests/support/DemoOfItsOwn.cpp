#include "DemoOfItsOwn.h"

#include "DemoFixture.h"
#include "demo/DemoDatabase.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"
#include "engine/RolePasswordHash.h"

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

void DemoOfItsOwn::setRolePassword(const std::string& password) {
  setSetting("ROLE_PASSWORD_HASH",
             hashRolePassword(
                 password, postgres() ? RoleHashMethod::PgcryptoBlowfish : RoleHashMethod::Sha512));
}

void DemoOfItsOwn::setFailure(int company, const std::string& text) {
  setSetting("DEMO_FAILURE_COMPANY_" + std::to_string(company), text);
}

std::string DemoOfItsOwn::settingsTable() const {
  return postgres() ? "velor.engine_setting" : "main.ENGINE_SETTING";
}

void DemoOfItsOwn::setSetting(const std::string& name, const std::string& value) {
  Query q(m_db);
  q.setSql("UPDATE " + settingsTable() + " SET VALUE = :V WHERE NAME = '" + name + "'");
  q.paramByName("V").setText(value);
  q.execSql();
}

}  // namespace etq::test
