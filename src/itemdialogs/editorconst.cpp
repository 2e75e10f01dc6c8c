/*
 * Shows a fixed two-column table of script constants and what each stands for, and returns the
 * constant text of the row the user picks. The constructor fills the tree from kConstants, sizes
 * the columns and the dialog, and ties the OK button and double-click to the selection. Result
 * reads the first column of the selected row. Pick runs the dialog modally and maps a cancel, or
 * an accept with no selection, to an empty optional.
 */
#include "editorconst.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "pickerbuttons.h"

namespace {

// One table row: the constant as inserted, with placeholders such as ファイル名 included, and the text
// shown beside it.
struct TConstRow
{
    const char *Constant;
    const char *Description;
};

// Shown in this order; the tree is not sorted.
constexpr TConstRow kConstants[] = {
    {"{app}", "インストール先フォルダ"},
    {"{group}", "プログラムグループ"},
    {"{pf}", "プログラムファイルフォルダ"},
    {"compiler:", "コンパイラのあるディレクトリ"},
    {"{win}", "Windowsフォルダ"},
    {"{sys}", "システムディレクトリ"},
    {"{sd}", "システムドライブ"},
    {"{cf}", "コモンファイルフォルダ"},
    {"{tmp}", "テンポラリフォルダ"},
    {"{fonts}", "フォントフォルダ"},
    {"{dao}", "{cf}\\Microsoft Shared\\DAO"},
    {"{localappdata}", "Application Dataフォルダ"},
    {"{sendto}", "送るフォルダ"},
    {"{userappdata}", "ユーザーのApplication Data"},
    {"{commonappdata}", "共通Application Data"},
    {"{userdesktop}", "ユーザーのデスクトップフォルダ"},
    {"{commondesktop}", "共通のデスクトップ"},
    {"{userdocs}", "マイドキュメント"},
    {"{commondocs}", "共通のマイドキュメント"},
    {"{userfavorites}", "お気に入り"},
    {"{commonfavorites}", "共通のお気に入り"},
    {"{userprograms}", "スタートメニューのプログラムフォルダ"},
    {"{commonprograms}", "共通のスタートメニューのプログラムフォルダ"},
    {"{userstartmenu}", "スタートメニューのルート"},
    {"{commonstartup}", "共通のスタートメニューのルート"},
    {"{usertemplates}", "テンプレートフォルダ"},
    {"{commontemplates}", "共通のテンプレートフォルダ"},
    {"{\\}", "\\"},
    {"{%環境変数名|デフォルト値}", "環境変数名"},
    {"{cmd}", "コマンドプロンプト"},
    {"{computername}", "コンピューター名"},
    {"{drive:パス}", "ドライブ文字とコロンを消した値を返す"},
    {"{groupname}", "ユーザーが選択したスタートアップフォルダの名前"},
    {"{hwnd}", "インストーラーの背景のウインドウハンドル"},
    {"{wizardhwnd}", "ウィザードのウインドウハンドル"},
    {"{ini:ファイル名,セクション,キー|デフォルト値}", "{ini:{win}\\MyProg.ini,Settings,Path|{pf}\\My Program}"},
    {"{language}", "選択されている言語名"},
    {"{cm:カスタムメッセージ名,引数}", "{cm:LaunchProgram,Inno Setup}"},
    {"{reg:HKxx\\サブキー名,値名|デフォルト値}", "{reg:HKLM\\Software\\My Program,Path|{pf}\\My Program}"},
    {"{param:コマンドラインパラメータ名|デフォルト値}",
     "インストーラーが受けたコマンドラインパラメータ。{param:Path|{pf}\\My Program}"},
    {"{srcexe}", "インストーラーのフルパス"},
    {"{uninstallexe}", "アンインストーラーのフルパス"},
    {"{sysuserinfoname}", "ユーザー名"},
    {"{sysuserinfoorg}", "ユーザーの組織"},
    {"{userinfoname}", "ユーザーがユーザー情報ページで入力した名前"},
    {"{userinfoorg}", "ユーザーがユーザー情報ページで入力した組織"},
    {"{userinfoserial}", "ユーザーがユーザー情報ページで入力したシリアル"},
    {"{username}", "現在のユーザー名"},
    {"{syswow64}", "64bit環境でのSysWOW64ディレクトリ"},
    {"{pf32}", "64bit環境での32bitなプログラムディレクトリ"},
    {"{pf64}", "64bit環境での64bitなプログラムディレクトリ"},
    {"{cf32}", "64bit環境での32bitなコモンファイルディレクトリ"},
    {"{cf64}", "64bit環境での64bitなコモンファイルディレクトリ"},
};

} // namespace

TEditorConst::TEditorConst(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("定数エディタ"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("定数の一覧"));
    auto *groupLayout = new QVBoxLayout(group);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("ConstList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHeaderLabels({QStringLiteral("項目"), QStringLiteral("説明")});
    // Each item is created with m_list as parent, so the tree owns and deletes it.
    for (const auto &row : kConstants)
        new QTreeWidgetItem(m_list, {QString::fromUtf8(row.Constant), QString::fromUtf8(row.Description)});
    // At least 90 and 500 wide, and wider where this font needs it: the placeholders of the
    // longer constants are what the user has to read.
    const int minimum[] = {90, 500};
    for (int column = 0; column < 2; ++column) {
        m_list->resizeColumnToContents(column);
        // For example, a first column whose contents measure 200 becomes max(90, 212) = 212 wide.
        // A second column measuring 300 becomes max(500, 312) = 500 wide.
        m_list->setColumnWidth(column, std::max(minimum[column], m_list->columnWidth(column) + 12));
    }
    groupLayout->addWidget(m_list);
    layout->addWidget(group);
    m_ok = AddPickerButtons(*this, *layout);
    // Disabled until a row is selected, so OK cannot accept with no row.
    m_ok->setEnabled(false);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_ok->setEnabled(!m_list->selectedItems().isEmpty()); });
    // A double-click accepts only with a selected row, which is the same rule as the OK button.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_list->selectedItems().isEmpty())
            accept();
    });
    // Opens with both columns whole; it may still be made narrower, the list then scrolls.
    const int listWidth = m_list->header()->length() + m_list->verticalScrollBar()->sizeHint().width() +
                          2 * m_list->frameWidth();
    // The header length plus the scroll bar and the frame is the width of the whole list. Set as
    // the list's minimum, it raises the dialog's sizeHint, which resize then takes before the
    // minimum is dropped again.
    m_list->setMinimumWidth(listWidth);
    resize(sizeHint().width(), 420);
    m_list->setMinimumWidth(0);
}

QString TEditorConst::Result() const
{
    const auto selected = m_list->selectedItems();
    // Single selection mode means there is at most one selected row, and the constant is in column
    // 0.
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

std::optional<QString> TEditorConst::Pick(QWidget *parent)
{
    TEditorConst dialog(parent);
    // A cancel, or an accept with no row, gives nullopt rather than an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.Result().isEmpty())
        return std::nullopt;
    return dialog.Result();
}
