#include "commandicon.h"

#include <QFile>

// The pictures live in a static library, whose resource registration the linker would drop
// unless something refers to it. (The macro may not stand inside a namespace.)
static void InitIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace {

// The sizes of the program's own pictures (icons/<size>/<name>.png).
constexpr int OwnSizes[] = {16, 24, 32, 48};

} // namespace

QIcon CommandIcon(const QString &name)
{
    // A theme answers a name it lacks with the picture of a shorter one (document-save for
    // document-save-all), which would make two commands look alike.
    if (const QIcon themed = QIcon::fromTheme(name); !themed.isNull() && themed.name() == name)
        return themed;
    InitIconResources();
    QIcon own;
    for (int size : OwnSizes) {
        const QString file = QStringLiteral(":/tessarin/icons/%1/%2.png").arg(size).arg(name);
        if (QFile::exists(file))
            own.addFile(file, QSize(size, size));
    }
    return own;
}
