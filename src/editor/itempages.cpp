#include "itempages.h"

#include "linelist.h"

// Placeholder until the pages are built.
struct TItemPages::TViews
{
};

TItemPages::TItemPages(TLineList &lines, const TAppSettings &settings, QWidget *, QWidget *, QWidget *, QObject *parent)
    : QObject(parent), m_lines(lines), m_settings(settings), m_views(std::make_unique<TViews>())
{
}

TItemPages::~TItemPages() = default;

void TItemPages::Load(int kind) { m_kind = kind; }
void TItemPages::Commit(int) {}
void TItemPages::ClearItemList() { m_items.clear(); m_messages.clear(); }
void TItemPages::RefreshListPage(std::string_view) {}
void TItemPages::RefreshTreePage(std::string_view) {}
void TItemPages::RefreshMessagePage() {}
void TItemPages::BuildTreeNodes() {}
void TItemPages::PasteItemLine(const std::string &, int &, int &) {}
bool TItemPages::HasSelection() const { return false; }
void TItemPages::Copy() {}
void TItemPages::Cut() {}
void TItemPages::Delete() {}
void TItemPages::Paste() {}
void TItemPages::SelectAll() {}
void TItemPages::InvertSelection() {}
std::vector<int> TItemPages::SelectedRows() const { return {}; }
int TItemPages::CurrentRow() const { return -1; }
QWidget *TItemPages::View() const { return nullptr; }
void TItemPages::SetContextMenu(QMenu *) {}
