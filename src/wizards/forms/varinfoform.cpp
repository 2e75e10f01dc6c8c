/*
 * The version dialog. A header shows the program's icon, name, version, credit line and project
 * link. Below it, a credits browser shows HTML read from a Qt resource, with each {{Key}}
 * placeholder replaced by the escaped version that RunningLibraryVersions reports. Links in both
 * the label and the browser are handed to QDesktopServices instead of being followed inside the
 * widgets. The window has a fixed size.
 */
#include "varinfoform.h"

#include "libraryversions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString ReadCreditsTemplate()
{
    // The resource must have been registered by InitCreditsResource, which the constructor calls
    // before reading.
    QFile file(QStringLiteral(":/tessarin/credits.html"));
    // A resource that cannot be opened gives an empty string, so the browser shows nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// A static library's resources are linked in only when asked for by name.
static void InitCreditsResource() { Q_INIT_RESOURCE(credits); }

TVarInfoForm::TVarInfoForm(const QString &projectPage, bool migemoLoaded, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VarInfoForm"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    // A title bar with its close button only: the window keeps its size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // Falls back to a standard style icon when the application has no window icon.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_FileDialogDetailedView)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto *name = new QLabel(QStringLiteral("Tessarin"), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont nameFont = name->font();
    nameFont.setPointSize(24);
    nameFont.setBold(true);
    name->setFont(nameFont);
    // A red glow around the letters: a shadow without offset.
    auto *glow = new QGraphicsDropShadowEffect(name);
    glow->setColor(Qt::red);
    glow->setOffset(0, 0);
    glow->setBlurRadius(12);
    name->setGraphicsEffect(glow);

    // An empty application version leaves just "version: ".
    auto *version = new QLabel(QStringLiteral("version: %1").arg(QCoreApplication::applicationVersion()), this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    auto *credit = new QLabel(QStringLiteral("Inno Setup スクリプトのためのエディタ　―　Tessarin 開発チーム"), this);
    credit->setObjectName(QStringLiteral("CreditLabel"));
    // The address is escaped once and used both as the link target and as the visible text.
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(projectPage.toHtmlEscaped()), this);
    link->setObjectName(QStringLiteral("LinkLabel"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open the link itself; the connection below opens the clicked address.
    link->setOpenExternalLinks(false);
    connect(link, &QLabel::linkActivated, this, [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });

    auto *heading = new QVBoxLayout;
    heading->addWidget(name);
    heading->addWidget(version);
    heading->addWidget(credit);
    heading->addWidget(link);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addLayout(heading, 1);

    auto *group = new QGroupBox(QStringLiteral("感謝のページ(ここの情報はヘルプでも確認できます)"), this);
    group->setObjectName(QStringLiteral("CreditsGroup"));
    m_credits = new QTextBrowser(group);
    m_credits->setObjectName(QStringLiteral("CreditsText"));
    // The browser does not navigate to a clicked link; anchorClicked passes the link to the
    // desktop instead.
    m_credits->setOpenLinks(false);
    m_credits->setLineWrapMode(QTextEdit::WidgetWidth);
    connect(m_credits, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { QDesktopServices::openUrl(url); });
    // Must run before ReadCreditsTemplate, or the template would not be found.
    InitCreditsResource();
    QString html = ReadCreditsTemplate();
    // For example, a library with Key "K" and Version "1.2" turns "{{K}}" into "1.2"; placeholders
    // with no matching key stay as literal text.
    for (const TLibraryVersion &library : RunningLibraryVersions(migemoLoaded))
        html.replace(QStringLiteral("{{%1}}").arg(library.Key), library.Version.toHtmlEscaped());
    m_credits->setHtml(html);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_credits);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group, 1);
    layout->addWidget(buttons);
    // The fixed size matches the window flags, which offer no resizing controls.
    setFixedSize(460, 420);
}

// Returns Qt's serialisation of the document, not the template text character for character.
QString TVarInfoForm::CreditsHtml() const { return m_credits->toHtml(); }
