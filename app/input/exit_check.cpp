/*
 * Answers every exit request with yes.
 */
#include "exit_check.h"

bool ExitCheck() { return true; }
