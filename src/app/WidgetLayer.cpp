#include "app/WidgetLayer.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <clocale>

namespace etq {
namespace {

bool g_started = false;

// The toolbars' pictures come from this theme when the application has
// none of its own, and fill the gaps of one that lacks them.
constexpr const char* kIconTheme = "Adwaita";

// Where freedesktop icon themes are installed; Qt without a desktop
// platform (offscreen, a bare X server) does not look there.
QStringList iconFolders() {
  QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
  QStringList folders;
  for (const QString& dir : dataDirs.split(u':', Qt::SkipEmptyParts))
    folders << dir + QStringLiteral("/icons");
  return folders;
}

void useIconTheme() {
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& folder : iconFolders())
    if (!paths.contains(folder)) paths << folder;
  QIcon::setThemeSearchPaths(paths);
  if (QIcon::themeName().isEmpty())
    QIcon::setThemeName(QString::fromLatin1(kIconTheme));
  else
    QIcon::setFallbackThemeName(QString::fromLatin1(kIconTheme));
}

}  // namespace

void WidgetLayer::startUp() {
  if (g_started) return;
  g_started = true;
  // The module's windows are drawn in the fonts their layouts name; the
  // substitutes are chosen once, here, so every window agrees.
  QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
  QFont::insertSubstitution("Tahoma", "DejaVu Sans");
  QFont::insertSubstitution("Verdana", "DejaVu Sans");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  useIconTheme();
  // The application applied the user's regional settings to the C library
  // too; the module reads and writes numbers for the database and its
  // files in the C notation ("53.5"). What users see follows QLocale,
  // which reads the regional settings itself.
  std::setlocale(LC_NUMERIC, "C");
}

void WidgetLayer::finalize() { g_started = false; }

bool WidgetLayer::finalizationPending() { return g_started; }

const char* WidgetLayer::pendingFinalizationMessage() {
  return "Need call dxFinalize before free library!";
}

}  // namespace etq
