#pragma once

#include <QProcessEnvironment>

#include "programcall.h"

class QProcess;

// Starting a program call (programcall.h) with QProcess: the program and each argument
// apart, no shell.

// The program's own environment, and for a call through Wine its debug chatter switched off
// (WINEDEBUG=-all) unless the user set WINEDEBUG.
QProcessEnvironment ProgramCallEnvironment(const TProgramCall &call);
// Sets program, arguments, environment and working folder on a process the caller starts and
// waits for.
void ApplyProgramCall(const TProgramCall &call, QProcess &process);
// Starts the program without waiting for it or keeping it; false when it did not start.
bool StartProgramCallDetached(const TProgramCall &call, qint64 *pid = nullptr);
