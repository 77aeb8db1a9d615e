// Member databases of the sister products for the tests: SQLite files with their tables in
// the layouts the link tells apart.
//
//     LedenDb::tiskel(map, 1).lid("1234").toezegging("1234", 2012, 3, euro(120), euro(30));
//     LedenDb::zorbel(map, 3, "200409").lid("1234");
//     LedenDb::zorbel(map, 1).persoon({.LokaalNr = "00001234", .Achternaam = "Jansen", .Postcode = "1234AB"})
//         .fonds(1, "Kerkbalans").postcode("1234AB", 1, 2, 20, "Kerkstraat", "Ons Dorp");
#pragma once

#include "common/CodeLijst.h"
#include "platform/db/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/jet/JetBestand.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace tv::test {

// Creates an SQLite file with the tables of one product and layout, then fills it through chained
// calls. tiskel() and zorbel() are the ways in: they lay out the tables and return the object by
// value, and the row methods insert through the one connection in db_ and return the same object.
// Those methods pick their table and field names by tiskel_, layout_ and postcodeVeld_. Order
// matters: new record numbers follow from the rows present, betaalwijze() and maandenBetaald()
// change the last pledge, and kerkvelden() decides what later members can store. After sluit() the
// connection is gone, but pad() still names the file.
class LedenDb {
public:
    // A Tiskel "TiskelDB.MDB" in `map`: layout 1 (Bydragen with LokaalNrIndex) or 2.
    static LedenDb tiskel(const QString& map, int layout, bool llrParticipatie = false)
    {
        LedenDb l(QDir(map).filePath(QStringLiteral("TiskelDB.MDB")), true, layout);
        // The reference is to the heap object that db_ owns, not to a part of l, so it does not
        // depend on where l itself lives when it is returned.
        auto& d = *l.db_;
        // RecordKode is where persoon() puts a Tiskel member's status; Zorbel has a Status field
        // for that, and only after kerkvelden() has added it.
        d.execute(QStringLiteral("CREATE TABLE Leden (LokaalNr TEXT(10) COLLATE NOCASE, PEKode TEXT(10), BankNr TEXT(12), "
                                 "PostbankNr TEXT(10), Achternaam TEXT(40) COLLATE NOCASE, %1)")
                      .arg(persoonsvelden(QStringLiteral("NaamPartner"), QStringLiteral("Postkode"))
                           + QStringLiteral(", RecordKode SMALLINT, Wijk TEXT(10)")));
        // SQLite index names share one namespace in the database, so the table name goes in front:
        // without it the PrimaryKey of Leden would clash with that of WijkGegevens.
        d.execute(QStringLiteral("CREATE UNIQUE INDEX Leden__PrimaryKey ON Leden (LokaalNr)"));
        d.execute(QStringLiteral("CREATE TABLE Kerkgegevens (Naam TEXT(40), LLRparticipatie BIT)"));
        d.execute(QStringLiteral("INSERT INTO Kerkgegevens VALUES ('Gemeente', ?)"), {db::Value(llrParticipatie)});
        // Tiskel gets one postcode table, and postcode() must fill just this one; the table of the
        // other name does not exist here.
        maakPostcodeTabel(d, QStringLiteral("PostkodeTabel"), QStringLiteral("Postkode"), QStringLiteral("Adres"), false);
        maakWijken(d);
        for (const char* t : {"SectieGegevens", "Termijnen"})
            d.execute(QStringLiteral("CREATE TABLE %1 (Code INTEGER, Omschrijving TEXT(40))").arg(QLatin1String(t)));
        d.execute(QStringLiteral("CREATE TABLE FondsGegevens (FondsNr SMALLINT, Naam TEXT(40))"));
        // Both indexes are on the same field, so funds come in the same order by either; Zorbel's
        // Fondsen below can give two different orders.
        d.execute(QStringLiteral("CREATE INDEX FondsGegevens__FondsNr ON FondsGegevens (FondsNr)"));
        d.execute(QStringLiteral("CREATE INDEX FondsGegevens__PrimaryKey ON FondsGegevens (FondsNr)"));
        // The layout 1 fields carry their own closing comma, so that the empty text of layout 2
        // still leaves a valid statement. The inserts name their fields, so the two extra fields
        // in the middle do not shift the values.
        d.execute(QStringLiteral("CREATE TABLE Bydragen (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), %1 Fonds SMALLINT, Bedrag CURRENCY, "
                                 "bedragbetaald CURRENCY, SALDO CURRENCY, BETAALWIJZE SMALLINT, Termijnen SMALLINT, "
                                 "MaandenToezegging TEXT(12), MaandenBetaald TEXT(12), Opmerking TEXT(30), Rappel BIT, "
                                 "MutVerzendFlag BIT)")
                      .arg(layout == 1 ? QStringLiteral("LokaalNrIndex TEXT(12), JaarIndex TEXT(12),") : QString()));
        d.execute(QStringLiteral("CREATE INDEX Bydragen__Recordnummer ON Bydragen (Recordnummer)"));
        // The index must follow the layout: the field LokaalNrIndex exists in layout 1 alone, and
        // creating an index on a missing field fails.
        d.execute(layout == 1 ? QStringLiteral("CREATE INDEX Bydragen__LokaalNrIndex ON Bydragen (LokaalNrIndex)")
                              : QStringLiteral("CREATE INDEX Bydragen__LokaalNr ON Bydragen (LokaalNr)"));
        d.execute(QStringLiteral("CREATE TABLE Betaling (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), BoekstukNr TEXT(5), Betaaldatum TEXT(8), Fonds SMALLINT, "
                                 "Bedrag CURRENCY, MaandBetaald SMALLINT, Opmerking TEXT(30), MutVerzendFlag BIT)"));
        // Not unique, unlike the record number of Zorbel's Ontvangsten, so SQLite accepts two
        // Tiskel receipts with the same number.
        d.execute(QStringLiteral("CREATE INDEX Betaling__Recordnummer ON Betaling (Recordnummer)"));
        d.execute(QStringLiteral("CREATE INDEX Betaling__LokaalNr ON Betaling (LokaalNr)"));
        return l;
    }

