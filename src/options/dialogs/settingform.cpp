/*
 * Builds the settings dialog: a tree of thirteen nodes on the left picks one page of a stacked
 * widget on the right. Each page is made by a TData builder that registers TBinding pairs: one
 * lambda copies a TAppSettings field into its control, the other copies it back. The constructor
 * reads the settings folder and the two highlight files, then runs every Load. Save starts from
 * the loaded settings, runs every Store and passes SaveSettings a callback that writes the
 * highlight files. Rules, highlight attributes, fonts and colours stay as working copies in TData
 * until OK, and accept closes only when Save succeeds.
 */
#include "settingform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

#include "association.h"
#include "colorbox.h"
#include "commandkeypages.h"
#include "filemasks.h"
#include "innosyn.h"
#include "isxcodesyn.h"
#include "linehigheditform.h"
#include "loadsettings.h"
#include "qtcolor.h"
#include "qtfont.h"
#include "quietfiledialog.h"
#include "settingkeys.h"
#include "synfile.h"
#include "synonyms.h"

namespace {

using T = TAppSettings;

// A control and its key: how the value reaches the control and comes back.
struct TBinding
{
    // Load and Store run in the order the bindings were pushed, which is the order in which the
    // pages and their controls were built.
    std::function<void(const TAppSettings &)> Load;
    std::function<void(TAppSettings &)> Store;
};

// The object name of a bound control is its setting key's name. UpdatePreviewGutter relies on this
// when it finds the gutter check boxes by name.
QString KeyName(const TSettingKey &row)
{
    return QString::fromLatin1(row.Key.data(), static_cast<qsizetype>(row.Key.size()));
}

// The text is trimmed first. Text that ParseIniInteger rejects, such as "abc", stores the key's
// default rather than zero.
std::int32_t NumberOrDefault(const QString &text, std::int32_t fallback)
{
    return ParseIniInteger(text.trimmed().toStdString()).value_or(fallback);
}

// The font group of a Qt font; the character set is not a property of Qt fonts.
TFontSpec FontSpecOf(const QFont &font, const TFontGroupValues &stored)
{
    // A font sized in pixels has a pointSize of -1, so it is stored as size 10. The four style
    // flags are ORed from the QFont's bold, italic, underline and strike-out.
    TFontSpec chosen;
    chosen.Name = font.family().toStdString();
    chosen.Size = font.pointSize() > 0 ? font.pointSize() : 10;
    chosen.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0) |
                   (font.strikeOut() ? fsStrikeOut : 0);
    // Charset and colour are taken from the stored group because a QFont carries neither. They
    // fall back to 128 and clBlack when nothing is stored.
    chosen.Charset = stored.Charset.value_or(128);
    chosen.Color = stored.Color.value_or(clBlack);
    return chosen;
}

TColor ColourOf(const QColor &colour)
{
    // Red goes into the low byte, green into the next and blue into the third. For example,
    // QColor(0x12, 0x34, 0x56) becomes 0x563412.
    return static_cast<TColor>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

QIcon RuleIcon(const TLineHigiItem &rule, const QPalette &palette)
{
    // The 16×16 icon is an outlined square filled with the rule's background, with an 8×4 bar in
    // its foreground. When ToQColor yields an invalid colour, the palette's Base or Text colour is
    // drawn instead.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor back = ToQColor(rule.BgColor, palette);
    const QColor fore = ToQColor(rule.FgColor, palette);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setBrush(back.isValid() ? back : palette.color(QPalette::Base));
    painter.drawRect(0, 0, 15, 15);
    painter.fillRect(4, 6, 8, 4, fore.isValid() ? fore : palette.color(QPalette::Text));
    return QIcon(pixmap);
}

QGroupBox *Group(const QString &title, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    // The box gets a vertical layout so that callers can add widgets through layout() without
    // making one.
    group->setLayout(new QVBoxLayout);
    return group;
}

} // namespace

struct TSettingForm::TData
{
    TSettingForm *Form = nullptr;
    TSettingFormContext Context;
    // Settings as read when the dialog opened. Save copies them, so keys without a control keep
    // the values that were read.
    TAppSettings Loaded;
    // One entry per bound setting or working copy, filled as the pages are built.
    std::vector<TBinding> Bindings;

    // Working copies until OK.
    std::vector<TLineHigiItem> Rules;
    // Both attribute sets start from the defaults. LoadSynFile overwrites them when the file is
    // read.
    TSynAttributes Script = TSynInnoSyn::DefaultAttributes();
    TSynAttributes Code = TSynISXCodeSyn::DefaultAttributes();
    // Fonts and colours that default to a control's own until the user picks one.
    TFontGroupValues EditorFont;
    TColor EditorColor = clWindow;
    TColor GutterColor = clBtnFace;
    TFontGroupValues TreeFont;
    // Empty means no tree colour is stored. The sample and the colour dialog then use clWindow.
    std::optional<TColor> TreeColor;
    // Indexed like the rows of FilerPage and the swatches in FilerSwatches.
    TColor FilerColours[7] = {};

    QsciScintilla *Preview = nullptr;
    QLabel *TreeSample = nullptr;
    QListWidget *RuleList = nullptr;
    QPushButton *RuleEdit = nullptr;
    QPushButton *RuleDelete = nullptr;
    QPlainTextEdit *Masks = nullptr;
    QPlainTextEdit *Synonyms = nullptr;
    QComboBox *Theme = nullptr;
    TShortcutPage *Shortcuts = nullptr;
    TGesturePage *Gestures = nullptr;
    // Index 0 is the iss association and index 1 the isl association, here and in
    // UpdateAssociationButtons and RunAssociation.
    QPushButton *Associate[2] = {};
    QPushButton *Unassociate[2] = {};
    QLabel *FilerSwatches[7] = {};

    // Controls bound to keys of Setting.ini.
    QCheckBox *Check(const QString &caption, bool T::*field, QWidget *parent);
    QLineEdit *Number(std::int32_t T::*field, QWidget *parent);
    QLineEdit *Text(std::string T::*field, QWidget *parent);
    TColorBox *Colour(TColor T::*field, bool allowNone, QWidget *parent);
    QWidget *Path(std::string T::*field, const QString &filter, bool folder, QWidget *parent);
    QComboBox *Caret(std::int32_t T::*field, QWidget *parent);

    QWidget *InnoSetupPage();
    QWidget *ProgramPage();
    QWidget *ScriptEditPage();
    QWidget *EditorFlagsPage();
    QWidget *EditorLookPage();
    QWidget *HighlightPage();
    QWidget *TreeFontPage();
    QWidget *BackupPage();
    QWidget *FilerPage();
    QWidget *ToolbarPage();
    QWidget *SearchPage();
    QWidget *ShortcutPage();
    QWidget *GesturePage();

    QWidget *HighlightGroup(const QString &title, const QString &name, TSynAttributes &attributes, QWidget *parent);
    void UpdateAssociationButtons();
    void RunAssociation(int kind, bool associate);
    void UpdatePreviewGutter();
    void UpdateTreeSample();
    void ShowRules();
    void EditRule(int row);
    TFileResult WriteSynFiles();
};

