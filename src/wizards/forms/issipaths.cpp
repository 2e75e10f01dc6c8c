#include "issipaths.h"

#include <QStringList>

QString IssiQtFilter(QStringView filter)
{
    const QList<QStringView> parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString caption = parts[i].toString();
        // Qt reads the patterns from the caption's parentheses; one without them gets them.
        if (caption.contains(u'('))
            filters << caption;
        else
            filters << caption + QStringLiteral(" (") + parts[i + 1].toString().replace(u';', u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}
