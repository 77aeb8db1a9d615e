#include "entry/EindejaarsSessie.h"

#include "common/Aanwezigheid.h"
#include "common/Achterblijvers.h"
#include "common/Bestand.h"
#include "common/Foutafhandeling.h"
#include "common/Logbestand.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/UserGegevens.h"
#include "common/Voortgang.h"
#include "entry/CorrectieJournaalposten.h"
#include "entry/posting.h"
#include "ledger/GrootboekControle.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Query.h"
#include "platform/db/Schrijfslot.h"
#include "platform/db/Transaction.h"
#include "platform/files/Systeemfout.h"
#include "platform/ui/Ui.h"
#include "shell/Administraties.h"
#include "shell/InitUserGegevens.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStorageInfo>

#include <atomic>
#include <optional>
#include <set>
#include <vector>

namespace tv::entry {

using namespace tv::common;
using db::Value;

namespace {

const QString DatabaseNaamKlein = QStringLiteral("tresvanadb.mdb");

// One account of a chart as the runs read it.
using Rekening = tabellen::RekeningSaldi;

bool IsBalans(const Rekening& r) { return r.SoortRek == 0; }
Currency Saldo(const Rekening& r)
{
    return Eindsaldo(r.BeginsaldoDebet, r.MutatieLopendDebet, r.MutatieCumDebet, r.BeginsaldoCredit, r.MutatieLopendCredit,
                     r.MutatieCumCredit);
}

// The opening or result mutation of the carry: period 0 on 1 January of the year, no
// journal, document, cost centre, relation or VAT (VAT code 0, as the invoice posting writes
// it), marked as carried.
void SchrijfBeginbalansMutatie(db::Database& d, const QString& nr, const QString& jaar, const QString& omschrijving,
                               const QString& dc, Currency bedrag)
{
    const QString reknr = nr.trimmed();
    const QString datum = jaar + QStringLiteral("0101");
    d.execute(QStringLiteral(
                  "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode,"
                  " BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr,"
                  " BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum,"
                  " RecordPrinted, Beginbalans) VALUES (?,-1,?,0,0,'0',?,?,?,?,?,'','','',0,0,?,?,?,?,?,?)"),
              {Value(reknr), Value(jaar), Value(datum), Value(omschrijving), Value(dc), Value(bedrag), Value(false),
               Value(bedrag), Value(GrbKstplIndex(reknr, 0)), Value(DagboekBoekdatumSleutel(0, datum)),
               Value(reknr + datum), Value(false), Value(true)});
}

struct Saldokant {
    QString dc;
    Currency bedrag; // positive, rounded to cents
};

// A carried amount into the opening field of its side of an account of the next year's chart;
// the other fields stay, so the account's own bookings of that year stay where posting put
// them. Added rather than set: an opening balance typed in that year stays beside the carry.
void VerhoogBeginsaldo(db::Database& d, const QString& reknr, const Saldokant& k)
{
    d.execute(QStringLiteral("UPDATE RekeningSchema SET %1 = COALESCE(%1, 0) + ? WHERE GrootboekReknr = ?")
                  .arg(k.dc == u"D" ? QStringLiteral("BeginsaldoDebet") : QStringLiteral("BeginsaldoCredit")),
              {Value(k.bedrag), Value(reknr)});
}
// A balance: debit when not negative.
Saldokant SaldoKant(Currency saldo)
{
    return {saldo < Currency() ? QStringLiteral("C") : QStringLiteral("D"), saldo.abs().roundedHalfAwayFromZero(2)};
}
// A result: credit when not negative (a profit).
Saldokant ResultaatKant(Currency resultaat)
{
    return {resultaat < Currency() ? QStringLiteral("D") : QStringLiteral("C"),
            resultaat.abs().roundedHalfAwayFromZero(2)};
}

void Melding(Session& s, const QString& tekst, int icoon) { s.MsgBox(tekst, ui::vbOKOnly | icoon); }

// A correction that a crash interrupted leaves the stored balances behind the mutations; they
// are rebuilt before a run reads them. While a program elsewhere corrects a document of the
// year, its amounts are out of the ledger and nothing is carried.
bool SaldiActueel(Session& s)
{
    try {
        const OnderbrokenCorrecties r = SettleOnderbrokenCorrecties(s);
        if (!r.melding.isEmpty())
            Melding(s, r.melding, ui::vbInformation);
    } catch (const db::DbError& e) {
        Melding(s,
                e.isBusy() ? BezetTekst(QStringLiteral("Er is niets gewijzigd."))
                           : QStringLiteral("De saldi van de grootboekrekeningen konden niet worden herrekend (")
                                 + e.message() + QStringLiteral("). Er is niets gewijzigd."),
                ui::vbExclamation);
        return false;
    }
    if (HerberekenenNodig(s)) {
        Melding(s, CorrectieBezigTekst, ui::vbExclamation);
        return false;
    }
    return true;
}

bool Stap(const EindejaarsHaken& h, const QString& stap) { return !h.bestandsstap || h.bestandsstap(stap); }

// A step of a run on a worker thread, while the window's thread keeps the window painting and
// the bar following the step: from `van` to `tot` percent as the step tells (`meld` with a
// percentage of the step, on the worker) or as `tussendoor` finds (on the window's thread,
// whenever the worker was silent a while; it gives -1 when it has nothing to tell). The step
// uses connections of its own, and neither the session nor a widget; an exception of it is
// thrown here.
template <class Werk>
void OpWerkdraad(EindejaarsUi& ui, int van, int tot, Werk werk, const std::function<int()>& tussendoor = {})
{
    const auto stand = [&](int deel) { return van + (tot - van) * qBound(0, deel, 100) / 100; };
    common::Werkdraad draad;
    const std::function<void(int)> meld = [&](int deel) { draad.meld({}, deel, stand(deel)); };
    draad.draai([&] { werk(meld); },
                [&](const QString&, int, int totaal) {
                    ui.voortgang(totaal);
                    return true;
                },
                [&] {
                    if (tussendoor)
                        if (const int deel = tussendoor(); deel >= 0)
                            ui.voortgang(stand(deel));
                });
    ui.voortgang(tot);
}

// The old year held against every posting, of this program and of others, from the moment a
// run reads it to the moment its copy or carry is in place: a posting meanwhile waits for the
// run (or is refused as busy), and one that lands after it finds the balance carried and is
// asked to carry it again. The lock reaches only the programs that share the year with this
// one: first this program's presence is taken there again, which another program that holds
// the year alone (one that took it over from another computer) keeps out; the lock is not taken
// then. No lock when the file cannot be held for another reason than another program's lock
// (a file this program may only read); the busy DbError when that lock stays.
struct OudJaarVast {
    Jaarbezoek bezoek; // goes after the lock
    std::unique_ptr<db::Schrijfslot> slot;
};
OudJaarVast HoudOudJaar(Session& s)
{
    OudJaarVast v;
    v.bezoek = BezoekJaar(s, QFileInfo(s.database().path()).absolutePath());
    if (!v.bezoek.toegestaan)
        return v;
    try {
        v.slot = std::make_unique<db::Schrijfslot>(s.database().path());
    } catch (const db::DbError& e) {
        if (e.isBusy())
            throw;
    }
    return v;
}

// Reopens the old year after a failure of a creation run.
void HeropenOudJaar(Session& s, const QString& oudPad, const QString& oudJaar)
{
    s.CloseAdministratieDatabase();
    s.DataPad = oudPad;
    s.HuidigBoekjaar = oudJaar;
    s.OpenAdministratieDatabase();
}

QString AdminNaam(Session& s)
{
    return tabellen::LeesUserGegevens(s.database()).Naam;
}

// A line in the log of the year in `pad`; a log that cannot be written changes nothing.
void SchrijfLog(Session& s, const QString& pad, const QString& tekst)
{
    const QString bewaard = s.DataPad;
    s.DataPad = pad;
    WriteLogRegel(s, tekst);
    s.DataPad = bewaard;
}

// Whether a file of the year folder goes into the copy: plain files only, no hidden file,
// no side file of an open database, not the database itself (it is snapshot), and no PKN
// workbook filled with the old year's figures (the new year fills its own).
bool KopieerBestand(const QFileInfo& f)
{
    const QString n = f.fileName();
    if (f.isSymLink() || !f.isFile() || n.startsWith(u'.') || IsGevuldeJaarrapportWerkmap(n))
        return false;
    return n.compare(DatabaseNaamKlein, Qt::CaseInsensitive) != 0
        && !db::PresenceLock::isPresenceBestand(n)
        && !n.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive)
        && !n.endsWith(QStringLiteral("-wal"), Qt::CaseInsensitive)
        && !n.endsWith(QStringLiteral("-shm"), Qt::CaseInsensitive);
}

bool KopieerNaar(const QString& bron, const QString& doel)
{
    QFile in(bron);
    QSaveFile uit(doel);
    bool ok = in.open(QIODevice::ReadOnly) && uit.open(QIODevice::WriteOnly);
    while (ok && !in.atEnd()) {
        const QByteArray blok = in.read(1 << 16);
        ok = !blok.isEmpty() && uit.write(blok) == blok.size();
    }
    if (!ok) {
        uit.cancelWriting();
        return false;
    }
    return uit.commit();
}

// The new year's changes on the copy, in one transaction: settings, the year's bookings
// emptied, and the balances zeroed or carried.
void MaakJaarInKopie(db::Database& d, const QString& adminNr, const QString& jaar, bool metBalans,
                     const QString& resultaatRekening)
{
    db::Transaction t(d);
    d.execute(QStringLiteral("UPDATE UserGegevens SET Boekjaar = ?, Periode = 1 WHERE ") + tabellen::EersteUserGegevensSql(),
              {Value(jaar)});
    // The new year numbers its invoices in its own series when the old year did.
    const QString faktnr = tabellen::LeesUserGegevens(d).FAKTNR;
    const QString volgend = shell::VolgendJaarFaktuurnummer(faktnr, QString::number(jaar.toInt() - 1), jaar);
    if (volgend != faktnr)
        d.execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = ? WHERE ") + tabellen::EersteUserGegevensSql(),
                  {Value(volgend)});
    d.execute(QStringLiteral("UPDATE AdminGegevens SET Administratienummer = ?, Boekjaar = ? WHERE rowid = "
                             "(SELECT MIN(rowid) FROM AdminGegevens)"),
              {Value(adminNr), Value(jaar)});
    // Corrections under way belong to the old year's documents, payment files on their way
    // into their folder to the old year's open items.
    for (const char* tabel : {"FaktuurMutaties", "GrootboekMutaties", "Ordergegevens", "Journaal",
                              "JournaalSubAdministratie", "CorrectieInBehandeling", "BetaalbestandInBehandeling"})
        if (d.hasTable(QLatin1String(tabel)))
            d.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabel), {});
    if (!metBalans) {
        d.execute(QStringLiteral("UPDATE RekeningSchema SET BeginsaldoDebet = 0, BeginsaldoCredit = 0,"
                                 " MutatieLopendDebet = 0, MutatieLopendCredit = 0, MutatieCumDebet = 0,"
                                 " MutatieCumCredit = 0"),
                  {});
        t.commit();
        return;
    }
    // Balance accounts keep their closing balance as opening balance; all others start at 0.
    const QString omschrijving = QStringLiteral("Beginbalans ") + jaar;
    Currency resultaat;
    const QString zet = QStringLiteral(
        "UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?, MutatieLopendDebet = 0,"
        " MutatieLopendCredit = 0, MutatieCumDebet = 0, MutatieCumCredit = 0 WHERE rowid = ?");
    for (const Rekening& r : tabellen::LeesRekeningSaldi(d)) {
        if (!IsBalans(r)) {
            d.execute(zet, {Value(Currency()), Value(Currency()), Value(r.rowid)});
            continue;
        }
        const Currency saldo = Saldo(r);
        resultaat += saldo;
        const Saldokant k = SaldoKant(saldo);
        const bool debet = k.dc == u"D";
        d.execute(zet, {Value(debet ? k.bedrag : Currency()), Value(debet ? Currency() : k.bedrag), Value(r.rowid)});
        if (!saldo.isZero())
            SchrijfBeginbalansMutatie(d, r.GrootboekReknr, jaar, omschrijving, k.dc, k.bedrag);
    }
    if (!resultaat.isZero()) {
        const Saldokant k = ResultaatKant(resultaat);
        d.execute(QStringLiteral("UPDATE RekeningSchema SET %1 = %1 + ?, MutatieLopendDebet = 0,"
                                 " MutatieLopendCredit = 0, MutatieCumDebet = 0, MutatieCumCredit = 0"
                                 " WHERE GrootboekReknr = ?")
                      .arg(k.dc == u"D" ? QStringLiteral("BeginsaldoDebet") : QStringLiteral("BeginsaldoCredit")),
                  {Value(k.bedrag), Value(resultaatRekening)});
        SchrijfBeginbalansMutatie(d, resultaatRekening, jaar,
                                  QStringLiteral("Resultaat ") + QString::number(jaar.toInt() - 1), k.dc, k.bedrag);
    }
    t.commit();
}

