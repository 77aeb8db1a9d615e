// Session: the state of one run of the program. The program keeps it in one object that
// every screen and procedure receives by reference; the names are the program's own.
// The application owns exactly one; tests make their own. This is its core, what most files
// need: the folders, the open administration with its year and settings, the database and
// its tables, the messages. The parts few files use have headers of their own (see the
// references below); common/Session.h holds the whole session.
#pragma once

#include "common/Nummerbreedtes.h"
#include "platform/db/Aanwezige.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tv::registry { class Registry; }
namespace tv::ui { class UiServices; }
namespace tv::db { class Database; class Recordset; class PresenceLock; }

namespace tv::common {

struct Ledenkoppeling;
struct Overdracht;
struct Vensterstaat;

using registry::Registry;

// Product and program constants.
inline const QString ProductNaam = QStringLiteral("Tresvana");
inline const QString ProgrammaVersie = QStringLiteral("10.3");
// The build date, "yyyymmdd" (written by the build: cmake/bouwdatum.cmake).
extern const QString ProgrammaDatum;
inline const QString DataVersieDatum = QStringLiteral("20101231");
inline const QString PrintLettertype = QStringLiteral("Tahoma");
inline constexpr int TwipsPerCm = 567;
inline const QString Spatie = QStringLiteral(" ");
inline const QString CrLf = QStringLiteral("\r\n");
inline const QString RegistrySleutel = QStringLiteral("Software\\Kelva\\Tresvana\\CurrentVersion");
inline const QString EtiketSleutel = RegistrySleutel + QStringLiteral("\\Etiket");
inline const QString OverzichtenSleutel = QStringLiteral("Software\\Kelva\\Zorbel\\CurrentVersion\\Overzichten");
// The name of every administration database file.
inline const QString DatabaseBestandsnaam = QStringLiteral("TresvanaDB.mdb");

// Today's date and time; tests set it.
class Klok {
public:
    virtual ~Klok() = default;
    virtual QDate vandaag() const { return QDate::currentDate(); }
    virtual QDateTime nu() const { return QDateTime::currentDateTime(); }
};

// A clock that stands still where a test puts it.
class VasteKlok : public Klok {
public:
    explicit VasteKlok(QDateTime t) : t_(std::move(t)) {}
    QDate vandaag() const override { return t_.date(); }
    QDateTime nu() const override { return t_; }
    void zet(QDateTime t) { t_ = std::move(t); }
private:
    QDateTime t_;
};

// The open administration's number widths are the session's own members (s.PositiesGrbnr ...),
// copied from its settings record as one Nummerbreedtes.
class Session : public Nummerbreedtes {
    // The parts below, owned here and made with the session.
    struct Delen;
    std::unique_ptr<Delen> delen_;

public:
    Session(Registry& registry, ui::UiServices& ui, Klok& klok);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Registry& registry;
    ui::UiServices& ui;
    Klok& klok;

    // Message box titled MeldingTitel (unless a title is given); returns the button chosen.
    int MsgBox(const QString& text, int flags = 0, const QString& title = {}, QWidget* parent = nullptr);

    // ---- program state
    QString MeldingTitel = ProductNaam;
    int PrintOrientatie = 1; // 1 portrait, 2 landscape

    // ---- folders and files
    QString RootPad;
    QString DataPad; // always ends in "/"
    QString ToegangBestand;
    QString HoofdDatabasePad;
    QString HelpBestand;
    // The folder put before the pattern of a file dialog; nothing sets it, so the dialogs
    // open on the bare pattern.
    QString SelectiePad;
    // The file a screen works on; the chart import leaves the chart file it read here, and
    // its print reads that file again.
    QString WerkBestandPad;

    // ---- login
    QString GebruikerNaam;
    QString GebruikerToegang;

    // ---- regional settings and screen measures
    QString MonDecimaalTeken = QStringLiteral(",");
    QString MonDuizendTeken = QStringLiteral(".");
    QString DecimaalTeken = QStringLiteral(",");
    QString DuizendTeken = QStringLiteral(".");
    QString DatumScheidingsteken = QStringLiteral("-");
    QString KorteDatumNotatie = QStringLiteral("dd-mm-yyyy");
    QString TweeCijferJaarMax;
    int RegelHoogte = 250;
    int ScrollbalkBreedte = 255;

    // ---- options read from the registry
    bool VVBAutoBedragPeriode = false;
    bool VVBBankGiroUpdate = false;
    bool VVBBetaalwijzeUpdate = false;
    bool PrintArcering = false;
    int PrintArceringSterkte = 240;
    QString VVBDataPad;
    QString VVBRootPad;
    QString TelebankPad; // the folder of the bank statement files, "" when telebanking is off

