/*
 * Builds the grep dialog, turns its fields and option boxes into a TGrepRecord, and runs the
 * search on a TTessarinGrepThread, whose result batches a TGrepListFeeder adds to the output
 * panel's Grep list. StartGrep checks the text and the pattern, clears the list unless GLog is
 * checked, stores the options and the history, then starts the thread. The thread's end notice
 * waits until the feeder has drained before Finish reports the outcome and enables the form again.
 * Option states live in the Grep section of the main settings, and search texts in the Find.db
 * history that is shared with the find form.
 */
#include "grepform.h"

#include "appsettings.h"
#include "folderdialog.h"
#include "grepengine.h"
#include "mainsetting.h"
#include "regexmenu.h"
#include "settingfolder.h"
#include "tessaringrepthread.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>
#include <functional>

#include <charconv>

namespace {

constexpr std::string_view GrepSection = "Grep";
constexpr const char *HistoryName = "Find.db";

// One option box. Name is its object name and OptionBox's lookup key, Key is its entry in the Grep
// section, and Field is the TGrepRecord member it sets, or nullptr when the option only affects
// this form.
struct TGrepOption
{
    const char *Name;
    const char *Caption;
    const char *Key;
    bool Default;
    bool TGrepRecord::*Field;
};

// Order matters: m_boxes follows this table index by index, its nine slots match the nine rows,
// and GLogIndex points at the GLog row.
const TGrepOption GrepOptions[] = {
    {"FindCase", "大文字小文字の区別", "Case", false, &TGrepRecord::MatchCase},
    {"FindWord", "ワード単位検索", "Word", false, &TGrepRecord::Word},
    {"FindRegEx", "正規表現検索", "RegEx", true, &TGrepRecord::RegEx},
    {"FindSynonym", "同意語検索", "Syn", false, &TGrepRecord::Synonym},
    {"FindFuzzyChar", "文字同一視検索", "Fuzzy", false, &TGrepRecord::FuzzyChar},
    {"GSub", "サブディレクトリも検索", "GSub", true, &TGrepRecord::SubFolders},
    {"GLog", "検索ログをクリアしない", "GLog", false, nullptr},
    {"GBin", "バイナリは無視", "GBin", true, &TGrepRecord::SkipBinary},
    {"GJis", "極力Shift-JISに変換してから検索", "GJis", true, &TGrepRecord::ConvertText},
};
// The GLog row's index, read directly by StartGrep to decide whether the list is cleared.
constexpr int GLogIndex = 6;

// Enter in the search box runs OK (the combo box would take it for itself).
class TEnterRunsOk : public QObject
{
public:
    TEnterRunsOk(QPushButton *ok, QObject *parent) : QObject(parent), m_ok(ok) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_ok->isEnabled()) {
                m_ok->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton *m_ok;
};

} // namespace

// Adds the results to the Grep list a slice at a time from the event loop, so that a worker
// far quicker than the list (a hundred thousand lines in a blink) never holds the window up
// for long. Lives with the list, so results still arrive after the form has closed.
class TGrepListFeeder : public QObject
{
public:
    explicit TGrepListFeeder(QListWidget *list) : QObject(list), m_list(list)
    {
        // Whole lines, scrolled sideways up to 8000 pixels rather than cut short; the list takes
        // every row's size from its first.
        m_list->setTextElideMode(Qt::ElideNone);
        m_rowSize = QSize(8000, m_list->fontMetrics().height() + 4);
        // An interval of zero makes Feed run on each pass of the event loop while results wait,
        // and the window repaints and takes input between passes.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Feed(); });
    }

    void Add(const QStringList &lines, const QList<qint64> &columns)
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            m_pending.push_back({lines[i], i < columns.size() ? columns[i] : qint64(-1)});
        m_timer.start();
    }
    // Runs done once every result handed over so far is in the list (at once when none waits).
    void WhenDrained(std::function<void()> done)
    {
        m_done = std::move(done);
        if (m_pending.empty())
            Finish();
    }

