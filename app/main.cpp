/*
 * Exits with the parser's code when parsing yields no options; otherwise runs the game.
 */
#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return app::RunGame(*parsed.options);
}
