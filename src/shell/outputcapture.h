#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "outputlines.h"
#include "programcall.h"

class QListWidget;
class QProcess;
class QTimer;

// Runs an outside program with its output captured into a list of the output panel: builds
// and the user tools that ask for their output. Standard input is closed at once; standard
// error is merged into the output (compilers print their errors there). While the program
// runs the list shows the live view of the output, refreshed at most every 50 ms; when it has
// ended, the whole output.
//
// The output goes through a pipe of our own, enlarged and read whole on the 50 ms timer:
// a compiler that prints a line at a time would otherwise wake the program for every line.
class TOutputCapture : public QObject
{
    Q_OBJECT
public:
    explicit TOutputCapture(QListWidget *list, QObject *parent = nullptr);
    ~TOutputCapture() override;

    // Starts call and adds the start line to the list. False when it did not start (nothing
    // is added then): ErrorText() says why, in Japanese.
    bool Start(const TProgramCall &call);
    bool IsRunning() const;
    // Ends the program without reading more; the list keeps what it showed. Emits nothing.
    void Stop();
    QString ErrorText() const { return m_error; }
    qint64 ProcessId() const;
    // Every line of the last run's output (UTF-8), for whoever prints them elsewhere.
    std::vector<std::string> Lines() const { return m_output.Lines(); }

signals:
    // The program ended by itself and the list holds its whole output. crashed: it did not
    // exit normally (exitCode is then meaningless).
    void Finished(int exitCode, bool crashed);

private:
    void ReadAvailable();
    void ClosePipe();
    void ShowLiveView();
    void OnFinished();

    QListWidget *m_list;
    std::unique_ptr<QProcess> m_process;
    QTimer *m_timer = nullptr;
    TOutputLines m_output;
    int m_pipe = -1;        // read end of the program's output, non-blocking
    bool m_changed = false; // output arrived since the last refresh
    QString m_error;
};
