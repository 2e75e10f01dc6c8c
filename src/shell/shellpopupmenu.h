#pragma once

#include <QPoint>
#include <QStringList>

#include <optional>

class QMenu;
class QWidget;

// The context menu of files and folders: "開く", "既定のアプリケーションで開く",
// "フォルダを開く", "パスをコピー", "名前の変更" (one entry only), "ゴミ箱へ移動",
// "プロパティ". Shown at point (else at the mouse cursor) for the owner window; a path that
// does not exist shows no menu.
void ShowShellContextMenu(QWidget *owner, const QStringList &paths, std::optional<QPoint> point = std::nullopt);

// The same menu built but not shown (the caller runs it); nothing for paths that do not all
// exist. The menu deletes itself when it closes.
QMenu *CreateShellContextMenu(QWidget *owner, const QStringList &paths);
