/*
 * Edits TPrintSettings on three tabs: rich-text header and footer fields with their toolbar, the
 * margins, and the options. Settings reads every widget into a TPrintSettings and SetSettings
 * writes one back, turning the six fields into RTF lines and back. OK stores the settings at the
 * saved path; Print and Preview write them to a file, load that into a TIniFile and hand it to the
 * printer through Apply before printing or previewing. A focusChanged connection tracks which
 * field the toolbar works on, and UpdateToolbar enables its actions from that field.
 */
#include "printform.h"

#include <filesystem>

#include <QAction>
#include <QApplication>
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
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdlib.h>
#include <unistd.h>

#include "inifile.h"
#include "previewform.h"
#include "qtcolor.h"
#include "quietfiledialog.h"
#include "rtfdocument.h"
#include "scriptprinter.h"
#include "settingsfile.h"

namespace {

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// A print settings file to save to or to load; empty when cancelled.
QString AskPrintSettingsFile(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, QString(), QStringLiteral("Mirrel印刷設定(*.ini)"));
    PrepareFileDialog(dialog);
    dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("saveDialog") : QStringLiteral("openDialog"));
    dialog.setAcceptMode(mode);
    // Saving may name a new file; loading accepts only one that exists.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// One hint shared by the tooltips of the colour options and the label below them.
const QString ColourHint = QStringLiteral("これらはカラー印刷を無効にしないと意味がありません。");

// Selects the caret's whole line (paragraph) in field.
QTextCursor LineCursor(QTextEdit *field)
{
    QTextCursor cursor = field->textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    // The anchor stays at the block's start, so merged formats then cover every character of the
    // line.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return cursor;
}

// The format of the line's first character (its paragraph's, when it is empty).
QTextCharFormat LineFormat(const QTextCursor &line)
{
    QTextCursor first(line.block());
    first.movePosition(QTextCursor::StartOfBlock);
    // The length counts the block's end mark, so an empty line has 1 and "ab" has 3; selecting the
    // first character makes charFormat report that character.
    if (line.block().length() > 1)
        first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return first.charFormat();
}

} // namespace

TPrintForm::TPrintForm(TScriptPrinter &printer, std::string settingsRoot, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_root(std::move(settingsRoot))
{
    setWindowTitle(QStringLiteral("印刷設定"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->addTab(BuildHeaderPage(), QStringLiteral("ヘッダ、フッタ"));
    m_pages->addTab(BuildMarginPage(), QStringLiteral("マージン"));
    m_pages->addTab(BuildOptionPage(), QStringLiteral("オプション"));
    layout->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    // No button is an auto default, so Enter goes only to OK, which is made the default below.
    const auto button = [this, buttons](const QString &caption, auto handler) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("OK(&O)"), [this] { Ok(); })->setDefault(true);
    button(QStringLiteral("保存"), [this] {
        const QString path = AskPrintSettingsFile(this, QStringLiteral("保存"), QFileDialog::AcceptSave);
        if (!path.isEmpty())
            SaveTo(path.toStdString());
    });
    button(QStringLiteral("読み込み"), [this] {
        const QString path = AskPrintSettingsFile(this, QStringLiteral("読み込み"), QFileDialog::AcceptOpen);
        if (!path.isEmpty())
            LoadFrom(path.toStdString());
    });
    buttons->addStretch();
    button(QStringLiteral("印刷(&P)"), [this] { Print(); });
    button(QStringLiteral("プレビュー(&V)"), [this] { Preview(); });
    button(QStringLiteral("キャンセル"), [this] { reject(); });
    layout->addLayout(buttons);

    // Whichever field receives the focus, or holds the widget that does, becomes the active one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (QTextEdit *field : m_fields) {
            if (now == field || (now && field->isAncestorOf(now)))
                m_activeField = field;
        }
        // Focus that moves to another window, such as a colour or font dialog this form opened,
        // keeps the active field and leaves the toolbar as it was.
        if (now && !isAncestorOf(now))
            return;
        // A null focus or any other widget of this dialog clears the field, except a tool button.
        if (!now || (std::find(m_fields.begin(), m_fields.end(), now) == m_fields.end() &&
                     !qobject_cast<QToolButton *>(now)))
            m_activeField = nullptr;
        UpdateToolbar();
    });
    // No field is active yet, so every toolbar action starts disabled.
    UpdateToolbar();

    SetSettings(TPrintSettings()); // the initial values, which the file's keys replace
    std::error_code ignored;
    // A missing file keeps the defaults silently; a file that cannot be read also keeps them, with
    // no message, because the result of the load is only used to decide whether to apply.
    if (std::filesystem::is_regular_file(SavedSettingsPath(), ignored)) {
        // Loading starts from the widgets' values, so keys the file lacks keep their defaults.
        TPrintSettings settings = Settings();
        if (LoadPrintSettingsFile(SavedSettingsPath(), settings))
            SetSettings(settings);
    }
    m_pages->setCurrentIndex(0);
}

