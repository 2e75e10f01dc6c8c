// Stands in for the program's main() in process tests: the same start-up object, with a
// window that only prints what it is asked to do. Ends when its standard input closes.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

#include "startup.h"

namespace {

void Print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto exitCode = TStartup::RunSwitches(argc, argv))
        return *exitCode;
    QCoreApplication app(argc, argv);
    TStartup startup;
    if (!startup.BecomeFirstInstance())
        return 0;
    Print(startup.Role() == TSingleInstance::TRole::First ? QStringLiteral("first") : QStringLiteral("alone"));
    startup.AttachWindow({
        .OpenFiles = [](const QStringList &files) { Print(QStringLiteral("open\t") + files.join(QLatin1Char('\t'))); },
        .BringToFront = [] { Print(QStringLiteral("front")); },
        .DocumentFiles = {},
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
