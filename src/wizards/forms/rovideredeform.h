#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <thread>

#include "zippack.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The zip package tool: lists the document's [Files] and [Dirs] entries and, on "出力(&N)",
// packs what the installer would put below {app} into a zip archive. Packing runs on a
// thread of its own; its progress and log lines come back by queued signals.
class TRovIdurEdeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRovIdurEdeForm(TZipPackage package, QWidget *parent = nullptr);
    ~TRovIdurEdeForm() override;

    const TZipEntries &Entries() const { return m_package.Entries; }
    const std::string &ScriptPath() const { return m_package.ScriptPath; }
    // Empty: "出力(&N)" asks for the target.
    void SetZipPath(const QString &path);

    // "出力(&N)": both buttons disabled, the target asked for when there is none (a cancelled
    // dialog packs nothing), packing started; the window closes when it ends.
    void Output();
    bool Packing() const { return m_worker != nullptr; }
    // Escape and the close box wait while packing runs: its lines and its end belong to
    // this window.
    void reject() override;

    QTreeWidget *EntryList() const { return m_list; }
    QProgressBar *Progress() const { return m_progress; }
    QPushButton *OutputButton() const { return m_output; }
    QPushButton *CancelButton() const { return m_cancel; }

signals:
    // A line for ログ.
    void LogLine(const QString &line);
    // Packing ended; written: the archive exists.
    void Packed(bool written);

private:
    // Queued from the packing thread.
    void OnEntryDone(int done, int count);
    void OnWriting(int percent);
    void OnPacked(bool written);
    void FillList();

    TZipPackage m_package;
    QTreeWidget *m_list = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_output = nullptr;
    QPushButton *m_cancel = nullptr;
    std::unique_ptr<std::thread> m_worker;
};

// The picture at the left of the tool's window: a zipped folder on a band of colour.
QPixmap RovIdurEdePicture(int width, int height);