TPrintForm::~TPrintForm()
{
    // The focus moves while the dialog goes away; its toolbar must not hear of it.
    disconnect(qApp, nullptr, this, nullptr);
}

std::string TPrintForm::SavedSettingsPath() const
{
    return m_root + "/" + std::string(PrintSettingsFolderName) + "/" + std::string(PrintIniName);
}

std::string TPrintForm::WorkingSettingsPath() const
{
    // A separate file from the saved one; Print rewrites it each time.
    return m_root + "/Setting/" + std::string(PrintIniName);
}

QWidget *TPrintForm::BuildHeaderPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QToolBar(page);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char *, const char *> macros[] = {{"ページ番号", "$PAGENUM$"}, {"ページ数", "$PAGECOUNT$"},
                                                            {"日付", "$DATE$"},         {"時間", "$TIME$"},
                                                            {"タイトル", "$TITLE$"}};
    // Each button types its token at the active field's caret; the caption is kept for ToolAction.
    for (const auto &[caption, macro] : macros) {
        QAction *action = bar->addAction(QString::fromUtf8(caption));
        const QString text = QString::fromLatin1(macro);
        connect(action, &QAction::triggered, this, [this, text] { InsertMacro(text); });
        m_insertActions.push_back(action);
    }
    bar->addSeparator();
    QAction *font = bar->addAction(QStringLiteral("フォント"));
    connect(font, &QAction::triggered, this, &TPrintForm::ChooseLineFont);
    // The font command joins the style commands, which need text in the field, while the insert
    // commands need only a field.
    m_formatActions.push_back(font);
    const char *styles[] = {"太字", "斜体", "アンダーライン"};
    for (int i = 0; i < 3; ++i) {
        QAction *action = bar->addAction(QString::fromUtf8(styles[i]));
        // i is captured by value: 0 bold, 1 italic, 2 underline, as ToggleLineStyle reads it.
        connect(action, &QAction::triggered, this, [this, i] { ToggleLineStyle(i); });
        m_formatActions.push_back(action);
    }
    // The buttons must not take the focus from the field they work on.
    for (QToolButton *b : bar->findChildren<QToolButton *>())
        b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(bar);

    // Band 0 is the header and band 1 the footer; index band * 3 + i puts the footer centre at 4,
    // the order Field documents.
    for (int band = 0; band < 2; ++band) {
        auto *group = new QGroupBox(band == 0 ? QStringLiteral("ヘッダ") : QStringLiteral("フッタ"), page);
        auto *grid = new QGridLayout(group);
        const char *positions[] = {"左", "中心", "右"};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(new QLabel(QString::fromUtf8(positions[i]), group), 0, i);
            auto *field = new QTextEdit(group);
            field->setAcceptRichText(true);
            field->setMinimumHeight(60);
            // Emptiness of the text decides the format commands, so each edit updates the toolbar.
            connect(field, &QTextEdit::textChanged, this, &TPrintForm::UpdateToolbar);
            m_fields[static_cast<size_t>(band * 3 + i)] = field;
            grid->addWidget(field, 1, i);
        }
        auto *checks = new QHBoxLayout;
        const char *captions[] = {"ラインフレーム", "ボックスフレーム", "シャドウフレーム", "MirrorPosition", "RomanNumbers"};
        for (int i = 0; i < 5; ++i) {
            auto *check = new QCheckBox(QString::fromUtf8(captions[i]), group);
            // Frame boxes follow the order line, box, shadow, mirror, roman, which Settings and
            // SetSettings use by position.
            m_frameChecks[static_cast<size_t>(band)][static_cast<size_t>(i)] = check;
            checks->addWidget(check);
        }
        checks->addStretch();
        grid->addLayout(checks, 2, 0, 1, 3);
        auto *colours = new QHBoxLayout;
        // The chooser holds a reference to the array element, which lives as long as the form.
        colours->addWidget(ColourChooser(QStringLiteral("ライン色の設定"), m_lineColours[static_cast<size_t>(band)],
                                         m_lineSwatches[static_cast<size_t>(band)]));
        colours->addWidget(ColourChooser(QStringLiteral("影色の設定"), m_shadowColours[static_cast<size_t>(band)],
                                         m_shadowSwatches[static_cast<size_t>(band)]));
        colours->addStretch();
        grid->addLayout(colours, 3, 0, 1, 3);
        layout->addWidget(group, 1);
    }
    return page;
}

