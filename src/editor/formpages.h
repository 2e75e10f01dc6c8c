#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class QWidget;
class TDirectiveForm;
class TLineList;
class TSetupFormHelpers;
struct TAppSettings;

// The directive forms of a document window: the [Setup] form (page 1), the [LangOptions]
// form (page 4) and the program's own "[Tessarin]" form (page 6). A form is filled from
// its section when shown; leaving it writes back only the fields the user changed.
class TFormPages : public QObject
{
    Q_OBJECT
public:
    // The pages are the stack's widgets for pages 1, 4 and 6 (each already holding its
    // heading); the forms are added below the headings. documentFile gives the document's
    // file (empty when untitled), for the paths the browse buttons write.
    TFormPages(TLineList &lines, const TAppSettings &settings, std::function<QString()> documentFile,
               QWidget *setupPage, QWidget *langOptionsPage, QWidget *privatePage, QObject *parent = nullptr);
    ~TFormPages() override;

    // Fills the form of kind (1, 14 or 18) from the text.
    void Load(int kind);
    // Writes the changed fields of the form of kind into the text; true when it changed.
    bool Commit(int kind);

    // The widget that takes the keyboard focus when the form of kind is shown.
    QWidget *FocusWidget(int kind) const;

    // The form of kind (1, 14 or 18) and the [Setup] form's helpers, built on first use.
    TDirectiveForm &Form(int kind);
    TSetupFormHelpers &SetupHelpers();

private:
    TDirectiveForm *BuildSetupForm();
    TDirectiveForm *BuildLangOptionsForm();
    TDirectiveForm *BuildPrivateForm();

    struct TForms;
    TLineList &m_lines;
    const TAppSettings &m_settings;
    std::function<QString()> m_documentFile;
    std::unique_ptr<TForms> m_forms;

signals:
    // A field was edited by the user.
    void Edited();
};
