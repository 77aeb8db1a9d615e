#include "entry/JournaalRegel.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "entry/EntryHulp.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <cmath>

namespace tv::entry {

using namespace tv::common;

using db::Value;

namespace {

// A computed amount rounded as the program rounds one: the double written as decimal text of
// at most 15 significant digits, that text rounded to cents with halves away from zero, and
// read back as an amount (zero beyond the largest amount the program accepts).
Currency rondAf(double v)
{
    QString tekst = QString::number(v, 'g', 15);
    if (tekst.contains(u'e', Qt::CaseInsensitive))
        tekst = QString::number(v, 'f', 6);
    const bool negatief = tekst.startsWith(u'-');
    bool omhoog = false;
    const qsizetype punt = tekst.indexOf(u'.');
    if (punt >= 0 && tekst.size() > punt + 3) {
        omhoog = tekst.at(punt + 3) >= u'5';
        tekst.truncate(punt + 3);
    }
    Currency c = Currency::fromPlainText(tekst).value_or(Currency());
    if (omhoog)
        c += negatief ? -Currency::fromCents(1) : Currency::fromCents(1);
    return c.abs() > MaxBedrag ? Currency() : c;
}

// The digits of a whole number; nothing for any other text.
std::optional<qint64> heelGetal(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    return t.toLongLong();
}

} // namespace

QString BoekstukNrVoluit(const QString& boekstukNr, int positiesBoeknr)
{
    const auto n = heelGetal(boekstukNr);
    if (!n || *n > std::numeric_limits<qint32>::max())
        return {};
    return PadLeftZeros(qint32(*n), positiesBoeknr);
}

QString BoekstukRecordTeller(const QString& boekstukNr, int regelNr, int positiesBoeknr)
{
    if (regelNr < 1 || regelNr > MaxRegelsPerBoekstuk)
        return {};
    const QString nr = BoekstukNrVoluit(boekstukNr, positiesBoeknr);
    if (nr.isEmpty())
        return {};
    return nr + PadLeftZeros(regelNr, 3);
}

// ---- the VAT split -----------------------------------------------------------------------

namespace {

Currency centen(Currency c) { return c.roundedHalfAwayFromZero(2); }

BtwTarief tariefVan(const tabellen::BTWKoderingRij& c)
{
    return BtwTarief{LeesBTWPercentage(c.BTWPercentage).value_or(0.0), c.InEx};
}

} // namespace

std::optional<BtwTarief> LeesBtwTarief(Session& s, int kode)
{
    const auto c = tabellen::LeesBTWKodering(s.database(), kode);
    return c ? std::optional<BtwTarief>(tariefVan(*c)) : std::nullopt;
}

BtwSplitsing BerekenBTW(const BtwInvoer& r)
{
    if (!r.btwOptie)
        return {centen(r.bedrag), centen(r.bedrag)};
    if (!r.codeGekozen)
        return {r.bedrag, Currency()};
    if (!r.tarief)
        return {};
    const double d = r.bedrag.toDouble();
    const double p = r.tarief->percentage;
    Currency e, v;
    if (!r.tarief->exclusief) {
        if (r.berekenen) {
            e = rondAf(d / (p + 100.0) * 100.0);
            v = r.bedrag - e;
        } else {
            e = centen(r.bedrag - r.btwBedrag);
            v = r.btwBedrag;
        }
    } else {
        e = r.bedrag;
        v = r.berekenen ? rondAf(d * p / 100.0) : r.btwBedrag;
    }
    return {centen(e), centen(v)};
}

// ---- the row of a line -------------------------------------------------------------------

namespace {

QString dagboekRekening(Session& s, int dagboekKode)
{
    const auto d = tabellen::LeesDagboek(s.database(), dagboekKode);
    return d ? d->GrootboekReknr : QString();
}

void vulKop(Session& s, JournaalRegel& r, const KopWaarden& kop, int kostenplaats)
{
    r.Kostenplaats = kostenplaats < 0 ? -1 : kostenplaats;
    r.Boekingsjaar = s.HuidigBoekjaar;
    r.Periode = kop.periode;
    r.DagboekKode = kop.dagboekKode;
    r.BoekstukNr = kop.boekstukNr;
    r.BoekingsDatum = kop.boekingsDatum;
}

// The line's VAT amounts, direction and VAT account.
void vulBtw(Session& s, JournaalRegel& r, const RegelWaarden& regel)
{
    r.Bedrag = regel.bedrag.roundedHalfAwayFromZero(2);
    if (!s.BTWOptie) {
        // An administration without VAT ignores a line's VAT fields, whoever hands them over:
        // no code, no direction and no VAT account is stored, so nothing posts VAT.
        r.BtwBedrag = Currency();
        r.BTWEXBedrag = r.Bedrag;
        r.BTWKODE = -1;
        r.BTWOptieTeVorderen = false;
        r.BTWOptieTeBetalen = false;
        r.BTWRekNr.clear();
        return;
    }
    r.BtwBedrag = s.BTWOptie ? regel.btwBedrag.roundedHalfAwayFromZero(2) : Currency();
    const std::optional<int> kode = regel.btwKode >= 0 ? std::optional<int>(regel.btwKode) : std::nullopt;
    const std::optional<tabellen::BTWKoderingRij> code = kode ? tabellen::LeesBTWKodering(s.database(), *kode) : std::nullopt;
    BtwInvoer invoer;
    invoer.bedrag = r.Bedrag;
    invoer.btwOptie = s.BTWOptie;
    invoer.codeGekozen = kode.has_value();
    invoer.tarief = code ? std::optional<BtwTarief>(tariefVan(*code)) : std::nullopt;
    invoer.berekenen = regel.btwBerekenen;
    invoer.btwBedrag = regel.btwBerekenen ? Currency() : r.BtwBedrag;
    r.BTWEXBedrag = BerekenBTW(invoer).excl;
    r.BTWKODE = kode ? *kode : -1;

    std::optional<tabellen::BTWKoderingRij> standaard;
    auto terugval = [&](bool inkoop) {
        if (!standaard)
            standaard = tabellen::LeesBTWKodering(s.database(), 5);
        return standaard ? (inkoop ? standaard->GrootboekreknrInkoop : standaard->GrootboekreknrVerkoop) : QString();
    };
    r.BTWOptieTeVorderen = regel.richting == BtwRichting::TeVorderen;
    r.BTWOptieTeBetalen = regel.richting == BtwRichting::TeBetalen;
    QString rekening;
    if (regel.richting != BtwRichting::Geen) {
        const bool inkoop = regel.richting == BtwRichting::TeVorderen;
        rekening = code ? (inkoop ? code->GrootboekreknrInkoop : code->GrootboekreknrVerkoop) : QString();
        if (s.BTWOptie && rekening.trimmed().isEmpty() && !r.BtwBedrag.isZero())
            rekening = terugval(inkoop);
    }
    r.BTWRekNr = rekening;
}

} // namespace

JournaalRegel MaakJournaalRegel(Session& s, const KopWaarden& kop, const RegelWaarden& regel)
{
    JournaalRegel r;
    r.GrootboekReknr = regel.grootboekReknr;
    vulKop(s, r, kop, regel.kostenplaats);
    r.Omschrijving = regel.omschrijving.trimmed().left(30);
    r.DCKode = regel.dcKode == QStringLiteral("D") ? QStringLiteral("D") : QStringLiteral("C");
    vulBtw(s, r, regel);
    r.SubAdmin = !regel.relnr.trimmed().isEmpty();
    r.relnr = regel.relnr;
    return r;
}

JournaalRegel MaakMutatieboekingRegel(Session& s, const KopWaarden& kop, Currency teBoeken)
{
    JournaalRegel r;
    r.GrootboekReknr = dagboekRekening(s, kop.dagboekKode);
    vulKop(s, r, kop, -1);
    r.Omschrijving = (QStringLiteral("Mutatieboeking ") + kop.datumTekst).left(30);
    const Currency t = teBoeken.roundedHalfAwayFromZero(2);
    r.DCKode = t.raw() < 0 ? QStringLiteral("C") : QStringLiteral("D");
    r.Bedrag = t.abs();
    r.BtwBedrag = Currency();
    r.BTWEXBedrag = t.abs();
    r.BTWKODE = -1;
    return r;
}

// ---- reading and writing rows ------------------------------------------------------------

namespace {

const QString RegelVelden = QStringLiteral(
    "RecordTeller, RecordKode, GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
    "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, BtwBedrag, BTWEXBedrag, BTWKODE, "
    "BTWOptieTeVorderen, BTWOptieTeBetalen, BTWRekNr, SubAdmin, FAKTNR, relnr, BoekStukRecordTeller, "
    "MutatieGeboekt, DatumMutatieGeboekt, Relsoort");

JournaalRegel leesRegel(const db::Query& q)
{
    JournaalRegel r;
    int i = 0;
    r.RecordTeller = q.value(i++).toInt32();
    r.RecordKode = q.value(i++).toInt32();
    r.GrootboekReknr = q.value(i++).toString();
    r.Kostenplaats = q.value(i++).toInt32();
    r.Boekingsjaar = q.value(i++).toString();
    r.Periode = q.value(i++).toInt32();
    r.DagboekKode = q.value(i++).toInt32();
    r.BoekstukNr = q.value(i++).toString();
    r.BoekingsDatum = q.value(i++).toString();
    r.Omschrijving = q.value(i++).toString();
    r.DCKode = q.value(i++).toString();
    r.Bedrag = q.value(i++).toCurrency();
    r.BtwBedrag = q.value(i++).toCurrency();
    r.BTWEXBedrag = q.value(i++).toCurrency();
    r.BTWKODE = q.value(i++).toInt32();
    r.BTWOptieTeVorderen = q.value(i++).toBool();
    r.BTWOptieTeBetalen = q.value(i++).toBool();
    r.BTWRekNr = q.value(i++).toString();
    r.SubAdmin = q.value(i++).toBool();
    r.FAKTNR = q.value(i++).toString();
    r.relnr = q.value(i++).toString();
    r.BoekStukRecordTeller = q.value(i++).toString();
    r.MutatieGeboekt = q.value(i++).toBool();
    r.DatumMutatieGeboekt = q.value(i++).toString();
    r.Relsoort = q.value(i++).toInt32();
    r.rowid = q.integer(i);
    return r;
}

std::vector<Value> regelWaarden(const JournaalRegel& r)
{
    return {Value(r.RecordTeller), Value(r.RecordKode), Value(r.GrootboekReknr), Value(r.Kostenplaats),
            Value(r.Boekingsjaar), Value(r.Periode), Value(r.DagboekKode), Value(r.BoekstukNr),
            Value(r.BoekingsDatum), Value(r.Omschrijving), Value(r.DCKode), Value(r.Bedrag),
            Value(r.BtwBedrag), Value(r.BTWEXBedrag), Value(r.BTWKODE), Value(r.BTWOptieTeVorderen),
            Value(r.BTWOptieTeBetalen), Value(r.BTWRekNr), Value(r.SubAdmin), Value(r.FAKTNR), Value(r.relnr),
            Value(r.BoekStukRecordTeller), Value(r.MutatieGeboekt), Value(r.DatumMutatieGeboekt),
            Value(r.Relsoort)};
}

void voegRegelToe(Session& s, const JournaalRegel& r)
{
    s.database().execute(QStringLiteral("INSERT INTO Journaal (") + RegelVelden
                             + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                         regelWaarden(r));
}

void schrijfRegel(Session& s, const JournaalRegel& r)
{
    auto w = regelWaarden(r);
    w.push_back(Value(r.rowid));
    s.database().execute(
        QStringLiteral("UPDATE Journaal SET RecordTeller = ?, RecordKode = ?, GrootboekReknr = ?, Kostenplaats = ?, "
                       "Boekingsjaar = ?, Periode = ?, DagboekKode = ?, BoekstukNr = ?, BoekingsDatum = ?, "
                       "Omschrijving = ?, DCKode = ?, Bedrag = ?, BtwBedrag = ?, BTWEXBedrag = ?, BTWKODE = ?, "
                       "BTWOptieTeVorderen = ?, BTWOptieTeBetalen = ?, BTWRekNr = ?, SubAdmin = ?, FAKTNR = ?, "
                       "relnr = ?, BoekStukRecordTeller = ?, MutatieGeboekt = ?, DatumMutatieGeboekt = ?, "
                       "Relsoort = ? WHERE rowid = ?"),
        w);
}

std::optional<JournaalRegel> zoekRegel(Session& s, const QString& sleutel)
{
    auto q = s.database().query(QStringLiteral("SELECT ") + RegelVelden
                                    + QStringLiteral(", rowid FROM Journaal WHERE BoekStukRecordTeller = ?"),
                                {Value(sleutel)});
    if (!q.next())
        return std::nullopt;
    return leesRegel(q);
}

// The rows whose key starts with the document part, in key order.
std::vector<JournaalRegel> regelsOpSleutel(Session& s, const QString& documentDeel)
{
    std::vector<JournaalRegel> rijen;
    auto q = s.database().query(QStringLiteral("SELECT ") + RegelVelden
                                    + QStringLiteral(", rowid FROM Journaal WHERE BoekStukRecordTeller > ? "
                                                     "AND BoekStukRecordTeller < ? ORDER BY BoekStukRecordTeller"),
                                {Value(documentDeel), Value(documentDeel + u':')});
    while (q.next())
        rijen.push_back(leesRegel(q));
    return rijen;
}

bool heeftRegels(Session& s, const QString& boekstukNr)
{
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM Journaal WHERE BoekstukNr = ? LIMIT 1"),
                                {Value(boekstukNr)});
    return q.next();
}

QString doelBezetMelding(const QString& nr)
{
    return QStringLiteral("Onder boekstuknummer '%1' zijn al journaalpostregels opgeslagen.\n"
                          "De journaalpost kan niet naar dit nummer worden verplaatst.")
        .arg(nr);
}

// The move itself, inside the caller's transaction. False when the target has lines.
bool verplaats(Session& s, const KopWaarden& kop, const QString& oud)
{
    const int w = s.PositiesBoeknr;
    if (!zoekRegel(s, BoekstukRecordTeller(oud, 1, w)))
        return true;
    if (heeftRegels(s, kop.boekstukNr))
        return false;
    for (JournaalRegel r : LeesBoekstukRegels(s, oud)) {
        const QString oudeSleutel = BoekstukRecordTeller(oud, r.RecordTeller, w);
        r.DagboekKode = kop.dagboekKode;
        r.Periode = kop.periode;
        r.BoekingsDatum = kop.boekingsDatum;
        r.BoekstukNr = kop.boekstukNr;
        r.BoekStukRecordTeller = BoekstukRecordTeller(kop.boekstukNr, r.RecordTeller, w);
        HernummerSubAdminRegels(s, oudeSleutel, r.BoekStukRecordTeller, kop.boekstukNr);
        schrijfRegel(s, r);
    }
    return true;
}

} // namespace

