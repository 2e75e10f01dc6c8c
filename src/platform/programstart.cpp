#include "programstart.h"

#include <QProcess>

QProcessEnvironment TProgramStart::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (ThroughWine && !environment.contains(QStringLiteral("WINEDEBUG")))
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    return environment;
}

void TProgramStart::ApplyTo(QProcess &process) const
{
    process.setProgram(Program);
    process.setArguments(Arguments);
    process.setProcessEnvironment(Environment());
}

bool TProgramStart::StartDetached(qint64 *pid) const
{
    if (!IsValid())
        return false;
    QProcess process;
    ApplyTo(process);
    // Nothing of ours is handed to a program that outlives the request.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached(pid);
}
