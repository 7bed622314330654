#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engines.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "engine/Database.h"
#include "export_window/ExpotarEtiquetasSisAtak.h"
#include "search/PesquisaGlobal5.h"
#include "text/FormatSettings.h"

namespace etq::test {

// The export window over the demo database, the session working for
// company 1, with the search dialog in place. Failures that reach the
// application object are collected in m_errors unless a test lets them go
// to the default handler (keepDefaultExceptionHandler).
class ExportWindowFixture : public testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override;
  void TearDown() override;

  TF_ExpotarEtiquetasSisAtak& w() { return *m_window; }

  std::vector<QString> answering(const std::function<void()>& action,
                                 const std::vector<QString>& answers = {}) {
    return answerModals(action, answers);
  }
  void click(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Makes the window active again: offscreen, a closed modal window does
  // not give the activation back, and keys need it to move the focus.
  void activate();
  void typeNumber(TNumEdit* edit, const QString& digits);
  void periodOff();
  // Checks "Notas" or "Romaneio" (a radio button cannot be unchecked).
  void chooseKind(bool notas);
  int rows();
  // The window as a picture, saved under $ETQ_SCREENSHOT_DIR when set.
  QImage screenshot(const QString& name);

  virtual bool keepDefaultExceptionHandler() const { return false; }

  Database m_db{"Data_Base"};
  TF_PesquisaGlobal5 m_search;
  std::unique_ptr<TF_ExpotarEtiquetasSisAtak> m_window;
  std::vector<std::string> m_errors;
  QString m_savePath;
  std::pair<QString, QString> m_suggested;
  TempDir m_dir;

 private:
  FormatSettings m_savedFormats;
};

}  // namespace etq::test
