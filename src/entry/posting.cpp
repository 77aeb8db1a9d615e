/*
 * Turns journal lines into ledger mutations and writes them, with the account balances, in one
 * database transaction. postDocument reads a document's lines and derives the mutations itself;
 * postMutaties gets them from the request's opbouw callback. Both refuse a second posting in the
 * same session, check accounts, journal and balance before writing mutations, and report a refusal
 * as a PostResult. A return or exception before commit() leaves the work uncommitted. Once a
 * posting has succeeded and written something, both call NaBoekingInOvergebrachtJaar.
 */
#include "entry/posting.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "entry/EindejaarsSessie.h"
#include "entry/JournaalRegel.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QSet>
#include <map>
#include <mutex>

namespace tv::entry {

using namespace tv::common;

using db::Value;

QString GrbKstplIndex(const QString& grootboekReknr, int kostenplaats)
{
    // Account "4000" with cost centre 7 gives "400007"; zero or a negative cost centre gives
    // "400000". If the padding yields nothing, the plain number is appended.
    const QString kp = kostenplaats <= 0 ? QStringLiteral("00") : PadLeftZeros(kostenplaats, 2);
    return grootboekReknr + (kp.isEmpty() ? QString::number(kostenplaats) : kp);
}

QString DagboekBoekdatumSleutel(int dagboekKode, const QString& boekingsDatum)
{
    // Pads the journal code with a space to two places, so the date starts at the same position
    // for codes 5 and 12: " 520240131" and "1220240131". A longer code is not cut off.
    return QStringLiteral("%1").arg(dagboekKode, 2, 10, QChar(u' ')) + boekingsDatum;
}

// A line posts only if it is not booked yet, has record code 1 and has an account number other
// than zero. boekDocument still marks the other lines of its plan as booked.
bool WordtGeboekt(const JournaalRegel& r)
{
    return !r.MutatieGeboekt && r.RecordKode == 1 && NumeriekeWaarde(r.GrootboekReknr) != 0;
}

namespace {

// A ledger line of the journal line on the account, with what the document gives every one
// of its ledger lines: year, period, journal, number, date, description, side, date keys.
GrootboekMutatie documentMutatie(const JournaalRegel& r, const QString& reknr)
{
    GrootboekMutatie m;
    m.GrootboekReknr = reknr;
    m.Boekingsjaar = r.Boekingsjaar;
    m.Periode = r.Periode;
    m.DagboekKode = r.DagboekKode;
    m.BoekstukNr = r.BoekstukNr;
    m.BoekingsDatum = r.BoekingsDatum;
    m.Omschrijving = r.Omschrijving;
    m.DCKode = r.DCKode;
    m.DagboekBoekdatum = DagboekBoekdatumSleutel(r.DagboekKode, r.BoekingsDatum);
    m.GrbrekBoekdatum = reknr + r.BoekingsDatum;
    return m;
}

} // namespace

GrootboekMutatie RegelMutatie(const JournaalRegel& r)
{
    GrootboekMutatie m = documentMutatie(r, r.GrootboekReknr);
    m.Kostenplaats = r.Kostenplaats;
    // The line posts its amount without VAT; BtwMutatie posts the VAT on the same side. A line of
    // 100.00 plus 21.00 VAT thus puts 121.00 on its side in two mutations.
    m.Bedrag = r.BTWEXBedrag;
    m.Subadministratie = r.SubAdmin;
    m.RelatieNr = r.relnr;
    m.Faktuurnr = r.FAKTNR;
    m.BTWRekNr = r.BTWRekNr;
    m.BTWKODE = r.BTWKODE;
    m.BtwBedrag = r.BtwBedrag;
    m.BTWEXBedrag = r.BTWEXBedrag;
    m.Relsoort = r.Relsoort;
    m.grbkstplindex = GrbKstplIndex(r.GrootboekReknr, r.Kostenplaats);
    return m;
}

std::optional<GrootboekMutatie> BtwMutatie(const JournaalRegel& r)
{
    // A blank or zero VAT account means no second mutation. boekDocument separately refuses a line
    // that has a VAT amount but no such account.
    if (r.BTWRekNr.trimmed().isEmpty() || NumeriekeWaarde(r.BTWRekNr) == 0)
        return std::nullopt;
    GrootboekMutatie m = documentMutatie(r, r.BTWRekNr);
    // GrbKstplIndex would turn this -1 into "00", the suffix written directly into the key below.
    m.Kostenplaats = -1;
    m.Bedrag = r.BtwBedrag;
    m.Subadministratie = false;
    m.BTWKODE = -1;
    m.BtwBedrag = Currency();
    m.BTWEXBedrag = r.BtwBedrag;
    m.grbkstplindex = r.BTWRekNr + QStringLiteral("00");
    return m;
}

bool HeeftSubAdminRegels(Session& s, const QString& boekstukNr)
{
    {
        // Sub-administration work can show in two places: flagged lines in Journaal, or rows in
        // JournaalSubAdministratie. Either one is enough, as long as it is not booked.
        auto q = s.database().query(QStringLiteral("SELECT 1 FROM Journaal WHERE BoekstukNr = ? "
                                                   "AND MutatieGeboekt = 0 AND SubAdmin <> 0 LIMIT 1"),
                                    {Value(boekstukNr)});
        if (q.next())
            return true;
    }
    // The second table is searched by the document number in its full form; if that comes back
    // empty, the number is used as given.
    const QString nr = BoekstukNrVoluit(boekstukNr, s.PositiesBoeknr);
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM JournaalSubAdministratie WHERE BoekstukNr = ? "
                                               "AND MutatieGeboekt = 0 LIMIT 1"),
                                {Value(nr.isEmpty() ? boekstukNr : nr)});
    return q.next();
}

