#pragma once

#include <QDialog>

#include "issipaths.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TIssiFeaturePage;
class TLineList;
struct TIssiInput;

// The ISSI wizard: a welcome page, the library's folder (on first use only), the feature list
// and one page per feature; "OK(&O)" on a feature page accepts, and Input() tells what to write.
class TISSIForm : public QDialog
{
    Q_OBJECT
public:
    // lines: the script as it stands, read for an existing [ISSI] and its include path.
    TISSIForm(const TLineList &lines, TIssiPaths paths, QWidget *parent = nullptr);

    // Whether the script had [ISSI] when the wizard opened.
    bool SectionPresent() const { return m_sectionPresent; }
    int CurrentPage() const;
    // The run the shown feature page describes, with the folder of page 1.
    TIssiInput Input() const;

    QLineEdit *IssiPath() const { return m_issiPath; }
    QListWidget *PageList() const { return m_pageList; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *BackButton() const { return m_back; }
    QPushButton *IssiPathBrowse() const { return m_browse; }
    // The page of a feature (3..21).
    TIssiFeaturePage *FeaturePage(int page) const;

private:
    void Next();
    void Back();
    void ShowPage(int page);
    void BrowseIssiPath();
    // True when _issi.isi stands in the folder of page 1, or the user goes on without it.
    bool ConfirmIssiPath();

    TIssiPaths m_paths;
    bool m_sectionPresent = false;
    bool m_okMode = false;
    QLabel *m_title = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_issiPath = nullptr;
    QPushButton *m_browse = nullptr;
    QListWidget *m_pageList = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
};
