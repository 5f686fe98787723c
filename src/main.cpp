// Gridstorm: the program's entry point.

#include "run/GameRun.h"

int main(int argc, char** argv) {
    return run::play(argc, argv);
}
