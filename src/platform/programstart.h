#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// How an outside program is to be started: the program and each argument apart, never a
// shell command line. Built by the installation layer (innosetupinstallation.h), which
// decides whether a Windows program goes through Wine.
struct TProgramStart
{
    QString Program; // empty: there is nothing to start (no program set)
    QStringList Arguments;
    bool ThroughWine = false;

    bool IsValid() const { return !Program.isEmpty(); }
    // The process environment: the program's own, and for Wine its debug chatter switched
    // off (WINEDEBUG=-all) unless the user set WINEDEBUG.
    QProcessEnvironment Environment() const;
    // Sets program, arguments and environment on a process the caller starts and waits for.
    void ApplyTo(QProcess &process) const;
    // Starts the program without waiting for it or keeping it; false when it did not start.
    bool StartDetached(qint64 *pid = nullptr) const;
};
