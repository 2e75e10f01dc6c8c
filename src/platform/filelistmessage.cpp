/*
 * Packs file names into one UTF-8 byte message with a NUL after each name, and unpacks it. The
 * encoder ends every name with NUL, so the decoder's rule of dropping unterminated trailing bytes
 * never loses a name it sent.
 */
#include "filelistmessage.h"

QByteArray EncodeFileList(const QStringList &files)
{
    QByteArray message;
    for (const QString &file : files) {
        message += file.toUtf8();
        message += '\0';
    }
    return message;
}

QStringList DecodeFileList(const QByteArray &message)
{
    QStringList files;
    qsizetype start = 0;
    for (qsizetype end = message.indexOf('\0'); end >= 0; end = message.indexOf('\0', start)) {
        if (end > start)
            files.append(QString::fromUtf8(message.constData() + start, end - start));
        start = end + 1;
    }
    return files;
}
