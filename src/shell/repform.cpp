/*
 * The replace dialog, built on TSearchForm. It adds a replacement box with its own history file
 * beside the search history, plus three buttons. Replace and Replace All both store the state,
 * take a TPaneText, prepare the search and work out the replacement text. Replace then changes
 * only the next match. Replace All runs over the text copy and applies the result to the pane as
 * one edit. Both buttons close the dialog, whatever the outcome.
 */
#include "repform.h"

#include "panetext.h"
#include "replaceall.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char ReplaceHistoryName[] = "RepRep.db";

} // namespace

TRepForm::TRepForm(const TAppSettings &settings, const std::string &settingFolder, QWidget *parent)
    : TSearchForm(settings, settingFolder, RepDialogSection, "RepFind.db", true, parent)
{
    setObjectName(QStringLiteral("RepForm"));
    setWindowTitle(QStringLiteral("置換"));
    m_replaceBox = AddTextRow(1, QStringLiteral("置換後の文字列(&P):"), "RepText", false);
    QPushButton *replace = AddButton("ReplaceButton", QStringLiteral("置換(&O)"));
    // As the default button, Replace is what Enter triggers.
    replace->setDefault(true);
    QPushButton *replaceAll = AddButton("ReplaceAllButton", QStringLiteral("全置換(&A)"));
    QPushButton *cancel = AddButton("CancelButton", QStringLiteral("キャンセル"));
    connect(replace, &QPushButton::clicked, this, [this] {
        RunReplace();
        accept();
    });
    connect(replaceAll, &QPushButton::clicked, this, [this] {
        RunReplaceAll();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadState();
    m_replaceHistory.Load(SettingFile(ReplaceHistoryName));
    FillHistory(m_replaceBox, m_replaceHistory);
    // The history fills the drop-down list, but the box itself starts empty.
    m_replaceBox->setEditText(QString());
}

QString TRepForm::ReplaceText() const { return m_replaceBox->currentText(); }

void TRepForm::SetReplaceText(const QString &text) { m_replaceBox->setEditText(text); }

void TRepForm::StoreState()
{
    TSearchForm::StoreState();
    // The replacement is added to its history and saved on every run, and the list is refilled so
    // the new entry shows at once.
    m_replaceHistory.Add(ReplaceText().toStdString());
    m_replaceHistory.Save(SettingFile(ReplaceHistoryName));
    FillHistory(m_replaceBox, m_replaceHistory);
}

std::optional<std::string> TRepForm::Replacement()
{
    const std::string text = ReplaceText().toStdString();
    // Without RegEx the text is used literally; with it, an expansion error is shown as a warning
    // and nullopt stops the caller.
    if (!Options().RegEx)
        return text;
    try {
        return TMatchCORE2::ExpandReplacement(text);
    } catch (const TRegexError &error) {
        Warn(QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

bool TRepForm::RunReplace()
{
    // State is stored before any check, so the histories keep the entry even when there is no pane
    // or no match.
    StoreState();
    if (!Pane())
        return false;
    TPaneText text(*Pane());
    const std::optional<TFindSearch> search = PrepareSearch(text);
    if (!search)
        return false;
    const std::optional<std::string> replacement = Replacement();
    if (!replacement)
        return false;
    // Stops when no match is selected; otherwise the match stays selected for ReplaceSelection.
    if (!SelectMatch(text, *search))
        return false;
    // With RepConf on, any answer but Yes, including closing the box, leaves the text unchanged.
    if (Options().RepConf &&
        QMessageBox::question(MessageParent(), QStringLiteral("Tessarin"), QStringLiteral("置換しますか？\r\n"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    text.ReplaceSelection(*replacement);
    return true;
}

size_t TRepForm::RunReplaceAll()
{
    StoreState();
    if (!Pane())
        return 0;
    TPaneText text(*Pane());
    const std::optional<TFindSearch> search = PrepareSearch(text);
    if (!search)
        return 0;
    const std::optional<std::string> replacement = Replacement();
    if (!replacement)
        return 0;

    TReplaceConfirm confirm;
    // Without RepConf the confirm function stays empty.
    if (Options().RepConf)
        confirm = [this, &text](size_t start, size_t end) {
            // The pane still holds the text as it was; the match is shown where it stands.
            text.Select(start, end);
            const auto answer = QMessageBox::question(
                MessageParent(), QStringLiteral("Tessarin"), QStringLiteral("置き換えますか？\r\n"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll);
            switch (answer) {
            case QMessageBox::Yes:
                return TReplaceAnswer::Yes;
            case QMessageBox::No:
                return TReplaceAnswer::No;
            case QMessageBox::YesToAll:
                return TReplaceAnswer::YesToAll;
            // Cancel, and closing the message box, both map to Cancel.
            default:
                return TReplaceAnswer::Cancel;
            }
        };
    // Wraps the prepared search so the replace-all functions can call it with the whole text and
    // their own start and limit.
    const TReplaceSearch find = [&search](std::string_view all, size_t start, size_t limit) {
        return search->Search(all, start, limit);
    };
    const std::string &original = text.Text();
    const size_t rangeEnd = search->RangeEnd(original.size());
    // The copy is searched and replaced in memory; the pane itself is left untouched until
    // ApplyText.
    const TReplaceAllResult result =
        search->Backward() ? ReplaceAllBackward(find, original, search->RangeStart(), rangeEnd, *replacement, confirm)
                           : ReplaceAll(find, original, search->RangeStart(), rangeEnd, *replacement, confirm);
    // The pane is only changed, and an undo step only made, when at least one replacement
    // happened.
    if (result.Count > 0)
        text.ApplyText(result.Text);
    // The search ran until nothing more was found.
    if (!result.Cancelled)
        QApplication::beep();
    return result.Count;
}
