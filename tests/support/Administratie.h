// The one way tests and benchmarks fill an administration: settings record, groupings,
// accounts, journals, VAT codes, cost centres, relations, ledger mutations, budgets and
// posted documents.
//
//     Administratie(s).hoofdverdichting(4, "Lasten")
//                      .subverdichting(41, "Huisvesting", 4)
//                      .rekening("4100", "Huur", {.soort = 1, .hoofd = 4, .sub = 41})
//                      .boekstuk({.dagboek = 5, .nr = "00001", .datum = "20120303", .periode = 3},
//                                {{"1100", "C", euro(250)}, {"4100", "D", euro(250)}});
//
// Every row goes in through a prepared statement inside one transaction, committed when the
// builder goes (at the end of the statement for a temporary) or at klaar(); an exception
// leaves nothing. Fields not given keep the column's default (texts Null). A posted
// document's amounts are added to its accounts' balances as the posting does (period 0 to
// the opening balance, any other to the running mutations), once, at the commit.
#pragma once

#include "platform/db/Currency.h"
#include "support/Bedragen.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace tv::common { class Session; }
namespace tv::db {
class Database;
class Transaction;
class Value;
} // namespace tv::db

namespace tv::test {

// A Dutch IBAN with its right check digits: the bank's four letters ("ABNA") and the account
// number `nummer` in ten digits.
QString NederlandseIban(const char* bank, std::int64_t nummer);

// Whole euros as Currency.

struct InstellingVelden {
    QString boekjaar = QStringLiteral("2012");
    int subadminsoort = 0;
    bool btwOptie = false;
    int positiesBoeknr = 0;
    // The accounts of the automatic bookings (GrbRekDebiteuren, GrbrekKortingHoog/Laag/Nul).
    std::optional<QString> debiteuren, kortingHoog, kortingLaag, kortingNul;
    std::optional<QString> crediteuren, uitzoeken; // GrbRekCrediteuren, GrbRekUitzoeken
    int positiesGrbnr = 0;
    int telebank = 0; // the statement format
    std::optional<QString> telebankPad;
    // The member register: the call-name age limit and the last member and family numbers.
    std::optional<QString> roepnaam, lidNummer, gezinsnummer;
    std::optional<QString> faktnr; // FAKTNR: the last invoice number handed out
};

struct RekeningVelden {
    int soort = 0; // SoortRek: 0 balance, 1 profit and loss
    int hoofd = 0; // Hoofdverdichting
    int sub = 0;   // Subverdichting
    int btwKode = 0;
    bool btwRekening = false, btwTeVorderen = false, btwVoorheffing = false;
    bool kostenplaats = false, liquiditeit = false, mutatieVerdichting = false;
    bool subAdmin = false, subadminPlus = false, subAdminLeden = false;
    std::optional<QString> boekingsTeken, dcPresentatie, mutatieDatum, hoofdSub, pkn;
    Currency beginD, beginC, cumD, cumC, lopendD, lopendC;
};

struct DagboekVelden {
    std::optional<QString> reknr, boekstukNr, boekingsDatum, periode, bankrekening;
    bool saldoControle = false;
};

struct BtwVelden {
    bool exclusief = false; // InEx
    std::optional<QString> inkoop, verkoop, omschrijving;
};

struct RelatieVelden {
    int soort = 0;      // Relsoort: 0 debtor, 1 creditor
    int recordKode = 1; // in use
    std::optional<QString> adres, huisnr, postkode, woonplaats, mutatieDatum, postcodeHuisnrIndex;
    Currency saldo, limiet;
    std::optional<QString> kontakt, telefoon;
    Currency omzetLopend, winstLopend, omzetVorig, winstVorig;
    int relatiegroep = 0, rayonKode = 0, vertKode = 0; // record numbers in the code lists
    std::optional<QString> kortingsPercentage;
    int betaalwijze = 0; // BETAALWIJZE: a record number of "betkd.dat"
    std::optional<QString> bankNr, postbankNr;
    int betaalDagen = 0;
};

// One article of Artikelen.
struct ArtikelVelden {
    Currency prijs;  // Verkoopprijs1
    Currency inkoop; // Inkoopprijs
    int btwCode = 0; // the position of the code in the VAT list
    double prijsPer = 1;
    int groep = 0; // Artikelgroep
    std::optional<QString> omschrijving2, verpEenheid, grootboek;
    double voorraad = 0;
};

// One payment of Betalingen.
struct BetalingVelden {
    int soort = 0; // Relsoort: 0 debtor, 1 creditor, 7 a gift of an own member
    QString faktuurnr;
    QString datum; // Betaaldatum, "yyyymmdd"
    Currency bedrag;
    std::optional<QString> boekstukNr;
};

// One gift of Betalingen as posting writes it for an own member: Relsoort 7, invoice number
// "-1", and the key of the account (10 digits), the member (10 digits) and the date received.
struct GiftVelden {
    QString reknr;  // the account of the entry line ("0800")
    QString datum;  // the booking date (Betaaldatum) and, unless given, the date received
    Currency bedrag;
    QString jaar = QStringLiteral("2012"); // Boekjaar
    QString periode = QStringLiteral("3");
    QString dagboek = QStringLiteral("5"); // Dagboekcode
    QString boekstukNr = QStringLiteral("00001");
    std::optional<QString> datumOntvangen;
    int soort = 7; // another kind makes a relation's row in the same key order
};

// One member of LedenGegevens as the member screen stores it: every field set, the codes -1
// unless given, the note " " and recordcode 1.
struct LidVelden {
    QString gezinsNr; // "" gives the member number
    QString voorletters = QStringLiteral("J.");
    QString roepnaam;
    int geslacht = 0;
    QString adres, huisnr, postcode, woonplaats, land;
    QString gebdatum; // "yyyymmdd" or ""
    QString telefoon, mobiel, bankNr, postbankNr, email;
    int gezinsrelatie = -1, burgstaat = -1, lidsoort = -1, relatiecode = -1, mailingcode = -1, betaalwijze = -1;
    QString memo = QStringLiteral(" ");
    QString mutatieDatum = QStringLiteral("20120101");
    int recordcode = 1;
};

// One open item of OpenstaandePosten.
struct OpenPostVelden {
    int soort = 0;
    QString faktuurnr;
    QString datum; // Faktuurdatum
    Currency bedrag, betaald;
    std::optional<QString> betaaldatum; // the last payment's date
    std::optional<QString> betalingskenmerk;
    bool geexporteerd = false; // IncassoBetalingFlag
};

// One row of the invoice queue FaktuurMutaties as the invoicing run writes it: a line row
// with the article's revenue account, or the invoice's closing row (account and article "0").
struct FaktuurMutatieVelden {
    QString relnr = QStringLiteral("1234");
    int soort = 0;
    QString faktuurnr;
    QString datum = QStringLiteral("20120301"); // Faktuurdatum
    Currency faktuurbedrag, nettobedrag, kortingHoog, kortingLaag, kortingNul, btwHoog, btwLaag;
    std::optional<QString> grootboekReknr, artikelNr;
};

// One invoiced line of FaktuurHistorie as the invoicing run writes it (RelnrFaktnr is the
// relation number followed by the invoice number).
struct FaktuurHistorieVelden {
    int soort = 0;
    int faktuurnr = 0;
    QString datum = QStringLiteral("20120301"); // Orderdatum and Faktuurdatum
    QString artikelNr = QStringLiteral("100");
    QString omschrijving = QStringLiteral("Artikel");
    Currency prijs; // VerkoopPrijs
    double aantal = 1;
    int btwKode = -1;
    std::optional<QString> korting; // KortingPercentage as typed
    std::optional<QString> referentie, omschrijving2;
    double prijsPer = 1;
    int artGroep = 0, vertKode = 0, rayonKode = 0; // -1: the line has no such code
};

// One ledger mutation as it stands in GrootboekMutaties (no balance is touched); a dated one
// gets the journal-date and account-date keys too.
struct MutatieVelden {
    int periode = 0;
    int dagboek = 0;
    std::optional<QString> boekstukNr, datum, omschrijving;
    int kostenplaats = 0;
    std::optional<QString> relatieNr, faktuurnr;
    std::optional<Currency> btwEx; // BTWEXBedrag; 0 when not given
    bool afgedrukt = false;        // RecordPrinted
};

// One budget row of an account: a book year, a cost centre (-1 for none, keyed "00"), cost or
// revenue, the year's total and the month amounts (January first).
struct BudgetVelden {
    QString jaar = QStringLiteral("2012");
    int kostenplaats = -1;
    bool opbrengst = false;
    Currency totaal;
    std::array<Currency, 12> maanden{};
};

// The head of a posted document.
struct Boekstuk {
    int dagboek = 0;
    QString nr;
    QString datum;  // "yyyymmdd"
    int periode = 1;
    QString jaar = QStringLiteral("2012");
};

// One line of a posted document.
struct Boekregel {
    QString reknr;
    QString dc; // "D" or "C"
    Currency bedrag;
    QString omschrijving = QStringLiteral("Regel");
    int kostenplaats = -1;
    int btwKode = -1;
};

// Sizes of a generated book (voorbeeldBoek).
struct Boekomvang {
    int rekeningen = 100;
    int documenten = 1000;
    int regelsPerDocument = 3; // the first line balances the others
    int dagboeken = 4;
};

class Administratie {
public:
    explicit Administratie(db::Database& d, const QString& codeLijstMap = {});
    // On the session's database; cost centres go to its year folder.
    explicit Administratie(common::Session& s);
    ~Administratie() noexcept(false);
    Administratie(const Administratie&) = delete;
    Administratie& operator=(const Administratie&) = delete;

