#pragma once

#include <QDialog>
#include <QIcon>

class QListWidget;
class QPushButton;

// The shape shared by the user tool and external help list dialogs: a list of entries
// (picture and name) with add, edit (also by a double click), delete, up and down, and
// OK, which writes the list, or cancel. The subclass owns the entries.
class TEntryListForm : public QDialog
{
    Q_OBJECT
public:
    QListWidget *List() const { return m_list; }

protected:
    TEntryListForm(const QString &caption, const QString &listTitle, const QIcon &icon, QWidget *parent);

    // Call once the entries are there.
    void ShowEntries(int select = -1);

    virtual int EntryCount() const = 0;
    virtual QString EntryName(int row) const = 0;
    // Opens the entry dialog empty; true when an entry was appended.
    virtual bool AddEntry() = 0;
    // Opens the entry dialog on row; true when the user changed it.
    virtual bool EditEntry(int row) = 0;
    virtual void RemoveEntry(int row) = 0;
    virtual void SwapEntries(int first, int second) = 0;
    // OK: false keeps the dialog open (the subclass told the user why).
    virtual bool WriteEntries() = 0;

private:
    void Add();
    void Edit();
    void Remove();
    void Move(int step);
    void UpdateButtons();
    int SelectedRow() const;

    QListWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_ok = nullptr;
    QIcon m_icon;
};
