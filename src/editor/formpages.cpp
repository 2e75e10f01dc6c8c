/*
 * Owns a document window's three directive forms, Setup, LangOptions and Private, each built on
 * first request by Form into its host page. Load reads the line list into a form's page and fills
 * it; Commit writes the page back to the line list. Each form's Edited is forwarded as this
 * object's Edited. The browse buttons call the document-file function at click time, so they see
 * the current file name.
 */
#include "formpages.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QToolButton>

#include "appsettings.h"
#include "browsedialogs.h"
#include "directiveform.h"
#include "directivevalue.h"
#include "directivewriter.h"
#include "formcombobox.h"
#include "langidform.h"
#include "linelist.h"
#include "scriptpath.h"
#include "setupbinding.h"
#include "setupfields.h"
#include "setupformhelpers.h"

namespace {

// Kind numbers choose the form; any other number is ignored by Load, Commit and FocusWidget.
constexpr int SetupKind = 1;
constexpr int LangOptionsKind = 14;
constexpr int PrivateKind = 18;

// Combos whose lists are filled with the installed font families.
constexpr std::string_view kFontFields[] = {"DialogFontName", "WelcomeFontName", "TitleFontName",
                                            "CopyrightFontName"};

} // namespace

// Each form is built when it is first shown: most documents never show one, and the three
// together cost more than the rest of a document window.
struct TFormPages::TForms
{
    // The host pages passed to the constructor, into which each form is built.
    QWidget *SetupHost = nullptr;
    QWidget *LangOptionsHost = nullptr;
    QWidget *PrivateHost = nullptr;
    // Null until Form first builds each form; FocusWidget reads them without building.
    TDirectiveForm *Setup = nullptr;
    TDirectiveForm *LangOptions = nullptr;
    TDirectiveForm *Private = nullptr;
    // Created together with the Setup form, so it exists exactly when Setup does.
    TSetupFormHelpers *SetupHelpers = nullptr;
};

TFormPages::TFormPages(TLineList &lines, const TAppSettings &settings, std::function<QString()> documentFile,
                       QWidget *setupPage, QWidget *langOptionsPage, QWidget *privatePage, QObject *parent)
    : QObject(parent), m_lines(lines), m_settings(settings), m_documentFile(std::move(documentFile)),
      m_forms(std::make_unique<TForms>())
{
    m_forms->SetupHost = setupPage;
    m_forms->LangOptionsHost = langOptionsPage;
    m_forms->PrivateHost = privatePage;
}

TDirectiveForm *TFormPages::BuildSetupForm()
{
    // Each built form's Edited is forwarded as this object's Edited.
    auto *form = new TDirectiveForm(MakeSetupPage(), TFormArrangement::Tabs, m_forms->SetupHost, this);
    connect(form, &TDirectiveForm::Edited, this, &TFormPages::Edited);
    m_forms->SetupHelpers = new TSetupFormHelpers(*form, m_lines, m_documentFile, this);
    return form;
}

TDirectiveForm *TFormPages::BuildLangOptionsForm()
{
    auto *form = new TDirectiveForm(MakeLangOptionsPage(), TFormArrangement::Panel, m_forms->LangOptionsHost, this);
    connect(form, &TDirectiveForm::Edited, this, &TFormPages::Edited);
    // The installed fonts, read when a list first opens (reading them takes a moment).
    for (const auto name : kFontFields) {
        TFormComboBox *combo = form->Combo(name);
        connect(combo, &TFormComboBox::AboutToPopup, this, [form, name, combo] {
            // The empty-list check reads the families only on the first open; if none were found,
            // it reads them again on each open.
            if (combo->count() == 0)
                form->SetListEntries(name, QFontDatabase::families());
        });
    }
    auto *languageId = new QToolButton;
    languageId->setObjectName(QStringLiteral("LanguageIDHelper"));
    languageId->setText(QStringLiteral("選択"));
    languageId->setToolTip(QStringLiteral("LangIDセレクタ"));
    form->AddHelper("LanguageID", languageId);
    connect(languageId, &QToolButton::clicked, this, [form, languageId] {
        // Pick gives no value on cancel, leaving the field as it was.
        if (const auto id = TLangIDForm::Pick(languageId->window()))
            form->SetFieldText("LanguageID", *id);
    });
    return form;
}

