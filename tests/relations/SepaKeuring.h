// The one check of every SEPA file a test writes: valid against the official ISO 20022 schema
// of its message (read from ../shared/fixtures/bank/xsd with libxml2; the test is skipped with
// the reason when the folder is missing, failed under CI=true), read back by a reader of this
// test's own (not the writer's code), and each of its transactions compared with the book:
// the open item's amount, the relation's name and IBAN, the end-to-end id and the date.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::test {

// ---- the file read back

// An element of the file with its text, namespace, attributes and children.
struct SepaKnoop {
    QString naam, tekst, naamruimte;
    std::map<QString, QString> attributen;
    std::vector<std::unique_ptr<SepaKnoop>> kinderen;

    // The children of that name.
    std::vector<const SepaKnoop*> alle(const QString& n) const;
    // The one element at the path ("GrpHdr/MsgId"); null when it is not there exactly once.
    const SepaKnoop* pad(const QString& p) const;
    // Its text, or "<ontbreekt>".
    QString waarde(const QString& p) const;
    // Every text in the tree.
    void teksten(QStringList& uit) const;
};

// The document's tree under an empty root; `fout` gets the reader's complaint, if any.
std::unique_ptr<SepaKnoop> LeesSepa(const QByteArray& bestand, QString* fout);

// One transaction of a payment (pain.001) or collection (pain.008) file, with what its payment
// information block says of it.
struct SepaTransactie {
    QString eindId;       // EndToEndId
    std::int64_t centen = 0;
    QString naam, iban, bic; // the counterparty; bic "" when no BICFI
    QString datum;        // the requested date of its block, "yyyyMMdd"
    QString volgorde;     // SeqTp of its block (collections)
    QString mandaat;      // MndtId (collections)
    QString ustrd;        // "" when there is no remittance text
    QString land;         // PstlAdr/Ctry of the counterparty, "" when no address
    const SepaKnoop* knoop = nullptr; // the CdtTrfTxInf / DrctDbtTxInf element
};
struct SepaBestand {
    std::unique_ptr<SepaKnoop> wortel;
    bool incasso = false;
    QString berichtId;
    std::vector<QString> blokIds; // PmtInfId of each block
    std::vector<SepaTransactie> transacties;
};

// ---- the checks

// Validates the file against the schema of its namespace; the errors (none when valid).
// Nothing when the schemas are not there.
std::optional<QStringList> SepaSchemaFouten(const QByteArray& bestand);

// The check every test applies to a file it has written: the schema (skip or fail by the rule
// of the outside test data when the schemas are missing), the file read back and its own
// totals (group header and blocks against the transactions). Gives the file read back.
SepaBestand KeurSepa(const QByteArray& bestand);
SepaBestand KeurSepaBestand(const QString& pad);

// What the book says an exported item must be in the file.
struct SepaVerwacht {
    std::int64_t rowid = 0;
    QString eindId, naam, iban;
    std::int64_t centen = 0;
    QString datum; // "yyyyMMdd"
};
// The book's values of the open items by their rows, read by this test's own SQL: the open
// amount, the relation's name as a bank takes it (a person's stored "Berg/van der" as
// "van der Berg", any other name as stored) in the SEPA character set, its IBAN (BankNr, else
// PostbankNr), the end-to-end id relation number "/" invoice number, and the date: `datum`, or
// for a payment the item's due date when that is later.
std::vector<SepaVerwacht> SepaUitBoek(db::Database& db, const std::vector<std::int64_t>& rijen, const QString& datum,
                                      bool incasso);
// Every expected item in the file exactly once with its amount, name, IBAN, end-to-end id and
// date, and nothing else in it.
void VergelijkMetBoek(const SepaBestand& bestand, const std::vector<SepaVerwacht>& verwacht);

} // namespace tv::test
