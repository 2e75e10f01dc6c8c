#include "formpages.h"

#include "linelist.h"

// Placeholder until the forms are built: shows nothing, writes nothing.
struct TFormPages::TForms
{
};

TFormPages::TFormPages(TLineList &lines, const TAppSettings &settings, std::function<QString()> documentFile,
                       QWidget *, QWidget *, QWidget *, QObject *parent)
    : QObject(parent), m_lines(lines), m_settings(settings), m_documentFile(std::move(documentFile)),
      m_forms(std::make_unique<TForms>())
{
}

TFormPages::~TFormPages() = default;

void TFormPages::Load(int) {}

bool TFormPages::Commit(int)
{
    return false;
}

QWidget *TFormPages::FocusWidget(int) const
{
    return nullptr;
}
