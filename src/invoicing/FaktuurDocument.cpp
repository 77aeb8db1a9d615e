/*
 * Keeps an unposted invoice in the journal table while it is being entered, with FaktuurDocument
 * as the list of line numbers that belong to it. SaveFaktuurRegel must come first: it stores the
 * amount line that opens the document, and later rewrites the lines when the header changes.
 * SaveTegenregel and DeleteTegenregel then work on the counter lines by their position in that
 * list, where position 1 is the amount line. TeBoeken and Geboekt give the two sides that must
 * cancel out. The changing methods write inside a transaction and update the document only after
 * the commit, so a refused change leaves the list as it was.
 */
#include "invoicing/FaktuurDocument.h"

#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::invoicing {

using namespace tv::common;
using entry::JournaalRegel;

namespace {

// Whether the number holds an unposted line that is not one of `eigen` (line numbers).
bool HeeftVreemdeRegels(Session& s, const QString& boekstukNr, const std::vector<int>& eigen)
{
    auto q = s.database().query(
        QStringLiteral("SELECT RecordTeller FROM Journaal WHERE BoekstukNr = ? AND MutatieGeboekt = 0"), {boekstukNr});
    // Both callers pass an empty list, as none of their own lines stand under the number yet;
    // there, one unposted line is enough to refuse it.
    while (q.next())
        if (std::find(eigen.begin(), eigen.end(), int(q.integer(0))) == eigen.end())
            return true;
    return false;
}

// Finds a line of the invoice by the key built from its number and line number. A line that has
// been posted in the meantime counts as gone, so callers cannot overwrite, move or delete a posted
// line through it.
std::optional<JournaalRegel> EigenRegel(Session& s, const QString& boekstukNr, int regelNr)
{
    const QString sleutel = entry::BoekstukRecordTeller(boekstukNr, regelNr, s.PositiesBoeknr);
    auto r = entry::ZoekJournaalRegel(s, sleutel);
    if (r && r->MutatieGeboekt)
        return std::nullopt;
    return r;
}

} // namespace

bool IsVerkoopDagboek(const QString& omschrijving)
{
    // The description alone decides, whatever its case: "Verkoopboek" counts as a sales journal.
    return omschrijving.contains(QStringLiteral("VERKOOP"), Qt::CaseInsensitive);
}

int MaxGeboekteRegelNr(Session& s, const QString& boekstukNr)
{
    // MAX over no rows is null, which COALESCE turns into 0; the first line of an unused number
    // then becomes 1.
    auto q = s.database().query(
        QStringLiteral("SELECT COALESCE(MAX(RecordTeller), 0) FROM Journaal WHERE BoekstukNr = ? AND MutatieGeboekt <> 0"),
        {boekstukNr});
    return q.next() ? int(q.integer(0)) : 0;
}

int NextFreeRegelNr(Session& s, const QString& boekstukNr)
{
    auto q = s.database().query(QStringLiteral("SELECT COALESCE(MAX(RecordTeller), 0) FROM Journaal WHERE BoekstukNr = ?"),
                                {boekstukNr});
    return (q.next() ? int(q.integer(0)) : 0) + 1;
}

QString FaktuurBedragOmschrijving(const QString& boekstukNr)
{
    return QStringLiteral("Mutatieboeking - boekstuk ") + boekstukNr;
}

