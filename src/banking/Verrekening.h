// A payment from a bank file settled on an open invoice: the relation's balance lowered and
// its bank or giro number taken from the payer's account, the paid amount and date on the
// open item, and a Betalingen row. The bank statements and the Interpay file both post
// through here, each with its own bank-number rule and payment fields.
#pragma once

#include "common/tabellen/RelatieSchrijver.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <map>
#include <optional>

namespace tv::db { class Database; }

namespace tv::banking {

// The accounts on which a bank line may settle an open item: the debtors' and creditors'
// control accounts of the settings (compared as numbers: a list may hold "1300" where the
// settings give "01300") and every account kept with a sub-administration of relations. A
// line booked on any other account (the suspense account, a cost account) settles nothing:
// the control account and the open items move together or not at all.
class Verrekenrekeningen {
public:
    explicit Verrekenrekeningen(db::Database& d);
    bool bevat(const QString& reknr);

private:
    db::Database& d_;
    double debiteuren_ = 0, crediteuren_ = 0;
    std::map<QString, bool> subadmin_;
};

// How the payer's account becomes the relation's number.
enum class BankNummerRegel {
    // The bank statements: "0" and the rest without leading zeros: 9 or 10 digits passing the
    // eleven-test to BankNr, another length to PostbankNr, 9 or 10 digits failing it nowhere;
    // "P" and a number to PostbankNr; a valid IBAN (both rules) to the field of the old number
    // it was made from (a giro number's to PostbankNr, any other to BankNr); anything else
    // nowhere.
    Telebank,
    // The Interpay file: "P" and a number to PostbankNr, otherwise the number to BankNr,
    // without the eleven-test.
    Interpay,
};

// The numbers the relation takes; a field left empty stays as it is. A derived number that is
// empty or reads 0 changes neither.
using RelatieBankNummers = tabellen::RelatieBankNummers;
RelatieBankNummers BankNummersVan(const QString& tegenrekening, BankNummerRegel regel);

// One payment to settle. `relnr` is the relation's stored number.
struct Betaling {
    QString relnr;
    int Relsoort = 0;
    QString faktuurnr;
    QString betaaldatum; // "yyyymmdd"
    Currency bedrag;
    QString tegenrekening;
    BankNummerRegel regel = BankNummerRegel::Telebank;
    // The Betalingen row's own fields.
    QString boekstukNr;
    QString periodenr;
    QString dagboekcode;
    QString boekjaar;
    QString grbNrRelNrBetDatum;
};

// Settles the payment on the relation's first open item (in index order) with the invoice
// number, compared without case and blanks around; false, writing nothing, when there is no
// such item or no invoice number. Runs inside the caller's transaction; every value is bound.
bool VerrekenBetaling(db::Database& d, const Betaling& b);

} // namespace tv::banking
