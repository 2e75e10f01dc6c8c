#pragma once

#include <QDialog>

#include <atomic>
#include <memory>

class QFormLayout;
class QLabel;

// The properties of one file, folder or volume: name, folder, type, size, modification
// time, permissions and owner; for a volume's root also its file system, capacity and free
// space. A folder's total size is counted on a thread of its own, stopped when the dialog
// closes.
class TFilePropertiesForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFilePropertiesForm(const QString &path, QWidget *parent = nullptr);
    ~TFilePropertiesForm() override;

    // The value shown for a caption ("サイズ"), for tests.
    QString Value(const QString &caption) const;
    bool Counting() const { return m_counting; }

private:
    QLabel *AddRow(const QString &caption, const QString &value);
    void StartCounting(const QString &folder);

    QFormLayout *m_form = nullptr;
    QLabel *m_size = nullptr;
    bool m_counting = false;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};

// "1,234,567 バイト (1.2 MB)".
QString SizeText(qint64 bytes);
