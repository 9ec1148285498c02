#pragma once
// ParkingMain: the whole of the parking binary behind main(): options, start-up, then the
// script or the game until it quits. Returns the exit status: 0 done, 1 a failed script
// command or a start-up that could not go on, 2 a bad command line or an unreadable script.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace app {

// `startReadingContent`: see GameApp::Start.
int ParkingMain(const std::vector<std::string>& args, const GameApp::ContentRegistrar& registerContent,
                std::istream& in, std::ostream& out, std::ostream& err,
                const GameApp::ContentRegistrar& startReadingContent = {});

}  // namespace app
