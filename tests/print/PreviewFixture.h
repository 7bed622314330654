#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "print/Preview.h"
#include "report/Report.h"

namespace etq::test {

// A report of fixed pages "Página de teste 1" to "Página de teste N", each
// with a header and a footer, that counts its generations.
struct SampleReport {
  explicit SampleReport(int pages);
  Report report;
  int generations = 0;
};

// Runs `body` inside the preview's modal loop once the window is shown
// and active, then closes the window if it is still open.
void runPreview(TF_Preview& preview, Report& report, const std::function<void()>& body);

// Waits until the viewer has generated every page.
bool waitForAllPages(TF_Preview& preview);

// Collects what reaches the application's exception handler while alive.
class CaughtErrors {
 public:
  CaughtErrors();
  ~CaughtErrors();
  const std::vector<std::string>& messages() const { return m_messages; }

 private:
  std::vector<std::string> m_messages;
};

// While alive, the user's home is a fresh empty folder (no documents
// folder, no desktop settings), as on a new account.
class TemporaryHome {
 public:
  TemporaryHome();
  ~TemporaryHome();
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;
  std::string operator/(const std::string& name) const { return m_dir / name; }

 private:
  TempDir m_dir;
  QByteArray m_home;
  QByteArray m_config;
};

// A fresh preview window for each test.
class PreviewTest : public testing::Test {
 protected:
  std::unique_ptr<TF_Preview> m_preview = std::make_unique<TF_Preview>();
  TF_Preview& w = *m_preview;
};

}  // namespace etq::test
