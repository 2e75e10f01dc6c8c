#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The snippet dialog "スニペット": the name (the file name without ".sni"), the description
// and the text. OK only while the name and the text are both filled in.
class TSniForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSniForm(QWidget *parent = nullptr);

    QString Name() const;
    void SetName(const QString &name);
    QString Description() const;
    void SetDescription(const QString &description);
    QString Text() const;
    void SetText(const QString &text);

    QLineEdit *NameEdit() const { return m_name; }
    QLineEdit *DescriptionEdit() const { return m_description; }
    QPlainTextEdit *TextEdit() const { return m_text; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void UpdateOk();

    QLineEdit *m_name = nullptr;
    QLineEdit *m_description = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
};