TDirectiveForm *TFormPages::BuildPrivateForm()
{
    auto *form = new TDirectiveForm(MakePrivatePage(), TFormArrangement::Groups, m_forms->PrivateHost, this);
    connect(form, &TDirectiveForm::Edited, this, &TFormPages::Edited);
    // The tooltip is set only when a group with this title exists.
    if (QGroupBox *archive = form->Group("ビルド後のroviduredeの起動"))
        archive->setToolTip(QStringLiteral("両方の項目に値を入力する必要があります。"));
    auto *deployBrowse = new QToolButton;
    deployBrowse->setObjectName(QStringLiteral("DeployHelper"));
    deployBrowse->setText(QStringLiteral("..."));
    deployBrowse->setToolTip(QStringLiteral("配置ディレクトリの指定"));
    form->AddHelper("Deploy", deployBrowse);
    connect(deployBrowse, &QToolButton::clicked, this, [form, deployBrowse] {
        const QString folder = BrowseForFolder(deployBrowse->window(), QStringLiteral("配置ディレクトリの指定"), {});
        // An empty result (cancelled) leaves the field alone; the chosen folder is stored in
        // Windows path form.
        if (!folder.isEmpty())
            form->SetFieldText("Deploy", QString::fromStdString(NativeToWindowsPath(folder.toStdString())));
    });
    auto *zipBrowse = new QToolButton;
    zipBrowse->setObjectName(QStringLiteral("RovIdurEdeDeployHelper"));
    zipBrowse->setText(QStringLiteral("..."));
    zipBrowse->setToolTip(QStringLiteral("出力ファイル名"));
    form->AddHelper("RovIdurEdeDeploy", zipBrowse);
    connect(zipBrowse, &QToolButton::clicked, this, [this, form, zipBrowse] {
        const QString document = m_documentFile();
        // Browsing starts from the field's current value, else from the document's folder; an
        // unsaved document gives no folder.
        const QString start = BrowseStart(form->FieldText("RovIdurEdeDeploy"),
                                          document.isEmpty() ? QString() : QFileInfo(document).absolutePath());
        const QString file = BrowseForSaveFile(zipBrowse->window(), QStringLiteral("ZIP(*.zip)"), start);
        if (file.isEmpty())
            return;
        // The chosen file is stored as PathForScript makes it from the setup source folder and the
        // document path.
        form->SetFieldText("RovIdurEdeDeploy",
                           QString::fromStdString(PathForScript(file.toStdString(), SetupSourceDir(m_lines),
                                                                document.toStdString())));
    });
    return form;
}

// Defined here, where TForms is complete, as unique_ptr's destructor requires.
TFormPages::~TFormPages() = default;

TDirectiveForm &TFormPages::Form(int kind)
{
    // Each form is built on first request and reused afterwards.
    switch (kind) {
    case LangOptionsKind:
        if (!m_forms->LangOptions)
            m_forms->LangOptions = BuildLangOptionsForm();
        return *m_forms->LangOptions;
    case PrivateKind:
        if (!m_forms->Private)
            m_forms->Private = BuildPrivateForm();
        return *m_forms->Private;
    default:
        // In builds without asserts, any other kind falls back to the Setup form.
        Q_ASSERT(kind == SetupKind);
        if (!m_forms->Setup)
            m_forms->Setup = BuildSetupForm();
        return *m_forms->Setup;
    }
}

TSetupFormHelpers &TFormPages::SetupHelpers()
{
    // Building the Setup form also creates the helpers.
    Form(SetupKind);
    return *m_forms->SetupHelpers;
}

void TFormPages::Load(int kind)
{
    // Unknown kinds do nothing, building no form.
    if (kind != SetupKind && kind != LangOptionsKind && kind != PrivateKind)
        return;
    TDirectiveForm &form = Form(kind);
    // Reads the directive values from the lines into the page, then fills the controls using the
    // drop-down option.
    LoadPage(form.Page(), m_lines);
    form.Fill(m_settings.DropDownList);
}

bool TFormPages::Commit(int kind)
{
    if (kind != SetupKind && kind != LangOptionsKind && kind != PrivateKind)
        return false;
    // Writes the page back using the boolean wording and new-section options, returning
    // CommitPage's result.
    return CommitPage(Form(kind).Page(), m_lines, TBoolWords::FromOption(m_settings.Bool), m_settings.NewSecCode);
}

QWidget *TFormPages::FocusWidget(int kind) const
{
    // Never builds: a form not yet built, or an unknown kind, gives nullptr.
    const TDirectiveForm *form = kind == SetupKind         ? m_forms->Setup
                                 : kind == LangOptionsKind ? m_forms->LangOptions
                                 : kind == PrivateKind     ? m_forms->Private
                                                           : nullptr;
    return form ? form->FirstControl() : nullptr;
}