std::optional<JournaalRegel> ZoekJournaalRegel(Session& s, const QString& boekStukRecordTeller)
{
    return zoekRegel(s, boekStukRecordTeller);
}

void VoegJournaalRegelToe(Session& s, const JournaalRegel& r) { voegRegelToe(s, r); }

void SchrijfJournaalRegel(Session& s, const JournaalRegel& r) { schrijfRegel(s, r); }

std::vector<JournaalRegel> LeesBoekstukRegels(Session& s, const QString& boekstukNr)
{
    std::vector<JournaalRegel> rijen;
    auto q = s.database().query(QStringLiteral("SELECT ") + RegelVelden
                                    + QStringLiteral(", rowid FROM Journaal WHERE BoekstukNr = ? "
                                                     "ORDER BY RecordTeller, rowid"),
                                {Value(boekstukNr)});
    while (q.next())
        rijen.push_back(leesRegel(q));
    return rijen;
}

// ---- storing a line ----------------------------------------------------------------------

RegelOpslag SaveJournaalpostRegel(Session& s, const OpslagVerzoek& v)
{
    using St = RegelOpslag::Status;
    RegelOpslag res;
    const int w = s.PositiesBoeknr;
    auto weigering = [&](St st, const QString& melding) {
        res.status = st;
        res.melding = melding;
        return res;
    };
    const QString opgeslagenFout = QStringLiteral("Deze boeking kon niet worden opgeslagen.");

    if (v.regelNr > MaxRegelsPerBoekstuk)
        return weigering(St::TeveelRegels, QStringLiteral("Een journaalpost kan niet meer dan 999 regels bevatten."));
    const QString sleutel = BoekstukRecordTeller(v.kop.boekstukNr, v.regelNr, w);
    if (sleutel.isEmpty())
        return weigering(St::Fout, OnbekendeFoutMelding(QStringLiteral("SaveJournaalpostRegel"), opgeslagenFout, 0,
                                                        QStringLiteral("Ongeldig boekstuknummer")));

    JournaalRegel nieuw = v.tegenregel ? MaakMutatieboekingRegel(s, v.kop, v.teBoeken)
                                       : MaakJournaalRegel(s, v.kop, v.regel);
    if (v.tegenregel) {
        nieuw.Kostenplaats = v.regel.kostenplaats < 0 ? -1 : v.regel.kostenplaats;
        nieuw.SubAdmin = !v.regel.relnr.trimmed().isEmpty();
        nieuw.relnr = v.regel.relnr;
    }
    if (s.BTWOptie && !nieuw.BtwBedrag.isZero() && NumeriekeWaarde(nieuw.BTWRekNr) == 0)
        return weigering(St::GeenBtwRekening, QStringLiteral("Bij deze BTW-code is geen BTW-rekening ingesteld."));

    try {
        db::Transaction tx(s.database());
        if (!v.wijzigen) {
            if (zoekRegel(s, sleutel))
                return weigering(St::SleutelBestaat,
                                 OnbekendeFoutMelding(QStringLiteral("SaveJournaalpostRegel"), opgeslagenFout, 0, {}));
            nieuw.RecordTeller = v.regelNr;
            nieuw.RecordKode = 1;
            nieuw.FAKTNR = QString();
            nieuw.BoekStukRecordTeller = sleutel;
            voegRegelToe(s, nieuw);
            res.volgendeRegelReknr = nieuw.GrootboekReknr;
        } else {
            if (!v.opgeslagenBoekstukNr.isEmpty() && v.opgeslagenBoekstukNr != v.kop.boekstukNr
                && !verplaats(s, v.kop, v.opgeslagenBoekstukNr))
                return weigering(St::DoelBezet, doelBezetMelding(v.kop.boekstukNr));
            std::optional<JournaalRegel> oud = zoekRegel(s, sleutel);
            if (!oud)
                return weigering(St::RegelNietGevonden,
                                 OnbekendeFoutMelding(QStringLiteral("SaveJournaalpostRegel"), opgeslagenFout, 0, {}));
            JournaalRegel r = *oud;
            r.GrootboekReknr = nieuw.GrootboekReknr;
            r.Kostenplaats = nieuw.Kostenplaats;
            r.Boekingsjaar = nieuw.Boekingsjaar;
            r.Periode = nieuw.Periode;
            r.DagboekKode = nieuw.DagboekKode;
            r.BoekstukNr = nieuw.BoekstukNr;
            r.BoekingsDatum = nieuw.BoekingsDatum;
            r.Omschrijving = nieuw.Omschrijving;
            r.DCKode = nieuw.DCKode;
            r.Bedrag = nieuw.Bedrag;
            r.BtwBedrag = nieuw.BtwBedrag;
            r.BTWEXBedrag = nieuw.BTWEXBedrag;
            if (!(v.tegenregel && v.kopWijzigen)) {
                r.BTWKODE = nieuw.BTWKODE;
                r.BTWOptieTeVorderen = nieuw.BTWOptieTeVorderen;
                r.BTWOptieTeBetalen = nieuw.BTWOptieTeBetalen;
                r.BTWRekNr = nieuw.BTWRekNr;
                r.SubAdmin = nieuw.SubAdmin;
                r.relnr = nieuw.relnr;
            }
            r.BoekStukRecordTeller = BoekstukRecordTeller(r.BoekstukNr, r.RecordTeller, w);
            r.MutatieGeboekt = false;
            r.DatumMutatieGeboekt = QStringLiteral("00000000");
            schrijfRegel(s, r);
            nieuw = r;
        }
        tx.commit();
    } catch (const std::exception& e) {
        return weigering(St::Fout, OnbekendeFoutMelding(QStringLiteral("SaveJournaalpostRegel"), opgeslagenFout, e));
    }
    res.regel = nieuw;
    return res;
}

