#include "pindledialog.h"

#include "pindleicon.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// The Japanese UI font that stands in for the one the dialog was laid out with.
constexpr int DialogPointSize = 9;

} // namespace

TPindleDialog::TPindleDialog(QString profilePath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
    , m_profile(std::move(profilePath))
{
    setWindowTitle(QStringLiteral("Pindle2"));
    setWindowIcon(PindleIcon());
    setFont(QFont(QStringLiteral("Noto Sans CJK JP"), DialogPointSize));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_sample = new QLabel(QStringLiteral("サンプルサンプル"), this);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_backUp = new QPushButton(QStringLiteral("BackUp"), this);
    m_backUp->setObjectName(QStringLiteral("backUp"));

    // Sizes and gaps are set by ApplyDialogUnits; only the shape is fixed here: the text
    // a little above the middle, BackUp at the left and OK, Cancel at the right below it.
    m_layout = new QVBoxLayout(this);
    m_topSpace = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_layout->addSpacerItem(m_topSpace);
    m_labelRow = new QHBoxLayout;
    m_labelIndent = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_labelRow->addSpacerItem(m_labelIndent);
    m_labelRow->addWidget(m_sample);
    m_labelRow->addStretch();
    m_layout->addLayout(m_labelRow);
    m_middleSpace = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout->addSpacerItem(m_middleSpace);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addWidget(m_backUp);
    m_buttonGap = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_buttonRow->addSpacerItem(m_buttonGap);
    m_buttonRow->addWidget(m_ok);
    m_buttonRow->addWidget(m_cancel);
    m_layout->addLayout(m_buttonRow);

    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_backUp);
    m_ok->setFocus();

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_backUp, &QPushButton::clicked, this, &TPindleDialog::ShowBackUp);

    ApplyDialogUnits();
}

void TPindleDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_layout)
        ApplyDialogUnits();
}

void TPindleDialog::ShowBackUp()
{
    // No owner, as a stand-alone notice; plain text, so a value is never read as markup.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("INIの中身"),
                    m_profile.ReadString(QStringLiteral("BackUP"), QStringLiteral("BackUP")),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Dialog units as Windows defines them: a quarter of the average width of the Latin
// letters and an eighth of the line height of the dialog's font. The dialog is 195 x 77
// units; the controls sit at the unit positions of the original layout, but every control
// grows with its text, and the window with its controls.
void TPindleDialog::ApplyDialogUnits()
{
    const QFontMetricsF metrics(font());
    const qreal unitX =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
        / 52.0 / 4.0;
    const qreal unitY = metrics.height() / 8.0;
    const auto x = [unitX](int units) { return qRound(units * unitX); };
    const auto y = [unitY](int units) { return qRound(units * unitY); };

    // Buttons: 50 x 16 at x 7 (BackUp), 73 (OK) and 130 (Cancel), top 45;
    // the text: 44 x 8 at 66, 23.
    m_layout->setContentsMargins(x(7), y(7), x(195 - 180), y(77 - 61));
    m_layout->setSpacing(0);
    m_topSpace->changeSize(0, y(23 - 7), QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_labelIndent->changeSize(x(66 - 7), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_sample->setMinimumSize(x(44), y(8));
    m_middleSpace->changeSize(0, y(45 - 31), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_buttonRow->setSpacing(x(130 - 123));
    m_buttonGap->changeSize(qMax(0, x(73 - 57) - 2 * x(130 - 123)), 0, QSizePolicy::Expanding,
                            QSizePolicy::Minimum);
    for (QPushButton *button : {m_backUp, m_ok, m_cancel})
        button->setMinimumSize(x(50), y(16));

    m_layout->invalidate();
    m_layout->activate();
    setFixedSize(m_layout->totalSizeHint().expandedTo(QSize(x(195), y(77))));
}
