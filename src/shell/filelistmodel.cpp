#include "filelistmodel.h"

#include "filemask.h"

#include <QCollator>
#include <QFileSystemModel>
#include <QLocale>

TFileListModel::TFileListModel(QObject *parent) : QSortFilterProxyModel(parent), m_source(new QFileSystemModel(this))
{
    // "." never shows; ".." does, and the filter drops it at "/".
    m_source->setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDot);
    m_source->setReadOnly(true);
    m_source->setResolveSymlinks(false);
    m_source->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    setSourceModel(m_source);
    // Order depends on names alone, which a row's updates never change (a rename is a removal
    // and an insertion): updates are not sorted again, and insertions are sorted together a
    // moment later, so that a folder of thousands of files filling or changing keeps the
    // window answering. The filter still takes each new row at once.
    setDynamicSortFilter(false);
    sort(0, Qt::AscendingOrder);
    m_resort.setSingleShot(true);
    m_resort.setInterval(30);
    connect(&m_resort, &QTimer::timeout, this, &TFileListModel::Resort);
    connect(m_source, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_resort.isActive())
            m_resort.start();
    });
}

void TFileListModel::SetFolder(const QString &folder)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_sortKeys.clear();
    m_source->setRootPath(folder);
    invalidateFilter();
    Resort();
}

void TFileListModel::Resort()
{
    // Rows the filter lets in anew are appended, as insertions are, since sorting is not
    // dynamic: the order is made again at once.
    m_resort.stop();
    sort(0, Qt::AscendingOrder);
}

QModelIndex TFileListModel::RootIndex() const
{
    return mapFromSource(m_source->index(m_folder));
}

void TFileListModel::SetMasks(const QString &masks)
{
    if (masks == m_masks)
        return;
    m_masks = masks;
    m_masksUtf8 = masks.toUtf8();
    invalidateFilter();
    Resort();
}

bool TFileListModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = m_source->index(sourceRow, 0, sourceParent);
    const QString path = m_source->filePath(index);
    if (m_source->filePath(sourceParent) != m_folder || !sourceParent.isValid()) {
        // Above the folder only the path down to it is needed.
        return path == u"/" || m_folder == path || m_folder.startsWith(path.endsWith(u'/') ? path : path + u'/');
    }
    const QString name = m_source->fileName(index);
    if (name == u"..")
        return m_folder != u"/";
    if (m_source->isDir(index))
        return true;
    const QByteArray nameUtf8 = name.toUtf8();
    return MatchFileMasks(std::string_view(nameUtf8.constData(), static_cast<size_t>(nameUtf8.size())),
                          std::string_view(m_masksUtf8.constData(), static_cast<size_t>(m_masksUtf8.size())));
}

QCollatorSortKey TFileListModel::SortKey(const QString &name) const
{
    auto found = m_sortKeys.find(name);
    if (found == m_sortKeys.end()) {
        static QCollator collator = [] {
            QCollator c{QLocale()};
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        found = m_sortKeys.insert(name, collator.sortKey(name));
    }
    return found.value();
}

bool TFileListModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftFolder = m_source->isDir(left);
    const bool rightFolder = m_source->isDir(right);
    if (leftFolder != rightFolder)
        return leftFolder;
    const QString leftName = m_source->fileName(left);
    const QString rightName = m_source->fileName(right);
    if ((leftName == u"..") != (rightName == u".."))
        return leftName == u"..";
    // Copies (shared, cheap): the second look-up may grow the cache and move the first key.
    const QCollatorSortKey leftKey = SortKey(leftName);
    return leftKey.compare(SortKey(rightName)) < 0;
}

TFileListItem TFileListModel::Item(const QModelIndex &index) const
{
    TFileListItem item;
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return item;
    const QFileInfo info = m_source->fileInfo(source);
    item.Name = m_source->fileName(source);
    item.FullPath = m_folder == u"/" ? u'/' + item.Name : m_folder + u'/' + item.Name;
    item.IsFolder = info.isDir();
    if (item.IsFolder)
        item.Attributes |= TFileListItem::Folder;
    if (item.Name.startsWith(u'.') && item.Name != u"..")
        item.Attributes |= TFileListItem::Hidden;
    if (!info.isWritable())
        item.Attributes |= TFileListItem::ReadOnly;
    if (!info.isFile() && !info.isDir() && !info.isSymLink())
        item.Attributes |= TFileListItem::System;
    item.Size = info.isDir() ? 0 : info.size();
    item.Time = info.lastModified();
    return item;
}
