/*
 * Builds a form of controls from a TSetupPage's field definitions and keeps the two in step. The
 * constructor runs Build, which lays out panels, groups and rows and calls MakeControls for each
 * field. It then runs Connect, which routes each control's change signal to UserEdit with that
 * field's index. Fill copies the page's values into the controls with m_filling set, so the
 * signals this causes are ignored, and records those values in m_loaded. UserEdit writes a
 * control's value back through the page's Edit calls, clears Changed when the value is back at
 * what Fill showed, and emits Edited only on a real change.
 */
#include "directiveform.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "colourbutton.h"
#include "formcombobox.h"
#include "formscrollarea.h"
#include "scriptstrings.h"
#include "updownedit.h"
#include "utf8text.h"

namespace {

// Every group box and every loose block of rows uses this layout: fields stretch to the full
// width, and labels stay to the left instead of wrapping above their fields.
QFormLayout *NewFormLayout()
{
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

QGroupBox *NewGroup(const QString &title, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setFocusPolicy(Qt::ClickFocus); // a click on the group takes the focus from a field
    return group;
}

// A script's value as an entry of a list: the same spelling, without regard to case.
int FindEntry(const QComboBox *combo, const QString &text)
{
    // The first matching entry wins, so of two entries that differ only in case, the earlier one
    // is chosen.
    for (int i = 0; i < combo->count(); ++i) {
        if (SameName(Std(combo->itemText(i)), Std(text)))
            return i;
    }
    // SetComboText passes -1 to setCurrentIndex, which clears the selection and keeps the typed
    // text.
    return -1;
}

// Editable with NoInsert: the entries are only suggestions, and typed text becomes the value
// without being added to the list.
TFormComboBox *NewCombo(QWidget *parent, std::span<const std::string_view> entries)
{
    auto *combo = new TFormComboBox(parent);
    for (const auto entry : entries)
        combo->addItem(Qs(entry));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // What the user types is what the script gets: no completion changing it on the way.
    combo->setCompleter(nullptr);
    return combo;
}

// Selecting the entry replaces the edit text with the entry's own spelling, so setEditText runs
// second to restore the exact text: "YES" matched to the entry "yes" still shows "YES".
void SetComboText(TFormComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(FindEntry(combo, text));
    combo->setEditText(text);
}

} // namespace

// m_controls can be sized from m_page.Count() because m_page is declared, and so constructed,
// first. Connect runs after Build because it needs every control to exist.
TDirectiveForm::TDirectiveForm(TSetupPage page, TFormArrangement arrangement, QWidget *host, QObject *parent)
    : QObject(parent), m_page(std::move(page)), m_arrangement(arrangement),
      m_controls(static_cast<size_t>(m_page.Count()))
{
    Build(host);
    for (int i = 0; i < m_page.Count(); ++i)
        Connect(i);
}

// The caller gets the scroll area, which Build uses as the whole form in the panel arrangement.
// m_panels keeps the inner widget, whose QVBoxLayout receives the rows.
QWidget *TDirectiveForm::NewPanel(const QString &tabCaption)
{
    auto *area = new TFormScrollArea;
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    area->setWidget(panel);
    if (m_tabs)
        m_tabs->addTab(area, tabCaption);
    m_panels.push_back(panel);
    return area;
}

void TDirectiveForm::Build(QWidget *host)
{
    // Built apart and then put on the page: the controls of a page already shown would
    // otherwise stay hidden until the next pass of the event loop.
    QWidget *outer = nullptr;
    if (m_arrangement == TFormArrangement::Tabs) {
        m_tabs = new QTabWidget;
        m_tabs->setObjectName(QStringLiteral("SetupTabs"));
        m_tabs->setUsesScrollButtons(true);
        m_tabs->setElideMode(Qt::ElideNone);
        m_tabs->tabBar()->setExpanding(false);
        outer = m_tabs;
    } else {
        outer = NewPanel({});
    }

    // These hold the previous field's Tab and Group, so only a change between neighbouring fields
    // opens a new tab or box. A tab name that comes back after another one gets a second tab.
    std::string_view tab, group;
    QFormLayout *form = nullptr;
    auto panelLayout = [this] { return static_cast<QVBoxLayout *>(m_panels.back()->layout()); };
    for (int i = 0; i < m_page.Count(); ++i) {
        const TFieldDef &def = m_page.Def(i);
        // m_panels.empty() catches the first field, whose Tab may equal the empty starting value.
        if (m_arrangement == TFormArrangement::Tabs && (m_panels.empty() || def.Tab != tab)) {
            NewPanel(Qs(def.Tab));
            form = nullptr;
            group = {};
        }
        QWidget *parent = m_panels.back();
        // In the Groups arrangement the Tab names the box and a field's Group plays no part in the
        // layout. m_groups.empty() catches the first field here.
        if (m_arrangement == TFormArrangement::Groups) {
            if (m_groups.empty() || def.Tab != tab) {
                auto *box = NewGroup(Qs(def.Tab), parent);
                m_groups.push_back(box);
                form = NewFormLayout();
                box->setLayout(form);
                panelLayout()->addWidget(box);
            }
            parent = m_groups.back();
        } else if (def.Group != group) {
            form = nullptr;
            if (!def.Group.empty()) {
                auto *box = NewGroup(Qs(def.Group), parent);
                m_groups.push_back(box);
                form = NewFormLayout();
                box->setLayout(form);
                panelLayout()->addWidget(box);
            }
        }
        // A grouped field's controls are created inside the current box, which is the last one
        // opened.
        if (!def.Group.empty() && m_arrangement != TFormArrangement::Groups)
            parent = m_groups.back();
        if (!form) {
            form = NewFormLayout();
            panelLayout()->addLayout(form);
        }
        tab = def.Tab;
        group = def.Group;

        MakeControls(i, parent);
        auto &controls = m_controls[static_cast<size_t>(i)];
        // An empty Caption falls back to the field's Name.
        const QString caption = Qs(def.Caption.empty() ? def.Name : def.Caption);
        // A check box shows its caption as its own text, so its row has no separate label.
        if (def.Kind == TFieldKind::YesNo) {
            form->addRow(controls.Row);
        } else {
            auto *label = new QLabel(caption, parent);
            // The buddy lets the label's mnemonic move the focus to the control.
            label->setBuddy(controls.Main);
            form->addRow(label, controls.Row);
        }
    }
    // The stretch after the last row keeps the rows packed at the top of each panel.
    for (QWidget *panel : m_panels)
        static_cast<QVBoxLayout *>(panel->layout())->addStretch(1);

    // A host with a box layout takes the form as a stretching child; any other host only becomes
    // its parent. Qt hides a widget whose parent changes, so show() follows in both cases.
    if (auto *hostLayout = qobject_cast<QBoxLayout *>(host->layout()))
        hostLayout->addWidget(outer, 1);
    else
        outer->setParent(host);
    outer->show();
}

void TDirectiveForm::MakeControls(int index, QWidget *parent)
{
    const TFieldDef &def = m_page.Def(index);
    auto &controls = m_controls[static_cast<size_t>(index)];
    controls.Row = new QHBoxLayout;
    // Text and Choice fields get an up-down edit for an UpDown list, a drop-down when they have
    // entries or any other list kind, and a plain line edit otherwise. A version pair gets two
    // drop-downs, the second built from Entries2.
    switch (def.Kind) {
    case TFieldKind::YesNo:
        controls.Main = new QCheckBox(Qs(def.Caption.empty() ? def.Name : def.Caption), parent);
        break;
    case TFieldKind::Text:
    case TFieldKind::Choice:
        if (def.List == TFieldList::UpDown)
            controls.Main = new TUpDownEdit(parent);
        else if (!def.Entries.empty() || def.List != TFieldList::None)
            controls.Main = NewCombo(parent, def.Entries);
        else
            controls.Main = new QLineEdit(parent);
        break;
    case TFieldKind::VersionPair:
        controls.Main = NewCombo(parent, def.Entries);
        controls.Second = NewCombo(parent, def.Entries2);
        break;
    case TFieldKind::Colour:
        controls.Main = new TColourButton(parent);
        break;
    }
    // Each control is named after its field, and the second list gets the name with "2" appended.
    controls.Main->setObjectName(Qs(def.Name));
    // Check boxes and colour buttons keep their natural width, with a stretch added after them;
    // every other control fills the row.
    controls.Row->addWidget(controls.Main, def.Kind == TFieldKind::YesNo || def.Kind == TFieldKind::Colour ? 0 : 1);
    if (controls.Second) {
        controls.Second->setObjectName(Qs(def.Name) + QStringLiteral("2"));
        controls.Row->addWidget(controls.Second, 1);
    }
    if (def.Kind == TFieldKind::YesNo || def.Kind == TFieldKind::Colour)
        controls.Row->addStretch(1);
}

void TDirectiveForm::Connect(int index)
{
    const auto &controls = m_controls[static_cast<size_t>(index)];
    auto edited = [this, index] { UserEdit(index); };
    // Only the first cast that succeeds is connected, and every signal leads to UserEdit with the
    // same index.
    if (auto *check = qobject_cast<QCheckBox *>(controls.Main))
        connect(check, &QCheckBox::toggled, this, edited);
    else if (auto *line = qobject_cast<QLineEdit *>(controls.Main))
        connect(line, &QLineEdit::textChanged, this, edited);
    else if (auto *upDown = qobject_cast<TUpDownEdit *>(controls.Main))
        connect(upDown, &TUpDownEdit::TextChanged, this, edited);
    else if (auto *colour = qobject_cast<TColourButton *>(controls.Main))
        connect(colour, &TColourButton::ColourChosen, this, edited);
    else if (auto *combo = qobject_cast<TFormComboBox *>(controls.Main))
        connect(combo, &QComboBox::currentTextChanged, this, edited);
    // A version pair's second list also calls UserEdit, which rereads both lists, so a change to
    // either list writes the pair.
    if (auto *second = qobject_cast<TFormComboBox *>(controls.Second))
        connect(second, &QComboBox::currentTextChanged, this, edited);
}

void TDirectiveForm::UserEdit(int index)
{
    // Signals raised by Fill or SetListEntries are not user edits and leave the page alone.
    if (m_filling)
        return;
    // A copy taken before the Edit call, so the change test below compares against the old value.
    const TFieldValue before = m_page.Value(index);
    const auto &controls = m_controls[static_cast<size_t>(index)];
    switch (m_page.Def(index).Kind) {
    case TFieldKind::YesNo:
        m_page.EditChecked(index, static_cast<QCheckBox *>(controls.Main)->isChecked());
        break;
    case TFieldKind::Text:
    case TFieldKind::Choice:
        // Text and Choice are read through FieldText by the field's Name, which treats a line
        // edit, an up-down edit and a drop-down alike.
        m_page.EditText(index, Std(FieldText(m_page.Def(index).Name)));
        break;
    case TFieldKind::VersionPair:
        m_page.EditVersion(index, Std(static_cast<QComboBox *>(controls.Main)->currentText()),
                           Std(static_cast<QComboBox *>(controls.Second)->currentText()));
        break;
    case TFieldKind::Colour:
        m_page.EditColour(index, static_cast<TColourButton *>(controls.Main)->Colour());
        break;
    }
    // Only the shown parts are compared; the Changed flag is left out.
    auto same = [](const TFieldValue &a, const TFieldValue &b) {
        return a.Text == b.Text && a.Text2 == b.Text2 && a.Checked == b.Checked && a.Colour == b.Colour;
    };
    TFieldValue &after = m_page.Value(index);
    // Back at what the script says: nothing to write (a rewrite could still change the line,
    // e.g. remove "CreateAppDir=yes" as a default).
    if (index < static_cast<int>(m_loaded.size()) && same(after, m_loaded[static_cast<size_t>(index)]))
        after.Changed = false;
    // A check box toggled and toggled back emits Edited both times, but the second toggle also
    // clears Changed.
    if (!same(after, before))
        emit Edited();
}

void TDirectiveForm::Fill(bool fixedLists)
{
    m_filling = true;
    // The page's values are recorded before any control is touched; because UserEdit is muted,
    // they still describe the script when the loop ends.
    m_loaded.clear();
    for (int i = 0; i < m_page.Count(); ++i)
        m_loaded.push_back(m_page.Value(i));
    for (int i = 0; i < m_page.Count(); ++i) {
        const TFieldDef &def = m_page.Def(i);
        const TFieldValue &value = m_page.Value(i);
        const auto &controls = m_controls[static_cast<size_t>(i)];
        const QString text = QString::fromStdString(value.Text);
        if (auto *check = qobject_cast<QCheckBox *>(controls.Main))
            check->setChecked(value.Checked);
        else if (auto *line = qobject_cast<QLineEdit *>(controls.Main))
            line->setText(text);
        else if (auto *upDown = qobject_cast<TUpDownEdit *>(controls.Main))
            upDown->SetText(text);
        else if (auto *colour = qobject_cast<TColourButton *>(controls.Main))
            colour->SetColour(value.Colour);
        else if (auto *combo = qobject_cast<TFormComboBox *>(controls.Main))
            FillChoice(i, combo, text, fixedLists && def.FixedList);
        if (auto *second = qobject_cast<TFormComboBox *>(controls.Second))
            SetComboText(second, QString::fromStdString(value.Text2));
    }
    m_filling = false;
}

void TDirectiveForm::FillChoice(int index, TFormComboBox *combo, const QString &text, bool fixedList)
{
    const TFieldDef &def = m_page.Def(index);
    // A field without a fixed list only shows the text in its editable drop-down.
    if (!def.FixedList) {
        SetComboText(combo, text);
        return;
    }
    // The list is rebuilt each time, so that a value only one script had does not stay.
    combo->clear();
    for (const auto entry : def.Entries)
        combo->addItem(Qs(entry));
    // With fixedLists off, the same field stays editable and free text is kept as typed.
    combo->setEditable(!fixedList);
    if (!fixedList) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        SetComboText(combo, text);
        return;
    }
    // Under a fixed list, a script value missing from the list becomes an extra entry: with
    // entries "a" and "b" and the value "c", the list reads a, b, c and index 2 is selected.
    int found = FindEntry(combo, text);
    if (found < 0) {
        combo->addItem(text);
        found = combo->count() - 1;
    }
    combo->setCurrentIndex(found);
}