// Builds the line that carries the whole invoice amount on the journal's own ledger account. It
// only fills the record; SaveFaktuurRegel stores it, the first time as a new row and with opnieuw
// set as a replacement of the stored one.
JournaalRegel FaktuurBedragRegel(const Session& s, const FaktuurKop& kop, const QString& dagboekReknr, int regelNr,
                                 bool opnieuw)
{
    JournaalRegel r;
    r.RecordTeller = regelNr;
    r.RecordKode = 1;
    r.GrootboekReknr = dagboekReknr;
    r.Kostenplaats = -1;
    r.Boekingsjaar = kop.boekjaar;
    r.Periode = kop.periode;
    r.DagboekKode = kop.dagboekKode;
    r.BoekstukNr = kop.boekstukNr;
    r.BoekingsDatum = kop.boekingsDatum;
    // The two texts differ in length before the number: 24 characters at first, 26 when stored
    // again. Cut at 30, they leave room for six and four characters of the number.
    r.Omschrijving = opnieuw ? FaktuurBedragOmschrijving(kop.boekstukNr).left(30)
                             : (QStringLiteral("Mutatieboeking-boekstuk ") + kop.boekstukNr + QString(30, u' '))
                                   .left(30)
                                   .trimmed();
    const bool negatief = kop.bedrag.raw() < 0;
    // A sale is debit and a purchase credit, and a negative amount swaps the side. A purchase of
    // -50.00 gives D with 50.00, because the stored amount itself is always without sign.
    r.DCKode = kop.inkoop != negatief ? QStringLiteral("C") : QStringLiteral("D");
    const Currency bedrag = kop.bedrag.abs().roundedHalfAwayFromZero(2);
    r.Bedrag = bedrag;
    // With no VAT on this line, the sum of BTWEXBedrag and BtwBedrag, which the balance check
    // uses, is exactly the invoice amount.
    r.BtwBedrag = Currency();
    r.BTWEXBedrag = bedrag;
    r.BTWKODE = -1;
    r.relnr = kop.relnr;
    r.FAKTNR = kop.faktnr;
    r.BoekStukRecordTeller = entry::BoekstukRecordTeller(kop.boekstukNr, regelNr, s.PositiesBoeknr);
    r.MutatieGeboekt = false;
    r.DatumMutatieGeboekt = QStringLiteral("00000000");
    return r;
}

QString InGebruikMelding(const QString& boekstukNr)
{
    return QStringLiteral("Boekstuknummer ") + boekstukNr
           + QStringLiteral(" is in gebruik door een andere journaalpost die nog niet verwerkt is.") + CrLf
           + QStringLiteral("Kies een ander boekstuknummer.");
}

QString NietOpgeslagenMelding()
{
    return OnbekendeFoutTekst({QStringLiteral("Invoeren Facturen"), QStringLiteral("SaveJournaalpostRegel")},
                              QStringLiteral("Deze boeking kon niet worden opgeslagen."), 0, QString());
}

