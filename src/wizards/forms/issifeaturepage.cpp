/*
 * Builds one wizard page from a TIssiFeature and reads it back. The constructor picks builders by
 * the page's kind: BuildFields makes one widget per field, named after the field's symbol, and the
 * other builders make a language list, a table of zip rows, a list of batch scripts or a table of
 * page keys. FillInput later finds the field widgets by those names with findChild. The members
 * m_languageList, m_zipTable, m_scriptList and m_keyTable are set only by their own builder, and
 * they tell UpdateButtons and FillInput which parts the page has.
 */
#include "issifeaturepage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browsedialogs.h"
#include "issifeatures.h"
#include "issiwizard.h"
#include "quietfiledialog.h"
#include "scriptpath.h"
#include "unzipform.h"

namespace {

// Text given here is read as UTF-8.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString &text)
{
    return text.toStdString();
}

QLabel *Note(std::string_view text, QWidget *parent)
{
    auto *label = new QLabel(Q(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TIssiFeaturePage::TIssiFeaturePage(const TIssiFeature &feature, TIssiPaths paths, QWidget *parent)
    : QWidget(parent), m_feature(feature), m_paths(std::move(paths))
{
    // Named after the feature's page number: page 3 gives Page3.
    setObjectName(QStringLiteral("Page%1").arg(feature.Page));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    switch (feature.Kind) {
    case TIssiPageKind::Fields:
        BuildFields(this, layout);
        if (feature.Fields.empty())
            layout->addWidget(Note("この機能に設定する項目はありません。OKを押すとスクリプトに書き込みます。", this));
        layout->addStretch();
        break;
    case TIssiPageKind::Languages:
        BuildLanguageList(layout);
        break;
    case TIssiPageKind::ZipTable:
        BuildZipTable(layout);
        break;
    case TIssiPageKind::BatchList:
        // A batch page puts its plain fields, the folder field among them, above the script list.
        BuildFields(this, layout);
        BuildScriptList(layout);
        break;
    case TIssiPageKind::KeyTable:
        BuildKeyTable(layout);
        break;
    }
    if (!feature.Note.empty())
        layout->addWidget(Note(feature.Note, this));
    // Sets the first enabled state of whichever add, delete and edit buttons the builders made.
    UpdateButtons();
}

// Consecutive fields of one group share a form; a change of group starts a new form, inside a
// titled box unless the group is empty. Example: groups "", A, A, "" give a plain form, a box A of
// two rows and a second plain form.
void TIssiFeaturePage::BuildFields(QWidget *host, QVBoxLayout *layout)
{
    QFormLayout *form = nullptr;
    std::string_view group;
    for (const TIssiField &field : m_feature.Fields) {
        if (!form || field.Group != group) {
            group = field.Group;
            form = new QFormLayout;
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            if (group.empty()) {
                layout->addLayout(form);
            } else {
                auto *box = new QGroupBox(Q(group), host);
                box->setLayout(form);
                layout->addWidget(box);
            }
        }
        const QString symbol = Q(field.Symbol);
        switch (field.Kind) {
        case TIssiFieldKind::Text: {
            auto *edit = new QLineEdit(host);
            edit->setObjectName(symbol);
            // Without a browse kind, the edit sits alone in its row.
            if (field.Browse == TIssiBrowse::None) {
                form->addRow(Q(field.Caption), edit);
                break;
            }
            auto *row = new QHBoxLayout;
            row->addWidget(edit, 1);
            auto *browse = new QPushButton(QStringLiteral("参照..."), host);
            browse->setObjectName(QStringLiteral("Browse_") + symbol);
            row->addWidget(browse);
            form->addRow(Q(field.Caption), row);
            const bool folder = field.Browse == TIssiBrowse::Folder;
            const QString filter = IssiQtFilter(Q(field.Filter));
            connect(browse, &QPushButton::clicked, this, [this, edit, folder, filter, caption = Q(field.Caption)] {
                // Starts from what the field holds, resolved by BrowseStart against the script's
                // folder; an empty result means the dialog was cancelled and the field stays as it
                // was.
                const QString start = BrowseStart(edit->text(), m_paths.BaseFolder);
                const QString path =
                    folder ? BrowseForFolder(this, caption, start) : BrowseForOpenFile(this, filter, start);
                if (path.isEmpty())
                    return;
                // Folders go in their Windows form, for the compiler that reads them under Wine.
                edit->setText(folder ? Q(NativeToWindowsPath(S(path)))
                                     : (m_paths.ForScript ? m_paths.ForScript(path) : path));
            });
            break;
        }
        case TIssiFieldKind::Memo: {
            auto *memo = new QPlainTextEdit(host);
            memo->setObjectName(symbol);
            // The caption takes a row of its own and the memo the full width of the next one.
            form->addRow(new QLabel(Q(field.Caption), host));
            form->addRow(memo);
            break;
        }
        case TIssiFieldKind::Number: {
            auto *spin = new QSpinBox(host);
            spin->setObjectName(symbol);
            spin->setRange(0, 99999);
            // The spin box clamps a start value outside 0 to 99999 into that range.
            spin->setValue(field.Start);
            form->addRow(Q(field.Caption), spin);
            break;
        }
        case TIssiFieldKind::Check: {
            // The caption is the check box's own text, so the row has no label.
            auto *check = new QCheckBox(Q(field.Caption), host);
            check->setObjectName(symbol);
            form->addRow(check);
            break;
        }
        }
    }
}

void TIssiFeaturePage::BuildLanguageList(QVBoxLayout *layout)
{
    m_languageList = new QListWidget(this);
    m_languageList->setObjectName(QStringLiteral("LanguageList"));
    // In MultiSelection each click toggles one language without clearing the others.
    m_languageList->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const TIssiLanguage &language : IssiLanguages()) {
        // The symbol goes both into the shown text and into the UserRole data; FillInput reads the
        // data.
        auto *item = new QListWidgetItem(Q(language.Symbol), m_languageList);
        item->setData(Qt::UserRole, Q(language.Symbol));
    }
    layout->addWidget(new QLabel(QStringLiteral("対応させる言語を選んでください(複数選択できます)"), this));
    layout->addWidget(m_languageList, 1);
}

void TIssiFeaturePage::BuildZipTable(QVBoxLayout *layout)
{
    m_zipTable = new QTreeWidget(this);
    m_zipTable->setObjectName(QStringLiteral("ZipTable"));
    m_zipTable->setRootIsDecorated(false);
    m_zipTable->setHeaderLabels({QStringLiteral("Zipファイルのパス"), QStringLiteral("解凍先")});
    m_zipTable->header()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_zipTable, 1);

    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("追加(&A)"), this);
    m_delete = new QPushButton(QStringLiteral("削除(&D)"), this);
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &TIssiFeaturePage::AddZipRow);
    // Deletes the current row; with none, delete gets a null pointer and does nothing, and the
    // button is disabled in that state anyway.
    connect(m_delete, &QPushButton::clicked, this, [this] {
        delete m_zipTable->currentItem();
        UpdateButtons();
    });
    connect(m_zipTable, &QTreeWidget::currentItemChanged, this, &TIssiFeaturePage::UpdateButtons);
}