private:
    void Feed()
    {
        QElapsedTimer slice;
        slice.start();
        // Adds items in runs of 256 until the queue is empty or about 15 milliseconds have passed,
        // checking the clock only between runs; the rest waits for the next tick.
        while (!m_pending.empty() && slice.elapsed() < 15) {
            for (int n = 0; n < 256 && !m_pending.empty(); ++n) {
                const auto &[line, column] = m_pending.front();
                auto *item = new QListWidgetItem(TGrepForm::ExpandTabs(line));
                item->setData(TGrepForm::ResultLineRole, line);
                item->setData(TGrepForm::ColumnRole, column);
                item->setSizeHint(m_rowSize);
                m_list->addItem(item);
                m_pending.pop_front();
            }
        }
        // Before WhenDrained is called, an empty queue only stops the timer, since more batches
        // may still arrive through Add.
        if (m_pending.empty()) {
            m_timer.stop();
            if (m_done)
                Finish();
        }
    }
    void Finish()
    {
        // m_done is moved out before the call so that it is empty when done runs. The feeder then
        // deletes itself later, so each feeder serves one search.
        auto done = std::move(m_done);
        m_done = nullptr;
        done();
        deleteLater();
    }

    QListWidget *m_list;
    QSize m_rowSize;
    QTimer m_timer;
    std::deque<std::pair<QString, qint64>> m_pending;
    std::function<void()> m_done;
};

TGrepForm::TGrepForm(const TAppSettings &settings, std::string settingFolder, QListWidget *results, QTabWidget *tabs,
                     QWidget *parent)
    : QDialog(parent), m_settings(settings), m_settingFolder(std::move(settingFolder)), m_results(results), m_tabs(tabs)
{
    setObjectName(QStringLiteral("GrepForm"));
    setWindowTitle(QStringLiteral("Grepツール"));

    auto *grid = new QGridLayout;
    m_findBox = new QComboBox(this);
    m_findBox->setObjectName(QStringLiteral("FindBox"));
    m_findBox->setEditable(true);
    m_findBox->setInsertPolicy(QComboBox::NoInsert);
    m_findBox->setMinimumWidth(320);
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("FindBoxMenu"));
    m_menuButton->setText(QStringLiteral("正規表現"));
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(new TRegexMenu(TRegexMenu::TKind::Pattern, m_findBox->lineEdit(), m_menuButton));
    m_foldBox = new QLineEdit(this);
    m_foldBox->setObjectName(QStringLiteral("FoldBox"));
    m_browse = new QPushButton(QStringLiteral("参照..."), this);
    m_browse->setObjectName(QStringLiteral("BrowseButton"));
    m_browse->setAutoDefault(false);
    m_maskBox = new QLineEdit(QStringLiteral("*"), this);
    m_maskBox->setObjectName(QStringLiteral("MaskBox"));
    const std::pair<const char *, QWidget *> rows[] = {
        {"検索キー：", m_findBox}, {"検索フォルダ：", m_foldBox}, {"ファイルマスク：", m_maskBox}};
    // Rows 0 to 2 of column 1 hold the find, folder and mask fields; the regex menu and browse
    // buttons sit beside the first two in column 2.
    int row = 0;
    for (const auto &[caption, field] : rows) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(m_menuButton, 0, 2);
    grid->addWidget(m_browse, 1, 2);

    auto *options = new QGridLayout;
    for (int i = 0; i < static_cast<int>(std::size(GrepOptions)); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(GrepOptions[i].Caption), this);
        box->setObjectName(QString::fromLatin1(GrepOptions[i].Name));
        // The table default is only a starting value; LoadState then replaces it with the stored
        // one.
        box->setChecked(GrepOptions[i].Default);
        m_boxes[i] = box;
        // Five rows per column: the nine options put five in column 0 and four in column 1.
        options->addWidget(box, i % 5, i / 5);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    // Only OK is a default button; Browse and Cancel are not auto-default, so Enter never presses
    // them.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("GrepStatus"));
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setMinimumWidth(320);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    // The filter is installed on the line edit, which is the widget that receives the keys.
    m_findBox->lineEdit()->installEventFilter(new TEnterRunsOk(m_ok, this));
    connect(m_ok, &QPushButton::clicked, this, &TGrepForm::StartGrep);
    // Cancel stops a running search and leaves the form open; when idle it closes the form.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (IsSearching())
            StopGrep();
        else
            reject();
    });
    connect(m_browse, &QPushButton::clicked, this, &TGrepForm::Browse);
    // Runs last, because it sets boxes and fills the history, which must all exist by then.
    LoadState();
}