// An empty text means no objection. Any other text makes boekDocument refuse the posting before
// its first write, so with this handler a document with open sub-administration rows is not
// posted.
QString GeenSubAdministratie::controleer(Session& s, const QString& boekstukNr)
{
    if (!HeeftSubAdminRegels(s, boekstukNr))
        return {};
    return QStringLiteral("Deze journaalpost bevat boekingen in de subadministratie.\n"
                          "Het verwerken van de subadministratie is in dit programma nog niet beschikbaar.\n\n"
                          "De journaalpost is niet verwerkt.");
}

namespace {

const QString NietVerwerkt = QStringLiteral("De journaalpost is niet verwerkt.");

// These 17 columns must stay in the order of the values in schrijfMutatie, because the
// placeholders are bound by position.
const QString MutatieVelden = QStringLiteral(
    "GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
    "Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, BTWRekNr, BTWKODE, BtwBedrag, "
    "BTWEXBedrag");
const QString SleutelVelden = QStringLiteral("grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum");

void schrijfMutatie(db::Database& db, const GrootboekMutatie& m)
{
    std::vector<Value> w{Value(m.GrootboekReknr), Value(m.Kostenplaats), Value(m.Boekingsjaar), Value(m.Periode),
                         Value(m.DagboekKode), Value(m.BoekstukNr), Value(m.BoekingsDatum), Value(m.Omschrijving),
                         Value(m.DCKode), Value(m.Bedrag), Value(m.Subadministratie), Value(m.RelatieNr),
                         Value(m.Faktuurnr), Value(m.BTWRekNr), Value(m.BTWKODE), Value(m.BtwBedrag),
                         Value(m.BTWEXBedrag)};
    // Without a Relsoort the column is left out of the INSERT, so the table's own default applies.
    // The three key values are pushed last in both branches: 17 + 1 + 3 = 21 placeholders here, 20
    // in the other.
    if (m.Relsoort) {
        w.push_back(Value(*m.Relsoort));
        w.push_back(Value(m.grbkstplindex));
        w.push_back(Value(m.DagboekBoekdatum));
        w.push_back(Value(m.GrbrekBoekdatum));
        db.execute(QStringLiteral("INSERT INTO GrootboekMutaties (") + MutatieVelden + QStringLiteral(", Relsoort, ")
                       + SleutelVelden + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   w);
    } else {
        w.push_back(Value(m.grbkstplindex));
        w.push_back(Value(m.DagboekBoekdatum));
        w.push_back(Value(m.GrbrekBoekdatum));
        db.execute(QStringLiteral("INSERT INTO GrootboekMutaties (") + MutatieVelden + QStringLiteral(", ")
                       + SleutelVelden + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   w);
    }
}

// Adds a mutation's amount to its account by the balance rule and sets MutatieDatum (not
// without `datum`). With `periode0Lopend` period 0 counts as a running period; with
// `tegenkolom` the amount is taken off the running column of the other side (always a
// running one).
void werkSaldoBij(db::Database& db, const GrootboekMutatie& m, const QString& vandaag, bool periode0Lopend = false,
                  bool tegenkolom = false, bool datum = true)
{
    // A debit in period 0 goes to BeginsaldoDebet, in period 3 to MutatieLopendDebet. With
    // tegenkolom a debit of 50 lowers MutatieLopendCredit by 50 in whatever period, which moves
    // debit minus credit by the same 50.
    const bool begin = m.Periode == 0 && !periode0Lopend && !tegenkolom;
    const char* veld = nullptr;
    if (m.DCKode == u"D")
        veld = tegenkolom ? "MutatieLopendCredit" : begin ? "BeginsaldoDebet" : "MutatieLopendDebet";
    else if (m.DCKode == u"C")
        veld = tegenkolom ? "MutatieLopendDebet" : begin ? "BeginsaldoCredit" : "MutatieLopendCredit";
    // A side other than D or C changes no balance; at most the account's date is updated. The
    // totals in the balance checks leave out such mutations as well.
    if (!veld) {
        if (datum)
            db.execute(QStringLiteral("UPDATE RekeningSchema SET MutatieDatum = ? WHERE GrootboekReknr = ?"),
                       {Value(vandaag), Value(m.GrootboekReknr)});
        return;
    }
    const QString v = QLatin1String(veld);
    const QString teken = tegenkolom ? QStringLiteral("-") : QStringLiteral("+");
    if (!datum) {
        // A placeholder can bind a value but not a column name or an operator, so these two are
        // put into the text. They come from the fixed literals above; the amount stays bound.
        db.execute(QStringLiteral("UPDATE RekeningSchema SET %1 = %1 %2 ? WHERE GrootboekReknr = ?").arg(v, teken),
                   {Value(m.Bedrag), Value(m.GrootboekReknr)});
        return;
    }
    db.execute(QStringLiteral("UPDATE RekeningSchema SET %1 = %1 %2 ?, MutatieDatum = ? WHERE GrootboekReknr = ?").arg(v, teken),
               {Value(m.Bedrag), Value(vandaag), Value(m.GrootboekReknr)});
}

// The sessions with a posting under way (a second start while one runs is refused).
std::mutex bezigMutex;
// Sessions are told apart by address, so different sessions can post at the same time.
// BezigMarkering does the adding and removing under the mutex.
QSet<const Session*> bezigeSessies;

// Holds the session's mark for as long as the object lives. The caller must test genomen, since
// the constructor reports a running posting in that way and does not wait for it.
struct BezigMarkering {
    const Session* s;
    bool genomen = false;
    explicit BezigMarkering(const Session* sessie) : s(sessie)
    {
        std::lock_guard<std::mutex> lock(bezigMutex);
        if (!bezigeSessies.contains(s)) {
            bezigeSessies.insert(s);
            genomen = true;
        }
    }
    ~BezigMarkering()
    {
        // A refused second start must not remove the mark of the posting that is still running.
        if (!genomen)
            return;
        std::lock_guard<std::mutex> lock(bezigMutex);
        bezigeSessies.remove(s);
    }
};

using St = PostResult::Status;

// Starts from a fresh PostResult, so a refusal halfway through the writes does not carry along the
// counts already gathered in res.
PostResult Weigering(St st, const QString& melding)
{
    PostResult r;
    r.status = st;
    r.melding = melding;
    return r;
}

// Every account of the mutations must be in the chart.
std::optional<PostResult> OntbrekendeRekening(db::Database& db, const std::set<QString>& rekeningen,
                                             const QString& gevolg = NietVerwerkt)
{
    // Stops at the first missing account in text order, so the message names one account even if
    // several are gone.
    for (const QString& reknr : rekeningen) {
        if (!tabellen::LeesRekening(db, reknr))
            return Weigering(St::AccountMissing,
                             QStringLiteral("De grootboekrekening %1 is niet (meer) aanwezig.\n\n").arg(reknr) + gevolg);
    }
    return std::nullopt;
}

PostResult OntbrekendDagboek(int kode, const QString& gevolg = NietVerwerkt)
{
    return Weigering(St::JournalMissing, OntbrekendDagboekTekst(kode, gevolg));
}

PostResult NietInEvenwicht(const Session& s, Currency debet, Currency credit, const QString& gevolg = NietVerwerkt)
{
    return Weigering(St::Unbalanced, QStringLiteral("De journaalpost is niet in evenwicht: het totaal debet is %1 "
                                                    "en het totaal credit is %2.\n\n")
                                             .arg(FormatBedrag(s, debet), FormatBedrag(s, credit))
                                         + gevolg);
}

// The refusal of a posting that failed: busy, or the unexpected-failure text.
PostResult Mislukt(const std::exception& e, const common::FoutPlaats& herkomst, const QString& gevolg = NietVerwerkt)
{
    if (common::IsBezet(&e))
        return Weigering(St::Busy, common::BezetTekst(gevolg));
    return Weigering(St::DatabaseError, common::OnbekendeFoutTekst(herkomst, gevolg, &e));
}

PostResult AlBezig()
{
    return Weigering(St::Busy, QStringLiteral("Er wordt al een journaalpost verwerkt. Wacht tot die verwerking klaar is."));
}

// One line of the plan with its prepared mutations. regel points into the vector of lines read, so
// that vector must not grow or be reordered while the plan is in use. With boeken false the
// mutation stays unfilled and the line is only marked.
struct TeBoekenRegel {
    const JournaalRegel* regel;
    bool boeken;
    GrootboekMutatie mutatie;
    std::optional<GrootboekMutatie> btw;
};

} // namespace

