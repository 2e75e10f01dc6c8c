/*
 * Turns errno values and the reading layer's two refusal codes into Japanese messages for the
 * user. Unknown codes fall back to the number with the system's text; LoadFailureMessage builds on
 * FileErrorText for the full load-failure dialog text.
 */
#include "fileerrortext.h"

#include <cerrno>
#include <cstring>

#include "filebytes.h"

namespace {

QString LimitText()
{
    // MaxFileBytes is shown in whole megabytes; integer division drops any remainder.
    return QStringLiteral("上限 %1 MB").arg(MaxFileBytes / (1024 * 1024));
}

} // namespace

QString FileErrorText(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("ファイルまたはフォルダが見つかりません");
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが拒否されました");
    case ENOSPC: return QStringLiteral("ディスクの空き容量が不足しています");
    case EDQUOT: return QStringLiteral("ディスク使用量の上限を超えました");
    case EROFS: return QStringLiteral("読み取り専用のファイルシステムです");
    case EISDIR: return QStringLiteral("フォルダです");
    case ENOTDIR: return QStringLiteral("パスの途中がフォルダではありません");
    case ENAMETOOLONG: return QStringLiteral("パスが長すぎます");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます");
    case EIO: return QStringLiteral("入出力エラーが発生しました");
    // The reading layer's codes share this switch with errno values, and case labels must differ,
    // so they cannot equal any errno listed here.
    case ReadErrorNotRegular: return QStringLiteral("通常のファイルではありません");
    case ReadErrorTooLarge: return QStringLiteral("ファイルが大きすぎます（%1）").arg(LimitText());
    default: break;
    }
    // For any other code: the number plus strerror's text, decoded from the local 8-bit encoding.
    return QStringLiteral("エラー %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString LoadFailureMessage(const QString &path, int error)
{
    // Refused files get a sentence naming the reason; any other code is reported as a failed read
    // with FileErrorText's words.
    switch (error) {
    case ReadErrorNotRegular:
        return QStringLiteral("%1\nは通常のファイルではないため開けません。").arg(path);
    case ReadErrorTooLarge:
        return QStringLiteral("%1\nは大きすぎるため開けません（%2）。").arg(path, LimitText());
    default:
        return QStringLiteral("読み込みに失敗しました\n%1\n%2").arg(path, FileErrorText(error));
    }
}
