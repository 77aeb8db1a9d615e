/*
 * Supplies the Interpay screen with decisions and texts, apart from its widgets. The journal and
 * its account are read from the database, while the settings row comes from the caller. The
 * remaining functions work on the values handed to them: whether a journal lacks a usable bank
 * account, which period to show and how a balance is worded.
 */
#include "banking/Interpay.h"

#include "banking/Telebanking.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/UserGegevens.h"

namespace tv::banking {

using namespace tv::common;

std::optional<Interpayrekeningen> InterpayrekeningenVan(const tabellen::UserGegevensRij& u)
{
    // One account that reads 0 rejects all three, so a caller never gets a partly filled set.
    for (const QString* r : {&u.GrbRekUitzoeken, &u.GrbRekDebiteuren, &u.GrbRekCrediteuren})
        if (NumeriekeWaarde(*r) == 0)
            return std::nullopt;
    return Interpayrekeningen{u.GrbRekDebiteuren.trimmed(), u.GrbRekCrediteuren.trimmed(), u.GrbRekUitzoeken.trimmed()};
}

std::optional<Interpaydagboek> InterpayDagboek(Session& s, int dagboekKode)
{
    auto v = VulDagboekVelden(s, dagboekKode);
    if (!v)
        return std::nullopt;
    Interpaydagboek d{std::move(*v), std::nullopt};
    const auto dagboek = tabellen::LeesDagboek(s.database(), dagboekKode);
    // Without balance control, or when the account is not found, the description stays empty and
    // the journal is still returned.
    if (dagboek && dagboek->SaldoControle)
        if (const auto r = tabellen::LeesRekening(s.database(), dagboek->GrootboekReknr))
            d.rekeningOmschrijving = r->Omschrijving;
    return d;
}

bool DagboekZonderBank(const QString& bankrekening, const QString& omschrijving)
{
    if (omschrijving.trimmed().toLower().contains(u"interpay"))
        return false;
    // An IBAN, a Dutch or a foreign one, is a bank account; else the old number or giro number
    // must hold digits.
    return bankrekening.trimmed().isEmpty() || (!HeeftIbanVorm(bankrekening) && leadingNumber(bankrekening) == 0);
}

QString InterpayPeriode(const QString& dagboekPeriode, const QString& boekdatum, const QString& boekjaar)
{
    // Period "0" or "13" returns here unchanged. With "5" and a March date in the open year the
    // result is "3"; when the date gives no period, "5" stays.
    if (const std::optional<int> eigen = LeesBoekingsperiode(dagboekPeriode); eigen && (*eigen == 0 || *eigen > 12))
        return dagboekPeriode;
    if (const std::optional<int> p = PeriodeVanDatum(boekdatum, boekjaar))
        return QString::number(*p);
    return dagboekPeriode;
}

Saldotekst InterpaySaldo(const Session& s, Currency bedrag)
{
    const Saldotekst t = SaldoTekst(s, bedrag);
    return {t.bedrag, t.dc == u"cr" ? QStringLiteral("credit") : QStringLiteral("debet")};
}

QString GeenBankrekeningMelding()
{
    return QStringLiteral("Er is geen bank- of postbanknummer aan dit dagboek gekoppeld!") + CrLf + CrLf
           + QStringLiteral("Verwerking wordt gestopt!");
}

} // namespace tv::banking
