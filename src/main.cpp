/*
 * Hands the command line to runApplication and returns its result.
 */
#include "shell/Application.h"

int main(int argc, char* argv[]) { return tarnwell::runApplication(argc, argv); }
