#include "common/Session.h"

#include "common/Aanwezigheid.h"
#include "common/Achterblijvers.h"
#include "common/Bestand.h"
#include "common/Logbestand.h"
#include "common/Terugplaatsing.h"
#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QThread>

namespace tv::common {

using namespace tv::registry;

namespace {

// The tables in the order they are opened.
const std::array<const char*, 22> Namen = {
    "Artikelen",        "Betalingen",       "BTWAangifteReknrs", "BTWKodering",      "Budget",
    "Dagboek",          "GrootboekMutaties", "OpenstaandePosten", "RekeningSchema",  "FaktuurMutaties",
    "FaktuurHistorie",  "Ordergegevens",    "TempOrdergegevens", "RelatieGegevens",  "Sluitregel",
    "UserGegevens",     "AdminGegevens",    "Hoofdverdichting",  "Subverdichting",   "Journaal",
    "JournaalSubAdministratie", "LedenGegevens",
};

} // namespace

const std::array<const char*, 22>& Session::TabelNamen() { return Namen; }

struct Session::Delen {
    Ledenkoppeling koppeling;
    Overdracht overdracht;
    Vensterstaat venster;
};

Session::Session(Registry& r, ui::UiServices& u, Klok& k)
    : delen_(std::make_unique<Delen>()), registry(r), ui(u), klok(k), koppeling(delen_->koppeling), overdracht(delen_->overdracht), venster(delen_->venster)
{
}

Session::~Session() { CloseAdministratieDatabase(); }

int Session::MsgBox(const QString& text, int flags, const QString& title, QWidget* parent)
{
    return ui.message(parent, text, flags, title.isEmpty() ? MeldingTitel : title);
}

void Session::ResetInstellingen()
{
    Denominatie = 0;
    breedtes() = {};
    SubadminSoort = 0;
    BTWOptie = false;
}

bool Session::OpenAdministratieDatabase()
{
    // The new set takes the place of the old one.
    for (auto& t : tabellen_)
        t.reset();
    geprobeerd_.fill(false);
    if (HoofdDatabase)
        HoofdDatabase->updateStatistics();
    HoofdDatabase.reset();
    presence_.reset();
    // The year opens again: the maintenance that held it is over.
    onderhoud_.clear();
    DatabaseFout.clear();
    JaarBezet.clear();
    const std::vector<db::Aanwezige> overnemen = std::move(OverTeNemen);
    OverTeNemen.clear();
    // A restore that was killed between its steps is completed or undone first.
    const TerugplaatsHerstel herstel = HerstelTerugplaatsing(DataPad);
    // This program's presence, before it touches anything of the year: a year another program
    // holds alone, or one this program can only hold alone while others are there, stays shut.
    if (!IsDataMap()) {
        Jaarbezoek b = BezoekJaar(*this, DataPad, overnemen);
        if (!b.toegestaan) {
            JaarBezet = std::move(b.bezet);
            DatabaseFout = JaarBezet.empty() ? GeenAanwezigheidTekst(b.systeemFout)
                                             : JaarBezetTekst(JaarBezet, db::PresenceLock::deelwijzeVan(DataPad)
                                                                             == db::Deelwijze::Alleen);
            return false;
        }
        presence_ = std::move(b.lock);
    }
    // What other operations that were cut off left behind is removed.
    RuimAchterblijversOp(DataPad, GebruikerNaam, presence_.get());
    const QString pad = DataPad + DatabaseBestandsnaam;
    try {
        HoofdDatabase = db::Database::open(pad);
        db::migrate(*HoofdDatabase);
    } catch (const db::DbError& e) {
        HoofdDatabase.reset();
        presence_.reset();
        DatabaseFout = e.message();
        return false;
    }
    // The tables' recordsets open when they are first used (see open()).
    if (herstel != TerugplaatsHerstel::Niets)
        WriteLogRegel(*this, TerugplaatsLogTekst(herstel));
    if (NaOpenenAdministratie)
        NaOpenenAdministratie(*this);
    return true;
}

std::vector<db::Aanwezige> Session::HoudJaarAlleen(const QString& map)
{
    db::PresenceLock::Poging p = db::PresenceLock::neem(map, {GebruikerNaam, klok.nu()}, db::PresenceLock::Doel::Alleen);
    if (p.lock)
        onderhoud_.push_back(std::move(p.lock));
    return p.bezet;
}

bool Session::IsDataMap() const
{
    return !RootPad.isEmpty() && QDir(DataPad) == QDir(MetSlash(RootPad) + QStringLiteral("Data/"));
}

bool Session::CloseAdministratieDatabase()
{
    for (auto& t : tabellen_)
        t.reset();
    geprobeerd_.fill(false);
    // The administration closes: the planner's statistics of what this session used are
    // brought up to date for the next one.
    if (HoofdDatabase)
        HoofdDatabase->updateStatistics();
    HoofdDatabase.reset();
    presence_.reset();
    if (koppeling.LedenDbStatus == 1)
        koppeling.TiskelDatabase.reset();
    else if (koppeling.LedenDbStatus == 2)
        koppeling.ZorbelDatabase.reset();
    return true;
}

db::Database& Session::database()
{
    if (!HoofdDatabase)
        throw db::DbError(db::DbError::Kind::NotOpen, QStringLiteral("Er is geen database geopend."));
    return *HoofdDatabase;
}

db::Recordset* Session::open(size_t i)
{
    if (!tabellen_[i] && !geprobeerd_[i] && HoofdDatabase) {
        geprobeerd_[i] = true;
        try {
            if (HoofdDatabase->hasTable(QLatin1String(Namen[i])))
                tabellen_[i] = HoofdDatabase->openTable(QLatin1String(Namen[i]));
        } catch (const db::DbError&) {
            // A table that cannot be opened leaves the others usable.
        }
    }
    return tabellen_[i].get();
}

db::Recordset& Session::rs(int i, const char* naam)
{
    db::Recordset* r = open(size_t(i));
    if (!r)
        throw db::DbError(db::DbError::Kind::NoSuchTable,
                          QStringLiteral("De tabel '%1' is niet geopend.").arg(QLatin1String(naam)));
    return *r;
}

db::Recordset* Session::tabel(const QString& naam)
{
    for (size_t i = 0; i < Namen.size(); ++i)
        if (naam.compare(QLatin1String(Namen[i]), Qt::CaseInsensitive) == 0)
            return open(i);
    return nullptr;
}

#define TV_TABEL(i, naam) \
    db::Recordset& Session::naam() { return rs(i, #naam); }
TV_TABEL(0, Artikelen)
TV_TABEL(1, Betalingen)
TV_TABEL(2, BTWAangifteReknrs)
TV_TABEL(3, BTWKodering)
TV_TABEL(4, Budget)
TV_TABEL(5, Dagboek)
TV_TABEL(6, GrootboekMutaties)
TV_TABEL(7, OpenstaandePosten)
TV_TABEL(8, RekeningSchema)
TV_TABEL(9, FaktuurMutaties)
TV_TABEL(10, FaktuurHistorie)
TV_TABEL(11, Ordergegevens)
TV_TABEL(12, TempOrdergegevens)
TV_TABEL(13, RelatieGegevens)
TV_TABEL(14, Sluitregel)
TV_TABEL(15, UserGegevens)
TV_TABEL(16, AdminGegevens)
TV_TABEL(17, Hoofdverdichting)
TV_TABEL(18, Subverdichting)
TV_TABEL(19, Journaal)
TV_TABEL(20, JournaalSubAdministratie)
TV_TABEL(21, LedenGegevens)
#undef TV_TABEL

void Session::Beeindig(int code)
{
    if (!beeindigd_) {
        beeindigd_ = true;
        eindCode_ = code;
    }
    CloseAdministratieDatabase();
    // Inside event loops (a modal form, the main loop) all of them are left; before the
    // main loop has started the start-up sees the flag and does not enter it.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(eindCode_);
}

bool Session::openForm(const QString& naam, QWidget* parent)
{
    const auto it = openers.find(naam);
    if (it == openers.end())
        return false;
    it.value()(*this, parent);
    return true;
}

} // namespace tv::common