    Administratie& instellingen(const InstellingVelden& v = {});
    Administratie& hoofdverdichting(int nr, const QString& omschrijving);
    Administratie& subverdichting(int nr, const QString& omschrijving, int hoofd);
    Administratie& rekening(const QString& nr, const QString& omschrijving = QStringLiteral("Rekening"),
                            const RekeningVelden& v = {});
    Administratie& dagboek(int kode, const QString& omschrijving, const DagboekVelden& v = {});
    Administratie& btwCode(int kode, const QString& percentage, const BtwVelden& v = {});
    // A cost centre in use in the code list "kstpl.dat" of the folder given at construction.
    Administratie& kostenplaats(int kode, const QString& omschrijving);
    Administratie& relatie(const QString& relnr, const QString& naam, const RelatieVelden& v = {});
    Administratie& artikel(const QString& nr, const QString& omschrijving, const ArtikelVelden& v = {});
    Administratie& betaling(const QString& relnr, const BetalingVelden& v);
    Administratie& gift(const QString& regnr, const GiftVelden& v);
    Administratie& lid(const QString& regnr, const QString& achternaam, const LidVelden& v = {});
    Administratie& openstaandePost(const QString& relnr, const OpenPostVelden& v);
    Administratie& faktuurMutatie(const FaktuurMutatieVelden& v);
    Administratie& faktuurHistorie(const QString& relnr, const FaktuurHistorieVelden& v);
    Administratie& mutatie(const QString& reknr, const QString& dc, Currency bedrag, const MutatieVelden& v = {});
    Administratie& budget(const QString& reknr, const BudgetVelden& v);
    Administratie& boekstuk(const Boekstuk& kop, std::initializer_list<Boekregel> regels);
    Administratie& boekstuk(const Boekstuk& kop, const std::vector<Boekregel>& regels);