QWidget *TPrintForm::ColourChooser(const QString &caption, TColor &colour, QLabel *&swatch, bool viaFontDialog)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(caption, box);
    button->setAutoDefault(false);
    swatch = new QLabel(box);
    swatch->setFixedSize(24, 16);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    row->addWidget(button);
    row->addWidget(swatch);
    // The address of the member pointer is kept so the click shows its colour in the swatch stored
    // there.
    QLabel **swatchRef = &swatch;
    connect(button, &QPushButton::clicked, this, [this, &colour, swatchRef, caption, viaFontDialog] {
        (void)viaFontDialog;
        // A cancelled colour dialog returns an invalid colour, and the stored colour is kept.
        const QColor chosen = QColorDialog::getColor(ToQColor(colour, palette()), this, caption);
        if (!chosen.isValid())
            return;
        // Red goes in the low byte, green in the next, blue in the third: red 0x12, green 0x34,
        // blue 0x56 give 0x563412.
        colour = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
        ShowSwatch(*swatchRef, colour);
    });
    ShowSwatch(swatch, colour);
    return box;
}

void TPrintForm::ShowSwatch(QLabel *swatch, TColor colour)
{
    QPalette p = swatch->palette();
    // The Window role fills the swatch because auto-fill of its background was set when it was
    // made.
    p.setColor(QPalette::Window, ToQColor(colour, palette()));
    swatch->setPalette(p);
}

QWidget *TPrintForm::BuildMarginPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // Each row takes captions[m] for its constant m, so the captions follow the values of the pm
    // constants, not the row order.
    const char *captions[] = {"下", "上", "右", "左", "ヘッダ", "フッタ", "ガーター", "RightHFTextIndent", "LeftHFTextIndent",
                              "HFInternalMargin"};
    // Shown in the order of the page: bottom, top, left, right, then the rest.
    const int order[] = {pmBottom, pmTop, pmLeft, pmRight, pmHeader, pmFooter, pmGutter, pmRightHF, pmLeftHF, pmHFInternal};
    for (const int m : order) {
        auto *edit = new QLineEdit(page);
        // Stored by constant so that Margins[m] in Settings and SetSettings matches its field.
        m_margins[static_cast<size_t>(m)] = edit;
        form->addRow(QString::fromUtf8(captions[m]), edit);
    }
    m_unit = new QComboBox(page);
    // The item index is what MGType stores, 0 to 3.
    m_unit->addItems({QStringLiteral("MM"), QStringLiteral("ThousandthsOfInches"), QStringLiteral("CM"), QStringLiteral("Inch")});
    form->addRow(QStringLiteral("サイズ単位"), m_unit);
    m_mirrorMargins = new QCheckBox(QStringLiteral("MirrorMargins"), page);
    form->addRow(m_mirrorMargins);
    return page;
}

