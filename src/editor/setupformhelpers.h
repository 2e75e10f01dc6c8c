#pragma once

#include <functional>
#include <string_view>

#include <QObject>
#include <QString>

class QMenu;
class QToolButton;
class TCalculatorButton;
class TDirectiveForm;
class TLineList;

// The buttons and lists of the [Setup] form beyond its fields: folder and file browses,
// the constant buttons, the architecture and slice-size selectors, the calculator, and the
// lists of installed files. documentFile gives the document's file (empty when untitled).
class TSetupFormHelpers : public QObject
{
    Q_OBJECT
public:
    TSetupFormHelpers(TDirectiveForm &form, const TLineList &lines, std::function<QString()> documentFile,
                      QObject *parent = nullptr);

    // The helper button beside a field, by the field's key; nullptr when it has none.
    QToolButton *Button(std::string_view name) const;
    // The menu a selector button opens.
    QMenu *SelectorMenu(std::string_view name) const;
    TCalculatorButton *Calculator() const { return m_calculator; }

private:
    QToolButton *AddButton(std::string_view name, const QString &text, const QString &tip);
    void AddFolderBrowse(std::string_view name, const QString &title);
    void AddConstantButton(std::string_view name);
    void AddFileBrowse(std::string_view name, const QString &filter);
    void AddSelector(std::string_view name, const std::function<void(QMenu *)> &fill);
    void AddFilesList(std::string_view name, const QStringList &extensions);
    // The folder relative paths of the form are taken from (SourceDir, else the document's).
    QString BaseFolder() const;
    QString DocumentFolder() const; // empty when untitled

    TDirectiveForm &m_form;
    const TLineList &m_lines;
    std::function<QString()> m_documentFile;
    TCalculatorButton *m_calculator = nullptr;
};
