#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QListWidget;

// Lists the modified documents when the program ends and asks which of them to save.
class TCloseForm : public QDialog
{
    Q_OBJECT
public:
    enum TAnswer { Save, DontSave, Cancel };

    // captions: one line per modified document, all selected at first.
    explicit TCloseForm(const QStringList &captions, QWidget *parent = nullptr);

    // Cancel also when the dialog was closed by its window button or Escape.
    TAnswer Answer() const { return m_answer; }
    // Indexes into captions, in list order.
    std::vector<int> SelectedRows() const;

private:
    void Finish(TAnswer answer);

    QListWidget *m_list = nullptr;
    TAnswer m_answer = Cancel;
};
