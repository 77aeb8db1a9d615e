#include "printing/Alinea.h"

namespace tv::printing {

namespace {

// The pieces of a word too wide for a line, each trimmed.
void inStukken(const QString& woord, double grens, const std::function<double(const QString&)>& maat,
               QStringList& regels)
{
    QString stuk;
    for (const QChar c : woord) {
        stuk += c;
        if (maat(stuk) >= grens) {
            regels << stuk.trimmed();
            stuk.clear();
        }
    }
    if (!stuk.isEmpty())
        regels << stuk.trimmed();
}

} // namespace

QStringList wrapParagraph(const QString& text, double breedte, double speling,
                          const std::function<double(const QString&)>& maat)
{
    if (maat(text) <= breedte)
        return {text};
    const double grens = breedte + speling;
    QStringList regels;
    if (!text.contains(u' ')) {
        inStukken(text, grens, maat, regels);
        return regels;
    }
    QString regel;
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(u' ');
        QString woord;
        if (blank < 0) {
            woord = rest;
            rest.clear();
        } else {
            woord = rest.left(blank + 1);
            rest = rest.mid(blank + 1).trimmed();
        }
        if (!regel.isEmpty()) {
            if (maat(regel + woord) < grens) {
                regel += woord;
                continue;
            }
            regels << regel;
        }
        // The word starts a line; alone too wide, it goes in pieces and the next word starts
        // the line after them.
        if (maat(woord) > grens) {
            // Its closing blank would only make an empty last piece.
            inStukken(woord.endsWith(u' ') ? woord.chopped(1) : woord, grens, maat, regels);
            regel.clear();
        } else {
            regel = woord;
        }
    }
    if (!regel.isEmpty())
        regels << regel;
    return regels;
}

} // namespace tv::printing
