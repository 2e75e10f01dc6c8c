#include "commandregistry.h"

#include "commandicon.h"
#include "commandkeymap.h"

#include <QAction>
#include <QSet>

TCommandRegistry::TCommandRegistry(QObject *parent) : QObject(parent) {}

void TCommandRegistry::Register(std::span<const TCommandInfo> commands)
{
    for (const TCommandInfo &info : commands) {
        const QString name = QString::fromUtf8(info.Name);
        Q_ASSERT(!m_actions.contains(name));
        auto *action = new QAction(QString::fromUtf8(info.Caption), this);
        action->setObjectName(name);
        action->setStatusTip(action->text()); // the hint panel names the command under the mouse
        action->setCheckable(info.Checkable);
        action->setShortcut(QKeySequence::fromString(QString::fromUtf8(info.Shortcut), QKeySequence::PortableText));
        if (*info.Icon)
            action->setIcon(CommandIcon(QString::fromLatin1(info.Icon)));
        // Connected first, so that it runs before the handlers connected after registering.
        connect(action, &QAction::triggered, this, [this] {
            if (m_beforeCommand)
                m_beforeCommand();
        });
        m_actions.insert(name, action);
        m_info.insert(name, info);
        m_order.push_back(action);
    }
}

QAction *TCommandRegistry::Action(const QString &name) const { return m_actions.value(name, nullptr); }

const TCommandInfo *TCommandRegistry::Info(const QString &name) const
{
    auto it = m_info.constFind(name);
    return it == m_info.constEnd() ? nullptr : &it.value();
}

QString TCommandRegistry::SettingKey(const TCommandInfo &info)
{
    return QString::fromUtf8(info.Caption) + u'(' + QString::fromUtf8(info.Category) + u')';
}

void TCommandRegistry::ApplyHotKeys(const TCommandKeyMap &hotKeys)
{
    // Qt makes a shortcut that two actions hold dead for both: it goes to the first command.
    QSet<QKeySequence> taken;
    for (QAction *action : m_order) {
        const TCommandInfo &info = m_info[action->objectName()];
        const auto stored = hotKeys.Find(SettingKey(info).toStdString());
        const QString text = QString::fromUtf8(stored ? stored->c_str() : info.Shortcut);
        // Text that is no valid shortcut gives none (an unknown key name parses as empty).
        QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        if (!sequence.isEmpty()) {
            if (taken.contains(sequence))
                sequence = QKeySequence();
            else
                taken.insert(sequence);
        }
        action->setShortcut(sequence);
    }
    emit ShortcutsChanged();
}