QString OntbrekendDagboekTekst(int dagboekKode, const QString& gevolg)
{
    return QStringLiteral("Het dagboek %1 is niet (meer) aanwezig.\n\n").arg(dagboekKode)
           + (gevolg.isEmpty() ? NietVerwerkt : gevolg);
}

namespace {

PostResult boekDocument(Session& s, const PostRequest& req, SubAdminVerwerker& subAdmin)
{
    PostResult res;

    if (req.regelInWijziging)
        return Weigering(St::LineBeingChanged,
                         QStringLiteral("U bent bezig een journaalregel te wijzigen.\n\n"
                                        "U dient de wijziging eerst af te maken voordat u kunt opslaan!"));
    // Held until the function returns, so the mark covers reading and checking as well as writing.
    BezigMarkering bezig(&s);
    if (!bezig.genomen)
        return AlBezig();

    db::Database& db = s.database();
    const QString vandaag = s.klok.vandaag().toString(QStringLiteral("yyyyMMdd"));
    try {
        {
            auto q = db.query(QStringLiteral("SELECT 1 FROM Journaal LIMIT 1"));
            // A named document whose rows all vanished is lost like one whose own rows did.
            if (!q.next() && req.boekstukNr.isEmpty())
                return Weigering(St::NoLines, {});
        }
        // Opened before the lines are read, so that reading, checks and writes belong to one
        // transaction. The refusals below simply return without a commit.
        db::Transaction tx(db);

        // The document's lines in line order, and what each of them posts.
        std::vector<JournaalRegel> rijen = LeesBoekstukRegels(s, req.boekstukNr);
        // The requested period replaces that of the lines before the mutations are built, so
        // ledger, journal record and Journaal all get the same one.
        if (req.periode)
            for (JournaalRegel& r : rijen)
                r.Periode = *req.periode;
        std::vector<TeBoekenRegel> plan;
        for (const JournaalRegel& r : rijen) {
            // Lines outside the selection are not checked, posted or marked as booked. They remain
            // for a later posting.
            if (req.regels && !req.regels->count(r.RecordTeller))
                continue;
            TeBoekenRegel p{&r, WordtGeboekt(r), {}, {}};
            if (p.boeken) {
                p.mutatie = RegelMutatie(r);
                p.btw = BtwMutatie(r);
                // An opening balance posts the line's full amount in one mutation: 121.00 that
                // includes 21.00 VAT stays 121.00, with no VAT mutation and no Relsoort.
                if (req.beginbalans) {
                    p.mutatie.Bedrag = r.Bedrag;
                    p.mutatie.BTWEXBedrag = r.Bedrag;
                    p.mutatie.Relsoort.reset();
                    p.btw.reset();
                }
            }
            plan.push_back(std::move(p));
        }
        if (plan.empty())
            return Weigering(St::DocumentNotFound,
                             QStringLiteral("De journaalpost kon niet meer gevonden worden en is niet verwerkt."));

        // Every check before the first write.
        Currency debet, credit;
        std::set<QString> rekeningen;
        std::set<int> dagboeken;
        for (const TeBoekenRegel& p : plan) {
            if (!p.boeken)
                continue;
            // Without this refusal the VAT would drop out: of 100.00 plus 21.00 only the 100.00
            // would reach the ledger. An opening balance is exempt, as it posts the full amount.
            if (!p.btw && !p.regel->BtwBedrag.isZero() && !req.beginbalans)
                return Weigering(St::VatWithoutAccount,
                                 QStringLiteral("Bij regel %1 van de journaalpost is een BTW-bedrag van %2 geboekt "
                                                "zonder BTW-rekening.\n\n")
                                         .arg(p.regel->RecordTeller)
                                         .arg(FormatBedrag(s, p.regel->BtwBedrag))
                                     + NietVerwerkt);
            // The main mutation and the optional VAT mutation go through the same checks; a null
            // pointer stands for no VAT.
            for (const GrootboekMutatie* m : {&p.mutatie, p.btw ? &*p.btw : nullptr}) {
                if (!m)
                    continue;
                rekeningen.insert(m->GrootboekReknr);
                if (m->DCKode == u"D")
                    debet += m->Bedrag;
                else if (m->DCKode == u"C")
                    credit += m->Bedrag;
            }
            dagboeken.insert(p.regel->DagboekKode);
        }
        if (auto r = OntbrekendeRekening(db, rekeningen))
            return *r;
        for (const int kode : dagboeken) {
            if (!tabellen::LeesDagboek(db, kode))
                return OntbrekendDagboek(kode);
        }
        // The totals must match exactly, unless the request allows a one-sided posting. VAT counts
        // too: a debit of 100.00 plus 21.00 needs credits of 121.00.
        if (!req.enkelzijdig && debet != credit)
            return NietInEvenwicht(s, debet, credit);
        // Comes after the document's own checks but still before the first write. An empty text
        // lets the posting go on.
        if (const QString m = subAdmin.controleer(s, req.boekstukNr); !m.isEmpty())
            return Weigering(St::SubAdminFailed, m);

        // The writes, line by line in line order.
        bool eersteGeboekt = true;
        for (const TeBoekenRegel& p : plan) {
            const JournaalRegel& r = *p.regel;
            if (p.boeken) {
                schrijfMutatie(db, p.mutatie);
                ++res.mutaties;
                // Without the balance update the account still gets today's date, but its amounts
                // stay as they are.
                if (req.saldiBijwerken)
                    werkSaldoBij(db, p.mutatie, vandaag);
                else
                    db.execute(QStringLiteral("UPDATE RekeningSchema SET MutatieDatum = ? WHERE GrootboekReknr = ?"),
                               {Value(vandaag), Value(p.mutatie.GrootboekReknr)});
                // Runs for each posted line, so the journal ends with the number and date of the
                // last one. An opening balance leaves Periodenummer alone.
                if (req.dagboekBijwerken && req.beginbalans)
                    db.execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ? WHERE DagboekKode = ?"),
                               {Value(r.BoekstukNr), Value(r.BoekingsDatum), Value(r.DagboekKode)});
                else if (req.dagboekBijwerken)
                    db.execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ?, Periodenummer = ? "
                                              "WHERE DagboekKode = ?"),
                               {Value(r.BoekstukNr), Value(r.BoekingsDatum), Value(QString::number(r.Periode)),
                                Value(r.DagboekKode)});
                if (p.btw) {
                    schrijfMutatie(db, *p.btw);
                    ++res.mutaties;
                    if (req.saldiBijwerken)
                        werkSaldoBij(db, *p.btw, vandaag);
                }
                ++res.linesPosted;
                // The sub-administration is processed once per call, right after the first posted
                // line. A refusal here comes when mutations are already written, so it depends on
                // the missing commit to undo them.
                if (eersteGeboekt) {
                    eersteGeboekt = false;
                    if (const QString m = subAdmin.VerwerkSubAdministratie(s, r.BoekstukNr, r.BoekingsDatum);
                        !m.isEmpty())
                        return Weigering(St::SubAdminFailed, m);
                }
            }
            // Reached for lines that post nothing as well, such as one with account 0, so they do
            // not stay open. The period is written back only when the request replaced it.
            if (req.periode)
                db.execute(QStringLiteral("UPDATE Journaal SET DatumMutatieGeboekt = ?, MutatieGeboekt = 1, Periode = ? "
                                          "WHERE rowid = ?"),
                           {Value(vandaag), Value(r.Periode), Value(r.rowid)});
            else
                db.execute(QStringLiteral("UPDATE Journaal SET DatumMutatieGeboekt = ?, MutatieGeboekt = 1 WHERE rowid = ?"),
                           {Value(vandaag), Value(r.rowid)});
        }
        // The caller's own writes join this transaction; an exception thrown here turns the whole
        // posting into a refusal.
        if (req.binnenTransactie)
            req.binnenTransactie(db);
        tx.commit();
    } catch (const std::exception& e) {
        return Mislukt(e, req.herkomst);
    }
    // Set only after the commit has succeeded, so a failed commit is reported through the catch
    // above.
    res.status = St::Posted;
    return res;
}

