#pragma once
// What a phone (or a desktop) browser offers the game where the desktop build asks SDL: the
// addresses open in a new tab, the share sheet is the Web Share API (the clipboard where the
// browser has none), vibration is the Vibration API, and tilt steering reads the page's
// device-orientation events. The page's side of each is in web/platform.js.
//
//   web::InstallWebPlatform();   // once, after the game has opened its window (the canvas)

namespace web {

void InstallWebPlatform();

}  // namespace web
