#pragma once

#include <QSplitter>

// The splitter between the two text panes; double-clicking its handle ends the split.
class TPaneSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit TPaneSplitter(QWidget *parent = nullptr);

signals:
    void HandleDoubleClicked();

protected:
    QSplitterHandle *createHandle() override;
};