    // A generated book: two groupings of each kind, `rekeningen` accounts (numbers from
    // "1000", every tenth a balance account), `dagboeken` journals on the first accounts,
    // three VAT codes and `documenten` balanced documents spread over the year's twelve
    // periods. The same sizes always give the same book.
    Administratie& voorbeeldBoek(const Boekomvang& omvang);
    // The account number of the generated book's i-th account.
    static QString voorbeeldRekening(int i);

    // For a large book: the indexes of `tabel` go now and are built again at klaar(), once over
    // all rows, which costs a fraction of keeping them row by row. The schema afterwards is
    // the same; an exception rolls the dropping back with the rows. Only rows go in meanwhile:
    // the database keeps the layout it first reads of a table (indexes included).
    Administratie& indexenAchteraf(const QString& tabel);

    // Commits what was written (the balances of posted documents included).
    void klaar();
    db::Database& database() { return db_; }

private:
    struct Opdracht;
    Opdracht& opdracht(const char* sql);
    void voerUit(Opdracht& o, std::initializer_list<db::Value> waarden);
    void schrijfSaldi();

    db::Database& db_;
    QString codeLijstMap_;
    std::unique_ptr<db::Transaction> tx_;
    std::vector<std::unique_ptr<Opdracht>> opdrachten_;
    struct Saldo { Currency beginD, beginC, lopendD, lopendC; };
    QHash<QString, Saldo> saldi_;
    QStringList indexen_; // built again at klaar()
    int uncaught_;
};

} // namespace tv::test
