#pragma once

#include <QMenu>

class QLineEdit;

// The menu of regular-expression pieces offered beside a search box: each entry inserts its
// text at the box's caret (replacing a selection), as the user would type it. The search
// form has twelve entries; the replacement form only the line break and the tab.
class TRegexMenu : public QMenu
{
    Q_OBJECT
public:
    enum class TKind { Pattern, Replacement };

    TRegexMenu(TKind kind, QLineEdit *target, QWidget *parent = nullptr);

    // The box the entries insert into; may be changed (a combo box replaces its line edit).
    void SetTarget(QLineEdit *target) { m_target = target; }

private:
    void Insert(const QString &text);

    QLineEdit *m_target;
};
