#pragma once

#include <QDialog>
#include <QPointer>
#include <Qsci/qsciscintilla.h>

#include <optional>
#include <string>
#include <string_view>

#include "findoptions.h"
#include "findsearch.h"
#include "matchcore.h"
#include "searchhistory.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class TPaneText;
struct TAppSettings;

// What the find and replace forms share: the search box with its history and its menu of
// regular-expression pieces, the option boxes kept in MainSetting.ini, the form's own
// expression object, and the steps of a search up to the match.
class TSearchForm : public QDialog
{
    Q_OBJECT
public:
    ~TSearchForm() override;

    // The pane the next search works on (the active pane of the active document).
    void SetPane(QsciScintilla *pane) { m_pane = pane; }
    QsciScintilla *Pane() const { return m_pane; }

    QString SearchText() const;
    void SetSearchText(const QString &text);
    TFindOptions Options() const;
    void SetOptions(const TFindOptions &options);
    // The option box of a name of the design ("FindUp", ..., "RepConf").
    QCheckBox *OptionBox(const char *name) const;
    QComboBox *SearchBox() const { return m_searchBox; }

protected:
    // The search box takes the focus each time the form opens, its text selected.
    void showEvent(QShowEvent *event) override;

    TSearchForm(const TAppSettings &settings, std::string settingFolder, std::string_view section,
                const char *historyName, bool withRepConf, QWidget *parent);

    // Rows of the boxes (the search box is row 0), the option column and the button column,
    // for the forms to add their own.
    QGridLayout *BoxGrid() const { return m_boxGrid; }
    QPushButton *AddButton(const char *name, const QString &caption);
    // Reads the options and the history; the forms call it once their widgets are there.
    void LoadState();
    // Stores the options and adds the search text to its history. Also what the forms add.
    virtual void StoreState();
    // A combo box for a text with a history, with its regular-expression menu button, put
    // in row of the grid.
    QComboBox *AddTextRow(int row, const QString &label, const char *name, bool patternMenu);
    static void FillHistory(QComboBox *box, const TSearchHistory &history);

    // Steps 2 to 5: the empty text and a faulty pattern are told (nothing then); else the
    // search of the text is built for the pane's selection.
    std::optional<TFindSearch> PrepareSearch(const TPaneText &text);
    void Warn(const QString &message);
    // Beep and "<text>はヒットしませんでした".
    void TellNotFound();
    // Step 6: selects the match of search in the pane, or tells that there is none.
    bool SelectMatch(TPaneText &text, const TFindSearch &search);
    // Where the messages go: the form while it is shown, else the window below it.
    QWidget *MessageParent();
    std::string SettingFile(const char *name) const;

    const TAppSettings &m_settings;
    std::string m_settingFolder;
    TSecondAWKStr m_re;

private:
    std::string m_section;
    const char *m_historyName;
    bool m_withRepConf;
    QPointer<QsciScintilla> m_pane;
    QComboBox *m_searchBox = nullptr;
    TSearchHistory m_history;
    QGridLayout *m_boxGrid = nullptr;
    QVBoxLayout *m_buttons = nullptr;
    QCheckBox *m_boxes[8] = {};
};