QCheckBox *TSettingForm::TData::Check(const QString &caption, bool T::*field, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(KeyName(SettingKeyOf(field)));
    // The box shows the field's value on Load and writes its checked state back on Store.
    Bindings.push_back({[box, field](const T &s) { box->setChecked(s.*field); },
                        [box, field](T &s) { s.*field = box->isChecked(); }});
    return box;
}

QLineEdit *TSettingForm::TData::Number(std::int32_t T::*field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    const TSettingKey &row = SettingKeyOf(field);
    edit->setObjectName(KeyName(row));
    edit->setMaximumWidth(100);
    // The key's default is read once here and must hold an int32_t; std::get throws if it does
    // not. Store falls back to it for unparsable text.
    const std::int32_t fallback = std::get<std::int32_t>(row.Default);
    Bindings.push_back({[edit, field](const T &s) { edit->setText(QString::number(s.*field)); },
                        [edit, field, fallback](T &s) { s.*field = NumberOrDefault(edit->text(), fallback); }});
    return edit;
}

QLineEdit *TSettingForm::TData::Text(std::string T::*field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(KeyName(SettingKeyOf(field)));
    Bindings.push_back({[edit, field](const T &s) { edit->setText(QString::fromStdString(s.*field)); },
                        [edit, field](T &s) { s.*field = edit->text().toStdString(); }});
    return edit;
}

TColorBox *TSettingForm::TData::Colour(TColor T::*field, bool allowNone, QWidget *parent)
{
    auto *box = new TColorBox(allowNone ? TColorBox::TNoColour::Unspecified : TColorBox::TNoColour::Refused, parent);
    box->setObjectName(KeyName(SettingKeyOf(field)));
    Bindings.push_back(
        {[box, field](const T &s) { box->SetValue(s.*field); }, [box, field](T &s) { s.*field = box->Value(); }});
    return box;
}

QWidget *TSettingForm::TData::Path(std::string T::*field, const QString &filter, bool folder, QWidget *parent)
{
    // The returned holder contains the bound line edit and a "..." button. The binding is on the
    // edit, so a browsed path is saved like typed text.
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit *edit = Text(field, holder);
    auto *browse = new QPushButton(QStringLiteral("..."), holder);
    browse->setObjectName(edit->objectName() + QStringLiteral("Browse"));
    browse->setMaximumWidth(32);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    QObject::connect(browse, &QPushButton::clicked, holder, [holder, edit, filter, folder] {
        // A folder dialog starts in the edit's text and has no filter. A file dialog starts in the
        // directory of the current path and uses the given filter; for Wine that filter is empty.
        QFileDialog dialog(holder, folder ? QStringLiteral("ディレクトリの選択") : QString(),
                           folder ? edit->text() : QFileInfo(edit->text()).path(), folder ? QString() : filter);
        PrepareFileDialog(dialog);
        dialog.setObjectName(folder ? QStringLiteral("folderDialog") : QStringLiteral("openFileDialog"));
        dialog.setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ShowDirsOnly, folder);
        // Only an accepted dialog with a selection replaces the text. Cancel leaves the edit as it
        // was.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            edit->setText(dialog.selectedFiles().constFirst());
    });
    return holder;
}

QComboBox *TSettingForm::TData::Caret(std::int32_t T::*field, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(KeyName(SettingKeyOf(field)));
    box->addItems({QStringLiteral("縦線"), QStringLiteral("横線"), QStringLiteral("半ブロック"), QStringLiteral("ブロック")});
    // A stored shape outside the list leaves the list empty; left so, the stored value is kept
    // (it leaves the caret as it is either way).
    Bindings.push_back({[box, field](const T &s) {
                            // For example, a stored 5 with four items gives index -1, so the Store
                            // lambda below writes nothing.
                            box->setCurrentIndex(s.*field >= 0 && s.*field < box->count() ? s.*field : -1);
                        },
                        [box, field](T &s) {
                            if (box->currentIndex() >= 0)
                                s.*field = box->currentIndex();
                        }});
    return box;
}

QWidget *TSettingForm::TData::InnoSetupPage()
{
    // The page is created without a parent; the constructor's holder layout reparents it.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("利用するInnoSetup(必ず設定してください）"), page);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("ISCC.exe"),
                 Path(&T::ISCC, QStringLiteral("ISCC.exe (ISCC.exe);;実行ファイル(*.exe) (*.exe)"), false, group));
    form->addRow(QStringLiteral("Compil32.exe"),
                 Path(&T::Compile32, QStringLiteral("Compil32.exe (Compil32.exe);;実行ファイル(*.exe) (*.exe)"), false,
                      group));
    form->addRow(QStringLiteral("Wine"), Path(&T::Wine, QString(), false, group));
    layout->addWidget(group);
    layout->addWidget(Check(QStringLiteral("スクリプトのコンパイルにはISCCではなくCompile32を用いる"),
                            &T::CompileCompile32, page));
    layout->addWidget(new QLabel(QStringLiteral("ISCC.exeでのコンパイル時にパスの次に挿入するコマンド"), page));
    layout->addWidget(Text(&T::ISCCCMD, page));

    auto *buttons = new QGridLayout;
    const QString captions[2] = {QStringLiteral("issファイルを関連付け"), QStringLiteral("islファイルを関連付け")};
    const char *names[2] = {"iss", "isl"};
    for (int kind = 0; kind < 2; ++kind) {
        Associate[kind] = new QPushButton(captions[kind], page);
        Associate[kind]->setObjectName(QStringLiteral("Associate_") + QLatin1String(names[kind]));
        Unassociate[kind] = new QPushButton(QStringLiteral("関連付けの解除"), page);
        Unassociate[kind]->setObjectName(QStringLiteral("Unassociate_") + QLatin1String(names[kind]));
        buttons->addWidget(Associate[kind], kind, 0);
        buttons->addWidget(Unassociate[kind], kind, 1);
        // The lambdas capture this, and page is their context object, so the connections end when
        // the page is destroyed.
        QObject::connect(Associate[kind], &QPushButton::clicked, page, [this, kind] { RunAssociation(kind, true); });
        QObject::connect(Unassociate[kind], &QPushButton::clicked, page, [this, kind] { RunAssociation(kind, false); });
    }
    layout->addLayout(buttons);
    layout->addStretch(1);
    return page;
}

QWidget *TSettingForm::TData::ProgramPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Check(QStringLiteral("テンポラリファイルコンパイルを用いない"), &T::NoTmpCmp, page));
    layout->addWidget(Check(QStringLiteral("コンパイル前に上書き保存"), &T::CmpSave, page));
    layout->addWidget(Check(QStringLiteral("スクリプトエディタを開いた時にセクションリストを非表示"), &T::NoSecList, page));
    layout->addWidget(Check(QStringLiteral("各種Pascalスクリプト補充機能を無効にする"), &T::NoPascal, page));
    layout->addWidget(Check(QStringLiteral("Pascalスクリプト補充データベースを外部から読み込む"), &T::ExtPascalDB, page));
    layout->addWidget(Check(QStringLiteral("スクリプトエディタの外部編集チェックを無効にする"), &T::NoEditCheck, page));
    layout->addWidget(new QLabel(QStringLiteral("C/Migemoの置いてあるディレクトリ"), page));
    layout->addWidget(Path(&T::MigemoDir, QString(), true, page));
    layout->addWidget(Check(QStringLiteral("旧Tessarin風のタブインターフェイスに"), &T::SecTab, page));
    QCheckBox *addDir = Check(QStringLiteral("ディレクトリの取り込み（ファイル単位）で、DestDirにディレクトリ名を付加"),
                              &T::ItemDirAddDir, page);
    addDir->setToolTip(QStringLiteral("{app}\\Sampleを取り込んだときにDestdir: {app}\\Sampleという形式で出力します。"
                                      "これがなければDestDir: {app}から始まります"));
    layout->addWidget(addDir);
    layout->addWidget(Check(QStringLiteral("手続き、及び関数のクラス補充完成時にデフォルトパラメータを割り振る"),
                            &T::hokanclasshojyuumode, page));
    layout->addStretch(1);
    return page;
}

