/*
 * Turns the stored lines of one invoice into ledger postings. postInvoice rereads the lines from
 * the journal, checks that they are unposted and in balance and that the relation exists, and then
 * hands their numbers to entry::postDocument. The open item and the relation's figures are written
 * in a callback that goes along with that request, so they belong to the same transaction.
 * Refusals come back as a PostResult with a status and a text for the screen.
 */
#include "invoicing/FaktuurBoeking.h"

#include "common/SessieKern.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "entry/JournaalRegel.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <stdexcept>

namespace tv::invoicing {

using namespace tv::common;
using db::Value;
using St = entry::PostResult::Status;

QString RelatieWegMelding(const QString& relnr)
{
    return QStringLiteral("De relatie (") + relnr + QStringLiteral(") is niet langer aanwezig in het bestand.") + CrLf
           + QStringLiteral("De factuur is niet verwerkt.");
}


entry::PostResult postInvoice(Session& s, const FaktuurBoekingVerzoek& v, entry::SubAdminVerwerker& subAdmin)
{
    entry::PostResult res;
    auto weiger = [&](St st, QString melding) {
        res.status = st;
        res.melding = std::move(melding);
        return res;
    };
    // With a line still open for change, the engine gets a request holding only that flag: no
    // lines and no callback, so no open item is prepared.
    if (v.regelInWijziging) {
        entry::PostRequest r;
        r.regelInWijziging = true;
        return entry::postDocument(s, r, subAdmin);
    }
    // The screen's own lines, all still there and unposted.
    std::vector<entry::JournaalRegel> regels;
    for (int nr : v.doc.regels) {
        auto r = entry::ZoekJournaalRegel(s, entry::BoekstukRecordTeller(v.doc.boekstukNr, nr, s.PositiesBoeknr));
        if (!r || r->MutatieGeboekt)
            return weiger(St::DocumentNotFound,
                          QStringLiteral("De journaalpost kon niet meer gevonden worden en is niet verwerkt."));
        regels.push_back(*r);
    }
    if (regels.empty())
        return weiger(St::DocumentNotFound, QStringLiteral("De journaalpost kon niet meer gevonden worden en is niet verwerkt."));
    // What the screen's totals showed must balance: every amount with its VAT.
    Currency debet, credit;
    for (const entry::JournaalRegel& r : regels) {
        // Lines that the engine would not post must stay out of the balance too. Example: debit
        // 121.00 against credit 100.00 plus 21.00 VAT gives 121.00 on both sides.
        if (!entry::WordtGeboekt(r))
            continue;
        if (r.DCKode == u"D")
            debet += r.BTWEXBedrag + r.BtwBedrag;
        else if (r.DCKode == u"C")
            credit += r.BTWEXBedrag + r.BtwBedrag;
    }
    if (debet != credit)
        return weiger(St::Unbalanced, OnevenwichtMelding);
    if (!tabellen::BestaatRelatie(s.database(), v.kop.relnr))
        return weiger(St::DocumentNotFound, RelatieWegMelding(v.kop.relnr));

    const QString vandaag = s.klok.vandaag().toString(QStringLiteral("yyyyMMdd"));
    // front() relies on the refusal of an empty line list above.
    const Currency btwBedragRegel = regels.front().BtwBedrag;
    entry::PostRequest req;
    req.boekstukNr = v.doc.boekstukNr;
    req.regels = std::set<int>(v.doc.regels.begin(), v.doc.regels.end());
    req.herkomst = {QStringLiteral("Invoeren Facturen"), QStringLiteral("cmdSave_Click")};
    // The callback captures v, vandaag and btwBedragRegel by reference, so the request must not
    // outlive this call.
    req.binnenTransactie = [&](db::Database& d) {
        const FaktuurBoekingKop& k = v.kop;
        tabellen::NieuwePost p;
        p.relnr = k.relnr;
        p.Relsoort = k.relsoort;
        p.Faktuurnr = k.faktuurnr;
        p.Faktuurdatum = k.faktuurdatum;
        p.Faktuurbedrag = k.faktuurbedrag;
        p.BtwBedrag = btwBedragRegel;
        p.RappelData = QString();
        p.Betalingskenmerk = k.betalingskenmerk;
        p.Acceptcode = k.acceptcode;
        p.IncassoStatus = -1;
        // The relation was checked before the transaction began and can have gone since; throwing
        // keeps the callback from ending normally without an open item.
        if (!tabellen::BoekOpenstaandePost(d, p,
                                           {.omzetlopendjaar = k.faktuurbedrag,
                                            .MutatieDatum = vandaag}))
            throw std::runtime_error("relation gone while posting");
        // Earlier posted lines of the number carry the posting date of this one.
        d.execute(QStringLiteral("UPDATE Journaal SET DatumMutatieGeboekt = ? WHERE BoekstukNr = ? AND MutatieGeboekt <> 0"),
                  {Value(vandaag), Value(v.doc.boekstukNr)});
    };
    res = entry::postDocument(s, req, subAdmin);
    // The engine judges the balance itself as well; its refusal gets the same text as the check
    // above.
    if (res.status == St::Unbalanced)
        res.melding = OnevenwichtMelding;
    return res;
}

} // namespace tv::invoicing
