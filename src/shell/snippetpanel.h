#pragma once

#include <QDockWidget>

#include <string>
#include <vector>

#include "snippetstore.h"

class QAction;
class QComboBox;
class QMenu;
class QStandardItemModel;
class QTreeView;

// The dockable panel "スニペット": the category drop-down with its two buttons, the list of
// the category's snippets with its four buttons, and the list's context menu.
class TSnippetPanel : public QDockWidget
{
    Q_OBJECT
public:
    // The buttons show the given actions (icon only, the caption as tooltip).
    TSnippetPanel(QAction *deleteCategory, QAction *newCategory, const std::vector<QAction *> &itemButtons,
                  QMenu *contextMenu, QWidget *parent = nullptr);

    // Fills the drop-down and selects the last category; the list is left as it is.
    void SetCategories(const std::vector<std::string> &categories);
    int CategoryCount() const;
    // The drop-down's text.
    std::string CurrentCategory() const;
    void SetItems(std::vector<TSnipettItem> items);
    const std::vector<TSnipettItem> &Items() const { return m_items; }
    // The selected entries in list order.
    std::vector<TSnipettItem> SelectedItems() const;

    // Wide enough for the name column, as much again for the descriptions, and the buttons.
    int ReadableWidth() const;

    QComboBox *CategoryBox() const { return m_categories; }
    QTreeView *List() const { return m_list; }

signals:
    void CategoryChosen();
    void ItemActivated();
    void SelectionChanged();

private:
    QComboBox *m_categories = nullptr;
    QTreeView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    std::vector<TSnipettItem> m_items;
};
