#pragma once

#include <QWidget>

#include <vector>

#include "commandkeymap.h"

class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
struct TSettingCommandRow;

// "キーショートカット": one row per command, user tool and help entry (sorted by name) with
// its shortcut, and a field that sets the selected row's shortcut (one key chord). A shortcut
// that another row holds is named under the field: the main window gives it to only one.
class TShortcutPage : public QWidget
{
    Q_OBJECT
public:
    explicit TShortcutPage(const std::vector<TSettingCommandRow> &rows, QWidget *parent = nullptr);

    // Stored values replace the shortcuts in use.
    void Load(const TCommandKeyMap &hotKeys);
    // One key per row, also when empty (empty: no shortcut).
    void Store(TCommandKeyMap &hotKeys) const;

    QTreeWidget *List() const { return m_list; }
    QKeySequenceEdit *Field() const { return m_field; }
    QLabel *Conflict() const { return m_conflict; }

private:
    void RowChosen();
    void FieldChanged();
    void ShowConflict();

    QTreeWidget *m_list = nullptr;
    QKeySequenceEdit *m_field = nullptr;
    QLabel *m_conflict = nullptr;
    bool m_filling = false;
};

// The gesture list of "マウスジェスチャー" (commands only) and its editor: the arrow and
// wheel buttons append a symbol, "CL" empties the field, "BS" removes the last symbol; every
// change is written into the selected row.
class TGesturePage : public QWidget
{
    Q_OBJECT
public:
    explicit TGesturePage(const std::vector<TSettingCommandRow> &rows, QWidget *parent = nullptr);

    void Load(const TCommandKeyMap &gestures);
    void Store(TCommandKeyMap &gestures) const;

    QTreeWidget *List() const { return m_list; }
    QLineEdit *Field() const { return m_field; }

private:
    void SetField(const QString &text);

    QTreeWidget *m_list = nullptr;
    QLineEdit *m_field = nullptr;
};
