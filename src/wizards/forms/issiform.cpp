/*
 * Builds the ISSI wizard as a stack of pages: welcome, the `_issi.isi` folder, the feature list,
 * then one `TIssiFeaturePage` per entry of `IssiFeatures()`. `Next` and `Back` move through the
 * stack. `m_sectionPresent` is read once from the script and decides whether the folder page is
 * visited. `m_okMode` is set when a feature is picked from the list; from then on `Next` accepts
 * the dialog, and `Back` returns to the list. `Input()` then combines the folder field with
 * whatever the shown feature page fills in.
 */
#include "issiform.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "browsedialogs.h"
#include "issifeaturepage.h"
#include "issifeatures.h"
#include "issiwizard.h"
#include "scriptpath.h"
#include "sectionrange.h"
#include "wizardlink.h"

namespace {

// These indexes hold only because the constructor adds the welcome, folder and list pages in this
// order before any feature page.
constexpr int kWelcomePage = 0;
constexpr int kBasicPage = 1;
constexpr int kListPage = 2;

// The length is passed explicitly, so the view need not be null-terminated.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Any index past the list page takes its title from the feature it shows; an index with no feature
// gets an empty title.
QString Title(int page)
{
    switch (page) {
    case kWelcomePage:
        return QStringLiteral("ISSI利用支援ウィザードへようこそ");
    case kBasicPage:
        return QStringLiteral("基本設定");
    case kListPage:
        return QStringLiteral("機能選択");
    default:
        if (const TIssiFeature *feature = IssiFeatureOfPage(page))
            return Q(feature->Entry);
        return {};
    }
}

QLabel *Text(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TISSIForm::TISSIForm(const TLineList &lines, TIssiPaths paths, QWidget *parent)
    : QDialog(parent), m_paths(std::move(paths))
{
    setObjectName(QStringLiteral("TISSIForm"));
    setWindowTitle(QStringLiteral("Inno Setup Script Include利用支援ツール"));
    // Read once here; the wizard never checks the script again, so this fixes the page path for
    // the whole run.
    m_sectionPresent = FindSection(lines, kIssiHeader).Exists();

    m_title = MakeWizardHeading(QString(), this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));

    auto *welcome = new QWidget(m_pages);
    auto *welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addWidget(Text(QStringLiteral(
        "このウィザードは、Inno Setup Script Includes (ISSI) の機能を使うための定義を、"
        "スクリプトの [ISSI] セクションに書き込みます。\n\n"
        "ISSI はスクリプトに取り込んで使うプリプロセッサ用のファイル集です。"
        "あらかじめ入手して、_issi.isi の置いてあるディレクトリを確かめておいてください。\n\n"
        "初めて使うときは [ISSI] セクションを作り、_issi.isi を取り込む行を書き込みます。"
        "続けて使うときは、選んだ機能の行だけを書き加えます。"), welcome));
    welcomeLayout->addStretch();
    m_pages->addWidget(welcome);

    auto *basic = new QWidget(m_pages);
    auto *basicLayout = new QVBoxLayout(basic);
    m_issiPath = new QLineEdit(basic);
    m_issiPath->setObjectName(QStringLiteral("ISSIPATH"));
    // Prefilled with the include path already written in the script, so `Input()` still carries it
    // when the folder page is skipped.
    m_issiPath->setText(QString::fromStdString(IssiIncludePathOf(lines)));
    m_browse = new QPushButton(QStringLiteral("参照..."), basic);
    m_browse->setObjectName(QStringLiteral("BrowseISSIPATH"));
    auto *pathLabel = new QLabel(QStringLiteral("_issi.isiの置いてあるディレクトリ"), basic);
    pathLabel->setBuddy(m_issiPath);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_issiPath, 1);
    pathRow->addWidget(m_browse);
    basicLayout->addWidget(pathLabel);
    basicLayout->addLayout(pathRow);
    basicLayout->addStretch();
    m_pages->addWidget(basic);

    auto *list = new QWidget(m_pages);
    auto *listLayout = new QVBoxLayout(list);
    m_pageList = new QListWidget(list);
    m_pageList->setObjectName(QStringLiteral("PageList"));
    // Both loops walk `IssiFeatures()` in the same order. That keeps list row r matched to the
    // page `Next` shows as `kIssiFirstFeaturePage + r`; reordering one without the other opens the
    // wrong page.
    for (const TIssiFeature &feature : IssiFeatures())
        m_pageList->addItem(Q(feature.Entry));
    m_pageList->setCurrentRow(0);
    listLayout->addWidget(Text(QStringLiteral("スクリプトに組み込む機能を選んでください"), list));
    listLayout->addWidget(m_pageList, 1);
    m_pages->addWidget(list);

    for (const TIssiFeature &feature : IssiFeatures())
        m_pages->addWidget(new TIssiFeaturePage(feature, m_paths, m_pages));