TGrepForm::~TGrepForm()
{
    // The thread's destructor stops the search and waits for it.
    delete m_thread;
}

QCheckBox *TGrepForm::OptionBox(const char *name) const
{
    // Linear search by Name; an unknown name gives nullptr.
    for (size_t i = 0; i < std::size(GrepOptions); ++i)
        if (qstrcmp(GrepOptions[i].Name, name) == 0)
            return m_boxes[i];
    return nullptr;
}

void TGrepForm::LoadState()
{
    for (size_t i = 0; i < std::size(GrepOptions); ++i) {
        // The current checked state, which is the table default, is passed as the fallback, so a
        // missing entry also keeps it.
        const std::string text =
            ReadMainSetting(m_settingFolder, GrepSection, GrepOptions[i].Key, m_boxes[i]->isChecked() ? "-1" : "0");
        // Any number but zero is true; a value that is no number keeps the default.
        int value = 0;
        const char *end = text.data() + text.size();
        // The whole text must parse: -1 or 5 checks the box and 0 clears it, while 1x leaves ptr
        // short of the end and changes nothing.
        if (const auto [ptr, error] = std::from_chars(text.data(), end, value); error == std::errc() && ptr == end)
            m_boxes[i]->setChecked(value != 0);
    }
    m_history.Load(SettingFilePath(m_settingFolder, HistoryName));
    // Entries are added from last to first, so the history's final entry heads the list. The edit
    // text is then cleared so that the box opens empty.
    for (auto it = m_history.Entries().rbegin(); it != m_history.Entries().rend(); ++it)
        m_findBox->addItem(QString::fromStdString(*it));
    m_findBox->setEditText(QString());
}

void TGrepForm::StoreState()
{
    for (size_t i = 0; i < std::size(GrepOptions); ++i)
        WriteMainSetting(m_settingFolder, GrepSection, GrepOptions[i].Key, m_boxes[i]->isChecked() ? "-1" : "0");
    // Read again first: the find form may have added entries since this form was made.
    m_history.Load(SettingFilePath(m_settingFolder, HistoryName));
    m_history.Add(m_findBox->currentText().toStdString());
    m_history.Save(SettingFilePath(m_settingFolder, HistoryName));
    const QString text = m_findBox->currentText();
    // clear() also wipes the edit text, so the text is saved beforehand and put back after the
    // list is rebuilt in the same reverse order as in LoadState.
    m_findBox->clear();
    for (auto it = m_history.Entries().rbegin(); it != m_history.Entries().rend(); ++it)
        m_findBox->addItem(QString::fromStdString(*it));
    m_findBox->setEditText(text);
}

void TGrepForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_findBox->setFocus();
    m_findBox->lineEdit()->selectAll();
}

void TGrepForm::Warn(const QString &message)
{
    QApplication::beep();
    QMessageBox::warning(this, QStringLiteral("Tessarin"), message);
}

void TGrepForm::Browse()
{
    const QString folder = AskFolder(this, QStringLiteral("検索フォルダの選択"), m_foldBox->text());
    if (!folder.isEmpty())
        m_foldBox->setText(folder);
}

