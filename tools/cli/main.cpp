#include <cstdio>
int main() { std::puts("tavoru-cli"); return 0; }