EindejaarsUitkomst CreateBoekjaar(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken, bool metBalans)
{
    const QString resultaatRekening = LeesGrbrekResultaat(s).trimmed();
    if (metBalans && ResultaatRekeningNummer(resultaatRekening) == 0) {
        Melding(s, GeenResultaatRekeningTekst, ui::vbExclamation);
        return EindejaarsUitkomst::OpenLaten;
    }
    if (metBalans && !SaldiActueel(s))
        return EindejaarsUitkomst::OpenLaten;
    ui.voortgang(0);
    for (int i = 10; i <= 20; ++i)
        s.overdracht.DialoogVelden[size_t(i)].clear();

    const QString oudPad = s.DataPad;
    const QString oudJaar = s.HuidigBoekjaar;
    const QString jaar = VolgendBoekjaar(oudJaar);
    const QString naam = s.HuidigAdminNr + jaar;
    const QString root = MetSlash(s.RootPad);
    const QString doel = VolgendBoekjaarPad(s);
    RuimBouwFoldersOp(root, s.GebruikerNaam);
    RemoveDeletedBoekjaar(doel);
    if (shell::FileExistsNoCase(doel, DatabaseNaamKlein) || shell::FileExistsNoCase(doel, shell::VerwijderdMarker)) {
        Melding(s,
                QStringLiteral("Het aan te maken boekjaar (") + jaar
                    + QStringLiteral(")  is reeds aanwezig, de gegevens worden niet overgezet."),
                metBalans ? ui::vbExclamation : ui::vbInformation);
        return EindejaarsUitkomst::Sluiten;
    }
    if (const std::vector<db::Aanwezige> wie = QFileInfo::exists(doel) ? db::PresenceLock::aanwezigen(doel)
                                                                         : std::vector<db::Aanwezige>{};
        !wie.empty()) {
        Melding(s,
                QStringLiteral("De folder van het boekjaar ") + jaar
                    + QStringLiteral(" is in gebruik op een andere computer. Het nieuwe boekjaar is niet aangemaakt.")
                    + CrLf + InGebruikBijTekst(wie),
                ui::vbExclamation);
        return EindejaarsUitkomst::Sluiten;
    }

    const QString bouw = BouwFolder(root, naam);
    const QString nietAangemaakt = QStringLiteral(" Het nieuwe boekjaar is niet aangemaakt.");
    OudJaarVast vast;
    try {
        vast = HoudOudJaar(s);
    } catch (const db::DbError&) {
        Melding(s, BezetTekst(nietAangemaakt.trimmed()), ui::vbExclamation);
        return EindejaarsUitkomst::OpenLaten;
    }
    if (!vast.bezoek.toegestaan) {
        Melding(s,
                AnderJaarSchrijfTekst(oudJaar, QStringLiteral("het nieuwe boekjaar is niet aangemaakt."), vast.bezoek),
                ui::vbExclamation);
        return EindejaarsUitkomst::OpenLaten;
    }
    // A correction begun elsewhere since the balances were brought up to date.
    if (metBalans && HerberekenenNodig(s)) {
        Melding(s, CorrectieBezigTekst, ui::vbExclamation);
        return EindejaarsUitkomst::OpenLaten;
    }
    auto mislukt = [&](const QString& tekst) {
        QDir(bouw).removeRecursively();
        if (!s.DatabaseOpen() || QDir(QFileInfo(s.database().path()).absolutePath()) != QDir(oudPad))
            HeropenOudJaar(s, oudPad, oudJaar);
        Melding(s, tekst, ui::vbExclamation);
        return EindejaarsUitkomst::Sluiten;
    };
    {
        // Held until the year is in place, so that no other program takes the folder for a leftover
        // (what a cut-off run left there went above). Another program building there keeps it.
        int mapFout = 0;
        const auto bezet = NeemBouwFolder(bouw, s.GebruikerNaam, &mapFout);
        if (!bezet) {
            Melding(s,
                    files::IsVolFout(mapFout)
                        ? SchijfVolTekst(nietAangemaakt.trimmed())
                        : QStringLiteral("De folder voor het nieuwe boekjaar kon niet worden gemaakt.") + nietAangemaakt,
                    ui::vbExclamation);
            return EindejaarsUitkomst::Sluiten;
        }
        // The snapshot, the other files, the new year's changes and the check on a worker thread
        // with connections of its own: the snapshot from a connection to the old year's file (it
        // reads what the session's would), the rest on the copy.
        const QString oudDatabase = s.database().path();
        const double oudGrootte = double(qMax<qint64>(1, QFileInfo(oudDatabase).size()));
        const QString adminNr = s.HuidigAdminNr;
        std::atomic<bool> kopie = false; // the snapshot is being written
        QString fout;       // the message of the step that failed
        OpWerkdraad(
            ui, 0, 95,
            [&](const std::function<void(int)>& meld) {
                try {
                    if (!Stap(haken, QStringLiteral("snapshot")))
                        throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("snapshot"));
                    kopie = true;
                    db::Database::open(oudDatabase, db::Database::Mode::ReadOnly)->vacuumInto(bouw + DatabaseBestandsnaam);
                    kopie = false;
                } catch (const db::DbError& e) {
                    fout = OmstandigheidTekst(&e, nietAangemaakt.trimmed())
                               .value_or(QStringLiteral("Het bestand '") + DatabaseBestandsnaam
                                         + QStringLiteral("' kon niet worden gekopieerd.") + nietAangemaakt);
                    return;
                }
                meld(50);
                const QFileInfoList files = QDir(oudPad).entryInfoList(
                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
                for (const QFileInfo& f : files) {
                    if (!KopieerBestand(f))
                        continue;
                    if (!Stap(haken, QStringLiteral("kopie ") + f.fileName()) || !KopieerNaar(f.filePath(), bouw + f.fileName())) {
                        // No room for it: the full disk in its own words.
                        const QStorageInfo schijf(bouw);
                        fout = schijf.isValid() && schijf.bytesAvailable() < f.size() + 4096
                                   ? SchijfVolTekst(nietAangemaakt.trimmed())
                                   : QStringLiteral("Het bestand '") + f.fileName()
                                         + QStringLiteral("' kon niet worden gekopieerd.") + nietAangemaakt;
                        return;
                    }
                }
                meld(55);
                try {
                    auto d = db::Database::open(bouw + DatabaseBestandsnaam);
                    if (haken.database)
                        haken.database(*d);
                    MaakJaarInKopie(*d, adminNr, jaar, metBalans, resultaatRekening);
                    meld(75);
                    d->setWriteHook({});
                    d->execute(QStringLiteral("VACUUM"));
                    meld(85);
                    if (!d->integrityOk())
                        throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("integrity_check"));
                } catch (const db::DbError& e) {
                    fout = OmstandigheidTekst(&e, nietAangemaakt.trimmed())
                               .value_or(QStringLiteral("Het nieuwe boekjaar kon niet worden opgebouwd (") + e.message()
                                         + QStringLiteral(").") + nietAangemaakt);
                }
            },
            [&] { return kopie ? int(qMin(99.0, double(QFileInfo(bouw + DatabaseBestandsnaam).size()) * 100 / oudGrootte)) : -1; });
        if (!fout.isEmpty())
            return mislukt(fout);
        if (!Stap(haken, QStringLiteral("plaatsen")) || !shell::ZetBoekjaarOpPlaats(bouw, doel))
            return mislukt(QStringLiteral("De folder van het boekjaar ") + jaar
                           + QStringLiteral(" kon niet worden gevuld.") + nietAangemaakt);
    }
    vast.slot.reset();
    vast.bezoek = {};

    SchrijfLog(s, doel, QStringLiteral("EINDEJAAR : Boekjaar ") + jaar + QStringLiteral(" aangemaakt uit boekjaar ")
                            + oudJaar);
    s.CloseAdministratieDatabase();
    s.DataPad = doel;
    s.HuidigBoekjaar = jaar;
    if (!s.OpenAdministratieDatabase()) {
        HeropenOudJaar(s, oudPad, oudJaar);
        Melding(s,
                QStringLiteral("Het boekjaar ") + jaar
                    + QStringLiteral(" is aangemaakt, maar kon niet worden geopend. Het huidige boekjaar is weer geopend."),
                ui::vbExclamation);
        return EindejaarsUitkomst::Sluiten;
    }
    s.AdministratieTekst = shell::MaakAdministratieTekst(s.HuidigAdminNr, AdminNaam(s), s.HuidigBoekjaar);
    ui.statusTekst(QStringLiteral("Administratie: ") + s.AdministratieTekst);
    ui.voortgang(100);
    if (metBalans) {
        Melding(s, NieuwJaarGeopendTekst, ui::vbInformation);
        shell::SetLastChoice(s, s.HuidigAdminNr, jaar);
    } else {
        shell::SetLastChoice(s, s.HuidigAdminNr, jaar);
        Melding(s, NieuwJaarGeopendTekst, ui::vbInformation);
    }
    return EindejaarsUitkomst::Sluiten;
}

