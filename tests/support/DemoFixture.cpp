#include "DemoFixture.h"

#include <map>

#include "demo/DemoDatabase.h"
#include "engine/EmbeddedFolder.h"

namespace etq::test {

std::vector<std::string> embeddedParams(const std::string& folder, const std::string& user) {
  return {"PATH=" + folder, "USER NAME=" + user};
}

std::string DemoFixture::sharedFolder(int64_t boxes) {
  static std::map<int64_t, std::unique_ptr<TempDir>> built;
  auto& dir = built[boxes];
  if (!dir) {
    dir = std::make_unique<TempDir>();
    createEmbedded(dir->str(), kDefaultRolePassword);
    Database db("DEMO_FIXTURE_BUILD");
    db.setParams(embeddedParams(dir->str()));
    demo::DemoOptions options;
    options.boxes = boxes;
    demo::fillDemoDatabase(db, options);
  }
  return dir->str();
}

std::unique_ptr<TempDir> DemoFixture::privateCopy(int64_t boxes) {
  const std::string from = sharedFolder(boxes);
  auto dir = std::make_unique<TempDir>();
  for (const auto& entry : std::filesystem::directory_iterator(from))
    std::filesystem::copy_file(entry.path(), dir->path() / entry.path().filename());
  return dir;
}

}  // namespace etq::test
