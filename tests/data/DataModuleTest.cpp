/*
 * Tests the data module's own connection, the translation-file loader and the
 * installation-settings parser. The DataModule fixture changes the module's configured parameters
 * to vary the default company. It also records every statement the module's database runs, and
 * tests then call lookups such as EmpresaAtual, which set off the connect step. Each parameterised
 * suite runs once for every engine the test build offers, while LocalizerFile writes its ini text
 * into a temporary folder for each case.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>

#include "DataModuleFixture.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "data/Lookups.h"

namespace etq {
namespace {

using test::DataModuleFixture;

class DataModule : public DataModuleFixture {
 protected:
  void setDefaultCompany(const std::string& value) {
    // Starts from the parameters the fixture's settings configure and drops the "DEFAULT
    // COMPANY=1" entry, so an empty value leaves no company parameter at all.
    auto params = TDataModule_Library::configuredParams(settings());
    params.erase(std::remove(params.begin(), params.end(), "DEFAULT COMPANY=1"), params.end());
    if (!value.empty()) params.push_back("DEFAULT COMPANY=" + value);
    m_dataModule->Database1.setParams(params);
  }
  // Only statements run after this call are seen; they gather in m_statements, not in the returned
  // vector.
  std::vector<std::string> recordStatements() {
    m_dataModule->Database1.setStatementObserver(
        [this](const std::string& sql) { m_statements.push_back(sql); });
    return {};
  }
  std::vector<std::string> m_statements;
};

// The first three statements are the connect step, with the role password masked in the recorded
// text, and the fourth is EmpresaAtual's own query.
TEST_P(DataModule, OwnConnectionPreparesTheSessionBeforeTheFirstQuery) {
  setDefaultCompany("7");
  recordStatements();
  EXPECT_EQ(EmpresaAtual(), 7);
  ASSERT_EQ(m_statements.size(), 4u);
  EXPECT_EQ(m_statements[0], "SET ROLE VELOR_USER IDENTIFIED BY ***");
  EXPECT_EQ(m_statements[1], "BEGIN VELOR.SET_NLS_PARAMETERS; END;");
  EXPECT_EQ(m_statements[2], "BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  EXPECT_EQ(m_statements[3], "select VELOR.PKG_VELOR.Get_Empresa EMPRESA from dual");
}

// A missing parameter and a non-numeric one both give company 1.
TEST_P(DataModule, CompanyOneWhenTheParameterIsMissingOrNotANumber) {
  for (const char* value : {"", "abc"}) {
    setDefaultCompany(value);
    EXPECT_EQ(EmpresaAtual(), 1) << "'" << value << "'";
    // Closing makes the next iteration connect again, so the changed parameter goes through a new
    // connect step.
    m_dataModule->Database1.close();
  }
}

// With a wrong role password the very first statement fails: nothing after it runs, the error
// reaches the caller, and the connection is not left open.
TEST_P(DataModule, AFailingStatementEndsTheConnectStep) {
  auto s = settings();
  s.rolePassword = "wrong";
  // Replacing the pointer destroys the fixture's module before the new one is used.
  m_dataModule = std::make_unique<TDataModule_Library>(s);
  recordStatements();
  EXPECT_THROW(EmpresaAtual(), DatabaseError);
  EXPECT_EQ(m_statements, std::vector<std::string>{"SET ROLE VELOR_USER IDENTIFIED BY ***"});
  EXPECT_FALSE(m_dataModule->Database1.connected());
}

// After adopting the host's session, the company set through the module is what the session
// reports.
TEST_P(DataModule, SetEmpresaSetsTheSessionsCompany) {
  m_dataModule->Database1.adopt(handle());
  m_dataModule->SetEmpresa(15);
  EXPECT_EQ(EmpresaAtual(), 15);
}

// The fresh database has no company set, so the adopted session reports 0. After the module is
// destroyed, the host's query still runs on its own connection.
TEST_P(DataModule, DestroyingItLetsTheHostsConnectionGo) {
  m_dataModule->Database1.adopt(handle());
  EXPECT_EQ(EmpresaAtual(), 0);
  m_dataModule.reset();
  EXPECT_EQ(hostCount("SELECT COUNT(*) FROM VELOR_FIS.EMPRESA"), 0);
}

// One instance of the suite for each engine from testEngines, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, DataModule, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

class LocalizerFile : public testing::Test {
 protected:
  // Every call writes to the same file name, so each case replaces the previous file.
  std::string write(const std::string& text) {
    const std::string path = m_dir / "traducaodevexpress.ini";
    std::ofstream(path) << text;
    return path;
  }
  test::TempDir m_dir;
};

// selectLanguage(1) asks for the second section. With only one section it comes back as 0, and
// with none as -1, while loading still succeeds.
TEST_F(LocalizerFile, TheSecondLanguageIsChosenBroughtIntoRange) {
  struct Case {
    const char* file;
    int selected;
  };
  const Case cases[] = {
      {"[Português]\nQLineEdit|&Copy=&Copiar\n", 0},
      {"[Português]\nQLineEdit|&Copy=&Copiar\n[Español]\nQLineEdit|&Copy=&Copiar (es)\n", 1},
      {"; no languages\n", -1},
  };
  for (const auto& c : cases) {
    Localizer l;
    ASSERT_TRUE(l.loadFile(QString::fromStdString(write(c.file))));
    EXPECT_EQ(l.selectLanguage(1), c.selected) << c.file;
  }
  // A file that does not exist makes loadFile return false.
  Localizer missing;
  EXPECT_FALSE(missing.loadFile(QString::fromStdString(m_dir / "absent.ini")));
}

// Translations apply only between activate and deactivate, and a text the file does not list stays
// as it is.
TEST_F(LocalizerFile, TranslatesTheWidgetsBuiltInTexts) {
  Localizer l;
  l.loadFile(QString::fromStdString(
      write("[Português]\nQLineEdit|&Copy=&Copiar\nQLineEdit|Select All=Selecionar tudo\n")));
  l.selectLanguage(1);
  l.activate();
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copiar");
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), "&Paste");
  l.deactivate();
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copy");
}

// Lines starting with '#' are skipped, and each value is everything after the first '=' with the
// surrounding spaces removed, so "host=db dbname=erp" stays whole.
TEST(InstallationSettingsFile, ReadsKeysAndRefusesUnknownOnes) {
  const auto s = InstallationSettings::parse(
      "# the plant's server\n"
      "database.driver = POSTGRES\n"
      "database.server_name = host=db dbname=erp\n"
      "database.user_name = velor\n"
      "database.password = s3cret\n"
      "database.role_password = ROLE\n"
      "export.code_page = ISO-8859-1\n"
      "export.cnpj_destinatario = 12.345.678/0001-90\n",
      "etiquetas.conf");
  EXPECT_EQ(s.driver, "POSTGRES");
  EXPECT_EQ(s.serverName, "host=db dbname=erp");
  EXPECT_EQ(s.password, "s3cret");
  EXPECT_EQ(s.exportSettings.codePage, "ISO-8859-1");
  EXPECT_EQ(s.exportSettings.cnpjDestinatario, "12.345.678/0001-90");
  // A misspelt key throws an Error whose message names the key but does not contain its value.
  try {
    InstallationSettings::parse("databse.password = s3cret\n", "etiquetas.conf");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("databse.password"), std::string::npos);
    EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos);
  }
  // Empty text gives the defaults, including the Windows-1252 export code page.
  const auto defaults = InstallationSettings::parse("", "none");
  EXPECT_EQ(defaults.rolePassword, kDefaultRolePassword);
  EXPECT_EQ(defaults.exportSettings.codePage, "WINDOWS-1252");
}

}  // namespace
}  // namespace etq
