#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "command.h"

static void PrintHelp() {
  std::cout << "Usage: tavoru-cli COMMAND [ARGUMENTS]\n"
               "The headless Tavoru tool: deals, renders and plays boards without a window.\n\n"
               "Commands:\n";
  for (const auto& c : tavoru::cli::Commands()) std::cout << c.usage << "\n";
  std::cout << "\nBad input prints one line on standard error and exits with status 2.\n";
}

int main(int argc, char** argv) {
  using namespace tavoru::cli;
  if (argc < 2) {
    PrintHelp();
    return 2;
  }
  const std::string name = argv[1];
  // "help" alone is the usage; "help FILE" the command that reads a help page.
  if (name == "--help" || name == "-h" || (name == "help" && argc == 2)) {
    PrintHelp();
    return 0;
  }
  for (const auto& c : Commands()) {
    if (name != c.name) continue;
    Args args(argv + 2, argv + argc);
    for (const auto& a : args)
      if (a == "--help") {
        std::cout << c.usage << "\n";
        return 0;
      }
    try {
      return c.run(args);
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  Fail("unknown command '" + name + "' (try --help)");
}
