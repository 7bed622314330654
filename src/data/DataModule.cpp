#include "data/DataModule.h"

#include "data/LangDispatcher.h"
#include "engine/NumberText.h"
#include "engine/Query.h"

namespace etq {

TDataModule_Library* DataModule_Library = nullptr;

double numberOr(const std::optional<std::string>& text, double fallback) {
  if (!text) return fallback;
  std::string s = *text;
  for (char& c : s)
    if (c == ',') c = '.';
  return parseDecimal(s).value_or(fallback);
}

std::vector<std::string> TDataModule_Library::configuredParams(const InstallationSettings& s) {
  return {
      "SERVER NAME=" + s.serverName,
      "NET PROTOCOL=TNS",
      "OPEN MODE=READ/WRITE",
      "SCHEMA CACHE SIZE=8",
      "LANGDRIVER=BLLT1PT0",
      "SQLQRYMODE=SERVER",
      "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
      "SCHEMA CACHE TIME=-1",
      "MAX ROWS=-1",
      "BATCH COUNT=200",
      "ENABLE SCHEMA CACHE=FALSE",
      "SCHEMA CACHE DIR=",
      "ENABLE BCD=FALSE",
      "ENABLE INTEGERS=FALSE",
      "LIST SYNONYMS=NONE",
      "ROWSET SIZE=20",
      "BLOBS TO CACHE=6144",
      "BLOB SIZE=8192",
      "USER NAME=" + s.userName,
      "PASSWORD=" + s.password,
      "DEFAULT COMPANY=1",
  };
}

TDataModule_Library::TDataModule_Library(const InstallationSettings& installation, QObject* owner)
    : QObject(owner),
      settings(installation),
      siLangDispatcher_Main(new LangDispatcher(this)),
      m_rolePassword(installation.rolePassword) {
  setObjectName("DataModule_Library");
  Database1.setDriverName(settings.driver);
  Database1.setParams(configuredParams(settings));
  Database1.setConnectHandler([this](Database& sender) { Database1AfterConnect(sender); });
  DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
  // Destroying the data module closes its database and every query on it;
  // an adopted handle is only let go.
  Database1.close();
  cxLocalizer.deactivate();
}

void TDataModule_Library::Database1AfterConnect(Database& sender) {
  Query q(sender);
  q.setSql("SET ROLE VELOR_USER IDENTIFIED BY " + m_rolePassword);
  q.execSql();
  q.setSql("BEGIN VELOR.SET_NLS_PARAMETERS; END;");
  q.execSql();
  q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  q.paramByName("empresa").setFloat(numberOr(sender.param("DEFAULT COMPANY"), 1));
  q.execSql();
}

void TDataModule_Library::DataModuleCreate() {
  // No file: the widgets keep their own texts.
  if (!cxLocalizer.loadFile(translationFilePath())) return;
  cxLocalizer.selectLanguage(1);
  cxLocalizer.activate();
}

int moduleLanguage() {
  if (!DataModule_Library) return 1;
  const int active = DataModule_Library->siLangDispatcher_Main->activeLanguage();
  return active >= 1 && active <= 3 ? active : 1;
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  Query q(Database1);
  q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  q.paramByName("empresa").setFloat(codigo_empresa);
  q.execSql();
}

}  // namespace etq
