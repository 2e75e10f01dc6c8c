#pragma once

#include <QWidget>

#include "issipaths.h"

class QListWidget;
class QPushButton;
class QTreeWidget;
struct TIssiFeature;
struct TIssiInput;

// The page of one ISSI feature, built from its row of the feature table: fields by symbol
// (line edits, memo, spins, check boxes, each named by its symbol), or the page's list or
// table with its buttons.
class TIssiFeaturePage : public QWidget
{
    Q_OBJECT
public:
    TIssiFeaturePage(const TIssiFeature &feature, TIssiPaths paths, QWidget *parent = nullptr);

    const TIssiFeature &Feature() const { return m_feature; }
    // Puts what the page holds into input (its page number included).
    void FillInput(TIssiInput &input) const;

    // The lists and tables of the pages that have them (nullptr elsewhere).
    QTreeWidget *ZipTable() const { return m_zipTable; }
    QListWidget *ScriptList() const { return m_scriptList; }
    QListWidget *LanguageList() const { return m_languageList; }
    QTreeWidget *KeyTable() const { return m_keyTable; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *DeleteButton() const { return m_delete; }
    QPushButton *EditButton() const { return m_edit; }

    // Page 6's "追加(&A)": a row from the zip row dialog.
    void AddZipRow();
    // Page 8's "追加(&A)": the chosen scripts, relative to the folder field.
    void AddScripts(const QStringList &nativePaths);

private:
    void BuildFields(QWidget *host, class QVBoxLayout *layout);
    void BuildZipTable(QVBoxLayout *layout);
    void BuildScriptList(QVBoxLayout *layout);
    void BuildLanguageList(QVBoxLayout *layout);
    void BuildKeyTable(QVBoxLayout *layout);
    void BrowseScripts();
    void UpdateButtons();

    const TIssiFeature &m_feature;
    TIssiPaths m_paths;
    QTreeWidget *m_zipTable = nullptr;
    QListWidget *m_scriptList = nullptr;
    QListWidget *m_languageList = nullptr;
    QTreeWidget *m_keyTable = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_edit = nullptr;
};
