#pragma once
// The quarn program: parses the command line, then runs the game, a tool or the QA driver.

namespace quarn::app {

int main(int argc, char** argv);

}  // namespace quarn::app
