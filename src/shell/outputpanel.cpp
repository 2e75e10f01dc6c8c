/*
 * Builds the output dock: a tab widget with its tabs at the bottom, holding a log list and a grep
 * list, and AddLog appends one line to the log list.
 */
#include "outputpanel.h"

#include <QListWidget>
#include <QTabWidget>

TOutputPanel::TOutputPanel(QWidget *parent) : QDockWidget(QStringLiteral("アウトプット"), parent)
{
    // The name the layout files give the output panel.
    setObjectName(QStringLiteral("TBXDockablePanel1"));
    setAllowedAreas(Qt::AllDockWidgetAreas);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("OutPutTab"));
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);

    // Each list is created as a child of the tab widget, which therefore owns it; addTab then
    // places it on its tab.
    auto makeList = [this](const char *name) {
        auto *list = new QListWidget(m_tabs);
        list->setObjectName(QString::fromLatin1(name));
        list->setUniformItemSizes(true); // long build logs stay quick to add to
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return list;
    };
    m_log = makeList("OutLogList");
    m_grep = makeList("GrepLog");
    m_tabs->addTab(m_log, QStringLiteral("ログ"));
    m_tabs->addTab(m_grep, QStringLiteral("Grep"));
    setWidget(m_tabs);
}

void TOutputPanel::AddLog(const QString &line)
{
    m_log->addItem(line);
    // Scrolling after every added line keeps the newest output in view.
    m_log->scrollToBottom();
}
