/*
 * Builds the script wizard on a stacked widget. Index 0 is the task list, and indexes 1 to
 * ScriptWizTaskCount are the task pages. Each page's widgets live in arrays indexed by page
 * number, leaving slot 0 unused. Next moves from the list to the selected task's page and sets
 * m_okMode, after which the same button accepts. Back returns to the list and clears the mode.
 * Input reads only the widgets of the page shown. m_allUsers and m_confirm are filled only for
 * pages that have those controls, so their other slots stay null.
 */
#include "scriptwizform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "scriptwizlinkcombo.h"
#include "wizardlink.h"

namespace {

const QString kNext = QStringLiteral("次へ(&N)");
const QString kOk = QStringLiteral("OK(&O)");

// The object names of each task page's link combo and name field.
struct TPageNames
{
    const char *Link;
    const char *Name;
};
// Indexed by page number; entry 0 pads for the list page, so kNames[page] lines up with the
// stacked widget's index.
constexpr TPageNames kNames[ScriptWizTaskCount + 1] = {
    {"", ""},
    {"FilenameItem", "NameItem"},
    {"ComboBox1", "QuickName"},
    {"ShortLinkdeskTop", "ShortEditDeskTop"},
    {"BothLink", "BothName"},
    {"StartLink", "StartName"},
    {"RunLink", "RunName"},
};

} // namespace

TScriptWiz::TScriptWiz(std::function<std::string()> documentText, QWidget *parent)
    : QDialog(parent), m_documentText(std::move(documentText))
{
    setWindowTitle(QStringLiteral("スクリプトウィザード"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);

    auto *listPage = new QWidget(m_pages);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(MakeWizardHeading(QStringLiteral("機能選択"), listPage));
    m_tasks = new QListWidget(listPage);
    m_tasks->setObjectName(QStringLiteral("TaskList"));
    // List row r stands for task page r + 1, which Next relies on.
    for (int page = 1; page <= ScriptWizTaskCount; ++page)
        m_tasks->addItem(QString::fromUtf8(ScriptWizTaskTitle(page)));
    listLayout->addWidget(m_tasks, 1);
    m_pages->addWidget(listPage);
    // Pages are added in order, so each page's stack index equals its page number.
    for (int page = 1; page <= ScriptWizTaskCount; ++page)
        m_pages->addWidget(MakeTaskPage(page));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_back = new QPushButton(QStringLiteral("前へ(&B)"), this);
    m_next = new QPushButton(kNext, this);
    m_next->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_next, &QPushButton::clicked, this, &TScriptWiz::Next);
    connect(m_back, &QPushButton::clicked, this, &TScriptWiz::Back);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a task works as "次へ(&N)".
    connect(m_tasks, &QListWidget::itemDoubleClicked, this, &TScriptWiz::Next);

    resize(560, 400);
}

QWidget *TScriptWiz::MakeTaskPage(int page)
{
    auto *widget = new QWidget(m_pages);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeWizardHeading(QString::fromUtf8(ScriptWizTaskTitle(page)), widget));

    auto *form = new QFormLayout;
    // Each combo gets the document callback so it can rebuild its list whenever it drops down.
    m_links[page] = new TScriptWizLinkCombo(page, m_documentText, widget);
    m_links[page]->setObjectName(QString::fromLatin1(kNames[page].Link));
    m_names[page] = new QLineEdit(widget);
    m_names[page]->setObjectName(QString::fromLatin1(kNames[page].Name));
    // Page 6 uses different captions: its link is a program to run and its name is a description.
    if (page == 6) {
        form->addRow(QStringLiteral("実行するプログラム"), m_links[page]);
        form->addRow(QStringLiteral("この項目の説明(Ex:Tessarinを起動する)"), m_names[page]);
    } else {
        form->addRow(QStringLiteral("ショートカットのリンク先"), m_links[page]);
        form->addRow(QStringLiteral("ショートカットの名前(Ex:Tessarinの起動)"), m_names[page]);
    }
    // WrapAllRows puts each caption above its field.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    layout->addLayout(form);

    // Only page 1 has the place radios; each button's id is the place index passed to
    // ScriptWizPlaceCaption, which checkedId returns later.
    if (page == 1) {
        auto *group = new QGroupBox(QStringLiteral("作成方法"), widget);
        auto *radios = new QVBoxLayout(group);
        m_places = new QButtonGroup(group);
        for (int place = 0; place < ScriptWizPlaceCount; ++place) {
            auto *radio = new QRadioButton(QString::fromUtf8(ScriptWizPlaceCaption(place)), group);
            m_places->addButton(radio, place);
            radios->addWidget(radio);
        }
        // The first place starts checked, so checkedId has a button to return once the page
        // exists.
        m_places->button(0)->setChecked(true);
        layout->addWidget(group);
    } else if (page <= 5) {
        auto *group = new QGroupBox(widget);
        auto *radios = new QHBoxLayout(group);
        m_allUsers[page] = new QRadioButton(QStringLiteral("All Users対象"), group);
        auto *current = new QRadioButton(QStringLiteral("現在のユーザーを対象"), group);
        // The current-user radio is not stored. Input reads only whether the All Users radio is
        // checked, and the two radios exclude each other because they share the group box.
        current->setChecked(true);
        radios->addWidget(m_allUsers[page]);
        radios->addWidget(current);
        radios->addStretch(1);
        layout->addWidget(group);
        m_confirm[page] = new QCheckBox(QStringLiteral("ユーザーにショートカットを作るかの確認を出す"), widget);
        m_confirm[page]->setChecked(true);
        layout->addWidget(m_confirm[page]);
    }
    layout->addStretch(1);
    return widget;
}

int TScriptWiz::Page() const
{
    return m_pages->currentIndex();
}

QRadioButton *TScriptWiz::PlaceButton(int place) const
{
    return qobject_cast<QRadioButton *>(m_places->button(place));
}

void TScriptWiz::Next()
{
    // After a task page is opened, the same button accepts the dialog.
    if (m_okMode) {
        accept();
        return;
    }
    const QListWidgetItem *item = m_tasks->currentItem();
    // Nothing happens unless a row is current and also selected.
    if (!item || !item->isSelected())
        return;
    // For example, the third row (row 2) opens page 3.
    const int page = m_tasks->row(item) + 1;
    m_pages->setCurrentIndex(page);
    m_next->setText(kOk);
    m_okMode = true;
    // The cursor starts in the link combo of the opened page.
    m_links[page]->setFocus();
}

void TScriptWiz::Back()
{
    // On the list page, Back does nothing.
    if (Page() == 0)
        return;
    m_pages->setCurrentIndex(0);
    m_next->setText(kNext);
    m_okMode = false;
}

TScriptWizInput TScriptWiz::Input() const
{
    TScriptWizInput input;
    const int page = Page();
    input.Page = page;
    // On the list page, only Page is set and every other field keeps its default.
    if (page < 1)
        return input;
    input.Link = m_links[page]->currentText().toStdString();
    input.LinkComponents = m_links[page]->SelectedComponents();
    input.Name = m_names[page]->text().toStdString();
    if (page == 1)
        input.Place = m_places->checkedId();
    // Null for pages 1 and 6, which keep the default values for AllUsers and Confirm.
    if (m_allUsers[page])
        input.AllUsers = m_allUsers[page]->isChecked();
    if (m_confirm[page])
        input.Confirm = m_confirm[page]->isChecked();
    return input;
}
