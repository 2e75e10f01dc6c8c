/*
 * Builds the dialog that lists the captions of unsaved documents in a multi-selection list, all
 * selected at first, with buttons to select all or none and three answer buttons. Each answer
 * button hands its answer to Finish, which stores it and closes the dialog. After the dialog
 * closes, the caller reads Answer and SelectedRows. Rows match the indexes of the captions given
 * to the constructor, because the list is filled from them in order and is never sorted.
 */
#include "closeform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TCloseForm::TCloseForm(const QStringList &captions, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CloseForm"));
    setWindowTitle(QStringLiteral("全て閉じる"));

    auto *top = new QLabel(QStringLiteral("以下のファイルが未保存です。保存するファイルを選択してOKを押してください。"), this);
    top->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("fileList"));
    // MultiSelection lets a click toggle one row without clearing the others, so single files can
    // be left out.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->addItems(captions);
    // OK with the starting selection therefore saves every listed document.
    m_list->selectAll();
    auto *bottom = new QLabel(QStringLiteral("保存をしない場合は保存しないを選択してください。"), this);
    bottom->setWordWrap(true);

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // With auto-default off, a focused button does not take over Enter, so Enter goes to OK,
        // the only default button.
        button->setAutoDefault(false);
        return button;
    };
    QPushButton *selectAll = makeButton("selectAllButton", QStringLiteral("全て選択"));
    QPushButton *selectNone = makeButton("selectNoneButton", QStringLiteral("選択解除"));
    QPushButton *ok = makeButton("okButton", QStringLiteral("OK(&O)"));
    QPushButton *dontSave = makeButton("dontSaveButton", QStringLiteral("保存しない"));
    QPushButton *cancel = makeButton("cancelButton", QStringLiteral("キャンセル"));
    ok->setDefault(true);

    connect(selectAll, &QPushButton::clicked, m_list, &QListWidget::selectAll);
    connect(selectNone, &QPushButton::clicked, m_list, &QListWidget::clearSelection);
    // Finish stores the answer before the dialog closes, so Answer already holds it when exec
    // returns.
    connect(ok, &QPushButton::clicked, this, [this] { Finish(Save); });
    connect(dontSave, &QPushButton::clicked, this, [this] { Finish(DontSave); });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(Cancel); });

    auto *selection = new QHBoxLayout;
    selection->addWidget(selectAll);
    selection->addWidget(selectNone);
    selection->addStretch();
    auto *answers = new QHBoxLayout;
    answers->addStretch();
    answers->addWidget(ok);
    answers->addWidget(dontSave);
    answers->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_list);
    layout->addLayout(selection);
    layout->addWidget(bottom);
    layout->addLayout(answers);
    resize(420, 300);
}

std::vector<int> TCloseForm::SelectedRows() const
{
    std::vector<int> rows;
    // Rows are scanned in list order, so the result is ascending. After 選択解除 followed by OK, the
    // answer is Save with no rows.
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

void TCloseForm::Finish(TAnswer answer)
{
    m_answer = answer;
    // The window button and Escape call reject without passing through here, so m_answer keeps its
    // initial Cancel.
    if (answer == Cancel)
        reject();
    else
        accept();
}
