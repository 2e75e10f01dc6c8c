/*
 * Turns a TProgramCall into QProcess settings and starts it detached. ApplyProgramCall sets the
 * program, the arguments, the environment built by ProgramCallEnvironment and the working folder.
 */
#include "programstart.h"

#include <QProcess>
#include <QStringList>

QProcessEnvironment ProgramCallEnvironment(const TProgramCall &call)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Wine calls get WINEDEBUG set to "-all" only when it is not already set, so a value in the
    // environment wins.
    if (call.ThroughWine && !environment.contains(QStringLiteral("WINEDEBUG")))
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    return environment;
}

void ApplyProgramCall(const TProgramCall &call, QProcess &process)
{
    QStringList arguments;
    arguments.reserve(static_cast<qsizetype>(call.Arguments.size()));
    for (const std::string &argument : call.Arguments)
        arguments.append(QString::fromStdString(argument));
    process.setProgram(QString::fromStdString(call.Program));
    process.setArguments(arguments);
    process.setProcessEnvironment(ProgramCallEnvironment(call));
    // An empty working folder leaves QProcess's default, the current folder of this process.
    if (!call.WorkingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(call.WorkingFolder));
}

bool StartProgramCallDetached(const TProgramCall &call, qint64 *pid)
{
    // An invalid call returns false without starting anything or touching pid.
    if (!call.IsValid())
        return false;
    QProcess process;
    ApplyProgramCall(call, process);
    // A program that outlives the request reads nothing of ours.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached(pid);
}
