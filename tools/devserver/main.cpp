// district-devserver: the local district server with sample content.
#include <cstdio>

int main() {
    std::puts("district-devserver: not serving yet");
    return 0;
}
