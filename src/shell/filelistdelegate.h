#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class TFileListModel;
struct TFileListItem;

// The [Filer] colours of the file list.
struct TFilerColours
{
    QColor ReadOnly, Hidden, System, Exe, Editor, Directory; // invalid: no rule
    QColor SelLine;                                          // selected rows' background
};

// Draws an entry of the file list as "name : size : date" ("[name]" for folders), coloured
// and made bold by the rules of its attributes and extension.
class TFileListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TFileListDelegate(const TFileListModel &model, QObject *parent);

    void SetColours(const TFilerColours &colours) { m_colours = colours; }
    const TFilerColours &Colours() const { return m_colours; }

    // The text, colour and weight of an entry's row.
    static QString RowText(const TFileListItem &item);
    QColor TextColour(const TFileListItem &item, const QColor &fontColour, bool &bold) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TFileListModel &m_model;
    TFilerColours m_colours;
};