int TDirectiveForm::Index(std::string_view name) const
{
    return m_page.IndexOf(name);
}

QWidget *TDirectiveForm::Control(std::string_view name) const
{
    const int index = Index(name);
    // An unknown name gives -1 from the page and so nullptr here.
    return index < 0 ? nullptr : m_controls[static_cast<size_t>(index)].Main;
}

QLineEdit *TDirectiveForm::LineEdit(std::string_view name) const
{
    return qobject_cast<QLineEdit *>(Control(name));
}

TFormComboBox *TDirectiveForm::Combo(std::string_view name, int which) const
{
    const int index = Index(name);
    if (index < 0)
        return nullptr;
    const auto &controls = m_controls[static_cast<size_t>(index)];
    // which 0 picks the main control and any other value the second list; the result is nullptr
    // when that control is not a TFormComboBox.
    return qobject_cast<TFormComboBox *>(which == 0 ? controls.Main : controls.Second);
}

QCheckBox *TDirectiveForm::CheckBox(std::string_view name) const
{
    return qobject_cast<QCheckBox *>(Control(name));
}

TColourButton *TDirectiveForm::ColourButton(std::string_view name) const
{
    return qobject_cast<TColourButton *>(Control(name));
}

TUpDownEdit *TDirectiveForm::UpDown(std::string_view name) const
{
    return qobject_cast<TUpDownEdit *>(Control(name));
}