bool VerplaatsBoekstuk(Session& s, const KopWaarden& kop, const QString& oudBoekstukNr, QString* melding)
{
    if (oudBoekstukNr == kop.boekstukNr)
        return true;
    try {
        db::Transaction tx(s.database());
        if (!verplaats(s, kop, oudBoekstukNr)) {
            if (melding)
                *melding = doelBezetMelding(kop.boekstukNr);
            return false;
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        if (melding)
            *melding = OnbekendeFoutMelding(QStringLiteral("VerplaatsBoekstuk"), {}, e);
        return false;
    }
}

// ---- deleting and renumbering ------------------------------------------------------------

RegelVerwijdering DeleteJournaalpostRegel(Session& s, const QString& boekstukNr, int regelNr)
{
    RegelVerwijdering res;
    const int w = s.PositiesBoeknr;
    const QString sleutel = BoekstukRecordTeller(boekstukNr, regelNr, w);
    try {
        db::Transaction tx(s.database());
        const std::optional<JournaalRegel> rij = sleutel.isEmpty() ? std::nullopt : zoekRegel(s, sleutel);
        if (!rij) {
            res.melding = OnbekendeFoutMelding(QStringLiteral("DeleteJournaalpostRegel"), {}, 0, {});
            res.nietGevonden = true;
            return res;
        }
        s.database().execute(QStringLiteral("DELETE FROM Journaal WHERE rowid = ?"), {Value(rij->rowid)});
        DeleteSubAdminRegels(s, sleutel);
        const QString deel = BoekstukNrVoluit(boekstukNr, w);
        int k = 0;
        for (JournaalRegel r : regelsOpSleutel(s, deel)) {
            ++k;
            const QString nieuweSleutel = deel + PadLeftZeros(k, 3);
            if (r.RecordTeller == k && r.BoekStukRecordTeller == nieuweSleutel)
                continue;
            const QString oudeSleutel = r.BoekStukRecordTeller;
            s.database().execute(
                QStringLiteral("UPDATE Journaal SET RecordTeller = ?, BoekStukRecordTeller = ? WHERE rowid = ?"),
                {Value(k), Value(nieuweSleutel), Value(r.rowid)});
            if (oudeSleutel != nieuweSleutel)
                HernummerSubAdminRegels(s, oudeSleutel, nieuweSleutel, boekstukNr);
        }
        tx.commit();
        res.ok = true;
        res.aantalRegels = k;
    } catch (const std::exception& e) {
        res.ok = false;
        res.melding = OnbekendeFoutMelding(QStringLiteral("DeleteJournaalpostRegel"), {}, e);
    }
    return res;
}

bool VerwijderOngeboekteRegels(Session& s, const KopWaarden& kop, const QString& opgeslagenBoekstukNr,
                               const std::vector<int>& eigenRegels, QString* melding)
{
    const int w = s.PositiesBoeknr;
    try {
        db::Transaction tx(s.database());
        if (!opgeslagenBoekstukNr.isEmpty() && opgeslagenBoekstukNr != kop.boekstukNr
            && !verplaats(s, kop, opgeslagenBoekstukNr)) {
            if (melding)
                *melding = doelBezetMelding(kop.boekstukNr);
            return false;
        }
        for (const int n : eigenRegels) {
            const QString sleutel = BoekstukRecordTeller(kop.boekstukNr, n, w);
            if (sleutel.isEmpty())
                continue;
            // A key that another journal holds now (this line went elsewhere and another
            // computer took its key) is not this screen's: its rows stay.
            auto ander = s.database().query(
                QStringLiteral("SELECT 1 FROM Journaal WHERE BoekStukRecordTeller = ? AND DagboekKode <> ?"),
                {Value(sleutel), Value(kop.dagboekKode)});
            if (ander.next())
                continue;
            s.database().execute(
                QStringLiteral("DELETE FROM Journaal WHERE BoekStukRecordTeller = ? AND MutatieGeboekt = 0"),
                {Value(sleutel)});
            s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie "
                                                "WHERE BoekStukRecordTeller = ? AND MutatieGeboekt = 0"),
                                 {Value(sleutel)});
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        if (melding)
            *melding = OnbekendeFoutMelding(QStringLiteral("VerwijderOngeboekteRegels"), {}, e);
        return false;
    }
}

