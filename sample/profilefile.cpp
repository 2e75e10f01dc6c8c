/*
 * Reads one value from an INI-style profile. ReadString reads and decodes the whole file on each
 * call, then walks it line by line. Trimmed drops spaces and tabs, and SameName compares section
 * and key names without regard to case. PathForProgram names the profile that belongs to a program
 * file.
 */
#include "profilefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>

namespace {

// UTF-16 and UTF-8 by their marks, then UTF-8 when it decodes cleanly; anything else is
// taken for Shift_JIS, the code page such files were written in on the systems Pindle
// comes from.
QString DecodeProfile(const QByteArray &bytes)
{
    // A byte-order mark decides the encoding and is removed before decoding.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringConverter::Utf8)(bytes.mid(3));

    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    // hasError is checked only after the whole input has been decoded.
    if (!utf8.hasError())
        return text;
    // When the Qt build has no Shift_JIS converter, the decoder is invalid and Latin-1 is used
    // instead.
    QStringDecoder sjis("Shift_JIS");
    if (sjis.isValid())
        return sjis(bytes);
    return QString::fromLatin1(bytes);
}

QStringView Trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && (s[begin] == u' ' || s[begin] == u'\t'))
        ++begin;
    while (end > begin && (s[end - 1] == u' ' || s[end - 1] == u'\t'))
        --end;
    return s.sliced(begin, end - begin);
}

bool SameName(QStringView a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TProfileFile::TProfileFile(QString path)
    : m_path(std::move(path))
{
}

QString TProfileFile::ReadString(const QString &section, const QString &key) const
{
    QFile file(m_path);
    // An unreadable file gives the same empty result as a missing key.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = DecodeProfile(file.readAll());

    // Only the first section of that name counts, as with the Windows profile functions.
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = Trimmed(QStringView(text).sliced(pos, end - pos));
        pos = end;
        // "\r\n" counts as one line end, and a lone "\r" or "\n" counts as one too.
        if (pos < text.size() && text[pos] == u'\r')
            ++pos;
        if (pos < text.size() && text[pos] == u'\n')
            ++pos;

        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            // A header after the matching section ends the search.
            if (inSection)
                return {};
            // "[ Files ] x" gives Files. Without a ']', the rest of the line is taken as the name.
            const qsizetype close = line.lastIndexOf(u']');
            const QStringView name =
                Trimmed(close > 0 ? line.sliced(1, close - 1) : line.sliced(1));
            inSection = SameName(name, section);
            continue;
        }
        if (!inSection)
            continue;

        const qsizetype eq = line.indexOf(u'=');
        if (!SameName(Trimmed(eq < 0 ? line : line.first(eq)), key))
            continue;
        // A matching key with no '=' gives an empty value.
        if (eq < 0)
            return {};
        QStringView value = Trimmed(line.sliced(eq + 1));
        // "\"abc\"" gives abc. Unmatched quotes are kept.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
            && value.back() == value.front())
            value = value.sliced(1, value.size() - 2);
        return value.toString();
    }
    return {};
}

QString TProfileFile::PathForProgram(const QString &programFilePath)
{
    const QFileInfo program(programFilePath);
    // completeBaseName drops only the last suffix, so /opt/a.b.bin gives /opt/a.b.ini.
    return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".ini");
}
