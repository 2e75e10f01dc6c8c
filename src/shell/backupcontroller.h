#pragma once

#include <QObject>

#include <set>
#include <vector>

#include "backupplan.h"

class QTimer;
class TEditor;
class TMainForm;

// The backups of documents at the moments the [BackUp] settings choose: opening a file,
// before Save overwrites it, a document window closing, and BackUpTimer for the active
// document. Failures go to "ログ" with place, path and reason.
class TBackupController : public QObject
{
    Q_OBJECT
public:
    explicit TBackupController(TMainForm &form);

    // Makes the backups of editor by the current settings and reports the failures.
    std::vector<TBackupOutcome> BackupDocument(TEditor &editor);

    // The moments. BeforeSave is false when a backup failed and the user would not have
    // the file overwritten.
    void DocumentOpened(TEditor &editor);
    bool BeforeSave(TEditor &editor);
    void DocumentClosed(TEditor &editor);
    // One tick of BackUpTimer: the active document only, nothing without one.
    void TimerTick();

    QTimer *Timer() const { return m_timer; }

private:
    void ApplySettings();
    // Says what failed: every failure, or for the timer a place's first until it works again.
    void Report(const std::vector<TBackupOutcome> &outcomes, bool timed);

    TMainForm &m_form;
    QTimer *m_timer = nullptr;
    std::set<TBackupPlace> m_timerFailing;
};

// BackUpTimer's period for eInverval seconds: none (0) at or below zero, else the
// milliseconds, computed without overflow and held to what a timer takes.
int BackupTimerInterval(int seconds);
