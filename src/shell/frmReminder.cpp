#include "shell/frmReminder.h"

#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Schermschaal.h"
#include "shell/Hoofdmenu.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace tv::shell {

using namespace tv::common;

frmReminder::frmReminder(Session& s, QWidget* parent)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::Tool | Qt::FramelessWindowHint), s_(s)
{
    setObjectName(QStringLiteral("frmReminder"));
    // In the main window's work area it is a child that paints its rounded note over the
    // area, whose colour shows in the corners; alone it is a window without a background.
    if (!parent)
        setAttribute(Qt::WA_TranslucentBackground);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(16, 12, 16, 14);
    auto* kop = new QLabel(QStringLiteral("Herinneringen"), this);
    QFont f = kop->font();
    f.setBold(true);
    kop->setFont(f);
    pictClose_ = new QLabel(QStringLiteral("\u2715"), this);
    pictClose_->setObjectName(QStringLiteral("pictClose"));
    pictClose_->setToolTip(QStringLiteral("Sluiten"));
    g->addWidget(kop, 0, 0, 1, 2);
    g->addWidget(pictClose_, 0, 2, Qt::AlignRight);
    for (int i = 0; i < 8; ++i) {
        pictReminder_[size_t(i)] = new QLabel(QStringLiteral("\u25B6"), this);
        pictReminder_[size_t(i)]->setObjectName(QStringLiteral("pictReminder%1").arg(i));
        label2_[size_t(i)] = new QLabel(this);
        label2_[size_t(i)]->setObjectName(QStringLiteral("Label2%1").arg(i));
        g->addWidget(pictReminder_[size_t(i)], i + 1, 0);
        g->addWidget(label2_[size_t(i)], i + 1, 1, 1, 2);
    }
    UpdateReminders();
    s_.venster.ReminderActief = true;
    // 30 twips in from the top left of the work area (of the screen when it stands alone).
    const int d = TwipsNaarPixels(this, 30);
    move(d, d);
}

void frmReminder::UpdateReminders()
{
    for (int i = 0; i < 8; ++i) {
        label2_[size_t(i)]->clear();
        label2_[size_t(i)]->hide();
        pictReminder_[size_t(i)]->hide();
    }
    const QStringList regels = ReminderRegels(s_.overdracht.FormOpdracht);
    for (int i = 0; i < regels.size(); ++i) {
        label2_[size_t(i)]->setText(regels[i]);
        label2_[size_t(i)]->show();
        pictReminder_[size_t(i)]->show();
    }
    adjustSize();
    if (regels.isEmpty())
        close();
}

QStringList frmReminder::rijen() const
{
    QStringList r;
    for (const QLabel* l : label2_)
        if (!l->isHidden())
            r << l->text();
    return r;
}

void frmReminder::mousePressEvent(QMouseEvent*) { close(); }

void frmReminder::closeEvent(QCloseEvent* e)
{
    s_.venster.ReminderActief = false;
    e->accept();
}

void frmReminder::paintEvent(QPaintEvent*)
{
    // The window's own shape: a rounded note.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pad;
    pad.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    p.fillPath(pad, QColor(255, 251, 214));
    p.setPen(QColor(160, 140, 60));
    p.drawPath(pad);
}

} // namespace tv::shell