QWidget *TSettingForm::TData::ScriptEditPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("SetupセクションでBool値を書き出す時の値"), page);
    group->setObjectName(QStringLiteral("Bool"));
    auto *radios = new QVBoxLayout(group);
    auto *buttons = new QButtonGroup(group);
    const QString captions[3] = {QStringLiteral("Yes/No(推奨)"), QStringLiteral("True/False"), QStringLiteral("0/1")};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(captions[i], group);
        buttons->addButton(radio, i);
        radios->addWidget(radio);
    }
    // The flag is shared through shared_ptr between the click handler and the Store lambda, so it
    // outlives this function. Any click on one of the three radios sets it.
    auto touched = std::make_shared<bool>(false);
    QObject::connect(buttons, &QButtonGroup::buttonClicked, group, [touched] { *touched = true; });
    // Another stored value reads as Yes/No; untouched, it is written back as it was.
    Bindings.push_back({[buttons](const T &s) { buttons->button(s.Bool == 1 || s.Bool == 2 ? s.Bool : 0)->setChecked(true); },
                        [buttons, touched](T &s) {
                            // For example, a stored 2 is rewritten from the checked radio. A
                            // stored 7 stays 7 unless a radio was clicked, in which case the
                            // clicked id replaces it.
                            if (*touched || (s.Bool >= 0 && s.Bool <= 2))
                                s.Bool = buttons->checkedId();
                        }});
    layout->addWidget(group);
    layout->addWidget(Check(QStringLiteral("新規セクション作成時にCodeセクションの上に生成するのをやめる"), &T::NewSecCode, page));
    layout->addWidget(
        Check(QStringLiteral("\\で複数改行しているアイテムを書き出す時も複数行で出すのをやめる"), &T::ReturnNew, page));
    QCheckBox *dropDown =
        Check(QStringLiteral("Setupセクションエディタでリスト項目はcsDropDownListで表示"), &T::DropDownList, page);
    dropDown->setToolTip(QStringLiteral("ISPPを使ったスクリプトを開くとマズいことになります"));
    layout->addWidget(dropDown);
    layout->addStretch(1);
    return page;
}

QWidget *TSettingForm::TData::EditorFlagsPage()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    auto *flags = new QGroupBox(QStringLiteral("フラグ"), page);
    auto *grid = new QGridLayout(flags);
    grid->setVerticalSpacing(2);
    const std::pair<const char *, bool T::*> rows[] = {
        {"ワードラップ", &T::eWrap},
        {"HalfPageScroll", &T::ehalfP},
        {"Altを押したときに矩形選択する", &T::eAlt},
        {"オートインデント", &T::eInden},
        {"AutoSizeMaxScrollWidth", &T::eAutoSizeMs},
        {"DisableScrollArrows", &T::eDSA},
        {"ドラッグドロップでの編集を許可", &T::eDDEdit},
        {"VisualStudioっぽいHomeKey動作", &T::eEnhanHome},
        {"グループアンドゥ", &T::eGundo},
        {"HideShowScrollbars", &T::eHideSc},
        {"スクロールしてもX位置を固定", &T::eCaretX},
        {"キャレットを消す", &T::eNoCaret},
        {"右クリックでカーソル移動", &T::eRightMouse},
        {"ScrollByOneLess", &T::eSclollLess},
        {"ScrollHintFollows", &T::eScrollHintF},
        {"Eof以降もスクロール可", &T::eEof},
        {"Eol以降もスクロール可", &T::eEol},
        {"スクロール時にヒント表示", &T::eScrollHint},
        {"特殊文字を表示", &T::eTokusyu},
        {"SmartTabDelete", &T::eSmTD},
        {"SmartTab", &T::eSMT},
        {"タブインデント", &T::eTabIndent},
        {"TabsToSpaces", &T::eTabToSpace},
        {"TrimTrailingSpaces", &T::eTrimSp},
    };
    int at = 0;
    // The count is halved and rounded up. With 24 flags perColumn is 12, so flags 0–11 fill column
    // 0 and flags 12–23 fill column 1.
    const int perColumn = (static_cast<int>(std::size(rows)) + 1) / 2;
    for (const auto &[caption, field] : rows) {
        // at % perColumn gives the grid row and at / perColumn the column.
        grid->addWidget(Check(QString::fromUtf8(caption), field, flags), at % perColumn, at / perColumn);
        ++at;
    }
    layout->addWidget(flags, 1);

    auto *other = new QGroupBox(QStringLiteral("その他"), page);
    auto *form = new QFormLayout(other);
    form->addRow(QStringLiteral("スクロール可能幅："), Number(&T::eScrollSize, other));
    form->addRow(QStringLiteral("アンドゥバッファ："), Number(&T::eUndoBuf, other));
    form->addRow(QStringLiteral("キャレット："), Caret(&T::eCa, other));
    form->addRow(QStringLiteral("上書きキャレット："), Caret(&T::eOverCa, other));
    form->addRow(QStringLiteral("スクロールヒントの背景色："), Colour(&T::eScrollHintC, false, other));
    form->addRow(QStringLiteral("タブ幅："), Number(&T::eTab, other));
    form->addRow(QStringLiteral("インデント幅："), Number(&T::eIndent, other));
    layout->addWidget(other);
    return page;
}

