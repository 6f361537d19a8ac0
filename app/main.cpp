/*
 * Hands the process's arguments to quarn::app::main and returns its status.
 */
#include "app/game_run.h"

int main(int argc, char** argv) { return quarn::app::main(argc, argv); }
