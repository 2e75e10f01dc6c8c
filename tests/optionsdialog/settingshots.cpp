// Writes a picture of each page of the options dialog into the folder given as the first
// argument (page00.png ...), with the settings root given as the second, for checking the
// layout by eye.
#include <QApplication>
#include <QDir>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "settingform.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    TSettingFormContext context;
    context.SettingFolder = std::string(argv[2]) + "/Setting";
    context.ThemeInUse = QApplication::style()->name();
    for (const char *row : {"上書き保存(ファイル)", "開く(ファイル)", "検索(検索)", "設定(ツール)"})
        context.Rows.push_back({QString::fromUtf8(row), app.style()->standardIcon(QStyle::SP_FileIcon),
                                QStringLiteral("Ctrl+S"), true});
    context.Rows.push_back({QStringLiteral("メモ帳(ユーザーツール)"), QIcon(), QString(), false});
    TSettingForm form(context);
    form.show();
    int page = 0;
    for (QTreeWidgetItemIterator it(form.PageTree()); *it; ++it, ++page) {
        form.PageTree()->setCurrentItem(*it);
        QApplication::processEvents();
        form.grab().save(QStringLiteral("%1/page%2.png").arg(out).arg(page, 2, 10, QLatin1Char('0')));
    }
    return 0;
}
