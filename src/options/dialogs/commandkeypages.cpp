/*
 * Two settings pages over the same kind of two-column list (caption and value) built from command
 * rows and sorted by caption. The shortcut page edits the selected row's key chord through a
 * key-sequence field and names the other rows holding the same chord; the gesture page builds a
 * gesture string from symbol buttons. Values live only in the list's second column. Load copies
 * stored values in by caption, Store writes every row back, and selecting a row fills the field,
 * whose edits go back to that row.
 */
#include "commandkeypages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "settingform.h"

namespace {

QTreeWidget *RowList(const QString &valueHeader, QWidget *parent)
{
    // Single selection without tree decoration makes a flat list; the caption column stretches and
    // the value column starts at 170 pixels.
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("項目名"), valueHeader});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformRowHeights(true);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setStretchLastSection(false);
    list->header()->resizeSection(1, 170);
    return list;
}

void Fill(QTreeWidget *list, const std::vector<TSettingCommandRow> &rows, bool commandsOnly, bool withShortcut)
{
    for (const TSettingCommandRow &row : rows) {
        // Non-command rows are listed only when commandsOnly is false, and they never get an icon;
        // because of the final sort, the list does not keep the order of rows.
        if (commandsOnly && !row.Command)
            continue;
        auto *item = new QTreeWidgetItem(list, {row.Key, withShortcut ? row.Shortcut : QString()});
        if (row.Command)
            item->setIcon(0, row.Icon);
    }
    list->sortItems(0, Qt::AscendingOrder);
}

void LoadValues(QTreeWidget *list, const TCommandKeyMap &stored)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        // Rows are looked up by caption through the map's Find, which ignores ASCII case; a row
        // with no stored value keeps what Fill gave it.
        if (const auto value = stored.Find(item->text(0).toStdString()))
            item->setText(1, QString::fromStdString(*value));
    }
}

void StoreValues(const QTreeWidget *list, TCommandKeyMap &stored)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // Every row is written, empty ones included, so a cleared value is stored as empty; Set
        // keeps a key's first spelling.
        stored.Set(item->text(0).toStdString(), item->text(1).toStdString());
    }
}

} // namespace

TShortcutPage::TShortcutPage(const std::vector<TSettingCommandRow> &rows, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = RowList(QStringLiteral("ショートカットキー"), this);
    m_list->setObjectName(QStringLiteral("ShortcutList"));
    Fill(m_list, rows, false, true);
    layout->addWidget(m_list, 1);

    auto *fieldRow = new QHBoxLayout;
    fieldRow->addWidget(new QLabel(QStringLiteral("ショートカットキー："), this));
    m_field = new QKeySequenceEdit(this);
    m_field->setObjectName(QStringLiteral("ShortcutField"));
    m_field->setClearButtonEnabled(true);
    // The hint goes on the line edit inside the key field, found as a child, and is skipped if
    // there is none.
    if (auto *edit = m_field->findChild<QLineEdit *>())
        edit->setPlaceholderText(QStringLiteral("キーを押してください"));
    fieldRow->addWidget(m_field, 1);
    layout->addLayout(fieldRow);
    m_conflict = new QLabel(this);
    m_conflict->setObjectName(QStringLiteral("ShortcutConflict"));
    m_conflict->setWordWrap(true);
    layout->addWidget(m_conflict);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TShortcutPage::RowChosen);
    connect(m_field, &QKeySequenceEdit::keySequenceChanged, this, &TShortcutPage::FieldChanged);
}

void TShortcutPage::Load(const TCommandKeyMap &hotKeys)
{
    LoadValues(m_list, hotKeys);
}

void TShortcutPage::Store(TCommandKeyMap &hotKeys) const
{
    StoreValues(m_list, hotKeys);
}

void TShortcutPage::RowChosen()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // m_filling stops FieldChanged from writing the row's own text back; an empty selection clears
    // the field.
    m_filling = true;
    m_field->setKeySequence(selected.isEmpty() ? QKeySequence()
                                               : QKeySequence::fromString(selected.first()->text(1),
                                                                          QKeySequence::PortableText));
    m_filling = false;
    ShowConflict();
}