PostResult boekMutaties(Session& s, const MutatiePostRequest& req)
{
    PostResult res;
    BezigMarkering bezig(&s);
    if (!bezig.genomen)
        return AlBezig();
    db::Database& db = s.database();
    const QString vandaag = s.klok.vandaag().toString(QStringLiteral("yyyyMMdd"));
    const QString gevolg = req.nietGeboektTekst.isEmpty() ? NietVerwerkt : req.nietGeboektTekst;
    // Whatever way the posting ends, the other databases it held go after its own transaction.
    struct NaTransactie {
        // The object stands outside the try block, so tx is gone before this runs, and after
        // bezig, so the session is still marked. It also runs after a refusal or a failing
        // voorTransactie, but not after AlBezig. The callback must not throw: an exception leaving
        // a destructor ends the program.
        const std::function<void()>& f;
        ~NaTransactie()
        {
            if (f)
                f();
        }
    } na{req.naTransactie};
    try {
        // Runs before the transaction starts but inside the try, so a failure here also becomes a
        // refusal.
        if (req.voorTransactie)
            req.voorTransactie();
        db::Transaction tx(db);
        std::vector<GrootboekMutatie> mutaties;
        if (req.opbouw) {
            if (const QString m = req.opbouw(db, mutaties); !m.isEmpty())
                return Weigering(St::Geweigerd, m);
        }
        // Nothing to post is not a refusal: the result keeps its initial status and a count of
        // zero. There is no commit, so anything opbouw wrote through db is not kept.
        if (mutaties.empty())
            return res;

        // Every check before the first write.
        Currency debet, credit;
        std::set<QString> rekeningen;
        for (const GrootboekMutatie& m : mutaties) {
            rekeningen.insert(m.GrootboekReknr);
            if (m.DCKode == u"D")
                debet += m.Bedrag;
            else if (m.DCKode == u"C")
                credit += m.Bedrag;
        }
        if (auto r = OntbrekendeRekening(db, rekeningen, gevolg))
            return *r;
        // The first mutation stands for the whole posting in the journal check and in the journal
        // update below. Mutations from several journals would therefore update only the first
        // one's record.
        const GrootboekMutatie& eerste = mutaties.front();
        if (req.dagboekBijwerken && !tabellen::LeesDagboek(db, eerste.DagboekKode))
            return OntbrekendDagboek(eerste.DagboekKode, gevolg);
        if (debet != credit)
            return NietInEvenwicht(s, debet, credit, gevolg);

        const int totaal = int(mutaties.size());
        for (const GrootboekMutatie& m : mutaties) {
            schrijfMutatie(db, m);
            ++res.mutaties;
            // The account's date is the mutation's booking date or today, as the request asks;
            // with mutatieDatumBijwerken off it is not changed.
            werkSaldoBij(db, m, req.mutatieDatumIsBoekingsdatum ? m.BoekingsDatum : vandaag, req.periode0Lopend,
                         req.tegenkolomVerlagen, req.mutatieDatumBijwerken);
            // Counts from 1 up to totaal while the transaction is still open, so the last call
            // does not yet mean that the posting is stored.
            if (req.voortgang)
                req.voortgang(res.mutaties, totaal);
        }
        if (req.dagboekBijwerken)
            db.execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ?, Periodenummer = ? "
                                      "WHERE DagboekKode = ?"),
                       {Value(eerste.BoekstukNr), Value(eerste.BoekingsDatum), Value(QString::number(eerste.Periode)),
                        Value(eerste.DagboekKode)});
        if (req.binnenTransactie)
            req.binnenTransactie(db);
        tx.commit();
    } catch (const std::exception& e) {
        // The caller's own error text replaces the general one, except for a busy database, which
        // keeps its Busy status and text.
        if (req.foutTekst && !common::IsBezet(&e))
            return Weigering(St::DatabaseError, req.foutTekst(e));
        return Mislukt(e, req.herkomst, gevolg);
    }
    res.status = St::Posted;
    return res;
}

} // namespace

// The follow-up runs after boekDocument has returned, when the transaction has ended and the
// session mark is released. A document whose lines were only marked succeeds with linesPosted at 0
// and skips it.
PostResult postDocument(Session& s, const PostRequest& req, SubAdminVerwerker& subAdmin)
{
    PostResult r = boekDocument(s, req, subAdmin);
    if (r.ok() && r.linesPosted > 0)
        NaBoekingInOvergebrachtJaar(s);
    return r;
}

// The count test leaves out an empty list of mutations, which posts nothing.
PostResult postMutaties(Session& s, const MutatiePostRequest& req)
{
    PostResult r = boekMutaties(s, req);
    if (r.ok() && r.mutaties > 0)
        NaBoekingInOvergebrachtJaar(s);
    return r;
}

} // namespace tv::entry