    // A Zorbel "leden.mdb" in `map`: receipts of layout 1, 2 (LastEditor) or 3 (EbankIndex);
    // the version in Kerkgegevens.DatabaseVersion, or no such field (nullopt).
    static LedenDb zorbel(const QString& map, int layout, std::optional<QString> versie = QStringLiteral("200409"))
    {
        LedenDb l(QDir(map).filePath(QStringLiteral("leden.mdb")), false, layout);
        auto& d = *l.db_;
        // the member's postcode field is named by the version, as the postcode table is
        const QString v = versie ? *versie : QString();
        // The versions compare as text. "200409" is greater than "200300" and gives Postcode;
        // "200212a" sorts before "200300" and is therefore named apart, while plain "200212" gives
        // Postkode. Without a version, v is empty and sorts before both, which gives Postkode as
        // well.
        const QString pc = v == u"200212a" || v > QStringLiteral("200300") ? QStringLiteral("Postcode") : QStringLiteral("Postkode");
        d.execute(QStringLiteral("CREATE TABLE Leden (LokaalNr TEXT(10) COLLATE NOCASE, PEKode TEXT(10), BankNr TEXT(12), "
                                 "PostbankNr TEXT(10), Wijk TEXT(10), Wijkvoorkeur TEXT(10), Achternaam TEXT(40) COLLATE NOCASE, "
                                 "PEVolgNr SMALLINT, GezinshoofdPEIndex TEXT(60) COLLATE NOCASE, %1)")
                      .arg(persoonsvelden(QStringLiteral("AchterNaamPartner"), pc)));
        d.execute(QStringLiteral("CREATE UNIQUE INDEX Leden__PrimaryKey ON Leden (LokaalNr)"));
        // There are three cases: no value leaves the field DatabaseVersion out, a null QString
        // makes the field but stores Null in it, and other text is stored as the version.
        if (versie) {
            d.execute(QStringLiteral("CREATE TABLE Kerkgegevens (Naam TEXT(40), DatabaseVersion TEXT(10))"));
            d.execute(QStringLiteral("INSERT INTO Kerkgegevens VALUES ('Gemeente', ?)"),
                      {versie->isNull() ? db::Value() : db::Value(*versie)});
        } else {
            d.execute(QStringLiteral("CREATE TABLE Kerkgegevens (Naam TEXT(40))"));
            d.execute(QStringLiteral("INSERT INTO Kerkgegevens VALUES ('Gemeente')"));
        }
        // Both spellings of the table are made whatever the version is, and postcode() fills both,
        // so the rows are there under either name.
        maakPostcodeTabel(d, QStringLiteral("PostkodeTabel"), QStringLiteral("Postkode"), QStringLiteral("Straatnaam"), true);
        maakPostcodeTabel(d, QStringLiteral("PostcodeTabel"), QStringLiteral("Postcode"), QStringLiteral("Straatnaam"), true);
        maakWijken(d);
        d.execute(QStringLiteral("CREATE TABLE Termijnen (Code INTEGER, Omschrijving TEXT(40))"));
        // the primary key is the record number, so the two fund orders differ
        d.execute(QStringLiteral("CREATE TABLE Fondsen (Recordnummer INTEGER, FondsNr SMALLINT, FondsNaam TEXT(40))"));
        // Neither index is unique, so a test may give two funds the same record number or the same
        // fund number.
        d.execute(QStringLiteral("CREATE INDEX Fondsen__PrimaryKey ON Fondsen (Recordnummer)"));
        d.execute(QStringLiteral("CREATE INDEX Fondsen__FondsNr ON Fondsen (FondsNr)"));
        // These extra fields begin with a comma because they are appended behind the last fixed
        // field; for layout 1 the empty text adds nothing. Layout 3 has them too, and Stapel after
        // them.
        const QString extra = layout >= 2 ? QStringLiteral(", OpnameDatum TEXT(8), MutDatum TEXT(8), LastEditor TEXT(50), "
                                                           "AantalEdits INTEGER, Ontvangen BIT, OntvangenDatum TEXT(8), "
                                                           "Verzonden BIT, verzenddatum TEXT(8), Notitie TEXT(255)")
                                          : QString();
        // LokaalNrJaarIndex and JaarLokaalNrIndex are ordinary text fields that SQLite does not
        // derive: toezegging() has to fill them itself, or a look-up by those keys misses the row.
        d.execute(QStringLiteral("CREATE TABLE Toezeggingen (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), LokaalNrJaarIndex TEXT(16), JaarLokaalNrIndex TEXT(16), "
                                 "FondsNr SMALLINT, Toezegging CURRENCY, BETAALWIJZE SMALLINT, Termijnen SMALLINT, "
                                 "MaandenToezegging TEXT(12), Opmerking TEXT(30), Rappel SMALLINT%1%2)")
                      .arg(extra, layout == 3 ? QStringLiteral(", Stapel SMALLINT") : QString()));
        d.execute(QStringLiteral("CREATE INDEX Toezeggingen__LokaalNrJaarIndex ON Toezeggingen (LokaalNrJaarIndex)"));
        d.execute(QStringLiteral("CREATE TABLE Ontvangsten (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), JaarLokaalNrIndex TEXT(16), BoekstukNr TEXT(10), "
                                 "DatumBetaald TEXT(8), FondsNr SMALLINT, bedragbetaald CURRENCY, MaandBetaald SMALLINT, "
                                 "RunNr TEXT(10), Opmerking TEXT(30)%1%2)")
                      .arg(layout >= 2 ? QStringLiteral(", Wijk TEXT(10), LastEditor TEXT(50), Ontvangen BIT, "
                                                        "OntvangenDatum TEXT(8), Verzonden BIT, verzenddatum TEXT(8), "
                                                        "Notitie TEXT(255)")
                                       : QString(),
                           layout == 3 ? QStringLiteral(", EbankIndex TEXT(20)") : QString()));
        // This one is unique: adding a Zorbel receipt under a number already in use breaks the
        // constraint.
        d.execute(QStringLiteral("CREATE UNIQUE INDEX Ontvangsten__PrimaryKey ON Ontvangsten (Recordnummer)"));
        d.execute(QStringLiteral("CREATE INDEX Ontvangsten__LokaalNr ON Ontvangsten (LokaalNr)"));
        d.execute(QStringLiteral("CREATE INDEX Ontvangsten__JaarLokaalNrIndex ON Ontvangsten (JaarLokaalNrIndex)"));
        // persoon() needs the postcode field's name again when it inserts, and the version it was
        // chosen by is not kept.
        l.postcodeVeld_ = pc;
        return l;
    }

