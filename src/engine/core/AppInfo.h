#pragma once
// AppInfo: what the engine may say about the program it runs in, filled by the app once at
// start-up (SetAppInfo) before it opens a window or a data folder. The engine reads it for
// the window's title, the data folder's name and the log's prefix (SetAppInfo sets it);
// it never names the program itself.
#include <string>

namespace engine {

struct AppInfo {
  std::string name = "app";            // the product's name, for messages and --version
  std::string windowTitle = "app";     // the title bar of the window
  std::string dataFolderName = "app";  // the folder under $XDG_DATA_HOME (or ~/.local/share)
  std::string logPrefix = "app";       // messages on stderr read "<logPrefix>: ..."
  std::string version;
};

void SetAppInfo(AppInfo info);
const AppInfo& GetAppInfo();

}  // namespace engine
