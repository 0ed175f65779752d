#include <cstdio>

int main() {
    std::puts("siegedrop");
    return 0;
}
