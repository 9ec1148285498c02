#include "engine/core/AppInfo.h"

#include <utility>

namespace engine {

namespace {
AppInfo& Current() {
  static AppInfo info;
  return info;
}
}  // namespace

void SetAppInfo(AppInfo info) { Current() = std::move(info); }

const AppInfo& GetAppInfo() { return Current(); }

}  // namespace engine