// ---- document numbers --------------------------------------------------------------------

bool BoekstukNrInGebruik(Session& s, const QString& boekstukNr) { return heeftRegels(s, boekstukNr); }

QString NextFreeBoekstukNr(Session& s, const QString& dagboekKode, const QString& standaard)
{
    const auto kode = heelGetal(dagboekKode);
    if (!kode)
        return standaard;
    if (*kode > std::numeric_limits<qint32>::max())
        return standaard; // no journal has such a code
    const auto dagboek = tabellen::LeesDagboek(s.database(), int(*kode));
    if (!dagboek)
        return standaard;
    const QString laatste = dagboek->BoekstukNr.trimmed();
    const int w = s.PositiesBoeknr;
    const auto start = heelGetal(laatste);
    if (laatste.isEmpty() || !start || w < 1)
        return standaard;
    const qint64 eind = (QString(laatste.at(0)) + QString(w - 1, u'9')).toLongLong();
    if (*start > eind || eind > std::numeric_limits<qint32>::max())
        return standaard;
    const QString van = PadLeftZeros(qint32(*start), w);
    const QString tot = PadLeftZeros(qint32(eind), w);
    if (van.isEmpty() || tot.isEmpty())
        return standaard;
    // The numbers in use in the range, ascending; zero-filled texts of one width sort as
    // numbers, and texts of another width can never equal a candidate.
    auto q = s.database().query(QStringLiteral("SELECT DISTINCT BoekstukNr FROM Journaal "
                                               "WHERE BoekstukNr BETWEEN ? AND ? ORDER BY BoekstukNr"),
                                {Value(van), Value(tot)});
    qint64 kandidaat = *start;
    while (q.next()) {
        const QString nr = q.value(0).toString();
        if (nr.size() != w)
            continue;
        const qint64 n = nr.toLongLong();
        if (n > kandidaat)
            break;
        if (n == kandidaat)
            ++kandidaat;
    }
    if (kandidaat > eind)
        return standaard;
    return QString::number(kandidaat);
}