void TIssiFeaturePage::BuildScriptList(QVBoxLayout *layout)
{
    m_scriptList = new QListWidget(this);
    m_scriptList->setObjectName(QStringLiteral("ScriptList"));
    // ExtendedSelection lets several scripts be selected and removed together.
    m_scriptList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_scriptList, 1);

    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("追加(&A)"), this);
    m_delete = new QPushButton(QStringLiteral("削除(&D)"), this);
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &TIssiFeaturePage::BrowseScripts);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        qDeleteAll(m_scriptList->selectedItems());
        UpdateButtons();
    });
    connect(m_scriptList, &QListWidget::itemSelectionChanged, this, &TIssiFeaturePage::UpdateButtons);
}

void TIssiFeaturePage::BuildKeyTable(QVBoxLayout *layout)
{
    m_keyTable = new QTreeWidget(this);
    m_keyTable->setObjectName(QStringLiteral("KeyTable"));
    m_keyTable->setRootIsDecorated(false);
    m_keyTable->setHeaderLabels({QStringLiteral("ページ定数"), QStringLiteral("パス")});
    m_keyTable->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_keyTable->header()->setStretchLastSection(true);
    // Only the path is typed; a double click edits it.
    m_keyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const TIssiField &key : m_feature.Fields) {
        auto *item = new QTreeWidgetItem(m_keyTable, {Q(key.Symbol), QString()});
        // The editable flag lets editItem open an editor even though the view itself has no edit
        // trigger.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // Starts on the first key, or on none when the feature has no fields, which leaves the edit
    // button disabled.
    m_keyTable->setCurrentItem(m_keyTable->topLevelItem(0));
    layout->addWidget(m_keyTable, 1);

    auto *buttons = new QHBoxLayout;
    m_edit = new QPushButton(QStringLiteral("編集(&A)"), this);
    buttons->addStretch();
    buttons->addWidget(m_edit);
    layout->addLayout(buttons);

    // Column 1 is edited whichever column was clicked, so the key's name stays fixed.
    connect(m_keyTable, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { m_keyTable->editItem(item, 1); });
    // Picks a BMP file for the current key and writes it in the script's form.
    connect(m_edit, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem *item = m_keyTable->currentItem();
        if (!item)
            return;
        const QString path = BrowseForOpenFile(this, IssiQtFilter(u"BMP(*.bmp)|*.bmp"),
                                               BrowseStart(item->text(1), m_paths.BaseFolder));
        if (!path.isEmpty())
            item->setText(1, m_paths.ForScript ? m_paths.ForScript(path) : path);
    });
    connect(m_keyTable, &QTreeWidget::currentItemChanged, this, &TIssiFeaturePage::UpdateButtons);
}