bool TGrepForm::StartGrep()
{
    if (IsSearching())
        return false;
    const QString text = m_findBox->currentText();
    if (text.isEmpty()) {
        Warn(QStringLiteral("検索キーが空です。空文字は検索できません。"));
        return false;
    }
    TGrepRecord record;
    record.FindText = text.toStdString();
    record.Folder = m_foldBox->text().toStdString();
    record.Masks = m_maskBox->text().toStdString();
    // Only rows with a Field are copied; GLog is read later from its box.
    for (size_t i = 0; i < std::size(GrepOptions); ++i)
        if (GrepOptions[i].Field)
            record.*GrepOptions[i].Field = m_boxes[i]->isChecked();
    if (m_settings.Synonyms)
        record.Synonyms = *m_settings.Synonyms;
    // A faulty pattern is told before anything changes.
    std::unique_ptr<TGrepEngine> engine;
    try {
        // Building the engine checks the pattern. A TRegexError is shown with its message and
        // leaves the list, the settings and the history untouched.
        engine = std::make_unique<TGrepEngine>(record);
    } catch (const TRegexError &error) {
        Warn(QString::fromUtf8(error.what()));
        return false;
    }

    // m_results is a QPointer and is null once the list is gone; the search then runs with no list
    // and no feeder.
    if (m_results && !m_boxes[GLogIndex]->isChecked())
        m_results->clear();
    if (m_tabs && m_results)
        m_tabs->setCurrentWidget(m_results);
    SetSearching(true);
    // Options and history are stored on each start that passes the checks, not when the form
    // closes.
    StoreState();

    // From here IsSearching is true until Finish clears m_thread.
    m_thread = new TTessarinGrepThread(std::move(engine));
    // Batches go to the list even after the form has closed.
    if (m_results) {
        m_feeder = new TGrepListFeeder(m_results);
        connect(m_thread, &TTessarinGrepThread::ResultsFound, m_feeder, &TGrepListFeeder::Add);
    }
    connect(m_thread, &TTessarinGrepThread::StatusChanged, m_status, &QLabel::setText);
    // The form is idle again once the list holds every result.
    connect(m_thread, &TTessarinGrepThread::Ended, this, [this](const TGrepOutcome &outcome) {
        if (TGrepListFeeder *feeder = m_feeder) {
            m_feeder = nullptr;
            // The QPointer covers a form that is destroyed before the list has drained, since the
            // feeder lives on with the list.
            feeder->WhenDrained([form = QPointer<TGrepForm>(this), outcome] {
                if (form)
                    form->Finish(outcome);
            });
        } else {
            // Without a list there is nothing to wait for.
            Finish(outcome);
        }
    });
    m_status->setText(QString());
    m_thread->start();
    return true;
}

void TGrepForm::StopGrep()
{
    // Only asks; the form stays searching until the end notice reaches Finish.
    if (m_thread)
        m_thread->RequestStop();
}

void TGrepForm::reject()
{
    // The thread keeps running after the dialog closes; the destructor's delete of m_thread then
    // stops it and waits for it.
    StopGrep();
    QDialog::reject();
}

void TGrepForm::Finish(const TGrepOutcome &outcome)
{
    // m_thread is cleared first, so IsSearching is already false when GrepEnded is emitted. wait
    // returns once the thread's run has finished, and deleteLater frees the thread from the event
    // loop.
    TTessarinGrepThread *thread = m_thread;
    m_thread = nullptr;
    thread->wait();
    thread->deleteLater();
    QString status;
    // An error takes precedence over a stop, and a stop over a normal end; the count of unreadable
    // files is appended to any of them.
    if (!outcome.Error.isEmpty())
        status = QStringLiteral("検索を続けられませんでした：") + outcome.Error;
    else if (outcome.Stopped)
        status = QStringLiteral("検索を中止しました");
    else
        status = QStringLiteral("検索終了");
    if (outcome.Unreadable > 0)
        status += QStringLiteral("（読み込めなかったファイル %1 個）").arg(outcome.Unreadable);
    m_status->setText(status);
    SetSearching(false);
    emit GrepEnded();
}

void TGrepForm::SetSearching(bool searching)
{
    // Cancel is left enabled so that it can stop a running search.
    for (QWidget *widget : {static_cast<QWidget *>(m_findBox), static_cast<QWidget *>(m_menuButton),
                            static_cast<QWidget *>(m_foldBox), static_cast<QWidget *>(m_browse),
                            static_cast<QWidget *>(m_maskBox), static_cast<QWidget *>(m_ok)})
        widget->setEnabled(!searching);
    for (QCheckBox *box : m_boxes)
        box->setEnabled(!searching);
}

QString TGrepForm::ExpandTabs(const QString &line)
{
    QString out;
    out.reserve(line.size() + 16);
    for (const QChar c : line) {
        if (c == QLatin1Char('\t')) {
            // Pads to the next multiple of eight of the output so far: ab followed by a TAB adds
            // six spaces, so the next character lands at column 8, while a TAB at column 8 adds a
            // full eight.
            out += QString(8 - out.size() % 8, QLatin1Char(' '));
        } else {
            out += c;
        }
    }
    return out;
}
