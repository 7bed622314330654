#include "data/Lookups.h"

#include "base/AsciiCase.h"
#include "engine/Query.h"

namespace etq {

std::string BuscaNomeEmpresa(double Empresa) {
  if (Empresa <= 0) return "<Todas>";
  Query q(kModuleDatabase);
  q.setSql("select RAZAO_SOCIAL NOME from VELOR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
  q.paramByName("empresa").setFloat(Empresa);
  q.open();
  return asciiUpper(q.fieldByName("NOME").asText());
}

Value BuscaValorCampo(const std::string& Tabela, const std::string& Campo,
                      const std::string& CampoChave, const std::string& Condicao,
                      const Value& Valor) {
  Query q(kModuleDatabase);
  q.sql().add("SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave + " = :1");
  if (!Condicao.empty()) q.sql().add("AND (" + Condicao + ")");
  q.paramByName("1").setText(Valor.asText());
  q.open();
  if (q.isEmpty()) return Value();
  return q.field(0);
}

int EmpresaAtual() {
  Query q(kModuleDatabase);
  q.setSql("select VELOR.PKG_VELOR.Get_Empresa EMPRESA from dual");
  q.open();
  return static_cast<int>(q.fieldByName("EMPRESA").asInteger());
}

double DataHoraServidor() {
  Query q(kModuleDatabase);
  q.setSql("SELECT SYSDATE \"Data\" FROM DUAL");
  q.open();
  return q.fieldByName("Data").asDateTime();
}

}  // namespace etq