QString TDirectiveForm::FieldText(std::string_view name) const
{
    QWidget *control = Control(name);
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    if (auto *upDown = qobject_cast<TUpDownEdit *>(control))
        return upDown->Text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    // Check boxes, colour buttons and unknown names have no text.
    return {};
}

void TDirectiveForm::SetFieldText(std::string_view name, const QString &text)
{
    // Signals stay connected, so UserEdit runs and the page records an edit.
    QWidget *control = Control(name);
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->setText(text);
    else if (auto *upDown = qobject_cast<TUpDownEdit *>(control))
        upDown->SetText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A locked list can only select: findText is case-sensitive by default, unlike FindEntry,
        // and a text that is not an entry clears the selection.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    }
}

void TDirectiveForm::SetListEntries(std::string_view name, const QStringList &entries)
{
    TFormComboBox *combo = Combo(name);
    if (!combo)
        return;
    // Clearing and refilling the list changes its current text; m_filling keeps that from counting
    // as an edit, and the old text is put back afterwards.
    m_filling = true;
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(entries);
    SetComboText(combo, text);
    m_filling = false;
}

void TDirectiveForm::AddHelper(std::string_view name, QWidget *helper)
{
    const int index = Index(name);
    // name must be a field of the page.
    Q_ASSERT(index >= 0);
    auto &controls = m_controls[static_cast<size_t>(index)];
    // The helper gets the same parent as the field's control and sits after it on the control's
    // row.
    helper->setParent(controls.Main->parentWidget());
    controls.Row->addWidget(helper);
}

QGroupBox *TDirectiveForm::Group(std::string_view caption) const
{
    // Titles are compared exactly and the first match is returned; in the Groups arrangement the
    // titles are the Tab names.
    for (QGroupBox *group : m_groups) {
        if (group->title() == Qs(caption))
            return group;
    }
    return nullptr;
}

QWidget *TDirectiveForm::FirstControl() const
{
    QWidget *panel = m_panels.front();
    // In the Tabs arrangement NewPanel adds the tab and pushes its panel together, so a tab index
    // is also an index into m_panels.
    if (m_tabs && m_tabs->currentIndex() >= 0)
        panel = m_panels[static_cast<size_t>(m_tabs->currentIndex())];
    // Fields are searched in page order, so the result is the first field whose control lies
    // inside that panel.
    for (const auto &controls : m_controls) {
        if (panel->isAncestorOf(controls.Main))
            return controls.Main;
    }
    return nullptr;
}