QWidget *TSettingForm::TData::EditorLookPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *fontGroup = new QGroupBox(QStringLiteral("フォント"), page);
    auto *fontRow = new QHBoxLayout(fontGroup);
    // A read-only editor used only to preview the editor font, background and gutter settings.
    Preview = new QsciScintilla(fontGroup);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setText(QStringLiteral("Preview\nプレビュー\nぷれびゅー\nプロポーショナルフォントはあまり美しく描写されません"));
    Preview->setReadOnly(true);
    Preview->setMinimumHeight(110);
    fontRow->addWidget(Preview, 1);
    auto *fontButtons = new QVBoxLayout;
    auto *fontButton = new QPushButton(QStringLiteral("設定"), fontGroup);
    fontButton->setObjectName(QStringLiteral("EditorFontButton"));
    auto *backButton = new QPushButton(QStringLiteral("背景設定"), fontGroup);
    backButton->setObjectName(QStringLiteral("EditorColorButton"));
    fontButtons->addWidget(fontButton);
    fontButtons->addWidget(backButton);
    fontButtons->addStretch(1);
    fontRow->addLayout(fontButtons);
    layout->addWidget(fontGroup);
    QObject::connect(fontButton, &QPushButton::clicked, page, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, Preview->font(), Form);
        if (!ok)
            return;
        // FontSpecOf keeps EditorFont's stored charset and colour, which the picked QFont does not
        // carry.
        EditorFont = TFontGroupValues::From(FontSpecOf(font, EditorFont));
        Preview->setFont(font);
        UpdatePreviewGutter();
    });
    QObject::connect(backButton, &QPushButton::clicked, page, [this] {
        const QColor colour = QColorDialog::getColor(ToQColor(EditorColor, Preview->palette()), Form);
        // QColorDialog returns an invalid colour on cancel, so the working colour is kept.
        if (!colour.isValid())
            return;
        EditorColor = ColourOf(colour);
        UpdatePreviewGutter();
    });
    // This binding is pushed before the gutter check boxes are bound, so it does not redraw the
    // gutter. The constructor calls UpdatePreviewGutter after every Load has run. The font is
    // built with QtFontOf, using the preview's current font as the base.
    Bindings.push_back({[this](const T &s) {
                            EditorFont = s.EditorFont;
                            EditorColor = s.Color;
                            GutterColor = s.GColor;
                            Preview->setFont(QtFontOf(EditorFont, Preview->font()));
                        },
                        [this](T &s) {
                            s.EditorFont = EditorFont;
                            s.Color = EditorColor;
                            s.GColor = GutterColor;
                        }});

    auto *lower = new QHBoxLayout;
    auto *gutter = new QGroupBox(QStringLiteral("ガーター"), page);
    auto *gutterLayout = new QVBoxLayout(gutter);
    const std::pair<const char *, bool T::*> gutterRows[] = {
        {"表示する", &T::GutterView},  {"自動サイズ調節", &T::GuterAutoSize}, {"行番号表示", &T::GutterNum},
        {"0から数える", &T::GutterNumu0}, {"0サプレス", &T::GutterNum0sp},
    };
    for (const auto &[caption, field] : gutterRows) {
        QCheckBox *box = Check(QString::fromUtf8(caption), field, gutter);
        // toggled also fires when a Load changes the state, so the preview follows loaded values
        // as well as clicks. Only these five boxes trigger a redraw; the bookmark box added below
        // does not.
        QObject::connect(box, &QCheckBox::toggled, gutter, [this] { UpdatePreviewGutter(); });
        gutterLayout->addWidget(box);
    }
    gutterLayout->addWidget(Check(QStringLiteral("クリック時にブックマーク0を打ち込む"), &T::GutterBook0, gutter));
    auto *gutterColour = new QPushButton(QStringLiteral("色の設定"), gutter);
    gutterColour->setObjectName(QStringLiteral("GutterColorButton"));
    QObject::connect(gutterColour, &QPushButton::clicked, page, [this] {
        const QColor colour = QColorDialog::getColor(ToQColor(GutterColor, Preview->palette()), Form);
        if (!colour.isValid())
            return;
        GutterColor = ColourOf(colour);
        UpdatePreviewGutter();
    });
    gutterLayout->addWidget(gutterColour);
    lower->addWidget(gutter);

    auto *bookmark =
        new QGroupBox(QStringLiteral("ブックマーク行強調機能(使わない場合は<無指定>にセットしてください"), page);
    auto *bookmarkForm = new QFormLayout(bookmark);
    bookmarkForm->addRow(QStringLiteral("前景色："), Colour(&T::BColorF, true, bookmark));
    bookmarkForm->addRow(QStringLiteral("背景色："), Colour(&T::BColorB, true, bookmark));
    lower->addWidget(bookmark, 1, Qt::AlignTop);
    layout->addLayout(lower);
    layout->addStretch(1);
    return page;
}

void TSettingForm::TData::UpdatePreviewGutter()
{
    // The boxes are looked up by their key name among the form's children. A box that cannot be
    // found counts as unchecked.
    auto checked = [this](bool T::*field) {
        auto *box = Form->findChild<QCheckBox *>(KeyName(SettingKeyOf(field)));
        return box && box->isChecked();
    };
    const QPalette palette = Preview->palette();
    const QColor back = ToQColor(EditorColor, palette);
    Preview->setPaper(back.isValid() ? back : palette.color(QPalette::Base));
    const QColor gutter = ToQColor(GutterColor, palette);
    Preview->setMarginsBackgroundColor(gutter.isValid() ? gutter : palette.color(QPalette::Button));
    Preview->setMarginsFont(Preview->font());
    // With the gutter hidden, the margin gets zero width and no margin text is written.
    if (!checked(&T::GutterView)) {
        Preview->setMarginWidth(0, 0);
        return;
    }
    const int lines = Preview->lines();
    const bool fromZero = checked(&T::GutterNumu0);
    // With auto size, the digit count is the length of the line count: the four-line preview text
    // gives 1. Otherwise it is fixed at 4.
    const int digits = checked(&T::GuterAutoSize) ? static_cast<int>(QString::number(lines).size()) : 4;
    QString widest;
    Preview->setMarginType(0, QsciScintilla::TextMarginRightJustified);
    for (int line = 0; line < lines; ++line) {
        QString text;
        if (checked(&T::GutterNum)) {
            // Lines are numbered from 0 or 1. With the zero option they are padded to the digit
            // count, so with four fixed digits the first line reads "0001".
            text = QString::number(fromZero ? line : line + 1);
            if (checked(&T::GutterNum0sp))
                text = text.rightJustified(digits, QLatin1Char('0'));
        }
        Preview->setMarginText(line, text, 0);
        if (text.size() > widest.size())
            widest = text;
    }
    // The margin is sized to a run of '0' characters one longer than the larger of digits and the
    // widest text. With four digits that is "00000".
    Preview->setMarginWidth(0, QString(std::max<qsizetype>(digits, widest.size()) + 1, QLatin1Char('0')));
}

