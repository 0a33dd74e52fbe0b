/*
 * Hands the command line to runProgram() and returns its exit code.
 */
#include "ui/Startup.h"

int main(int argc, char** argv) { return cablesel::ui::runProgram(argc, argv); }
