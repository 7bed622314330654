#include <gtest/gtest.h>

#include <QProcess>

namespace etq {
namespace {

// The module takes its separators from the user's regional settings, as a
// process finds them in its environment.
QString shownUnder(const QString& locale) {
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", locale);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  probe.setProcessEnvironment(env);
  probe.start(FORMAT_PROBE, {});
  if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return "probe failed";
  return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

TEST(RegionalSettings, NumbersFollowTheUsersLocale) {
  EXPECT_EQ(shownUnder("pt_BR.UTF-8"), "1.234 1.235,567");
  EXPECT_EQ(shownUnder("C"), "1,234 1,235.567");
}

}  // namespace
}  // namespace etq