    LedenDb& lid(const QString& lokaalNr, const QString& pekode = QStringLiteral("7"), const QString& wijk = QStringLiteral("3"),
                 const QString& wijkvoorkeur = QStringLiteral("-1"))
    {
        // Tiskel takes the number and the unit alone: `wijk` and `wijkvoorkeur` are dropped, so
        // its Wijk field stays Null. In both products the surname stays Null too; use persoon()
        // for a member with a name. A number that is already in Leden breaks the unique index.
        if (tiskel_)
            db_->execute(QStringLiteral("INSERT INTO Leden (LokaalNr, PEKode, BankNr) VALUES (?, ?, '111222333')"),
                         {db::Value(lokaalNr), db::Value(pekode)});
        else
            db_->execute(QStringLiteral("INSERT INTO Leden (LokaalNr, PEKode, BankNr, Wijk, Wijkvoorkeur) "
                                        "VALUES (?, ?, '111222333', ?, ?)"),
                         {db::Value(lokaalNr), db::Value(pekode), db::Value(wijk), db::Value(wijkvoorkeur)});
        return *this;
    }
    // The church fields of the members the annual report counts by, or of them those named;
    // before the first kerklid.
    LedenDb& kerkvelden(std::initializer_list<const char*> velden = {"Status", "KerkGezindte", "KerkStaat"})
    {
        // SQLite adds one column per ALTER TABLE, hence the loop. Members already present get Null
        // in the new field, and naming a field that the table already has makes the statement
        // fail.
        for (const char* v : velden)
            db_->execute(QStringLiteral("ALTER TABLE Leden ADD COLUMN %1 SMALLINT").arg(QLatin1String(v)));
        return *this;
    }
    // Members (`aantal` alike) of that pastoral unit with their church state, status and
    // denomination (Null where not given); the fields the table lacks are left out.
    LedenDb& kerklid(const db::Value& pekode, const db::Value& kerkStaat, const db::Value& status = {},
                     const db::Value& kerkgezindte = {}, int aantal = 1)
    {
        auto q = db_->query(QStringLiteral("SELECT COUNT(*) FROM Leden"));
        q.next();
        // The numbers go on from the count of members, not from the highest number: with 3 members
        // present the next are "4", "5" and so on. Members added earlier by lid() or persoon()
        // must not already hold one of those numbers, or the unique index refuses the row.
        const std::int64_t eerste = q.integer(0) + 1;
        QStringList velden{QStringLiteral("LokaalNr"), QStringLiteral("PEKode")};
        // The first value is a placeholder for the member number, which the loop fills in per row.
        // Fields and values must grow together from here, since they are matched by position.
        std::vector<db::Value> waarden{db::Value(), pekode};
        // Pointers to the parameters avoid copying the values; they need to hold no longer than
        // this call.
        const std::pair<const char*, const db::Value*> kerk[] = {
            {"KerkStaat", &kerkStaat}, {"Status", &status}, {"KerkGezindte", &kerkgezindte}};
        // The table itself is asked which church fields it has, so kerkvelden() with a part of the
        // names works: a value for a field that is not there is dropped without a message.
        for (const auto& [veld, waarde] : kerk)
            if (db_->tableInfo(QStringLiteral("Leden")).columnIndex(QLatin1String(veld)) >= 0) {
                velden << QLatin1String(veld);
                waarden.push_back(*waarde);
            }
        // Makes as many question marks as there are fields: with LokaalNr, PEKode and Status this
        // is "INSERT INTO Leden (LokaalNr,PEKode,Status) VALUES (?,?,?)".
        const QString sql = QStringLiteral("INSERT INTO Leden (%1) VALUES (%2)")
                                .arg(velden.join(u','), QStringList(velden.size(), QStringLiteral("?")).join(u','));
        // One transaction around the rows spares SQLite a commit per member, which counts when
        // `aantal` is large. SQLite does not nest BEGIN, so the caller must not have a transaction
        // open on this connection.
        db_->execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < aantal; ++i) {
            waarden[0] = db::Value(QString::number(eerste + i));
            db_->execute(sql, waarden);
        }
        db_->execute(QStringLiteral("COMMIT"));
        return *this;
    }
    // A pledge; Tiskel with the amount pledged and paid, Zorbel with the amount pledged.
    LedenDb& toezegging(const QString& lokaalNr, int jaar, int fonds, Currency bedrag, Currency betaald = {},
                        const QString& maanden = QStringLiteral("------------"))
    {
        // The member number padded to eight digits for the combined keys: "1234" becomes
        // "00001234". Text that is not a number converts to 0 and gives "00000000", so members
        // with such numbers would share their keys.
        const QString lid8 = QStringLiteral("%1").arg(lokaalNr.toInt(), 8, 10, QLatin1Char('0'));
        const QString j = QString::number(jaar);
        // On an empty table MAX gives Null, which COALESCE turns into 0, so the first pledge gets
        // number 1.
        auto q = db_->query(QStringLiteral("SELECT COALESCE(MAX(Recordnummer), 0) + 1 FROM %1")
                                .arg(tiskel_ ? QStringLiteral("Bydragen") : QStringLiteral("Toezeggingen")));
        q.next();
        const std::int64_t nr = q.integer(0);
        // For member "1234" in 2012 LokaalNrIndex becomes "000012342012" and JaarIndex
        // "201200001234"; layout 2 has neither field. With 120 pledged and 30 paid SALDO is 90.
        // `maanden` goes into both the pledged and the paid months, until maandenBetaald()
        // replaces the latter. Zorbel drops `betaald`, and its two keys differ in form:
        // LokaalNrJaarIndex is padded, "000012342012", but JaarLokaalNrIndex takes the number as
        // given, "20121234".
        if (tiskel_ && layout_ == 1)
            db_->execute(QStringLiteral("INSERT INTO Bydragen (Recordnummer, LokaalNr, Jaar, LokaalNrIndex, JaarIndex, Fonds, "
                                        "Bedrag, bedragbetaald, SALDO, MaandenToezegging, MaandenBetaald) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {db::Value(nr), db::Value(lokaalNr), db::Value(j), db::Value(lid8 + j), db::Value(j + lid8),
                          db::Value(fonds), db::Value(bedrag), db::Value(betaald), db::Value(bedrag - betaald),
                          db::Value(maanden), db::Value(maanden)});
        else if (tiskel_)
            db_->execute(QStringLiteral("INSERT INTO Bydragen (Recordnummer, LokaalNr, Jaar, Fonds, Bedrag, bedragbetaald, "
                                        "SALDO, MaandenToezegging, MaandenBetaald) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {db::Value(nr), db::Value(lokaalNr), db::Value(j), db::Value(fonds), db::Value(bedrag),
                          db::Value(betaald), db::Value(bedrag - betaald), db::Value(maanden), db::Value(maanden)});
        else
            db_->execute(QStringLiteral("INSERT INTO Toezeggingen (Recordnummer, LokaalNr, Jaar, LokaalNrJaarIndex, "
                                        "JaarLokaalNrIndex, FondsNr, Toezegging, MaandenToezegging) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {db::Value(nr), db::Value(lokaalNr), db::Value(j), db::Value(lid8 + j), db::Value(j + lokaalNr),
                          db::Value(fonds), db::Value(bedrag), db::Value(maanden)});
        return *this;
    }
    // A receipt with that number (to start the numbering elsewhere than 1).
    LedenDb& ontvangst(std::int64_t recordnummer)
    {
        // The row has no year, fund or amount and stands on member '1', who need not exist. The
        // other ontvangst() counts on from the highest number: after ontvangst(500) the next
        // receipt gets 501.
        db_->execute(QStringLiteral("INSERT INTO %1 (Recordnummer, LokaalNr) VALUES (?, '1')")
                         .arg(tiskel_ ? QStringLiteral("Betaling") : QStringLiteral("Ontvangsten")),
                     {db::Value(recordnummer)});
        return *this;
    }
    // A member with the fields the member dialog shows.
    struct Persoon {
        QString LokaalNr;
        QString PEKode = QStringLiteral("1");
        QString Achternaam, Voorvoegsel, Partner, VoorvoegselPartner;
        int NaamGebruik = -1;
        QString VoorNamen = QStringLiteral("Jan");
        QString Geslacht; // "M", "V" or none
        QString Huisnr = QStringLiteral("12"), HuisLetter, Toevoeging;
        // VolgNr is stored in the member's own sequence field, apart from the postcode. To match a
        // row made by postcode("1234AB", 1, ...) it must be that same number, there joined to the
        // postcode as "1234AB01".
        QString Postcode, VolgNr = QStringLiteral("1");
        QString Wijk = QStringLiteral("3");
        // Goes to RecordKode for Tiskel and to Status for Zorbel, where it is dropped if the table
        // has no such field.
        db::Value Status;
        // BankNr and PostbankNr are of type db::Value so that a test can leave them Null, which is
        // their default; lid() puts a fixed bank number instead.
        db::Value BankNr;
        db::Value PostbankNr;
        QString Gezinshoofd; // Zorbel's family-head index; the surname when empty
        // Written for Zorbel only, as Tiskel's Leden has no such field.
        int PEVolgNr = 1;
    };
    LedenDb& persoon(const Persoon& p)
    {
        // The name is used twice below, for the postcode and, with VolgNr behind it, for the
        // sequence number; Zorbel's depends on the version the database was made with.
        const QString pc = tiskel_ ? QStringLiteral("Postkode") : postcodeVeld_;
        QStringList velden{QStringLiteral("LokaalNr"), QStringLiteral("PEKode"), QStringLiteral("BankNr"),
                           QStringLiteral("PostbankNr"), QStringLiteral("Achternaam"), QStringLiteral("VoorvoegselNaam"),
                           tiskel_ ? QStringLiteral("NaamPartner") : QStringLiteral("AchterNaamPartner"),
                           QStringLiteral("VoorvoegselPartner"), QStringLiteral("NaamGebruik"), QStringLiteral("VoorNamen"),
                           QStringLiteral("Huisnr"), QStringLiteral("HuisLetter"), QStringLiteral("HuisNrToevoeging"), pc,
                           pc + QStringLiteral("VolgNr"), QStringLiteral("Wijk"), QStringLiteral("Geslacht")};
        // The values stand in exactly the order of the field names above. A field added to one
        // list must be added at the same place in the other, or the values after it land in the
        // wrong fields. An empty Geslacht is stored as Null.
        std::vector<db::Value> w{db::Value(p.LokaalNr),   db::Value(p.PEKode),  p.BankNr,
                                 p.PostbankNr,            db::Value(p.Achternaam), db::Value(p.Voorvoegsel),
                                 db::Value(p.Partner),    db::Value(p.VoorvoegselPartner), db::Value(p.NaamGebruik),
                                 db::Value(p.VoorNamen),  db::Value(p.Huisnr), db::Value(p.HuisLetter),
                                 db::Value(p.Toevoeging), db::Value(p.Postcode), db::Value(p.VolgNr), db::Value(p.Wijk),
                                 p.Geslacht.isEmpty() ? db::Value() : db::Value(p.Geslacht)};
        if (tiskel_) {
            velden << QStringLiteral("RecordKode");
            w.push_back(p.Status);
        } else {
            velden << QStringLiteral("GezinshoofdPEIndex") << QStringLiteral("PEVolgNr");
            // With no family head given, the surname serves as the index, so members of the same
            // surname share one value unless a test sets Gezinshoofd.
            w.push_back(db::Value(p.Gezinshoofd.isEmpty() ? p.Achternaam : p.Gezinshoofd));
            w.push_back(db::Value(p.PEVolgNr));
            // A Zorbel table has Status only after kerkvelden() added it; naming it without this
            // check would make the insert fail for the other tests.
            if (db_->tableInfo(QStringLiteral("Leden")).columnIndex(QStringLiteral("Status")) >= 0) {
                velden << QStringLiteral("Status");
                w.push_back(p.Status);
            }
        }
        db_->execute(QStringLiteral("INSERT INTO Leden (%1) VALUES (%2)")
                         .arg(velden.join(u','), QStringList(velden.size(), QStringLiteral("?")).join(u',')),
                     w);
        return *this;
    }
    // A fund; Zorbel's record number orders its primary key (0: after the others, by number).
    LedenDb& fonds(int nr, const QString& naam, int recordnummer = 0)
    {
        // `recordnummer` has no effect for Tiskel, whose fund table lacks that field. For Zorbel
        // fund 2 without one gets 1002, while fund 7 with record number 1 comes before it by
        // primary key and after it by fund number.
        if (tiskel_)
            db_->execute(QStringLiteral("INSERT INTO FondsGegevens (FondsNr, Naam) VALUES (?, ?)"), {db::Value(nr), db::Value(naam)});
        else
            db_->execute(QStringLiteral("INSERT INTO Fondsen (Recordnummer, FondsNr, FondsNaam) VALUES (?, ?, ?)"),
                         {db::Value(recordnummer ? recordnummer : 1000 + nr), db::Value(nr), db::Value(naam)});
        return *this;
    }
    // A range of house numbers of one postcode, in the postcode table(s) of the database.
    LedenDb& postcode(const QString& pc, int volgnr, int van, int tot, const QString& straat, const QString& plaats)
    {
        // The key is the postcode with the sequence number in two digits: "1234AB" and 1 give
        // "1234AB01". The zero keeps 2 before 10 when the keys are sorted as text.
        const QString volg = pc + QStringLiteral("%1").arg(volgnr, 2, 10, QLatin1Char('0'));
        // The insert names no fields, so the six values rely on the order in maakPostcodeTabel():
        // postcode, key, first and last house number, street, town.
        for (const QString& t : tiskel_ ? QStringList{QStringLiteral("PostkodeTabel")}
                                        : QStringList{QStringLiteral("PostkodeTabel"), QStringLiteral("PostcodeTabel")})
            db_->execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?)").arg(t),
                         {db::Value(pc), db::Value(volg), db::Value(van), db::Value(tot), db::Value(straat), db::Value(plaats)});
        return *this;
    }
    LedenDb& wijk(const QString& code, const QString& naam)
    {
        // The code must be new: the index on Wijk is unique and ignores the case of letters, so
        // "a" after "A" is refused as well.
        db_->execute(QStringLiteral("INSERT INTO WijkGegevens VALUES (?, ?)"), {db::Value(code), db::Value(naam)});
        return *this;
    }
    // A receipt of a member.
    LedenDb& ontvangst(const QString& lokaalNr, int jaar, int fonds, int maand, Currency bedrag)
    {
        // Receipts are numbered apart from the pledges, again from the highest number plus one.
        auto q = db_->query(QStringLiteral("SELECT COALESCE(MAX(Recordnummer), 0) + 1 FROM %1")
                                .arg(tiskel_ ? QStringLiteral("Betaling") : QStringLiteral("Ontvangsten")));
        q.next();
        // The statement and its values are chosen by the same flag and must stay in step: six
        // values for Tiskel, seven for Zorbel. The seventh is the year and the number unpadded,
        // "20121234", the same form as in the pledge. The paid amount and the balance of a Tiskel
        // pledge are not changed by this; give them to toezegging().
        db_->execute(tiskel_ ? QStringLiteral("INSERT INTO Betaling (Recordnummer, LokaalNr, Jaar, Fonds, MaandBetaald, Bedrag) "
                                              "VALUES (?, ?, ?, ?, ?, ?)")
                             : QStringLiteral("INSERT INTO Ontvangsten (Recordnummer, LokaalNr, Jaar, FondsNr, MaandBetaald, "
                                              "bedragbetaald, JaarLokaalNrIndex) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     tiskel_ ? std::vector<db::Value>{db::Value(q.integer(0)), db::Value(lokaalNr), db::Value(QString::number(jaar)),
                                                      db::Value(fonds), db::Value(maand), db::Value(bedrag)}
                             : std::vector<db::Value>{db::Value(q.integer(0)), db::Value(lokaalNr), db::Value(QString::number(jaar)),
                                                      db::Value(fonds), db::Value(maand), db::Value(bedrag),
                                                      db::Value(QString::number(jaar) + lokaalNr)});
        return *this;
    }
    // The payment method, or Tiskel's paid-month marks, of the pledge made last.
    LedenDb& betaalwijze(int code)
    {
        // The highest rowid is the row inserted last, since nothing here deletes pledges. Both
        // places of %1 get the same table name. Without a pledge the subquery gives Null, no row
        // matches and nothing is changed.
        db_->execute(QStringLiteral("UPDATE %1 SET BETAALWIJZE = ? WHERE rowid = (SELECT MAX(rowid) FROM %1)")
                         .arg(tiskel_ ? QStringLiteral("Bydragen") : QStringLiteral("Toezeggingen")),
                     {db::Value(code)});
        return *this;
    }
    LedenDb& maandenBetaald(const QString& marks)
    {
        // For Tiskel databases: Zorbel has no table Bydragen, so there the statement fails.
        db_->execute(QStringLiteral("UPDATE Bydragen SET MaandenBetaald = ? WHERE rowid = (SELECT MAX(rowid) FROM Bydragen)"),
                     {db::Value(marks)});
        return *this;
    }
    // For statements the methods here do not cover. Not to be called after sluit(), when there is
    // no database behind the pointer; a reference taken earlier ends then too.
    db::Database& db() { return *db_; }
    // The sister products' code lists in their folder: statuses and payment methods.
    static void codeLijsten(const QString& map)
    {
        using common::CodeLijstRecord;
        common::SchrijfCodeLijst(QDir(map).filePath(QStringLiteral("status.dat")),
                                 {CodeLijstRecord{-1, QStringLiteral("Belijdend lid")}, CodeLijstRecord{-1, QStringLiteral("Doopl")}});
        // The same three methods in the same order go under both file names, so a reader of either
        // finds the same list.
        for (const char* naam : {"betwijze.dat", "betwijzen.dat"})
            common::SchrijfCodeLijst(QDir(map).filePath(QLatin1String(naam)),
                                     {CodeLijstRecord{-1, QStringLiteral("Contant")}, CodeLijstRecord{-1, QStringLiteral("Acceptgiro")},
                                      CodeLijstRecord{-1, QStringLiteral("Machtiging")}});
    }
    // The database as the Jet reader gives a Windows file of it: every table with its fields
    // (the kinds from their declared types) and its rows, for the tests of the conversion.
    std::unique_ptr<db::JetBestand> alsJet()
    {
        std::vector<db::JetTabel> tabellen;
        // Reads through the open connection and copies the contents into memory, so it has to be
        // called before sluit(), and rows added later are not in the result.
        for (const QString& naam : db_->tableNames()) {
            db::JetTabel t;
            t.naam = naam;
            for (const db::ColumnInfo& c : db_->tableInfo(naam).columns) {
                using db::FieldKind;
                using db::JetSoort;
                const auto k = FieldKind(c.kind);
                // A kind that is not named in this chain becomes Overig, so a new field kind needs
                // its own line here to keep its type in the conversion tests.
                const JetSoort s = k == FieldKind::Text     ? JetSoort::Tekst
                                   : k == FieldKind::Memo     ? JetSoort::Memo
                                   : k == FieldKind::Byte     ? JetSoort::Byte
                                   : k == FieldKind::Int16    ? JetSoort::Integer
                                   : k == FieldKind::Int32    ? JetSoort::Long
                                   : k == FieldKind::Currency ? JetSoort::Valuta
                                   : k == FieldKind::Boolean  ? JetSoort::Boolean
                                   : k == FieldKind::Double   ? JetSoort::Double
                                                              : JetSoort::Overig;
                t.kolommen.push_back({c.name, s, c.size});
            }
            // The order by rowid gives the rows as they were inserted, which keeps the result the
            // same from run to run; without it SQLite promises no order. The quotes allow table
            // names that are not plain words.
            auto q = db_->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(naam));
            while (q.next()) {
                std::vector<db::Value> rij;
                // Values are matched to the fields by position, so a row must have them in the
                // order in which kolommen was filled.
                for (int i = 0; i < q.columnCount(); ++i)
                    rij.push_back(q.value(i));
                t.rijen.push_back(std::move(rij));
            }
            tabellen.push_back(std::move(t));
        }
        // The Jet file gets the bare file name, such as "leden.mdb", without the folder.
        return db::JetBestand::uitTabellen(std::move(tabellen), QFileInfo(pad_).fileName());
    }
    // Stays valid after sluit(), so a test can close the file first and then hand its path on.
    const QString& pad() const { return pad_; }
    // Closes the file (the link opens it itself).
    void sluit() { db_.reset(); }