void TIssiFeaturePage::AddZipRow()
{
    // Does nothing at kIssiMaxZipRows rows, the same limit UpdateButtons uses for the add button.
    if (m_zipTable->topLevelItemCount() >= kIssiMaxZipRows)
        return;
    TUnZipForm form(m_paths, this);
    if (form.exec() != QDialog::Accepted)
        return;
    // The new row becomes current, so it can be deleted at once.
    auto *item = new QTreeWidgetItem(m_zipTable, {form.ZipPath(), form.Destination()});
    m_zipTable->setCurrentItem(item);
    UpdateButtons();
}

void TIssiFeaturePage::BrowseScripts()
{
    QFileDialog dialog(this, QStringLiteral("開く"));
    dialog.setObjectName(QStringLiteral("openFilesDialog"));
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(IssiQtFilter(u"iss(*.iss)|*.iss|全てのファイル(*.*)|*.*"));
    // The start comes from the page's batch folder field, found by its symbol, when the page has
    // one.
    const auto *folder = findChild<QLineEdit *>(Q(kIssiBatchSymbol));
    const QString start = BrowseStart(folder ? folder->text() : QString(), m_paths.BaseFolder);
    // A start folder that does not exist is not set, and the dialog opens where it would by
    // default.
    if (!start.isEmpty() && QDir(start).exists())
        dialog.setDirectory(start);
    if (dialog.exec() == QDialog::Accepted)
        AddScripts(dialog.selectedFiles());
}

