// The `storybook` command: plays the book headless on the frame clock.
#include "Player.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return player::runCommand(args);
}
