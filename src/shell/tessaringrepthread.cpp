/*
 * Runs one TGrepEngine search on a worker thread. TBatchSink turns the engine's per-file and
 * per-hit calls into batched ResultsFound and throttled StatusChanged signals, both emitted from
 * the worker thread. run gathers the engine's summary or its error into a TGrepOutcome, flushes
 * the waiting lines, then emits Ended. The stop flag is the one state shared with other threads;
 * it is atomic, and the destructor sets it and waits for run to return.
 */
#include "tessaringrepthread.h"

#include <exception>

namespace {

// Gathers results and hands them over in batches: at most every 50 ms, or sooner once
// many lines wait.
class TBatchSink : public TGrepSink
{
public:
    explicit TBatchSink(TTessarinGrepThread &thread) : m_thread(thread)
    {
        m_sinceFlush.start();
        m_sinceStatus.start();
    }

    void FileStarted(std::string_view path) override
    {
        // At most one status every 200 ms; the timer starts with the sink, so a search that ends
        // within 200 ms reports no status at all.
        if (m_sinceStatus.elapsed() >= 200) {
            m_sinceStatus.restart();
            emit m_thread.StatusChanged(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())) +
                                        QStringLiteral("を検索中・・・"));
        }
        // A file start also flushes waiting lines after 50 ms, so the hits of a few slow files do
        // not sit unsent.
        if (!m_lines.isEmpty() && m_sinceFlush.elapsed() >= 50)
            Flush();
    }

    void Hit(const TGrepHit &hit) override
    {
        const std::string line = GrepResultLine(hit);
        m_lines.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        // The match's byte offset within its line: Start 120 with LineStart 100 gives column 20.
        m_columns.append(static_cast<qint64>(hit.Start - hit.LineStart));
        // 5000 lines force a flush even within 50 ms, which caps the size of a batch.
        if (m_lines.size() >= 5000 || m_sinceFlush.elapsed() >= 50)
            Flush();
    }

    void Flush()
    {
        // The timer restarts even when nothing is waiting, so the 50 ms count from the last check.
        m_sinceFlush.restart();
        if (m_lines.isEmpty())
            return;
        emit m_thread.ResultsFound(m_lines, m_columns);
        m_lines.clear();
        m_columns.clear();
    }

private:
    TTessarinGrepThread &m_thread;
    QStringList m_lines;
    QList<qint64> m_columns;
    QElapsedTimer m_sinceFlush;
    QElapsedTimer m_sinceStatus;
};

} // namespace

TTessarinGrepThread::TTessarinGrepThread(std::unique_ptr<TGrepEngine> engine, QObject *parent)
    : QThread(parent), m_engine(std::move(engine))
{
    // Registration lets TGrepOutcome travel through queued connections to receivers on other
    // threads.
    qRegisterMetaType<TGrepOutcome>();
}

TTessarinGrepThread::~TTessarinGrepThread()
{
    // The engine and the stop flag are members, so the thread has to finish before they are
    // destroyed.
    RequestStop();
    wait();
}

void TTessarinGrepThread::run()
{
    TGrepOutcome outcome;
    TBatchSink sink(*this);
    try {
        // The engine gets a pointer to the atomic flag and reads it while it runs.
        const TGrepSummary summary = m_engine->Run(sink, &m_stop);
        outcome.Files = summary.Files;
        outcome.Hits = summary.Hits;
        outcome.Unreadable = summary.Unreadable;
        outcome.Stopped = summary.Stopped;
    } catch (const std::exception &error) {
        outcome.Error = QString::fromUtf8(error.what());
    } catch (...) {
        outcome.Error = QStringLiteral("検索を続けられませんでした。");
    }
    // Flush is guarded so that a failure there cannot keep Ended from being emitted.
    try {
        sink.Flush();
    } catch (...) {
    }
    emit Ended(outcome);
}
