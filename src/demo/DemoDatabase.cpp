#include "demo/DemoDatabase.h"

#include "base/Errors.h"
#include "demo/BulkBoxes.h"
#include "demo/DemoWriter.h"
#include "demo/ReferenceData.h"
#include "demo/SpecialDocuments.h"
#include "engine/Database.h"

namespace etq::demo {

int64_t minimumDemoBoxes() { return 22; }

void fillDemoDatabase(Database& db, const DemoOptions& options) {
  if (options.boxes < minimumDemoBoxes())
    throw Error("A demo database needs at least " + std::to_string(minimumDemoBoxes()) + " boxes");
  atomically(db.connection(), [&] {
    DemoWriter w(db);
    writeReferenceData(w, options.user);
    const int64_t special = writeSpecialDocuments(w);
    writeBulkBoxes(w, options, options.boxes - special);
    w.flush();
  });
}

}  // namespace etq::demo
