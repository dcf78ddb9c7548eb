// Three Forms: the desktop game, the headless runner and the scene check share this
// entry point. See README.md for the options.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("Three Forms");
    return 0;
}
