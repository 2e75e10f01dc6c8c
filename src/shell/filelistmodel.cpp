#include "filelistmodel.h"

#include "filemask.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Changes scattered over more places than this are shown as one new layout of the rows:
// one signal instead of thousands, each of which the view and the selection would handle.
constexpr size_t MaxRuns = 32;

struct TRun
{
    int First;
    int Last;
};

// How long changes are gathered before the folder is listed again: at least a moment, and
// as long as the last listing took, so that a folder that never stops changing costs a
// worker half its time at most.
constexpr int MinGatherMs = 50;
constexpr int MaxGatherMs = 2000;

void AddToRuns(std::vector<TRun> &runs, int row)
{
    if (!runs.empty() && runs.back().Last + 1 == row)
        runs.back().Last = row;
    else
        runs.push_back({row, row});
}

// Marks the entries masks lets through; folders pass any mask.
void MarkMatches(std::vector<TFolderEntry> &entries, const QByteArray &masks)
{
    const std::string_view list(masks.constData(), static_cast<size_t>(masks.size()));
    for (TFolderEntry &entry : entries) {
        const std::string_view name(entry.NativeName.constData(), static_cast<size_t>(entry.NativeName.size()));
        entry.Matches = entry.IsFolder || MatchFileMasks(name, list);
    }
}

} // namespace

// Where a listing hands its entries: the model while it lives. The lock keeps the model from
// going between the check and the posting; events posted to it go with it.
struct TFileListModel::TMailbox
{
    std::mutex Lock;
    TFileListModel *Model = nullptr;
};

