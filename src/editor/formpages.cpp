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
#include "linelist.h"
#include "scriptpath.h"
#include "setupbinding.h"
#include "setupfields.h"
#include "setupformhelpers.h"

namespace {

constexpr int SetupKind = 1;
constexpr int LangOptionsKind = 14;
constexpr int PrivateKind = 18;

constexpr std::string_view kFontFields[] = {"DialogFontName", "WelcomeFontName", "TitleFontName",
                                            "CopyrightFontName"};

} // namespace

struct TFormPages::TForms
{
    TDirectiveForm *Setup = nullptr;
    TDirectiveForm *LangOptions = nullptr;
    TDirectiveForm *Private = nullptr;
    TSetupFormHelpers *SetupHelpers = nullptr;
};

TFormPages::TFormPages(TLineList &lines, const TAppSettings &settings, std::function<QString()> documentFile,
                       QWidget *setupPage, QWidget *langOptionsPage, QWidget *privatePage, QObject *parent)
    : QObject(parent), m_lines(lines), m_settings(settings), m_documentFile(std::move(documentFile)),
      m_forms(std::make_unique<TForms>())
{
    m_forms->Setup = new TDirectiveForm(MakeSetupPage(), TFormArrangement::Tabs, setupPage, this);
    m_forms->LangOptions = new TDirectiveForm(MakeLangOptionsPage(), TFormArrangement::Panel, langOptionsPage, this);
    m_forms->Private = new TDirectiveForm(MakePrivatePage(), TFormArrangement::Groups, privatePage, this);
    for (TDirectiveForm *form : {m_forms->Setup, m_forms->LangOptions, m_forms->Private})
        connect(form, &TDirectiveForm::Edited, this, &TFormPages::Edited);

    m_forms->SetupHelpers = new TSetupFormHelpers(*m_forms->Setup, m_lines, m_documentFile, this);

    // The installed fonts, read when a list first opens (reading them takes a moment).
    TDirectiveForm *langOptions = m_forms->LangOptions;
    for (const auto name : kFontFields) {
        TFormComboBox *combo = langOptions->Combo(name);
        connect(combo, &TFormComboBox::AboutToPopup, this, [langOptions, name, combo] {
            if (combo->count() == 0)
                langOptions->SetListEntries(name, QFontDatabase::families());
        });
    }

    TDirectiveForm *privateForm = m_forms->Private;
    if (QGroupBox *archive = privateForm->Group("ビルド後のroviduredeの起動"))
        archive->setToolTip(QStringLiteral("両方の項目に値を入力する必要があります。"));
    auto *deployBrowse = new QToolButton;
    deployBrowse->setObjectName(QStringLiteral("DeployHelper"));
    deployBrowse->setText(QStringLiteral("..."));
    deployBrowse->setToolTip(QStringLiteral("配置ディレクトリの指定"));
    privateForm->AddHelper("Deploy", deployBrowse);
    connect(deployBrowse, &QToolButton::clicked, this, [privateForm, deployBrowse] {
        const QString folder = BrowseForFolder(deployBrowse->window(), QStringLiteral("配置ディレクトリの指定"), {});
        if (!folder.isEmpty())
            privateForm->SetFieldText("Deploy", QString::fromStdString(NativeToWindowsPath(folder.toStdString())));
    });
    auto *zipBrowse = new QToolButton;
    zipBrowse->setObjectName(QStringLiteral("RovIdurEdeDeployHelper"));
    zipBrowse->setText(QStringLiteral("..."));
    zipBrowse->setToolTip(QStringLiteral("出力ファイル名"));
    privateForm->AddHelper("RovIdurEdeDeploy", zipBrowse);
    connect(zipBrowse, &QToolButton::clicked, this, [this, privateForm, zipBrowse] {
        const QString document = m_documentFile();
        const QString start = BrowseStart(privateForm->FieldText("RovIdurEdeDeploy"),
                                          document.isEmpty() ? QString() : QFileInfo(document).absolutePath());
        const QString file = BrowseForSaveFile(zipBrowse->window(), QStringLiteral("ZIP(*.zip)"), start);
        if (file.isEmpty())
            return;
        privateForm->SetFieldText("RovIdurEdeDeploy",
                                  QString::fromStdString(PathForScript(file.toStdString(), SetupSourceDir(m_lines),
                                                                       document.toStdString())));
    });
}

TFormPages::~TFormPages() = default;

TDirectiveForm &TFormPages::Form(int kind) const
{
    switch (kind) {
    case LangOptionsKind:
        return *m_forms->LangOptions;
    case PrivateKind:
        return *m_forms->Private;
    default:
        Q_ASSERT(kind == SetupKind);
        return *m_forms->Setup;
    }
}

TSetupFormHelpers &TFormPages::SetupHelpers() const
{
    return *m_forms->SetupHelpers;
}

void TFormPages::Load(int kind)
{
    if (kind != SetupKind && kind != LangOptionsKind && kind != PrivateKind)
        return;
    TDirectiveForm &form = Form(kind);
    LoadPage(form.Page(), m_lines);
    form.Fill(m_settings.DropDownList);
}

bool TFormPages::Commit(int kind)
{
    if (kind != SetupKind && kind != LangOptionsKind && kind != PrivateKind)
        return false;
    return CommitPage(Form(kind).Page(), m_lines, TBoolWords::FromOption(m_settings.Bool), m_settings.NewSecCode);
}

QWidget *TFormPages::FocusWidget(int kind) const
{
    if (kind != SetupKind && kind != LangOptionsKind && kind != PrivateKind)
        return nullptr;
    return Form(kind).FirstControl();
}
