#pragma once

#include <QColor>
#include <QListView>
#include <QPixmap>

#include "zqdiritem.h"

class TZQDirModel;

// The folder list: the current folder as an indented path (the root "/", each parent, the
// folder itself, selected) followed by its subfolders and, with FileListUp, its files.
// Colours that are invalid (the settings' "no colour") leave the font colour.
class TZQFileListBox : public QListView
{
    Q_OBJECT
public:
    explicit TZQFileListBox(QWidget *parent = nullptr);

    // Sets Directory to the absolute, cleaned form of path and rebuilds the rows when the
    // folder exists; else the list is emptied and Directory keeps the requested path.
    void ChangeDirectory(const QString &path);
    // Shows the root of another volume: root is a mount point as the drive box gives it.
    void SetDrive(const QString &root);
    // Builds the rows again from Directory.
    void Rebuild();

    QString Directory() const { return m_directory; }
    void SetDirectory(const QString &path) { ChangeDirectory(path); }
    // The mount point of the volume holding Directory.
    QString Drive() const { return m_drive; }

    QColor ReadOnlyColor() const { return m_readOnlyColor; }
    void SetReadOnlyColor(const QColor &color) { Repaint(m_readOnlyColor, color); }
    QColor HiddenColor() const { return m_hiddenColor; }
    void SetHiddenColor(const QColor &color) { Repaint(m_hiddenColor, color); }
    QColor SysFileColor() const { return m_sysFileColor; }
    void SetSysFileColor(const QColor &color) { Repaint(m_sysFileColor, color); }
    QColor VolumeIDColor() const { return m_volumeIdColor; }
    void SetVolumeIDColor(const QColor &color) { Repaint(m_volumeIdColor, color); }

    bool FileListUp() const { return m_fileListUp; }
    void SetFileListUp(bool on) { Reshape(m_fileListUp, on); }
    bool Sort() const { return m_sort; }
    void SetSort(bool on) { Reshape(m_sort, on); }
    int TopMargin() const { return m_topMargin; }
    void SetTopMargin(int margin) { Reshape(m_topMargin, margin); }

    int LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(int margin) { Relayout(m_leftMargin, margin); }
    int LevelMargin() const { return m_levelMargin; }
    void SetLevelMargin(int margin) { Relayout(m_levelMargin, margin); }
    int ImageMargin() const { return m_imageMargin; }
    void SetImageMargin(int margin) { Relayout(m_imageMargin, margin); }

    QPixmap FolderImage() const { return m_folderImage; }
    void SetFolderImage(const QPixmap &image);
    QPixmap FileImage() const { return m_fileImage; }
    void SetFileImage(const QPixmap &image);

    // The rows as shown.
    const TZQDirModel &Rows() const { return *m_model; }
    // The text colour of a row by the drawing rules.
    QColor TextColorOf(const TZQDirItem &item) const;
    int RowHeight() const;
    // The width a row needs (the horizontal scroll extent is the largest).
    int RowWidth(const TZQDirItem &item) const;

signals:
    // After every rebuild (OnChange).
    void Changed();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    template <typename T> void Repaint(T &field, const T &value)
    {
        field = value;
        viewport()->update();
    }
    template <typename T> void Relayout(T &field, const T &value)
    {
        field = value;
        scheduleDelayedItemsLayout();
        viewport()->update();
    }
    template <typename T> void Reshape(T &field, const T &value)
    {
        const bool changed = field != value;
        field = value;
        if (changed && m_shown)
            Rebuild();
    }
    void OpenRow(const QModelIndex &index);

    TZQDirModel *m_model = nullptr;
    QString m_directory;
    QString m_drive;
    QColor m_readOnlyColor{Qt::darkGreen};
    QColor m_hiddenColor{Qt::gray};
    QColor m_sysFileColor{0x80, 0, 0}; // maroon
    QColor m_volumeIdColor{Qt::yellow};
    bool m_fileListUp = false;
    bool m_sort = true;
    int m_leftMargin = 18;
    int m_levelMargin = 10;
    int m_topMargin = 3;
    int m_imageMargin = 0;
    QPixmap m_folderImage;
    QPixmap m_fileImage;
    bool m_shown = false;
    int m_wheelRest = 0;
};
