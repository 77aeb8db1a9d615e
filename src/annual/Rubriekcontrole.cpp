/*
 * Compares the rubric stored with each ledger account against the codes of a scheme file and words
 * the questions that follow. ControleerRubrieken first has SchemaCodes turn the lines into codes;
 * without the right title it stops there, otherwise it sorts the accounts into a wrong rubric, no
 * rubric or no place in the workbook. The text functions turn such counts and lists into Dutch
 * messages. Nothing here opens a file or keeps state between calls: lines and accounts come in as
 * arguments.
 */
#include "annual/Rubriekcontrole.h"

#include "annual/Werkmapkaart.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/tabellen/Rekeningen.h"

#include <QtCore/QSet>

namespace tv::annual {

namespace {

// The text without the spaces around it (other blanks stay).
QString ZonderSpaties(const QString& t)
{
    // With a text of only spaces begin runs up to eind, the second loop does not start and the
    // result is empty; the callers rely on that as their test for a blank line or rubric.
    qsizetype begin = 0, eind = t.size();
    while (begin < eind && t[begin] == u' ')
        ++begin;
    while (eind > begin && t[eind - 1] == u' ')
        --eind;
    return t.mid(begin, eind - begin);
}

const QString Vraag = QStringLiteral("Weet u zeker dat u met deze incomplete gegevens verder wilt?");

QString Telling(int aantal, const char* wat)
{
    // Only exactly 1 takes the singular; 0 would read as a plural.
    return (aantal == 1 ? QStringLiteral("Er is 1 grootboekrekening aangetroffen ")
                        : QStringLiteral("Er zijn %1 grootboekrekeningen aangetroffen ").arg(aantal))
           + QLatin1String(wat) + common::CrLf + Vraag;
}

} // namespace

QString SchemaBestandsnaam(Soort soort)
{
    return soort == Soort::Gemeente ? QStringLiteral("Kelva RekeningSchema gemeente.txt")
                                    : QStringLiteral("Kelva RekeningSchema diaconie.txt");
}

QString SchemaTitel(Soort soort)
{
    return soort == Soort::Gemeente ? QStringLiteral("REKENINGSCHEMA Gemeente") : QStringLiteral("REKENINGSCHEMA Diaconie");
}

std::optional<QStringList> SchemaCodes(const QStringList& regels, const QString& titel)
{
    static const QStringList Secties = {QStringLiteral("Balansrekeningen:"), QStringLiteral("Batenrekeningen:"),
                                        QStringLiteral("Lastenrekening"), QStringLiteral("Lastenrekeningen:"),
                                        QStringLiteral("Bijlage Begraafplaats:")};
    QStringList codes;
    bool titelGezien = false;
    for (const QString& regel : regels) {
        const QString kaal = ZonderSpaties(regel);
        if (kaal.isEmpty())
            continue;
        // The title is tested before anything else, so a scheme of the other kind is refused at
        // its first filled line and none of its codes get through.
        if (!titelGezien) {
            if (kaal != titel)
                return std::nullopt;
            titelGezien = true;
            continue;
        }
        if (Secties.contains(kaal))
            continue;
        // Searches the line as it stands, so leading spaces count in the position and stay in the
        // code. A ";" in front gives an empty code, which matches no account because
        // ControleerRubrieken takes out blank rubrics first.
        const qsizetype puntkomma = regel.indexOf(u';');
        if (puntkomma < 0 || puntkomma == 1 || puntkomma == 2)
            continue;
        codes << regel.left(puntkomma);
    }
    if (!titelGezien)
        return std::nullopt;
    return codes;
}

Rubriekcontrole ControleerRubrieken(const QStringList& schemaRegels, const QString& titel,
                                    const std::vector<tabellen::RekeningRubriek>& rekeningen, std::optional<Soort> soort)
{
    Rubriekcontrole uit;
    const std::optional<QStringList> codes = SchemaCodes(schemaRegels, titel);
    // The counts are still zero here, so a caller must look at juistSchema before it takes them
    // for a good result.
    if (!codes)
        return uit;
    uit.juistSchema = true;
    const QSet<QString> bekend(codes->begin(), codes->end());
    for (const tabellen::RekeningRubriek& r : rekeningen) {
        if (common::IsSubtotaalRegel(r.GrootboekReknr))
            continue;
        // An account lands in at most one of the three outcomes. Blank comes first, or it would
        // count as wrong; a rubric in the scheme needs a place in both modes, and one missing is
        // enough for zonderPlaats.
        if (ZonderSpaties(r.pknnr).isEmpty())
            ++uit.zonder;
        else if (!bekend.contains(r.pknnr)) {
            // The count and the list grow together, so onjuist equals the length of
            // onjuisteRekeningen.
            ++uit.onjuist;
            uit.onjuisteRekeningen << r.GrootboekReknr.trimmed() + QStringLiteral(" (") + r.pknnr + u')';
        }
        else if (soort && !(HeeftWerkmapplaats(*soort, r.pknnr, true) && HeeftWerkmapplaats(*soort, r.pknnr, false)))
            uit.zonderPlaats << r.GrootboekReknr.trimmed();
    }
    return uit;
}

QString OnjuisteRubriekenTekst(const QStringList& rekeningen)
{
    // With 23 accounts the text names 20 and ends in " en nog 3 andere"; with 20 or fewer it names
    // them all.
    constexpr qsizetype Genoemd = 20;
    const qsizetype aantal = rekeningen.size();
    QString lijst = rekeningen.mid(0, Genoemd).join(QStringLiteral(", "));
    if (aantal > Genoemd)
        lijst += QStringLiteral(" en nog %1 andere").arg(aantal - Genoemd);
    return (aantal == 1 ? QStringLiteral("Er is 1 grootboekrekening aangetroffen ")
                        : QStringLiteral("Er zijn %1 grootboekrekeningen aangetroffen ").arg(aantal))
           + QStringLiteral("met een ONJUISTE PKNnr verwijzing: ") + lijst + u'.' + common::CrLf + Vraag;
}

QString ZonderRubriekTekst(int aantal) { return Telling(aantal, "ZONDER PKNnr verwijzing."); }

QString ZonderPlaatsTekst(const QStringList& rekeningen)
{
    // Unlike the wrong rubrics, this list is not cut off: every account is named.
    return (rekeningen.size() == 1 ? QStringLiteral("Er is 1 grootboekrekening aangetroffen ")
                                   : QStringLiteral("Er zijn %1 grootboekrekeningen aangetroffen ").arg(rekeningen.size()))
           + QStringLiteral("met een PKNnr waarvoor de Excel-werkmap geen plaats heeft: ") + rekeningen.join(QStringLiteral(", "))
           + u'.' + common::CrLf + Vraag;
}

QString SchemaOnleesbaarTekst(const QString& bestandsnaam)
{
    return QStringLiteral("Het rekeningschema '") + bestandsnaam + QStringLiteral("' kon niet worden gevonden of gelezen.")
           + common::CrLf + QStringLiteral("Weet u zeker dat u zonder controle verder wilt?");
}

} // namespace tv::annual