QWidget *TPrintForm::BuildOptionPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // Each check box takes a whole row of its own.
    const auto check = [page, form](const char *caption) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), page);
        form->addRow(box);
        return box;
    };
    m_high = check("構文強調");
    m_colorPrint = check("カラー印刷");
    m_linePrint = check("行番号を印刷");
    m_lineNumbersM = check("Line Numbers In Margin");
    m_wrap = check("ワードラップ");
    const auto spin = [page, form](const char *caption, int min, int max) {
        auto *box = new QSpinBox(page);
        box->setRange(min, max);
        form->addRow(QString::fromUtf8(caption), box);
        return box;
    };
    // QSpinBox clamps what SetSettings gives it, so a copy count of 0 from a file shows as 1.
    m_copy = spin("印刷部数", 1, 9999);
    m_tabWidth = spin("タブ幅", 1, 100);
    m_offPage = spin("ページオフセット", 0, 1000);
    m_lineOff = spin("ラインオフセット", 0, 1000);
    m_title = new QLineEdit(page);
    form->addRow(QStringLiteral("タイトル"), m_title);
    m_docTitle = new QLineEdit(page);
    form->addRow(QStringLiteral("ドキュメントタイトル"), m_docTitle);
    m_backOn = check("背景色変更");
    form->addRow(ColourChooser(QStringLiteral("背景色の設定"), m_backColour, m_backSwatch));
    m_textOn = check("フォント色変更");
    form->addRow(ColourChooser(QStringLiteral("フォント色の設定"), m_textColour, m_textSwatch, true));
    // A swatch's parent is its chooser's row, so the hint covers the button as well.
    for (QWidget *w : {static_cast<QWidget *>(m_backOn), static_cast<QWidget *>(m_textOn), m_backSwatch->parentWidget(),
                       m_textSwatch->parentWidget()})
        w->setToolTip(ColourHint);
    auto *hint = new QLabel(ColourHint, page);
    hint->setWordWrap(true);
    form->addRow(hint);
    return page;
}

TPrintSettings TPrintForm::Settings() const
{
    TPrintSettings s;
    s.High = m_high->isChecked();
    s.ColorPrint = m_colorPrint->isChecked();
    s.LinePrint = m_linePrint->isChecked();
    s.LineNumbersM = m_lineNumbersM->isChecked();
    s.Wrap = m_wrap->isChecked();
    s.Copy = m_copy->value();
    s.TabWidth = m_tabWidth->value();
    s.OffPage = m_offPage->value();
    s.LineOff = m_lineOff->value();
    s.Title = m_title->text().toStdString();
    s.DocTitle = m_docTitle->text().toStdString();
    for (size_t m = 0; m < m_margins.size(); ++m)
        s.Margins[m] = m_margins[m]->text().toStdString();
    s.MGType = m_unit->currentIndex();
    s.MGMirror = m_mirrorMargins->isChecked();
    for (size_t band = 0; band < 2; ++band) {
        TPrintFrame &frame = band == 0 ? s.Header : s.Footer;
        const auto &c = m_frameChecks[band];
        // Brace order must match TPrintFrame's members: the five flags, then line and shadow
        // colour.
        frame = {c[0]->isChecked(), c[1]->isChecked(), c[2]->isChecked(), c[3]->isChecked(), c[4]->isChecked(),
                 m_lineColours[band], m_shadowColours[band]};
    }
    for (int block = 0; block < PrintBlockCount; ++block) {
        // An empty field stores no lines at all, not an empty RTF document.
        const auto lines = DocumentLines(*Field(block)->document());
        s.Blocks[static_cast<size_t>(block)] = lines.empty() ? std::vector<std::string>{} : SplitRtfLines(WriteRtf(lines));
    }
    s.BackColorOn = m_backOn->isChecked();
    s.BackColor = m_backColour;
    s.TextColorOn = m_textOn->isChecked();
    s.TextColor = m_textColour;
    return s;
}

