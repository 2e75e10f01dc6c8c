#pragma once

#include <QListWidget>
#include <QStringList>

class QMimeData;

// A list of the customisation dialog: rows drawn by TZQCustomTBXRowDelegate; a press in the
// left strip is told apart; rows are dragged between the lists, which tell the sources apart
// by their object names and accept only the sources they are given.
class TZQCustomTBXListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TZQCustomTBXListBox(const QString &objectName, QWidget *parent = nullptr);

    void SetAcceptedSources(const QStringList &sources) { m_accepted = sources; }

    // What a drag from the list named source carries.
    static QMimeData *DragData(const QString &source);

signals:
    // A press at x below the strip's width on row.
    void StripPressed(int row);
    // A drag from source is over row (-1: below the rows).
    void DragOver(const QString &source, int row);
    // Rows of source were dropped on row (-1: below the rows).
    void Dropped(const QString &source, int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The source of an acceptable drag, else empty.
    QString AcceptedSource(const QMimeData *data) const;

    QStringList m_accepted;
};
