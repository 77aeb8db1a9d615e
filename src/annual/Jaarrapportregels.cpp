#include "annual/Jaarrapportregels.h"

namespace tv::annual {

QString RekeningSleutel(const QString& grootboekReknr, int w)
{
    if (w <= 0)
        return {};
    if (grootboekReknr.size() >= w)
        return grootboekReknr.right(w);
    return grootboekReknr.rightJustified(w, u' ');
}

QString PlatteBedragTekst(Currency bedrag, QChar decimaalTeken)
{
    const std::int64_t raw = bedrag.raw();
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    QString t = QString::number(a / std::uint64_t(Currency::Scale));
    std::uint64_t rest = a % std::uint64_t(Currency::Scale);
    if (rest != 0) {
        QString frac = QStringLiteral("%1").arg(rest, 4, 10, QChar(u'0'));
        while (frac.endsWith(u'0'))
            frac.chop(1);
        t += decimaalTeken + frac;
    }
    return raw < 0 ? u'-' + t : t;
}

QString Rechts15(const QString& tekst)
{
    return tekst.size() >= 15 ? tekst.right(15) : tekst.rightJustified(15, u' ');
}

QString RubriekRegel::toLine(int w) const
{
    const QChar punt(u'.');
    return rubriek + u'|' + Rechts15(PlatteBedragTekst(beginsaldo, punt)) + u'|'
           + Rechts15(PlatteBedragTekst(debet, punt)) + u'|' + Rechts15(PlatteBedragTekst(credit, punt)) + u'|'
           + sleutel(w);
}

QString SpecificatieRegel::toLine(int w, QChar d) const
{
    return sleutel(w) + u'|' + rubriek + u'|' + Rechts15(PlatteBedragTekst(budget, d)) + u'|'
           + Rechts15(PlatteBedragTekst(beginsaldo, d)) + u'|' + Rechts15(PlatteBedragTekst(saldo, d)) + u'|'
           + Rechts15(PlatteBedragTekst(saldoVorigJaar, d));
}

} // namespace tv::annual
