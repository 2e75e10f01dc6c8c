#pragma once

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

#include "findoptions.h"
#include "itemsearch.h"
#include "matchcore.h"
#include "searchhistory.h"

class QCheckBox;
class QComboBox;
class QListWidget;
struct TAppSettings;

// "アイテム選択ツール": selects the entries of a list page whose chosen columns hold a text
// or a match of an expression. Made for one search: it gets the page's columns, its
// entries' fields and their selection, and on OK leaves the new selection in Selection().
class TItemSelectForm : public QDialog
{
    Q_OBJECT
public:
    TItemSelectForm(const TAppSettings &settings, std::string settingFolder, const QStringList &columns,
                    std::vector<std::vector<TItemField>> entries, std::vector<int> selected,
                    QWidget *parent = nullptr);

    // The entries selected after OK, sorted; before it, the selection it was given.
    const std::vector<int> &Selection() const { return m_selected; }
    // The search OK ran, for find next to repeat.
    const TItemSearchKey &SearchKey() const { return m_key; }

    QComboBox *FindBox() const { return m_findBox; }
    QListWidget *ScanList() const { return m_scanList; }
    QListWidget *SlectList() const { return m_slectList; }
    TFindOptions Options() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Run();
    void StoreState();
    static void MoveSelected(QListWidget *from, QListWidget *to);

    const TAppSettings &m_settings;
    std::string m_settingFolder;
    std::vector<std::vector<TItemField>> m_entries;
    std::vector<int> m_selected;
    TItemSearchKey m_key;
    TSecondAWKStr m_re;
    TSearchHistory m_history;
    QComboBox *m_findBox = nullptr;
    QListWidget *m_scanList = nullptr;
    QListWidget *m_slectList = nullptr;
    QCheckBox *m_case = nullptr;
    QCheckBox *m_word = nullptr;
    QCheckBox *m_regEx = nullptr;
    QCheckBox *m_synonym = nullptr;
    QCheckBox *m_fuzzy = nullptr;
};
