#include "commandstate.h"

#include "commandregistry.h"
#include "shellcommands.h"

#include <QAction>

namespace {

void Enable(const TCommandRegistry &registry, const char *name, bool enabled)
{
    if (QAction *action = registry.Action(QString::fromLatin1(name)))
        action->setEnabled(enabled);
}

void Check(const TCommandRegistry &registry, const QString &name, bool checked)
{
    if (QAction *action = registry.Action(name))
        action->setChecked(checked);
}

} // namespace

void ApplyCommandState(const TCommandRegistry &registry, const TCommandState &state)
{
    const bool document = state.HasDocument;
    for (const char *name : {"aaSave", "aaSaveAs", "aaAllSave", "aaClose", "aaAllClose", "aaWndTate2", "aaWndYoko2",
                             "aaBunKaijyo", "aaSectionList"})
        Enable(registry, name, document);
    for (const char *name : PageCommandNames())
        Enable(registry, name, document);
    Enable(registry, "aaReload", document && state.DocumentFileExists);
    Check(registry, QStringLiteral("aaSectionList"), document && state.SectionListShown);

    for (auto it = state.Shown.constBegin(); it != state.Shown.constEnd(); ++it)
        Check(registry, it.key(), it.value());
}
