#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class TScriptPrinter;

// "印刷プレビュー": the pages of the print component, with page and zoom commands. Closing
// with "印刷" accepts the dialog (the caller then prints).
class TPreviewForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPreviewForm(TScriptPrinter &printer, QWidget *parent = nullptr);

    int Scale() const { return m_scale; } // percent
    int CurrentPage() const;
    int PageCount() const;
    QAction *Command(const QString &caption) const;
    QLabel *PagePanel() const { return m_pagePanel; }
    QLabel *ScalePanel() const { return m_scalePanel; }
    QPrintPreviewWidget *View() const { return m_view; }

    void ZoomIn();
    void ZoomOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Refresh();
    void SetScale(int scale);

    TScriptPrinter &m_printer;
    QPrintPreviewWidget *m_view = nullptr;
    QLabel *m_pagePanel = nullptr;
    QLabel *m_scalePanel = nullptr;
    int m_scale = 100;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_zoomOut = nullptr;
};