// Stores the amount line of a new document, or brings the stored lines of an existing one in step
// with the header. Each refusal returns before the commit and leaves doc untouched.
FaktuurRegelOpslag SaveFaktuurRegel(Session& s, const FaktuurKop& kop, FaktuurDocument& doc)
{
    FaktuurRegelOpslag uit;
    auto weiger = [&](FaktuurRegelOpslag::Status st, QString melding) {
        uit.status = st;
        uit.melding = std::move(melding);
        return uit;
    };
    db::Database& d = s.database();
    db::Transaction tx(d);
    const auto dagboek = tabellen::LeesDagboek(d, kop.dagboekKode);
    if (!dagboek)
        return weiger(FaktuurRegelOpslag::Status::DagboekWeg, DagboekWegMelding);

    if (doc.leeg()) {
        // The first line: the number must hold no unposted line of anyone else.
        if (HeeftVreemdeRegels(s, kop.boekstukNr, {}))
            return weiger(FaktuurRegelOpslag::Status::InGebruik, InGebruikMelding(kop.boekstukNr));
        // Numbering goes on after the posted lines of the number: with 1 to 3 posted, the offset
        // is 3 and the amount line becomes 4.
        const int offset = MaxGeboekteRegelNr(s, kop.boekstukNr);
        const int regelNr = offset + 1;
        if (regelNr > entry::MaxRegelsPerBoekstuk)
            return weiger(FaktuurRegelOpslag::Status::TeveelRegels, TeveelRegelsMelding);
        JournaalRegel r = FaktuurBedragRegel(s, kop, dagboek->GrootboekReknr, regelNr, false);
        // An empty key, or one that is already in use, is refused before the insert.
        if (r.BoekStukRecordTeller.isEmpty() || entry::ZoekJournaalRegel(s, r.BoekStukRecordTeller))
            return weiger(FaktuurRegelOpslag::Status::NietOpgeslagen, NietOpgeslagenMelding());
        entry::VoegJournaalRegelToe(s, r);
        tx.commit();
        doc.boekstukNr = kop.boekstukNr;
        doc.regelOffset = offset;
        doc.regels = {regelNr};
        uit.regel = r;
        return uit;
    }

    // Stored again: the own lines follow a changed number first.
    FaktuurDocument nieuw = doc;
    if (kop.boekstukNr != doc.boekstukNr) {
        if (HeeftVreemdeRegels(s, kop.boekstukNr, {}))
            return weiger(FaktuurRegelOpslag::Status::InGebruik, InGebruikMelding(kop.boekstukNr));
        int volgend = NextFreeRegelNr(s, kop.boekstukNr);
        nieuw.boekstukNr = kop.boekstukNr;
        nieuw.regelOffset = volgend - 1;
        nieuw.regels.clear();
        for (int oud : doc.regels) {
            auto r = EigenRegel(s, doc.boekstukNr, oud);
            if (!r)
                return weiger(FaktuurRegelOpslag::Status::NietOpgeslagen, NietOpgeslagenMelding());
            if (volgend > entry::MaxRegelsPerBoekstuk)
                return weiger(FaktuurRegelOpslag::Status::TeveelRegels, TeveelRegelsMelding);
            r->RecordTeller = volgend;
            r->BoekstukNr = kop.boekstukNr;
            r->BoekStukRecordTeller = entry::BoekstukRecordTeller(kop.boekstukNr, volgend, s.PositiesBoeknr);
            entry::SchrijfJournaalRegel(s, *r);
            nieuw.regels.push_back(volgend++);
        }
    }
    // Every own line takes the header; the first is the amount line again.
    for (std::size_t i = 0; i < nieuw.regels.size(); ++i) {
        // Read again under the number in nieuw, so the move above must already have been written.
        auto r = EigenRegel(s, nieuw.boekstukNr, nieuw.regels[i]);
        if (!r)
            return weiger(FaktuurRegelOpslag::Status::NietOpgeslagen, NietOpgeslagenMelding());
        if (i == 0) {
            // The line is built afresh from the header, so what the header does not supply,
            // including the rowid of the stored row, has to be copied back below.
            JournaalRegel b = FaktuurBedragRegel(s, kop, dagboek->GrootboekReknr, r->RecordTeller, true);
            // The stored VAT fields of the amount line stay.
            b.BTWKODE = r->BTWKODE;
            b.BTWOptieTeVorderen = r->BTWOptieTeVorderen;
            b.BTWOptieTeBetalen = r->BTWOptieTeBetalen;
            b.BTWRekNr = r->BTWRekNr;
            b.SubAdmin = r->SubAdmin;
            b.Kostenplaats = r->Kostenplaats;
            b.Relsoort = r->Relsoort;
            b.rowid = r->rowid;
            *r = b;
            uit.regel = b;
        } else {
            // Counter lines take over the header fields only; their accounts, amounts and
            // descriptions stay as entered.
            r->DagboekKode = kop.dagboekKode;
            r->Periode = kop.periode;
            r->BoekingsDatum = kop.boekingsDatum;
            r->Boekingsjaar = kop.boekjaar;
            r->relnr = kop.relnr;
            r->FAKTNR = kop.faktnr;
        }
        entry::SchrijfJournaalRegel(s, *r);
    }
    tx.commit();
    doc = nieuw;
    return uit;
}

