// The add-item and edit-item commands on the key/value pages: the message dialog opens, and
// its OK is written back, shown at once and undone as one step.
#include "shelltestutil.h"

#include "editor.h"
#include "itempages.h"
#include "linelist.h"
#include "messagedialog.h"
#include "onelinememo.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

const QByteArray Script = "[Messages]\r\nButtonOK   =Fine\r\n#ifdef Big\r\nButtonNo=x\r\n#endif\r\nButtonYes=Sure\r\n\r\n"
                          "[Code]\r\nbegin end.\r\n";

constexpr const char *ItemCommandNames[] = {"aaAddItem", "aaEditItem"};

std::string States(TMainForm &form)
{
    return EnabledStates(form, ItemCommandNames);
}

// Answers the message dialog: records what it loaded, sets the fields given (null: left)
// and presses OK.
TModalAnswers::TAnswer Answer(QString identifier, QString text, QString *loaded = nullptr, bool *addMode = nullptr)
{
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<TMessageDialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        if (loaded)
            *loaded = dialog->Identifier() + u'=' + dialog->Text();
        if (addMode)
            *addMode = dialog->AddMode();
        if (!identifier.isNull())
            dialog->IdentifierBox()->setEditText(identifier);
        if (!text.isNull())
            dialog->TextMemo()->setPlainText(text);
        dialog->accept();
    };
}

TEST(MessageCommands, AddAndEditOnTheKeyValuePages)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("m.iss"), Script));
    const std::string original = editor->Lines().Text();
    RunCommand(form, "aaMoveMessages");
    auto *list = qobject_cast<QAbstractItemView *>(editor->ItemPages().View());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(States(form), "11");

    // An unchanged OK changes nothing.
    QString loaded;
    TModalAnswers answers;
    answers.Then(Answer({}, {}, &loaded));
    RunCommand(form, "aaEditItem");
    EXPECT_EQ(loaded, QStringLiteral("ButtonYes=Sure"));
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->Lines().Text(), original);

    // Both entries get the new text; only their lines change, and the page shows it.
    list->selectAll();
    answers.Then(Answer({}, QStringLiteral("Yes"), &loaded));
    RunCommand(form, "aaEditItem");
    EXPECT_EQ(loaded, QStringLiteral("="));
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->Lines().Text(), "[Messages]\r\nButtonOK=Yes\r\n#ifdef Big\r\nButtonNo=x\r\n#endif\r\n"
                                      "ButtonYes=Yes\r\n\r\n[Code]\r\nbegin end.\r\n");
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), QStringLiteral("Yes"));

    // Adding puts one line under the entries and shows it as a row.
    bool addMode = false;
    answers.Then(Answer(QStringLiteral("BeveledLabel"), QStringLiteral("Tessarin"), nullptr, &addMode));
    RunCommand(form, "aaAddItem");
    EXPECT_TRUE(addMode);
    EXPECT_EQ(editor->Lines().Get(6), "BeveledLabel=Tessarin");
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->index(2, 0).data().toString(), QStringLiteral("BeveledLabel"));

    // The other key/value page creates its section when adding.
    RunCommand(form, "aaMoveCustomMessages");
    EXPECT_EQ(States(form), "10");
    answers.Then(Answer(QStringLiteral("Hello"), QStringLiteral("World")));
    RunCommand(form, "aaAddItem");
    EXPECT_EQ(editor->Lines().Get(8), "[CustomMessages]");
    EXPECT_EQ(editor->Lines().Get(9), "Hello=World");
    EXPECT_EQ(qobject_cast<QAbstractItemView *>(editor->ItemPages().View())->model()->rowCount(), 1);
    EXPECT_EQ(answers.Left(), 0u);

    // Each dialog's OK is one undo step.
    RunCommand(form, "aaMoveScript");
    for (int i = 0; i < 3; ++i)
        editor->SynEdit1()->undo();
    EXPECT_EQ(editor->Lines().Text(), original);
}

} // namespace
