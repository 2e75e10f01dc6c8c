#pragma once

#include <QDockWidget>

class QListWidget;
class QTabWidget;

// The output panel: build and tool output on "ログ", grep results on "Grep".
class TOutputPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit TOutputPanel(QWidget *parent = nullptr);

    QTabWidget *Tabs() const { return m_tabs; }
    QListWidget *LogList() const { return m_log; }
    QListWidget *GrepList() const { return m_grep; }

    void AddLog(const QString &line);

private:
    QTabWidget *m_tabs = nullptr;
    QListWidget *m_log = nullptr;
    QListWidget *m_grep = nullptr;
};
