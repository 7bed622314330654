#include "demo/ReferenceData.h"

#include <cstdio>
#include <iterator>

namespace etq::demo {
namespace {

const char* kProducts[][3] = {
    {"10050", "PICANHA BOVINA RESFRIADA", "7891000100050"},
    {"10051", "CONTRA FILE BOVINO RESFRIADO", "7891000100051"},
    {"10052", "ALCATRA BOVINA CONGELADA", "2010052000006"},
    {"10053", "FRALDINHA BOVINA RESFRIADA", "7891000100053"},
    {"10054", "COSTELA BOVINA CONGELADA", "7891000100054"},
    {"10055", "MAMINHA BOVINA RESFRIADA", "7891000100055"},
    {"10056", "CUPIM BOVINO CONGELADO", "7891000100056"},
    {"10057", "ACEM BOVINO CONGELADO", "7891000100057"},
    {"10058", "PATINHO BOVINO RESFRIADO", "7891000100058"},
    {"10059", "MUSCULO BOVINO CONGELADO", "7891000100059"},
    {"20100", "QUARTO TRASEIRO BOVINO", "2020100000009"},
    {"20101", "QUARTO DIANTEIRO BOVINO", "2020101000006"},
    {"30500", "FIGADO BOVINO CONGELADO", "17891000305"},
    {"30501", "LINGUA BOVINA CONGELADA", "7891000305017"},
};
static_assert(std::size(kProducts) == kProductCount);

// While the session works for company 98 or 99 (etiquetas-host --company
// 98), the server's permission check fails: with an error the server
// translates, or with an accounting-consistency error that opens the
// inconsistency report over the pending inconsistencies. Both are companies
// of the database, so the report's header names the session's company; the
// user may not work with them, so no list shows them.
void failuresOnRequest(DemoWriter& w) {
  w.m_empresa.row({num(98), txt("DEMONSTRAÇÃO FALHA TRADUZIDA LTDA"), txt("FALHA TRADUZIDA"),
                   txt("56.789.012/0001-34"), txt("SÃO PAULO"), txt("SP")});
  w.m_empresa.row({num(99), txt("DEMONSTRAÇÃO FALHA CONTÁBIL LTDA"), txt("FALHA CONTÁBIL"),
                   txt("67.890.123/0001-45"), txt("SÃO PAULO"), txt("SP")});
  w.m_ajuste.row({txt("DEMO_FAILURE_COMPANY_98"),
                  txt("ORA-20098: Falha de demonstração pedida pela empresa 98 da sessão")});
  w.m_traducao.row({num(6), txt("ORA-20098"),
                    txt("Falha de demonstração: o servidor recusou a operação pedida. "
                        "Escolha outra empresa e tente de novo.")});
  w.m_ajuste.row({txt("DEMO_FAILURE_COMPANY_99"),
                  txt("ORA-20099: CTB_ONLINE - a contabilização encontrou lançamentos "
                      "inconsistentes")});
}

}  // namespace

void writeReferenceData(DemoWriter& w, const std::string& user) {
  w.m_empresa.row({num(1), txt("FRIGORIFICO BOM BOI LTDA"), txt("BOM BOI"),
                   txt("12.345.678/0001-90"), txt("BARRETOS"), txt("SP")});
  w.m_empresa.row({num(2), txt("Frigorífico São João Ltda"), txt("São João"),
                   txt("23.456.789/0001-01"), txt("ARAÇATUBA"), txt("SP")});
  w.m_empresa.row({num(3), txt("CARNES DO VALE S/A"), txt("CARNES DO VALE"),
                   txt("34.567.890/0001-12"), txt("CUIABÁ"), txt("MT")});
  w.m_empresa.row({num(15), txt("DISTRIBUIDORA ÁGUIA LTDA"), txt("ÁGUIA"),
                   txt("45.678.901/0001-23"), txt("CAMPO GRANDE"), txt("MS")});
  // The demo user may work with every company but 15.
  for (int64_t c : {1, 2, 3}) w.m_permissao.row({txt(user), num(c)});

  w.m_almoxarifado.row({num(101), num(1), txt("CAMARA FRIA 1")});
  w.m_almoxarifado.row({num(102), num(2), txt("CAMARA FRIA SAO JOAO")});
  w.m_almoxarifado.row({num(103), num(3), txt("EXPEDICAO VALE")});
  w.m_almoxarifado.row({num(104), null(), txt("DEPOSITO SEM EMPRESA")});

  const char* customers[][3] = {
      {"SUPERMERCADO PAULISTA LTDA", "PAULISTA", "11.222.333/0001-44"},
      {"ATACADO BOA VISTA S/A", "BOA VISTA", "22.333.444/0001-55"},
      {"ACOUGUE DO ZE ME", "AÇOUGUE DO ZÉ", "33.444.555/0001-66"},
      {"RESTAURANTE GAUCHO LTDA", "GAÚCHO", "44.555.666/0001-77"},
      {"COMERCIAL NORTE CARNES LTDA", "NORTE CARNES", "55.666.777/0001-88"},
      {"EXPORTADORA ATLANTICO LTDA", "ATLANTICO", "66.777.888/0001-99"},
  };
  int64_t code = 1;
  for (auto& c : customers)
    w.m_cliente.row({num(code++), txt(c[0]), txt(c[1]), txt(c[2]), txt("SAO PAULO"), txt("SP")});

  for (int64_t p = 1; p <= kProductCount; ++p) {
    const auto& row = kProducts[p - 1];
    w.m_produto.row({num(p), txt(row[0]), txt(row[1]), txt(row[2]), txt("KG")});
    if (p == kProductWithoutEan) {
      w.m_produtoEan.row({num(p), num(1), txt("2001005200001")});
      continue;
    }
    for (int64_t company : {1, 2, 3}) {
      char ean[32];
      std::snprintf(ean, sizeof ean, "789%03lld%07lld", static_cast<long long>(company),
                    static_cast<long long>(p * 11));
      w.m_produtoEan.row({num(p), num(company), txt(ean)});
    }
  }

  w.m_linha.row({num(1), txt("DESOSSA 1"), num(1), num(1234)});
  w.m_linha.row({num(2), txt("DESOSSA 2"), num(2), num(2345)});
  w.m_linha.row({num(3), txt("MIUDOS"), num(12), null()});
  w.m_itemTabela.row({num(1), num(1), day(2024, 2, 1, 6, 30)});
  w.m_itemTabela.row({num(1), num(2), null()});
  w.m_especie.row({num(1), txt("BOI"), txt("M")});
  w.m_especie.row({num(2), txt("VACA"), txt("F")});

  w.m_traducao.row({num(1), txt("UNIQUE constraint failed"),
                    txt("Registro já cadastrado. Verifique os dados informados.")});
  w.m_traducao.row(
      {num(2), txt("ORA-00001"), txt("Registro já cadastrado. Verifique os dados informados.")});
  w.m_traducao.row(
      {num(3), txt("ORA-02292"), txt("Este registro possui dependentes e não pode ser excluído.")});
  w.m_traducao.row(
      {num(4), txt("no such table"), txt("Tabela não encontrada. Contate o suporte.")});
  w.m_traducao.row({num(5), txt("CTB_ONLINE"), txt("Inconsistência contábil encontrada.")});

  failuresOnRequest(w);

  const std::string longText =
      "Histórico padrão ausente no lançamento do romaneio: a contabilização on-line não "
      "encontrou o histórico da operação de saída para a filial, e o lançamento ficou sem "
      "complemento. Cadastre o histórico padrão da operação no plano de contas da empresa, "
      "confira a natureza de operação das notas do romaneio e contabilize o romaneio de novo "
      "para que o lançamento seja gerado com o histórico correto.";
  const char* pending[][3] = {
      {"NF SAIDA", "000123456", "Conta contábil de receita não cadastrada para o CFOP 5101."},
      {"NF SAIDA", "000001001", "Centro de custo inativo na data do lançamento."},
      {"ROMANEIO", "001234", nullptr},
  };
  int64_t id = 1;
  for (auto& p : pending) {
    const std::string text = p[2] ? p[2] : longText;
    w.m_pendente.row({num(id), txt(user), num(1), day(2024, 2, 13 + id % 2), num(id * 100),
                      txt(p[0]), txt(p[1]), txt(text)});
    ++id;
  }
}

}  // namespace etq::demo