const QString OntbrekendeRekeningTekst = QStringLiteral(
    "Noodzakelijke grootboekrekening(en) zijn in het nieuwe boekjaar niet (meer) aanwezig.\r\n"
    "Het automatisch overzetten van de beginbalans is niet mogelijk.\r\n\r\n"
    "Voeg de betreffende grootboekrekeningen eerst toe in het volgende boekjaar.\r\n\r\n"
    "Grootboeknummer: ");

// The first balance account of `oud` that the next year's chart lacks.
const Rekening* OntbrekendeRekening(db::Database& volgend, const std::vector<Rekening>& oud)
{
    std::set<QString> aanwezig;
    tabellen::LeesRekeningNamen(volgend, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Ook,
                                [&](tabellen::RekeningNaam&& r) { aanwezig.insert(r.GrootboekReknr); });
    for (const Rekening& r : oud)
        if (IsBalans(r) && !aanwezig.count(r.GrootboekReknr))
            return &r;
    return nullptr;
}

bool HeeftRij(db::Database& d, const QString& sql)
{
    auto q = d.query(sql);
    return q.next();
}

const QString EerderOvergezetSql = QStringLiteral("SELECT 1 FROM GrootboekMutaties WHERE Beginbalans <> 0 LIMIT 1");
const QString HandBeginbalansSql = QStringLiteral(
    "SELECT 1 FROM GrootboekMutaties WHERE Periode = 0 AND COALESCE(Beginbalans, 0) = 0 LIMIT 1");

} // namespace

