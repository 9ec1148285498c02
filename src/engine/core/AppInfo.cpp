#include "engine/core/AppInfo.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
AppInfo& Current() {
  static AppInfo info;
  return info;
}
}  // namespace

// The log's prefix follows the record, so one call names the program everywhere.
void SetAppInfo(AppInfo info) {
  log::SetPrefix(info.logPrefix);
  Current() = std::move(info);
}

const AppInfo& GetAppInfo() { return Current(); }

}  // namespace engine