// attributes refers to TData's Script or Code, which live as long as TData, so the lambdas below
// can keep the reference. Edits change that working copy in place.
QWidget *TSettingForm::TData::HighlightGroup(const QString &title, const QString &name, TSynAttributes &attributes,
                                             QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(group);
    auto *kindColumn = new QVBoxLayout;
    kindColumn->addWidget(new QLabel(QStringLiteral("編集するオプション："), group));
    auto *kinds = new QListWidget(group);
    kinds->setObjectName(name + QStringLiteral("Kinds"));
    for (const TSynAttribute &attribute : attributes)
        kinds->addItem(QString::fromLatin1(attribute.StoredName.data(), static_cast<qsizetype>(attribute.StoredName.size())));
    kindColumn->addWidget(kinds);
    layout->addLayout(kindColumn, 1);

    auto *values = new QGroupBox(QStringLiteral("値"), group);
    auto *form = new QFormLayout(values);
    auto *fore = new TColorBox(TColorBox::TNoColour::Unspecified, values);
    fore->setObjectName(name + QStringLiteral("Foreground"));
    auto *back = new TColorBox(TColorBox::TNoColour::Unspecified, values);
    back->setObjectName(name + QStringLiteral("Background"));
    form->addRow(QStringLiteral("文字色："), fore);
    form->addRow(QStringLiteral("背景色："), back);
    const std::pair<const char *, int> styles[] = {
        {"太字", fsBold}, {"打ち消し", fsStrikeOut}, {"斜体", fsItalic}, {"アンダーライン", fsUnderline}};
    auto *styleRow = new QHBoxLayout;
    std::vector<std::pair<QCheckBox *, int>> styleBoxes;
    for (const auto &[caption, bit] : styles) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), values);
        box->setObjectName(name + QStringLiteral("Style") + QString::number(bit));
        styleRow->addWidget(box);
        styleBoxes.emplace_back(box, bit);
    }
    form->addRow(styleRow);
    layout->addWidget(values, 2);

    // While show fills the controls, their ValueChanged and toggled signals would call store with
    // a half-updated state. The shared filling flag makes store return in that window.
    auto filling = std::make_shared<bool>(false);
    auto show = [&attributes, kinds, fore, back, styleBoxes, filling] {
        const int row = kinds->currentRow();
        // currentRow is -1 while the list is empty or has no current row, and then nothing is
        // shown.
        if (row < 0 || row >= attributes.Count())
            return;
        *filling = true;
        fore->SetValue(attributes[row].Foreground);
        back->SetValue(attributes[row].Background);
        for (const auto &[box, bit] : styleBoxes)
            box->setChecked(attributes[row].Style & bit);
        *filling = false;
    };
    auto store = [&attributes, kinds, fore, back, styleBoxes, filling] {
        const int row = kinds->currentRow();
        if (*filling || row < 0 || row >= attributes.Count())
            return;
        TSynAttribute &attribute = attributes[row];
        attribute.Foreground = fore->Value();
        attribute.Background = back->Value();
        // Bits outside fsAllStyles are kept; only the four style bits are replaced from the check
        // boxes.
        int style = attribute.Style & ~fsAllStyles;
        for (const auto &[box, bit] : styleBoxes)
            style |= box->isChecked() ? bit : 0;
        attribute.Style = style;
    };
    QObject::connect(kinds, &QListWidget::currentRowChanged, group, show);
    QObject::connect(fore, &TColorBox::ValueChanged, group, store);
    QObject::connect(back, &TColorBox::ValueChanged, group, store);
    for (const auto &[box, bit] : styleBoxes)
        QObject::connect(box, &QCheckBox::toggled, group, store);
    // Shown again once the colour files are read.
    Bindings.push_back({[kinds, show](const T &) {
                            kinds->setCurrentRow(0);
                            show();
                        },
                        [](T &) {}});
    return group;
}

QWidget *TSettingForm::TData::HighlightPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(HighlightGroup(QStringLiteral("Inno Setup部のハイライト"), QStringLiteral("Script"), Script, page));
    layout->addWidget(HighlightGroup(QStringLiteral("Code部のハイライト"), QStringLiteral("Code"), Code, page));

    auto *rules = new QGroupBox(QStringLiteral("正規表現行強調"), page);
    auto *rulesLayout = new QHBoxLayout(rules);
    RuleList = new QListWidget(rules);
    RuleList->setObjectName(QStringLiteral("RuleList"));
    rulesLayout->addWidget(RuleList, 1);
    auto *buttons = new QVBoxLayout;
    auto *add = new QPushButton(QStringLiteral("追加"), rules);
    add->setObjectName(QStringLiteral("RuleAdd"));
    RuleEdit = new QPushButton(QStringLiteral("編集"), rules);
    RuleEdit->setObjectName(QStringLiteral("RuleEdit"));
    RuleDelete = new QPushButton(QStringLiteral("削除"), rules);
    RuleDelete->setObjectName(QStringLiteral("RuleDelete"));
    buttons->addWidget(add);
    buttons->addWidget(RuleEdit);
    buttons->addWidget(RuleDelete);
    buttons->addStretch(1);
    rulesLayout->addLayout(buttons);
    layout->addWidget(rules, 1);

    auto selectionChanged = [this] {
        // Edit and Delete need both a current row and a selected item.
        const bool selected = RuleList->currentRow() >= 0 && !RuleList->selectedItems().isEmpty();
        RuleEdit->setEnabled(selected);
        RuleDelete->setEnabled(selected);
    };
    QObject::connect(RuleList, &QListWidget::itemSelectionChanged, page, selectionChanged);
    // Row -1 tells EditRule to add a new rule rather than replace one.
    QObject::connect(add, &QPushButton::clicked, page, [this] { EditRule(-1); });
    QObject::connect(RuleEdit, &QPushButton::clicked, page, [this] { EditRule(RuleList->currentRow()); });
    QObject::connect(RuleList, &QListWidget::itemDoubleClicked, page,
                     [this](QListWidgetItem *item) { EditRule(RuleList->row(item)); });
    QObject::connect(RuleDelete, &QPushButton::clicked, page, [this] {
        const int row = RuleList->currentRow();
        if (row < 0 || row >= static_cast<int>(Rules.size()))
            return;
        Rules.erase(Rules.begin() + row);
        // ShowRules rebuilds the list from Rules, so list rows stay equal to indexes into Rules.
        ShowRules();
    });
    selectionChanged();
    return page;
}

void TSettingForm::TData::ShowRules()
{
    RuleList->clear();
    for (const TLineHigiItem &rule : Rules)
        RuleList->addItem(new QListWidgetItem(RuleIcon(rule, RuleList->palette()), QString::fromStdString(rule.Pattern)));
    // After the rebuild nothing is selected, so both buttons are disabled explicitly.
    RuleEdit->setEnabled(false);
    RuleDelete->setEnabled(false);
}

void TSettingForm::TData::EditRule(int row)
{
    // A negative row means adding. A row past the end of Rules is ignored.
    const bool adding = row < 0;
    if (!adding && row >= static_cast<int>(Rules.size()))
        return;
    TLinehighEditForm editor(Form);
    if (!adding)
        editor.SetRule(Rules[static_cast<size_t>(row)]);
    // On cancel, Rules and the list stay unchanged.
    if (editor.exec() != QDialog::Accepted)
        return;
    if (adding) {
        Rules.push_back(editor.Rule());
        // A new rule is appended, so the row to select becomes the last index.
        row = static_cast<int>(Rules.size()) - 1;
    } else {
        Rules[static_cast<size_t>(row)] = editor.Rule();
    }
    ShowRules();
    // The edited or added row is made current again after the list is rebuilt.
    RuleList->setCurrentRow(row);
}

