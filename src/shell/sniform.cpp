/*
 * Builds the snippet dialog in code: an info group with two line edits, a fixed-width plain text
 * editor that takes the extra height, and OK and Cancel buttons. OK and Cancel map straight to
 * accept and reject. Edits to the name or the text recheck whether OK may be enabled, and the
 * description plays no part in that check. The getters and setters read and write the widgets
 * directly, so values set before exec() appear in the fields, and values read after it are
 * whatever the user left there.
 */
#include "sniform.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSniForm::TSniForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SniForm"));
    setWindowTitle(QStringLiteral("スニペット"));
    resize(480, 400);
    auto *layout = new QVBoxLayout(this);

    // The info group holds the name and description edits, each paired with its label through
    // setBuddy so the label's text describes and focuses its field.
    auto *info = new QGroupBox(QStringLiteral("スニペット情報"), this);
    auto *infoLayout = new QVBoxLayout(info);
    auto *nameLabel = new QLabel(QStringLiteral("名前(スニペットのファイル名になります。拡張子は不要です)"), info);
    m_name = new QLineEdit(info);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    nameLabel->setBuddy(m_name);
    auto *descriptionLabel = new QLabel(QStringLiteral("このスニペットの説明"), info);
    m_description = new QLineEdit(info);
    m_description->setObjectName(QStringLiteral("DescriptionEdit"));
    descriptionLabel->setBuddy(m_description);
    infoLayout->addWidget(nameLabel);
    infoLayout->addWidget(m_name);
    infoLayout->addWidget(descriptionLabel);
    infoLayout->addWidget(m_description);
    layout->addWidget(info);

    auto *code = new QGroupBox(QStringLiteral("コードブロック(|)を打ち込んだ所は選択範囲の文字列になります。"), this);
    auto *codeLayout = new QVBoxLayout(code);
    m_text = new QPlainTextEdit(code);
    m_text->setObjectName(QStringLiteral("CodeEdit"));
    // Script lines keep their shape: no wrapping, so both scroll bars appear as needed.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The system's fixed-width font keeps columns in snippet text aligned as they will be in the
    // editor.
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    codeLayout->addWidget(m_text);
    // Stretch factor 1 gives the code group all the extra vertical space when the dialog is
    // resized; the info group keeps its natural height.
    layout->addWidget(code, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK(&O)"), this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    // As the default button, OK is pressed by Enter in the line edits; while it is disabled, Enter
    // does nothing.
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, &TSniForm::UpdateOk);
    connect(m_text, &QPlainTextEdit::textChanged, this, &TSniForm::UpdateOk);
    // Building the widgets emits no textChanged, so this first call is what starts a fresh dialog
    // with OK disabled. Later SetName and SetText calls emit textChanged and recheck it.
    UpdateOk();
}

QString TSniForm::Name() const { return m_name->text(); }
void TSniForm::SetName(const QString &name) { m_name->setText(name); }
QString TSniForm::Description() const { return m_description->text(); }
void TSniForm::SetDescription(const QString &description) { m_description->setText(description); }
QString TSniForm::Text() const { return m_text->toPlainText(); }
void TSniForm::SetText(const QString &text) { m_text->setPlainText(text); }

void TSniForm::UpdateOk()
{
    // Only emptiness is tested: a name made of spaces still enables OK, and any further checking
    // of the name is left to whoever reads Name().
    m_ok->setEnabled(!m_name->text().isEmpty() && !m_text->toPlainText().isEmpty());
}
