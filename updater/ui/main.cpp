// VantorUpdater: the online updater. QN_BACKEND=gtk shows it on the display.
int main() { return 0; }