QWidget *TSettingForm::TData::TreeFontPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    TreeSample = new QLabel(QStringLiteral("あ"), page);
    TreeSample->setObjectName(QStringLiteral("TreeSample"));
    TreeSample->setAlignment(Qt::AlignCenter);
    TreeSample->setAutoFillBackground(true);
    TreeSample->setFrameShape(QFrame::StyledPanel);
    TreeSample->setMinimumSize(200, 100);
    layout->addWidget(TreeSample);
    auto *buttons = new QHBoxLayout;
    auto *font = new QPushButton(QStringLiteral("フォント"), page);
    font->setObjectName(QStringLiteral("TreeFontButton"));
    auto *colour = new QPushButton(QStringLiteral("背景色"), page);
    colour->setObjectName(QStringLiteral("TreeColorButton"));
    buttons->addWidget(font);
    buttons->addWidget(colour);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    QObject::connect(font, &QPushButton::clicked, page, [this] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, TreeSample->font(), Form);
        if (!ok)
            return;
        // As with the editor font, the stored charset and colour survive a font pick.
        TreeFont = TFontGroupValues::From(FontSpecOf(chosen, TreeFont));
        UpdateTreeSample();
    });
    QObject::connect(colour, &QPushButton::clicked, page, [this] {
        // The colour dialog opens on the stored tree colour, or on clWindow when none is stored.
        const QColor start = ToQColor(TreeColor.value_or(clWindow), TreeSample->palette());
        const QColor chosen = QColorDialog::getColor(start, Form);
        if (!chosen.isValid())
            return;
        TreeColor = ColourOf(chosen);
        UpdateTreeSample();
    });
    Bindings.push_back({[this](const T &s) {
                            TreeFont = s.TreeFont;
                            TreeColor = s.TreeColor;
                            UpdateTreeSample();
                        },
                        [this](T &s) {
                            s.TreeFont = TreeFont;
                            s.TreeColor = TreeColor;
                        }});
    return page;
}

void TSettingForm::TData::UpdateTreeSample()
{
    QFont font = QtFontOf(TreeFont, Form->font());
    // For example, a 9-point form font gives a 27-point sample. The minimum of 1 keeps a
    // pixel-sized font, whose pointSize is -1, at a positive size.
    if (!TreeFont.Size)
        font.setPointSize(std::max(font.pointSize(), 1) * 3); // the sample letter is shown large
    TreeSample->setFont(font);
    QPalette palette = TreeSample->palette();
    // The background is the tree colour or clWindow. The text colour changes only when the font
    // group stores a colour; otherwise the palette's own colour stays.
    palette.setColor(QPalette::Window, ToQColor(TreeColor.value_or(clWindow), Form->palette()));
    if (TreeFont.Color)
        palette.setColor(QPalette::WindowText, ToQColor(*TreeFont.Color, Form->palette()));
    TreeSample->setPalette(palette);
}

QWidget *TSettingForm::TData::BackupPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Check(QStringLiteral("エディタを閉じる前にバックアップを取る"), &T::eEndBackup, page));
    layout->addWidget(Check(QStringLiteral("上書き前にバックアップを取る"), &T::eOVerBackup, page));
    layout->addWidget(Check(QStringLiteral("ファイルを開いた時にバックアップを取る"), &T::eOpenbackup, page));
    layout->addWidget(Check(QStringLiteral("指定秒ごとにバックアップをとる"), &T::eTimeBackup, page));
    auto *interval = new QFormLayout;
    interval->addRow(QStringLiteral("インターバル(1秒単位)："), Number(&T::eInverval, page));
    layout->addLayout(interval);

    auto *types = new QGroupBox(QStringLiteral("バックアップの種類"), page);
    auto *typeLayout = new QVBoxLayout(types);
    auto *typeButtons = new QButtonGroup(types);
    const std::pair<const char *, bool T::*> typeRows[] = {
        {"編集中ファイル名と同じ名前で拡張子をbakにしたもの", &T::BKTypeExtBack},
        {"編集ファイル名に日付時刻とミリ秒をつけた名前で作る", &T::BKTypeTime},
        {"編集ファイル名に適当に乱数を振る", &T::BKTypeRand},
    };
    std::vector<QRadioButton *> radios;
    for (const auto &[caption, field] : typeRows) {
        auto *radio = new QRadioButton(QString::fromUtf8(caption), types);
        radio->setObjectName(KeyName(SettingKeyOf(field)));
        // Each radio's id is its index in radios, matching the order of typeRows.
        typeButtons->addButton(radio, static_cast<int>(radios.size()));
        typeLayout->addWidget(radio);
        radios.push_back(radio);
    }
    auto touched = std::make_shared<bool>(false);
    QObject::connect(typeButtons, &QButtonGroup::buttonClicked, types, [touched] { *touched = true; });
    // The radio shown is the naming rule that applies (random before time before .bak); a
    // stored mix of flags is written back as it was unless the user picks a kind.
    Bindings.push_back({[radios](const T &s) {
                            // Only one radio is shown: random wins over time, time over .bak, and
                            // no flag at all selects .bak.
                            radios[s.BKTypeRand ? 2 : s.BKTypeTime ? 1 : 0]->setChecked(true);
                        },
                        [radios, touched](T &s) {
                            // For example, Time and Rand both stored gives 2, and untouched that
                            // mix is kept. With exactly one flag, the three flags are rewritten
                            // from the radios.
                            const int stored = (s.BKTypeExtBack ? 1 : 0) + (s.BKTypeTime ? 1 : 0) + (s.BKTypeRand ? 1 : 0);
                            if (!*touched && stored != 1)
                                return;
                            s.BKTypeExtBack = radios[0]->isChecked();
                            s.BKTypeTime = radios[1]->isChecked();
                            s.BKTypeRand = radios[2]->isChecked();
                        }});
    layout->addWidget(types);

    auto *places = Group(QStringLiteral("保存先"), page);
    places->layout()->addWidget(Check(QStringLiteral("編集中ファイルと同じディレクトリ(未保存ファイルは無視されます)"),
                                      &T::BKPointFileDir, places));
    places->layout()->addWidget(Check(QStringLiteral("Backupディレクトリ"), &T::BKPointroDir, places));
    places->layout()->addWidget(Check(QStringLiteral("ごみ箱"), &T::BKPointGomibako, places));
    layout->addWidget(places);
    layout->addStretch(1);
    return page;
}

QWidget *TSettingForm::TData::FilerPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("マスクリスト(１行に１つ）"), page));
    Masks = new QPlainTextEdit(page);
    Masks->setObjectName(QStringLiteral("Masks"));
    Masks->setMaximumHeight(90);
    layout->addWidget(Masks);

    auto *colours = new QGroupBox(QStringLiteral("強調行"), page);
    auto *grid = new QGridLayout(colours);
    const std::pair<const char *, TColor T::*> rows[] = {
        {"EXEファイル", &T::cExe},       {"エディタで開くファイル", &T::cEditor}, {"選択行", &T::cSelLine},
        {"ディレクトリ", &T::cDirectory}, {"読み取り専用", &T::cReadOnly},         {"隠しファイル", &T::cHidde},
        {"システムファイル", &T::cSys},
    };
    // Two swatch-and-button pairs share each grid row. For example, i = 5 goes to row 2, columns 2
    // and 3, and i = 6 to row 3, columns 0 and 1.
    for (int i = 0; i < 7; ++i) {
        const auto &[caption, field] = rows[i];
        auto *swatch = new QLabel(colours);
        swatch->setObjectName(KeyName(SettingKeyOf(field)));
        swatch->setFixedSize(40, 18);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        FilerSwatches[i] = swatch;
        auto *button = new QPushButton(QString::fromUtf8(caption), colours);
        grid->addWidget(swatch, i / 2, (i % 2) * 2);
        grid->addWidget(button, i / 2, (i % 2) * 2 + 1);
        // Repaints swatch i from FilerColours[i]. It is shared by the button handler and by Load.
        auto show = [this, i] {
            QPalette palette = FilerSwatches[i]->palette();
            palette.setColor(QPalette::Window, ToQColor(FilerColours[i], Form->palette()));
            FilerSwatches[i]->setPalette(palette);
        };
        QObject::connect(button, &QPushButton::clicked, page, [this, i, show] {
            const QColor chosen = QColorDialog::getColor(ToQColor(FilerColours[i], Form->palette()), Form);
            if (!chosen.isValid())
                return;
            FilerColours[i] = ColourOf(chosen);
            show();
        });
        // field = field copies the structured binding into the lambda, because C++17 lambdas
        // cannot capture a structured binding directly.
        Bindings.push_back({[this, i, field = field, show](const T &s) {
                                FilerColours[i] = s.*field;
                                show();
                            },
                            [this, i, field = field](T &s) { s.*field = FilerColours[i]; }});
    }
    layout->addWidget(colours);
    auto *options = Group(QStringLiteral("オプション"), page);
    options->layout()->addWidget(Check(QStringLiteral("次回起動時に終了フォルダを復元"), &T::endofFolder, options));
    layout->addWidget(options);
    layout->addStretch(1);

    // The mask list is shown as text by FormatFileMasks and parsed back by ParseFileMasks on
    // Store.
    Bindings.push_back({[this](const T &s) { Masks->setPlainText(QString::fromStdString(FormatFileMasks(s.Masks))); },
                        [this](T &s) { s.Masks = ParseFileMasks(Masks->toPlainText().toStdString()); }});
    return page;
}