// Adds the chosen scripts until the list holds kIssiMaxBatchScripts, then reports how many were
// left out, followed by the feature's note. left goes down once for each added path: with room for
// one and three paths chosen, one is added and the message says 2.
void TIssiFeaturePage::AddScripts(const QStringList &nativePaths)
{
    const auto *folderEdit = findChild<QLineEdit *>(Q(kIssiBatchSymbol));
    const QString folder = BrowseStart(folderEdit ? folderEdit->text() : QString(), m_paths.BaseFolder);
    qsizetype left = nativePaths.size();
    for (const QString &path : nativePaths) {
        if (m_scriptList->count() >= kIssiMaxBatchScripts)
            break;
        --left;
        // Relative to the folder field, as the library looks for the scripts there; without a
        // folder to start from, the script's own form.
        QString item = folder.isEmpty() ? (m_paths.ForScript ? m_paths.ForScript(path) : path)
                                        : QDir(folder).relativeFilePath(path);
        // Example: with folder /p and path /p/sub/a.iss, relativeFilePath gives sub/a.iss and the
        // list shows sub\a.iss.
        m_scriptList->addItem(item.replace(u'/', u'\\'));
    }
    UpdateButtons();
    if (left > 0)
        QMessageBox::information(this, QStringLiteral("Tessarin"),
                                 QStringLiteral("%1ファイルは追加できませんでした。%2")
                                     .arg(left)
                                     .arg(Q(m_feature.Note)));
}

// Each kind runs at most one of the builders that create m_add and m_delete, so the zip and script
// branches never both apply.
void TIssiFeaturePage::UpdateButtons()
{
    if (m_zipTable) {
        m_add->setEnabled(m_zipTable->topLevelItemCount() < kIssiMaxZipRows);
        m_delete->setEnabled(m_zipTable->currentItem() != nullptr);
    }
    if (m_scriptList) {
        m_add->setEnabled(m_scriptList->count() < kIssiMaxBatchScripts);
        m_delete->setEnabled(!m_scriptList->selectedItems().isEmpty());
    }
    if (m_keyTable)
        m_edit->setEnabled(m_keyTable->currentItem() != nullptr);
}

// Copies the page into input: field texts, memo texts, numbers and checked boxes under their
// symbols, then the parts only some kinds have. A field whose widget is not found leaves no entry.
void TIssiFeaturePage::FillInput(TIssiInput &input) const
{
    input.Page = m_feature.Page;
    for (const TIssiField &field : m_feature.Fields) {
        const QString symbol = Q(field.Symbol);
        switch (field.Kind) {
        case TIssiFieldKind::Text:
            // On a key page the fields are the table's rows, not edits; their texts are taken from
            // the table below.
            if (m_keyTable)
                break;
            if (const auto *edit = findChild<QLineEdit *>(symbol))
                input.Texts[S(symbol)] = S(edit->text());
            break;
        case TIssiFieldKind::Memo:
            if (const auto *memo = findChild<QPlainTextEdit *>(symbol))
                input.Texts[S(symbol)] = S(memo->toPlainText());
            break;
        case TIssiFieldKind::Number:
            if (const auto *spin = findChild<QSpinBox *>(symbol))
                input.Numbers[S(symbol)] = spin->value();
            break;
        case TIssiFieldKind::Check:
            if (const auto *check = findChild<QCheckBox *>(symbol); check && check->isChecked())
                input.Checked.insert(S(symbol));
            break;
        }
    }
    if (m_keyTable) {
        for (int i = 0; i < m_keyTable->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = m_keyTable->topLevelItem(i);
            // Keyed by the row's first column, which holds the field's symbol.
            input.Texts[S(item->text(0))] = S(item->text(1));
        }
    }
    if (m_languageList) {
        // Selected languages go into Checked, alongside the checked boxes, by their symbols.
        for (const QListWidgetItem *item : m_languageList->selectedItems())
            input.Checked.insert(S(item->data(Qt::UserRole).toString()));
    }
    if (m_zipTable) {
        for (int i = 0; i < m_zipTable->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = m_zipTable->topLevelItem(i);
            // Rows are kept in table order as pairs of zip path and destination.
            input.ZipRows.push_back({S(item->text(0)), S(item->text(1))});
        }
    }
    if (m_scriptList) {
        for (int i = 0; i < m_scriptList->count(); ++i)
            input.BatchScripts.push_back(S(m_scriptList->item(i)->text()));
    }
}
