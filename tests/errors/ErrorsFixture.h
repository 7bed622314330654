#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engines.h"
#include "engine/Database.h"
#include "errors/Erro.h"

class QWidget;

namespace etq::test {

// The error dialog installed as the application object's exception
// handler over a fresh database of the engine ("Data_Base"), the session
// working for company 7, whose name has lower-case and accented letters.
class ErrorsFixture : public testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override;
  void TearDown() override;

  void run(const std::string& sql);
  int64_t count(const std::string& sql);
  void translate(const std::string& fragment, const std::string& message);
  // A pending inconsistency of the session's user.
  void addPending(int id, const std::string& date, const std::string& especie,
                  const std::string& documento, const std::string& descricao);
  int64_t pendingCount();
  int64_t recordedCount();

  // A failure escaping an event handler, as the application object gets it.
  static void failInHandler(const std::string& message);

  FreshDatabase m_fresh{GetParam()};
  Database m_db{"Data_Base"};
  std::unique_ptr<TF_Erro> m_dialog;
};

// What showed modally while `action` ran, one entry per showing in order:
// the window's object name. Each is passed to `answer` once it is the
// active window; `answer` must close it before it returns.
std::vector<QString> modalsDuring(const std::function<void()>& action,
                                  const std::function<void(QWidget*)>& answer);

// Saves a picture under $ETQ_SCREENSHOT_DIR when it is set.
void keepScreenshot(QWidget* window, const QString& name);

}  // namespace etq::test
