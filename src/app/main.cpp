/*
 * Hands the arguments, without the program name, to ParkingMain along with the standard streams
 * and content hooks.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/ParkingMain.h"
#include "content/GameContent.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return app::ParkingMain(args, content::RegisterGameContent, std::cin, std::cout, std::cerr,
                          content::StartReadingAssets);
}