QString VolgendBoekstukNr(Session& s, const QString& laatsteBoekstukNr)
{
    const auto n = heelGetal(laatsteBoekstukNr);
    if (!n || *n + 1 > std::numeric_limits<qint32>::max())
        return {};
    return PadLeftZeros(qint32(*n + 1), s.PositiesBoeknr);
}

// ---- balances and totals -----------------------------------------------------------------

std::optional<Currency> LeesRekeningSaldo(Session& s, const QString& grootboekReknr)
{
    const auto r = tabellen::LeesRekening(s.database(), grootboekReknr);
    if (!r)
        return std::nullopt;
    r->vereis({"BeginsaldoDebet", "MutatieCumDebet", "MutatieLopendDebet", "MutatieCumCredit", "MutatieLopendCredit",
               "BeginsaldoCredit"});
    return r->BeginsaldoDebet + r->MutatieCumDebet + r->MutatieLopendDebet
           - (r->MutatieCumCredit + r->MutatieLopendCredit + r->BeginsaldoCredit);
}

Currency BerekenGeboekt(Session& s, const QString& boekstukNr)
{
    const QString deel = BoekstukNrVoluit(boekstukNr, s.PositiesBoeknr);
    if (deel.isEmpty())
        return {};
    // Line 1 is left out only when it is the document's counter line ("Mutatieboeking" on the
    // journal's own account or on an account of zeros); a recalled document whose line 1 is an
    // ordinary line counts it like any other.
    auto q = s.database().query(
        QStringLiteral("SELECT COALESCE(SUM(CASE DCKode WHEN 'D' THEN BtwBedrag + BTWEXBedrag "
                       "WHEN 'C' THEN -(BtwBedrag + BTWEXBedrag) ELSE 0 END), 0) FROM Journaal j "
                       "WHERE BoekStukRecordTeller >= ? AND BoekStukRecordTeller < ? AND MutatieGeboekt = 0 "
                       "AND NOT (BoekStukRecordTeller = ? AND Omschrijving LIKE 'Mutatieboeking%' "
                       "AND (TRIM(COALESCE(GrootboekReknr, ''), '0') = '' OR GrootboekReknr = "
                       "(SELECT d.GrootboekReknr FROM Dagboek d WHERE d.DagboekKode = j.DagboekKode)))"),
        {Value(deel + QStringLiteral("001")), Value(deel + u':'), Value(deel + QStringLiteral("001"))});
    return q.next() ? q.currency(0) : Currency();
}

