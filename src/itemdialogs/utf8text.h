#pragma once

#include <string>
#include <string_view>

#include <QString>

// The script model works in UTF-8 strings, the widgets in QString.
inline QString Qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialogs' tables leave some texts out (nullptr).
inline QString Qs(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

inline std::string Std(const QString &text)
{
    return text.toStdString();
}
