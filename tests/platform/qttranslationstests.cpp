// Qt's own texts follow the program's language.
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include "qttranslations.h"

TEST(QtTranslations, StandardTextsBecomeJapanese)
{
    auto &app = *QCoreApplication::instance();
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    ASSERT_TRUE(InstallQtTranslations(app));
    // The standard buttons and the file dialog's labels.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    for (QTranslator *translator : app.findChildren<QTranslator *>())
        QCoreApplication::removeTranslator(translator);
}