void TPrintForm::SetSettings(const TPrintSettings &s)
{
    m_high->setChecked(s.High);
    m_colorPrint->setChecked(s.ColorPrint);
    m_linePrint->setChecked(s.LinePrint);
    m_lineNumbersM->setChecked(s.LineNumbersM);
    m_wrap->setChecked(s.Wrap);
    m_copy->setValue(s.Copy);
    m_tabWidth->setValue(s.TabWidth);
    m_offPage->setValue(s.OffPage);
    m_lineOff->setValue(s.LineOff);
    m_title->setText(Q(s.Title));
    m_docTitle->setText(Q(s.DocTitle));
    for (size_t m = 0; m < m_margins.size(); ++m)
        m_margins[m]->setText(Q(s.Margins[m]));
    // An out-of-range unit from a file falls to the nearest item, so 7 shows as Inch.
    m_unit->setCurrentIndex(std::clamp(s.MGType, 0, 3));
    m_mirrorMargins->setChecked(s.MGMirror);
    for (size_t band = 0; band < 2; ++band) {
        const TPrintFrame &frame = band == 0 ? s.Header : s.Footer;
        const bool values[] = {frame.LineFrame, frame.BoxFrame, frame.ShadowFrame, frame.Mirror, frame.Roman};
        for (size_t i = 0; i < 5; ++i)
            m_frameChecks[band][i]->setChecked(values[i]);
        // The colours are stored before their swatches are repainted, so a later chooser starts
        // from them.
        m_lineColours[band] = frame.LineColor;
        m_shadowColours[band] = frame.ShadowColor;
        ShowSwatch(m_lineSwatches[band], frame.LineColor);
        ShowSwatch(m_shadowSwatches[band], frame.ShadowColor);
    }
    for (int block = 0; block < PrintBlockCount; ++block)
        SetDocumentLines(*Field(block)->document(), ReadRtf(JoinRtfLines(s.Blocks[static_cast<size_t>(block)])));
    m_backOn->setChecked(s.BackColorOn);
    m_backColour = s.BackColor;
    ShowSwatch(m_backSwatch, s.BackColor);
    m_textOn->setChecked(s.TextColorOn);
    m_textColour = s.TextColor;
    ShowSwatch(m_textSwatch, s.TextColor);
}

QAction *TPrintForm::ToolAction(const QString &caption) const
{
    // Insert commands are searched before format commands; nullptr when no caption matches.
    for (QAction *action : m_insertActions)
        if (action->text() == caption)
            return action;
    for (QAction *action : m_formatActions)
        if (action->text() == caption)
            return action;
    return nullptr;
}

void TPrintForm::UpdateToolbar()
{
    const bool field = m_activeField != nullptr;
    for (QAction *action : m_insertActions)
        action->setEnabled(field);
    // Format commands need text as well, since they act on the active field's current line.
    const bool text = field && !m_activeField->document()->isEmpty();
    for (QAction *action : m_formatActions)
        action->setEnabled(text);
}

void TPrintForm::InsertMacro(const QString &macro)
{
    if (m_activeField)
        m_activeField->textCursor().insertText(macro);
}

