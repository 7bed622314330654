/*
 * Supplies the pieces the preview tests share: a report whose detail bands each start a new page,
 * a driver that runs a body inside the preview's modal loop, a bounded wait for background
 * generation, and scope guards that swap HOME and the exception handler and restore them.
 */
#include "PreviewFixture.h"

#include <QApplication>

#include "ModalDriver.h"
#include "app/ModuleApplication.h"
#include "report_viewer/ReportViewer.h"

namespace etq::test {

SampleReport::SampleReport(int pages) {
  report.margins = PageMargins{10, 10, 10, 10};
  report.header = Band(15);
  report.header.addLabel(QStringLiteral("Relatório de teste"), 0, 0, 190,
                         ReportFont{QStringLiteral("Arial"), 14, true}, TextAlign::Center);
  report.footer = Band(8);
  report.footer.addLabel(QStringLiteral("Pag.:"), 170, 1, 10, ReportFont{});
  report.footer.addSystemText(SystemVariable::PageNumber, 185, 1, 5, ReportFont{},
                              TextAlign::Right);
  for (int i = 1; i <= pages; ++i) {
    Band& page = report.addDetail(240);
    page.startsNewPage = true;
    page.addLabel(QStringLiteral("Página de teste %1").arg(i), 0, 0, 190,
                  ReportFont{QStringLiteral("Arial"), 12});
    page.addFrame(0, 10, 190, 225, 1);
  }
  // The lambda captures this, so a copied or moved SampleReport still counts into the original
  // object's generations.
  report.beforePrint = [this](Report&) { ++generations; };
}

void runPreview(TF_Preview& preview, Report& report, const std::function<void()>& body) {
  whenModalAppears([&](QWidget*) {
    body();
    // Rejecting ends the modal loop so Execute returns; if the body already closed the window, it
    // is left alone.
    if (preview.isVisible()) preview.reject();
  });
  preview.Execute(report);
}

bool waitForAllPages(TF_Preview& preview) {
  return waitUntil([&] { return !preview.ppViewer1->generating(); }, 20000);
}

TemporaryHome::TemporaryHome() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")) {
  qputenv("HOME", QByteArray::fromStdString(m_dir.str()));
  qunsetenv("XDG_CONFIG_HOME");
}

TemporaryHome::~TemporaryHome() {
  qputenv("HOME", m_home);
  // An XDG_CONFIG_HOME that was empty or unset stays unset afterwards.
  if (!m_config.isEmpty()) qputenv("XDG_CONFIG_HOME", m_config);
}

CaughtErrors::CaughtErrors() {
  ModuleApplication::instance().setExceptionHandler(
      [this](const std::exception& e) { m_messages.push_back(e.what()); });
}

CaughtErrors::~CaughtErrors() { ModuleApplication::instance().setExceptionHandler({}); }

}  // namespace etq::test