private:
    // The person fields of Leden beside the ones every layout has.
    static QString persoonsvelden(const QString& partner, const QString& postcode)
    {
        // %2 serves twice: "Postcode" gives both the field Postcode and the field PostcodeVolgNr.
        // Both names are filled in here, so the caller can put the result into its own %1 without
        // a marker left over.
        return QStringLiteral("Geslacht TEXT(1), VoorvoegselNaam TEXT(10), %1 TEXT(40) COLLATE NOCASE, VoorvoegselPartner TEXT(10), "
                              "NaamGebruik SMALLINT, VoorNamen TEXT(40), Huisnr TEXT(6), HuisLetter TEXT(2), "
                              "HuisNrToevoeging TEXT(6), %2 TEXT(6) COLLATE NOCASE, %2VolgNr SMALLINT")
            .arg(partner, postcode);
    }
    static void maakPostcodeTabel(db::Database& d, const QString& tabel, const QString& veld, const QString& straat, bool zorbel)
    {
        // Zorbel spells the range fields with small letters, Tiskel as the look-ups name them
        d.execute(QStringLiteral("CREATE TABLE %1 (%2 TEXT(6) COLLATE NOCASE, %2VolgnrIndex TEXT(8) COLLATE NOCASE, %3 INTEGER, "
                                 "%4 INTEGER, %5 TEXT(40) COLLATE NOCASE, Woonplaats TEXT(30))")
                      .arg(tabel, veld, zorbel ? QStringLiteral("HuisnummerVanaf") : QStringLiteral("HuisnummerVanAf"),
                           zorbel ? QStringLiteral("HuisnummerTotenMet") : QStringLiteral("HuisnummerTotEnMet"), straat));
        // For PostcodeTabel this makes PostcodeTabel__Postcode, for a look-up by the postcode
        // alone, and next PostcodeTabel__PostcodeVolgnrIndex, for one by postcode and sequence
        // number. Neither is unique, so a postcode can have several ranges.
        d.execute(QStringLiteral("CREATE INDEX %1__%2 ON %1 (%2)").arg(tabel, veld));
        d.execute(QStringLiteral("CREATE INDEX %1__%2VolgnrIndex ON %1 (%2VolgnrIndex)").arg(tabel, veld));
    }
    static void maakWijken(db::Database& d)
    {
        // wijk() inserts by position, so the code has to stay the first field and the name the
        // second.
        d.execute(QStringLiteral("CREATE TABLE WijkGegevens (Wijk TEXT(5) COLLATE NOCASE, Wijknaam TEXT(30))"));
        d.execute(QStringLiteral("CREATE UNIQUE INDEX WijkGegevens__PrimaryKey ON WijkGegevens (Wijk)"));
    }

    // Private, because it makes just an empty database: a LedenDb without the tables that tiskel()
    // or zorbel() add would fail at the first insert.
    LedenDb(QString pad, bool tiskel, int layout) : pad_(std::move(pad)), tiskel_(tiskel), layout_(layout)
    {
        // Uses the member and not the parameter, which has been moved from by now.
        db_ = db::Database::create(pad_);
    }
    QString pad_;
    bool tiskel_;
    // Read by toezegging() alone, to tell Tiskel's two forms of Bydragen apart; for Zorbel the
    // layout has done its work once the tables are made.
    int layout_;
    // Set by zorbel() and read by persoon(); Tiskel does not use it, as its field name is fixed.
    QString postcodeVeld_ = QStringLiteral("Postkode");
    // Sole owner of the connection, so a LedenDb can be moved but not copied. Null after sluit(),
    // and the methods that insert or read do not check for that.
    std::unique_ptr<db::Database> db_;
};

// A file that begins as a Windows (Jet 4) database does, for the tests whose Jet reading is
// given by WindowsLezerVervangen: its header and empty pages, no tables. (The real reader
// refuses it as damaged.)
inline void SchrijfJetKop(const QString& pad)
{
    // Three pages of 4096 bytes, the page size of Jet 4, so 12288 bytes in all, zero except for
    // what is set below.
    QByteArray b(3 * 4096, '\0');
    // The text is exactly 15 characters long and replaces 15 bytes, 4 up to and including 18, so
    // the size does not change and the zero byte after it ends the text.
    b.replace(4, 15, "Standard Jet DB");
    b[0x14] = 1;
    QFile f(pad);
    // A file that cannot be opened is passed over without a message, and the test then finds no
    // file or the old one. An existing file is emptied first, and the QFile closes itself at the
    // end of the function.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(b);
}

} // namespace tv::test