void TPrintForm::ToggleLineStyle(int which)
{
    if (!m_activeField || m_activeField->document()->isEmpty())
        return;
    QTextCursor line = LineCursor(m_activeField);
    // The toggle follows the first character: a line starting in bold becomes normal throughout,
    // otherwise bold throughout.
    const QTextCharFormat current = LineFormat(line);
    QTextCharFormat change;
    if (which == 0)
        change.setFontWeight(current.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    else if (which == 1)
        change.setFontItalic(!current.fontItalic());
    else
        change.setFontUnderline(!current.fontUnderline());
    line.mergeCharFormat(change);
    // The block format changes too, so text typed later on an empty line keeps the style.
    line.mergeBlockCharFormat(change);
    // The line stays selected, showing what changed.
    m_activeField->setTextCursor(line);
}

void TPrintForm::ChooseLineFont()
{
    if (!m_activeField || m_activeField->document()->isEmpty())
        return;
    QTextEdit *field = m_activeField;
    QTextCursor line = LineCursor(field);
    // Selected before the font dialog opens, so the user sees which line it will change.
    field->setTextCursor(line);
    const TRtfFormat current = RtfFormatOf(LineFormat(line), *field->document());
    QFont preset(Q(current.FontName));
    // Half points give the size: 21 is 10.5 points.
    preset.setPointSizeF(current.HalfPoints / 2.0);
    preset.setBold(current.Bold);
    preset.setItalic(current.Italic);
    preset.setUnderline(current.Underline);
    preset.setStrikeOut(current.StrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, this, QStringLiteral("フォント"));
    if (!ok)
        return;
    QTextCharFormat change;
    // All six properties of the chosen font replace those of every character in the line.
    change.setFontFamilies({chosen.family()});
    change.setFontPointSize(chosen.pointSizeF());
    change.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    change.setFontItalic(chosen.italic());
    change.setFontUnderline(chosen.underline());
    change.setFontStrikeOut(chosen.strikeOut());
    line.mergeCharFormat(change);
    line.mergeBlockCharFormat(change);
    field->setTextCursor(line);
}

void TPrintForm::ShowError(const QString &text)
{
    QMessageBox::warning(this, windowTitle(), text);
}

bool TPrintForm::SaveTo(const std::string &path)
{
    if (const TFileResult saved = SavePrintSettingsFile(path, Settings()); !saved) {
        ShowError(QStringLiteral("%1 に書き込めませんでした。\n%2").arg(Q(path), Q(saved.Reason)));
        return false;
    }
    return true;
}

bool TPrintForm::LoadFrom(const std::string &path)
{
    TPrintSettings settings = Settings();
    // Loading starts from the current values, so keys absent from the file leave their fields as
    // they are.
    if (const TFileResult loaded = LoadPrintSettingsFile(path, settings); !loaded) {
        ShowError(QStringLiteral("%1 を読み込めませんでした。\n%2").arg(Q(path), Q(loaded.Reason)));
        return false;
    }
    SetSettings(settings);
    return true;
}

void TPrintForm::Ok()
{
    std::error_code ignored;
    // A failure here is ignored; it surfaces as the save's error message, and the dialog then
    // stays open.
    std::filesystem::create_directory(m_root + "/" + std::string(PrintSettingsFolderName), ignored);
    if (SaveTo(SavedSettingsPath()))
        accept();
}

bool TPrintForm::ApplySettingsFile(const std::string &path)
{
    TIniFile ini;
    // The file just written is read back and handed to the printer whole.
    if (const TFileResult loaded = ini.Load(path); !loaded) {
        ShowError(QStringLiteral("%1 を読み込めませんでした。\n%2").arg(Q(path), Q(loaded.Reason)));
        return false;
    }
    m_printer.Apply(ini);
    return true;
}

bool TPrintForm::Print()
{
    // The dialog edits the print component itself, so the chosen printer is kept for printing.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CreateSettingsFolder(m_root + "/Setting");
    // Save first, then apply; either failure has already shown its message and stops the print.
    if (!SaveTo(WorkingSettingsPath()) || !ApplySettingsFile(WorkingSettingsPath()))
        return false;
    const TPrintOutcome outcome = m_printer.PrintTo();
    // On a failed print the dialog stays open, and the reason is both shown and signalled.
    if (!outcome.Ok) {
        ShowError(outcome.Reason);
        emit PrintFailed(outcome.Reason);
        return false;
    }
    accept();
    return true;
}

void TPrintForm::Preview()
{
    // A unique working file of our own, gone once applied.
    std::string path = (std::filesystem::temp_directory_path() / "tessarin-preview-XXXXXX").string();
    // mkstemp fills in the X characters of path and creates the file, so path then names it.
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
        ShowError(QStringLiteral("プレビューの一時ファイルを作れませんでした。"));
        return;
    }
    ::close(fd);
    // The settings are applied only if they were written.
    const bool applied = SaveTo(path) && ApplySettingsFile(path);
    std::error_code ignored;
    // Removed whether or not the apply worked; the printer already holds what it read.
    std::filesystem::remove(path, ignored);
    if (!applied)
        return;
    // The refusal of margins without room comes before any preview page.
    if (const QString problem = m_printer.RoomProblem(); !problem.isEmpty()) {
        ShowError(problem);
        return;
    }
    TPreviewForm preview(m_printer, this);
    // Accepting the preview goes on as Print, which asks for the printer again and writes the
    // working file.
    if (preview.exec() == QDialog::Accepted)
        Print();
}
