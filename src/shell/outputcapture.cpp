#include "outputcapture.h"

#include <QListWidget>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include "buildmessages.h"
#include "programstart.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The live view is refreshed at most this often: often enough to watch, seldom enough that
// a talkative program is not slowed down by the list.
constexpr int RefreshInterval = 50;
// Room for what a fast program prints between two reads, so that it does not wait for us
// (the system may grant less).
constexpr int PipeSize = 1024 * 1024;

QStringList ToStringList(const std::vector<std::string> &lines)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string &line : lines)
        list.append(QString::fromStdString(line));
    return list;
}

// Replaces the list's lines at once, drawn once, its last line selected.
void ShowLines(QListWidget *list, const QStringList &lines)
{
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(lines);
    if (list->count() > 0)
        list->setCurrentRow(list->count() - 1);
    list->setUpdatesEnabled(true);
    list->scrollToBottom();
}

} // namespace

TOutputCapture::TOutputCapture(QListWidget *list, QObject *parent) : QObject(parent), m_list(list)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(RefreshInterval);
    connect(m_timer, &QTimer::timeout, this, [this] {
        ReadAvailable();
        if (m_changed)
            ShowLiveView();
    });
}

TOutputCapture::~TOutputCapture() { Stop(); }

bool TOutputCapture::Start(const TProgramCall &call)
{
    Stop();
    m_error.clear();
    m_output.Clear();
    m_changed = false;
    if (!call.IsValid()) {
        m_error = QStringLiteral("起動するプログラムが設定されていません。");
        return false;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("%1 を起動できません（パイプを作れません）。").arg(QString::fromStdString(call.Program));
        return false;
    }
    ::fcntl(fds[0], F_SETPIPE_SZ, PipeSize);
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    m_pipe = fds[0];
    const int writeEnd = fds[1];

    m_process = std::make_unique<QProcess>();
    ApplyProgramCall(call, *m_process);
    // Standard output and error both go into our pipe (dup2 leaves them open across exec).
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setChildProcessModifier([writeEnd] {
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
    });
    // The program reads nothing from us: its standard input ends at once.
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->start();
    ::close(writeEnd);
    if (!m_process->waitForStarted(-1)) {
        m_error = QStringLiteral("%1 を起動できません（%2）。")
                      .arg(QString::fromStdString(call.Program), m_process->errorString());
        m_process.reset();
        ClosePipe();
        return false;
    }
    connect(m_process.get(), &QProcess::finished, this, &TOutputCapture::OnFinished);
    m_list->addItem(QString::fromUtf8(BuildStartedLine));
    m_list->setCurrentRow(m_list->count() - 1);
    m_timer->start();
    return true;
}

bool TOutputCapture::IsRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }

qint64 TOutputCapture::ProcessId() const { return m_process ? m_process->processId() : 0; }

void TOutputCapture::Stop()
{
    m_timer->stop();
    if (!m_process)
        return;
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
    ClosePipe();
}

void TOutputCapture::ClosePipe()
{
    if (m_pipe >= 0)
        ::close(m_pipe);
    m_pipe = -1;
}

void TOutputCapture::ReadAvailable()
{
    // All the pipe holds: reading less would leave a talkative program waiting on a full pipe.
    if (m_pipe < 0)
        return;
    static thread_local std::string buffer(256 * 1024, '\0');
    for (;;) {
        const ssize_t got = ::read(m_pipe, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // empty for now, or every writer gone
        m_output.Append(std::string_view(buffer.data(), static_cast<size_t>(got)));
        m_changed = true;
    }
}

void TOutputCapture::ShowLiveView()
{
    m_changed = false;
    ShowLines(m_list, ToStringList(m_output.LiveView()));
}

void TOutputCapture::OnFinished()
{
    m_timer->stop();
    // What the program wrote before it ended is in the pipe now. (A child it left running
    // may still hold the pipe open; its later output is not waited for.)
    ReadAvailable();
    ClosePipe();
    const bool crashed = m_process->exitStatus() != QProcess::NormalExit;
    const int exitCode = m_process->exitCode();
    std::vector<std::string> lines = m_output.Lines();
    // Output ending in a line break has no unfinished line to show.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    ShowLines(m_list, ToStringList(lines));
    // The process object may not be deleted inside its own signal.
    m_process.release()->deleteLater();
    emit Finished(exitCode, crashed);
}
