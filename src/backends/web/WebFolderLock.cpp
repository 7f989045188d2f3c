#include <sys/file.h>

// WASI has no advisory locks. One host runs one game on a data folder: the
// Node runner is given its folder, and a page keeps a second tab out with
// the browser's own lock before the game starts. The data folder's lock is
// then always free here.
extern "C" int flock(int, int) { return 0; }
