/*
 * Backs up documents at the moments the settings choose (on open, before save, on close, and on a
 * timer for the active document) and logs each failed place. BackupDocument builds a TBackupPlan
 * from the settings and the BackUp folder, gives it a trash callback, and passes the document's
 * name, caption and encoded bytes. Report filters the outcomes, and for timer runs it remembers
 * the failing places so a repeated failure is logged only once. ApplySettings starts, restarts or
 * stops the timer whenever the form applies settings.
 */
#include "backupcontroller.h"

#include "appsettings.h"
#include "editor.h"
#include "fileerrortext.h"
#include "mainform.h"
#include "outputpanel.h"

#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The place label used in log lines and messages.
QString PlaceName(TBackupPlace place)
{
    switch (place) {
    case TBackupPlace::FileDir: return QStringLiteral("ファイルと同じフォルダ");
    case TBackupPlace::BackUpDir: return QStringLiteral("BackUpフォルダ");
    case TBackupPlace::Trash: return QStringLiteral("ごみ箱");
    }
    return {};
}

// Prefers the plan's text reason. Otherwise it turns the saved errno into text.
QString ReasonText(const TBackupOutcome &outcome)
{
    if (!outcome.Reason.empty())
        return QString::fromStdString(outcome.Reason);
    return FileErrorText(outcome.Errno);
}

// The trash callback given to the plan. On failure it fills reason, which ReasonText later shows
// instead of an errno.
bool MoveToTrash(const std::string &path, std::string &reason)
{
    if (QFile::moveToTrash(QFile::decodeName(path.c_str())))
        return true;
    reason = "ごみ箱に移せません";
    return false;
}

} // namespace

// Multiplies in 64 bits and clamps. For example, 3,000,000 seconds gives 3,000,000,000 ms, which
// is above INT_MAX, so the result is 2147483647. Zero or a negative value gives 0, which
// ApplySettings treats as "timer off".
int BackupTimerInterval(int seconds)
{
    if (seconds <= 0)
        return 0;
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{seconds} * 1000, INT_MAX));
}

TBackupController::TBackupController(TMainForm &form) : QObject(&form), m_form(form)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("BackUpTimer"));
    connect(m_timer, &QTimer::timeout, this, &TBackupController::TimerTick);
    // Settings changes reach the timer through this connection. The direct call below covers the
    // settings already in place.
    connect(&m_form, &TMainForm::SettingsApplied, this, &TBackupController::ApplySettings);
    ApplySettings();
}

void TBackupController::ApplySettings()
{
    const TAppSettings &settings = m_form.Settings();
    const int interval = settings.eTimeBackup ? BackupTimerInterval(settings.eInverval) : 0;
    if (interval <= 0) {
        m_timer->stop();
        return;
    }
    // QTimer::start restarts the countdown, so the timer is left alone when it already runs at
    // this interval and an unrelated settings change does not delay the next backup.
    if (!m_timer->isActive() || m_timer->interval() != interval)
        m_timer->start(interval);
}

std::vector<TBackupOutcome> TBackupController::BackupDocument(TEditor &editor)
{
    TBackupPlan plan(m_form.Settings(), BackUpFolderOf(m_form.SettingFolder()));
    // The trash location is the user's generic data folder, passed together with the move
    // callback.
    plan.SetTrash(QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).toStdString(),
                  MoveToTrash);
    TBackupDocument document;
    document.FileName = QFile::encodeName(editor.FileName()).toStdString();
    document.Caption = editor.windowTitle().toStdString();
    // The bytes are encoded only when the plan asks for them. When encoding fails, reason names
    // the encoding and the 1-based line (error.Line + 1).
    document.Bytes = [&editor](std::string &reason) -> std::optional<std::string> {
        TDocumentError error;
        std::optional<std::string> bytes = editor.EncodedText(&error);
        if (!bytes)
            reason = QStringLiteral("%1 で表せない文字があります (%2 行)")
                         .arg(QString::fromLatin1(DocumentEncodingName(editor.Encoding())))
                         .arg(error.Line + 1)
                         .toStdString();
        return bytes;
    };
    return plan.Backup(document);
}

void TBackupController::Report(const std::vector<TBackupOutcome> &outcomes, bool timed)
{
    for (const TBackupOutcome &outcome : outcomes) {
        if (outcome.Result != TBackupOutcome::Failed) {
            // A success clears the place, so a later failure there is reported again.
            if (timed)
                m_timerFailing.erase(outcome.Place);
            continue;
        }
        // insert's second value is false when the place already failed on an earlier tick, so the
        // repeat is skipped.
        if (timed && !m_timerFailing.insert(outcome.Place).second)
            continue;
        m_form.OutputPanel()->AddLog(QStringLiteral("バックアップを作成できませんでした (%1): %2: %3")
                                         .arg(PlaceName(outcome.Place), QFile::decodeName(outcome.Path.c_str()),
                                              ReasonText(outcome)));
    }
}

void TBackupController::DocumentOpened(TEditor &editor)
{
    if (m_form.Settings().eOpenbackup)
        Report(BackupDocument(editor), false);
}

bool TBackupController::BeforeSave(TEditor &editor)
{
    if (!m_form.Settings().eOVerBackup)
        return true;
    const std::vector<TBackupOutcome> outcomes = BackupDocument(editor);
    Report(outcomes, false);
    // Only the first failed place is named in the question.
    const auto failed = std::find_if(outcomes.begin(), outcomes.end(),
                                     [](const TBackupOutcome &outcome) { return outcome.Result == TBackupOutcome::Failed; });
    if (failed == outcomes.end())
        return true;
    // The copy that should have kept the old text is missing: the user decides.
    const auto answer = QMessageBox::warning(
        &m_form, QStringLiteral("Tessarin"),
        QStringLiteral("バックアップを作成できませんでした。\n%1\n%2\n保存を続けますか？")
            .arg(QFile::decodeName(failed->Path.c_str()), ReasonText(*failed)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // No is the default button, so Enter or closing the box stops the save.
    return answer == QMessageBox::Yes;
}

void TBackupController::DocumentClosed(TEditor &editor)
{
    if (m_form.Settings().eEndBackup)
        Report(BackupDocument(editor), false);
}

void TBackupController::TimerTick()
{
    // Checked again because TimerTick is public and can be called without the timer.
    if (!m_form.Settings().eTimeBackup)
        return;
    if (TEditor *editor = m_form.ActiveEditor())
        Report(BackupDocument(*editor), true);
}
