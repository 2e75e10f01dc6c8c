#pragma once

#include <QStringList>
#include <QTableView>

// A table that takes drops of local files and folders while it is told to, and hands their
// paths on; anything else dragged onto it is refused.
class TFileDropTable final : public QTableView
{
    Q_OBJECT
public:
    explicit TFileDropTable(QWidget *parent = nullptr);

    void SetAcceptsFiles(bool accepts) { m_acceptsFiles = accepts; }
    bool AcceptsFiles() const { return m_acceptsFiles; }

signals:
    // The local paths of a drop, in its order.
    void FilesDropped(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QStringList LocalPaths(const QMimeData *data) const;

    bool m_acceptsFiles = false;
};
