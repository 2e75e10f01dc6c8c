#pragma once

#include <QProcess>
#include <QString>

// A copy of the probe or of the program as a real process, read line by line.
class TChild
{
public:
    TChild(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
           const QString &folder)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(folder);
        m_process.start(program, arguments);
    }
    ~TChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The next line of standard output, or "<timeout>".
    QString NextLine(int timeoutMs = 10000)
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(timeoutMs))
                return QStringLiteral("<timeout>");
        }
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    // Ends normally (standard input closed) and gives the exit code, or -1.
    int Finish(int timeoutMs = 10000)
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(timeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    QByteArray RemainingOutput() { return m_process.readAllStandardOutput(); }
    QByteArray Errors() { return m_process.readAllStandardError(); }
    void Crash()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};
