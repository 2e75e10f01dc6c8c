#pragma once

#include <QDialog>
#include <QPointer>

#include <string>

#include "searchhistory.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TGrepListFeeder;
class TTessarinGrepThread;
struct TAppSettings;
struct TGrepOutcome;

// "Grepツール": searches the files of a folder on a worker thread and lists every match in
// the output panel's Grep list. Idle (everything enabled) or searching (fields, options and
// OK disabled, one worker running).
class TGrepForm : public QDialog
{
    Q_OBJECT
public:
    // results: the Grep list, in tabs (made current when a search starts).
    TGrepForm(const TAppSettings &settings, std::string settingFolder, QListWidget *results, QTabWidget *tabs,
              QWidget *parent);
    ~TGrepForm() override;

    QComboBox *FindBox() const { return m_findBox; }
    QLineEdit *FoldBox() const { return m_foldBox; }
    QLineEdit *MaskBox() const { return m_maskBox; }
    // The option box of a name of the design ("FindCase", ..., "GJis").
    QCheckBox *OptionBox(const char *name) const;
    QLabel *StatusLine() const { return m_status; }
    bool IsSearching() const { return m_thread != nullptr; }

    // OK: checks the text and the pattern, then clears the list (unless GLog), stores the
    // options and the history and starts the worker. False when nothing started.
    bool StartGrep();
    // Asks the running worker to stop; its end notice enables the form again.
    void StopGrep();

    // Where the list's entries keep the result line and the match's column in its line.
    static constexpr int ResultLineRole = Qt::UserRole;
    static constexpr int ColumnRole = Qt::UserRole + 1;

    // The line of the Grep list's display: TABs expanded to the next multiple of eight.
    static QString ExpandTabs(const QString &line);

    // Escape and closing the window also ask the worker to stop.
    void reject() override;

signals:
    // The worker's end notice has been handled (the form is idle again).
    void GrepEnded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadState();
    void StoreState();
    void SetSearching(bool searching);
    void Browse();
    void AddResults(const QStringList &lines);
    void Finish(const TGrepOutcome &outcome);
    void Warn(const QString &message);

    const TAppSettings &m_settings;
    std::string m_settingFolder;
    QPointer<QListWidget> m_results;
    QPointer<QTabWidget> m_tabs;
    QComboBox *m_findBox = nullptr;
    QToolButton *m_menuButton = nullptr;
    QLineEdit *m_foldBox = nullptr;
    QPushButton *m_browse = nullptr;
    QLineEdit *m_maskBox = nullptr;
    QCheckBox *m_boxes[9] = {};
    QLabel *m_status = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    TSearchHistory m_history;
    TTessarinGrepThread *m_thread = nullptr;
    QPointer<TGrepListFeeder> m_feeder;
};