namespace {

// The booking year is not passed on here; SaveTegenregel sets it on the finished line.
entry::KopWaarden Kop(const FaktuurKop& kop)
{
    entry::KopWaarden k;
    k.dagboekKode = kop.dagboekKode;
    k.boekstukNr = kop.boekstukNr;
    k.boekingsDatum = kop.boekingsDatum;
    k.periode = kop.periode;
    return k;
}

// An account number that names no account: empty, or a number whose value is 0.
QString Rekening(const QString& t) { return NumeriekeWaarde(t) == 0 ? QString() : t; }

} // namespace

// Stores a counter line: position 0 appends one, position 2 and up replaces that line of the list.
// The line gets its header from kop but its key from doc, so both must hold the same number; after
// a change of number SaveFaktuurRegel has to run first.
FaktuurRegelOpslag SaveTegenregel(Session& s, const FaktuurKop& kop, const entry::RegelWaarden& regel,
                                  FaktuurDocument& doc, int positie)
{
    FaktuurRegelOpslag uit;
    auto weiger = [&](FaktuurRegelOpslag::Status st, QString melding) {
        uit.status = st;
        uit.melding = std::move(melding);
        return uit;
    };
    // Without an amount line there is nothing to book against, and position 1 is that line, which
    // only SaveFaktuurRegel may write.
    if (doc.leeg() || positie == 1 || positie > int(doc.regels.size()))
        return weiger(FaktuurRegelOpslag::Status::NietOpgeslagen, NietOpgeslagenMelding());
    entry::RegelWaarden w = regel;
    w.relnr.clear(); // no sub-administration on an invoice's lines
    JournaalRegel r = entry::MaakJournaalRegel(s, Kop(kop), w);
    r.Boekingsjaar = kop.boekjaar;
    r.SubAdmin = false;
    r.relnr = kop.relnr;
    r.FAKTNR = kop.faktnr;
    // The VAT account: the code's, else code 5's; a 0 names none.
    r.BTWRekNr = Rekening(r.BTWRekNr);
    // The fallback needs a VAT direction to choose between the purchase and the sales account of
    // code 5. With direction Geen the account stays empty, and a VAT amount is then refused below.
    if (s.BTWOptie && r.BTWRekNr.isEmpty() && !r.BtwBedrag.isZero() && w.richting != entry::BtwRichting::Geen) {
        if (const auto vijf = tabellen::LeesBTWKodering(s.database(), 5))
            r.BTWRekNr = Rekening(w.richting == entry::BtwRichting::TeVorderen ? vijf->GrootboekreknrInkoop
                                                                               : vijf->GrootboekreknrVerkoop);
    }
    // A VAT amount must have an existing ledger account before anything is written; a line without
    // VAT passes without one.
    if (s.BTWOptie && !r.BtwBedrag.isZero()
        && (r.BTWRekNr.isEmpty() || !tabellen::LeesRekening(s.database(), r.BTWRekNr)))
        return weiger(FaktuurRegelOpslag::Status::NietOpgeslagen, GeenBtwRekeningMelding);

    db::Transaction tx(s.database());
    if (positie == 0) {
        const int regelNr = doc.regels.back() + 1;
        if (regelNr > entry::MaxRegelsPerBoekstuk)
            return weiger(FaktuurRegelOpslag::Status::TeveelRegels, TeveelRegelsMelding);
        r.RecordTeller = regelNr;
        r.BoekStukRecordTeller = entry::BoekstukRecordTeller(doc.boekstukNr, regelNr, s.PositiesBoeknr);
        if (entry::ZoekJournaalRegel(s, r.BoekStukRecordTeller))
            return weiger(FaktuurRegelOpslag::Status::NietOpgeslagen, NietOpgeslagenMelding());
        entry::VoegJournaalRegelToe(s, r);
        tx.commit();
        doc.regels.push_back(regelNr);
    } else {
        const auto oud = EigenRegel(s, doc.boekstukNr, doc.regels[std::size_t(positie - 1)]);
        if (!oud)
            return weiger(FaktuurRegelOpslag::Status::NietOpgeslagen, NietOpgeslagenMelding());
        // A replacement keeps the identity of the stored row: its line number, key and rowid stay,
        // so the list in doc needs no change.
        r.RecordTeller = oud->RecordTeller;
        r.RecordKode = oud->RecordKode;
        r.Relsoort = oud->Relsoort;
        r.rowid = oud->rowid;
        r.BoekStukRecordTeller = oud->BoekStukRecordTeller;
        entry::SchrijfJournaalRegel(s, r);
        tx.commit();
    }
    uit.regel = r;
    return uit;
}

