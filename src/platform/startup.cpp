/*
 * Runs the program's start: switches that act and exit, the single-instance decision, and the
 * delivery of files to the main window. AttachWindow sets the hooks and starts the single-shot
 * InitTimer, whose timeout opens this start's own files. HandOver queues later starts' files in
 * m_waiting until the hooks are set and the own files have opened. Print reports each delivery on
 * standard output when TESSARIN_PRINT_OPENED is set.
 */
#include "startup.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <utility>

#include "commandlinefiles.h"
#include "instancelocation.h"
#include "settingfolder.h"
#include "startswitch.h"
#include "tessarinversion.h"

std::optional<int> TStartup::RunSwitches(int &argc, char **argv)
{
    // With no first argument there is nothing to act on, and the caller goes on to a normal start.
    if (argc < 2)
        return std::nullopt;
    // Release pipelines ask for the version without a display.
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("tessarin %s\n", TESSARIN_VERSION);
        return 0;
    }
    const TStartSwitch startSwitch = ParseStartSwitch(QString::fromLocal8Bit(argv[1]));
    if (startSwitch == TStartSwitch::None)
        return std::nullopt;

    // A switch needs no display: a bare core application gives the program's own path.
    std::optional<QCoreApplication> core;
    // An existing application object is reused; otherwise core lives only for this call and is
    // destroyed on return.
    if (!QCoreApplication::instance())
        core.emplace(argc, argv);
    SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    const TFileResult result = RunStartSwitch(startSwitch, QCoreApplication::applicationFilePath().toStdString());
    if (!result) {
        std::fprintf(stderr, "%s\n", result.Reason.c_str());
        return 1;
    }
    return 0;
}

TStartup::TStartup(QObject *parent)
    : QObject(parent)
    , m_instance(InstanceServerName())
    , m_printOpened(!qEnvironmentVariableIsEmpty("TESSARIN_PRINT_OPENED"))
{
    m_initTimer.setObjectName(QStringLiteral("InitTimer"));
    m_initTimer.setSingleShot(true);
    // Started by AttachWindow, the timer fires only once the event loop runs.
    m_initTimer.setInterval(1);
    connect(&m_initTimer, &QTimer::timeout, this, &TStartup::OpenCommandLineFiles);
    connect(&m_instance, &TSingleInstance::FilesReceived, this, &TStartup::HandOver);
}

bool TStartup::BecomeFirstInstance()
{
    m_files = CommandLineFiles(QCoreApplication::arguments().mid(1));
    // m_files stays whole for this process's own window; a running instance receives only
    // ExistingFiles(m_files).
    const TSingleInstance::TRole role = m_instance.Start(ExistingFiles(m_files));
    if (role == TSingleInstance::TRole::Alone)
        std::fprintf(stderr, "tessarin: no private socket for the running instance; this start runs on its own\n");
    return role != TSingleInstance::TRole::Forwarded;
}

void TStartup::AttachWindow(TWindowHooks hooks)
{
    m_hooks = std::move(hooks);
    m_initTimer.start();
}

void TStartup::OpenCommandLineFiles()
{
    m_initTimer.stop();
    if (!m_files.isEmpty()) {
        m_hooks.OpenFiles(m_files);
        Print(m_files);
    }
    // std::exchange empties m_waiting first, and the timer is already stopped, so HandOver now
    // delivers each queued list in arrival order instead of queuing it again.
    for (const QStringList &files : std::exchange(m_waiting, {}))
        HandOver(files);
}

void TStartup::HandOver(const QStringList &files)
{
    // Example: a start arriving before AttachWindow is only queued; one arriving after
    // AttachWindow but before the timer fired calls OpenCommandLineFiles at once, which opens the
    // own files and then this list.
    if (!m_hooks.OpenFiles || m_initTimer.isActive()) {
        // The program's own files open first, whatever arrives before they do.
        m_waiting.append(files);
        if (m_initTimer.isActive())
            OpenCommandLineFiles();
        return;
    }
    if (m_hooks.BringToFront)
        m_hooks.BringToFront();
    if (!files.isEmpty())
        m_hooks.OpenFiles(files);
    Print(files);
}

void TStartup::Print(const QStringList &handedOver) const
{
    if (!m_printOpened)
        return;
    // Either the window's whole document list or, without that hook, only the paths of this
    // delivery.
    const QStringList documents = m_hooks.DocumentFiles ? m_hooks.DocumentFiles() : handedOver;
    QByteArray line = "documents";
    for (const QString &file : documents)
        line += '\t' + file.toUtf8();
    line += '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}