QWidget *TSettingForm::TData::ToolbarPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *options = new QGroupBox(QStringLiteral("オプション"), page);
    auto *grid = new QGridLayout(options);
    grid->addWidget(Check(QStringLiteral("固定"), &T::eToolStop, options), 0, 0);
    grid->addWidget(Check(QStringLiteral("スムーズドラッグ"), &T::eSmozeDrag, options), 0, 1);
    grid->addWidget(Check(QStringLiteral("スムーズドッキング"), &T::eSmozeDock, options), 1, 0);
    grid->addWidget(Check(QStringLiteral("終了時に位置を保存する"), &T::eEndSavePos, options), 1, 1);
    layout->addWidget(options);

    auto *themes = new QGroupBox(QStringLiteral("TBXテーマ"), page);
    auto *themeRow = new QHBoxLayout(themes);
    Theme = new QComboBox(themes);
    Theme->setObjectName(QStringLiteral("TBXThemes"));
    // The choices are the style names QStyleFactory reports as available.
    Theme->addItems(QStyleFactory::keys());
    auto *apply = new QPushButton(QStringLiteral("今すぐ反映"), themes);
    apply->setObjectName(QStringLiteral("ThemeApply"));
    themeRow->addWidget(Theme, 1);
    themeRow->addWidget(apply);
    layout->addWidget(themes);
    QObject::connect(apply, &QPushButton::clicked, page, [this] {
        // Nothing happens if the context supplies no ApplyTheme callback or if no theme is
        // selected.
        if (Context.ApplyTheme && Theme->currentIndex() >= 0)
            Context.ApplyTheme(Theme->currentText());
    });
    // A stored name that is not in the list leaves the theme in use selected.
    Bindings.push_back({[this](const T &s) {
                            // MatchFixedString compares the stored name without regard to case.
                            int index = s.TBXThemes ? Theme->findText(QString::fromStdString(*s.TBXThemes),
                                                                      Qt::MatchFixedString)
                                                    : -1;
                            // If the theme in use is not listed either, the index is -1 and Store
                            // keeps the stored name.
                            if (index < 0)
                                index = Theme->findText(Context.ThemeInUse, Qt::MatchFixedString);
                            Theme->setCurrentIndex(index);
                        },
                        [this](T &s) {
                            if (Theme->currentIndex() >= 0)
                                s.TBXThemes = Theme->currentText().toStdString();
                        }});

    auto *images = new QGroupBox(QStringLiteral("カスタムツールバー画像"), page);
    auto *form = new QFormLayout(images);
    const QString filter = QStringLiteral("Bitmap(*.bmp) (*.bmp)");
    form->addRow(QStringLiteral("メインメニュー"), Path(&T::ImgMenu, filter, false, images));
    form->addRow(QStringLiteral("透過色："), Colour(&T::MenuTouka, false, images));
    form->addRow(QStringLiteral("タブのスクロールボタン"), Path(&T::ImgTabs, filter, false, images));
    form->addRow(QStringLiteral("透過色："), Colour(&T::tabsTouka, false, images));
    layout->addWidget(images);
    layout->addStretch(1);
    return page;
}

QWidget *TSettingForm::TData::SearchPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("同意語辞書（カンマ区切りテキスト）"), page));
    Synonyms = new QPlainTextEdit(page);
    Synonyms->setObjectName(QStringLiteral("Synonyms"));
    layout->addWidget(Synonyms, 1);
    Bindings.push_back({[this](const T &s) {
                            // When no synonyms are stored, the field starts empty. Store always
                            // writes the parsed text back, even when it is empty.
                            Synonyms->setPlainText(s.Synonyms ? QString::fromStdString(FormatSynonyms(*s.Synonyms))
                                                              : QString());
                        },
                        [this](T &s) { s.Synonyms = ParseSynonyms(Synonyms->toPlainText().toStdString()); }});
    return page;
}

QWidget *TSettingForm::TData::ShortcutPage()
{
    // The page has no parent here; the constructor's holder layout takes it.
    Shortcuts = new TShortcutPage(Context.Rows);
    Bindings.push_back({[this](const T &s) { Shortcuts->Load(s.HotKeys); },
                        [this](T &s) { Shortcuts->Store(s.HotKeys); }});
    return Shortcuts;
}

QWidget *TSettingForm::TData::GesturePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(Check(QStringLiteral("有効にする"), &T::eGes, page));
    top->addWidget(new QLabel(QStringLiteral("認識幅："), page));
    top->addWidget(Number(&T::eGesNinsiki, page));
    top->addWidget(new QLabel(QStringLiteral("停止認識秒(1/1000秒単位)："), page));
    top->addWidget(Number(&T::eTeisi, page));
    top->addStretch(1);
    layout->addLayout(top);
    Gestures = new TGesturePage(Context.Rows, page);
    layout->addWidget(Gestures, 1);
    Bindings.push_back({[this](const T &s) { Gestures->Load(s.Gestures); },
                        [this](T &s) { Gestures->Store(s.Gestures); }});
    return page;
}

void TSettingForm::TData::UpdateAssociationButtons()
{
    const char *names[2] = {"iss", "isl"};
    for (int kind = 0; kind < 2; ++kind) {
        const TAssociation *association = FindAssociation(names[kind]);
        // remembered means a backup of the association exists in the settings folder. Associate is
        // enabled only for a known association that is not remembered; Unassociate only when a
        // backup exists.
        const bool remembered = association && HasAssociationBackup(*association, Context.SettingFolder);
        Associate[kind]->setEnabled(association && !remembered);
        Unassociate[kind]->setEnabled(remembered);
    }
}