int ResultaatRekeningNummer(const QString& GrbrekResultaat)
{
    const QString t = GrbrekResultaat.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    return t.left(std::min(i, 9)).toInt();
}

QString LeesGrbrekResultaat(Session& s)
{
    return tabellen::LeesUserGegevens(s.database()).GrbrekResultaat;
}

QString VolgendBoekjaar(const QString& HuidigBoekjaar) { return QString::number(HuidigBoekjaar.toInt() + 1); }

QString VolgendBoekjaarPad(const Session& s)
{
    return MetSlash(s.RootPad) + s.HuidigAdminNr + VolgendBoekjaar(s.HuidigBoekjaar) + u'/';
}

Currency Eindsaldo(Currency beginD, Currency lopendD, Currency cumD, Currency beginC, Currency lopendC, Currency cumC)
{
    return beginD + lopendD + cumD - beginC - lopendC - cumC;
}

bool RemoveDeletedBoekjaar(const QString& folder)
{
    const QString marker = BestaandBestandNaam(folder, shell::VerwijderdMarker);
    if (marker.isEmpty() || !QFileInfo(QDir(folder).filePath(marker)).isFile())
        return true;
    if (db::PresenceLock::inUse(folder))
        return false;
    const QDir d(folder);
    const QString lock = BestaandBestandNaam(folder, QLatin1String(db::PresenceLock::FileName));
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (f.fileName() == marker || f.fileName() == lock)
            continue;
        QFile::remove(f.filePath()); // a link goes, never what it points to
    }
    if (!QFile::remove(d.filePath(marker)))
        return false;
    if (!lock.isEmpty())
        QFile::remove(d.filePath(lock));
    return QDir().rmdir(folder);
}

