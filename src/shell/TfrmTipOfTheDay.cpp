/*
 * Shows one tip at a time and remembers the place between runs. The constructor reads the stored
 * position and steps on from it at once, so each opening starts with the following tip. Stepping
 * changes only the position in memory; closeAndStore() writes it back together with the check box.
 */
#include "shell/TfrmTipOfTheDay.h"
#include "core/SettingsStore.h"
#include "shell/Help.h"
#include "shell/TipList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

QPixmap bulbPicture() {
    QPixmap pixmap(48, 64);
    // A new pixmap has undefined content, so it is cleared before drawing; the transparent parts
    // let the white panel show through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9a, 0x7b, 0x00), 2));
    p.setBrush(QColor(0xff, 0xe0, 0x4a));
    p.drawEllipse(QRectF(6, 4, 36, 36));
    p.setBrush(QColor(0xa0, 0xa0, 0xa0));
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    // Starts at y 40, where the circle ends (4 + 36), and is centred in the 48-pixel width: 16
    // left, 16 wide, 16 right.
    p.drawRect(QRectF(16, 40, 16, 14));
    p.drawLine(QPointF(16, 45), QPointF(32, 45));
    p.drawLine(QPointF(16, 50), QPointF(32, 50));
    return pixmap;
}

} // namespace

TfrmTipOfTheDay::TfrmTipOfTheDay(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Tip of the day"));
    installHelpKey(this, 6);

    auto* picture = new QLabel(this);
    picture->setPixmap(bulbPicture());
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // The title and text set here are what the user sees when the tip list is empty, since
    // showTip() then leaves both labels alone.
    m_lTitle = new QLabel(QStringLiteral("Oops..."), this);
    QFont titleFont = m_lTitle->font();
    titleFont.setBold(true);
    // Scaled from the default font: 10 points become 14.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_lTitle->setFont(titleFont);
    m_lTip = new QLabel(QStringLiteral("There are no tips available. To stop this dialog from "
                                       "appearing, untick \"Show Tips at Startup\"."),
                        this);
    m_lTip->setWordWrap(true);
    m_lTip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_lTip->setMinimumSize(300, 90);

    auto* textBox = new QVBoxLayout;
    textBox->addWidget(m_lTitle);
    textBox->addWidget(m_lTip, 1);
    auto* tipRow = new QHBoxLayout;
    tipRow->addWidget(picture);
    tipRow->addLayout(textBox, 1);

    auto* panel = new QWidget(this);
    // Without this the panel would not paint its own background and the white set below would have
    // no effect.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    panel->setLayout(tipRow);

    m_chkShowTips = new QCheckBox(QStringLiteral("Show Tips at Startup"), this);
    // Starts ticked whatever the setting says; the setting changes only through closeAndStore().
    m_chkShowTips->setChecked(true);
    auto* btnPrev = new QPushButton(QStringLiteral("&Prev Tip"), this);
    auto* btnNext = new QPushButton(QStringLiteral("&Next Tip"), this);
    auto* btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setDefault(true);
    connect(btnPrev, &QPushButton::clicked, this, &TfrmTipOfTheDay::showPreviousTip);
    connect(btnNext, &QPushButton::clicked, this, &TfrmTipOfTheDay::showNextTip);
    // Only this button stores anything. Dismissing the dialog with Escape leaves the position and
    // the setting as they were.
    connect(btnClose, &QPushButton::clicked, this, &TfrmTipOfTheDay::closeAndStore);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_chkShowTips);
    buttons->addStretch(1);
    buttons->addWidget(btnPrev);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    auto s = openSettingsRoot();
    s->beginGroup(kSettingsGroup);
    // A missing value, or one of another type, is replaced by 0 so that the read below finds a
    // number.
    if (!hasValueOfType(*s, QStringLiteral("CurrentTip"), ValueType::Int))
        writeInt(*s, QStringLiteral("CurrentTip"), 0);
    m_current = readInt(*s, QStringLiteral("CurrentTip"), 0);
    // The stored number goes through nextTipIndex() before it is used, so it is not taken as an
    // index directly.
    showNextTip();
}

QString TfrmTipOfTheDay::heading() const {
    return m_lTitle->text();
}
QString TfrmTipOfTheDay::text() const {
    return m_lTip->text();
}

void TfrmTipOfTheDay::showNextTip() {
    m_current = nextTipIndex(m_current, int(tipEntries().size()));
    showTip();
}

void TfrmTipOfTheDay::showPreviousTip() {
    m_current = previousTipIndex(m_current, int(tipEntries().size()));
    showTip();
}

void TfrmTipOfTheDay::showTip() {
    const QStringList& tips = tipEntries();
    if (tips.isEmpty())
        return;
    // at() needs an index inside the list, so the two step functions must return one from 0 to
    // size - 1 whenever there are tips.
    m_lTitle->setText(tipHeading(tips.at(m_current)));
    m_lTip->setText(tipText(tips.at(m_current)));
}

void TfrmTipOfTheDay::closeAndStore() {
    auto s = openSettingsRoot();
    s->beginGroup(kSettingsGroup);
    writeBool(*s, QStringLiteral("ShowTips"), m_chkShowTips->isChecked());
    writeInt(*s, QStringLiteral("CurrentTip"), m_current);
    // Writes the values out now instead of waiting for the settings object to go.
    s->sync();
    // The copy in memory is updated too, since showTipOfTheDayIfWanted() reads that one and not
    // the store.
    settings().ShowTips = m_chkShowTips->isChecked();
    accept();
}

} // namespace tarnwell
