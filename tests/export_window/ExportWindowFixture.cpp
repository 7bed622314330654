/*
 * Prepares the export window for each engine-parameterised test and undoes that setup afterwards.
 * SetUp configures the demo database, sets the session company to 1, and points F_PesquisaGlobal5
 * at m_search. It switches number formats to comma decimals and dot thousands, creates the window
 * with a save-dialog stub, and waits until the window is active. TearDown reverses these steps.
 * The helpers type into number fields, pick the kind, toggle the period filter, count grid rows
 * and take screenshots.
 */
#include "ExportWindowFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <cstdlib>

#include "app/ModuleApplication.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"

namespace etq::test {

void ExportWindowFixture::SetUp() {
  configureSharedDemo(m_db, GetParam());
  Query company(m_db);
  company.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
  company.paramByName("empresa").setFloat(1);
  company.execSql();
  F_PesquisaGlobal5 = &m_search;
  // The module's users write 1.234,5.
  m_savedFormats = formatSettings();
  formatSettings().decimalSeparator = QLatin1Char(',');
  formatSettings().thousandSeparator = QLatin1Char('.');
  if (!keepDefaultExceptionHandler())
    ModuleApplication::instance().setExceptionHandler(
        [this](const std::exception& e) { m_errors.push_back(e.what()); });
  m_window = createForm<TF_ExpotarEtiquetasSisAtak>();
  // Instead of asking the user, the stub records the folder and file name the window suggests in
  // m_suggested and returns whatever path the test put in m_savePath.
  m_window->setSaveDialog([this](const QString& folder, const QString& name) {
    m_suggested = {folder, name};
    return m_savePath;
  });
  m_window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void ExportWindowFixture::TearDown() {
  // The window is destroyed while F_PesquisaGlobal5 still points at m_search, and only then is the
  // global cleared.
  m_window.reset();
  F_PesquisaGlobal5 = nullptr;
  ModuleApplication::instance().setExceptionHandler(nullptr);
  formatSettings() = m_savedFormats;
}

void ExportWindowFixture::activate() {
  if (QApplication::activeWindow() == m_window.get()) return;
  m_window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void ExportWindowFixture::typeNumber(TNumEdit* edit, const QString& digits) {
  activate();
  edit->setFocus();
  // Selecting everything first makes the typed digits replace the field's old value instead of
  // being added to it.
  edit->selectAll();
  QTest::keyClicks(edit, digits);
}

void ExportWindowFixture::periodOff() {
  w().ckbPeriodo->setChecked(false);
  // setChecked does not emit clicked, so the window's click handler is also called directly.
  w().ckbPeriodoClick();
}

void ExportWindowFixture::chooseKind(bool notas) {
  (notas ? w().rdgTipoNotas : w().rdgTipoRomaneio)->setChecked(true);
}

int ExportWindowFixture::rows() { return w().grdEtiquetas->model()->rowCount(); }

QImage ExportWindowFixture::screenshot(const QString& name) {
  const QImage shot = w().grab().toImage();
  if (const char* dir = std::getenv("ETQ_SCREENSHOT_DIR"))
    shot.save(QString(dir) + "/" + name + "-" + QString::fromStdString(engineName(GetParam())) +
              ".png");
  return shot;
}

}  // namespace etq::test
