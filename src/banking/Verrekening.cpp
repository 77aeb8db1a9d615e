#include "banking/Verrekening.h"

#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "common/Tekst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"

namespace tv::banking {

namespace {

// A number that means something: not empty and not only zeros.
bool Betekenisvol(const QString& nr) { return !nr.trimmed().isEmpty() && common::NumeriekeWaarde(nr) != 0; }

// The number after "P" as its numeric value.
QString Gironummer(const QString& rest)
{
    const double n = common::NumeriekeWaarde(rest);
    return n == 0 ? QString() : QString::number(qint64(n));
}

} // namespace

Verrekenrekeningen::Verrekenrekeningen(db::Database& d) : d_(d)
{
    const auto u = tabellen::LeesUserGegevens(d);
    debiteuren_ = common::NumeriekeWaarde(u.GrbRekDebiteuren);
    crediteuren_ = common::NumeriekeWaarde(u.GrbRekCrediteuren);
}

bool Verrekenrekeningen::bevat(const QString& reknr)
{
    const double n = common::NumeriekeWaarde(reknr);
    if (n == 0)
        return false;
    if (n == debiteuren_ || n == crediteuren_)
        return true;
    auto [it, nieuw] = subadmin_.try_emplace(reknr.trimmed(), false);
    if (nieuw) {
        const auto rek = tabellen::LeesRekening(d_, reknr.trimmed());
        it->second = rek && rek->SubAdmin;
    }
    return it->second;
}

RelatieBankNummers BankNummersVan(const QString& tegenrekening, BankNummerRegel regel)
{
    RelatieBankNummers r;
    const QString t = tegenrekening.trimmed();
    if (t.isEmpty())
        return r;
    // An IBAN is stored as it is (a wrong one nowhere), in the field where the old number it
    // was made from would go: a giro number's (fewer than 9 digits) in PostbankNr, any other
    // in BankNr.
    if (common::IsIban(t)) {
        const common::BankrekeningKeuring k = common::KeurBankrekening(t);
        if (k.fout || k.opgeslagen.isEmpty())
            return r;
        const auto oud = common::OudNummerVanIban(k.opgeslagen);
        if (oud && !oud->isEmpty() && oud->size() < 9)
            r.PostbankNr = k.opgeslagen;
        else
            r.BankNr = k.opgeslagen;
        return r;
    }
    if (t.startsWith(u'P')) {
        if (const QString g = Gironummer(t.mid(1)); Betekenisvol(g))
            r.PostbankNr = g;
        return r;
    }
    if (regel == BankNummerRegel::Interpay) {
        if (const QString n = Gironummer(t); Betekenisvol(n))
            r.BankNr = n;
        return r;
    }
    if (!t.startsWith(u'0'))
        return r;
    QString nr = StripVoorloopnullen(t.mid(1));
    if (!Betekenisvol(nr))
        return r;
    if (nr.size() != 9 && nr.size() != 10)
        r.PostbankNr = nr;
    else if (common::IsElfProef(nr))
        r.BankNr = nr;
    return r;
}

bool VerrekenBetaling(db::Database& d, const Betaling& b)
{
    if (b.faktuurnr.trimmed().isEmpty())
        return false;
    const auto post = tabellen::OpenstaandePostVan(d, b.relnr, b.faktuurnr);
    if (!post)
        return false;
    tabellen::NieuweBetaling n;
    n.relnr = b.relnr;
    n.Relsoort = b.Relsoort;
    n.Faktuurnr = b.faktuurnr;
    n.Betaaldatum = b.betaaldatum;
    n.bedragbetaald = b.bedrag;
    n.BoekstukNr = b.boekstukNr;
    n.Periodenr = b.periodenr;
    n.Dagboekcode = b.dagboekcode;
    n.Boekjaar = b.boekjaar;
    n.GrbNrRelNrBetDatum = b.grbNrRelNrBetDatum;
    // The balance and the payer's numbers in one write.
    return tabellen::BetaalOpenstaandePost(d, post->rowid, n, BankNummersVan(b.tegenrekening, b.regel));
}

} // namespace tv::banking