    // ---- the open administration and fiscal year, with copies of its settings
    QString HuidigAdminNr;  // "01".."99"
    QString HuidigBoekjaar; // "2012"
    QString AdministratieTekst;
    int AantalAdministraties = 0;
    int Denominatie = 0;
    Nummerbreedtes& breedtes() { return *this; } // PositiesGrbnr ... PositiesSubTelling
    int SubadminSoort = 0;
    bool BTWOptie = false;
    // Puts the settings copies back to their state before any settings record was read.
    void ResetInstellingen();




    // ---- the parts of the session that few files use, each in its own header
    Ledenkoppeling& koppeling; // common/Ledenkoppeling.h
    Overdracht& overdracht; // common/Overdracht.h
    Vensterstaat& venster; // common/Vensterstaat.h

    // ---- the open database: "TresvanaDB.mdb" of DataPad and its table recordsets
    // Opens DataPad + "TresvanaDB.mdb" and its recordsets (a table the file lacks has none).
    // False when the file cannot be opened; DatabaseFout then holds the reason.
    // A year folder opens only as the presence of the other programs there allows
    // (db::PresenceLock): a year another program holds alone, or that this program would hold
    // alone while others are there, is refused; JaarBezet then names them and DatabaseFout says
    // so. The "Data" folder takes no presence.
    bool OpenAdministratieDatabase();
    bool CloseAdministratieDatabase();
    bool DatabaseOpen() const { return HoofdDatabase != nullptr; }
    QString DatabaseFout;
    std::vector<db::Aanwezige> JaarBezet;
    // The presences of another computer's program that the person chose to take over (see
    // common::OvernameVraag), for the next OpenAdministratieDatabase only.
    std::vector<db::Aanwezige> OverTeNemen;
    // Maintenance holds the year folder `map` alone while it works on its files, until the next
    // OpenAdministratieDatabase (the year opened again) or the session's end. The programs that
    // keep it from doing so; empty when it holds the year.
    std::vector<db::Aanwezige> HoudJaarAlleen(const QString& map);
    std::unique_ptr<db::Database> HoofdDatabase;
    db::Database& database();

    // The table recordsets, by the names of their tables. Using one the open database lacks
    // throws a database error (the table is not open).
    db::Recordset& Artikelen();
    db::Recordset& Betalingen();
    db::Recordset& BTWAangifteReknrs();
    db::Recordset& BTWKodering();
    db::Recordset& Budget();
    db::Recordset& Dagboek();
    db::Recordset& GrootboekMutaties();
    db::Recordset& OpenstaandePosten();
    db::Recordset& RekeningSchema();
    db::Recordset& FaktuurMutaties();
    db::Recordset& FaktuurHistorie();
    db::Recordset& Ordergegevens();
    db::Recordset& TempOrdergegevens();
    db::Recordset& RelatieGegevens();
    db::Recordset& Sluitregel();
    db::Recordset& UserGegevens();
    db::Recordset& AdminGegevens();
    db::Recordset& Hoofdverdichting();
    db::Recordset& Subverdichting();
    db::Recordset& Journaal();
    db::Recordset& JournaalSubAdministratie();
    db::Recordset& LedenGegevens();
    // The recordset of a table by name (any case); nullptr when it is not open.
    db::Recordset* tabel(const QString& naam);
    static const std::array<const char*, 22>& TabelNamen();

    // ---- the end of the program. Beeindig closes the database and leaves every running
    // event loop; each modal step of the start-up tests Beeindigd() after it returns, and
    // the start-up does not enter the main event loop once it is set.
    void Beeindig(int code = 0);
    bool Beeindigd() const { return beeindigd_; }
    int EindCode() const { return eindCode_; }

    // ---- forms of later parts of the program, opened by name ("frmGrootboek"); the
    // application fills this table, tests put recording fakes in it.
    using Opener = std::function<void(Session&, QWidget* parent)>;
    QHash<QString, Opener> openers;
    // Opens the form registered under `naam`; false when none is.
    bool openForm(const QString& naam, QWidget* parent = nullptr);

    // Runs after every successful OpenAdministratieDatabase; the application settles there
    // what an interrupted run of a later part of the program left behind.
    std::function<void(Session&)> NaOpenenAdministratie;

private:
    bool IsDataMap() const;
    db::Recordset& rs(int i, const char* naam);
    // The table's recordset, opened at its first use; null where the table cannot be opened.
    db::Recordset* open(size_t i);
    std::array<std::unique_ptr<db::Recordset>, 22> tabellen_;
    std::array<bool, 22> geprobeerd_{};
    std::unique_ptr<db::PresenceLock> presence_;
    std::vector<std::unique_ptr<db::PresenceLock>> onderhoud_;
    bool beeindigd_ = false;
    int eindCode_ = 0;
};

} // namespace tv::common
