#pragma once

#include <optional>

#include <QDialog>
#include <QString>

class QAbstractItemView;
class QAction;
class QActionGroup;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QStatusBar;
class QTreeView;

// The icon viewer: the icons of an .ico file or a program, numbered as IconIndex numbers them.
// Double-clicking an icon, or Enter on it, closes the viewer with that index.
class TIconViewForm : public QDialog
{
    Q_OBJECT
public:
    enum TViewStyle { LargeIcons, SmallIcons, ListStyle, ReportStyle };

    explicit TIconViewForm(QWidget *parent = nullptr);

    // Shows the viewer, with the icons of path when given; the chosen index, or nothing when
    // closed without a choice.
    static std::optional<int> ChooseIcon(QWidget *parent, const QString &path = {});

    // Empties the list and shows the icons of path; a file that cannot be read leaves the list
    // empty and says why in the status bar. Returns whether the file was read.
    bool LoadFile(const QString &path);
    void SetViewStyle(TViewStyle style);
    TViewStyle ViewStyle() const { return m_style; }
    std::optional<int> ChosenIndex() const { return m_chosen; }

    QAction *OpenAction() const { return m_open; }
    QAction *StyleAction(TViewStyle style) const { return m_styles[style]; }
    QStandardItemModel *Icons() const { return m_model; }
    // The view of the current style.
    QAbstractItemView *CurrentView() const;
    QStatusBar *StatusBar() const { return m_status; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Open();
    void ShowStatus(const QString &text);
    void Choose(const QModelIndex &index);

    QAction *m_open = nullptr;
    QAction *m_styles[4] = {};
    QActionGroup *m_styleGroup = nullptr;
    QStandardItemModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    QTreeView *m_report = nullptr;
    QStatusBar *m_status = nullptr;
    TViewStyle m_style = LargeIcons;
    std::optional<int> m_chosen;
};
