#include "data/Localizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <filesystem>

namespace etq {

bool Localizer::loadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  m_languages.clear();
  m_texts.clear();
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      m_languages << line.mid(1, line.size() - 2).trimmed();
      m_texts.emplace_back();
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0 || m_texts.empty()) continue;
    m_texts.back()[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
  }
  return true;
}

int Localizer::selectLanguage(int index) {
  m_selected = std::clamp(index, -1, static_cast<int>(m_languages.size()) - 1);
  return m_selected;
}

void Localizer::activate() {
  if (m_active || !QCoreApplication::instance()) return;
  QCoreApplication::installTranslator(this);
  m_active = true;
}

void Localizer::deactivate() {
  if (!m_active) return;
  if (QCoreApplication::instance()) QCoreApplication::removeTranslator(this);
  m_active = false;
}

bool Localizer::isEmpty() const { return m_selected < 0; }

QString Localizer::translate(const char* context, const char* sourceText, const char*, int) const {
  if (m_selected < 0 || !context || !sourceText) return {};
  const auto& texts = m_texts[static_cast<size_t>(m_selected)];
  const auto it = texts.find(QString::fromUtf8(context) + '|' + QString::fromUtf8(sourceText));
  return it == texts.end() ? QString() : it->second;
}

QString translationFilePath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return QString::fromStdString((exe.parent_path() / "traducaodevexpress.ini").string());
}

}  // namespace etq