TFileListModel::TFileListModel(QObject *parent) : QAbstractListModel(parent), m_mailbox(std::make_shared<TMailbox>())
{
    m_mailbox->Model = this;
    // A burst of changes is listed once, a moment after it began.
    m_gather.setSingleShot(true);
    m_gather.setInterval(MinGatherMs);
    connect(&m_gather, &QTimer::timeout, this, [this] { StartListing(false); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TFileListModel::FolderChanged);
}

TFileListModel::~TFileListModel()
{
    if (m_stop)
        *m_stop = true;
    std::lock_guard lock(m_mailbox->Lock);
    m_mailbox->Model = nullptr;
}

void TFileListModel::SetFolder(const QString &folder)
{
    if (folder == m_folder)
        return;
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_folder = folder;
    ++m_generation;
    m_dirty = false;
    m_gather.stop();
    m_gather.setInterval(MinGatherMs);
    beginResetModel();
    m_rows.clear();
    std::vector<TFolderEntry> shown = std::move(m_all);
    m_all.clear();
    endResetModel();
    Release(std::move(shown));
    StartListing(true);
}

void TFileListModel::FolderChanged(const QString &path)
{
    if (path != m_folder)
        return;
    if (m_listing)
        m_dirty = true; // listed again once this listing is in
    else if (!m_gather.isActive())
        m_gather.start();
}

void TFileListModel::StartListing(bool first)
{
    if (m_stop)
        *m_stop = true;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_listing = true;
    m_listingClock.start();
    // Watched before it is listed, so that no change falls between; a folder made again
    // after it went is watched anew.
    if (!m_watcher.directories().contains(m_folder))
        m_watcher.addPath(m_folder);

    // The masks are matched on the worker too; entries that arrive after the masks changed
    // are matched again.
    auto post = [mailbox = m_mailbox, generation = m_generation, masks = m_masksUtf8](
                    std::vector<TFolderEntry> &&entries, bool replace, bool last) {
        MarkMatches(entries, masks);
        std::lock_guard lock(mailbox->Lock);
        if (TFileListModel *model = mailbox->Model)
            QMetaObject::invokeMethod(
                model,
                [model, generation, entries = std::move(entries), masks, replace, last]() mutable {
                    model->Receive(generation, entries, masks, replace, last);
                },
                Qt::QueuedConnection);
    };
    // A first listing shows what it found so far now and then; a later one replaces the
    // whole list at once, since only the complete listing tells what went.
    std::thread([folder = m_folder, locale = QLocale(), stop = m_stop, first, post = std::move(post)] {
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        TFolderBatch batch;
        if (first)
            batch = [&post](std::vector<TFolderEntry> &&entries) { post(std::move(entries), false, false); };
        std::vector<TFolderEntry> entries = ListFolder(folder, collator, *stop, batch);
        if (!stop->load())
            post(std::move(entries), !first, true);
    }).detach();
}

void TFileListModel::Receive(quint64 generation, std::vector<TFolderEntry> &entries, const QByteArray &masks,
                             bool replace, bool last)
{
    if (generation != m_generation)
        return;
    if (masks != m_masksUtf8)
        MarkMatches(entries, m_masksUtf8);
    std::vector<TFolderEntry> all;
    if (replace) {
        all = std::move(entries);
    } else {
        // Copies of the entries shown so far: the rows point at them until the new ones show.
        all.reserve(m_all.size() + entries.size());
        std::merge(m_all.begin(), m_all.end(), std::make_move_iterator(entries.begin()),
                   std::make_move_iterator(entries.end()), std::back_inserter(all), EntryLess);
    }
    std::vector<TFolderEntry> shown = std::exchange(m_all, std::move(all));
    Show(Visible());
    Release(std::move(shown));
    if (last) {
        m_listing = false;
        m_gather.setInterval(static_cast<int>(std::clamp<qint64>(m_listingClock.elapsed(), MinGatherMs, MaxGatherMs)));
        if (m_dirty) {
            m_dirty = false;
            m_gather.start();
        }
    }
}

void TFileListModel::Release(std::vector<TFolderEntry> &&entries)
{
    // Freeing the thousands of names and keys of a big listing would cost the window a
    // noticeable moment; a worker does it (their counts are atomic, and no row points there).
    if (entries.size() > 1000)
        std::thread([doomed = std::move(entries)] {}).detach();
}

void TFileListModel::SetMasks(const QString &masks)
{
    if (masks == m_masks)
        return;
    m_masks = masks;
    m_masksUtf8 = masks.toUtf8();
    MarkMatches(m_all, m_masksUtf8);
    Show(Visible());
}

std::vector<const TFolderEntry *> TFileListModel::Visible() const
{
    std::vector<const TFolderEntry *> rows;
    rows.reserve(m_all.size());
    for (const TFolderEntry &entry : m_all)
        if (entry.Matches)
            rows.push_back(&entry);
    return rows;
}

void TFileListModel::Show(std::vector<const TFolderEntry *> rows)
{
    if (m_rows.empty()) {
        if (rows.empty())
            return;
        beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
        m_rows = std::move(rows);
        endInsertRows();
        return;
    }
    // Both lists are in order: one walk tells the rows that went, came or changed. The rows
    // shown still point at the entries they were made from.
    std::vector<TRun> removed;
    std::vector<TRun> inserted;
    std::vector<int> oldToNew(m_rows.size(), -1);
    int firstChanged = -1;
    int lastChanged = -1;
    size_t i = 0;
    size_t j = 0;
    while (i < m_rows.size() || j < rows.size()) {
        const int order = i == m_rows.size()  ? 1
                          : j == rows.size()  ? -1
                          : m_rows[i] == rows[j] ? 0
                                                 : CompareEntries(*m_rows[i], *rows[j]);
        if (order < 0) {
            AddToRuns(removed, static_cast<int>(i++));
        } else if (order > 0) {
            AddToRuns(inserted, static_cast<int>(j++));
        } else {
            if (m_rows[i] != rows[j] && EntryStateDiffers(*m_rows[i], *rows[j])) {
                if (firstChanged < 0)
                    firstChanged = static_cast<int>(j);
                lastChanged = static_cast<int>(j);
            }
            oldToNew[i++] = static_cast<int>(j++);
        }
    }

    if (removed.size() + inserted.size() > MaxRuns) {
        emit layoutAboutToBeChanged();
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &index : from) {
            const auto old = static_cast<size_t>(index.row());
            const int row = old < oldToNew.size() ? oldToNew[old] : -1;
            to.append(row < 0 ? QModelIndex() : createIndex(row, 0));
        }
        m_rows = std::move(rows);
        changePersistentIndexList(from, to);
        emit layoutChanged();
        return;
    }
    // Removals from the last, so that the earlier rows keep their numbers; then insertions
    // from the first, each at its final place.
    for (auto run = removed.rbegin(); run != removed.rend(); ++run) {
        beginRemoveRows({}, run->First, run->Last);
        m_rows.erase(m_rows.begin() + run->First, m_rows.begin() + run->Last + 1);
        endRemoveRows();
    }
    for (const TRun &run : inserted) {
        beginInsertRows({}, run.First, run.Last);
        m_rows.insert(m_rows.begin() + run.First, rows.begin() + run.First, rows.begin() + run.Last + 1);
        endInsertRows();
    }
    m_rows = std::move(rows);
    if (firstChanged >= 0)
        emit dataChanged(index(firstChanged), index(lastChanged));
}

int TFileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TFileListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows[static_cast<size_t>(index.row())]->Name;
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    return index.isValid() ? flags | Qt::ItemNeverHasChildren : flags;
}

TFileListItem TFileListModel::Item(const QModelIndex &index) const
{
    TFileListItem item;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return item;
    const TFolderEntry &entry = *m_rows[static_cast<size_t>(index.row())];
    item.Name = entry.Name;
    item.FullPath = m_folder == u"/" ? u'/' + item.Name : m_folder + u'/' + item.Name;
    item.IsFolder = entry.IsFolder;
    item.Attributes = entry.Attributes;
    item.Size = entry.Size;
    item.Time = QDateTime::fromMSecsSinceEpoch(entry.Time);
    return item;
}
