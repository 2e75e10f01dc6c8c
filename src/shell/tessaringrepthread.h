#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

#include "grepengine.h"

// How a grep search ended.
struct TGrepOutcome {
    size_t Files = 0;
    size_t Hits = 0;
    size_t Unreadable = 0;
    bool Stopped = false;
    QString Error; // set when the search failed (the engine gave up on a file)
};
Q_DECLARE_METATYPE(TGrepOutcome)

// One grep search on its own thread. Result lines reach the receivers in batches through
// queued signals, so that a hundred thousand results stall neither this thread nor the
// window; Ended always comes last, after a stop or a failure too.
class TTessarinGrepThread : public QThread
{
    Q_OBJECT
public:
    // The engine holds the compiled pattern (built by the caller, which reports a faulty one).
    explicit TTessarinGrepThread(std::unique_ptr<TGrepEngine> engine, QObject *parent = nullptr);
    // Asks the search to stop and waits for it.
    ~TTessarinGrepThread() override;

    // Read by the search before each folder entry and each search step.
    void RequestStop() { m_stop = true; }

signals:
    // Result lines: path, line index, start, end, line text, TAB-separated; and the column of
    // each match in its line (bytes).
    void ResultsFound(const QStringList &lines, const QList<qint64> &columns);
    // "<path>を検索中・・・", a few times a second at most.
    void StatusChanged(const QString &status);
    void Ended(const TGrepOutcome &outcome);

protected:
    void run() override;

private:
    std::unique_ptr<TGrepEngine> m_engine;
    std::atomic<bool> m_stop = false;
};