EindejaarsUitkomst CreateBoekjaarLeeg(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken)
{
    return CreateBoekjaar(s, ui, haken, false);
}

EindejaarsUitkomst CreateBoekjaarMetBalans(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken)
{
    return CreateBoekjaar(s, ui, haken, true);
}

namespace {

EindejaarsUitkomst BrengBeginbalansOver(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken, bool opnieuw);

// A carry started after a posting has no screen of its own to show its progress.
class StilleEindejaarsUi : public EindejaarsUi {
public:
    void voortgang(int) override {}
    void statusTekst(const QString&) override {}
};

} // namespace

EindejaarsUitkomst TransferBeginbalans(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken)
{
    return BrengBeginbalansOver(s, ui, haken, false);
}

EindejaarsUitkomst TransferBeginbalansOpnieuw(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken)
{
    return BrengBeginbalansOver(s, ui, haken, true);
}

QString OvergebrachtNaarBoekjaar(Session& s, QString* nietNagegaan)
{
    if (s.HuidigBoekjaar.isEmpty() || s.HuidigAdminNr.isEmpty())
        return {};
    const QString pad = VolgendBoekjaarPad(s);
    if (!shell::FileExistsNoCase(pad, DatabaseNaamKlein))
        return {};
    // A year in use elsewhere where this program cannot share it is not read: what it holds
    // cannot be told.
    const Jaarbezoek bezoek = BezoekJaar(s, pad);
    if (!bezoek.toegestaan) {
        if (nietNagegaan)
            *nietNagegaan = SaldoMogelijkOvergebrachtMelding(VolgendBoekjaar(s.HuidigBoekjaar), bezoek);
        return {};
    }
    try {
        // Only read: a year another program has open is never written by looking into it.
        auto volgend = db::Database::open(BestaandBestandPad(pad, DatabaseNaamKlein), db::Database::Mode::ReadOnly);
        return HeeftRij(*volgend, EerderOvergezetSql) ? VolgendBoekjaar(s.HuidigBoekjaar) : QString();
    } catch (const db::DbError&) {
        return {}; // a year that cannot be read cannot be carried into either
    }
}

