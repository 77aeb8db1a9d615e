/*
 * Turns account lines into bar-separated text of fixed columns, each amount cut or padded to 15
 * characters and each account number to the caller's width.
 */
#include "annual/Jaarrapportregels.h"

namespace tv::annual {

QString RekeningSleutel(const QString& grootboekReknr, int w)
{
    // Without this check a negative width would return the whole number, as right() does for a
    // negative count.
    if (w <= 0)
        return {};
    if (grootboekReknr.size() >= w)
        return grootboekReknr.right(w);
    return grootboekReknr.rightJustified(w, u' ');
}

QString Rechts15(const QString& tekst)
{
    // A text of 17 characters loses its first 2, so the column never widens.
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