void TSettingForm::TData::RunAssociation(int kind, bool associate)
{
    const TAssociation *association = FindAssociation(kind == 0 ? "iss" : "isl");
    if (!association)
        return;
    TAssociationFolders folders = AssociationFoldersFromEnvironment();
    // The settings folder from the environment is replaced by the dialog's own, so the backup is
    // looked for where UpdateAssociationButtons checks.
    folders.SettingFolder = Context.SettingFolder;
    const TFileResult result =
        associate ? ::Associate(*association, Context.ProgramPath, folders) : ::Unassociate(*association, folders);
    if (!result)
        QMessageBox::warning(Form, Form->windowTitle(),
                             (associate ? QStringLiteral("関連付けできませんでした。\n")
                                        : QStringLiteral("関連付けを解除できませんでした。\n")) +
                                 QString::fromStdString(result.Reason));
    // The buttons are refreshed after a failure as well as after a success.
    UpdateAssociationButtons();
}

TFileResult TSettingForm::TData::WriteSynFiles()
{
    // Script is written before Code. The loop stops at the first failure, so after a failed Script
    // file the Code file is not written.
    const std::pair<std::string_view, const TSynAttributes *> files[] = {
        {InnoSynFileName, &Script},
        {InnoPasSynFileName, &Code},
    };
    for (const auto &[name, attributes] : files) {
        const TSynFileResult result = SaveSynFile(SettingFilePath(Context.SettingFolder, std::string(name)), *attributes);
        if (!result.Ok())
            return TFileResult::Failure(result.Reason);
    }
    return {};
}

TSettingForm::TSettingForm(TSettingFormContext context, QWidget *parent) : QDialog(parent), d(std::make_unique<TData>())
{
    // Form must be set before any page is built, because the builders' lambdas and
    // UpdatePreviewGutter use it.
    d->Form = this;
    d->Context = std::move(context);
    setObjectName(QStringLiteral("SettingForm"));
    setWindowTitle(QStringLiteral("設定"));

    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("PageTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(210);
    m_pages = new QStackedWidget(this);
    body->addWidget(m_tree);
    body->addWidget(m_pages, 1);
    layout->addLayout(body, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TSettingForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSettingForm::reject);
    layout->addWidget(buttons);

    struct TPage
    {
        const char *Node;
        const char *Heading;
        // Pointer to the TData member that builds the page; it is called on d below.
        QWidget *(TData::*Build)();
    };
    const TPage pages[] = {
        {"InnoSetup設定", "InnoSetup設定", &TData::InnoSetupPage},
        {"本体設定", "本体設定", &TData::ProgramPage},
        {"スクリプトエディタ", "スクリプトエディタオプション", &TData::ScriptEditPage},
        {"エディタ設定１", "エディタ設定１", &TData::EditorFlagsPage},
        {"エディタ設定２", "エディタ設定２", &TData::EditorLookPage},
        {"エディタ設定３", "エディタ設定３", &TData::HighlightPage},
        {"エディタ部以外のフォント設定", "エディタ以外のフォント", &TData::TreeFontPage},
        {"バックアップ", "バックアップ", &TData::BackupPage},
        {"ファイラ", "ファイラ", &TData::FilerPage},
        {"ツールバー等", "ツールバー等", &TData::ToolbarPage},
        {"検索", "検索", &TData::SearchPage},
        {"キーショートカット", "キーショートカット", &TData::ShortcutPage},
        {"マウスジェスチャー", "マウスジェスチャー", &TData::GesturePage},
    };
    QTreeWidgetItem *programNode = nullptr;
    int number = 0;
    for (const TPage &page : pages) {
        // Node 2 hangs under node 1; every other node is at the top.
        auto *node = number == 2 ? new QTreeWidgetItem(programNode) : new QTreeWidgetItem(m_tree);
        node->setText(0, QString::fromUtf8(page.Node));
        // The node stores its page number, which is also the page's index in the stack because the
        // pages are added in the same order.
        node->setData(0, Qt::UserRole, number);
        if (number == 1)
            programNode = node;

        auto *holder = new QWidget;
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(4, 0, 0, 0);
        auto *heading = new QLabel(QString::fromUtf8(page.Heading), holder);
        heading->setObjectName(QStringLiteral("PageHeading"));
        QFont headingFont = heading->font();
        headingFont.setBold(true);
        // The heading is bold and 1.2 times the default size.
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
        heading->setFont(headingFont);
        auto *rule = new QFrame(holder);
        rule->setFrameShape(QFrame::HLine);
        holderLayout->addWidget(heading);
        holderLayout->addWidget(rule);
        // Building the page also pushes that page's bindings, so the bindings follow page order.
        holderLayout->addWidget((d.get()->*page.Build)(), 1);
        m_pages->addWidget(holder);
        ++number;
    }
    m_tree->expandAll();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            m_pages->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });
    // The connection above already exists, so selecting the first item shows page 0.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));

    // Opening: the association buttons, the files of the settings folder, then every control.
    d->UpdateAssociationButtons();
    std::vector<std::string> warnings = LoadSettings(d->Loaded, d->Context.SettingFolder);
    // Rules is the working copy that the highlight page edits.
    d->Rules = d->Loaded.LineHighRules;
    for (const auto &[name, attributes] : {std::pair{InnoSynFileName, &d->Script}, std::pair{InnoPasSynFileName, &d->Code}}) {
        const TSynFileResult read = LoadSynFile(SettingFilePath(d->Context.SettingFolder, std::string(name)), *attributes);
        // Only a failed read adds a warning. Any other status leaves the attributes as they are,
        // with the defaults where the file gave nothing.
        if (read.Status == TSynFileStatus::Failed)
            warnings.push_back(read.Reason);
    }
    // Every binding is loaded from the same settings. The highlight bindings run after the files
    // above have been read.
    for (const TBinding &binding : d->Bindings)
        binding.Load(d->Loaded);
    // The rule list and the preview gutter are drawn once, after all controls hold loaded values.
    d->ShowRules();
    d->UpdatePreviewGutter();
    resize(780, 560);
    if (!warnings.empty()) {
        QString text;
        for (const std::string &warning : warnings)
            text += QString::fromStdString(warning) + u'\n';
        // The warning box is posted to the event loop, so it appears once the dialog runs rather
        // than during construction.
        QTimer::singleShot(0, this, [this, text] { QMessageBox::warning(this, windowTitle(), text.trimmed()); });
    }
}

TSettingForm::~TSettingForm() = default;

TFileResult TSettingForm::Save()
{
    // Starting from Loaded keeps every field that no binding writes.
    TAppSettings settings = d->Loaded;
    // Rules are copied before the bindings run; no binding writes LineHighRules.
    settings.LineHighRules = d->Rules;
    for (const TBinding &binding : d->Bindings)
        binding.Store(settings);
    // The highlight-file writer is passed as a callback, and its result reaches SaveSettings.
    return SaveSettings(settings, d->Context.SettingFolder, [this] { return d->WriteSynFiles(); });
}

void TSettingForm::accept()
{
    // On failure the reason is shown and the dialog stays open with the user's edits.
    if (const TFileResult result = Save(); !result) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("設定を保存できませんでした。\n") + QString::fromStdString(result.Reason));
        return;
    }
    QDialog::accept();
}