    m_back = new QPushButton(QStringLiteral("前へ(&B)"), this);
    m_back->setObjectName(QStringLiteral("BackButton"));
    m_next = new QPushButton(QStringLiteral("次へ(&N)"), this);
    m_next->setObjectName(QStringLiteral("NextButton"));
    m_next->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(560, 440);

    connect(m_next, &QPushButton::clicked, this, &TISSIForm::Next);
    connect(m_back, &QPushButton::clicked, this, &TISSIForm::Back);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &TISSIForm::BrowseIssiPath);
    // A double-click runs the same `Next` as the button, so it opens the feature page only while
    // the list page is shown.
    connect(m_pageList, &QListWidget::itemDoubleClicked, this, &TISSIForm::Next);
    ShowPage(kWelcomePage);
}

int TISSIForm::CurrentPage() const
{
    return m_pages->currentIndex();
}

// The `static_cast` relies on every index that has a feature holding a `TIssiFeaturePage`; the
// welcome, folder and list pages return nullptr.
TIssiFeaturePage *TISSIForm::FeaturePage(int page) const
{
    if (!IssiFeatureOfPage(page))
        return nullptr;
    return static_cast<TIssiFeaturePage *>(m_pages->widget(page));
}

// `IncludePath` always comes from the folder field. Feature values are added only when the current
// page is a feature page, so on earlier pages the input has the path alone.
TIssiInput TISSIForm::Input() const
{
    TIssiInput input;
    input.IncludePath = m_issiPath->text().toStdString();
    if (const TIssiFeaturePage *page = FeaturePage(CurrentPage()))
        page->FillInput(input);
    return input;
}

void TISSIForm::ShowPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_title->setText(Title(page));
    // Back is disabled only on the welcome page.
    m_back->setEnabled(page != kWelcomePage);
    // The label follows `m_okMode`, so callers must set or clear the flag before calling
    // `ShowPage`.
    m_next->setText(m_okMode ? QStringLiteral("OK(&O)") : QStringLiteral("次へ(&N)"));
    if (page == kBasicPage)
        m_issiPath->setFocus();
    else if (page == kListPage)
        m_pageList->setFocus();
}

void TISSIForm::Next()
{
    if (m_okMode) {
        accept();
        return;
    }
    switch (CurrentPage()) {
    case kWelcomePage:
        // With `[ISSI]` already in the script, the folder page is skipped and the list comes
        // straight after the welcome page.
        ShowPage(m_sectionPresent ? kListPage : kBasicPage);
        break;
    case kBasicPage:
        if (ConfirmIssiPath())
            ShowPage(kListPage);
        break;
    case kListPage:
        // Both a current row and its selection are required; a row that is current but deselected
        // leaves the wizard where it is.
        if (const int row = m_pageList->currentRow(); row >= 0 && m_pageList->currentItem()->isSelected()) {
            // Set before `ShowPage` so the button already reads "OK(&O)" on the feature page.
            m_okMode = true;
            ShowPage(kIssiFirstFeaturePage + row);
        }
        break;
    default:
        break;
    }
}

void TISSIForm::Back()
{
    const int page = CurrentPage();
    // Leaving a feature page always returns to the list and clears OK mode, whichever feature was
    // shown.
    if (m_okMode) {
        m_okMode = false;
        ShowPage(kListPage);
    } else if (page == kListPage) {
        // Mirrors the forward path: when the folder page was skipped, the list goes back to the
        // welcome page.
        ShowPage(m_sectionPresent ? kWelcomePage : kBasicPage);
    } else if (page == kBasicPage) {
        ShowPage(kWelcomePage);
    }
}

void TISSIForm::BrowseIssiPath()
{
    // The dialog starts from the field's folder as `BrowseStart` gives it against the script's
    // base folder.
    const QString file = BrowseForOpenFile(this, IssiQtFilter(u"_issi.isi|*_issi.isi|全てのファイル(*.*)|*.*"),
                                           BrowseStart(m_issiPath->text(), m_paths.BaseFolder));
    if (file.isEmpty())
        return;
    // The compiler reads the folder under Wine: its Windows form.
    m_issiPath->setText(QString::fromStdString(NativeToWindowsPath(QFileInfo(file).absolutePath().toStdString())));
}

bool TISSIForm::ConfirmIssiPath()
{
    // Checks the same folder the browse dialog would start from, so a relative field is looked up
    // against the script's base folder.
    const QString folder = BrowseStart(m_issiPath->text(), m_paths.BaseFolder);
    if (!folder.isEmpty()) {
        // Downloads spell the name in any case.
        const QStringList found = QDir(folder).entryList({QStringLiteral("_issi.isi")}, QDir::Files);
        if (!found.isEmpty())
            return true;
    }
    // No is the default button, so pressing Enter declines and the wizard stays on the folder
    // page.
    return QMessageBox::warning(this, windowTitle(),
                                QStringLiteral("指定したディレクトリに _issi.isi が見つかりません。このまま続けますか？"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