Totalen BerekenTotalen(Session& s, const QString& boekstukNr, Currency teBoeken, int aantalRegels)
{
    Totalen t;
    t.geboekt = BerekenGeboekt(s, boekstukNr).roundedHalfAwayFromZero(2);
    t.nogTeBoeken = -(teBoeken.roundedHalfAwayFromZero(2) + t.geboekt);
    t.aantalPosten = aantalRegels;
    return t;
}

// ---- sub-administration lines ------------------------------------------------------------

Currency GetGeboektBedragSubAdmin(Session& s, const QString& sleutel)
{
    auto q = s.database().query(
        QStringLiteral("SELECT COALESCE(SUM(Bedrag), 0) FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ?"),
        {Value(sleutel)});
    return (q.next() ? q.currency(0) : Currency()).roundedHalfAwayFromZero(2);
}

int CountSubAdminRegels(Session& s, const QString& sleutel)
{
    auto q = s.database().query(
        QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ?"), {Value(sleutel)});
    return q.next() ? int(q.integer(0)) : 0;
}

void DeleteSubAdminRegels(Session& s, const QString& sleutel)
{
    s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ?"),
                         {Value(sleutel)});
}

void HernummerSubAdminRegels(Session& s, const QString& oudeSleutel, const QString& nieuweSleutel,
                             const QString& huidigBoekstukNr)
{
    s.database().execute(QStringLiteral("UPDATE JournaalSubAdministratie SET BoekStukRecordTeller = ?, BoekstukNr = ? "
                                        "WHERE BoekStukRecordTeller = ?"),
                         {Value(nieuweSleutel), Value(huidigBoekstukNr), Value(oudeSleutel)});
}

void DeleteSubAdminBoekstuk(Session& s, const QString& boekstukNr)
{
    const QString nr = BoekstukNrVoluit(boekstukNr, s.PositiesBoeknr);
    s.database().execute(
        QStringLiteral("DELETE FROM JournaalSubAdministratie WHERE BoekstukNr = ? AND MutatieGeboekt = 0"),
        {Value(nr.isEmpty() ? boekstukNr : nr)});
}

} // namespace tv::entry