QString SaldoOvergebrachtMelding(const QString& volgendJaar)
{
    return QStringLiteral("Het saldo van dit boekjaar is al overgebracht naar het boekjaar ") + volgendJaar
         + QStringLiteral(".") + CrLf + QStringLiteral("De beginbalans van dat boekjaar is door deze boeking niet meer juist.")
         + CrLf + CrLf
         + QStringLiteral("Breng het saldo opnieuw over met de eindejaarssessie (\"Balansgegevens overzetten naar het volgende "
                          "boekjaar.\") zodra de correctie is opgeslagen.");
}

QString SaldoMogelijkOvergebrachtMelding(const QString& volgendJaar, const Jaarbezoek& bezoek)
{
    return AnderJaarBezetTekst(volgendJaar,
                               QStringLiteral("of het saldo van dit boekjaar daarheen al is overgebracht, kan nu niet "
                                              "worden nagegaan."),
                               bezoek)
         + CrLf + CrLf
         + QStringLiteral("Is het saldo al overgebracht, dan is de beginbalans van dat boekjaar door deze boeking niet "
                          "meer juist. Breng het saldo dan opnieuw over met de eindejaarssessie (\"Balansgegevens "
                          "overzetten naar het volgende boekjaar.\") zodra het boekjaar ")
         + volgendJaar + QStringLiteral(" daar is gesloten.");
}

