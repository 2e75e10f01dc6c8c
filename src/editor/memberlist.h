#pragma once

#include <vector>

#include <QListWidget>

#include "codecompletion.h"

// The member list offered after ".": a pop-up that never takes the keyboard focus (the pane
// keeps it and forwards the list keys), one row per member drawn as a coloured kind label,
// the name in bold, its parameters and its type. Typed letters narrow it by name.
class TMemberList : public QListWidget
{
    Q_OBJECT

public:
    enum TRole { InsertTextRole = Qt::UserRole + 1, NameRole, KindRole, TailRole };

    explicit TMemberList(QWidget *parent);

    void SetEntries(const std::vector<TMemberEntry> &entries);
    // Shows only the entries whose name begins with prefix (ignoring case) and selects the
    // first of them; returns how many are shown.
    int Filter(const QString &prefix);
    int ShownCount() const;
    // What the selected entry inserts; empty when none is selected.
    QString SelectedInsertText() const;
    // Moves the selection among the shown entries (a page is the rows in view).
    void MoveSelection(int rows);
    int PageRows() const;
    // Places the list with its top-left corner at position (global, just below a line of
    // lineHeight), or above that line when the screen ends below, sized to its rows.
    void ShowAt(const QPoint &position, int lineHeight);

    // The label of each kind and its colour.
    static QString KindLabel(TMemberKind kind);
    static QColor KindColour(TMemberKind kind);

signals:
    void EntryClicked();

private:
    // Sizes the list to its widest row and to the rows shown (at most ten in view).
    void FitRows();
};
