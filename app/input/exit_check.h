#pragma once
// Whether a screen-saver run, a wall-clock run or a run started with "display"
// may end now, after a key or a click. The desktop's screen locker guards the
// session on this system, so the program keeps no password of its own and the
// answer is always yes.
bool ExitCheck();