QString SaldoOvergebrachtVraag(const QString& volgendJaar)
{
    return QStringLiteral("Het saldo van dit boekjaar is al overgebracht naar het boekjaar ") + volgendJaar
         + QStringLiteral(".") + CrLf + QStringLiteral("De beginbalans van dat boekjaar is door deze boeking niet meer juist.")
         + CrLf + CrLf + QStringLiteral("Wilt u het saldo nu opnieuw overbrengen?");
}

void NaBoekingInOvergebrachtJaar(Session& s)
{
    QString nietNagegaan;
    const QString jaar = OvergebrachtNaarBoekjaar(s, &nietNagegaan);
    if (!nietNagegaan.isEmpty()) {
        s.MsgBox(nietNagegaan, ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    if (jaar.isEmpty())
        return;
    // While a correction of the year is open its balances wait for the rebuild at its close:
    // nothing can be carried yet, so only the warning and the way to carry later.
    if (HerberekenenNodig(s)) {
        s.MsgBox(SaldoOvergebrachtMelding(jaar), ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    if (s.MsgBox(SaldoOvergebrachtVraag(jaar), ui::vbYesNo | ui::vbExclamation) != ui::vbYes)
        return;
    StilleEindejaarsUi stil;
    TransferBeginbalansOpnieuw(s, stil);
}

namespace {

EindejaarsUitkomst BrengBeginbalansOver(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken, bool opnieuw)
{
    const QString resultaatRekening = LeesGrbrekResultaat(s).trimmed();
    if (ResultaatRekeningNummer(resultaatRekening) == 0) {
        Melding(s, GeenResultaatRekeningTekst, ui::vbExclamation);
        return EindejaarsUitkomst::OpenLaten;
    }
    if (!SaldiActueel(s))
        return EindejaarsUitkomst::OpenLaten;
    ui.voortgang(0);
    const QString jaar = VolgendBoekjaar(s.HuidigBoekjaar);
    const QString pad = VolgendBoekjaarPad(s);
    if (!shell::FileExistsNoCase(pad, DatabaseNaamKlein)) {
        Melding(s, QStringLiteral("Het volgende boekjaar is nog niet aanwezig, de gegevens zijn niet overgezet."),
                ui::vbExclamation);
        return EindejaarsUitkomst::Sluiten;
    }
    // The next year is written as when it is opened: never while another program holds it alone,
    // and held alone meanwhile where this program's way to it cannot share it.
    const Jaarbezoek aanwezig = BezoekJaar(s, pad);
    if (!aanwezig.toegestaan) {
        Melding(s, AnderJaarSchrijfTekst(jaar, QStringLiteral("de beginbalans is niet overgezet."), aanwezig),
                ui::vbExclamation);
        return EindejaarsUitkomst::Sluiten;
    }
    const QString mislukt = QStringLiteral("De beginbalans kon niet worden overgezet naar het boekjaar ") + jaar
                          + QStringLiteral(" (%1). Er is niets gewijzigd.");
    try {
        // The next year is read and written on worker threads, through a connection of the run
        // that only they use; the questions come in between, on this thread.
        std::vector<Rekening> oud = tabellen::LeesRekeningSaldi(s.database());
        const QString oudJaar = s.HuidigBoekjaar;
        std::unique_ptr<db::Database> volgend;
        const Rekening* ontbrekend = nullptr;
        auto ontbreekt = [&]() -> bool {
            if (ontbrekend)
                Melding(s, OntbrekendeRekeningTekst + tabellen::RekeningTekst(ontbrekend->GrootboekReknr, ontbrekend->Omschrijving),
                        ui::vbExclamation);
            return ontbrekend != nullptr;
        };
        bool overschrijven = false;
        OpWerkdraad(ui, 0, 10, [&](const std::function<void(int)>&) {
            volgend = db::Database::open(BestaandBestandPad(pad, DatabaseNaamKlein));
            if (haken.database)
                haken.database(*volgend);
            ontbrekend = OntbrekendeRekening(*volgend, oud);
            if (!ontbrekend)
                overschrijven = HeeftRij(*volgend, EerderOvergezetSql);
        });
        if (ontbreekt())
            return EindejaarsUitkomst::Sluiten;
        if (overschrijven && !opnieuw
            && s.MsgBox(QStringLiteral("De beginbalans is al geboekt, wilt u de eerder geboekte balansgegevens "
                                       "overschrijven?"),
                        ui::vbYesNo | ui::vbQuestion)
                   != ui::vbYes)
            return EindejaarsUitkomst::Sluiten;
        bool handBeginbalans = false;
        OpWerkdraad(ui, 10, 15, [&](const std::function<void(int)>&) { handBeginbalans = HeeftRij(*volgend, HandBeginbalansSql); });
        if (handBeginbalans
            && s.MsgBox(QStringLiteral("Er zijn in het volgende boekjaar al beginbalansboekingen aanwezig die niet "
                                       "automatisch zijn overgezet.")
                            + CrLf + QStringLiteral("Deze blijven bestaan naast de over te zetten beginbalans. Wilt u doorgaan?"),
                        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
                   != ui::vbYes)
            return EindejaarsUitkomst::Sluiten;

        // The open year held before the next one is written, as every program takes years in
        // their order; its balances read again under it. Held on this thread while the worker
        // writes the next year.
        const OudJaarVast vast = HoudOudJaar(s);
        if (!vast.bezoek.toegestaan) {
            Melding(s, AnderJaarSchrijfTekst(s.HuidigBoekjaar, QStringLiteral("de beginbalans is niet overgezet."),
                                           vast.bezoek),
                    ui::vbExclamation);
            return EindejaarsUitkomst::OpenLaten;
        }
        if (HerberekenenNodig(s)) {
            Melding(s, CorrectieBezigTekst, ui::vbExclamation);
            return EindejaarsUitkomst::OpenLaten;
        }
        oud = tabellen::LeesRekeningSaldi(s.database());
        bool intussenOvergezet = false;
        OpWerkdraad(ui, 15, 95, [&](const std::function<void(int)>& meld) {
            db::Transaction t(*volgend);
            // Another computer may have changed the year since the questions; the message then
            // comes once the transaction is undone.
            if ((ontbrekend = OntbrekendeRekening(*volgend, oud)))
                return;
            if (!overschrijven && HeeftRij(*volgend, EerderOvergezetSql)) {
                intussenOvergezet = true;
                return;
            }
            if (overschrijven) {
                // The earlier carry goes, and the chart is rebuilt from what stays before the new one.
                volgend->execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE Beginbalans <> 0"), {});
                meld(25);
                RecalcGrootboekRekening(*volgend);
            }
            meld(50);
            const QString omschrijving = QStringLiteral("Beginbalans ") + jaar;
            Currency resultaat;
            for (const Rekening& r : oud) {
                if (!IsBalans(r))
                    continue;
                const Currency saldo = Saldo(r);
                resultaat += saldo;
                if (saldo.isZero())
                    continue;
                const Saldokant k = SaldoKant(saldo);
                SchrijfBeginbalansMutatie(*volgend, r.GrootboekReknr, jaar, omschrijving, k.dc, k.bedrag);
                VerhoogBeginsaldo(*volgend, r.GrootboekReknr, k);
            }
            if (!resultaat.isZero()) {
                const Saldokant k = ResultaatKant(resultaat);
                SchrijfBeginbalansMutatie(*volgend, resultaatRekening, jaar, QStringLiteral("Resultaat ") + oudJaar, k.dc,
                                          k.bedrag);
                VerhoogBeginsaldo(*volgend, resultaatRekening, k);
            }
            meld(60);
            // Every account whose stored figures still differ from its mutations gets them anew
            // (after the carry itself none does, unless another program changed the chart).
            ledger::BrengSaldiInLijn(*volgend);
            t.commit();
        });
        if (ontbreekt())
            return EindejaarsUitkomst::Sluiten;
        if (intussenOvergezet) {
            Melding(s,
                    QStringLiteral("De beginbalans is intussen op een andere computer overgezet naar het boekjaar ") + jaar
                        + QStringLiteral(". Er is niets gewijzigd."),
                    ui::vbExclamation);
            return EindejaarsUitkomst::Sluiten;
        }
        volgend.reset();
    } catch (const db::DbError& e) {
        // Another program that keeps writing in either year: the screen stays open to try again.
        if (e.isBusy()) {
            Melding(s, BezetTekst(QStringLiteral("Er is niets gewijzigd.")), ui::vbExclamation);
            return EindejaarsUitkomst::OpenLaten;
        }
        Melding(s,
                OmstandigheidTekst(&e, QStringLiteral("De beginbalans is niet overgezet naar het boekjaar ") + jaar + u'.')
                    .value_or(mislukt.arg(e.message())),
                ui::vbExclamation);
        return EindejaarsUitkomst::Sluiten;
    }
    SchrijfLog(s, pad, QStringLiteral("EINDEJAAR : Beginbalans overgezet uit boekjaar ") + s.HuidigBoekjaar);
    s.AdministratieTekst = shell::MaakAdministratieTekst(s.HuidigAdminNr, AdminNaam(s), s.HuidigBoekjaar);
    ui.statusTekst(QStringLiteral("Administratie: ") + s.AdministratieTekst);
    ui.voortgang(100);
    Melding(s, QStringLiteral("De eindbalans is overgezet naar het boekjaar ") + jaar, ui::vbInformation);
    return EindejaarsUitkomst::Sluiten;
}

} // namespace

} // namespace tv::entry