bool DeleteTegenregel(Session& s, FaktuurDocument& doc, int positie)
{
    if (positie < 2 || positie > int(doc.regels.size()))
        return false;
    db::Transaction tx(s.database());
    const auto weg = EigenRegel(s, doc.boekstukNr, doc.regels[std::size_t(positie - 1)]);
    if (!weg)
        return false;
    s.database().execute(QStringLiteral("DELETE FROM Journaal WHERE rowid = ?"), {weg->rowid});
    std::vector<int> regels(doc.regels.begin(), doc.regels.begin() + positie - 1);
    int vrij = weg->RecordTeller;
    // Upwards, so a number is free before the next line takes it.
    for (std::size_t i = std::size_t(positie); i < doc.regels.size(); ++i) {
        auto r = EigenRegel(s, doc.boekstukNr, doc.regels[i]);
        if (!r)
            return false;
        r->RecordTeller = vrij;
        r->BoekStukRecordTeller = entry::BoekstukRecordTeller(doc.boekstukNr, vrij, s.PositiesBoeknr);
        entry::SchrijfJournaalRegel(s, *r);
        regels.push_back(vrij++);
    }
    tx.commit();
    doc.regels = std::move(regels);
    return true;
}

// The amount line as a signed figure, debit positive: 121.00 for a sale, -121.00 for a purchase of
// the same amount. It has the same sign rule as Geboekt, so the invoice balances when the two add
// up to zero.
Currency TeBoeken(const FaktuurKop& kop)
{
    const Currency b = kop.bedrag.roundedHalfAwayFromZero(2);
    return kop.inkoop ? -b : b;
}

Currency Geboekt(Session& s, const FaktuurDocument& doc)
{
    Currency som;
    // Starts after the amount line, which TeBoeken stands for. A sale with a credit line of 100.00
    // plus 21.00 VAT gives -121.00.
    for (std::size_t i = 1; i < doc.regels.size(); ++i) {
        const auto r = EigenRegel(s, doc.boekstukNr, doc.regels[i]);
        // A line that is gone or posted adds nothing and raises no error.
        if (!r)
            continue;
        const Currency bedrag = r->BtwBedrag + r->BTWEXBedrag;
        if (r->DCKode == u"D")
            som += bedrag;
        else if (r->DCKode == u"C")
            som -= bedrag;
    }
    return som;
}

void DeleteOnverwerkteJournaalpost(Session& s, FaktuurDocument& doc)
{
    if (doc.leeg())
        return;
    db::Transaction tx(s.database());
    // The condition on MutatieGeboekt spares a line that was posted in the meantime, and a row
    // that no longer exists is no obstacle.
    for (int regelNr : doc.regels)
        s.database().execute(QStringLiteral("DELETE FROM Journaal WHERE BoekStukRecordTeller = ? AND MutatieGeboekt = 0"),
                             {entry::BoekstukRecordTeller(doc.boekstukNr, regelNr, s.PositiesBoeknr)});
    tx.commit();
    // The emptied document makes the next SaveFaktuurRegel start a new invoice.
    doc = FaktuurDocument{};
}

} // namespace tv::invoicing
