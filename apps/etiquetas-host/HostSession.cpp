#include "HostSession.h"

#include "engine/Database.h"
#include "engine/EmbeddedFolder.h"
#include "engine/PostgresServer.h"
#include "engine/Query.h"

namespace etq::host {

HostSession::HostSession(bool postgres, const std::string& where, const std::string& rolePassword,
                         double company) {
  m_connection = postgres ? openPostgres(where, "", "") : openEmbedded(where, EmbeddedOptions{});
  m_handle.engine = postgres ? ETQ_ENGINE_POSTGRES : ETQ_ENGINE_SQLITE;
  m_handle.connection = m_connection->nativeHandle();

  Database session("HOST_SESSION");
  session.adopt({m_connection->engine(), m_connection->nativeHandle()});
  Query q(session);
  q.setSql("SET ROLE VELOR_USER IDENTIFIED BY " + rolePassword);
  q.execSql();
  q.setSql("BEGIN VELOR.SET_NLS_PARAMETERS; END;");
  q.execSql();
  q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  q.paramByName("empresa").setFloat(company);
  q.execSql();
}

HostSession::~HostSession() = default;

void HostSession::writeParameters(const std::vector<std::pair<std::string, std::string>>& params) {
  Database session("HOST_SESSION");
  session.adopt({m_connection->engine(), m_connection->nativeHandle()});
  Query q(session);
  q.setSql("INSERT INTO velor.velor_session (name, c_value, n_value) VALUES (:N, :V, :P)");
  int position = 0;
  for (const auto& [name, value] : params) {
    q.paramByName("N").setText("*BDE*" + name);
    q.paramByName("V").setText(value);
    q.paramByName("P").setFloat(++position);
    q.execSql();
  }
}

}  // namespace etq::host
