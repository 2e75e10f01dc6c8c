#pragma once

#include <array>
#include <string>

#include <QDialog>

#include "printsettings.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class TScriptPrinter;

// "印刷設定": edits the print settings, keeps them in Settings/Print.ini of the settings
// root, and prints or previews the document the print component holds.
class TPrintForm : public QDialog
{
    Q_OBJECT

public:
    // Loads Settings/Print.ini of settingsRoot when it exists.
    TPrintForm(TScriptPrinter &printer, std::string settingsRoot, QWidget *parent = nullptr);
    ~TPrintForm() override;

    TPrintSettings Settings() const;
    void SetSettings(const TPrintSettings &settings);

    // The buttons' work. Each returns whether it went through.
    bool SaveTo(const std::string &path); // the user is told when it fails
    bool LoadFrom(const std::string &path);
    void Ok();
    // Asks for the printer (QPrintDialog), then writes Setting/Print.ini, applies it and prints.
    bool Print();
    // Applies the settings through a temporary file and shows the preview; its print command
    // continues as Print.
    void Preview();

    std::string SavedSettingsPath() const;   // Settings/Print.ini
    std::string WorkingSettingsPath() const; // Setting/Print.ini

    // The rich-text fields: header left, centre, right, footer left, centre, right.
    QTextEdit *Field(int block) const { return m_fields[static_cast<size_t>(block)]; }
    QTabWidget *Pages() const { return m_pages; }
    QAction *ToolAction(const QString &caption) const;

signals:
    void PrintFailed(const QString &reason);

private:
    QWidget *BuildHeaderPage();
    QWidget *BuildMarginPage();
    QWidget *BuildOptionPage();
    void InsertMacro(const QString &macro);
    void ToggleLineStyle(int which); // 0 bold, 1 italic, 2 underline
    void ChooseLineFont();
    void UpdateToolbar();
    bool ApplySettingsFile(const std::string &path);
    void ShowError(const QString &text);
    QWidget *ColourChooser(const QString &caption, TColor &colour, QLabel *&swatch, bool viaFontDialog = false);
    void ShowSwatch(QLabel *swatch, TColor colour);

    TScriptPrinter &m_printer;
    std::string m_root;
    QTabWidget *m_pages = nullptr;
    std::array<QTextEdit *, PrintBlockCount> m_fields{};
    QTextEdit *m_activeField = nullptr;
    std::vector<QAction *> m_insertActions;
    std::vector<QAction *> m_formatActions;

    // Header, footer: line, box, shadow, mirror, roman.
    std::array<std::array<QCheckBox *, 5>, 2> m_frameChecks{};
    std::array<TColor, 2> m_lineColours{clBlack, clBlack};
    std::array<TColor, 2> m_shadowColours{clSilver, clSilver};
    std::array<QLabel *, 2> m_lineSwatches{};
    std::array<QLabel *, 2> m_shadowSwatches{};

    std::array<QLineEdit *, PrintMarginCount> m_margins{};
    QComboBox *m_unit = nullptr;
    QCheckBox *m_mirrorMargins = nullptr;

    QCheckBox *m_high = nullptr;
    QCheckBox *m_colorPrint = nullptr;
    QCheckBox *m_linePrint = nullptr;
    QCheckBox *m_lineNumbersM = nullptr;
    QCheckBox *m_wrap = nullptr;
    QSpinBox *m_copy = nullptr;
    QSpinBox *m_tabWidth = nullptr;
    QSpinBox *m_offPage = nullptr;
    QSpinBox *m_lineOff = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_docTitle = nullptr;
    QCheckBox *m_backOn = nullptr;
    QCheckBox *m_textOn = nullptr;
    TColor m_backColour = 0xFFFFFF;
    TColor m_textColour = static_cast<TColor>(0x80000008u);
    QLabel *m_backSwatch = nullptr;
    QLabel *m_textSwatch = nullptr;
};
