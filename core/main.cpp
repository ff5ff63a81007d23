// Placeholder entry until the platform layer and the game core land.
int main() { return 0; }
