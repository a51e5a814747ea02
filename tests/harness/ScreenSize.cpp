// Prints the size of the screen that Wine gives a program: "WIDTHxHEIGHT".
#include <windows.h>

#include <cstdio>

int main() {
    std::printf("%dx%d\n", ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    return 0;
}
