#include "VariantFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/ModuleApplication.h"
#include "engine/Query.h"
#include "engine/SqlLexer.h"

namespace etq::test {

void CustomerTable::SetUp() {
  m_id = ++s_running;
  m_fresh.configure(m_db);
  run("CREATE TABLE VELOR.CLIENTES (ID NUMERIC, NOME VARCHAR(40), CIDADE VARCHAR(40), "
      "ATIVO NUMERIC)");
  const char* rows[] = {
      "1, 'JOAO DA SILVA', 'BARRETOS', 1",
      "2, 'joao pereira', 'CUIABA', 1",
      "3, 'MARIA SILVA', 'BARRETOS', 0",
      "4, 'D''AVILA CARNES', 'CAMPO GRANDE', 1",
      "5, NULL, 'BARRETOS', 1",
      "6, 'ZE DO ACOUGUE', NULL, 0",
  };
  for (const char* r : rows) run(std::string("INSERT INTO VELOR.CLIENTES VALUES (") + r + ")");
  ModuleApplication::instance().setExceptionHandler(
      [this](const std::exception& e) { m_errors.push_back(e.what()); });
  m_db.setStatementObserver([this](const std::string& sql) { m_statements.push_back(sql); });
}

void CustomerTable::TearDown() {
  ModuleApplication::instance().setExceptionHandler(nullptr);
  m_db.setStatementObserver(nullptr);
}

void CustomerTable::run(const std::string& sql) {
  Query q(m_db);
  q.setSql(sql);
  q.execSql();
}

int64_t CustomerTable::count(const std::string& sql) {
  Query q(m_db);
  q.setSql(sql);
  q.open();
  return q.field(0).asInteger();
}

std::function<void(QWidget*)> CustomerTable::whileThisTestRuns(std::function<void()> act) {
  return [id = m_id, act](QWidget*) {
    if (id == s_running) act();
  };
}

std::vector<std::string> CustomerTable::takeStatements() { return std::exchange(m_statements, {}); }

const std::vector<std::string>& hostileValues() {
  static const std::vector<std::string> values = {
      "x'; DELETE FROM VELOR.CLIENTES; --",
      "' OR '1'='1",
      "*/ DELETE FROM VELOR.CLIENTES /*",
      "a'' OR 1=1 --",
      ":ID",
      "%' OR NOME LIKE '%",
  };
  return values;
}

bool hasInjectedWords(const std::string& sql) {
  for (const SqlToken& t : lexSql(sql))
    if (t.isWord("DELETE") || t.isWord("OR") || t.kind == SqlToken::Kind::Parameter) return true;
  return false;
}

void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->clear();
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void pressEnterIn(QWidget* w) {
  w->setFocus();
  QTest::keyClick(w, Qt::Key_Return);
}

void whenMessageAppears(std::function<void(QMessageBox*)> act, int timeoutMs) {
  auto* timer = new QTimer;
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act, waited, timeoutMs] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    *waited += 10;
    if ((box && box->isVisible()) || *waited > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      if (box) act(box);
    }
  });
  timer->start(10);
}

std::vector<std::string> columnTexts(const QAbstractItemView* view, int column) {
  std::vector<std::string> texts;
  const QAbstractItemModel* model = view->model();
  for (int r = 0; r < model->rowCount(); ++r)
    texts.push_back(model->index(r, column).data().toString().toStdString());
  return texts;
}

void clickCell(QAbstractItemView* view, int row, int column) {
  const QRect cell = view->visualRect(view->model()->index(row, column));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void doubleClickCell(QAbstractItemView* view, int row, int column) {
  // A real double click: press, release, then the double click and its
  // release (QTest's double click alone lacks the first press).
  const QPoint at = view->visualRect(view->model()->index(row, column)).center();
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

void clickTitle(QAbstractItemView* view, int column) {
  auto* table = qobject_cast<QTableView*>(view);
  QHeaderView* header = table->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace etq::test