void TShortcutPage::FieldChanged()
{
    QKeySequence sequence = m_field->keySequence();
    // A command takes one key chord; the field would go on recording up to four.
    if (sequence.count() > 1) {
        sequence = QKeySequence(sequence[0]);
        m_field->setKeySequence(sequence);
        return; // the signal comes again with the one chord
    }
    // The trim above runs even while filling, so a stored value with more chords shows only its
    // first, while the row keeps its text.
    if (m_filling)
        return;
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Portable text is the form that RowChosen and ShowConflict parse back, so the value reads the
    // same whatever the locale.
    selected.first()->setText(1, sequence.toString(QKeySequence::PortableText));
    ShowConflict();
}

void TShortcutPage::ShowConflict()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    QStringList holders;
    // Each other row with a non-empty value is parsed and compared as a sequence. The captions of
    // all matching rows are joined into the warning, which is empty when none match or nothing is
    // selected.
    if (!selected.isEmpty() && !selected.first()->text(1).isEmpty()) {
        const QKeySequence mine = QKeySequence::fromString(selected.first()->text(1), QKeySequence::PortableText);
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = m_list->topLevelItem(i);
            if (item != selected.first() && !item->text(1).isEmpty() &&
                QKeySequence::fromString(item->text(1), QKeySequence::PortableText) == mine)
                holders.append(item->text(0));
        }
    }
    m_conflict->setText(holders.isEmpty() ? QString()
                                          : QStringLiteral("このショートカットキーは「%1」にも割り当てられています。"
                                                           "同じキーは先に登録されたコマンドだけで働きます。")
                                                .arg(holders.join(QStringLiteral("」「"))));
}

TGesturePage::TGesturePage(const std::vector<TSettingCommandRow> &rows, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = RowList(QStringLiteral("ジェスチャー"), this);
    m_list->setObjectName(QStringLiteral("GestureList"));
    Fill(m_list, rows, true, false);
    layout->addWidget(m_list, 1);

    auto *editor = new QGroupBox(QStringLiteral("ジェスチャーエディタ"), this);
    auto *grid = new QGridLayout(editor);
    m_field = new QLineEdit(editor);
    m_field->setObjectName(QStringLiteral("GestureField"));
    m_field->setReadOnly(true);
    grid->addWidget(m_field, 0, 0, 1, 2);
    // Each pair is a caption and the symbol it appends; the arrows append themselves, and the last
    // two append triangles.
    const std::pair<const char *, const char *> symbols[] = {
        {"↑", "↑"}, {"→", "→"}, {"←", "←"}, {"↓", "↓"}, {"ホイール上", "△"}, {"ホイール下", "▽"},
    };
    // Row 0 is the field spanning both columns, so the buttons start at index 2: 2 is row 1 column
    // 0, 3 is row 1 column 1, and so on.
    int at = 2;
    for (const auto &[caption, symbol] : symbols) {
        auto *button = new QPushButton(QString::fromUtf8(caption), editor);
        const QString text = QString::fromUtf8(symbol);
        connect(button, &QPushButton::clicked, this, [this, text] { SetField(m_field->text() + text); });
        grid->addWidget(button, at / 2, at % 2);
        ++at;
    }
    auto *clear = new QPushButton(QStringLiteral("CL"), editor);
    connect(clear, &QPushButton::clicked, this, [this] { SetField(QString()); });
    grid->addWidget(clear, at / 2, at % 2);
    ++at;
    auto *back = new QPushButton(QStringLiteral("BS"), editor);
    // Every symbol is one UTF-16 unit, so the last one is the last character.
    connect(back, &QPushButton::clicked, this, [this] {
        if (!m_field->text().isEmpty())
            SetField(m_field->text().chopped(1));
    });
    grid->addWidget(back, at / 2, at % 2);
    // The six symbols, CL and BS end in row 4, so row 5 takes the spare height and the buttons
    // stay at the top.
    grid->setRowStretch(at / 2 + 1, 1);
    layout->addWidget(editor);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
        // This only shows the row's gesture; setText on the read-only field writes nothing back,
        // since only SetField changes the row.
        m_field->setText(selected.isEmpty() ? QString() : selected.first()->text(1));
    });
}

// Every button comes here: the field and the selected row change together, and with no selection
// only the field changes.
void TGesturePage::SetField(const QString &text)
{
    m_field->setText(text);
    if (const QList<QTreeWidgetItem *> selected = m_list->selectedItems(); !selected.isEmpty())
        selected.first()->setText(1, text);
}

void TGesturePage::Load(const TCommandKeyMap &gestures)
{
    LoadValues(m_list, gestures);
}

void TGesturePage::Store(TCommandKeyMap &gestures) const
{
    StoreValues(m_list, gestures);
}
