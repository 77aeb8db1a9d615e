#include "platform/ui/Lettertypekeuze.h"

#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::ui {

Lettertypekeuze::Lettertypekeuze(QWidget* parent, const QString& title) : QDialog(parent)
{
    setObjectName(QStringLiteral("Lettertypekeuze"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Lettertype") : title);
    auto* v = new QVBoxLayout(this);
    // The font dialog as a widget inside this one: its own buttons give way to ours.
    lettertypen = new QFontDialog(this);
    lettertypen->setObjectName(QStringLiteral("lettertypen"));
    lettertypen->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    lettertypen->setWindowFlags(Qt::Widget);
    v->addWidget(lettertypen, 1);

    auto* knoppen = new QHBoxLayout;
    cmdKleur = new QPushButton(QStringLiteral("&Kleur..."), this);
    cmdKleur->setObjectName(QStringLiteral("cmdKleur"));
    cmdKleur->setAutoDefault(false);
    knoppen->addWidget(cmdKleur);
    knoppen->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    knoppen->addWidget(cmdOK);
    knoppen->addWidget(cmdCancel);
    v->addLayout(knoppen);

    connect(cmdKleur, &QPushButton::clicked, this, [this] { kiesKleur(); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    zetKleur(kleur_);
}

void Lettertypekeuze::zetKleur(const QColor& c)
{
    if (!c.isValid())
        return;
    kleur_ = c;
    // The button shows the colour chosen.
    QPixmap staal(16, 16);
    staal.fill(c);
    cmdKleur->setIcon(QIcon(staal));
}

void Lettertypekeuze::kiesKleur()
{
    const QColor c = QColorDialog::getColor(kleur_, this, QStringLiteral("Kleur"));
    zetKleur(c);
}

Lettertype Lettertypekeuze::keuze() const
{
    const QFont f = lettertypen->currentFont();
    Lettertype l;
    l.naam = f.family();
    l.grootte = f.pointSizeF() > 0 ? f.pointSizeF() : double(f.pointSize());
    l.vet = f.bold();
    l.cursief = f.italic();
    l.onderstreept = f.underline();
    l.doorgestreept = f.strikeOut();
    l.kleur = kleur_;
    return l;
}

namespace {

LettertypeKiezer& kiezer()
{
    static LettertypeKiezer k;
    return k;
}

} // namespace

LettertypeKiezer setLettertypeKiezer(LettertypeKiezer nieuw)
{
    LettertypeKiezer oud = kiezer();
    kiezer() = std::move(nieuw);
    return oud;
}

std::optional<Lettertype> KiesLettertype(QWidget* parent, const QString& title)
{
    if (kiezer())
        return kiezer()(parent, title);
    Lettertypekeuze d(parent, title);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.keuze();
}

} // namespace tv::ui
