#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "data/InstallationSettings.h"
#include "data/Localizer.h"
#include "engine/Database.h"

namespace etq {

class LangDispatcher;

// The module's one data module: the database component Database1 through
// which every query runs ("Data_Base"), the translation dispatcher and the
// widgets' localizer. Database1 starts with the installation's connection
// parameters; DBSync replaces them with the host's and makes it adopt the
// host's connection. When Database1 connects by itself, its connect handler
// prepares the session (role, language settings, company).
class TDataModule_Library : public QObject {
 public:
  explicit TDataModule_Library(const InstallationSettings& settings, QObject* owner = nullptr);
  ~TDataModule_Library() override;

  // The installation's settings the module started with.
  const InstallationSettings settings;
  LangDispatcher* siLangDispatcher_Main;
  Database Database1{kModuleDatabase};
  Localizer cxLocalizer;

  void Database1AfterConnect(Database& sender);
  void DataModuleCreate();
  void SetEmpresa(double codigo_empresa);

  // The parameter list a new data module starts with.
  static std::vector<std::string> configuredParams(const InstallationSettings& settings);

 private:
  std::string m_rolePassword;
};

// The module-wide reference, set while the data module exists.
extern TDataModule_Library* DataModule_Library;

// The session's language as the module's texts follow it: 1 Portuguese,
// 2 Spanish, 3 English; Portuguese without a data module and for an index
// outside the three.
int moduleLanguage();

// A number from a parameter's text, or `fallback` when it is absent or not
// a number ("7", "7.5" and "7,5" are numbers).
double numberOr(const std::optional<std::string>& text, double fallback);

}  // namespace etq
